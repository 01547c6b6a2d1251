/*
 * Turns the worker's start, proxy, token and network-change messages into settings on the links,
 * then asks the links to connect. A full start compares the given token, servers and addresses
 * with the stored ones, saves what differs, and ends up with a change mask that decides which link
 * gets a creation request. Order matters throughout: old values are compared before they are
 * overwritten, and a link has its credentials and server before it is asked to connect. Token
 * refresh runs as a loop, in which a periodic timer posts to the worker and the worker sends the
 * command. The Proc functions at the end unpack message bodies for these calls.
 */
#include "solvane_wss_orchestration.h"

#include <cstring>
#include <string>
#include <vector>

#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "confctrl_toolbox.h"
#include "mav_cfg.h"
#include "mav_os_adapter.h"
#include "mav_track.h"
#include "mav_track_dns.h"
#include "solvane_cmd_frame.h"
#include "solvane_conf_basic.h"
#include "solvane_helper.h"
#include "solvane_inbound.h"
#include "solvane_settings.h"
#include "solvane_settings_link.h"
#include "solvane_wss.h"
#include "wss_link_conf_ctrl.h"

namespace {

// Conferences fetched when the token changes under local takeover.
constexpr uint32_t kTakeoverListLimit = 10;


/* The management addresses of the last start, to see whether they changed. */
std::string g_lastWebsocketUris;

// A text field of a posted record: read within its width only, whether the
// export's check ran or not.
template <size_t N>
bool Differs(const char (&given)[N], const std::string &stored)
{
    // An empty field means "not given" and never counts as a difference, so the stored value
    // stays. The length stops at N, so a field filled to its last byte without a terminator is
    // still compared whole.
    size_t n = strnlen(given, N);
    // The whole stored text is compared with the n given characters, so a mere prefix is a
    // difference: "abc" given against "abcd" stored returns true.
    return n != 0 && stored.compare(0, std::string::npos, given, n) != 0;
}

/* The proxy goes to a link unless it uses the signalling proxy instead. */
void ApplyToLink(uint32_t kind, uint32_t useProxy, const HTTP_S_ENC_PROXY_PARAM &proxy)
{
    WssLink *link = WssLinkGet(kind);
    if (link == nullptr) {
        return;
    }
    // The proxy is cached whatever useProxy says; useProxy only tells ApplyCreateInfo whether this
    // link is to use it.
    link->CacheProxyInfo(&proxy);
    (void)link->ApplyCreateInfo(useProxy);
}

/* Largest value the configuration store keeps. */
constexpr size_t kCfgItemMax = 64u * 1024u;

/* Item 65 goes to the control link only, as a text of at most 15
 * characters; a longer value is refused aloud rather than cut. */
void ConfigAuthExt(WssLink *link)
{
    char ext[16] = {0};
    if (MavGetGlobalCfg(MAV_CFG_ITEM_AUTH_EXT, ext, sizeof(ext)) == 0) {
        // The buffer starts zeroed, so a last byte that is still zero proves the value ended
        // within 15 characters. A 16-character text written without a terminator would fill that
        // byte and is refused.
        if (ext[sizeof(ext) - 1] == '\0') {
            (void)link->ConfigAuthExtParam(ext);
        } else {
            CC_ERR("auth ext param does not fit: more than %u bytes", static_cast<uint32_t>(sizeof(ext) - 1));
        }
    } else {
        // Unset, or larger than the field: only the latter is worth a line.
        std::vector<char> big(kCfgItemMax);
        // The second read has room for any value the store keeps, so its success shows that the
        // first one failed on size and not because the item is unset. For example, 20 characters
        // fail above, succeed here and are reported.
        if (MavGetGlobalCfg(MAV_CFG_ITEM_AUTH_EXT, big.data(), static_cast<uint32_t>(big.size())) == 0) {
            CC_ERR("auth ext param does not fit: more than %u bytes", static_cast<uint32_t>(sizeof(ext) - 1));
        }
        (void)memset_s(big.data(), big.size(), 0, big.size());
    }
    (void)memset_s(ext, sizeof(ext), 0, sizeof(ext));
}

// Credentials, server and region settings are refreshed on every call, but a connection is
// requested only when the mask holds the control bit. A start that changes just the management
// server therefore updates this link without asking it to reconnect.
void ConfigureCtrlLink(const WssStartParam *p, uint32_t mask, uint32_t tokenChanged, uint32_t proxyChanged)
{
    WssLinkConfCtrl &link = WssLinkConfCtrl::GetInstance();
    (void)link.ConfigAuthParam(p->token, p->jwtToken, p->userAgent, p->deviceID);
    ConfigAuthExt(&link);
    WssLinkServerParam sp{};
    WssLink::ConstructConfigWsslinkServerParam(&p->ctrlServer, p->signalProxyFlags.useRegionProxy,
                                               p->signalProxyFlags.useConfCtrlSignalProxy,
                                               p->signalProxyFlags.useWebsocketSignalProxy, &sp, proxyChanged);
    link.ConfigServerParam(&sp);
    // The buffer must stay larger than the field: the copy takes the field's full width, and the
    // zeroed tail is what ends a name that fills it without a terminator. The other fixed-width
    // copies here follow the same rule.
    char region[65] = {0};
    std::memcpy(region, p->currentRegionName, sizeof(p->currentRegionName));
    link.ConfigRegionName(region);
    link.ConfigRelationRegionParam(region, p->regions, p->regionCount, proxyChanged);
    link.UpdateShouldSwitchRegion(p->shouldSwitchRegion);
    if ((mask & SOLVANE_CHANGE_CTRL_SERVER) != 0) {
        link.SetSupportSwitchRegion(1);
        WssCreateRequest req{};
        req.tokenChanged = tokenChanged;
        // Only a start that goes on to join a conference forces the control link; otherwise the
        // request leaves isForce at 0.
        req.isForce = p->needJoinConf;
        req.reason = WSS_REASON_START_PARAM;
        req.wsType = WSS_KIND_CONF_CTRL;
        (void)link.PreCreateWssLink(&req);
    }
}

// There are two ways to a connection. With a WebSocket address list, the link is pre-created when
// the token or list changed, or when it has not been started yet. Without a list, it is created
// directly, and only if the mask holds the management bit.
void StartManagerLink(const WssStartParam *p, uint32_t mask, uint32_t tokenChanged, uint32_t uriChanged)
{
    CC_INFO("isTokenOrAccessChanged=%d, isWebSocketUriChanged=%d", tokenChanged, uriChanged);
    WssLink *link = WssLinkGet(WSS_KIND_CONF_MANAGE);
    if (link == nullptr) {
        return;
    }
    (void)link->ConfigAuthParam(p->token, p->jwtToken, p->userAgent, p->deviceID);
    WssLinkServerParam sp{};
    WssLink::ConstructConfigWsslinkServerParam(&p->mngServer, p->signalProxyFlags.useRegionProxy,
                                               p->signalProxyFlags.useConfCtrlSignalProxy,
                                               p->signalProxyFlags.useWebsocketSignalProxy, &sp, 0);
    link->ConfigServerParam(&sp);
    char uris[257] = {0};
    std::memcpy(uris, p->websocketUri.server_addr, sizeof(p->websocketUri.server_addr));
    CC_LOG_PRIV(MAV_LOG_INFO, "websocketUri.server_addr: %s", uris);
    WssCreateRequest req{};
    req.tokenChanged = tokenChanged;
    req.reason = WSS_REASON_START_PARAM;
    req.wsType = WSS_KIND_CONF_MANAGE;
    if (uris[0] != '\0') {
        link->AddConnectUris(uris);
        link->SetConfiguredUriPort(p->websocketUri.port);
        char uris6[257] = {0};
        std::memcpy(uris6, p->websocketUri.server_addr_ipv6, sizeof(p->websocketUri.server_addr_ipv6));
        // The IPv6 list is added after the first one and only when the mode setting is on. It
        // never stands alone, because this branch is entered only with a non-empty server_addr.
        if (MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_IPV6_MODE, 0) != 0 && uris6[0] != '\0') {
            link->AddConnectUris(uris6);
        }
        // With the same token and list, a link past its initial state is left alone, so repeated
        // starts do not disturb it. A link still in the initial state gets an unforced request,
        // and a changed token or list gets a forced one.
        if (tokenChanged == 0 && uriChanged == 0) {
            if (link->GetLinkStatus() != WEBSOCKET_STATUS_INIT) {
                return;
            }
        } else {
            req.isForce = 1;
        }
        (void)link->PreCreateWssLink(&req);
    } else if ((mask & SOLVANE_CHANGE_MNG_SERVER) != 0) {
        (void)link->CreateWssLink(&req);
    }
}

