// The terminal description and the feature switches. One lock guards the
// description; the switches are single words.
#include "solvane_settings_terminal.h"

#include <atomic>
#include <cstring>
#include <mutex>

#include "confctrl_common.h"
#include "confctrl_error.h"
#include "confctrl_log.h"
#include "confctrl_toolbox.h"
#include "mav_cfg.h"
#include "solvane_client_caps.h"
#include "solvane_settings_link.h"

namespace {

// Keeps the client's terminal description in two records behind one mutex, and three switches as
// separate atomics. The handlers at the end unpack a worker message and call the matching setter,
// which copies into the record under the lock, takes a local snapshot there and logs from that
// snapshot once the lock is free. A field that can't be copied is counted, not fatal, and the
// count decides the setter's result at the end. Chip encryption and the mid-gateway path are not
// held here but passed on to other modules.
std::mutex g_termMu;
CONFCTRL_S_TERMINAL_PUBLIC_PARAM g_public{};
CONFCTRL_S_TERMINAL_PUBLIC_SDK_PARAM g_sdk{};

// Each switch is loaded and stored by itself, outside g_termMu, so a reader may see one switch
// already changed and another, or the description, still old.
std::atomic<uint32_t> g_isWorkspace{0};
std::atomic<uint32_t> g_voteEnable{0};
std::atomic<uint32_t> g_noStream{0};

// Counts a failed copy instead of cutting the value.
template <size_t N>
void CopyCounted(char (&dst)[N], const char (&src)[N], int *failures)
{
    // A refusal adds one and returns, so the caller goes on to its next field instead of stopping
    // at the first bad one.
    if (!SolvaneCopyField(dst, src)) {
        ++*failures;
    }
}

// Non-empty and different from the stored one: copy. True when it changed.
template <size_t N>
bool CopyIfChanged(char (&dst)[N], const char (&src)[N], int *failures)
{
    // src may lack a NUL, so the compare is bounded by N and can't run past either array. With
    // "abc" stored, "abc" is skipped and "abcd" is copied. An empty src returns here too, which
    // means this path can't clear a stored value.
    if (src[0] == '\0' || strncmp(dst, src, N) == 0) {
        return false;
    }
    if (!SolvaneCopyField(dst, src)) {
        ++*failures;
        // Reported as unchanged, so the caller doesn't log the old value as a new one; the failure
        // shows only in the count.
        return false;
    }
    return true;
}

// A text body must end inside its length: the handler reads it as a C text.
const char *TextBody(const void *body, uint32_t bodyLen)
{
    if (body == nullptr || bodyLen == 0) {
        return nullptr;
    }
    const char *text = static_cast<const char *>(body);
    // The search covers bodyLen bytes and no more: "4G" with its NUL passes at length 3, but at
    // length 2 the NUL lies outside and the result is null.
    return std::memchr(text, '\0', bodyLen) != nullptr ? text : nullptr;
}

}  // namespace

uint32_t solvane_SetTerminalPublicParam(const CONFCTRL_S_TERMINAL_PUBLIC_PARAM *p)
{
    if (p == nullptr) {
        return CONFCTRL_OK;
    }
    int failures = 0;
    CONFCTRL_S_TERMINAL_PUBLIC_PARAM s{};
    {
        std::lock_guard<std::mutex> guard(g_termMu);
        CopyCounted(g_public.version, p->version, &failures);
        CopyCounted(g_public.deviceId, p->deviceId, &failures);
        CopyCounted(g_public.brand, p->brand, &failures);
        CopyCounted(g_public.deviceModel, p->deviceModel, &failures);
        CopyCounted(g_public.cpu, p->cpu, &failures);
        CopyCounted(g_public.resolution, p->resolution, &failures);
        CopyCounted(g_public.appId, p->appId, &failures);
        CopyCounted(g_public.language, p->language, &failures);
        CopyCounted(g_public.osName, p->osName, &failures);
        CopyCounted(g_public.osVersion, p->osVersion, &failures);
        CopyCounted(g_public.carrier, p->carrier, &failures);
        CopyCounted(g_public.access, p->access, &failures);
        CopyCounted(g_public.accessSubtype, p->accessSubtype, &failures);
        // Snapshot taken under the same lock as the copies, so the log below shows one state. A
        // refused field appears there with its old value. deviceId is stored but not logged.
        s = g_public;
    }
    CC_INFO("solvane_SetTerminalPublicParamImpl access:%s, accessSubtype:%s, version:%s,  brand:%s, deviceModel:%s, "
            "cpu:%s, resolution:%s, appId:%s, language:%s,  osName:%s, osVersion:%s, carrier:%s,",
            s.access, s.accessSubtype, s.version, s.brand, s.deviceModel, s.cpu, s.resolution, s.appId, s.language,
            s.osName, s.osVersion, s.carrier);
    // Checked after the stores, and nothing is rolled back: with one oversized field the other
    // twelve are already in place when the error is returned.
    if (failures != 0) {
        CC_ERR("secure func return err:%d", failures);
        return CONFCTRL_ERR_SECURE_FUNC;
    }
    return CONFCTRL_OK;
}

