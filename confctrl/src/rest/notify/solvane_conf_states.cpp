/*
 * Applies the server's conference state, webinar pause and picture layout messages to the record
 * and passes them on as events. The layout handlers share record->status: the participant view
 * message sets lockView, and while it is set broadcast layouts and server layouts that arrive on
 * their own are dropped. Both layout handlers build a large heap record, work out the active pane
 * first and then read the panes, because the pane parser leaves the active pane without an id. If
 * that record cannot be allocated, the event still goes out with 1 and no data.
 */
#include "solvane_conf_states.h"

#include <cstring>
#include <set>
#include <string>

#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "mav_log.h"
#include "mav_os_adapter.h"
#include "solvane_conf_status.h"
#include "solvane_convert.h"
#include "solvane_enum_text.h"
#include "solvane_helper.h"
#include "solvane_subscribe.h"

namespace {

// Handlers check the type of what this returns rather than whether the key exists, which covers a
// missing member and a mistyped one in a single test.
const Json::Value &M(const Json::Value &obj, const char *key) { return GetJsonMember(obj, key); }

/* The layout record lives on the heap (it is large) and is wiped and freed
 * when the handler returns. */
struct MultiPicBlock {
    // Stays null when the allocation fails, so each user must check it before writing.
    CONFCTRL_S_CUSTOM_MULTIPIC_INFO *info = nullptr;
    MultiPicBlock() { info = static_cast<CONFCTRL_S_CUSTOM_MULTIPIC_INFO *>(DRAV_MemMallocD(sizeof(*info))); }
    ~MultiPicBlock()
    {
        if (info != nullptr) {
            solvane_WipeBytes(info, sizeof(*info));
            DRAV_MemFreeD(info);
        }
    }
    // A copy would hold the same pointer, and both destructors would wipe and free it.
    MultiPicBlock(const MultiPicBlock &) = delete;
    MultiPicBlock &operator=(const MultiPicBlock &) = delete;
};

/* picMode, the active pane, period and the panes of a usable layout. */
void FillLayout(const ConfBasic *record, const Json::Value &msg, CONFCTRL_S_CUSTOM_MULTIPIC_INFO *info)
{
    info->picMode = GetJsonUIntValue(M(msg, "picMode"), 0);
    // Must run before the panes are parsed, since it sets the activeIndex handed to
    // solvane_ParseMultiPicInfo below.
    GetMutiPicActiveIndex(record, msg, info);
    info->period = GetJsonUIntValue(M(msg, "period"), 0);
    solvane_ParseMultiPicInfo(info, msg, info->activeIndex);
}

// The upper bound is the same constant that caps the pane loop. A count of 0, also the default for
// a missing "picNum", is not usable.
bool UsablePicNum(uint32_t n) { return n >= 1 && n <= CONFCTRL_MULTIPIC_MAX_PANES; }

/* The pane's first "id": the number before "#" and the login type after. */
uint32_t FillPaneId(CONFCTRL_S_PIC_INFO *pane, const std::string &whole)
{
    std::string number = whole;
    std::string tail;
    // Splits in place: number enters as the whole text and comes back as the part for the id, with
    // the rest in tail.
    SplitStringAtHash(number, tail);
    pane->loginType = solvane_GetClientLoginType(tail.c_str());
    // Returns 1 for an id that did not fit, so the caller can add up failures. The login type is
    // set either way.
    return SolvaneCopyField(pane->id, number.c_str()) ? 0u : 1u;
}

}  // namespace

// The record may be null; the event is posted all the same, and only the subscription change is
// skipped.
void solvane_OnRecvConferenceStatesNotify(ConfBasic *record, InboundMsg *msg)
{
    const Json::Value &root = msg->root;
    CC_INFO("recv ConferenceStatesNotify info");
    CONFCTRL_S_CONFERENCE_STATE_INFO info;
    (void)memset(&info, 0, sizeof(info));
    const Json::Value &state = M(root, "conferenceState");
    if (state.isString()) {
        const std::string word = GetJsonStdString(state);
        // An unknown word gives 0, the same as a missing state.
        info.conferenceState = word == "Created" ? 1u : word == "Conclude" ? 2u : 0u;
    }
    const Json::Value &allow = M(root, "allowAudience");
    if (allow.isBool()) {
        info.allowAudience = GetJsonBoolValue(allow, false) ? 1u : 0u;
        // Once the audience is let in, the pre-conference subscription is cancelled with 0. A
        // false value leaves it running.
        if (info.allowAudience != 0 && record != nullptr) {
            CC_INFO("cancel subsribe ConferenceStatesNotify");
            (void)solvane_SubscribePreConfInfo(record->uiHandle, 0);
        }
    }
    CC_LOG_PRIV(MAV_LOG_INFO, "solvane_OnRecvConferenceStatesNotify root: %s", root.toStyledString().c_str());
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFERENCE_STATE_NOTIFY, 0, 0, 0, &info, sizeof(info));
}

