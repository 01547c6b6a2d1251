/*
 * Turns several server pushes (operation results, applications, app notices, device reports,
 * assistant state, speaker change) into posted events. Each handler checks the members it needs,
 * fills a flat structure or text from the JSON and posts it. Operation results are the involved
 * case: their array is walked twice, first for codes with events of their own, where some codes
 * end the walk, then for failed waiting-room admissions. Comparisons use the server's raw codes,
 * and result codes are mapped just before posting. The chair-transfer poster, registered from
 * outside, is the only state kept between calls.
 */
#include "solvane_other_notify.h"

#include <strings.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "confctrl_types_conf_notify.h"
#include "mav_os_adapter.h"
#include "solvane_helper.h"

namespace {

const Json::Value &M(const Json::Value &obj, const char *key) { return GetJsonMember(obj, key); }

// Apply this only to a code about to be posted; the branches below compare unmapped server
// numbers.
uint32_t Mapped(uint32_t c) { return ConfCtrl_MapServerErrCode(c, CONFCTRL_SERVER_ERR_BASE); }

// Atomic so that registration may happen on another thread. The release store paired with the
// acquire load makes whatever was set up before registering visible to the code that calls the
// poster.
std::atomic<TransferChairResultPoster> g_transferChair{nullptr};

/* Codes that end the first pass of the operation results. */
bool IsRecordError(uint32_t c)
{
    // Raw server codes, matched before mapping.
    static const uint32_t kCodes[] = {11072066, 11072067, 11072222, 11072223, 11072224,
                                      11072225, 11072226, 15022003, 15022005};
    for (uint32_t k : kCodes) {
        if (k == c) {
            return true;
        }
    }
    return false;
}

void PostExtend(uint32_t c, uint64_t finalEndTime, const Json::Value &root)
{
    // Posted as raw bytes, so it is zeroed first to give padding and unset members a defined
    // value.
    CONFCTRL_S_EXTEND_CONF_INFO info;
    (void)memset(&info, 0, sizeof(info));
    info.result = Mapped(c);
    info.finalEndTime = finalEndTime;
    // The creation time comes from the message root, whereas the end time belongs to the single
    // array element.
    info.createTime = GetJsonUInt64Value(M(root, "createTime"), 0);
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_EXTEND_CONF_NOTIFY, 1, 0, 0, &info, sizeof(info));
}

/* The element's "finalEndTime" text as a decimal number; trailing
 * characters or an overflow keep what was read. */
uint64_t FinalEndTime(const Json::Value &el)
{
    // Room for 31 characters and the terminator, more than the 20 digits of the largest 64-bit
    // value.
    char text[32] = {0};
    uint32_t e = CopyJsonCStringValue(text, sizeof(text), M(el, "finalEndTime"));
    if (e != 0) {
        CC_ERR("secure func return err:%u", e);
    }
    char *end = nullptr;
    // strtoull does not reset errno on success, so an old value would look like an overflow.
    // "1700000000x" is logged and gives 1700000000; an overflow gives the largest unsigned long
    // long; an empty text gives 0.
    errno = 0;
    unsigned long long v = strtoull(text, &end, 10);
    if (errno != 0 || (end != nullptr && *end != '\0')) {
        CC_ERR("strtoull error:%s", text);
    }
    return static_cast<uint64_t>(v);
}

void PostTransferChair(const Json::Value &el)
{
    // Loaded once, so the pointer tested for null is the one called even if registration changes
    // meanwhile.
    TransferChairResultPoster poster = g_transferChair.load(std::memory_order_acquire);
    if (poster == nullptr) {
        CC_WARN("transferChair result not reported: no parser");
        return;
    }
    poster(M(el, "resultInfoMap"));
}

void PostBcMove(uint32_t c, const Json::Value &el)
{
    CONFCTRL_S_BC_MOVE_RESULT_INFO info;
    (void)memset(&info, 0, sizeof(info));
    info.result = Mapped(c);
    // The copy results are summed, so one test covers all four. A failed copy is logged and the
    // event still goes out.
    uint32_t e = CopyJsonCStringValue(info.name, sizeof(info.name), M(el, "name"));
    e += CopyJsonCStringValue(info.aliasCN, sizeof(info.aliasCN), M(el, "aliasCN"));
    e += CopyJsonCStringValue(info.aliasEN, sizeof(info.aliasEN), M(el, "aliasEN"));
    e += CopyJsonCStringValue(info.moveToBCName, sizeof(info.moveToBCName), M(M(el, "resultInfoMap"), "moveToBCName"));
    if (e != 0) {
        CC_ERR("secure func return err:%u", e);
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFCTRL_BC_MOVE_ATTENDEE_NOTIFY, 0, 0, 0, &info, sizeof(info));
}

