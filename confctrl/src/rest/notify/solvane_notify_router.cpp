/*
 * Routes each text of the conference-control link to the handler its "action" names. A raw text is
 * parsed into a stack message and then takes the same path as one already parsed: stop the link's
 * retry timers, drop what has no usable action, trace the ids, divert heartbeat pushes when the
 * fault flag is set, then scan the table. Small adapters in front of the table give differently
 * shaped handlers one signature. The registered heartbeat handler is the state kept here. A null
 * record means no conference is bound, and then rows marked for it are the ones that run.
 */
#include "solvane_notify_router.h"

#include <cstring>

#include "confctrl_log.h"
#include "solvane_attendee_list.h"
#include "solvane_conf_info_notify.h"
#include "solvane_ctrl_reply.h"
#include "solvane_heartbeat.h"
#include "solvane_helper.h"
#include "solvane_subscribe.h"
#include "wss_link.h"
#include "wss_link_conf_ctrl.h"
#include "solvane_invite.h"
#include "solvane_server_cmd.h"
#include "solvane_breakout_notify.h"
#include "solvane_chat_notify.h"
#include "solvane_interpret_notify.h"
#include "solvane_subtitle_notify.h"
#include "solvane_audience_lists.h"
#include "solvane_conf_states.h"
#include "solvane_other_notify.h"
#include "solvane_pantomorph_notify.h"

namespace {

// Stays null until an owner registers; the heartbeat branch of the router tests it before each
// call.
ConfCtrlHeartBeatNotifyHandler g_heartBeatHandler = nullptr;

void OnConfCtrl(ConfBasic *record, InboundMsg *msg)
{
    // Without a bound conference, the answer of a conference created for
    // later is still read by the reply road; any other text takes the road
    // of texts without a conference.
    if (record == nullptr && (msg == nullptr || msg->type != "START_SIMPLE_CONF")) {
        solvane_OnRecvConfCtrlWithoutConf(msg);
        return;
    }
    // The record can still be null here, for a START_SIMPLE_CONF answer, so the reply road must
    // cope with that.
    solvane_OnRecvConfCtrlMsg(record, msg);
}

void OnLocalNotify(ConfBasic *record, InboundMsg *msg)
{
    solvane_OnRecvLocalNotifyMsg(record, msg);
}

void OnSubscribe(ConfBasic *record, InboundMsg *msg)
{
    solvane_OnRecvSubscribeMsg(record, msg);
}

void OnUnSubscribe(ConfBasic *record, InboundMsg *msg)
{
    solvane_OnRecvUnSubscribeMsg(record, msg);
}

/* Pushes carry their members in the message itself: their handlers take
 * the root. */
template <void (*Handler)(ConfBasic *, Json::Value *)>
void Push(ConfBasic *record, InboundMsg *msg)
{
    // The handler is a template argument, so each instantiation is an ordinary function whose
    // address fits the table. The root is passed by pointer into the message and must not be kept
    // after the call.
    Handler(record, &msg->root);
}

/* The subtitle handler's result is only logged by itself. */
void OnSubtitle(ConfBasic *record, Json::Value *msg)
{
    (void)solvane_OnRecvSubtitleNotify(record, msg);
}

}  // namespace

/* Columns: the exact "action" (case-sensitive), its handler, whether it
 * reads texts while no conference is bound (false when left out). First match
 * wins. Row 8 ("HeartBeat") has no handler on purpose. */
const ConfCtrlNotifyActionEntry g_notifyActionTable[CONFCTRL_NOTIFY_ACTION_ROWS] = {
    {"ConfBasicInfoNotify", Push<solvane_OnRecvConfBasicInfoAndPublish>},
    {"ConfDynamicInfoNotify", Push<solvane_OnRecvConfDynamicInfoAndPublish>},
    {"TotalAudienceInfoNotify", Push<solvane_OnRecvTotalAudienceInfo>},
    {"CustomMultiPicNotify", solvane_OnRecvCustomMultiPicInfoNotify},
    {"ParticipantsNotify", Push<solvane_OnRecvParticipantsInfoAndPublish>},
    {"AudiencesNotify", Push<solvane_OnRecvAudiencesInfo>},
    {"SpeakingAudienceNotify", Push<solvane_OnRecvAudiencesInfo>},
    {"AttendeesNotify", Push<solvane_OnRecvAttendeesInfo>},
    {"HeartBeat", nullptr},
    {"ConfControl", OnConfCtrl, true},
    {"LocalControl", solvane_OnRecvConfCtrlCmd, true},
    {"InviteResultNotify", solvane_OnRecvInviteResultNotify},
    {"DeviceInfoNotify", solvane_OnRecvDeviceInfo},
    {"LocalNotify", OnLocalNotify},
    {"Subscribe", OnSubscribe},
    {"CancelSubscribe", OnUnSubscribe},
    {"ConferenceStatesNotify", solvane_OnRecvConferenceStatesNotify},
    {"RealTimeSubtitleNotify", Push<OnSubtitle>},
    {"WaitingRoomInfoNotify", Push<solvane_OnRecvWaitingRoomInfoNotify>},
    {"WaitingListNotify", Push<solvane_OnRecvWaitingListNotify>},
    {"WaitingListForUserNotify", Push<solvane_OnRecvWaitingListForUserNotify>},
    {"SensitiveWordsNotify", Push<solvane_OnRecvSensitiveWords>},
    {"OperationResultNotify", solvane_OnOperationResultNotify},
    {"ApplicationsNotify", solvane_OnApplicationNotify},
    {"BreakoutSettingNotify", Push<solvane_OnRecvBreakoutSettingNotify>},
    {"AllBreakoutConfAttendeesNotify", Push<solvane_OnRecvAllBreakoutConfAttendeesNotify>},
    {"DynamicBreakoutSubConfsNotify", Push<solvane_OnRecvDynamicBreakoutSubConfsNotify>},
    {"DynamicBCAttendeesNotify", Push<solvane_OnRecvDynamicBreakoutConfAttendeesNotify>},
    {"WaitingRoomManagerListNotify", Push<solvane_OnRecvWaitingRoomMangersNotify>},
    {"DynamicLanguageInfoNotify", Push<solvane_OnRecvDynamicLanguageInfoNotify>},
    {"WaitingRoomImNotify", Push<solvane_OnRecvWaitingRoomImNotify>},
    {"BroadcastImNotify", Push<solvane_OnRecvBroadcastImNotify>},
    {"ConfImNotify", Push<solvane_OnRecvConfImNotify>},
    {"AppNotify", solvane_OnRecvAppNotify},
    {"VirtualHumanDriveInfoNotify", Push<solvane_OnRecvVirtualHumanDriveInfoNotify>},
    {"PantomorphRoomInfoNotify", Push<solvane_OnRecvPantomorphRoomInfoNotify>},
    {"InterpreterGroupNotify", Push<solvane_OnRecvInterpreterGroupNotify>},
    {"WebinarStatesNotify", solvane_OnRecvWebinarStatesNotify},
    {"SpeakerSpeechContentNotify", Push<solvane_OnRecvSpeakerSpeechContentNotify>},
    {"ResetPantoDriveNotify", Push<solvane_OnRecvResetPantoDriveNotify>},
    {"SpeakerChangeNotify", solvane_OnRecvSpeakerChangeNotify},
    {"ModifyPresenterDigitalInfoNotify", Push<solvane_OnRecvModifyPantoInfoNotify>},
    {"IntelligentAssistantStateNotify", solvane_OnRecvIntelligentAssistantStateNotify},
};

