// Link-related module settings. One lock guards the whole store; readers get
// copies, and every text that held a token is wiped before it is released.
#include "solvane_settings_link.h"

#include <cstring>
#include <mutex>

#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "confctrl_toolbox.h"
#include "mav_cfg.h"
#include "mav_commonlib.h"
#include "mav_log.h"
#include "mav_track.h"

namespace {

// The user-token item, read when the application set no token, fits this.
constexpr size_t CFG_USER_TOKEN_LEN = 512;

// Everything the store keeps. The char arrays have fixed widths, which the setters must respect,
// while the std::string members take any length. A new member also needs a line in
// solvane_ResetLinkSettings, which clears them one by one.
struct LinkSettings {
    SolvaneServerAddr ctrlServer;
    SolvaneServerAddr mngServer;
    char userToken[512];
    std::string jwtToken;
    char userAgent[256];
    char deviceID[128];
    SignalProxyFlags wssProxyFlags;
    uint32_t restNoProxy;
    char configuredAddrList[256];
    char midGatewayPath[512];
    char nearbyMediaNodeName[64];
    // The RTC names of the last site detection, sent with the join.
    char rtcMediaName[64];
    char rtcNodeName[64];
    ConfServerParam anonymousServer;
    std::string usgServerName;
    std::string usgServerList;
};

// Not recursive: a function that holds it must not call another one here that locks it, such as
// solvane_GetAuthToken.
std::mutex g_lock;
LinkSettings g_settings{};

// Merges one server into the store and sets bit in *mask if its address or port really changed. An
// empty address or port 0 means "keep the stored one". With port 443 stored, an empty address with
// port 8443 changes the port alone and sets the bit, and sending the same again sets nothing. The
// caller must hold g_lock.
void ApplyServer(SolvaneServerAddr *stored, const ConfServerParam *given, uint32_t bit, const char *label,
                 uint32_t *mask)
{
    if (given == nullptr) {
        return;
    }
    if (given->server_addr[0] != '\0' && std::strncmp(given->server_addr, stored->server_addr, 256) != 0) {
        if (SolvaneCopyField(stored->server_addr, given->server_addr)) {
            *mask |= bit;
            CC_LOG_PRIV(MAV_LOG_INFO, "%s has changed %s", label, stored->server_addr);
        } else {
            CC_ERR("secure func return err:%d", 1);
        }
    }
    if (given->port != 0 && given->port != stored->port) {
        stored->port = given->port;
        *mask |= bit;
    }
}

}  // namespace


// Either server may be null, which leaves it as it is. Both are updated under one lock, so a
// reader cannot get in between the two.
uint32_t solvane_ConfigConfCtrlAndMngServer(const ConfServerParam *ctrl, const ConfServerParam *mng,
                                            uint32_t *changeMask)
{
    uint32_t mask = 0;
    SolvaneServerAddr ctrlCopy{};
    SolvaneServerAddr mngCopy{};
    {
        std::lock_guard<std::mutex> guard(g_lock);
        ApplyServer(&g_settings.ctrlServer, ctrl, SOLVANE_CHANGE_CTRL_SERVER, "control_server", &mask);
        ApplyServer(&g_settings.mngServer, mng, SOLVANE_CHANGE_MNG_SERVER, "manage_server", &mask);
        // Copied while still locked, so that the tracking calls below can run without g_lock and
        // still get the addresses that belong to this update.
        ctrlCopy = g_settings.ctrlServer;
        mngCopy = g_settings.mngServer;
    }
    // The bits are added to what the caller already has there, so the variable must be initialised
    // before the call.
    if (changeMask != nullptr) {
        *changeMask |= mask;
    }
    // Passed on at every call, even when nothing changed.
    track_set_confctrl_addr(ctrlCopy.server_addr);
    track_set_confmanage_addr(mngCopy.server_addr);
    return CONFCTRL_OK;
}

void solvane_GetCtrlServer(SolvaneServerAddr *out)
{
    if (out != nullptr) {
        std::lock_guard<std::mutex> guard(g_lock);
        *out = g_settings.ctrlServer;
    }
}

void solvane_GetMngServer(SolvaneServerAddr *out)
{
    if (out != nullptr) {
        std::lock_guard<std::mutex> guard(g_lock);
        *out = g_settings.mngServer;
    }
}

// Goes through the same merge as the full configuration: a null or empty addr keeps the stored
// address, and port 0 keeps the stored port. The manage server is not touched.
void solvane_SetCtrlServer(const char *addr, uint16_t port)
{
    ConfServerParam p{};
    if (addr != nullptr && !SolvaneCopyField(p.server_addr, addr)) {
        CC_ERR("secure func return err:%d", 1);
        return;
    }
    p.port = port;
    (void)solvane_ConfigConfCtrlAndMngServer(&p, nullptr, nullptr);
}

