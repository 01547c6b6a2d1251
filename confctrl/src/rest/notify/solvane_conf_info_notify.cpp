/* Merging of the conference's basic and dynamic information pushes into the
 * status block. A member that is absent or of another type leaves its field
 * as it was, except for the few keys with a fixed fallback; arrays are cut
 * to the room of their fields, whatever the server sends. */
#include "solvane_conf_info_notify.h"

#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include <mutex>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_setup.h"
#include "mav_cfg.h"
#include "mav_os_adapter.h"
#include "solvane_client_caps.h"
#include "solvane_conf_status.h"
#include "solvane_convert.h"
#include "solvane_enum_text.h"
#include "solvane_helper.h"

namespace {

// Guards g_hooks, which is read and replaced only as a whole.
std::mutex g_hooksMutex;
ConfInfoNotifyHooks g_hooks = {};

// Hands out a copy, so the callers run a hook after the lock is released. A hook may therefore
// call solvane_SetConfInfoNotifyHooks itself without blocking on this non-recursive mutex.
ConfInfoNotifyHooks Hooks()
{
    std::lock_guard<std::mutex> lock(g_hooksMutex);
    return g_hooks;
}

/* How a member of a table row is merged into its 32-bit field. */
enum MergeRule : uint8_t {
    kUInt,          /* an unsigned 32-bit integer replaces the field */
    kInt,           /* a signed 32-bit integer replaces the field */
    kBool,          /* a boolean gives 1 or 0 */
    kInvUInt,       /* an unsigned integer gives 1 when it is 0, else 0 */
    kUIntElse0,     /* kUInt, otherwise the field becomes 0 */
    kUIntElse1,     /* kUInt, otherwise the field becomes 1 */
    kIntElse0,      /* kInt, otherwise the field becomes 0 */
    kUIntNoAudLimit /* kUInt, only while audienceListLimit is 0 */
};

/* Columns: member key, rule, offset of the 32-bit field in the status
 * block. */
struct NumberRow {
    const char *key;
    MergeRule rule;
    // The rule alone decides how the 32 bits at this offset are read, so a row with a signed rule
    // must name an int32_t field and the other rules a uint32_t field.
    size_t offset;
};

/* Columns: member key, offset and size of the text field. */
struct TextRow {
    const char *key;
    size_t offset;
    // Full size of the destination array, passed on as the limit of the copy.
    size_t size;
};

// Takes the offset from the field name, but checks neither width nor signedness: a field that is
// not 32 bits wide would compile and then be written wrongly.
#define ST_NUM(key, rule, field) {key, rule, offsetof(CONFCTRL_S_CONF_STATUS, field)}
// The null pointer is never followed, because sizeof does not evaluate its operand. The field must
// be a char array; for a pointer member sizeof would give the size of the pointer.
#define ST_TEXT(key, field) \
    {key, offsetof(CONFCTRL_S_CONF_STATUS, field), sizeof(((CONFCTRL_S_CONF_STATUS *)nullptr)->field)}

uint32_t *Field(CONFCTRL_S_CONF_STATUS *st, size_t offset)
{
    return reinterpret_cast<uint32_t *>(reinterpret_cast<char *>(st) + offset);
}

// Applies one table row. Rules without a fallback pass the current value as the default or test
// the type first, so an absent member changes nothing; the Else rules pass a constant, so an
// absent member resets the field.
void MergeNumber(CONFCTRL_S_CONF_STATUS *st, const Json::Value &msg, const NumberRow &row)
{
    const Json::Value &v = GetJsonMember(msg, row.key);
    uint32_t *f = Field(st, row.offset);
    switch (row.rule) {
        case kUInt:
            *f = GetJsonUIntValue(v, *f);
            break;
        // The field is reached through an unsigned pointer, so its bits are moved through a signed
        // copy. A value of -1 is stored as 0xFFFFFFFF and reads back as -1 from the int32_t field.
        case kInt: {
            int32_t n = 0;
            memcpy(&n, f, sizeof(n));
            n = GetJsonIntValue(v, n);
            memcpy(f, &n, sizeof(n));
            break;
        }
        case kBool:
            if (v.isBool()) {
                *f = GetJsonBoolValue(v, false) ? 1u : 0u;
            }
            break;
        // The type is tested first because the result is inverted: 0 gives 1, 7 gives 0, and an
        // absent member must not be mistaken for 0 and switch the field on.
        case kInvUInt:
            if (v.isUInt()) {
                *f = GetJsonUIntValue(v, 0) == 0 ? 1u : 0u;
            }
            break;
        case kUIntElse0:
            *f = GetJsonUIntValue(v, 0);
            break;
        case kUIntElse1:
            *f = GetJsonUIntValue(v, 1);
            break;
        case kIntElse0: {
            int32_t n = GetJsonIntValue(v, 0);
            memcpy(f, &n, sizeof(n));
            break;
        }
        // Reads the limit from the status block, not from this push. The basic information sets
        // it, so while it is non-zero the audience counts of a dynamic push are ignored.
        case kUIntNoAudLimit:
            if (st->audienceListLimit == 0) {
                *f = GetJsonUIntValue(v, *f);
            }
            break;
    }
}

// The row count comes from the array type, so a row added to a table is picked up without further
// change. Rows are applied in table order.
template <size_t N>
void MergeNumbers(CONFCTRL_S_CONF_STATUS *st, const Json::Value &msg, const NumberRow (&rows)[N])
{
    for (const NumberRow &row : rows) {
        MergeNumber(st, msg, row);
    }
}

// Copies the rows one after the other and returns the sum of the copy results. A failed copy does
// not stop the ones after it; callers only test the sum for non-zero and log it.
template <size_t N>
uint32_t MergeTexts(CONFCTRL_S_CONF_STATUS *st, const Json::Value &msg, const TextRow (&rows)[N])
{
    uint32_t err = 0;
    for (const TextRow &row : rows) {
        err += CopyJsonCStringValue(reinterpret_cast<char *>(st) + row.offset, static_cast<uint32_t>(row.size),
                                    GetJsonMember(msg, row.key));
    }
    return err;
}

uint32_t CopyText(char *dest, uint32_t size, const Json::Value &obj, const char *key)
{
    return CopyJsonCStringValue(dest, size, GetJsonMember(obj, key));
}

// Asks for the capabilities on each call instead of caching them, so a change takes effect with
// the next push. The struct is zeroed first, so a capability that is not filled in counts as
// absent.
uint32_t HasMmrInterpretCap()
{
    CONFCTRL_S_CLIENT_CAPABILITIES caps;
    memset(&caps, 0, sizeof(caps));
    solvane_GetClientCapabilities(&caps);
    return caps.isSupportMmrInterpret != 0 ? 1u : 0u;
}

/* ---- Basic information ---- */

const TextRow kBasicTexts[] = {
    ST_TEXT("confID", confID),
    ST_TEXT("owner", owner),
    ST_TEXT("ownerID", ownerID),
    ST_TEXT("title", title),
    ST_TEXT("orgID", orgID),
    ST_TEXT("guestJoinUri", guestJoinUri),
    ST_TEXT("startTime", startTime),
    ST_TEXT("liveRoomAddress", liveRoomAddress),
    ST_TEXT("recordLiveType", recordLiveType),
};

/* After "supportWatermark" (which also sets watermarkState), in order;
 * "confUuid", "breakoutID" and "mmrInterpretation" are merged in their
 * places by the code below. */
const NumberRow kBasicNumbersA[] = {
    ST_NUM("forceWatermark", kUInt, forceWatermark),
    ST_NUM("corpEnableWatermark", kUInt, corpEnableWatermark),
    ST_NUM("supportClientRecord", kUInt, supportClientRecord),
    ST_NUM("supportCohost", kUInt, supportCohost),
    ST_NUM("supportWaitingRoom", kBool, supportWaitingRoom),
    ST_NUM("inviteShareSwitch", kBool, inviteShareSwitch),
    ST_NUM("enableCancelShare", kBool, enableCancelShare),
    ST_NUM("inviteMic", kBool, inviteMic),
    ST_NUM("supportForceCloseCamera", kBool, supportForceCloseCamera),
    ST_NUM("enableAllowOpenCamera", kBool, enableAllowOpenCamera),
    ST_NUM("enableOriginVoice", kBool, enableOriginVoice),
    ST_NUM("supportInviteMic", kBool, supportInviteMic),
    ST_NUM("supportInviteCamera", kBool, supportInviteCamera),
    ST_NUM("supportVote", kBool, supportVote),
    ST_NUM("vmrMaxDuration", kUInt, vmrMaxDuration),
    ST_NUM("scheduleDuration", kUInt, scheduleDuration),
};
// Tables A to D are split only because text members and the capability-dependent
// "mmrInterpretation" are merged between them in MergeBasicNumbers.
const NumberRow kBasicNumbersB[] = {
    ST_NUM("supportLabelPermission", kBool, supportLabelPermission),
    ST_NUM("supportBreakoutConf", kBool, supportBreakoutConf),
    ST_NUM("breakoutSubConf", kBool, breakoutSubConf),
};
const NumberRow kBasicNumbersC[] = {
    ST_NUM("breakoutConfLimit", kInt, breakoutConfLimit),
    ST_NUM("supportForbiddenScreenShots", kBool, supportForbiddenScreenShots),
    ST_NUM("corpEnableForbidScreenShots", kUInt, corpEnableForbidScreenShots),
    ST_NUM("supportMobileViewShare", kBool, supportMobileViewShare),
    ST_NUM("corpEnableDataGuardAudio", kUInt, corpEnableDataGuardAudio),
    ST_NUM("corpEnableDataGuardVideo", kUInt, corpEnableDataGuardVideo),
    ST_NUM("simultaneousInterpretation", kUInt, simultaneousInterpretation),
};
// The three kInvUInt rows are sent with the opposite sense of their fields:
// "supportWebinarGallery" 0 stores 1, and any other unsigned number stores 0.
const NumberRow kBasicNumbersD[] = {
    ST_NUM("supportSummary", kBool, supportSummary),
    ST_NUM("defaultSummaryState", kUInt, defaultSummaryState),
    ST_NUM("supportWebinarGallery", kInvUInt, supportWebinarGallery),
    ST_NUM("audienceSupportMaxSpeaker", kInvUInt, audienceSupportMaxSpeaker),
    ST_NUM("audienceSupportSubtitles", kInvUInt, audienceSupportSubtitles),
    ST_NUM("supportGuestInviteAttendee", kBool, supportGuestInviteAttendee),
    ST_NUM("supportMultiShare", kBool, supportMultiShare),
    ST_NUM("enableIntelligentVoiceAssistant", kBool, enableIntelligentVoiceAssistant),
    ST_NUM("includeOriginalVoice", kUInt, includeOriginalVoice),
    ST_NUM("enableInviteMobileAutoMuteControl", kBool, enableInviteMobileAutoMuteControl),
};

// One built-in language for SetDefaultLangs. The name is used both as language name and as
// abbreviation.
struct DefaultLang {
    const char *name;
    uint32_t code;
};

/* Replaces a language list by the given defaults; on a failed allocation the
 * list is empty. */
void SetDefaultLangs(CONFCTRL_S_LANGUAGE_CHANNEL **list, uint32_t *count, const DefaultLang *langs, uint32_t n)
{
    // The free function takes the address of a void pointer, hence the local copy. It clears only
    // that copy, so the caller's pointer and count are reset separately, before the allocation,
    // and a failure cannot leave a stale pointer or a count without an array.
    void *old = *list;
    DRAV_MemFreeSetNullD(&old);
    *list = nullptr;
    *count = 0;
    auto *arr = static_cast<CONFCTRL_S_LANGUAGE_CHANNEL *>(DRAV_MemMallocD(n * sizeof(CONFCTRL_S_LANGUAGE_CHANNEL)));
    if (arr == nullptr) {
        CC_ERR("alloc memory error!");
        return;
    }
    memset(arr, 0, n * sizeof(CONFCTRL_S_LANGUAGE_CHANNEL));
    // The array was zeroed, so fields not set here stay 0. A name longer than its field is cut and
    // still terminated.
    for (uint32_t i = 0; i < n; i++) {
        (void)snprintf(arr[i].languageName, sizeof(arr[i].languageName), "%s", langs[i].name);
        (void)snprintf(arr[i].abbreviation, sizeof(arr[i].abbreviation), "%s", langs[i].name);
        arr[i].languageCode = langs[i].code;
    }
    *list = arr;
    *count = n;
}

// Stores the subtitle support level and fills in default languages for a list the push does not
// carry. For example, "realTimeSubtitle" 1 with an "asrLang" array but no "realTimeSubtitleLang"
// leaves the source list alone and sets the destinations to default and English. Levels other than
// 1 and 2 store the level but leave both lists as they were.
void MergeSubtitleSupport(ConfBasic *record, const Json::Value &msg)
{
    CONFCTRL_S_CONF_STATUS *st = &record->status;
    const Json::Value &v = GetJsonMember(msg, "realTimeSubtitle");
    if (!v.isInt()) {
        return;
    }
    st->realTimeSubtitleSupport = GetJsonIntValue(v, 0);
    static const DefaultLang kSrc1[] = {{"Chinese", 2}};
    static const DefaultLang kDst1[] = {{"default", 1}, {"English", 3}};
    static const DefaultLang kSrc2[] = {{"Chinese", 2}, {"English", 3}};
    static const DefaultLang kDst2[] = {{"default", 1}, {"Chinese", 2}, {"English", 3}, {"German", 5}};
    // A list that was sent belongs to the hooks, which HandLanguageLists calls next. Even an empty
    // array counts as sent and suppresses the defaults.
    const bool srcSent = GetJsonMember(msg, "asrLang").isArray();
    const bool dstSent = GetJsonMember(msg, "realTimeSubtitleLang").isArray();
    if (st->realTimeSubtitleSupport == 1) {
        if (!srcSent) {
            SetDefaultLangs(&st->srcLanguages, &st->srcLanguageCount, kSrc1, 1);
        }
        if (!dstSent) {
            SetDefaultLangs(&st->dstLanguages, &st->dstLanguageCount, kDst1, 2);
        }
    } else if (st->realTimeSubtitleSupport == 2) {
        if (!srcSent) {
            SetDefaultLangs(&st->srcLanguages, &st->srcLanguageCount, kSrc2, 2);
        }
        if (!dstSent) {
            SetDefaultLangs(&st->dstLanguages, &st->dstLanguageCount, kDst2, 4);
        }
    }
}

// Passes the raw language arrays to the registered hooks, which both the basic and the dynamic
// merge rely on for these lists. Without a hook the array is dropped with a warning. The hooks are
// fetched once, so both calls use the same set even if it is replaced meanwhile.
void HandLanguageLists(ConfBasic *record, const Json::Value &msg)
{
    const ConfInfoNotifyHooks hooks = Hooks();
    const Json::Value &dst = GetJsonMember(msg, "realTimeSubtitleLang");
    if (dst.isArray()) {
        if (hooks.onRealTimeSubtitleLang != nullptr) {
            hooks.onRealTimeSubtitleLang(record, dst);
        } else {
            CC_WARN("no handler for realTimeSubtitleLang");
        }
    }
    const Json::Value &src = GetJsonMember(msg, "asrLang");
    if (src.isArray()) {
        if (hooks.onAsrLang != nullptr) {
            hooks.onAsrLang(record, src);
        } else {
            CC_WARN("no handler for asrLang");
        }
    }
}

/* Returns false when the array is too long: the merge stops. */
bool MergePasswords(CONFCTRL_S_CONF_STATUS *st, const Json::Value &msg, uint32_t *err)
{
    const Json::Value &pwds = GetJsonMember(msg, "pwds");
    const Json::ArrayIndex n = GetJsonArraySize(pwds);
    // Up to three entries are accepted. With more, no password is touched and the caller ends the
    // basic merge, so what it merged before stays and the later fields keep their old values.
    if (n > 3) {
        CC_ERR("pwds array size is invalid %u", static_cast<uint32_t>(n));
        return false;
    }
    for (Json::ArrayIndex i = 0; i < n; i++) {
        const Json::Value &item = GetJsonArrayItem(pwds, i);
        const Json::Value &role = GetJsonMember(item, "role");
        const Json::Value &pwd = GetJsonMember(item, "pwd");
        // An entry lacking a string role or password is skipped without ending the loop, so the
        // other entries still count.
        if (!role.isString() || !pwd.isString()) {
            continue;
        }
        const std::string r = GetJsonStdString(role);
        // Any role word besides "chair" and "general" goes to otherRolePwd; if several entries map
        // to the same field, the last one wins.
        char *dest = r == "chair" ? st->chairPwd : (r == "general" ? st->generalPwd : st->otherRolePwd);
        *err += CopyJsonCStringValue(dest, sizeof(st->chairPwd), pwd);
    }
    return true;
}

// Works on the stored openCustomPara text, so it must run after that member has been copied. The
// text is itself a JSON object, such as {"mediaStatus":"open"}. Empty text, text that does not
// parse or a value that is no object leaves mediaStatus unchanged.
void MergeMediaStatus(CONFCTRL_S_CONF_STATUS *st)
{
    if (st->openCustomPara[0] == '\0') {
        return;
    }
    Json::Value para;
    if (!SafeParseJson(st->openCustomPara, &para) || !para.isObject()) {
        return;
    }
    const Json::Value &ms = GetJsonMember(para, "mediaStatus");
    if (ms.isString()) {
        // Only the exact word "open" gives 1; any other string gives 0, while a missing or
        // non-string member keeps the old value.
        st->mediaStatus = GetJsonStdString(ms) == "open" ? 1u : 0u;
        CC_INFO("media status switch: %d", static_cast<int>(st->mediaStatus));
    }
}

// Shared by the basic and dynamic merge. The parser returns 0 for a word it does not know, which
// is only logged; the rest of the push is still merged.
void MergeConfState(CONFCTRL_S_CONF_STATUS *st, const Json::Value &msg)
{
    const Json::Value &v = GetJsonMember(msg, "state");
    if (v.isString() && solvane_parseConfState(GetJsonCStringValue(v), &st->state) == 0) {
        CC_WARN("unknown conference state word, state kept:%u", st->state);
    }
}

void MergeBasicNumbers(CONFCTRL_S_CONF_STATUS *st, const Json::Value &msg, uint32_t *err)
{
    static const NumberRow kWatermark = ST_NUM("supportWatermark", kUInt, supportWatermark);
    MergeNumber(st, msg, kWatermark);
    // Each basic push resets the effective state to the supported value, even when
    // "supportWatermark" is absent and the stored value is used. A later dynamic push can set it
    // again through "x1" or "watermarkState".
    st->watermarkState = static_cast<int32_t>(st->supportWatermark);
    MergeNumbers(st, msg, kBasicNumbersA);
    *err += CopyText(st->confUuid, sizeof(st->confUuid), msg, "confUuid");
    MergeNumbers(st, msg, kBasicNumbersB);
    *err += CopyText(st->breakoutID, sizeof(st->breakoutID), msg, "breakoutID");
    MergeNumbers(st, msg, kBasicNumbersC);
    // Without the client capability the field is forced to 0 whatever the server sends. With it,
    // an unsigned value is reduced to 0 or 1 and an absent one keeps the field.
    if (HasMmrInterpretCap() == 0) {
        st->mmrInterpretation = 0;
    } else {
        const Json::Value &v = GetJsonMember(msg, "mmrInterpretation");
        if (v.isUInt()) {
            st->mmrInterpretation = GetJsonUIntValue(v, 0) != 0 ? 1u : 0u;
        }
    }
    MergeNumbers(st, msg, kBasicNumbersD);
}

// Called after the basic merge is complete, so the check sees the values of this push. In the
// other case it only logs the support flag and whether the vote was already started.
void MaybeStartAudienceVote(ConfBasic *record)
{
    // The line says the vote starts: only when it does.
    if (record->selfRole == 2 && solvane_VoteWouldStart(record)) {
        CC_INFO("support_vote init");
        solvane_StartVoteOnce(record);
    } else {
        CC_INFO("support_vote enabled:%u ,g_voteServiceHasFinished:%u", record->status.supportVote,
                g_bInitVoteStarted);
    }
}

/* ---- Dynamic information ---- */

const NumberRow kDynamicNumbers[] = {
    ST_NUM("lock", kUInt, lock),
    ST_NUM("lockSharing", kUInt, lockSharing),
    ST_NUM("mute", kUInt, mute),
    ST_NUM("canUnmute", kUInt, canUnmute),
    ST_NUM("recState", kUInt, recState),
    ST_NUM("liveState", kUInt, liveState),
    ST_NUM("liveType", kUInt, liveType),
    ST_NUM("recOccurred", kUInt, recOccurred),
    ST_NUM("aiRecState", kUInt, aiRecState),
    ST_NUM("audienceTotalCount", kUInt, audienceTotalCount),
    ST_NUM("vas", kUInt, vas),
    ST_NUM("pause", kBool, pause),
    ST_NUM("allowAudience", kBool, allowAudience),
    ST_NUM("clientRecState", kUInt, clientRecState),
    ST_NUM("clientRecMode", kUInt, clientRecMode),
    ST_NUM("recordState", kUInt, recordState),
    ST_NUM("audienceCountReal", kUIntNoAudLimit, audienceCountReal),
    ST_NUM("audienceCountMultiple", kUIntNoAudLimit, audienceCountMultiple),
    ST_NUM("showAudienceMode", kUIntNoAudLimit, showAudienceMode),
    ST_NUM("waitingRoomState", kUInt, waitingRoomState),
    ST_NUM("callInRestriction", kUInt, callInRestriction),
    ST_NUM("commercialStatus", kUIntElse1, commercialStatus),
    ST_NUM("allowOpenCamera", kUInt, allowOpenCamera),
    ST_NUM("allowRename", kUInt, allowRename),
};

// These texts keep their old content when the push lacks them, unlike the rows of
// kDynamicFallbacks.
const TextRow kDynamicTexts[] = {
    ST_TEXT("endTime", endTime),
    ST_TEXT("audienceVideoLayout", audienceVideoLayout),
    ST_TEXT("confIMGroupId", confIMGroupId),
    ST_TEXT("host", host),
};

// Here a missing member means 0, so every dynamic push that omits one of these keys resets its
// field. Moving a row to kDynamicNumbers would make the old value persist instead.
const NumberRow kDynamicFallbacks[] = {
    ST_NUM("chatPermission", kIntElse0, chatPermission),
    ST_NUM("labelPermission", kIntElse0, labelPermission),
    ST_NUM("confLabelPermission", kIntElse0, confLabelPermission),
    ST_NUM("arAssistState", kIntElse0, arAssistState),
    ST_NUM("breakoutConfStatus", kUIntElse0, breakoutConfStatus),
    ST_NUM("immediatelyConfStartMode", kUIntElse0, immediatelyConfStartMode),
};

// Merged late in the dynamic push, after the language channels; if those cannot be allocated,
// these fields keep their old values.
const NumberRow kDynamicSwitches[] = {
    ST_NUM("summaryState", kUInt, summaryState),
    ST_NUM("isAutoMute", kBool, isAutoMute),
    ST_NUM("isHardTerminalAutoMute", kBool, isHardTerminalAutoMute),
    ST_NUM("isInviteMobileAutoMute", kBool, isInviteMobileAutoMute),
    ST_NUM("multiShareType", kUInt, multiShareType),
};

/* The short alias wins when it is an integer. */
void MergeAliased(int32_t *field, const Json::Value &msg, const char *alias, const char *key)
{
    // With "x1":0 and "watermarkState":1 the result is 0, because an alias of 0 still counts as
    // present. An alias of another type, such as the string "1", is passed over and the long key
    // is used. If neither is an integer the field stays.
    const Json::Value &a = GetJsonMember(msg, alias);
    const Json::Value &v = a.isInt() ? a : GetJsonMember(msg, key);
    if (v.isInt()) {
        *field = GetJsonIntValue(v, *field);
    }
}

// The two data guard settings are also written to the global configuration. This happens on every
// dynamic push, so a push without these keys writes the stored values again.
void MergeSecuritySwitches(CONFCTRL_S_CONF_STATUS *st, const Json::Value &msg)
{
    MergeAliased(&st->watermarkState, msg, "x1", "watermarkState");
    MergeAliased(&st->forbiddenScreenShots, msg, "x2", "forbiddenScreenShots");
    MergeAliased(&st->enableDataGuardAudio, msg, "x3", "enableDataGuardAudio");
    MergeAliased(&st->enableDataGuardVideo, msg, "x4", "enableDataGuardVideo");
    (void)MavSetGlobalInt32Cfg(MAV_CFG_ITEM_DATA_GUARD_AUDIO, st->enableDataGuardAudio);
    (void)MavSetGlobalInt32Cfg(MAV_CFG_ITEM_DATA_GUARD_VIDEO, st->enableDataGuardVideo);
}

// Depends on allowOpenCamera, so it must run after the kDynamicNumbers rows have been merged;
// otherwise the camera permission would be derived from the previous push.
void MergeViewAndCamera(CONFCTRL_S_CONF_STATUS *st, const Json::Value &msg)
{
    const int32_t audioSite = GetJsonIntValue(GetJsonMember(msg, "isAudioSiteImage"),
                                              static_cast<int32_t>(st->isAudioSiteImage));
    st->isAudioSiteImage = audioSite != 0 ? 1u : 0u;
    const Json::Value &mvs = GetJsonMember(msg, "mobileViewShare");
    // Three-valued: 1 for a non-zero integer, 0 for zero, and -1 when the push does not carry an
    // integer. The old value is not kept.
    st->mobileViewShare = mvs.isInt() ? (GetJsonIntValue(mvs, 0) != 0 ? 1 : 0) : -1;
    const Json::Value &cam = GetJsonMember(msg, "cameraPermission");
    // An absent or non-integer permission is treated as 0, while an unknown number keeps the old
    // value.
    switch (cam.isInt() ? GetJsonIntValue(cam, 0) : 0) {
        case 0:
            st->cameraPermission = 0;
            break;
        case 1:
            // The sent 1 is split by allowOpenCamera: 2 when opening is allowed, 1 when it is not.
            // The sent 2 therefore has to become 3.
            st->cameraPermission = st->allowOpenCamera != 0 ? 2u : 1u;
            break;
        case 2:
            st->cameraPermission = 3;
            break;
        default:
            break;
    }
}

// Rebuilds the list from nothing on each dynamic push, so a push without it leaves the list empty.
// Entries keep the order of the server, and those beyond CONF_INFO_PRIORITY_MAX are dropped with a
// warning.
uint32_t MergePriorityList(CONFCTRL_S_CONF_STATUS *st, const Json::Value &msg)
{
    memset(st->attendeePriorityList, 0, sizeof(st->attendeePriorityList));
    st->attendeePriorityCount = 0;
    const Json::Value &list = GetJsonMember(msg, "attendeePriorityList");
    const Json::ArrayIndex n = GetJsonArraySize(list);
    if (n > CONF_INFO_PRIORITY_MAX) {
        CC_WARN("attendee priority list cut, size:%u kept:%u", static_cast<uint32_t>(n), CONF_INFO_PRIORITY_MAX);
    }
    uint32_t err = 0;
    for (Json::ArrayIndex i = 0; i < n && i < CONF_INFO_PRIORITY_MAX; i++) {
        const Json::Value &item = GetJsonArrayItem(list, i);
        // Each item takes a slot even if its members are missing; those then read 0 or stay an
        // empty text.
        ConfCtrlAttendeePriority *e = &st->attendeePriorityList[st->attendeePriorityCount++];
        e->index = GetJsonUIntValue(GetJsonMember(item, "index"), 0);
        e->terminalType = GetJsonUIntValue(GetJsonMember(item, "terminalType"), 0);
        err += CopyText(e->callNumber, sizeof(e->callNumber), item, "callNumber");
    }
    return err;
}

// Keeps the on/off state and subscribes when subtitles turn on for a user who wants them. Starting
// from 0 with bUserOpenSubtitle set, the pushes 1, 1, 0, 1 subscribe on the first and the last
// only. A push without an integer changes nothing.
void MergeSubtitleState(ConfBasic *record, const Json::Value &msg)
{
    CONFCTRL_S_CONF_STATUS *st = &record->status;
    const Json::Value &v = GetJsonMember(msg, "realTimeSubtitle");
    if (!v.isInt()) {
        return;
    }
    const int32_t on = GetJsonIntValue(v, 0);
    CC_INFO("real time subtitle : %d, bUserOpenSubtitle:%d", on, static_cast<int>(record->bUserOpenSubtitle));
    // Compares with the state of the previous push, so the field may only be overwritten after
    // this test; otherwise the change from 0 to on would never be seen.
    if (on != 0 && st->realTimeSubtitleState == 0 && record->bUserOpenSubtitle != 0) {
        const ConfInfoNotifyHooks hooks = Hooks();
        if (hooks.subscribeSubTitle != nullptr) {
            (void)hooks.subscribeSubTitle(record->uiHandle, 1);
        } else {
            CC_WARN("no subtitle subscription service");
        }
    }
    st->realTimeSubtitleState = on != 0 ? 1u : 0u;
}

// Sets the two states that MergeLanChannels uses to decide whether to read the channel list, so it
// has to run first. The second state needs the client capability as well: without it, any integer
// sent gives 0.
void MergeInterpretationStates(CONFCTRL_S_CONF_STATUS *st, const Json::Value &msg)
{
    const Json::Value &si = GetJsonMember(msg, "simultaneousInterpretation");
    if (si.isInt()) {
        st->simultaneousInterpretationState = GetJsonIntValue(si, 0) != 0 ? 1u : 0u;
    }
    const Json::Value &mi = GetJsonMember(msg, "mmrInterpretation");
    if (mi.isInt()) {
        st->mmrInterpretationState = (GetJsonIntValue(mi, 0) != 0 && HasMmrInterpretCap() != 0) ? 1u : 0u;
    }
}

/* Returns false when the array cannot be allocated: the merge stops. */
bool MergeLanChannels(CONFCTRL_S_CONF_STATUS *st, const Json::Value &msg, uint32_t *err)
{
    const Json::Value &list = GetJsonMember(msg, "lanChannels");
    // A list that arrives while both interpretation states are 0 is ignored, and the stored
    // channels are kept. This counts as success, so the merge goes on.
    if (!list.isArray() || (st->simultaneousInterpretationState == 0 && st->mmrInterpretationState == 0)) {
        return true;
    }
    uint32_t n = static_cast<uint32_t>(GetJsonArraySize(list));
    if (n > CONF_INFO_LAN_CHANNELS_MAX) {
        CC_WARN("lanChannels cut, size:%u kept:%u", n, CONF_INFO_LAN_CHANNELS_MAX);
        n = CONF_INFO_LAN_CHANNELS_MAX;
    }
    // The old array is released before the new one is allocated. Pointer and count are cleared
    // first, so when the allocation fails the status holds an empty list instead of freed memory.
    if (st->lanChannels != nullptr) {
        void *old = st->lanChannels;
        DRAV_MemFreeSetNullD(&old);
        st->lanChannels = nullptr;
        CC_INFO("realloc memory!");
    }
    st->lanChannelCount = 0;
    /* One entry at least, so that an empty list still has an array. */
    const size_t bytes = (n > 0 ? n : 1u) * sizeof(CONFCTRL_S_LANGUAGE_CHANNEL);
    auto *arr = static_cast<CONFCTRL_S_LANGUAGE_CHANNEL *>(DRAV_MemMallocD(bytes));
    if (arr == nullptr) {
        CC_ERR("alloc memory error!");
        return false;
    }
    memset(arr, 0, bytes);
    for (uint32_t i = 0; i < n; i++) {
        const Json::Value &item = GetJsonArrayItem(list, i);
        CONFCTRL_S_LANGUAGE_CHANNEL *e = &arr[i];
        const Json::Value &code = GetJsonMember(item, "languageCode");
        // Without a string code the entry keeps languageCode 0 and empty names, but its type is
        // still read and it still counts in lanChannelCount.
        if (code.isString()) {
            e->languageCode = solvane_GetLanChannelByName(GetJsonCStringValue(code));
            // Names are copied for codes 17 to 36, both ends included. For any other code they
            // stay empty from the memset.
            if (e->languageCode >= 17 && e->languageCode <= 36) {
                *err += CopyText(e->languageName, sizeof(e->languageName), item, "languageName");
                *err += CopyText(e->abbreviation, sizeof(e->abbreviation), item, "abbreviation");
            }
        }
        solvane_GetJsonInterpreterType(GetJsonMember(item, "type"), &e->type);
    }
    // Pointer and count are set together, only after all entries are filled.
    st->lanChannels = arr;
    st->lanChannelCount = n;
    return true;
}

// The switch is cleared first, so a push with a missing or unreadable "confExtendConfig" turns it
// off. That member is a string which itself holds JSON and has to be parsed a second time.
void MergeQosBroadcast(CONFCTRL_S_CONF_STATUS *st, const Json::Value &msg)
{
    st->enableQosBroadcast = 0;
    const Json::Value &cfg = GetJsonMember(msg, "confExtendConfig");
    Json::Value ext;
    if (!cfg.isString() || !SafeParseJson(GetJsonCStringValue(cfg), &ext) || !ext.isObject()) {
        return;
    }
    const Json::Value &q = GetJsonMember(ext, "enableQosBroadcast");
    // Accepts the value both as text and as a number: {"enableQosBroadcast":"1"} and
    // {"enableQosBroadcast":1} each give 1, while "2" or 0 leave it off.
    if ((q.isString() && GetJsonStdString(q) == "1") || GetJsonInt64Value(q, 0) == 1) {
        st->enableQosBroadcast = 1;
    }
}

/* Returns false when the buffer cannot be allocated: the merge stops. */
bool MergeTextDriverSpeakers(CONFCTRL_S_CONF_STATUS *st, const Json::Value &msg, uint32_t *err)
{
    const Json::Value &list = GetJsonMember(msg, "textDriverSpeakerList");
    if (!list.isArray()) {
        return true;
    }
    // The buffer is allocated once at full size, on the first push that carries the list, and
    // reused afterwards. That is why later pushes need no reallocation when the list grows.
    if (st->textDriverSpeakers == nullptr) {
        const size_t bytes = CONF_INFO_TEXT_DRIVER_SPEAKERS_MAX * sizeof(ConfCtrlTextDriverSpeaker);
        CC_INFO("uiSize:%u", static_cast<uint32_t>(bytes));
        st->textDriverSpeakers = static_cast<ConfCtrlTextDriverSpeaker *>(DRAV_MemMallocD(bytes));
        if (st->textDriverSpeakers == nullptr) {
            st->textDriverSpeakerCount = 0;
            CC_ERR("Malloc participants failed");
            return false;
        }
        memset(st->textDriverSpeakers, 0, bytes);
        st->textDriverSpeakerCount = 0;
    }
    // Limits the stored count to the buffer so that the memset below cannot run past it. Only used
    // entries need clearing, as the rest has been zero since the allocation: after 5 speakers, a
    // push of 2 clears all 5 and fills the first 2.
    const uint32_t old = st->textDriverSpeakerCount < CONF_INFO_TEXT_DRIVER_SPEAKERS_MAX
                             ? st->textDriverSpeakerCount
                             : CONF_INFO_TEXT_DRIVER_SPEAKERS_MAX;
    memset(st->textDriverSpeakers, 0, old * sizeof(ConfCtrlTextDriverSpeaker));
    st->textDriverSpeakerCount = 0;
    uint32_t n = static_cast<uint32_t>(GetJsonArraySize(list));
    if (n > CONF_INFO_TEXT_DRIVER_SPEAKERS_MAX) {
        CC_WARN("textDriverSpeakerList cut, size:%u kept:%u", n, CONF_INFO_TEXT_DRIVER_SPEAKERS_MAX);
        n = CONF_INFO_TEXT_DRIVER_SPEAKERS_MAX;
    }
    for (uint32_t i = 0; i < n; i++) {
        const Json::Value &item = GetJsonArrayItem(list, i);
        ConfCtrlTextDriverSpeaker *e = &st->textDriverSpeakers[i];
        *err += CopyText(e->account, sizeof(e->account), item, "account");
        *err += CopyText(e->realNameAccount, sizeof(e->realNameAccount), item, "realNameAccount");
    }
    if (*err != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(*err));
    }
    // Set after the entries are filled. An empty array therefore ends with count 0 and a cleared
    // buffer, whereas a push without the list keeps the old speakers.
    st->textDriverSpeakerCount = n;
    return true;
}