// A plain store without a lock: register on the worker thread, which also reads the pointer.
void solvane_SetHeartBeatNotifyHandler(ConfCtrlHeartBeatNotifyHandler handler)
{
    g_heartBeatHandler = handler;
}

void solvane_OnWebSocketMsgIncrementCheckAndPrintParams(const Json::Value *msg)
{
    if (msg == nullptr) {
        return;
    }
    const char *action = GetJsonCStringValue(GetJsonMember(*msg, "action"));
    const Json::Value &msgId = GetJsonMember(*msg, "msgID");
    // An id that is not a string gets no trace line. The two ids are tested separately, so a
    // message can yield two lines, one or none.
    if (msgId.isString()) {
        CC_INFO("msgID:%s action:%s", GetJsonCStringValue(msgId), action);
    }
    const Json::Value &seq = GetJsonMember(*msg, "sequence");
    if (seq.isString()) {
        CC_INFO("sequence:%s action:%s", GetJsonCStringValue(seq), action);
    }
}

void solvane_OnWebSocketMsgIncrement(ConfBasic *record, const char *text)
{
    // Lives on this stack frame, which is why handlers may use the message during the call only.
    // The parse result can be ignored because the routing step tests the parsed flag itself.
    InboundMsg msg;
    (void)solvane_ParseInbound(text, &msg);
    solvane_OnWebSocketMsgRecord(record, &msg);
}

void solvane_OnWebSocketMsgRecord(ConfBasic *record, InboundMsg *msg)
{
    // The timers are stopped before the text is checked, so even one that fails to parse or has no
    // action stops them. Moving this below the checks would leave them running after such a text.
    WssLink *link = WssLinkGet(WSS_KIND_CONF_CTRL);
    if (link != nullptr) {
        link->StopNoRspRetryTimer(0);
        link->StopRspRetryTimer();
    }
    if (msg == nullptr || !msg->parsed) {
        CC_ERR("json parse failed");
        return;
    }
    if (!msg->hasAction) {
        CC_ERR("action is null");
        return;
    }
    const std::string &action = msg->action;
    // Subtitle pushes are routed like the rest but leave no id trace.
    if (action != "RealTimeSubtitleNotify") {
        solvane_OnWebSocketMsgIncrementCheckAndPrintParams(&msg->root);
    }
    // All three conditions must hold. With the flag at 0, or another type, a "HeartBeat" text goes
    // on to its table row, whose null handler ends it silently.
    if (g_heartBeatFault != 0 && action == "HeartBeat" && msg->type == "HeartBeat") {
        if (g_heartBeatHandler != nullptr) {
            g_heartBeatHandler(msg);
        } else {
            CC_WARN("heartbeat push not handled");
        }
        // Returns whether or not a handler was registered, so a diverted push never reaches the
        // table.
        return;
    }
    // The row count constant must equal the number of initialised rows: a spare row would hold a
    // null action, and comparing a std::string with a null pointer is undefined.
    for (const ConfCtrlNotifyActionEntry &row : g_notifyActionTable) {
        if (action == row.action) {
            // Tested before the handler, so handlers of unmarked rows can rely on a record. With
            // none bound, "AppNotify" is logged and dropped, while "LocalControl" runs with a null
            // record.
            if (record == nullptr && !row.unbound) {
                CC_INFO("no conference bound, action %s dropped", action.c_str());
            } else if (row.handler != nullptr) {
                row.handler(record, msg);
            } else if (action != "HeartBeat") {
                CC_INFO("action %s not handled yet", action.c_str());
            }
            return;
        }
    }
    // Reached when no row matched; a difference in case, such as "heartbeat", is enough.
    CC_ERR("recv unknow action:%s", action.c_str());
}