// The callback only posts, leaving the sending to the worker. The timer argument is the conference
// handle given to DRAV_StartRelTimer, and it travels on as p1.
void RefreshTokenTimeOutFunc(uintptr_t handle)
{
    CC_INFO("refresh token timer callback");
    (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_START_REFRESH_TOKEN_TIMER, static_cast<uint32_t>(handle), 0, 0,
                                    nullptr, 0);
}

}  // namespace

// Each pointer is set only when its value differs, so solvane_SetTokenCache receives null for
// whatever stays as it is. The flag is only ever raised here, never cleared, so the caller must
// start it at 0.
void solvane_ProcTokenChanged(const WssStartParam *p, uint32_t *tokenChanged)
{
    std::string stored = solvane_GetAuthToken();
    const char *token = nullptr;
    const char *jwt = nullptr;
    const char *agent = nullptr;
    if (Differs(p->token, stored)) {
        token = p->token;
        *tokenChanged = 1;
    }
    // The copy of the secret is wiped as soon as the comparison is done, so it does not linger in
    // freed memory.
    solvane_WipeString(&stored);
    std::string storedJwt = solvane_GetJwtToken();
    // A null JWT means that none is in use any more: a held one is dropped from the store and from
    // the control link. This alone does not raise tokenChanged, so it does not force a reconnect.
    if (p->jwtToken == nullptr) {
        if (!storedJwt.empty()) {
            solvane_ClearJwtToken();
            CC_INFO("claer jwtToken");
            WssLinkConfCtrl::GetInstance().ClearJwtToken();
        }
    } else if (storedJwt != p->jwtToken || storedJwt.empty()) {
        // An empty text while none is held counts as a change too.
        jwt = p->jwtToken;
        *tokenChanged = 1;
    }
    solvane_WipeString(&storedJwt);
    if (Differs(p->userAgent, solvane_GetUserAgent())) {
        agent = p->userAgent;
        *tokenChanged = 1;
    }
    // A new device id is stored but does not raise tokenChanged, unlike the token, the JWT and the
    // user agent.
    const char *device = Differs(p->deviceID, solvane_GetDeviceId()) ? p->deviceID : nullptr;
    if (solvane_SetTokenCache(token, jwt, agent, device) != 0) {
        CC_ERR("secure func return err: %d", 1);
    }
}

