// Link parameters: servers, tokens, proxy copy, the proxy-failure report.
#include <cstring>

#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>

#include "confctrl_common.h"
#include "confctrl_error.h"
#include "confctrl_log.h"
#include "confctrl_toolbox.h"
#include "mav_cfg.h"
#include "mav_log.h"
#include "solvane_settings.h"
#include "solvane_settings_link.h"
#include "wss_link_transport.h"

namespace {

// Null counts as fitting because it means no value was given. strnlen reads at most n bytes, and <
// n leaves room for the terminator: a field of 8 takes 7 characters.
bool Fits(const char *s, size_t n) { return s == nullptr || strnlen(s, n) < n; }

// Replaces a heap-style token: null forgets it, a different text replaces it.
void ReplaceToken(std::string *stored, const char *given)
{
    if (given == nullptr) {
        solvane_WipeString(stored);
        return;
    }
    // An empty text changes nothing, unlike null, which forgets the stored token.
    if (given[0] == '\0' || *stored == given) {
        return;
    }
    // Registered before the token is stored, so it is known as sensitive by the time the link can
    // use it.
    AddSensitiveWord(given, MAV_SENSITIVE_SECRET);
    // The old text is wiped before the assignment, which could otherwise leave part of it in the
    // buffer or free that buffer with the token still in it.
    solvane_WipeString(stored);
    *stored = given;
}

}  // namespace

// The proxy flags are taken over as given, even 0, while an empty address or a port of 0 keeps the
// stored value. The candidate list is rebuilt on each call with a configuration, so its order and
// counters start afresh even if nothing changed.
void WssLinkTransport::ConfigServerParam(const WssLinkServerParam *p)
{
    if (p == nullptr) {
        return;
    }
    m_useConfCtrlSignalProxy = p->useConfCtrlSignalProxy;
    m_useRegionProxy = p->useRegionProxy;
    m_useWebsocketSignalProxy = p->useWebsocketSignalProxy;
    if (p->server_addr[0] != '\0' && std::strncmp(p->server_addr, m_serverParam.server_addr, 256) != 0) {
        if (SolvaneCopyField(m_serverParam.server_addr, p->server_addr)) {
            CC_LOG_PRIV(MAV_LOG_INFO, "%s: server has changed %s", GetLinkName(), m_serverParam.server_addr);
        } else {
            CC_ERR("secure func return err:%d", 1);
        }
    }
    // The upper bound guards the cast: 65536 would turn into port 0.
    if (p->port != 0 && p->port <= 0xFFFF && p->port != m_serverParam.port) {
        m_serverParam.port = static_cast<uint16_t>(p->port);
    }
    // The zeroed buffer and the size less one keep the last byte as a terminator. With
    // skipDomainConfig set the domain stays empty, and the list gets no more than the main
    // address.
    char domain[256] = {0};
    if (p->skipDomainConfig == 0) {
        (void)MavGetGlobalCfg(MAV_CFG_ITEM_DOMAIN_ADDR, domain, sizeof(domain) - 1);
    }
    (void)m_connect.InitConnectionByDomain(m_serverParam.server_addr, domain, 0);
}

