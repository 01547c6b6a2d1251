/*
 * Ends pending operations when their replies arrive. RunPrelude takes the operation out of the
 * pending set by the reply's sequence and reads the result code; the reply then goes, by its
 * command word, to an answer handler, to the operation-result table or to the failed-retry path.
 * For a ConfControl reply a handler that returns true replaces the result table, while for a local
 * notification the table always follows the handler. Once the prelude has taken an operation, its
 * chat body belongs to this code and is freed on every way out. The failed-retry path compares the
 * user's camera and microphone values with the server's and may post another attempt to the
 * worker.
 */
#include "solvane_ctrl_reply.h"

#include <atomic>
#include <cstring>

#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "confctrl_toolbox.h"
#include "mav_os_adapter.h"
#include "mav_track.h"
#include "solvane_heartbeat.h"
#include "solvane_helper.h"
#include "solvane_join_answer.h"
#include "solvane_join_params.h"
#include "solvane_media_refresh.h"
#include "solvane_opr_result.h"
#include "solvane_wss.h"
#include "solvane_wss_orchestration.h"
#include "wss_link.h"
#include "solvane_chat.h"
#include "solvane_subtitle_cmd.h"
#include "solvane_conf_queries.h"
#include "solvane_pantomorph.h"

namespace {

// Like the adapters below, it unpacks the reply into the arguments of an existing answer function.
// Returning true means the answer is complete and the result table is skipped. The table row is
// not marked unbound, so the record is never null here.
bool OnJoinRtcConf(const CtrlReply *r)
{
    solvane_OnRecvConfCtrlInfoJoinRtcConfParsed(r->record, r->op, r->code, *r->returnDesc, *r->data);
    return true;
}

bool OnJoinLiveWebinar(const CtrlReply *r)
{
    solvane_OnRecvConfCtrlInfoJoinLiveWebinarParsed(r->record, r->op, r->code, *r->returnDesc, *r->data);
    return true;
}

bool OnAppConfCtrlPara(const CtrlReply *r)
{
    solvane_OnRecvConfCtrlInfoAppConfCtrlParaParsed(r->record, r->op, r->code, *r->data);
    return true;
}

/* The floor channel's refresh is a media rejoin; any other channel's is
 * the interpretation signature. */
bool OnRefreshRtcSignature(const CtrlReply *r)
{
    // uiParam2 comes from the operation record, not from the reply. Only the rejoin gets the
    // record and the result code; the interpretation path works from uiParam1 and the data.
    if (r->op->uiParam2 == 1) {
        GetRefreshRtcSignatureForRejoinParsed(r->record, r->op, r->code, *r->data);
        return true;
    }
    GetRefreshRtcSignatureForInterpretResult(r->op->uiParam1, *r->data);
    return true;
}

// Shared by three command words, LANCHANNEL, ATTENDEELANCHANNEL and INTERPRETERLANCHANNEL. The
// result code is not passed on, so the callee has only the data to judge the outcome by.
bool OnSetChannelLan(const CtrlReply *r)
{
    GetSetChannelLanResult(r->op->uiParam1, r->record, *r->data);
    return true;
}

bool OnConfirmChannelLan(const CtrlReply *r)
{
    GetConfirmChannelLanResult(r->op->uiParam1, r->record, *r->data);
    return true;
}

bool OnJoinChannel(const CtrlReply *r)
{
    GetJoinChannelResult(r->op->uiParam1, r->record, *r->data);
    return true;
}

/* The kept send result is freed with the operation after the answer. */
bool OnSendMessage(const CtrlReply *r)
{
    solvane_OnRecvSendMessageResult(r->op->uiHandle, *r->data);
    return true;
}

bool OnQueryMessage(const CtrlReply *r)
{
    solvane_OnRecvQueryMessageResult(r->op->uiHandle, *r->data);
    return true;
}

// Null until solvane_SetStartSimpleConfAnswer installs a function. Being atomic, it can be set on
// one thread while a reply is handled on another.
std::atomic<CtrlAnswerHandler> g_startSimpleConfAnswer{nullptr};

bool OnStartSimpleConf(const CtrlReply *r)
{
    CtrlAnswerHandler answer = g_startSimpleConfAnswer.load(std::memory_order_acquire);
    // Returning false sends the reply to the result table, so the operation still ends when no
    // answer function is installed. The pointer is loaded once, so the one checked is the one
    // called.
    if (answer == nullptr) {
        return false;
    }
    answer(r->record, r->op, r->code, *r->returnDesc, *r->data);
    return true;
}

/* The token refresh answer is only logged. */
bool OnRefreshToken(const CtrlReply *r)
{
    solvane_OnRecvRefreshTokenParsed(r->code, *r->data);
    return true;
}

/* The heartbeat answer may end the conference or report fault regions; its
 * result row follows as for every local notification. */
bool OnConfHeartBeat(const CtrlReply *r)
{
    // Takes the handle from the operation, not from the record. The local-notification path
    // ignores the return value.
    solvane_OnRecvConfHeartBeatParsed(r->op->uiHandle, r->code, *r->data);
    return true;
}

/* The new media-server signature, with the reason the request gave. */
bool OnApplyRefreshMmr(const CtrlReply *r)
{
    solvane_OnRecvApplyRefreshMmrParsed(r->record, r->code, *r->data, r->op->uiParam1);
    return true;
}

/* "ConfControl" replies by command word, first match; any other word goes
 * to the result table. */
const CtrlReplyEntry g_confCtrlReplies[] = {
    {"QueryDataConfParam", solvane_OnRecvQueryDataConfParamReply},
    {"REFRESHTOKEN", OnRefreshToken, true},
    {"JOIN_RTC_CONF", OnJoinRtcConf},
    {"START_SIMPLE_CONF", OnStartSimpleConf, true},
    {"JOIN_LIVE_WEBINAR", OnJoinLiveWebinar},
    {"APP_CONF_CTRL_PARA", OnAppConfCtrlPara},
    {"PRELEAVE", solvane_OnRecvPreleaveReply, true},
    {"REFRESH_RTC_SINGNATURE", OnRefreshRtcSignature},
    {"LANCHANNEL", OnSetChannelLan},
    {"ATTENDEELANCHANNEL", OnSetChannelLan},
    {"INTERPRETERLANCHANNEL", OnSetChannelLan},
    {"INTERPRETERCONFIRM", OnConfirmChannelLan},
    {"QueryConfInfoForJoin", solvane_OnRecvQueryConfInfoForJoinReply, true},
    {"QueryOfflineControlPortalInfo", solvane_OnRecvQueryRegionControlInfoReply, true},
    {"ApplyRefreshMmr", OnApplyRefreshMmr},
    {"SEND_MESSAGE", OnSendMessage},
    {"QUERY_MESSAGE", OnQueryMessage, true},
    {"APPLY_PANTOMORPH_ROOM_TOKEN", solvane_OnRecvPantomorphRoomTokenReply, true},
    {"APPLY_PANTOMORPH_TTS_TOKEN", solvane_OnRecvPantomorphTtsTokenReply, true},
};

/* "LocalNotify" replies: the handler runs, then the result table as well. */
const CtrlReplyEntry g_localNotifyReplies[] = {
    {"JOINLANGCHANNELNOTIFY", OnJoinChannel},
    {"ConfHeartBeat", OnConfHeartBeat},
    {"ConfHeartBeat_3L", OnConfHeartBeat},
};

// The array size is deduced, so one function serves both tables. The comparison is exact and
// case-sensitive, and null means the word has no row.
template <size_t N>
const CtrlReplyEntry *FindReply(const CtrlReplyEntry (&table)[N], const std::string &word)
{
    for (const CtrlReplyEntry &row : table) {
        if (word == row.word) {
            return &row;
        }
    }
    return nullptr;
}

// Wipes the buffer before freeing it, which relies on every chat body being allocated with
// OPR_CHAT_BODY_SIZE bytes. Clearing the pointer makes a second call harmless.
void FreeChatBody(OprParam *op)
{
    if (op->pChatBody != nullptr) {
        (void)memset_s(op->pChatBody, OPR_CHAT_BODY_SIZE, 0, OPR_CHAT_BODY_SIZE);
        DRAV_MemFreeD(op->pChatBody);
        op->pChatBody = nullptr;
    }
}

/* The prelude both reply kinds share. false: nothing more to do (no
 * sequence or no pending operation). */
struct Prelude {
    std::string word;
    std::string sequence;
    const Json::Value *data = nullptr; /* the message's parsed "data" */
    std::string desc;
    // A copy of the pending record. It carries the chat body pointer with it, so whoever holds the
    // prelude has to call FreeChatBody.
    OprParam op;
    uint32_t code = 0;
    /* The table's code when the data cannot be read: a reply without a
     * usable "data" is a failure, never a silent success. */
    uint32_t tableCode = 0;
};

// A true return means the operation has been removed from the pending set, so the caller must
// finish it: nobody else will find it again. On false the caller has nothing to free.
bool RunPrelude(const InboundMsg *msg, Prelude *p)
{
    p->word = msg->type;
    p->sequence = msg->sequence;
    // Points into the message, so the prelude must not outlive it.
    p->data = &msg->data;
    CC_INFO("strOprType:%s", p->word.c_str());
    // Without a sequence no lookup takes place, so no pending operation is touched.
    if (p->sequence.empty()) {
        CC_WARN("can not find sequence");
        return false;
    }
    (void)memset(&p->op, 0, sizeof(p->op));
    // Zero means no match. Because a match is erased, a second reply with the same sequence stops
    // here and cannot produce a second result.
    if (WssLink::FindOprParamAndErase(p->sequence, &p->op) == 0) {
        CC_ERR("can not find param by sequence:%s oprType:%s", p->sequence.c_str(), p->word.c_str());
        return false;
    }
    if (!msg->hasData) {
        // The operation is gone either way: end it with a result.
        CC_ERR("can not find data");
        p->code = CONFCTRL_ERR_JSON_MEMBER;
        p->tableCode = CONFCTRL_ERR_JSON_MEMBER;
        return true;
    }
    // If the data is not an object, code keeps its 0 and only tableCode becomes an error.
    // Otherwise both are equal: a reply with returnCode 0 leaves each at whatever the mapping
    // gives for 0.
    if (solvane_ReadOprResultParsed(msg->data, &p->code, &p->desc) != 0) {
        // Answer handlers report their own parse failure; the table cannot.
        p->tableCode = CONFCTRL_ERR_JSON_PARSE;
    } else {
        p->tableCode = p->code;
    }
    return true;
}

// Sends tracking for a non-zero code only. The first argument separates conference-management
// operations (1) from the others (0).
void ReportFailure(const Prelude &p)
{
    if (p.code != 0) {
        track_websocket_error(solvane_IsConfMngOprType(p.op.oprType) ? 1u : 0u, 0, p.word.c_str(),
                              p.sequence.c_str(), p.code, p.desc.c_str());
    }
}

// Reports tableCode, not code, so unreadable data reaches the user as a failure. Handle and
// parameters come from the stored operation, which makes this work without a conference record.
void ToTable(const Prelude &p)
{
    notifyConfOprResult(p.op.oprType, p.op.uiHandle, p.op.uiParam1, p.op.acExtra, p.tableCode);
}

// Posts to the worker instead of sending from inside the reply. The message names the conference
// and the operation type but carries no value.
void Retry(const OprParam *op, uint32_t code, const std::string &word)
{
    CC_INFO("need retry uiReturnCode:%u, strOprType:%s", code, word.c_str());
    (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_OPER_RETRY, op->uiHandle, op->oprType, 0, nullptr, 0);
}

}  // namespace

