/*
 * Turns the server's answers to a conference creation into posted events. A create request first
 * leaves an entry under its handle; the answer for that handle removes it, fills the stored
 * conference record together with a result body, and posts the result. The ctd answer has no
 * handle: its own return code is checked and a booking record is posted. Both come as a text form,
 * which parses, calls the parsed form and then wipes the JSON tree. The map of entries has no
 * lock, so its functions must stay on one thread.
 */
#include "solvane_create_conf_result.h"

#include <cstring>
#include <map>
#include <new>
#include <string>

#include <safeclib/safe_mem_lib.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "solvane_convert.h"
#include "solvane_enum_text.h"
#include "solvane_helper.h"
#include "solvane_inbound.h"
#include "wss_link_conf_ctrl.h"

namespace {

constexpr uint32_t kCtdFlag = 1;
constexpr int32_t kImmediatelyStartMode = 3;
constexpr uint32_t kConfIdBound = 16;
constexpr uint32_t kOtherConfState = 3;

/* Handle to the create request awaiting its answer. */
std::map<uint32_t, ConfCreateTmpInfo> g_createConfTmpInfoMap;

/* A string member into dest only when it fits bound (which may be smaller
 * than the field); 0, or non-zero when it did not fit. */
uint32_t CopyBounded(char *dest, uint32_t destSize, uint32_t bound, const Json::Value &value)
{
    // The smaller limit wins: with a bound of 16, a 32-byte field is passed on as 16 bytes and an
    // 8-byte field as 8.
    return CopyJsonCStringValue(dest, bound < destSize ? bound : destSize, value);
}

/* The password entries: the chair's into chair, any other role's into
 * guest (a later entry of a kind overwrites). Returns copy failures. */
uint32_t ReadPasswordEntries(const Json::Value &conf, char *chair, char *guest, uint32_t size, uint32_t *hasChair)
{
    // The one size serves both buffers, so guest must be at least as large as chair; the callers
    // pass the size of their chair field.
    const Json::Value &entries = GetJsonMember(conf, "passwordEntry");
    uint32_t err = 0;
    Json::ArrayIndex n = GetJsonArraySize(entries);
    for (Json::ArrayIndex i = 0; i < n; ++i) {
        const Json::Value &item = GetJsonArrayItem(entries, i);
        const Json::Value &role = GetJsonMember(item, "conferenceRole");
        const Json::Value &pwd = GetJsonMember(item, "password");
        // An entry without a text role and a text password is skipped and not counted as a
        // failure; the entries after it are still read.
        if (!role.isString() || !pwd.isString()) {
            CC_ERR("passwordEntry data illegal");
            continue;
        }
        if (GetJsonStdString(role) == "chair") {
            err += CopyJsonCStringValue(chair, size, pwd);
            // Raised for a chair entry even when its password did not fit, and not lowered
            // anywhere here, so the caller has to start it at 0.
            if (hasChair != nullptr) {
                *hasChair = 1;
            }
        } else {
            err += CopyJsonCStringValue(guest, size, pwd);
        }
        // Has to follow the copies above, which read from this same value.
        WipeJsonString(pwd);
    }
    return err;
}

}  // namespace

/* The booking fields of a conference object into info. */
uint32_t solvane_FillBookConfInfo(const Json::Value &conf, CONFCTRL_S_CONF_INFO *info)
{
    uint32_t err = 0;
    // A failed copy only adds to the sum and the next fields are still read, so a non-zero result
    // goes with a partly filled info.
    err += CopyBounded(info->conferenceID, sizeof(info->conferenceID), kConfIdBound,
                       GetJsonMember(conf, "conferenceID"));
    err += CopyJsonCStringValue(info->subject, sizeof(info->subject), GetJsonMember(conf, "subject"));
    err += CopyJsonCStringValue(info->accessNumber, sizeof(info->accessNumber), GetJsonMember(conf, "accessNumber"));
    err += ReadPasswordEntries(conf, info->chairPassword, info->guestPassword, sizeof(info->chairPassword), nullptr);
    err += CopyJsonCStringValue(info->startTime, sizeof(info->startTime), GetJsonMember(conf, "startTime"));
    err += CopyJsonCStringValue(info->endTime, sizeof(info->endTime), GetJsonMember(conf, "endTime"));
    const Json::Value &state = GetJsonMember(conf, "conferenceState");
    if (state.isString()) {
        // A state word this client does not know reads as "other".
        info->conferenceState = kOtherConfState;
        (void)solvane_parseConfState(GetJsonCStringValue(state), &info->conferenceState);
    }
    // State, media and mode keep what info held when the member is no string, while
    // concurrentParticipants below falls back to 0.
    const Json::Value &media = GetJsonMember(conf, "mediaTypes");
    if (media.isString()) {
        info->mediaTypes = solvane_ConvMediaTypesToValue(GetJsonStdString(media));
    }
    const Json::Value &mode = GetJsonMember(conf, "confMode");
    if (mode.isString()) {
        info->confMode = GetConfModeType(mode);
    }
    info->concurrentParticipants = GetJsonUIntValue(GetJsonMember(conf, "concurrentParticipants"), 0);
    return err;
}