uint32_t solvane_SetWssCreateInfo(const SignalProxyFlags *flags)
{
    if (flags == nullptr) {
        CC_ERR("param is null");
        return 1;
    }
    HTTP_S_ENC_PROXY_PARAM proxy{};
    solvane_GetEncryptedProxy(&proxy);
    // The links other than the control link bypass the proxy only when both flags are set. With
    // useRegionProxy 1 and useWebsocketSignalProxy 0, shared is 1 and they use it; with both 1 it
    // is 0.
    uint32_t shared = (flags->useRegionProxy == 0 || flags->useWebsocketSignalProxy == 0) ? 1 : 0;
    // The control link follows its own flag alone, so it can bypass the proxy while the other
    // links use it, or the reverse.
    ApplyToLink(WSS_KIND_CONF_CTRL, flags->useConfCtrlSignalProxy == 0 ? 1 : 0, proxy);
    ApplyToLink(WSS_KIND_CONF_MANAGE, shared, proxy);
    ApplyToLink(WSS_KIND_TTS, shared, proxy);
    ApplyToLink(WSS_KIND_PANTOMORPH, shared, proxy);
    (void)memset_s(&proxy, sizeof(proxy), 0, sizeof(proxy));
    return 0;
}

// Saves what must outlast the start message. The mask goes in with the caller's bits and comes
// back from the server comparison, so the caller must read it only after this call.
void solvane_ConfigWssParam(const WssStartParam *p, uint32_t *changeMask)
{
    solvane_SetWssProxyFlags(&p->signalProxyFlags);
    (void)solvane_SetWssCreateInfo(&p->signalProxyFlags);
    (void)solvane_ConfigConfCtrlAndMngServer(&p->ctrlServer, &p->mngServer, changeMask);
    char nearby[65] = {0};
    std::memcpy(nearby, p->nearbyMediaNodeName, sizeof(p->nearbyMediaNodeName));
    char uris[257] = {0};
    std::memcpy(uris, p->websocketUri.server_addr, sizeof(p->websocketUri.server_addr));
    uint32_t errs = 0;
    if (nearby[0] != '\0' && solvane_GetNearbyMediaNodeName() != nearby) {
        errs += solvane_SetNearbyMediaNodeName(nearby) != 0 ? 1 : 0;
    }
    // An empty list leaves both the stored list and g_lastWebsocketUris untouched, so a start
    // without addresses does not forget the earlier ones.
    if (uris[0] != '\0' && g_lastWebsocketUris != uris) {
        errs += solvane_SetConfiguredAddrList(uris) != 0 ? 1 : 0;
        g_lastWebsocketUris = uris;
    }
    if (errs != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(errs));
    }
}