// Logs the merged status, not the raw push, so kept values appear as well. The group ids are
// logged by length only. The arguments must stay in the order and signedness of the format
// specifiers.
void LogDynamic(const CONFCTRL_S_CONF_STATUS *st)
{
    CC_INFO("(increment conference_dynamic_info)conf_id:%s, lock:%u lock_share:%u mute:%u canUnmute:%u "
            "rec:%u ai_rec:%u chat_group_len:%u chat_perm:%d subtitle:%u si:%u mmr_si:%u client_rec:%u/%u "
            "audience:%u/%u/%u/%u call_in:%u waiting_room:%u commercial:%u camera_perm:%u label_perm:%d "
            "ar_assist:%d live:%u breakout:%u free_share:%u screenshots:%d im_type:%u cim_group_len:%u qos:%u "
            "mobile_view_share:%d audio_site:%u auto_mute:%u/%u/%u multi_share:%u/%u state:%u conf_label:%d "
            "assistant:%d",
            st->confID, st->lock, st->lockSharing, st->mute, st->canUnmute, st->recState, st->aiRecState,
            static_cast<uint32_t>(strlen(st->confIMGroupId)), st->chatPermission, st->realTimeSubtitleState,
            st->simultaneousInterpretationState, st->mmrInterpretationState, st->clientRecState, st->clientRecMode,
            st->audienceTotalCount, st->audienceCountReal, st->audienceCountMultiple, st->showAudienceMode,
            st->callInRestriction, st->waitingRoomState, st->commercialStatus, st->cameraPermission,
            st->labelPermission, st->arAssistState, st->liveState, st->breakoutConfStatus, st->freeShare,
            st->forbiddenScreenShots, st->imType, static_cast<uint32_t>(strlen(st->cimGroupId)),
            st->enableQosBroadcast, st->mobileViewShare, st->isAudioSiteImage, st->isAutoMute,
            st->isHardTerminalAutoMute, st->isInviteMobileAutoMute, st->multiShareType, st->supportMultiShare,
            st->state, st->confLabelPermission, st->intelligentVoiceAssistantState);
}