/* The answer's "returnCode", mapped; 414100001 when absent or not unsigned. */
uint32_t solvane_ReadReturnCode(const Json::Value &root)
{
    const Json::Value &rc = GetJsonMember(root, "returnCode");
    // A negative number, or a code sent as text such as "0", is refused here and so cannot pass
    // for success.
    if (!rc.isUInt()) {
        return CONFCTRL_ERR_NO_RESULT_CODE;
    }
    return ConfCtrl_MapServerErrCode(GetJsonUIntValue(rc, 0), CONFCTRL_SERVER_ERR_BASE);
}

// A null request still leaves an entry, with account and media at 0, so that the answer for the
// handle is accepted. Only plain values are copied, and the request need not outlive the call.
void solvane_BuildCreateConfTmpInfo(uint32_t handle, const CONFCTRL_S_CREATE_CONF_PARAM *request)
{
    ConfCreateTmpInfo info{};
    info.handle = handle;
    if (request != nullptr) {
        info.accountId = request->accountId;
        info.mediaTypes = request->basic.mediaTypes;
    }
    // An assignment and not an insert, which would keep the old entry when a handle is used again.
    g_createConfTmpInfoMap[handle] = info;
}

void solvane_EraseCreateConfTmpInfo(uint32_t handle) { (void)g_createConfTmpInfoMap.erase(handle); }

bool solvane_FindCreateConfTmpInfo(uint32_t handle, ConfCreateTmpInfo *out)
{
    auto it = g_createConfTmpInfoMap.find(handle);
    if (it == g_createConfTmpInfoMap.end()) {
        return false;
    }
    if (out != nullptr) {
        *out = it->second;
    }
    return true;
}

// Reads each shared member once and puts it into both the record, which stays with the handle, and
// the result, which becomes the event body. The caller must clear result first.
uint32_t solvane_FillCreateConfResult(ConfBasic *record, const Json::Value &conf,
                                      CONFCTRL_S_CREATE_CONF_RESULT *result)
{
    uint32_t err = 0;
    const Json::Value &confId = GetJsonMember(conf, "conferenceID");
    // The record takes the ID under the 16-byte bound, the result under its own field size. A
    // longer ID can therefore fail here and still arrive whole in the result.
    err += CopyBounded(record->confId, sizeof(record->confId), kConfIdBound, confId);
    err += CopyJsonCStringValue(result->conferenceID, sizeof(result->conferenceID), confId);
    const Json::Value &access = GetJsonMember(conf, "accessNumber");
    err += CopyJsonCStringValue(record->accessNumber, sizeof(record->accessNumber), access);
    err += CopyJsonCStringValue(result->accessNumber, sizeof(result->accessNumber), access);
    err += CopyJsonCStringValue(result->guestJoinUri, sizeof(result->guestJoinUri), GetJsonMember(conf, "guestJoinUri"));
    err += CopyJsonCStringValue(result->chairJoinUri, sizeof(result->chairJoinUri), GetJsonMember(conf, "chairJoinUri"));
    err += CopyJsonCStringValue(result->subject, sizeof(result->subject), GetJsonMember(conf, "subject"));
    err += CopyJsonCStringValue(result->startTime, sizeof(result->startTime), GetJsonMember(conf, "startTime"));
    err += CopyJsonCStringValue(result->endTime, sizeof(result->endTime), GetJsonMember(conf, "endTime"));
    err += CopyJsonCStringValue(result->scheduserName, sizeof(result->scheduserName),
                                GetJsonMember(conf, "scheduserName"));
    err += ReadPasswordEntries(conf, result->chairPassword, result->guestPassword, sizeof(result->chairPassword),
                               &result->hasChairPwd);
    // Media and mode are converted without the string check that solvane_FillBookConfInfo makes,
    // so an absent member overwrites the field here too.
    result->mediaTypes = solvane_ConvMediaTypesToValue(GetJsonStdString(GetJsonMember(conf, "mediaTypes")));
    record->mediaTypes = result->mediaTypes;
    err += CopyJsonCStringValue(result->vmrConferenceID, sizeof(result->vmrConferenceID),
                                GetJsonMember(conf, "vmrConferenceID"));
    result->confMode = GetConfModeType(GetJsonMember(conf, "confMode"));
    result->immediatelyConfStartMode = GetJsonIntValue(GetJsonMember(conf, "immediatelyConfStartMode"), 0);
    // Mode 3 gives isImmediatelyStart 1; another number, or an absent member read as 0, gives 0.
    result->isImmediatelyStart = result->immediatelyConfStartMode == kImmediatelyStartMode ? 1u : 0u;
    result->concurrentParticipants = GetJsonUIntValue(GetJsonMember(conf, "concurrentParticipants"), 0);

    record->bIsRtc = result->confMode != 0 ? 1u : 0u;
    // Depends on ReadPasswordEntries having run: an answer with a chair entry gives selfRole 1,
    // one with only other roles leaves the 0 the caller put there.
    record->selfRole = result->hasChairPwd;
    record->uiWebSocketLinkId = WssLinkConfCtrl::GetInstance().GetLinkId();
    return err;
}