// Null leaves a value alone. An empty user token, user agent or device id is ignored too, but an
// empty jwtToken replaces the stored one and so clears it. The fixed fields need room for the
// terminator: a user token of 511 characters fits, one of 512 is refused with CONFCTRL_ERR_PARAM
// before anything is stored. The JWT has no width limit.
uint32_t solvane_SetTokenCache(const char *userToken, const char *jwtToken, const char *userAgent,
                               const char *deviceId)
{
    // Check every width first: a token that does not fit must not leave the
    // cache half-updated (the links would connect without it).
    if ((userToken != nullptr && strnlen(userToken, 512) >= 512) ||
        (userAgent != nullptr && strnlen(userAgent, 256) >= 256) ||
        (deviceId != nullptr && strnlen(deviceId, 128) >= 128)) {
        CC_ERR("token cache: a value does not fit its field");
        return CONFCTRL_ERR_PARAM;
    }
    // The tokens are registered as sensitive words before they are stored, and outside g_lock.
    if (userToken != nullptr && userToken[0] != '\0') {
        AddSensitiveWord(userToken, MAV_SENSITIVE_SECRET);
    }
    if (jwtToken != nullptr && jwtToken[0] != '\0') {
        AddSensitiveWord(jwtToken, MAV_SENSITIVE_SECRET);
    }
    std::lock_guard<std::mutex> guard(g_lock);
    if (userToken != nullptr && userToken[0] != '\0') {
        // The old token is wiped first, as a shorter new one could leave its tail in the field.
        SolvaneWipeField(g_settings.userToken);
        (void)SolvaneCopyField(g_settings.userToken, userToken);
    }
    if (jwtToken != nullptr && g_settings.jwtToken != jwtToken) {
        // Wiped before the assignment, because a longer token may make the string move to a new
        // buffer and release the old one with its text.
        solvane_WipeString(&g_settings.jwtToken);
        g_settings.jwtToken = jwtToken;
    }
    if (userAgent != nullptr && userAgent[0] != '\0') {
        (void)SolvaneCopyField(g_settings.userAgent, userAgent);
    }
    if (deviceId != nullptr && deviceId[0] != '\0') {
        (void)SolvaneCopyField(g_settings.deviceID, deviceId);
    }
    return CONFCTRL_OK;
}

// The token set by the application wins; the global configuration item is read only when there is
// none. The caller gets a copy and should wipe it after use, as solvane_InitHttpHeader does.
std::string solvane_GetAuthToken(void)
{
    {
        // The inner block ends the lock before the configuration is read.
        std::lock_guard<std::mutex> guard(g_lock);
        if (g_settings.userToken[0] != '\0') {
            return std::string(g_settings.userToken);
        }
    }
    // The read is given 511 of the 512 bytes, which keeps the last one for the terminator.
    char buf[CFG_USER_TOKEN_LEN] = {0};
    (void)MavGetGlobalCfg(MAV_CFG_ITEM_USER_TOKEN, buf, sizeof(buf) - 1);
    buf[sizeof(buf) - 1] = '\0';
    // The string takes its own copy, after which the stack buffer can be cleared.
    std::string token(buf);
    (void)memset_s(buf, sizeof(buf), 0, sizeof(buf));
    return token;
}

// The returned copy is made before the guard unlocks, so a setter cannot change the text halfway.
// Empty means no JWT is set.
std::string solvane_GetJwtToken(void)
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_settings.jwtToken;
}

std::string solvane_GetUserAgent(void)
{
    std::lock_guard<std::mutex> guard(g_lock);
    return std::string(g_settings.userAgent);
}

std::string solvane_GetDeviceId(void)
{
    std::lock_guard<std::mutex> guard(g_lock);
    return std::string(g_settings.deviceID);
}

// After this solvane_InitHttpHeaderEx fails until a new JWT is set. The user token stays.
void solvane_ClearJwtToken(void)
{
    std::lock_guard<std::mutex> guard(g_lock);
    solvane_WipeString(&g_settings.jwtToken);
}

// Wipes both tokens under one lock. solvane_GetAuthToken may still return a token afterwards,
// since it then falls back to the configuration item.
void solvane_WipeStoredTokens(void)
{
    std::lock_guard<std::mutex> guard(g_lock);
    SolvaneWipeField(g_settings.userToken);
    solvane_WipeString(&g_settings.jwtToken);
}

void solvane_SetWssProxyFlags(const SignalProxyFlags *flags)
{
    if (flags == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> guard(g_lock);
    // The flags and the value that solvane_GetRestNoProxy returns change under one lock and so
    // stay in step; restNoProxy is a copy of useRegionProxy.
    g_settings.wssProxyFlags = *flags;
    g_settings.restNoProxy = flags->useRegionProxy;
}

void solvane_GetWssProxyFlags(SignalProxyFlags *out)
{
    if (out != nullptr) {
        std::lock_guard<std::mutex> guard(g_lock);
        *out = g_settings.wssProxyFlags;
    }
}

uint32_t solvane_GetRestNoProxy(void)
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_settings.restNoProxy;
}