// Counterpart of LogDynamic for the basic information. The live room address appears only as a
// length, and passwords are not logged.
void LogBasic(const CONFCTRL_S_CONF_STATUS *st)
{
    CC_INFO("(increment conference_basic_info)conf_id:%s, rccType:%u media:%u, is_support_subtitle:%u, "
            "watermark:%u/%u/%u cohost:%u waiting_room:%u invite_share:%u cancel_share:%u invite_mic:%u "
            "force_close_camera:%u allow_open_camera:%u label_perm:%u live_room_len:%u breakout:%u/%u "
            "screenshots:%u/%u mobile_view_share:%u webinar_gallery:%u audience_speaker:%u audience_subtitle:%u "
            "watermark_state:%d forbid_screenshots:%d voice_assistant:%u data_guard:%u/%u mobile_auto_mute:%u",
            st->confID, st->recType, st->media, static_cast<uint32_t>(st->realTimeSubtitleSupport),
            st->supportWatermark, st->forceWatermark, st->corpEnableWatermark, st->supportCohost,
            st->supportWaitingRoom, st->inviteShareSwitch, st->enableCancelShare, st->inviteMic,
            st->supportForceCloseCamera, st->enableAllowOpenCamera, st->supportLabelPermission,
            static_cast<uint32_t>(strlen(st->liveRoomAddress)), st->supportBreakoutConf, st->breakoutSubConf,
            st->supportForbiddenScreenShots, st->corpEnableForbidScreenShots, st->supportMobileViewShare,
            st->supportWebinarGallery, st->audienceSupportMaxSpeaker, st->audienceSupportSubtitles,
            st->watermarkState, st->forbiddenScreenShots, st->enableIntelligentVoiceAssistant,
            st->corpEnableDataGuardAudio, st->corpEnableDataGuardVideo, st->enableInviteMobileAutoMuteControl);
}

}  // namespace