// Returns 1 only when both servers are missing. A refused proxy switch and a start with nothing to
// change both return 0, and so does a start whose link requests failed, since those results are
// dropped.
uint32_t solvane_StartWebSocket(const WssStartParam *p)
{
    CC_INFO("solvane_StartWebSocket in");
    WssLinkConfCtrl &ctrl = WssLinkConfCtrl::GetInstance();
    SignalProxyFlags stored{};
    // The flags must be read before solvane_ConfigWssParam stores the new ones, or a proxy change
    // could no longer be seen.
    solvane_GetWssProxyFlags(&stored);
    ConfBasic *record = solvane_GetUsedConfBasic();
    bool proxyChanged = stored.useConfCtrlSignalProxy != p->signalProxyFlags.useConfCtrlSignalProxy;
    // While a conference is being joined, that is, a record exists but is not subscribed and the
    // control link is up, a proxy switch would pull away the link the join depends on. The whole
    // start is dropped then, before the token or any setting is stored.
    if (record != nullptr && record->bSubscribed == 0 && ctrl.GetLinkStatus() == WEBSOCKET_STATUS_SUCCESS &&
        proxyChanged) {
        CC_ERR("joining conf, param: useRegionProxy:%d, use_conf_ctrl_signal_proxy: %d, confctrl uri: %s",
               p->signalProxyFlags.useRegionProxy, p->signalProxyFlags.useConfCtrlSignalProxy,
               ctrl.GetServerParam().server_addr);
        return 0;
    }
    char uris[257] = {0};
    std::memcpy(uris, p->websocketUri.server_addr, sizeof(p->websocketUri.server_addr));
    // This must be worked out before solvane_ConfigWssParam, which puts the new list into
    // g_lastWebsocketUris; afterwards a non-empty list would always look unchanged. An empty list
    // can differ too, but StartManagerLink then goes by the mask alone.
    bool uriChanged = g_lastWebsocketUris != uris;
    uint32_t mask = p->changeMask;
    uint32_t tokenChanged = 0;
    // The token is taken also when no server is given.
    solvane_ProcTokenChanged(p, &tokenChanged);
    // One address is enough to go on; the start fails only when both are empty.
    if (p->ctrlServer.server_addr[0] == '\0' && p->mngServer.server_addr[0] == '\0') {
        CC_ERR("conf_control_server uri or conf_manage_server uri is empty!");
        return 1;
    }
    // New credentials concern both links, so both bits replace the caller's mask even if no server
    // moved. A caller's mask of 0 with a new token thus still leads to connection requests.
    if (tokenChanged != 0) {
        mask = SOLVANE_CHANGE_CTRL_SERVER | SOLVANE_CHANGE_MNG_SERVER;
        CC_INFO("token has changed");
    }
    solvane_ConfigWssParam(p, &mask);
    // With no bit left, the links keep what they have, apart from the proxy settings that
    // solvane_ConfigWssParam has already handed them.
    if (mask == 0) {
        return 0;
    }
    ConfigureCtrlLink(p, mask, tokenChanged, proxyChanged ? 1 : 0);
    // The default of -1 makes an unset item count as "not off"; only the value 1 disables the
    // management link. With takeover 0 and the item unset the link is started, with takeover 0 and
    // the item 1 neither branch runs, and with takeover on only a changed token has an effect.
    int32_t mngOff = MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_MNG_LINK_OFF, -1);
    int32_t takeover = MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_LOCAL_TAKEOVER, 0);
    if (takeover == 0 && mngOff != 1) {
        StartManagerLink(p, mask, tokenChanged, uriChanged ? 1 : 0);
    } else if (takeover != 0 && tokenChanged != 0) {
        // Management by REST: the conference list follows the new token (the
        // request is the management side's, reached through the worker).
        CC_INFO("local takeover: the conference list follows the new token by REST");
        (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_LOCAL_GET_CONF_LIST, kTakeoverListLimit, 0, 0, nullptr, 0);
    }
    // The event is posted whatever became of the link requests above, so it does not mean that a
    // link is up.
    if (p->needJoinConf != 0) {
        CC_INFO("need join conf. current region name: %.*s", static_cast<int>(sizeof(p->currentRegionName)),
                p->currentRegionName);
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFCTRL_STATUS_CHANGE, 0, 0, 0, nullptr, 0);
    }
    return 0;
}