/* The first pass: false once a code ends it. */
bool FirstPassElement(const Json::Value &el, const Json::Value &root)
{
    // An element whose code is missing, negative or not a number is skipped and the pass goes on.
    // Without this test the fallback 0 below would treat it as a success.
    const Json::Value &rc = M(el, "resultCode");
    if (!rc.isUInt()) {
        return true;
    }
    const uint32_t c = GetJsonUIntValue(rc, 0);
    // This code is posted with an end time of 0; the two codes below carry the element's own end
    // time.
    if (c == 11072301) {
        PostExtend(c, 0, root);
        return false;
    }
    if (c == 12051017 || c == 12051018) {
        PostExtend(c, FinalEndTime(el), root);
        return false;
    }
    if (IsRecordError(c)) {
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_RECORD_ERR_CONF_NOTIFY, 1, Mapped(c), 0, nullptr, 0);
        return false;
    }
    if (c == 11076040) {
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_OPERATE_NETWORK_ERROR_NOTIFY, 1, Mapped(c), 0, nullptr, 0);
        return false;
    }
    // Unlike the branches above, this one lets the pass continue, so later elements are still
    // examined and a repeated code posts again.
    if (c == 11072504 || c == 11072101) {
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_PARTICIPANT_REACH_MAX_NUM_CONF_NOTIFY, 1, Mapped(c), 0, nullptr,
                                     0);
        return true;
    }
    if (c == 0) {
        char op[128] = {0};
        uint32_t e = CopyJsonCStringValue(op, sizeof(op), M(el, "operation"));
        if (e != 0) {
            CC_ERR("secure func return err:%d", static_cast<int>(e));
        }
        // Matched without regard to case, unlike the other operation names here. Other successful
        // operations post nothing.
        if (strcasecmp(op, "transferChair") == 0) {
            PostTransferChair(el);
        }
        return true;
    }
    // Both the code and the operation must match; any other code that gets this far is passed over
    // without an event.
    if (c == 12051005 && GetJsonStdString(M(el, "operation")) == "moveBCAttendee") {
        PostBcMove(c, el);
    }
    return true;
}

}  // namespace

void solvane_SetTransferChairResultPoster(TransferChairResultPoster poster)
{
    g_transferChair.store(poster, std::memory_order_release);
}

void solvane_OnOperationResultNotify(ConfBasic *record, InboundMsg *msg)
{
    CC_INFO("solvane_OnOperationResultNotify in");
    if (record == nullptr) {
        CC_ERR("pstConfBasic is null!");
        return;
    }
    const Json::Value &root = msg->root;
    const Json::Value &data = M(root, "data");
    if (!data.isArray()) {
        CC_ERR("can not find data");
        return;
    }
    const Json::ArrayIndex n = GetJsonArraySize(data);
    // A break ends this pass only. With codes 11072301 then 12051005, the extension event is
    // posted and the second element is not examined here, but the loop below still starts again at
    // index 0.
    for (Json::ArrayIndex i = 0; i < n; ++i) {
        if (!FirstPassElement(GetJsonArrayItem(data, i), root)) {
            break;
        }
    }
    for (Json::ArrayIndex i = 0; i < n; ++i) {
        const Json::Value &el = GetJsonArrayItem(data, i);
        const uint32_t c = GetJsonUIntValue(M(el, "resultCode"), 0);
        // Only failed admissions count: code 0, which is also the fallback for a missing code, is
        // skipped.
        if (c == 0 || GetJsonStdString(M(el, "operation")) != "allowWaiting") {
            continue;
        }
        // The whole 128-byte buffer is posted, not just the text, so it is zeroed first.
        char pid[128] = {0};
        uint32_t e = CopyJsonCStringValue(pid, sizeof(pid), M(el, "pid"));
        if (e != 0) {
            CC_ERR("secure func return err:%d", static_cast<int>(e));
        }
        if (pid[0] == '\0') {
            CC_ERR("pid length error");
            continue;
        }
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_WAITING_STATE_RESET_IND, 1, Mapped(c), 0, pid, sizeof(pid));
    }
}

void solvane_OnApplicationNotify(ConfBasic *record, InboundMsg *msg)
{
    CC_INFO("solvane_OnApplicationNotify in");
    if (record == nullptr) {
        CC_ERR("pstConfBasic is null!");
        return;
    }
    const Json::Value &apps = M(msg->root, "applications");
    if (!apps.isArray()) {
        CC_ERR("can not find data");
        return;
    }
    // The array is passed on as JSON text rather than parsed. The posted length is the text size
    // plus one, so the terminator travels with it.
    const std::string text = apps.toStyledString();
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_APPLICATIONS_NOTIFY, 1, 0, 0, text.c_str(),
                                 static_cast<uint32_t>(text.size() + 1));
}