// Copies the table, so the caller need not keep its struct alive; null removes all hooks. A merge
// that has already taken its copy may still call an old hook after this returns, so what that hook
// uses must remain valid until then.
void solvane_SetConfInfoNotifyHooks(const ConfInfoNotifyHooks *hooks)
{
    std::lock_guard<std::mutex> lock(g_hooksMutex);
    if (hooks == nullptr) {
        g_hooks = ConfInfoNotifyHooks{};
    } else {
        g_hooks = *hooks;
    }
}

// Merges in a fixed order: subtitle defaults before the language hooks, openCustomPara before the
// media status, and the vote check after all fields. A password array that is too long ends it
// early, without vote check or summary log.
void solvane_OnRecvConfBasicInfo(ConfBasic *record, Json::Value *msg)
{
    if (record == nullptr || msg == nullptr) {
        return;
    }
    CONFCTRL_S_CONF_STATUS *st = &record->status;
    const Json::Value &m = *msg;
    uint32_t err = MergeTexts(st, m, kBasicTexts);
    char interpType[64] = {0};
    (void)CopyText(interpType, sizeof(interpType), m, "simultaneousInterpretationType");
    // The text is read into a local buffer so that a missing or empty value can be told apart and
    // keep the stored type. "AI" gives 1 and any other word gives 0.
    if (interpType[0] != '\0') {
        st->simultaneousInterpretationType = strcmp(interpType, "AI") == 0 ? 1u : 0u;
    }
    if (!MergePasswords(st, m, &err)) {
        if (err != 0) {
            CC_ERR("secure func return err:%d", static_cast<int>(err));
        }
        return;
    }
    static const NumberRow kRecType = ST_NUM("recType", kUInt, recType);
    static const NumberRow kWebinar = ST_NUM("webinar", kBool, webinar);
    // A basic push without this member sets the limit to 0, which lets dynamic pushes update the
    // audience counts again.
    static const NumberRow kAudLimit = ST_NUM("audienceListLimit", kUIntElse0, audienceListLimit);
    MergeNumber(st, m, kRecType);
    MergeNumber(st, m, kWebinar);
    MergeNumber(st, m, kAudLimit);
    MergeSubtitleSupport(record, m);
    HandLanguageLists(record, m);
    err += CopyText(st->audienceJoinUri, sizeof(st->audienceJoinUri), m, "audienceJoinUri");
    err += CopyText(st->openCustomPara, sizeof(st->openCustomPara), m, "openCustomPara");
    MergeMediaStatus(st);
    const Json::Value &media = GetJsonMember(m, "media");
    // Only two values are ever stored here: 1 stays 1, and every other unsigned number becomes 21.
    if (media.isUInt()) {
        st->media = GetJsonUIntValue(media, 0) == 1 ? 1u : 21u;
    }
    MergeConfState(st, m);
    MergeBasicNumbers(st, m, &err);
    if (err != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(err));
    }
    MaybeStartAudienceVote(record);
    LogBasic(st);
}