// Only a root that is not an object is an error. An absent or wrongly typed member leaves its
// output untouched, so callers must set defaults first; either output pointer may be null.
uint32_t solvane_ReadOprResultParsed(const Json::Value &root, uint32_t *code, std::string *desc)
{
    if (!root.isObject()) {
        CC_ERR("json parse failed");
        return CONFCTRL_ERR_JSON_PARSE;
    }
    const Json::Value &rc = GetJsonMember(root, "returnCode");
    // The code is accepted only as an unsigned number and is mapped from the server's range, so
    // callers compare it with client codes and not with the raw reply.
    if (code != nullptr && rc.isUInt()) {
        *code = ConfCtrl_MapServerErrCode(GetJsonUIntValue(rc, 0), CONFCTRL_SERVER_ERR_BASE);
    }
    const Json::Value &rd = GetJsonMember(root, "returnDesc");
    if (desc != nullptr && rd.isString()) {
        *desc = GetJsonStdString(rd);
    }
    return 0;
}

void solvane_OnRecvConfCtrlInfo(ConfBasic *record, const Json::Value *msg)
{
    if (msg == nullptr) {
        return;
    }
    InboundMsg in;
    solvane_InboundFromRoot(*msg, &in);
    solvane_OnRecvConfCtrlMsg(record, &in);
}