// Starts the control link alone and without asking whether anything changed: the creation request
// always goes out. The return value is 0 even if the link refuses it.
uint32_t solvane_StartConfctrlWebSocket(const ConfCtrlWssStartParam *p)
{
    CC_INFO("solvane_StartConfctrlWebSocket in");
    SignalProxyFlags flags{};
    solvane_GetWssProxyFlags(&flags);
    // Just this flag comes from the caller. The stored values of the others are read first and
    // written back, because the proxy choice for the remaining links depends on them.
    flags.useConfCtrlSignalProxy = p->useConfCtrlSignalProxy;
    solvane_SetWssProxyFlags(&flags);
    (void)solvane_SetWssCreateInfo(&flags);

    WssLinkConfCtrl &link = WssLinkConfCtrl::GetInstance();
    (void)link.ConfigAuthParam(p->token, p->jwtToken, p->userAgent, p->deviceID);
    WssLinkServerParam sp{};
    WssLink::ConstructConfigWsslinkServerParam(&p->ctrlServer, 0, p->useConfCtrlSignalProxy, 0, &sp, 0);
    link.ConfigServerParam(&sp);
    ConfigAuthExt(&link);

    char addr[257] = {0};
    std::memcpy(addr, p->ctrlServer.server_addr, sizeof(p->ctrlServer.server_addr));
    SolvaneServerAddr cur{};
    solvane_GetCtrlServer(&cur);
    // Address and port are merged separately, so a missing one keeps its stored value. With "a"
    // and 443 stored, a call giving no address and port 8443 stores "a" and 8443; giving neither
    // stores nothing.
    if (addr[0] != '\0' || p->ctrlServer.port != 0) {
        solvane_SetCtrlServer(addr[0] != '\0' ? addr : cur.server_addr,
                              p->ctrlServer.port != 0 ? p->ctrlServer.port : cur.port);
    }
    char nearby[65] = {0};
    std::memcpy(nearby, p->nearbyMediaNodeName, sizeof(p->nearbyMediaNodeName));
    if (nearby[0] != '\0' && solvane_GetNearbyMediaNodeName() != nearby) {
        (void)solvane_SetNearbyMediaNodeName(nearby);
    }
    std::string storedToken = solvane_GetAuthToken();
    const char *token = Differs(p->token, storedToken) ? p->token : nullptr;
    solvane_WipeString(&storedToken);
    std::string storedJwt = solvane_GetJwtToken();
    // A null JWT leaves the stored one in place here, whereas solvane_ProcTokenChanged clears it.
    const char *jwt = (p->jwtToken != nullptr && storedJwt != p->jwtToken) ? p->jwtToken : nullptr;
    solvane_WipeString(&storedJwt);
    const char *agent = Differs(p->userAgent, solvane_GetUserAgent()) ? p->userAgent : nullptr;
    // The device id is passed as null, so the caller's id reaches the link but not the store.
    if (solvane_SetTokenCache(token, jwt, agent, nullptr) != 0) {
        CC_ERR("secure func return err:%d", 1);
    }
    link.SetSupportSwitchRegion(p->supportSwitchRegion);

    WssCreateRequest req{};
    // Both flags are set without a comparison, so the link is told to reconnect with these
    // credentials even when they equal the stored ones.
    req.tokenChanged = 1;
    req.isForce = 1;
    (void)strncpy_s(req.requestId, sizeof(req.requestId), p->requestId,
                    strnlen(p->requestId, sizeof(p->requestId) - 1));
    req.reason = WSS_REASON_CTRL_ONLY;
    req.wsType = WSS_KIND_CONF_CTRL;
    (void)link.CreateWssLink(&req);
    return 0;
}