// All length checks come before the first write, so a refused call leaves every value as it was.
// For token, userAgent and deviceId null or empty means keep; for jwtToken only empty does, and
// null forgets the stored one. jwtToken has no length check because it is held in a std::string.
uint32_t WssLinkTransport::ConfigAuthParam(const char *token, const char *jwtToken, const char *userAgent,
                                  const char *deviceId)
{
    // A value that does not fit is refused as a whole: a link must never
    // connect with a cut token or without one it was given.
    if (!Fits(token, sizeof(m_token)) || !Fits(userAgent, sizeof(m_userAgent)) ||
        !Fits(deviceId, sizeof(m_deviceId))) {
        CC_ERR("%s: secure func return err:%d, token or user agent too long", GetLinkName(), 1);
        return CONFCTRL_ERR_PARAM;
    }
    if (token != nullptr && token[0] != '\0' && std::strcmp(token, m_token) != 0) {
        AddSensitiveWord(token, MAV_SENSITIVE_SECRET);
        // The old token goes first, so its tail cannot remain behind a shorter new one.
        SolvaneWipeField(m_token);
        (void)SolvaneCopyField(m_token, token);
        CC_LOG_LINK(MAV_LOG_INFO, "%s: token has changed", GetLinkName());
    }
    if (userAgent != nullptr && userAgent[0] != '\0' && std::strcmp(userAgent, m_userAgent) != 0) {
        (void)SolvaneCopyField(m_userAgent, userAgent);
        CC_LOG_LINK(MAV_LOG_INFO, "%s: token has changed", GetLinkName());
    }
    if (deviceId != nullptr && deviceId[0] != '\0' && std::strcmp(deviceId, m_deviceId) != 0) {
        (void)SolvaneCopyField(m_deviceId, deviceId);
    }
    ReplaceToken(&m_jwtToken, jwtToken);
    return CONFCTRL_OK;
}

// Null keeps the stored text here, where ReplaceToken would forget it. The comparison before the
// length check is bounded by the field size, so an overlong text is not read past that.
uint32_t WssLinkTransport::ConfigAuthExtParam(const char *ext)
{
    if (ext == nullptr || ext[0] == '\0' || std::strncmp(ext, m_authExtParam, sizeof(m_authExtParam)) == 0) {
        return CONFCTRL_OK;
    }
    if (!Fits(ext, sizeof(m_authExtParam))) {
        CC_ERR("secure func return err:%d", 1);
        return CONFCTRL_ERR_PARAM;
    }
    AddSensitiveWord(ext, MAV_SENSITIVE_SECRET);
    (void)SolvaneCopyField(m_authExtParam, ext);
    return CONFCTRL_OK;
}

// Follows ReplaceToken: null forgets the token, an empty text keeps it.
uint32_t WssLinkTransport::ConfigTtsToken(const char *token)
{
    ReplaceToken(&m_ttsToken, token);
    return CONFCTRL_OK;
}

// Drops this one token and leaves the rest of the authentication values, where ConfigAuthParam
// would need them passed along.
void WssLinkTransport::ClearJwtToken() { solvane_WipeString(&m_jwtToken); }

// The copy stays encrypted until ApplyCreateInfo needs it. Null keeps the cached proxy; a record
// with isSet 0 is what switches it off.
void WssLinkTransport::CacheProxyInfo(const HTTP_S_ENC_PROXY_PARAM *proxy)
{
    if (proxy != nullptr) {
        m_proxyCache = *proxy;
    }
}

// Needs m_websocket to exist. The TLS parameters are passed on encrypted, while the proxy is
// decrypted here for the length of the call.
uint32_t WssLinkTransport::ApplyCreateInfo(uint32_t useProxy)
{
    HTTP_S_ENC_TLS_PARAM tls{};
    solvane_GetEncryptedTls(&tls);
    HTTP_S_PROXY_PARAM proxy{};
    const HTTP_S_PROXY_PARAM *proxyArg = nullptr;
    if (useProxy != 0 && m_proxyCache.isSet != 0) {
        // proxyArg stays null when decryption fails or gives no server, so the create information
        // is then set without a proxy.
        if (mav_http_decrypt_proxy_param(&m_proxyCache, &proxy) == 0 && proxy.server[0] != '\0') {
            proxyArg = &proxy;
        }
    }
    // proxyArg points into the local record, so the wiping has to wait until this call is done.
    // memset_s is used because a plain memset of a dying local may be optimised away.
    uint32_t ret = m_websocket->mav_websocket_set_create_info(proxyArg, tls.isSet, &tls, m_linkType);
    (void)memset_s(&proxy, sizeof(proxy), 0, sizeof(proxy));
    (void)memset_s(&tls, sizeof(tls), 0, sizeof(tls));
    return ret;
}