// Later steps read fields set by earlier ones: the camera permission needs allowOpenCamera, and
// the channel list needs the interpretation states. A failed allocation ends the merge at that
// point; what was merged before stays in the status block.
void solvane_OnRecvConfDynamicInfo(ConfBasic *record, Json::Value *msg)
{
    if (record == nullptr || msg == nullptr) {
        return;
    }
    CONFCTRL_S_CONF_STATUS *st = &record->status;
    const Json::Value &m = *msg;
    MergeNumbers(st, m, kDynamicNumbers);
    MergeSecuritySwitches(st, m);
    MergeViewAndCamera(st, m);
    // Passes on the merged value, so a push without "allowRename" repeats the stored one.
    CONFCTRL_SetAllowRename(st->allowRename);
    uint32_t err = MergePriorityList(st, m);
    err += MergeTexts(st, m, kDynamicTexts);
    MergeNumbers(st, m, kDynamicFallbacks);
    err += CopyText(st->openCustomPara, sizeof(st->openCustomPara), m, "openCustomPara");
    MergeSubtitleState(record, m);
    MergeInterpretationStates(st, m);
    MergeConfState(st, m);
    if (!MergeLanChannels(st, m, &err)) {
        return;
    }
    // The stored value is the default, so an absent member keeps the switch. Only 1 turns it on; a
    // sent 2 gives 0.
    st->freeShare = GetJsonUIntValue(GetJsonMember(m, "freeShare"), st->freeShare) == 1 ? 1u : 0u;
    err += CopyText(st->cimGroupId, sizeof(st->cimGroupId), m, "cimGroupId");
    // Has no stored default: a push without "imType" sets the field to 0, even if an earlier one
    // said "CIM".
    st->imType = GetJsonStdString(GetJsonMember(m, "imType")) == "CIM" ? 1u : 0u;
    if (err != 0) {
        CC_ERR("secure func return err:%u", err);
    }
    MergeQosBroadcast(st, m);
    MergeNumbers(st, m, kDynamicSwitches);
    const Json::Value &mode = GetJsonMember(m, "speakerSpeechRecognitionMode");
    // An empty string is treated like a missing member and keeps the mode. "TEXT" gives 1, any
    // other word 0.
    if (mode.isString() && !GetJsonStdString(mode).empty()) {
        st->speakerSpeechRecognitionMode = GetJsonStdString(mode) == "TEXT" ? 1u : 0u;
    }
    if (!MergeTextDriverSpeakers(st, m, &err)) {
        return;
    }
    // Comes after both steps that can end the merge, so the hooks are not called for a push whose
    // channels or speakers could not be allocated.
    HandLanguageLists(record, m);
    static const NumberRow kAssistant = ST_NUM("intelligentVoiceAssistantState", kInt, intelligentVoiceAssistantState);
    MergeNumber(st, m, kAssistant);
    LogDynamic(st);
}