// ---- token refresh

uint32_t solvane_RefreshTokenPeriodMs(uint32_t tokenExpire)
{
    // The token is refreshed at half its lifetime, leaving the other half for a failed attempt to
    // be repeated. An expiry of 1800 gives 900 s, or 900000 ms, provided that lies between the two
    // limits.
    uint32_t expire = tokenExpire != 0 ? tokenExpire : CONF_BASIC_DEFAULT_TOKEN_EXPIRE;
    uint32_t half = expire / 2;
    half = half < TOKEN_REFRESH_MIN_S ? TOKEN_REFRESH_MIN_S : half;
    half = half > TOKEN_REFRESH_MAX_S ? TOKEN_REFRESH_MAX_S : half;
    // The product fits 32 bits only while TOKEN_REFRESH_MAX_S is at most 4294967, so the upper
    // limit also guards this multiplication.
    return half * 1000u;
}

// Each record owns one timer, created on the first call and reused later, so calling again
// restarts it with the current period. If starting fails, the timer stays in the record for the
// next attempt.
uint32_t solvane_RefreshTokenTimer(uint32_t confHandle)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(confHandle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", confHandle);
        return CONFCTRL_ERR_NO_CONF;
    }
    if (record->tokenExpire == 0) {
        CC_ERR("expire time is 0, use deault value 1800");
        // The default is written back to the record, so later readers of tokenExpire see the value
        // the period was based on.
        record->tokenExpire = CONF_BASIC_DEFAULT_TOKEN_EXPIRE;
    }
    if (record->refreshTokenTimer == 0) {
        record->refreshTokenTimer = DRAV_CreateRelTimerM(RefreshTokenTimeOutFunc, DRAV_TIMER_PERIODIC,
                                                         "solvane_RefreshTokenTimer");
        if (record->refreshTokenTimer == 0) {
            CC_ERR("DRAV_CreateRelTimer fail");
            return CONFCTRL_ERR_TOKEN_TIMER_CREATE;
        }
    }
    uint32_t period = solvane_RefreshTokenPeriodMs(record->tokenExpire);
    CC_INFO("start refresh timer expire:%u", period / 1000u);
    // The timer carries the handle and not the record's address, so a callback that comes after
    // the record is gone holds no dangling pointer.
    uint32_t ret = DRAV_StartRelTimer(record->refreshTokenTimer, period, confHandle);
    if (ret != 0) {
        CC_ERR("DRAV_StartRelTimer fail[%d]", static_cast<int>(ret));
        return CONFCTRL_ERR_TOKEN_TIMER_START;
    }
    return 0;
}