void solvane_OnRecvLocalNotify(ConfBasic *record, const Json::Value *msg)
{
    if (msg == nullptr) {
        return;
    }
    InboundMsg in;
    solvane_InboundFromRoot(*msg, &in);
    solvane_OnRecvLocalNotifyMsg(record, &in);
}

namespace {

/* The reply's end after the prelude; true when a conference record took it. */
bool EndConfCtrlReply(ConfBasic *record, const InboundMsg *msg, Prelude &p)
{
    // A handle of 0 names no conference, so the lookup is skipped and the record stays null.
    if (record == nullptr && p.op.uiHandle != 0) {
        // Not bound to the link: the command's own conference, if still there.
        record = solvane_GetConfBasicByHandle(p.op.uiHandle);
    }
    // Has to come after the lookup above, because a null record only now means that the conference
    // is gone. This path ends the send itself, without the result table.
    if (record == nullptr && p.op.oprType == WSS_OPR_SEND_MESSAGE) {
        // The conference is gone: the send still ends naming its message.
        solvane_OnLateSendMessageResult(p.op.uiHandle, *p.data,
                                        static_cast<const CONFCTRL_S_CHAT_MESSAGE_RESULT *>(p.op.pChatBody));
        FreeChatBody(&p.op);
        return false;
    }
    CC_INFO("strOprType:%s sequence:%s returnCode:%d, stOprParam.bFailedRetry:%d", p.word.c_str(),
            p.sequence.c_str(), static_cast<int>(p.code), static_cast<int>(p.op.bFailedRetry));
    // Operations with this flag bypass both the handlers and the result table. With a null record
    // the call returns at once, and only the chat body remains to be freed.
    if (p.op.bFailedRetry == 1) {
        solvane_OnRecvConfCtrlInfoFailedReTry(record, &p.op, p.code, p.desc, p.word, p.sequence);
        FreeChatBody(&p.op);
        return record != nullptr;
    }
    const CtrlReplyEntry *row = FindReply(g_confCtrlReplies, p.word);
    bool handled = false;
    // A handler runs without a record only if its row is marked unbound; the others may use the
    // record unchecked. A JOIN_RTC_CONF reply whose conference has gone therefore ends in the
    // result table.
    if (row != nullptr && row->handler != nullptr && (record != nullptr || row->unbound)) {
        // Holds pointers to locals of this function and to the message, so a handler must copy
        // whatever it wants to keep.
        CtrlReply r{record, msg, &p.op, p.code, &p.desc, p.data, &p.word, &p.sequence};
        handled = row->handler(&r);
    } else if (row != nullptr && row->handler != nullptr) {
        CC_INFO("no conference for %s, result table used", p.word.c_str());
    } else if (row != nullptr) {
        CC_WARN("no answer handler for %s, result table used", p.word.c_str());
    }
    // Reached as false for an unlisted word, a missing record or a handler that declined, so the
    // operation ends in either a handler or the table, not both.
    if (!handled) {
        ToTable(p);
    }
    ReportFailure(p);
    // Comes last because the handler receives the operation and may still read its chat body.
    FreeChatBody(&p.op);
    return record != nullptr;
}

}  // namespace