uint32_t solvane_SetTerminalPublicParamSdk(const CONFCTRL_S_TERMINAL_PUBLIC_SDK_PARAM *p)
{
    if (p == nullptr) {
        return CONFCTRL_OK;
    }
    int failures = 0;
    CONFCTRL_S_TERMINAL_PUBLIC_SDK_PARAM s{};
    bool uuid, account, usg, sbc;
    {
        std::lock_guard<std::mutex> guard(g_termMu);
        // The flags carry each outcome past the end of the lock, where the changes are logged.
        uuid = CopyIfChanged(g_sdk.uuid, p->uuid, &failures);
        account = CopyIfChanged(g_sdk.account, p->account, &failures);
        usg = CopyIfChanged(g_sdk.cloudusgIp, p->cloudusgIp, &failures);
        sbc = CopyIfChanged(g_sdk.sbcIp, p->sbcIp, &failures);
        s = g_sdk;
    }
    if (uuid) {
        CC_LOG_PRIV(MAV_LOG_INFO, "uuid not same:%s", s.uuid);
    }
    // Only the fact of the change is logged; the account text stays out of the log, unlike the
    // other three fields.
    if (account) {
        CC_INFO("account not same");
    }
    if (usg) {
        CC_LOG_PRIV(MAV_LOG_INFO, "cloudusgIp not same:%s", s.cloudusgIp);
    }
    if (sbc) {
        CC_LOG_PRIV(MAV_LOG_INFO, "sbcIp not same:%s", s.sbcIp);
    }
    std::memset(s.account, 0, sizeof(s.account));
    if (failures != 0) {
        CC_ERR("secure func return err:%d", failures);
        return CONFCTRL_ERR_SECURE_FUNC;
    }
    return CONFCTRL_OK;
}

uint32_t solvane_UpdateGlobalAccess(const char *access)
{
    if (access == nullptr) {
        return CONFCTRL_OK;
    }
    // sizeof does not evaluate its operand, so g_public is not read here before the lock is taken.
    char stored[sizeof(g_public.access)];
    bool ok;
    {
        std::lock_guard<std::mutex> guard(g_termMu);
        ok = SolvaneCopyField(g_public.access, access);
        // Runs after a refused copy as well; the log then shows the access value that is still in
        // force.
        std::memcpy(stored, g_public.access, sizeof(stored));
    }
    CC_INFO("solvane_UpdateGlobalAccess access:%s", stored);
    if (!ok) {
        CC_ERR("secure func return err:%d", 1);
        return CONFCTRL_ERR_SECURE_FUNC;
    }
    return CONFCTRL_OK;
}

// The whole record is copied under the lock, so the caller never gets fields from two different
// writes. A null out is ignored.
void solvane_GetTerminalPublicParam(CONFCTRL_S_TERMINAL_PUBLIC_PARAM *out)
{
    if (out != nullptr) {
        std::lock_guard<std::mutex> guard(g_termMu);
        *out = g_public;
    }
}

// The copy includes the account, so the caller's record then holds that text too.
void solvane_GetTerminalPublicParamSdk(CONFCTRL_S_TERMINAL_PUBLIC_SDK_PARAM *out)
{
    if (out != nullptr) {
        std::lock_guard<std::mutex> guard(g_termMu);
        *out = g_sdk;
    }
}