// The result tells only whether the command was sent; the server's answer is judged in
// solvane_OnRecvRefreshTokenParsed.
uint32_t solvane_RefreshToken(uint32_t confHandle)
{
    CmdArgs args{};
    args.handle = confHandle;
    return solvane_SendCmdById(CMD_REFRESHTOKEN, &args);
}

// Nothing is stored on any path. A failure is only logged, and the periodic timer is left running,
// so the next period brings another attempt.
void solvane_OnRecvRefreshTokenParsed(uint32_t code, const Json::Value &root)
{
    if (code != 0) {
        CC_ERR("refresh token failed:%u", code);
        return;
    }
    if (!root.isObject()) {
        CC_ERR("can not find data");
        return;
    }
    const Json::Value &data = GetJsonMember(root, "data");
    if (data.isNull()) {
        CC_ERR("can not find data");
        return;
    }
    if (GetJsonMember(data, "token").isString()) {
        // The new token is not logged and the record keeps its own.
        CC_INFO("refresh token success");
    }
}

// ---- reset, proxy change, management server name, network change, raw text

uint32_t solvane_ResetWebSocket(void)
{
    WssLinkManager::GetInstance().DestroyAllWssAndSetStatus();
    return 0;
}

// Both links receive their new server before either is asked to connect, and both are forced,
// since a proxy change affects them even when the addresses stay the same.
uint32_t solvane_ReCreateWebsocketByProxy(const RegionParam *region)
{
    if (region == nullptr) {
        CC_ERR("param is null");
        return 1;
    }
    const SignalProxyFlags &f = region->signalProxyFlags;
    solvane_SetWssProxyFlags(&f);
    (void)solvane_SetWssCreateInfo(&f);
    // The server comparison needs somewhere to report changes, but the mask is not read here: both
    // links are re-created in any case.
    uint32_t mask = 0;
    (void)solvane_ConfigConfCtrlAndMngServer(&region->confCtrlServer, &region->confMngServer, &mask);
    WssLinkConfCtrl &ctrl = WssLinkConfCtrl::GetInstance();
    WssLinkServerParam sp{};
    WssLink::ConstructConfigWsslinkServerParam(&region->confCtrlServer, f.useRegionProxy, f.useConfCtrlSignalProxy,
                                               f.useWebsocketSignalProxy, &sp, 0);
    ctrl.ConfigServerParam(&sp);
    WssLink *mng = WssLinkGet(WSS_KIND_CONF_MANAGE);
    WssLinkServerParam msp{};
    WssLink::ConstructConfigWsslinkServerParam(&region->confMngServer, f.useRegionProxy, f.useConfCtrlSignalProxy,
                                               f.useWebsocketSignalProxy, &msp, 0);
    mng->ConfigServerParam(&msp);
    WssCreateRequest req{};
    req.isForce = 1;
    req.reason = WSS_REASON_PROXY_CHANGE;
    req.wsType = WSS_KIND_CONF_MANAGE;
    (void)mng->CreateWssLink(&req);
    // The same request serves the second link, so only the kind changes; isForce and the reason
    // carry over.
    req.wsType = WSS_KIND_CONF_CTRL;
    (void)ctrl.PreCreateWssLink(&req);
    return 0;
}

uint32_t solvane_ProcSetUsgServer(const char *name)
{
    if (name == nullptr || MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_LOCAL_TAKEOVER, 0) != 0) {
        CC_ERR("serverAddr is null or local takeover");
        return 1;
    }
    // An empty name or the one already stored counts as done and costs no lookup.
    if (name[0] == '\0' || solvane_GetUsgServerName() == name) {
        return 0;
    }
    solvane_SetUsgServerName(name);
    CC_INFO("serverAddr: %s", name);
    std::vector<std::string> ips;
    uint32_t ret = DnsGetIpFromBuffer(name, ips);
    if (ret != 0) {
        CC_ERR("DnsGetIpFromBuffer failed:%u", ret);
        return 1;
    }
    std::string list;
    for (const std::string &ip : ips) {
        // The separator goes in front of every entry but the first, so "a" and "b" become "a;b"
        // with no trailing mark. A lookup that succeeds without results stores an empty list.
        list += list.empty() ? ip : ";" + ip;
    }
    solvane_SetUsgServerList(list);
    CC_INFO("ip lists: %s", list.c_str());
    return 0;
}