void solvane_OnRecvWebinarStatesNotify(ConfBasic *record, InboundMsg *msg)
{
    const Json::Value &v = M(msg->root, "audiencePause");
    // Only a JSON true pauses. A message without the member therefore also clears a pause stored
    // earlier.
    const uint32_t pause = v.isBool() && GetJsonBoolValue(v, false) ? 1u : 0u;
    if (record != nullptr) {
        record->status.pause = pause;
        CC_INFO("update audience pause: %u", pause);
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_WEBINAR_STATES_RESULT, pause, 0, 0, nullptr, 0);
}

// Stores the broadcast mode, then takes one of two ways out: mode value 1 posts an event with the
// full layout, any other value only publishes the conference status.
void solvane_OnRecvCustomMultiPicInfoNotify(ConfBasic *record, InboundMsg *msg)
{
    const Json::Value &root = msg->root;
    const Json::Value &mode = M(root, "mode");
    if (!mode.isString() || record == nullptr) {
        CC_ERR("solvane_OnRecvCustomMultiPicInfoNotify  error");
        return;
    }
    CC_INFO("solvane_OnRecvCustomMultiPicInfoNotify mode : %s, lockView: %d", GetJsonCStringValue(mode),
            static_cast<int>(record->status.lockView));
    // Tested before anything is stored, so a locked view keeps its multiPicMode as well as its
    // panes.
    if (record->status.lockView != 0) {
        CC_INFO("lockview is true. return.");
        return;
    }
    const uint32_t value = solvane_ConvMultiPicModeToValue(GetJsonStdString(mode));
    // Set ahead of the allocation, so the record follows the server's mode even if the layout
    // cannot be built.
    record->status.multiPicMode = value;
    MultiPicBlock block;
    CONFCTRL_S_CUSTOM_MULTIPIC_INFO *info = block.info;
    if (info == nullptr) {
        CC_ERR("malloc memery failed");
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CUSTOM_BROADCAST_MULTIPIC_NOTIFY, 1, 0, 0, nullptr, 0);
        return;
    }
    info->mode = value;
    uint32_t e = CopyJsonCStringValue(info->backGroundName, sizeof(info->backGroundName), M(root, "backGroundName"));
    if (e != 0) {
        CC_ERR("secure func return err:%u", e);
    }
    if (value != 1) {
        (void)solvan_PublishConfStatus(record->uiHandle, 0);
        return;
    }
    info->picNum = GetJsonUIntValue(M(root, "picNum"), 0);
    // Stops before any pane is read; by now the new mode is already in the record.
    if (!UsablePicNum(info->picNum)) {
        CC_ERR("param error, picnum : %d", static_cast<int>(info->picNum));
        return;
    }
    info->isChairViewMultiPic = GetJsonUIntValue(M(root, "isChairViewMultiPic"), 0);
    FillLayout(record, root, info);
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CUSTOM_BROADCAST_MULTIPIC_NOTIFY, 0, 0, 0, info, sizeof(*info));
}