void solvane_OnRecvAppNotify(ConfBasic *record, InboundMsg *msg)
{
    if (record == nullptr) {
        CC_ERR("pstConfBasic is null!");
        return;
    }
    const Json::Value &data = M(msg->root, "data");
    if (!data.isArray()) {
        CC_ERR("data is not array");
        return;
    }
    CONFCTRL_S_APP_NOTIFY_LIST list;
    (void)memset(&list, 0, sizeof(list));
    const Json::ArrayIndex n = GetJsonArraySize(data);
    // An empty array allocates nothing and still posts an event, with count 0 and a null item
    // pointer. When allocation fails, no event is posted.
    if (n != 0) {
        list.items = static_cast<CONFCTRL_S_APP_NOTIFY_ITEM *>(
            DRAV_MemMallocD(static_cast<size_t>(n) * sizeof(CONFCTRL_S_APP_NOTIFY_ITEM)));
        if (list.items == nullptr) {
            CC_ERR("malloc failed");
            return;
        }
    }
    list.count = n;
    // Sums the copy results of all items, so failures give one log line after the loop and do not
    // hold back the list.
    uint32_t e = 0;
    for (Json::ArrayIndex i = 0; i < n; ++i) {
        const Json::Value &el = GetJsonArrayItem(data, i);
        CONFCTRL_S_APP_NOTIFY_ITEM *item = &list.items[i];
        e += CopyJsonCStringValue(item->notifyId, sizeof(item->notifyId), M(el, "notifyId"));
        e += CopyJsonCStringValue(item->notifyModule, sizeof(item->notifyModule), M(el, "notifyModule"));
        e += CopyJsonCStringValue(item->notifyData, sizeof(item->notifyData), M(el, "notifyData"));
    }
    if (e != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(e));
    }
    // The items pass to the event; its release frees them.
    if (CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_APP_NOTIFY, record->uiHandle, 0, 0, &list, sizeof(list)) != 0 &&
        list.items != nullptr) {
        // Reached only when posting failed, so the array still belongs to this function. Freeing
        // it after a successful post would release it twice.
        DRAV_MemFreeD(list.items);
    }
}

// Ignores the record and posts with handle 0, so unlike its neighbours it has no null check for
// it. A report without an unsigned type and a string id is dropped after the first log line.
void solvane_OnRecvDeviceInfo(ConfBasic *, InboundMsg *msg)
{
    const Json::Value &root = msg->root;
    CC_LOG_PRIV(MAV_LOG_INFO, "solvane_OnRecvDeviceInfo recv root: %s", root.toStyledString().c_str());
    const Json::Value &type = M(root, "reportType");
    const Json::Value &uuid = M(root, "reportUUID");
    if (!type.isUInt() || !uuid.isString()) {
        return;
    }
    CONFCTRL_S_DEVICE_REPORT_INFO info;
    (void)memset(&info, 0, sizeof(info));
    info.reportType = GetJsonUIntValue(type, 0);
    uint32_t e = CopyJsonCStringValue(info.reportUUID, sizeof(info.reportUUID), uuid);
    if (e != 0) {
        CC_ERR("secure func return err:%u", e);
    }
    CC_INFO("solvane_OnRecvDeviceInfo report_uuid: %s", info.reportUUID);
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_REPORT_DEVICE_IND, 0, 0, 0, &info, sizeof(info));
}

void solvane_OnRecvIntelligentAssistantStateNotify(ConfBasic *record, InboundMsg *msg)
{
    if (record == nullptr) {
        CC_ERR("pstConfBasic is null!");
        return;
    }
    static const char *const kStates[] = {"STARTING", "SLEEP", "WAKEUP", "LISTEN", "THINK", "ANSWER", "FAILED"};
    static const char *const kModes[] = {"SINGLE", "MULTIPLE"};
    const Json::Value &root = msg->root;
    CONFCTRL_S_INTELLIGENT_ASSISTANT_STATE st;
    // The defaults are one past the last index of each table (seven states, two modes) and remain
    // when the text is missing or unknown. "WAKEUP" gives state 2 and "MULTIPLE" gives mode 1, so
    // the table order is part of the event's meaning and must not change.
    st.state = 7;
    st.qaMode = 2;
    const std::string state = GetJsonStdString(M(root, "state"));
    for (uint32_t i = 0; i < sizeof(kStates) / sizeof(kStates[0]); ++i) {
        if (state == kStates[i]) {
            st.state = i;
        }
    }
    const std::string mode = GetJsonStdString(M(root, "qaMode"));
    for (uint32_t i = 0; i < sizeof(kModes) / sizeof(kModes[0]); ++i) {
        if (mode == kModes[i]) {
            st.qaMode = i;
        }
    }
    // A missing return code is mapped as 0. The event is posted even when state and mode were not
    // recognised.
    st.result = Mapped(GetJsonUIntValue(M(root, "returnCode"), 0));
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_INTELLIGENT_ASSISTANT_STATE_NOTIFY, 0, 0, 0, &st, sizeof(st));
}

// The message content is not read: its arrival is the whole signal, and the event carries just the
// conference handle.
void solvane_OnRecvSpeakerChangeNotify(ConfBasic *record, InboundMsg *)
{
    if (record == nullptr) {
        return;
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_SPEAKER_CHANGE_RESULT, record->uiHandle, 0, 0, nullptr, 0);
}