// Publishes whatever the status block holds afterwards, including when the merge ended early or
// msg was null.
void solvane_OnRecvConfBasicInfoAndPublish(ConfBasic *record, Json::Value *msg)
{
    if (record == nullptr) {
        return;
    }
    solvane_OnRecvConfBasicInfo(record, msg);
    (void)solvan_PublishConfStatus(record->uiHandle, 0);
}

void solvane_OnRecvConfDynamicInfoAndPublish(ConfBasic *record, Json::Value *msg)
{
    if (record == nullptr) {
        return;
    }
    solvane_OnRecvConfDynamicInfo(record, msg);
    // Taken before anything is destroyed, so the final call needs only this local copy and not the
    // record.
    const uint32_t handle = record->uiHandle;
    (void)solvan_PublishConfStatus(handle, 0);
    // The conference is ended here only for a record joined as a live webinar whose merged state
    // is 3. All other records are done once the status is published.
    if (record->isLiveWebinarJoin == 0 || record->status.state != 3) {
        return;
    }
    CC_INFO("stop conf to 3L audience");
    ConfBasicEndInfo info;
    memset(&info, 0, sizeof(info));
    info.result = CONFCTRL_ERR_WEBINAR_CONF_OVER;
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_END_CONF_IND, handle, record->endIndParam, 0, &info, sizeof(info));
    (void)solvane_DestoryConfBasic(handle);
}