// Unlike the broadcast handler this one ignores the current lock, because it is the message that
// sets or releases it.
void solvane_OnRecvParticipantViewPicNotify(ConfBasic *record, const Json::Value &data)
{
    if (record == nullptr) {
        return;
    }
    const int32_t lock = GetJsonIntValue(M(data, "lockView"), 0);
    const Json::Value &mode = M(data, "mode");
    // Without a "mode" the event carries 0, while the record keeps the mode it had.
    uint32_t value = 0;
    if (mode.isString()) {
        CC_INFO("solvane_OnRecvCustomMultiPicInfoNotify mode : %s", GetJsonCStringValue(mode));
        value = solvane_ConvMultiPicModeToValue(GetJsonStdString(mode));
        record->status.multiPicMode = value;
    }
    record->status.lockView = static_cast<uint32_t>(lock);
    const Json::Value &server = M(data, "serverMultiPic");
    // The 1 marks the call as coming from this handler. Without it, a lockView stored just above
    // would make solvane_OnServerMultiPicNotify drop the data.
    if (server.isInt()) {
        CC_INFO("serverMultiPic need notify: %d", GetJsonIntValue(server, 0));
        (void)solvane_OnServerMultiPicNotify(record, data, 1);
    }
    MultiPicBlock block;
    CONFCTRL_S_CUSTOM_MULTIPIC_INFO *info = block.info;
    if (info == nullptr) {
        CC_ERR("malloc memery failed");
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_PARTICIPANT_VIEW_NOTIFY, 1, 0, 0, nullptr, 0);
        return;
    }
    info->mode = value;
    info->lockView = lock;
    uint32_t e = CopyJsonCStringValue(info->backGroundName, sizeof(info->backGroundName), M(data, "backGroundName"));
    e += CopyJsonCStringValue(info->participantId, sizeof(info->participantId), M(data, "participantId"));
    if (e != 0) {
        CC_ERR("secure func return err:%u", e);
    }
    info->picNum = GetJsonUIntValue(M(data, "picNum"), 0);
    // A bad count only leaves the panes unread; the event is still posted with the lock, mode and
    // participant. The broadcast handler drops the whole message in that case.
    if (UsablePicNum(info->picNum)) {
        FillLayout(record, data, info);
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_PARTICIPANT_VIEW_NOTIFY, 0, 0, 0, info, sizeof(*info));
}

// Returns 1 when a locked view drops the message and 0 once the event is posted. A null record
// counts as not locked.
uint32_t solvane_OnServerMultiPicNotify(ConfBasic *record, const Json::Value &data, uint8_t fromParticipantView)
{
    if (record != nullptr && record->status.lockView != 0 && fromParticipantView == 0) {
        CC_INFO("lockview is true. return.");
        return 1;
    }
    CONFCTRL_S_SERVER_MULTIPIC_INFO info;
    (void)memset(&info, 0, sizeof(info));
    info.serverMultiPic = GetJsonIntValue(M(data, "serverMultiPic"), 0);
    uint32_t e = CopyJsonCStringValue(info.conferenceID, sizeof(info.conferenceID), M(data, "conferenceID"));
    e += CopyJsonCStringValue(info.serverMultiPicPid, sizeof(info.serverMultiPicPid), M(data, "serverMultiPicPid"));
    if (e != 0) {
        CC_ERR("secure func return err:%u", e);
    }
    info.vas = GetJsonIntValue(M(data, "vas"), 0);
    info.share = GetJsonIntValue(M(data, "share"), 0);
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFCTRL_SERVER_MULTIPIC_NOTIFY, 0, 0, 0, &info, sizeof(info));
    return 0;
}

// Leaves info untouched when "activeIndex" is missing or no integer.
void GetMutiPicActiveIndex(const ConfBasic *record, const Json::Value &msg, CONFCTRL_S_CUSTOM_MULTIPIC_INFO *info)
{
    const Json::Value &active = M(msg, "activeIndex");
    if (!active.isInt()) {
        return;
    }
    const int32_t index = GetJsonIntValue(active, 0);
    int32_t v = 0;
    const Json::Value &vas = M(msg, "vas");
    // The message's own "vas" wins and is copied to info. The record's value is only a fallback
    // for the decision below and does not reach info->vas.
    if (vas.isInt()) {
        v = GetJsonIntValue(vas, 0);
        info->vas = v;
    } else if (record != nullptr) {
        v = static_cast<int32_t>(record->status.vas);
    }
    // The index counts only with vas at 1: index 3 gives 3 with vas 1 but 0 with vas 0, and a
    // negative index gives 0.
    info->activeIndex = v == 1 && index >= 1 ? index : 0;
    CC_INFO("activeIndex : %d, vas : %d, notifyActiveIndex : %d", index, v, info->activeIndex);
}