uint32_t getCreateSimpleConfResult(uint32_t handle, const char *text)
{
    Json::Value root = solvane_ParseDataText(text);
    uint32_t ret = getCreateSimpleConfResultParsed(handle, root);
    // The parsed form takes the tree as const and leaves it unwiped, so each caller that owns a
    // tree wipes it after the call.
    WipeJsonSecrets(&root);
    return ret;
}

// Looks for the pending entry and the conference record before it looks at the answer. Without
// either of them even an unreadable answer ends in a return code alone, with no event.
uint32_t getCreateSimpleConfResultParsed(uint32_t handle, const Json::Value &root)
{
    ConfCreateTmpInfo tmp{};
    if (!solvane_FindCreateConfTmpInfo(handle, &tmp)) {
        CC_ERR("create conf tmp info not found");
        return CONFCTRL_ERR_CREATE_TMP_INFO;
    }
    // Removed before the answer is checked, so one create accepts one answer: a second one for the
    // same handle returns CONFCTRL_ERR_CREATE_TMP_INFO, even if the first was unreadable.
    g_createConfTmpInfoMap.erase(handle);
    CC_INFO("create conf tmpInfo uiAccountId=%u,uiMediaType=%u", tmp.accountId, tmp.mediaTypes);

    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic error, uiHandle is %u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    if (!root.isObject()) {
        CC_ERR("reader parse failed");
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CREATE_CONF_RESULT, handle, CONFCTRL_ERR_JSON_PARSE, 0, nullptr, 0);
        return CONFCTRL_ERR_JSON_PARSE;
    }
    const Json::Value &conf = GetJsonMember(root, "confInfo");
    if (!conf.isObject()) {
        CC_ERR("createConfData not a array");
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CREATE_CONF_RESULT, handle, CONFCTRL_ERR_JSON_MEMBER, 0, nullptr,
                                     0);
        return CONFCTRL_ERR_JSON_MEMBER;
    }
    // Cleared as raw bytes, padding included, because it is posted as raw bytes and because
    // hasChairPwd is only ever raised afterwards.
    CONFCTRL_S_CREATE_CONF_RESULT result;
    (void)memset(&result, 0, sizeof(result));
    uint32_t err = solvane_FillCreateConfResult(record, conf, &result);
    result.isSimpleConf = 1;
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CREATE_CONF_RESULT, handle, 0, 0, &result, sizeof(result));
    (void)memset_s(&result, sizeof(result), 0, sizeof(result));
    // Texts that did not fit are only logged: by now the event has gone out with code 0, and the
    // function returns 0 as well.
    if (err != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(err));
    }
    return 0;
}

uint32_t getCreateCtdSimpleConfResult(const char *text)
{
    Json::Value root = solvane_ParseDataText(text);
    uint32_t ret = getCreateCtdSimpleConfResultParsed(root);
    WipeJsonSecrets(&root);
    return ret;
}

// The two event parameters are the code and kCtdFlag here, while the simple answer posts the
// handle first and the code second; a receiver must not read them alike.
uint32_t getCreateCtdSimpleConfResultParsed(const Json::Value &root)
{
    if (!root.isObject()) {
        CC_ERR("reader parse failed");
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT, CONFCTRL_ERR_JSON_PARSE, kCtdFlag, 0, nullptr,
                                     0);
        return CONFCTRL_ERR_JSON_PARSE;
    }
    // Checked before "confInfo", so that a refusal is reported with the server's mapped code and
    // not as a missing member.
    uint32_t code = solvane_ReadReturnCode(root);
    if (code != 0) {
        CC_ERR("book conf return fail, returnCode = %u returnDesc = %s", code,
               GetJsonCStringValue(GetJsonMember(root, "returnDesc")));
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT, code, kCtdFlag, 0, nullptr, 0);
        return code;
    }
    const Json::Value &conf = GetJsonMember(root, "confInfo");
    if (!conf.isObject()) {
        CC_ERR("ctdConfData is not a object");
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT, CONFCTRL_ERR_JSON_MEMBER, kCtdFlag, 0,
                                     nullptr, 0);
        return CONFCTRL_ERR_JSON_MEMBER;
    }
    // Large (two kilobytes of applications alone): kept off the stack.
    auto *info = new (std::nothrow) CONFCTRL_S_CONF_INFO();
    // The nothrow form gives null instead of an exception, so a lack of memory also ends in an
    // event. The empty parentheses of the new value-initialise the record, which matters for the
    // members solvane_FillBookConfInfo leaves alone.
    if (info == nullptr) {
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT, CONFCTRL_ERR_MALLOC, kCtdFlag, 0, nullptr,
                                     0);
        return CONFCTRL_ERR_MALLOC;
    }
    uint32_t err = solvane_FillBookConfInfo(conf, info);
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT, 0, kCtdFlag, 0, info, sizeof(*info));
    (void)memset_s(info, sizeof(*info), 0, sizeof(*info));
    // The wipe has to come first, as the freed block would otherwise still hold the two passwords.
    delete info;
    if (err != 0) {
        CC_ERR("secure func return err:%u", err);
    }
    return 0;
}