// Stops retries that were scheduled for the old network, and does not reconnect by itself. An
// unknown handle skips only the subscription timer; the control link's timers are stopped
// regardless.
uint32_t solvane_ProcIpChangedNotify(uint32_t confHandle)
{
    CC_INFO("solvane_ProcIpChangedNotify,need to stop retry timer");
    ConfBasic *record = solvane_GetConfBasicByHandle(confHandle);
    if (record != nullptr && record->subscribeRetryTimer != 0) {
        (void)DRAV_FreeRelTimer(record->subscribeRetryTimer);
        // Zero stands for "no timer", so a second notification does not free the same one again.
        record->subscribeRetryTimer = 0;
    }
    WssLinkConfCtrl &ctrl = WssLinkConfCtrl::GetInstance();
    ctrl.StopNoRspRetryTimer(0);
    ctrl.StopRspRetryTimer();
    return 0;
}

uint32_t solvane_SendMsgToController(const char *text)
{
    if (text == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    // Only the length is logged, which keeps the content out of the log.
    CC_INFO("msg: %u", static_cast<uint32_t>(std::strlen(text)));
    // The row names no command and only carries the flag for a ready-made text, so the content
    // comes from args.text. Being constant, one row can serve every call.
    static const CmdRow kGivenText = {nullptr, nullptr, 0, 0, 0, CMD_DATA_EMPTY, nullptr, CMD_F_GIVEN_TEXT};
    CmdArgs args{};
    args.text = text;
    return solvane_SendCmd(&kGivenText, &args);
}

uint32_t ProcResetWss(uint32_t, uint32_t, uint32_t, void *, uint32_t) { return solvane_ResetWebSocket(); }

uint32_t ProcReCreateWebsocketByProxy(uint32_t, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    // A body too short for the record is treated as none.
    return solvane_ReCreateWebsocketByProxy(bodyLen >= sizeof(RegionParam) ? static_cast<const RegionParam *>(body)
                                                                            : nullptr);
}

uint32_t ProcSetUsgServer(uint32_t, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    // A missing or unterminated text becomes null, which solvane_ProcSetUsgServer answers with 1.
    const char *text = static_cast<const char *>(body);
    // Only a text that ends inside the body is read.
    if (text != nullptr && (bodyLen == 0 || memchr(text, '\0', bodyLen) == nullptr)) {
        text = nullptr;
    }
    return solvane_ProcSetUsgServer(text);
}

uint32_t ProcIpChangedNotify(uint32_t p1, uint32_t, uint32_t, void *, uint32_t)
{
    return solvane_ProcIpChangedNotify(p1);
}

uint32_t ProcSendMsgToController(uint32_t, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    const char *text = static_cast<const char *>(body);
    // The terminator must lie inside the body because strlen is applied to the text later. "abc"
    // with bodyLen 3 is refused, and with bodyLen 4 it is accepted.
    if (text == nullptr || bodyLen == 0 || memchr(text, '\0', bodyLen) == nullptr) {
        CC_ERR("msg is not a text");
        return CONFCTRL_ERR_PARAM;
    }
    return solvane_SendMsgToController(text);
}

// The record holds jwtToken as a pointer, so the text behind it must stay valid until this handler
// has run.
uint32_t ProcStartWss(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    return solvane_StartWebSocket(static_cast<const WssStartParam *>(body));
}

uint32_t ProcStartConfctrlWss(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    return solvane_StartConfctrlWebSocket(static_cast<const ConfCtrlWssStartParam *>(body));
}

// Despite its name this starts no timer: it is the step after a timer expiry and sends the refresh
// command for the conference handle in p1.
uint32_t ProcStartRefreshTokenTimer(uint32_t p1, uint32_t, uint32_t, void *, uint32_t)
{
    return solvane_RefreshToken(p1);
}