// Reads "picInfos" and "picLayout" independently, so either may be missing. Members absent from
// the message keep the value already in info.
void solvane_ParseMultiPicInfo(CONFCTRL_S_CUSTOM_MULTIPIC_INFO *info, const Json::Value &msg, int32_t activeIndex)
{
    const Json::Value &panes = M(msg, "picInfos");
    if (panes.isArray()) {
        Json::ArrayIndex n = GetJsonArraySize(panes);
        // n drives the writes into info->picInfos, so it is cut to the limit before the loop;
        // surplus panes are logged and ignored.
        if (n > CONFCTRL_MULTIPIC_MAX_PANES) {
            CC_ERR("picInfos holds %u panes, only %u kept", static_cast<unsigned>(n),
                   static_cast<unsigned>(CONFCTRL_MULTIPIC_MAX_PANES));
            n = CONFCTRL_MULTIPIC_MAX_PANES;
        }
        // Holds the full id texts, including any part after "#", already given to a camera pane.
        // With "100" in camera panes 1 and 2 and no active pane, only pane 1 gets the id. If pane
        // 1 is active it is skipped without being recorded here, so pane 2 gets it.
        std::set<std::string> cameras;
        uint32_t errs = 0;
        for (Json::ArrayIndex i = 0; i < n; ++i) {
            const Json::Value &el = GetJsonArrayItem(panes, i);
            CONFCTRL_S_PIC_INFO *pane = &info->picInfos[i];
            pane->index = GetJsonUIntValue(M(el, "index"), pane->index);
            pane->share = GetJsonIntValue(M(el, "share"), pane->share);
            const Json::Value &first = GetJsonArrayItem(M(el, "id"), 0);
            if (first.isString()) {
                const std::string t = GetJsonStdString(first);
                // The unsigned index is widened to 64 bits, so that a huge one cannot compare
                // equal to a negative activeIndex.
                const bool active = static_cast<int64_t>(pane->index) == activeIndex;
                // Sharing panes bypass the cameras set, so one participant can appear both in a
                // share pane and in a camera pane.
                if (pane->share == 1) {
                    if (!active) {
                        errs += FillPaneId(pane, t);
                    }
                } else if (cameras.count(t) == 0 && !active) {
                    // A participant is named in one camera pane at most.
                    cameras.insert(t);
                    errs += FillPaneId(pane, t);
                }
            }
            // Runs for each pane kept, including those whose id was skipped above.
            AddSensitiveWord(pane->id, 0);
        }
        if (errs != 0) {
            CC_ERR("secure func return err:%d", static_cast<int>(errs));
        }
    }
    const Json::Value &layout = M(msg, "picLayout");
    if (!layout.isObject()) {
        return;
    }
    info->picLayoutX = GetJsonUIntValue(M(layout, "x"), info->picLayoutX);
    info->picLayoutY = GetJsonUIntValue(M(layout, "y"), info->picLayoutY);
    const Json::Value &subs = M(layout, "subPicLayoutInfoList");
    if (!subs.isArray()) {
        return;
    }
    Json::ArrayIndex n = GetJsonArraySize(subs);
    // A separate cap for the second array: this list has its own length, which need not match the
    // number of panes.
    if (n > CONFCTRL_MULTIPIC_MAX_PANES) {
        CC_ERR("subPicLayoutInfoList holds %u layouts, only %u kept", static_cast<unsigned>(n),
               static_cast<unsigned>(CONFCTRL_MULTIPIC_MAX_PANES));
        n = CONFCTRL_MULTIPIC_MAX_PANES;
    }
    for (Json::ArrayIndex j = 0; j < n; ++j) {
        const Json::Value &el = GetJsonArrayItem(subs, j);
        CONFCTRL_S_SUB_PIC_LAYOUT *sub = &info->subPicLayouts[j];
        // Each default is the current field, so a partial entry changes just the members it names.
        sub->id = GetJsonUIntValue(M(el, "id"), sub->id);
        sub->left = GetJsonUIntValue(M(el, "left"), sub->left);
        sub->top = GetJsonUIntValue(M(el, "top"), sub->top);
        sub->xSize = GetJsonUIntValue(M(el, "xSize"), sub->xSize);
        sub->ySize = GetJsonUIntValue(M(el, "ySize"), sub->ySize);
    }
}