void solvane_OnRecvConfCtrlMsg(ConfBasic *record, const InboundMsg *msg)
{
    CC_INFO("recv confctrl info");
    if (msg == nullptr) {
        return;
    }
    Prelude p;
    if (!RunPrelude(msg, &p)) {
        return;
    }
    (void)EndConfCtrlReply(record, msg, p);
}

// The result tells the caller whether the operation's handle led to a conference, not whether the
// command succeeded: a failed command on a live conference returns true.
bool solvane_OnRecvConfCtrlUnbound(const InboundMsg *msg)
{
    CC_INFO("recv confctrl info without conference");
    if (msg == nullptr) {
        return false;
    }
    Prelude p;
    if (!RunPrelude(msg, &p)) {
        return false;
    }
    return EndConfCtrlReply(nullptr, msg, p);
}

void solvane_OnRecvLocalNotifyMsg(ConfBasic *record, const InboundMsg *msg)
{
    // Checked before the prelude, so the pending operation is not erased when there is no record.
    if (record == nullptr || msg == nullptr) {
        return;
    }
    Prelude p;
    if (!RunPrelude(msg, &p)) {
        return;
    }
    CC_INFO("strOprType:%s sequence:%s returnCode:%d returnDesc:%s", p.word.c_str(), p.sequence.c_str(),
            static_cast<int>(p.code), p.desc.c_str());
    uint32_t wordType = WssLinkManager::GetOprTypeByName(p.word);
    // The word and the stored operation must agree on the type. Otherwise the handler would read
    // uiParam1 with the meaning of another command.
    if (wordType != p.op.oprType) {
        CC_ERR("opr type is error type:%d %s", static_cast<int>(p.op.oprType), p.word.c_str());
        FreeChatBody(&p.op);
        return;
    }
    if (p.op.bFailedRetry == 1) {
        solvane_OnRecvConfCtrlInfoFailedReTry(record, &p.op, p.code, p.desc, p.word, p.sequence);
        FreeChatBody(&p.op);
        return;
    }
    // A missing row is normal here: most of the work is done by the result table, which runs
    // whatever the handler returns.
    const CtrlReplyEntry *row = FindReply(g_localNotifyReplies, p.word);
    if (row != nullptr && row->handler != nullptr) {
        CtrlReply r{record, msg, &p.op, p.code, &p.desc, p.data, &p.word, &p.sequence};
        (void)row->handler(&r);
    }
    ToTable(p);
    ReportFailure(p);
    FreeChatBody(&p.op);
}