// Wipes the two login tokens and the addresses listed here; the port, the proxy cache and the
// candidate list stay. An emptied server_addr is what makes WssLinkConfMang::NeedReCreateWss
// answer 0 until a server is configured again.
void WssLinkTransport::ClearServerParam()
{
    SolvaneWipeField(m_token);
    solvane_WipeString(&m_jwtToken);
    SolvaneWipeField(m_serverParam.server_addr);
    SolvaneWipeField(m_serverParam.domain_uri);
    SolvaneWipeField(m_serverParam.server_addr_ipv6);
    SolvaneWipeField(m_serverParam.backup_server_addr_ipv6);
    SolvaneWipeField(m_serverParam.backup_server_addr);
    SolvaneWipeField(m_serverParam.guaranteeHttpProxyIpv6);
    SolvaneWipeField(m_serverParam.guaranteeHttpProxyIpv4);
    CC_LOG_LINK(MAV_LOG_INFO, "%s: server and token has been clean.", GetLinkName());
}

// Fills dst from its arguments and touches no state of the link. skipDomainConfig is not set here,
// so the caller has to give it a value before ConfigServerParam reads it.
void WssLinkTransport::ConstructConfigWsslinkServerParam(const ConfServerParam *src, uint32_t useRegionProxy,
                                                uint32_t useConfCtrlSignalProxy, uint32_t useWebsocketSignalProxy,
                                                WssLinkServerParam *dst, uint32_t bForce)
{
    if (src == nullptr || dst == nullptr) {
        return;
    }
    int err = 0;
    // The main address and the domain are copied even when empty, so old values in dst do not
    // survive. A failed copy adds 1 to err and the rest still goes on; two failures log 2.
    err += !SolvaneCopyField(dst->server_addr, src->server_addr);
    err += !SolvaneCopyField(dst->domain_uri, src->domain_uri);
    struct {
        char *dst;
        const char *src;
    } optional[] = {
        {dst->backup_server_addr, src->backup_server_addr},
        {dst->server_addr_ipv6, src->server_addr_ipv6},
        {dst->backup_server_addr_ipv6, src->backup_server_addr_ipv6},
        {dst->guaranteeHttpProxyIpv4, src->guaranteeHttpProxyIpv4},
        {dst->guaranteeHttpProxyIpv6, src->guaranteeHttpProxyIpv6},
        {dst->signalProxyServerAddr, src->signalProxyServerAddr},
    };
    // An empty source leaves what dst already holds. The pointers no longer carry the array size,
    // so every destination in this table must have 256 bytes.
    for (auto &o : optional) {
        if (o.src[0] != '\0') {
            err += strcpy_s(o.dst, 256, o.src) != 0;
        }
    }
    dst->port = src->port;
    dst->signalProxyPort = src->signalProxyPort;
    dst->useRegionProxy = useRegionProxy;
    dst->useConfCtrlSignalProxy = useConfCtrlSignalProxy;
    dst->useWebsocketSignalProxy = useWebsocketSignalProxy;
    dst->bForce = bForce;
    if (err != 0) {
        CC_ERR("secure func return err:%d", err);
    }
}

// The last piece of uris ends up first and is the next address used. ConfigServerParam rebuilds
// the list, so additions have to be made after it.
void WssLinkTransport::AddConnectUris(const std::string &uris) { m_connect.AddUriListToHead(uris); }

// An empty or null given value means nothing new was supplied and is not a change, in line with
// ConfigAuthParam. A stored "" against a given "x" is a change and gives 1.
uint32_t WssLinkTransport::IsParamChanged(const char *stored, const char *given)
{
    if (stored == nullptr || given == nullptr || given[0] == '\0') {
        return 0;
    }
    return std::strcmp(stored, given) != 0 ? 1 : 0;
}