// A null or empty list is accepted but keeps the stored one, so this call cannot clear it.
// CONFCTRL_ERR_PARAM means the copy failed.
uint32_t solvane_SetConfiguredAddrList(const char *list)
{
    if (list == nullptr || list[0] == '\0') {
        return CONFCTRL_OK;
    }
    std::lock_guard<std::mutex> guard(g_lock);
    if (!SolvaneCopyField(g_settings.configuredAddrList, list)) {
        CC_ERR("secure func return err:%d", 1);
        return CONFCTRL_ERR_PARAM;
    }
    return CONFCTRL_OK;
}

// Splits a private copy of the list at ";" without holding the lock. Entries must match as a whole
// and in the same case: with "hostA;hostB" stored, "hostB" is found but "host" is not.
bool solvane_IsInConfiguredAddrList(const std::string &address)
{
    std::string list;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        list = g_settings.configuredAddrList;
    }
    for (const std::string &entry : StringHelper::Split(list, ";")) {
        if (entry == address) {
            return true;
        }
    }
    return false;
}

// Unlike the address list, an empty path is not skipped: if another path is stored, the empty one
// goes on to the copy. An unchanged path returns early without writing.
uint32_t solvane_SetMidGatewayPath(const char *path)
{
    if (path == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    std::lock_guard<std::mutex> guard(g_lock);
    // Whole strings: a path that is only a prefix of the stored one is new.
    if (std::strncmp(g_settings.midGatewayPath, path, sizeof(g_settings.midGatewayPath)) == 0) {
        return CONFCTRL_OK;
    }
    if (!SolvaneCopyField(g_settings.midGatewayPath, path)) {
        CC_ERR("secure func return err:%d", 1);
        return CONFCTRL_ERR_PARAM;
    }
    return CONFCTRL_OK;
}

std::string solvane_GetMidGatewayPath(void)
{
    std::lock_guard<std::mutex> guard(g_lock);
    return std::string(g_settings.midGatewayPath);
}

// A null or empty name keeps the stored one and still returns CONFCTRL_OK.
uint32_t solvane_SetNearbyMediaNodeName(const char *name)
{
    if (name == nullptr || name[0] == '\0') {
        return CONFCTRL_OK;
    }
    std::lock_guard<std::mutex> guard(g_lock);
    if (!SolvaneCopyField(g_settings.nearbyMediaNodeName, name)) {
        CC_ERR("secure func return err:%d", 1);
        return CONFCTRL_ERR_PARAM;
    }
    return CONFCTRL_OK;
}

std::string solvane_GetNearbyMediaNodeName(void)
{
    std::lock_guard<std::mutex> guard(g_lock);
    return std::string(g_settings.nearbyMediaNodeName);
}

// An empty name is copied like any other, so a detection without a name replaces the previous one.
uint32_t solvane_SetRtcMediaName(const std::string &name)
{
    std::lock_guard<std::mutex> guard(g_lock);
    // Bounded: a longer name is cut at the field's width.
    return SolvaneCopyField(g_settings.rtcMediaName, name.substr(0, sizeof(g_settings.rtcMediaName) - 1).c_str())
               ? CONFCTRL_OK
               : CONFCTRL_ERR_PARAM;
}

uint32_t solvane_SetRtcNodeName(const std::string &name)
{
    std::lock_guard<std::mutex> guard(g_lock);
    // The field holds 63 characters and the terminator, so a name of 70 characters keeps its first
    // 63.
    return SolvaneCopyField(g_settings.rtcNodeName, name.substr(0, sizeof(g_settings.rtcNodeName) - 1).c_str())
               ? CONFCTRL_OK
               : CONFCTRL_ERR_PARAM;
}

std::string solvane_GetRtcMediaName(void)
{
    std::lock_guard<std::mutex> guard(g_lock);
    return std::string(g_settings.rtcMediaName);
}

std::string solvane_GetRtcNodeName(void)
{
    std::lock_guard<std::mutex> guard(g_lock);
    return std::string(g_settings.rtcNodeName);
}

// Fills exactly the first two entries, content type and user token; further ones are left as they
// are. With fewer than two entries nothing is written.
void solvane_InitHttpHeader(ConfCtrlHttpHeader *headers, uint32_t count)
{
    if (headers == nullptr || count < 2) {
        CC_ERR("err head size");
        return;
    }
    std::string token = solvane_GetAuthToken();
    int err = 0;
    // Each term adds 1 when its copy fails, so err is the number of failed copies, not an error
    // code.
    err += strcpy_s(headers[0].name, sizeof(headers[0].name), "Content-Type") != 0;
    err += strcpy_s(headers[0].value, sizeof(headers[0].value), "application/json;charset=UTF-8") != 0;
    err += strcpy_s(headers[1].name, sizeof(headers[1].name), "X-Auth-Token") != 0;
    err += strcpy_s(headers[1].value, sizeof(headers[1].value), token.c_str()) != 0;
    solvane_WipeString(&token);
    if (err != 0) {
        CC_ERR("secure func return err:%d", err);
    }
}

// Fills the first entry with the JWT header and returns 0, or returns 1 with exHeaders and holder
// untouched when an argument is missing or no JWT is set.
uint32_t solvane_InitHttpHeaderEx(ConfCtrlHttpExHeader *exHeaders, uint32_t count, std::string *holder)
{
    if (exHeaders == nullptr || count == 0 || holder == nullptr) {
        CC_ERR("err head size or param is null");
        return 1;
    }
    std::string jwt = solvane_GetJwtToken();
    if (jwt.empty()) {
        CC_ERR("err head size or param is null");
        return 1;
    }
    // holder may still carry the token of an earlier request, so it is wiped before it takes the
    // new one.
    solvane_WipeString(holder);
    *holder = std::move(jwt);
    exHeaders[0].name = "X-JWT-Authorization";
    // The header only points into holder. The caller must keep holder alive and unchanged until
    // the request no longer uses the headers, and then wipe it.
    exHeaders[0].value = holder->c_str();
    return 0;
}

// Returns every setting to its start value under one lock. The members are cleared singly because
// the struct contains std::string objects, which must not be overwritten with memset; the tokens
// are wiped, not just emptied.
void solvane_ResetLinkSettings(void)
{
    std::lock_guard<std::mutex> guard(g_lock);
    SolvaneWipeField(g_settings.userToken);
    solvane_WipeString(&g_settings.jwtToken);
    g_settings.ctrlServer = SolvaneServerAddr{};
    g_settings.mngServer = SolvaneServerAddr{};
    std::memset(g_settings.userAgent, 0, sizeof(g_settings.userAgent));
    std::memset(g_settings.deviceID, 0, sizeof(g_settings.deviceID));
    g_settings.wssProxyFlags = SignalProxyFlags{};
    g_settings.restNoProxy = 0;
    std::memset(g_settings.configuredAddrList, 0, sizeof(g_settings.configuredAddrList));
    std::memset(g_settings.midGatewayPath, 0, sizeof(g_settings.midGatewayPath));
    std::memset(g_settings.nearbyMediaNodeName, 0, sizeof(g_settings.nearbyMediaNodeName));
    std::memset(g_settings.rtcMediaName, 0, sizeof(g_settings.rtcMediaName));
    std::memset(g_settings.rtcNodeName, 0, sizeof(g_settings.rtcNodeName));
    g_settings.anonymousServer = ConfServerParam{};
    g_settings.usgServerName.clear();
    g_settings.usgServerList.clear();
}

void solvane_SetUsgServerName(const std::string &name)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_settings.usgServerName = name;
}