uint32_t solvane_SetIsWorkspace(uint32_t flag)
{
    // Any value is stored as given, without a range check. The cast serves the %d format alone: a
    // flag above 2147483647 logs as negative but reads back unchanged.
    g_isWorkspace.store(flag);
    CC_INFO("g_isWorkspace: %d", static_cast<int>(flag));
    return CONFCTRL_OK;
}

uint32_t solvane_SetVoteEnable(uint32_t flag)
{
    g_voteEnable.store(flag);
    CC_INFO("VoteEnable: %d", static_cast<int>(flag));
    return CONFCTRL_OK;
}

uint32_t solvane_EnableChipEncryption(uint32_t enable)
{
    CC_INFO("isEnable:%d", static_cast<int>(enable));
    // No copy is kept here, so this switch has no getter beside the others and
    // solvane_ResetTerminalSettings does not touch it.
    solvane_SetChipEncryption(enable);
    return CONFCTRL_OK;
}

uint32_t solvane_NoStreamNotify(uint32_t value)
{
    g_noStream.store(value);
    return CONFCTRL_OK;
}

uint32_t solvane_GetIsWorkspace(void) { return g_isWorkspace.load(); }
uint32_t solvane_GetVoteEnable(void) { return g_voteEnable.load(); }
uint32_t solvane_GetNoStream(void) { return g_noStream.load(); }

bool solvane_SelfIsAudience(void)
{
    // The default of -1 can't equal 2, so an unset role counts as not audience. The item is read
    // at each call, so a role change takes effect at once.
    return MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_SELF_ROLE, -1) == 2;
}

void solvane_HandleNetworkProxyError(uint32_t transportResult, const char *url)
{
    HandleNetworkProxyError(transportResult, url);
}

void solvane_ResetTerminalSettings(void)
{
    {
        std::lock_guard<std::mutex> guard(g_termMu);
        g_public = CONFCTRL_S_TERMINAL_PUBLIC_PARAM{};
        SolvaneWipeField(g_sdk.account);
        g_sdk = CONFCTRL_S_TERMINAL_PUBLIC_SDK_PARAM{};
    }
    // The lock is already released, so a concurrent reader may briefly see an empty description
    // together with the old switches.
    g_isWorkspace.store(0);
    g_voteEnable.store(0);
    g_noStream.store(0);
}

uint32_t ProcSetTerminalParam(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    return solvane_SetTerminalPublicParam(static_cast<const CONFCTRL_S_TERMINAL_PUBLIC_PARAM *>(body));
}

uint32_t ProcSetTerminalSDKParam(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    return solvane_SetTerminalPublicParamSdk(static_cast<const CONFCTRL_S_TERMINAL_PUBLIC_SDK_PARAM *>(body));
}

uint32_t ProcUpdateGlobalAccess(uint32_t, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    // A null or empty body is an error here, while solvane_UpdateGlobalAccess itself answers null
    // with success; the check must therefore come before the call.
    const char *text = TextBody(body, bodyLen);
    return text == nullptr ? CONFCTRL_ERR_PARAM : solvane_UpdateGlobalAccess(text);
}

uint32_t ProcSetMidGateWayPath(uint32_t, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    const char *text = TextBody(body, bodyLen);
    // A body without a NUL and a path that is too long both come back as 414100002, so the sender
    // can't tell the two apart.
    return text == nullptr ? CONFCTRL_ERR_PARAM : solvane_SetMidGatewayPath(text);
}

// The switch handlers take their value from the first parameter and ignore the body, so a message
// without one is valid.
uint32_t ProcSetIsWorkspace(uint32_t p1, uint32_t, uint32_t, void *, uint32_t) { return solvane_SetIsWorkspace(p1); }
uint32_t ProcSetVoteEnable(uint32_t p1, uint32_t, uint32_t, void *, uint32_t) { return solvane_SetVoteEnable(p1); }
uint32_t ProcEnableChipEncryption(uint32_t p1, uint32_t, uint32_t, void *, uint32_t)
{
    return solvane_EnableChipEncryption(p1);
}
uint32_t ProcNoStreamNotify(uint32_t p1, uint32_t, uint32_t, void *, uint32_t) { return solvane_NoStreamNotify(p1); }