// Keeps three values per device: what the user set, what the server last confirmed, and how many
// attempts failed in a row. A success can still cause a retry if the user changed the setting
// meanwhile; a failure causes one until the limit is reached.
void solvane_OnRecvConfCtrlInfoFailedReTry(ConfBasic *record, const OprParam *op, uint32_t code,
                                           const std::string &returnDesc, const std::string &word,
                                           const std::string &sequence)
{
    if (record == nullptr || op == nullptr) {
        return;
    }
    uint32_t *user = nullptr;
    uint32_t *server = nullptr;
    uint32_t *failed = nullptr;
    // The pointers select the device, so the logic below is written once. MUTESELF and
    // PARTICIPANT_INFO_NOTIFY share the microphone fields, and any other type leaves without
    // effect.
    if (op->oprType == WSS_OPR_CAMERASTATE) {
        user = &record->cameraUserSetValue;
        server = &record->cameraServerValue;
        failed = &record->cameraFailedTimes;
    } else if (op->oprType == WSS_OPR_MUTESELF || op->oprType == WSS_OPR_PARTICIPANT_INFO_NOTIFY) {
        user = &record->micUserSetValue;
        server = &record->micServerValue;
        failed = &record->micFailedTimes;
    } else {
        return;
    }

    bool retry = false;
    if (code == 0) {
        *failed = 0;
        *server = op->uiParam1;
        // Example: the user sets 1, then 0 before the reply. The reply to the first request makes
        // server 1 while user is 0, so another attempt is posted to bring them together.
        if (*user != *server) {
            CC_INFO("value is not equal user:%u result:%u, retry", *user, *server);
            retry = true;
        }
    } else {
        ++*failed;
        // Reaching the limit ends the series: the server value is set to the user's so the two no
        // longer differ, and the count restarts at 0 for the next change. Only this final failure
        // is tracked; earlier ones are just logged.
        if (*failed >= CTRL_REPLY_MAX_RETRY_FAILURES) {
            *server = *user;
            *failed = 0;
            CC_ERR("oper set times is > 5, failed");
            std::string desc = returnDesc + " try 5 times failed";
            track_websocket_error(0, 0, word.c_str(), sequence.c_str(), code, desc.c_str());
        } else {
            CC_WARN("oper is set failed, retry");
            retry = true;
        }
    }
    if (retry) {
        Retry(op, code, word);
    }
    // The event is posted for every such reply with that attempt's code, even when a retry has
    // just been queued, so one change by the user can yield several events.
    if (op->oprType == WSS_OPR_MUTESELF) {
        CC_LOG_PRIV(MAV_LOG_INFO, "Solvane_CommonResultWithParamAndPid msgid:%u, uiHandle:%u, uiParam:%u, pid: %s",
                    CONFCTRL_E_EVT_MUTE_ATTENDEE_RESULT, op->uiHandle, op->uiParam1, op->acExtra);
        CONFCTRL_S_PARTICIPANT_CMD_RESULT body;
        (void)memset(&body, 0, sizeof(body));
        body.value = op->uiParam1;
        (void)memcpy_s(body.participantId, sizeof(body.participantId), op->acExtra, sizeof(op->acExtra));
        // The copied array may fill the field completely, so the last byte is forced to a
        // terminator.
        body.participantId[sizeof(body.participantId) - 1] = '\0';
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_MUTE_ATTENDEE_RESULT, op->uiHandle, code, 0, &body, sizeof(body));
    }
}

// Feeds a time-out into the same path as a server error, so it counts towards the same retry
// limit. The sequence passed on is empty because the caller supplies none. The operation is only
// read and stays with the caller, chat body included.
void solvane_OnFailedRetryExpired(const OprParam *op)
{
    if (op == nullptr) {
        return;
    }
    ConfBasic *record = solvane_GetConfBasicByHandle(op->uiHandle);
    if (record == nullptr) {
        CC_WARN("own state report expired without its conference, handle:%u", op->uiHandle);
        return;
    }
    std::string word = WssGetOprNameByType(op->oprType);
    CC_WARN("%s expired, checked as a failure", word.c_str());
    solvane_OnRecvConfCtrlInfoFailedReTry(record, op, CONFCTRL_ERR_TIMEOUT, "request timeout", word, "");
}

void solvane_SetStartSimpleConfAnswer(CtrlAnswerHandler handler)
{
    // Pairs with the acquire load in OnStartSimpleConf, so whatever was prepared before this call
    // is visible to the handler. Passing null sends later replies back to the result table.
    g_startSimpleConfAnswer.store(handler, std::memory_order_release);
}