std::string solvane_GetUsgServerName(void)
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_settings.usgServerName;
}

void solvane_SetUsgServerList(const std::string &list)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_settings.usgServerList = list;
}

std::string solvane_GetUsgServerList(void)
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_settings.usgServerList;
}

// Replaces the whole anonymous server record. Unlike the control and manage servers there is no
// merge: an empty address or port 0 overwrites what was stored.
uint32_t AnonymousSetServerParams(const ConfServerParam *server)
{
    if (server == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    std::lock_guard<std::mutex> guard(g_lock);
    errno_t e = memcpy_s(&g_settings.anonymousServer, sizeof(g_settings.anonymousServer), server, sizeof(*server));
    if (e != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(e));
    }
    // Texts from the application: never read past their fields.
    g_settings.anonymousServer.server_addr[sizeof(g_settings.anonymousServer.server_addr) - 1] = '\0';
    // Logged from the stored copy, whose address has just been terminated, and not from the
    // caller's record.
    CC_LOG_PRIV(MAV_LOG_INFO, "server = %s, port = %d", g_settings.anonymousServer.server_addr,
                static_cast<int>(g_settings.anonymousServer.port));
    return 0;
}

void solvane_GetAnonymousServer(ConfServerParam *out)
{
    if (out == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> guard(g_lock);
    *out = g_settings.anonymousServer;
}

// Adapts the five-argument handler form to AnonymousSetServerParams. Only body is used: it must
// point to a complete ConfServerParam, and null gives CONFCTRL_ERR_PARAM.
uint32_t ProcAnonymouseSetServerParam(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    return AnonymousSetServerParams(static_cast<const ConfServerParam *>(body));
}
