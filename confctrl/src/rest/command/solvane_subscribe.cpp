#include "solvane_subscribe.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <safeclib/safe_mem_lib.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "confctrl_toolbox.h"
#include "mav_cfg.h"
#include "mav_commonlib.h"
#include "mav_os_adapter.h"
#include "solvane_client_caps.h"
#include "solvane_cmd_frame.h"
#include "solvane_ctrl_reply.h"
#include "solvane_helper.h"
#include "solvane_opr_result.h"
#include "solvane_settings_link.h"
#include "solvane_settings_terminal.h"
#include "solvane_wss.h"
#include "wss_link.h"
#include "wss_link_conf_ctrl.h"

static_assert(sizeof(uintptr_t) >= 8, "the timer argument carries a message type and a handle");

namespace {

/* ---- topic sets ------------------------------------------------------ */

/* What a topic row needs of the conference to be sent (all bits must hold). */
constexpr uint32_t T_ALWAYS = 0;
constexpr uint32_t T_RTC = 1u << 0;          /* an RTC conference */
constexpr uint32_t T_NOT_AUDIENCE = 1u << 1; /* configuration item 107 is not 2 */
constexpr uint32_t T_ROLE2 = 1u << 2;        /* own role is webinar audience */
constexpr uint32_t T_NOT_ROLE2 = 1u << 3;
constexpr uint32_t T_INTERPRET = 1u << 4;    /* the application declared media-server interpretation */
constexpr uint32_t T_LOG = 1u << 5;          /* logged as "subscribe <topic>" when sent */
constexpr uint32_t T_SUB = 1u << 6;          /* in the subscription only, not in its cancel */

struct TopicRow {
    const char *topic;
    uint32_t need;
};

/* Columns: topic, TopicNeed bits. Order is the order on the wire. The main
 * subscription sends the rows whose needs hold; its cancel the same but for
 * the T_SUB rows. */
const TopicRow kMainTopics[] = {
    {"ConfBasicInfoNotify", T_ALWAYS},
    {"ConfDynamicInfoNotify", T_ALWAYS},
    {"TotalAudienceInfoNotify", T_ALWAYS},
    {"ParticipantsNotify", T_ALWAYS},
    {"CustomMultiPicNotify", T_ALWAYS},
    {"AttendeesNotify", T_ALWAYS},
    {"SensitiveWordsNotify", T_ALWAYS},
    {"OperationResultNotify", T_ALWAYS},
    {"ApplicationsNotify", T_ALWAYS},
    {"InviteResultNotify", T_NOT_AUDIENCE},
    {"DeviceInfoNotify", T_NOT_AUDIENCE},
    {"BreakoutSettingNotify", T_NOT_AUDIENCE | T_SUB},
    {"DynamicBreakoutSubConfsNotify", T_NOT_AUDIENCE | T_SUB},
    {"DynamicBCAttendeesNotify", T_NOT_AUDIENCE | T_SUB},
    {"LocalControl", T_ALWAYS},
    {"ConfImNotify", T_ALWAYS},
    {"BroadcastImNotify", T_ALWAYS},
    {"AppNotify", T_ALWAYS},
    {"WebinarStatesNotify", T_SUB},
    {"IntelligentAssistantStateNotify", T_SUB},
    {"WaitingRoomImNotify", T_RTC | T_NOT_AUDIENCE | T_SUB},
    {"WaitingListNotify", T_RTC | T_NOT_AUDIENCE | T_SUB},
    {"WaitingRoomInfoNotify", T_RTC | T_NOT_AUDIENCE | T_SUB},
    {"DynamicLanguageInfoNotify", T_RTC | T_INTERPRET | T_NOT_ROLE2 | T_SUB},
    {"SpeakingAudienceNotify", T_RTC | T_ROLE2 | T_LOG},
    {"AudiencesNotify", T_RTC | T_NOT_ROLE2 | T_LOG},
    {"VirtualHumanDriveInfoNotify", T_RTC | T_SUB},
    {"PantomorphRoomInfoNotify", T_RTC | T_SUB},
    {"InterpreterBindPresenterNotify", T_RTC | T_SUB},
    {"InterpreterGroupNotify", T_RTC | T_SUB},
    {"SpeakerSpeechContentNotify", T_RTC | T_SUB},
    {"ResetPantoDriveNotify", T_RTC | T_SUB},
    {"ModifyPresenterDigitalInfoNotify", T_RTC | T_SUB},
};
constexpr size_t kMainTopicCount = sizeof(kMainTopics) / sizeof(kMainTopics[0]);

const TopicRow k3LAudienceTopics[] = {
    {"ConfBasicInfoNotify", T_ALWAYS}, {"ConfDynamicInfoNotify", T_ALWAYS}, {"WebinarStatesNotify", T_ALWAYS},
    {"ParticipantsNotify", T_ALWAYS},  {"ConfImNotify", T_ALWAYS},          {"LocalControl", T_ALWAYS},
    {"TotalAudienceInfoNotify", T_ALWAYS},
};

const TopicRow kPreConfTopics[] = {{"ConferenceStatesNotify", T_ALWAYS}};

/* "LocalControl" carries the admission (and every other command of the
 * server): it stays subscribed while the client waits, and an admission's
 * cancel of the waiting-room set leaves it to the main set. */
const TopicRow kWaitingRoomTopics[] = {
    {"LocalControl", T_SUB},
    {"WaitingRoomInfoNotify", T_RTC},
    {"WaitingRoomManagerListNotify", T_RTC},
    {"WaitingListForUserNotify", T_RTC},
    {"WaitingRoomImNotify", T_RTC},
};

const TopicRow kSubtitleTopics[] = {{"RealTimeSubtitleNotify", T_ALWAYS}};

/* Bit 0 of the breakout sender's flags. */
const TopicRow kBreakoutTopics[] = {{"AllBreakoutConfAttendeesNotify", T_ALWAYS}};

uint32_t ConfNeeds(const ConfBasic *record)
{
    uint32_t have = 0;
    have |= record->bIsRtc != 0 ? T_RTC : 0;
    have |= !solvane_SelfIsAudience() ? T_NOT_AUDIENCE : 0;
    have |= record->selfRole == 2 ? T_ROLE2 : T_NOT_ROLE2;
    CONFCTRL_S_CLIENT_CAPABILITIES caps{};
    solvane_GetClientCapabilities(&caps);
    have |= caps.isSupportMmrInterpret != 0 ? T_INTERPRET : 0;
    return have | T_LOG;
}

void AddTopics(const TopicRow *rows, size_t n, uint32_t have, Json::Value *out)
{
    for (size_t i = 0; i < n; ++i) {
        const TopicRow &r = rows[i];
        if ((r.need & have) != r.need) {
            continue;
        }
        if ((r.need & T_LOG) != 0) {
            CC_INFO("subscribe %s", r.topic);
        }
        out->append(r.topic);
    }
}

/* Comma-separated topics in their order; empty pieces carry no topic. */
void AddTopicText(const char *topics, Json::Value *out)
{
    std::string text = topics != nullptr ? topics : "";
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        size_t end = comma == std::string::npos ? text.size() : comma;
        if (end > start) {
            out->append(text.substr(start, end - start));
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
}

/* ---- senders --------------------------------------------------------- */

enum SubscribeSender : uint32_t {
    SUB_MAIN = 0,
    SUB_3L_AUDIENCE,
    SUB_PRECONF,
    SUB_WAITING_ROOM,
    SUB_NOTIFYS,
    SUB_SUBTITLE,
    SUB_BY_MSG,
    SUB_SENDER_COUNT,
};

/* Sender flags. */
enum SubscribeFlag : uint32_t {
    S_ALWAYS_SUBSCRIBE = 1u << 0, /* "Subscribe" whatever isSubscribe says */
    S_CONF_TOKEN = 1u << 1,       /* "Basic " + conference token, else the user token */
    S_CAPS = 1u << 2,             /* "clientCapabilities" and "msgIndex" */
    S_DELAY = 1u << 3,            /* kept unsent while the link is down: establishment re-sends */
    S_MARK_SENT = 1u << 4,        /* sets the subscription-sent flag; logs the sequence */
    S_PARAM1_IS_SUB = 1u << 5,    /* the record's uiParam1 is isSubscribe, else 1 */
};

/* The worker message a subscription answers (kept in the pending record's
 * uiParam2): on the main road it re-sends a failed one, so a retry re-sends
 * what failed; on every road it names the result an expiry posts, and the
 * records a re-send on a new link supersedes. A cancel keeps none: it ends
 * in no event, answered or not. */
enum RetryOf : uint32_t {
    R_NONE = 0,  /* neither retried nor reported */
    R_MAIN,      /* SUBSCRIBE_CONF_INFO */
    R_3L,        /* SUBSCRIBE_CONF_INFO_FOR_3L_AUDIENCE */
    R_CONF_SERIES, /* the series the conference is on when this one goes out */
    R_TOPICS,    /* the same topics again (its record keeps them and its sender) */
    R_PRECONF,   /* SUBSCRIBE_PRECONF_INFO: not retried, its reply has its own result */
    R_NOTIFYS,   /* SUBSCRIBE_NOTIFYS: likewise */
    R_SUBTITLE,  /* OPEN_SUBTITLE, the opening it serves: its own row gives its result */
};

/* The frame rows of the subscriptions, one per operation type. */
enum SubscribeCmdRow : uint32_t { CR_MAIN = 0, CR_SUBTITLE, CR_NOTIFYS, CR_COUNT };

/* Columns: frame row (its operation type), SubscribeFlag bits, RetryOf.
 * Index = SubscribeSender; "connectionType" goes with every one. */
struct SenderRow {
    uint32_t cmdRow;
    uint32_t flags;
    uint32_t retryOf;
};
const SenderRow kSenders[SUB_SENDER_COUNT] = {
    {CR_MAIN, S_ALWAYS_SUBSCRIBE | S_CAPS | S_DELAY | S_MARK_SENT, R_MAIN},
    {CR_MAIN, S_CAPS | S_DELAY | S_MARK_SENT, R_3L},
    {CR_NOTIFYS, 0, R_PRECONF},
    {CR_MAIN, S_CAPS | S_MARK_SENT, R_TOPICS},
    {CR_NOTIFYS, S_CONF_TOKEN | S_PARAM1_IS_SUB, R_NOTIFYS},
    {CR_SUBTITLE, S_CONF_TOKEN | S_PARAM1_IS_SUB, R_SUBTITLE},
    {CR_MAIN, 0, R_TOPICS},
};

uint32_t RetryMsgOf(const ConfBasic *record, uint32_t retryOf)
{
    switch (retryOf) {
    case R_MAIN:
        return SOLVANE_E_MSG_TYPE_SUBSCRIBE_CONF_INFO;
    case R_3L:
        return SOLVANE_E_MSG_TYPE_SUBSCRIBE_CONF_INFO_FOR_3L_AUDIENCE;
    case R_CONF_SERIES:
        return record->isLiveWebinarJoin != 0 ? SOLVANE_E_MSG_TYPE_SUBSCRIBE_CONF_INFO_FOR_3L_AUDIENCE
                                              : SOLVANE_E_MSG_TYPE_SUBSCRIBE_CONF_INFO;
    case R_TOPICS:
        return SOLVANE_E_MSG_TYPE_SUBSCRIBE_BY_MSG;
    case R_PRECONF:
        return SOLVANE_E_MSG_TYPE_SUBSCRIBE_PRECONF_INFO;
    case R_NOTIFYS:
        return SOLVANE_E_MSG_TYPE_SUBSCRIBE_NOTIFYS;
    case R_SUBTITLE:
        return SOLVANE_E_MSG_TYPE_OPEN_SUBTITLE;
    default:
        return 0;
    }
}

void SetToken(const ConfBasic *record, bool confToken, Json::Value *data)
{
    std::string token;
    if (confToken) {
        token = std::string("Basic ") + record->confToken;
    } else {
        token = solvane_GetAuthToken();
    }
    (*data)["confToken"] = token;
    solvane_WipeString(&token);
}

/* What the subscription builders are given (CmdArgs.ctx). */
struct SubscribeCtx {
    const Json::Value *topics;
    uint32_t flags; /* SubscribeFlag bits */
};

/* The data object of every subscription; logs the sequence for the senders
 * that mark the record. */
uint32_t BuildSubscription(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    const auto *ctx = static_cast<const SubscribeCtx *>(args->ctx);
    Json::Value &d = *data;
    d["subscribeType"] = *ctx->topics;
    SetToken(record, (ctx->flags & S_CONF_TOKEN) != 0, data);
    d["conferenceID"] = record->confId;
    d["connectionType"] = static_cast<Json::Int>(WssLinkGet(WSS_KIND_CONF_CTRL)->GetConnectionType());
    if ((ctx->flags & S_CAPS) != 0) {
        d["clientCapabilities"] = dealClientCapabilities();
        d["msgIndex"] = static_cast<Json::UInt64>(BuildClientCapabilityMask());
    }
    if ((ctx->flags & S_MARK_SENT) != 0) {
        // The conference id masked as on every line; the sequence stays readable.
        CC_INFO("subscribeType sequence : %s, confId: %s", args->sequence,
                LogStream::FilterWord(record->confId, MAV_SENSITIVE_NUMBER).c_str());
    }
    return 0;
}

/* The cancel of the main set: topics, user token and conference id only. */
uint32_t BuildCancelMain(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    const auto *ctx = static_cast<const SubscribeCtx *>(args->ctx);
    CC_INFO("subscribeType sequence : %s", args->sequence);
    (*data)["subscribeType"] = *ctx->topics;
    SetToken(record, false, data);
    (*data)["conferenceID"] = record->confId;
    return 0;
}

/* Columns: command, action, operation type, time-out, failed-retry, data
 * base, builder, flags (see CmdRow). Index = SubscribeCmdRow. Heads without
 * "type"; a cancel sends the same row under "CancelSubscribe". */
const CmdRow kSubscribeRows[CR_COUNT] = {
    {"", "Subscribe", SUBSCRIBE_OPR_MAIN, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY, BuildSubscription,
     CMD_F_NO_TYPE | CMD_F_DATA_SEQUENCE},
    {"", "Subscribe", SUBSCRIBE_OPR_SUBTITLE, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY, BuildSubscription,
     CMD_F_NO_TYPE | CMD_F_DATA_SEQUENCE},
    {"", "Subscribe", SUBSCRIBE_OPR_NOTIFYS, CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY, BuildSubscription,
     CMD_F_NO_TYPE | CMD_F_DATA_SEQUENCE},
};
const CmdRow kCancelMainRow = {"", "CancelSubscribe", 0, 0, 0, CMD_DATA_EMPTY, BuildCancelMain,
                               CMD_F_NO_TYPE | CMD_F_NO_OPR | CMD_F_DATA_SEQUENCE};

/* The common steps through the frame: head without "type", the data
 * object, the pending record, the send on the control link. */
uint32_t SendSubscription(uint32_t sender, uint32_t handle, uint32_t isSubscribe, const Json::Value &topics)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    const SenderRow &row = kSenders[sender];
    bool subscribe = (row.flags & S_ALWAYS_SUBSCRIBE) != 0 || isSubscribe != 0;
    SubscribeCtx ctx{&topics, row.flags};
    CmdArgs args{};
    args.handle = handle;
    args.param1 = (row.flags & S_PARAM1_IS_SUB) != 0 ? isSubscribe : 1;
    // A cancel is never retried, and ends in no event even unanswered.
    args.param2 = subscribe ? RetryMsgOf(record, row.retryOf) : 0;
    std::string list;
    if (row.retryOf == R_TOPICS && subscribe) {
        // The pending record keeps what a retry must send again: the topics
        // and, in param1, the sender.
        for (Json::ArrayIndex i = 0; i < GetJsonArraySize(topics); ++i) {
            list += (i != 0 ? "," : "") + GetJsonStdString(GetJsonArrayItem(topics, i));
        }
        args.param1 = sender;
        if (list.size() < sizeof(OprParam::acExtra)) {
            args.text = list.c_str();
        } else {
            CC_WARN("subscribe topics too long to be retried:%zu", list.size());
        }
    }
    args.ctx = &ctx;
    args.delay = (row.flags & S_DELAY) != 0 ? 1 : 0;
    args.action = subscribe ? "Subscribe" : "CancelSubscribe";
    if ((row.flags & S_MARK_SENT) != 0) {
        record->bSubscribeSent = 1;
    }
    return solvane_SendCmd(&kSubscribeRows[row.cmdRow], &args);
}

uint32_t SendSet(uint32_t sender, uint32_t handle, uint32_t isSubscribe, const TopicRow *rows, size_t n,
                 uint32_t have)
{
    Json::Value topics(Json::arrayValue);
    AddTopics(rows, n, have, &topics);
    return SendSubscription(sender, handle, isSubscribe, topics);
}

/* ---- the retry timer ------------------------------------------------- */

/* The failed topic subscriptions waiting for the retry, by handle (worker
 * only): each is sent again as it went out. */
struct RetryTopics {
    uint32_t sender;
    std::string topics;
    bool operator==(const RetryTopics &o) const { return sender == o.sender && topics == o.topics; }
};
std::map<uint32_t, std::vector<RetryTopics>> g_retryTopics;

/* p3 of SUBSCRIBE_CONF_INFO from the retry timer: the topics kept for the
 * handle are sent again instead of the main set. */
constexpr uint32_t kRetryKeptTopics = 1;

std::atomic<uint32_t> g_delayScale{1000};
std::atomic<uint32_t> g_lastDelayMs{0};

/* Arms the record's one retry timer to post retryMsg after delayMs; false
 * (with 1110 posted with code) when the timer cannot be made or started. */
bool StartRetry(ConfBasic *record, uint32_t retryMsg, uint32_t delayMs, uint32_t startMs, uint32_t code)
{
    if (record->subscribeRetryTimer == 0) {
        record->subscribeRetryTimer =
            DRAV_CreateRelTimerM(SubConfTimeOutFunc, DRAV_TIMER_ONCE, "solvane_OnRecvSubscribeNotify");
        if (record->subscribeRetryTimer == 0) {
            (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_SUBSCRIBE_CONFINFO_RESULT, record->uiHandle, code, 0, nullptr,
                                         0);
            CC_ERR("DRAV_CreateRelTimer fail");
            return false;
        }
    }
    g_lastDelayMs.store(delayMs, std::memory_order_relaxed);
    uintptr_t arg = (static_cast<uintptr_t>(retryMsg) << 32) | record->uiHandle;
    uint32_t ret = DRAV_StartRelTimer(record->subscribeRetryTimer, startMs, arg);
    if (ret != 0) {
        CC_ERR("DRAV_StartRelTimer fail[%d]", static_cast<int>(ret));
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_SUBSCRIBE_CONFINFO_RESULT, record->uiHandle, code, 0, nullptr, 0);
        return false;
    }
    return true;
}

void StopRetryTimer(ConfBasic *record)
{
    if (record->subscribeRetryTimer != 0) {
        (void)DRAV_FreeRelTimer(record->subscribeRetryTimer);
        record->subscribeRetryTimer = 0;
    }
    g_retryTopics.erase(record->uiHandle);
}

/* The main subscription completed (success, or a failure not retried): the
 * states the server may not have confirmed are applied again. */
void CompleteMain(ConfBasic *record, uint32_t code)
{
    const uint32_t handle = record->uiHandle;
    record->bSubscribed = 1;
    StopRetryTimer(record);
    record->uiMcuSubRetryTimes = 0;
    record->uiRetryIndex = 0;
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_SUBSCRIBE_CONFINFO_RESULT, handle, code, 0, nullptr, 0);
    WssLink::removeOprType(handle, WSS_OPR_MUTESELF);
    WssLink::removeOprType(handle, WSS_OPR_CAMERASTATE);
    if (record->micUserSetValue != record->micServerValue) {
        (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_OPER_RETRY, handle, record->bIsRtc != 0 ? 31u : 30u, 0,
                                        nullptr, 0);
    }
    (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_OPER_RETRY, handle, 111, 0, nullptr, 0);
    if (record->cameraUserSetValue != record->cameraServerValue) {
        (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_OPER_RETRY, handle, 22, 0, nullptr, 0);
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_RE_QUERY_CHAT_MESSAGE_NOTIFY, handle, 0, 0, nullptr, 0);
}

/* A topic subscription about to be retried: its topics and sender are kept
 * for the retry timer (one per record, so every set that failed before it
 * fires is kept). False when the record kept no topics to send again. Any
 * other retry keeps nothing. */
bool KeepTopicsForRetry(ConfBasic *record, const OprParam &op, uint32_t retryMsg)
{
    if (retryMsg != SOLVANE_E_MSG_TYPE_SUBSCRIBE_BY_MSG) {
        return true;
    }
    if (op.acExtra[0] == '\0') {
        return false;
    }
    RetryTopics keep;
    keep.sender = op.uiParam1 < SUB_SENDER_COUNT ? op.uiParam1 : static_cast<uint32_t>(SUB_BY_MSG);
    keep.topics.assign(op.acExtra, strnlen(op.acExtra, sizeof(op.acExtra)));
    std::vector<RetryTopics> &kept = g_retryTopics[record->uiHandle];
    if (std::find(kept.begin(), kept.end(), keep) == kept.end()) {
        kept.push_back(keep);
    }
    return true;
}

/* Reply of a subscription on the main road (operation 26). */
void OnMainReply(ConfBasic *record, const OprParam &op, uint32_t code, uint32_t delayMs)
{
    CC_WARN("uiReturnCode : %d, pstConfBasic->uiMcuSubRetryTimes: %d, pstConfBasic->bIsRtc: %d",
            static_cast<int>(code), static_cast<int>(record->uiMcuSubRetryTimes), static_cast<int>(record->bIsRtc));
    // A record without its series (an older sender) retries the main set.
    uint32_t retryMsg = op.uiParam2 != 0 ? op.uiParam2 : RetryMsgOf(record, R_CONF_SERIES);
    if (code == SUBSCRIBE_CODE_TOO_MANY) {
        CC_INFO("solvane_OnRecvSubscribeNotify 429 retry time:%u", delayMs);
        uint32_t scale = g_delayScale.load(std::memory_order_relaxed);
        uint32_t startMs = static_cast<uint32_t>(static_cast<uint64_t>(delayMs) * scale / 1000u);
        if (!KeepTopicsForRetry(record, op, retryMsg)) {
            CompleteMain(record, code);
            return;
        }
        (void)StartRetry(record, retryMsg, delayMs, startMs, code);
        return;
    }
    if (code == SUBSCRIBE_CODE_SWITCH_REGION) {
        WssLinkConfCtrl::GetInstance().SwitchRegionToAnother(16);
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_SUBSCRIBE_CONFINFO_RESULT, record->uiHandle, code, 0, nullptr, 0);
        return;
    }
    if (code != 0 && record->uiMcuSubRetryTimes <= SUBSCRIBE_MAX_RETRIES && record->bIsRtc == 0 &&
        KeepTopicsForRetry(record, op, retryMsg)) {
        (void)StartRetry(record, retryMsg, SUBSCRIBE_RETRY_DELAY_MS, SUBSCRIBE_RETRY_DELAY_MS, code);
        return;
    }
    CompleteMain(record, code);
}

void PostWithParam(uint32_t eventId, uint32_t handle, uint32_t code, uint32_t param)
{
    (void)CONFCTRL_MSG_PostEvent(eventId, handle, code, 0, &param, sizeof(param));
}

void OnSubtitleReply(uint32_t handle, uint32_t code, uint32_t param)
{
    CC_INFO("solvane_OnRecvSubscribeNotify come back with no error, reset subscribeSubTitleRetryTimes");
    subscribeSubTitleRetryTimes = 0;
    PostWithParam(CONFCTRL_E_EVT_OPEN_SUBTITLE_RESULT, handle, code, param);
}

/* Common start of both reply handlers: the pending record of the reply
 * (removed) or false when the reply names none. */
bool TakeReplyRecord(const InboundMsg &msg, OprParam *op)
{
    const std::string &sequence = msg.sequence;
    if (sequence.empty()) {
        CC_WARN("can not find sequence");
        return false;
    }
    (void)std::memset(op, 0, sizeof(*op));
    if (WssLink::FindOprParamAndErase(sequence, op) == 0) {
        // Not ours (expired, or never sent): no series is advanced by it.
        CC_WARN("subscribe reply without pending record ignored, sequence:%s", sequence.c_str());
        return false;
    }
    return true;
}

bool ReadResult(const InboundMsg &msg, uint32_t *code, std::string *desc)
{
    if (!msg.hasData) {
        CC_ERR("can not find data");
        return false;
    }
    *code = 0;
    desc->clear();
    (void)solvane_ReadOprResultParsed(msg.data, code, desc);
    return true;
}

/* "joinStatus" of the join answer that keeps the client before the
 * conference proper. */
constexpr uint32_t kJoinPreConf = 1;
constexpr uint32_t kJoinWaitingRoom = 3;
constexpr const char *kWaitingRoomList =
    "LocalControl,WaitingRoomInfoNotify,WaitingRoomManagerListNotify,WaitingListForUserNotify,WaitingRoomImNotify";

}  // namespace

/* ---- senders ------------------------------------------------------------ */

uint32_t solvane_SubscribeConfInfo(uint32_t confHandle)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(confHandle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", confHandle);
        return CONFCTRL_ERR_NO_CONF;
    }
    Json::Value topics(Json::arrayValue);
    AddTopics(kMainTopics, kMainTopicCount, ConfNeeds(record) | T_SUB, &topics);
    return SendSubscription(SUB_MAIN, confHandle, 1, topics);
}

uint32_t solvane_SubscribeConfInfoFor3LAudience(uint32_t confHandle, uint32_t isSubscribe)
{
    return SendSet(SUB_3L_AUDIENCE, confHandle, isSubscribe, k3LAudienceTopics,
                   sizeof(k3LAudienceTopics) / sizeof(k3LAudienceTopics[0]), T_ALWAYS);
}

uint32_t solvane_SubscribePreConfInfo(uint32_t confHandle, uint32_t isSubscribe)
{
    return SendSet(SUB_PRECONF, confHandle, isSubscribe, kPreConfTopics, 1, T_ALWAYS);
}

uint32_t solvane_SubscribeWaitingRoomInfo(uint32_t confHandle, uint32_t isSubscribe)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(confHandle);
    uint32_t have = record != nullptr && record->bIsRtc != 0 ? T_RTC : T_ALWAYS;
    have |= isSubscribe != 0 ? T_SUB : 0;
    return SendSet(SUB_WAITING_ROOM, confHandle, isSubscribe, kWaitingRoomTopics,
                   sizeof(kWaitingRoomTopics) / sizeof(kWaitingRoomTopics[0]), have);
}

uint32_t solvane_SubscribeConfNotifys(uint32_t confHandle, uint32_t flags, uint32_t isSubscribe)
{
    return SendSet(SUB_NOTIFYS, confHandle, isSubscribe, kBreakoutTopics, (flags & 1u) != 0 ? 1 : 0, T_ALWAYS);
}

uint32_t solvane_SubscribeSubTitle(uint32_t confHandle, uint32_t isSubscribe)
{
    return SendSet(SUB_SUBTITLE, confHandle, isSubscribe, kSubtitleTopics, 1, T_ALWAYS);
}

uint32_t solvane_SendSubscribeMsg(uint32_t confHandle, uint32_t isSubscribe, const char *topics)
{
    const char *text = topics != nullptr ? topics : "";
    if (isSubscribe != 0) {
        CC_INFO("subscribe %s", text);
    } else {
        CC_INFO("cancel subscribe %s", text);
    }
    Json::Value list(Json::arrayValue);
    AddTopicText(text, &list);
    return SendSubscription(SUB_BY_MSG, confHandle, isSubscribe, list);
}

uint32_t solvane_UnSubscribeConfInfo(uint32_t confHandle)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(confHandle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", confHandle);
        return CONFCTRL_ERR_NO_CONF;
    }
    Json::Value topics(Json::arrayValue);
    AddTopics(kMainTopics, kMainTopicCount, ConfNeeds(record), &topics);
    SubscribeCtx ctx{&topics, 0};
    CmdArgs args{};
    args.handle = confHandle;
    args.ctx = &ctx;
    return solvane_SendCmd(&kCancelMainRow, &args);
}

/* ---- replies ------------------------------------------------------------ */

void solvane_OnRecvSubscribeNotify(ConfBasic *record, Json::Value *msg)
{
    if (msg == nullptr) {
        return;
    }
    InboundMsg in;
    solvane_InboundFromRoot(*msg, &in);
    solvane_OnRecvSubscribeMsg(record, &in);
}

void solvane_OnRecvUnSubscribeNotify(ConfBasic *record, Json::Value *msg)
{
    if (msg == nullptr) {
        return;
    }
    InboundMsg in;
    solvane_InboundFromRoot(*msg, &in);
    solvane_OnRecvUnSubscribeMsg(record, &in);
}

void solvane_OnRecvSubscribeMsg(ConfBasic *record, const InboundMsg *msg)
{
    CC_INFO("recv Subscribe info");
    if (record == nullptr || msg == nullptr) {
        return;
    }
    OprParam op;
    if (!TakeReplyRecord(*msg, &op)) {
        return;
    }
    const bool mainRoad = op.oprType != SUBSCRIBE_OPR_SUBTITLE && op.oprType != SUBSCRIBE_OPR_NOTIFYS;
    uint32_t delayMs = 0;
    if (mainRoad) {
        // Only replies of the main road count in its series.
        if (record->uiRetryIndex == 0) {
            GenerateSubscribeRetryIntervals();
        }
        if (record->uiRetryIndex >= CONF_SUB_RETRY_STEPS) {
            record->uiRetryIndex = CONF_SUB_RETRY_STEPS - 1;
        }
        delayMs = g_subRetryIntervals[record->uiRetryIndex] * 1000u;
        if (record->bIsRtc == 0) {
            ++record->uiMcuSubRetryTimes;
            ++record->uiRetryIndex;
        }
    }
    uint32_t code = 0;
    std::string desc;
    if (!ReadResult(*msg, &code, &desc)) {
        return;
    }
    CC_INFO("solvane_OnRecvSubscribeNotify strReturnResc:%s, time:%u, uiRetryIndex:%u", desc.c_str(), delayMs,
            record->uiRetryIndex);
    if (op.oprType == SUBSCRIBE_OPR_SUBTITLE) {
        OnSubtitleReply(record->uiHandle, code, op.uiParam1);
        return;
    }
    if (op.oprType == SUBSCRIBE_OPR_NOTIFYS) {
        PostWithParam(CONFCTRL_E_EVT_CONFCTRL_SUBSCRIBE_CONF_NOTIFYS_RESULT, record->uiHandle, code, op.uiParam1);
        return;
    }
    OnMainReply(record, op, code, delayMs);
}

void solvane_OnRecvUnSubscribeMsg(ConfBasic *record, const InboundMsg *msg)
{
    CC_INFO("recv UnSubscribe info");
    if (record == nullptr || msg == nullptr) {
        return;
    }
    OprParam op;
    if (!TakeReplyRecord(*msg, &op)) {
        return;
    }
    uint32_t code = 0;
    std::string desc;
    if (!ReadResult(*msg, &code, &desc)) {
        return;
    }
    if (op.oprType == SUBSCRIBE_OPR_SUBTITLE) {
        OnSubtitleReply(record->uiHandle, code, op.uiParam1);
    }
    CC_INFO("solvane_OnRecvUnSubscribeNotify strReturnResc:%s", desc.c_str());
}

void SubConfTimeOutFunc(uintptr_t param)
{
    CC_INFO("subonf timer callback");
    uint32_t handle = static_cast<uint32_t>(param & 0xFFFFFFFFu);
    uint32_t msg = static_cast<uint32_t>(static_cast<uint64_t>(param) >> 32);
    if (msg == SOLVANE_E_MSG_TYPE_SUBSCRIBE_CONF_INFO_FOR_3L_AUDIENCE) {
        (void)CONFCTRL_MSG_PostToWorker(msg, handle, 1, 0, nullptr, 0);
    } else if (msg == SOLVANE_E_MSG_TYPE_SUBSCRIBE_BY_MSG) {
        (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SUBSCRIBE_CONF_INFO, handle, 0, kRetryKeptTopics, nullptr,
                                        0);
    } else {
        (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_SUBSCRIBE_CONF_INFO, handle, 0, 0, nullptr, 0);
    }
}

/* ---- worker handlers ---------------------------------------------------- */

uint32_t ProcSubscribeConfInfo(uint32_t p1, uint32_t, uint32_t p3, void *, uint32_t)
{
    if (p3 == kRetryKeptTopics) {
        auto it = g_retryTopics.find(p1);
        if (it == g_retryTopics.end()) {
            return 0;  // nothing kept: the record went, or was already re-sent
        }
        const std::vector<RetryTopics> kept = std::move(it->second);
        g_retryTopics.erase(it);
        uint32_t ret = 0;
        for (const RetryTopics &keep : kept) {
            Json::Value topics(Json::arrayValue);
            AddTopicText(keep.topics.c_str(), &topics);
            CC_INFO("subscribe retry %s", keep.topics.c_str());
            const uint32_t r = SendSubscription(keep.sender, p1, 1, topics);
            ret = ret != 0 ? ret : r;
        }
        return ret;
    }
    return solvane_SubscribeConfInfo(p1);
}

uint32_t ProcSubscribeConfInfoFor3LAudience(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    return solvane_SubscribeConfInfoFor3LAudience(p1, p2);
}

uint32_t ProcSubscribePreConfInfo(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    return solvane_SubscribePreConfInfo(p1, p2);
}

uint32_t ProcReSubscribeAudiences(uint32_t p1, uint32_t, uint32_t, void *, uint32_t)
{
    // Two subscriptions, each ending in its own result: one that cannot be
    // sent ends here, with its own code.
    uint32_t first = 0;
    for (const char *topic : {"AudiencesNotify", "DynamicLanguageInfoNotify"}) {
        const uint32_t ret = solvane_SendSubscribeMsg(p1, 1, topic);
        if (ret != 0) {
            (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_SUBSCRIBE_CONFINFO_RESULT, p1, ret, 0, nullptr, 0);
            first = first != 0 ? first : ret;
        }
    }
    return first;
}

uint32_t ProcSubscribeByMsg(uint32_t p1, uint32_t p2, uint32_t, void *body, uint32_t bodyLen)
{
    if (body == nullptr || bodyLen == 0) {
        CC_ERR("body is null ");
        return CONFCTRL_ERR_PARAM;
    }
    const char *text = static_cast<const char *>(body);
    std::string topics(text, strnlen(text, bodyLen));
    return solvane_SendSubscribeMsg(p1, p2, topics.c_str());
}

uint32_t ProcSubscribeNotifys(uint32_t p1, uint32_t p2, uint32_t p3, void *, uint32_t)
{
    return solvane_SubscribeConfNotifys(p1, p2, p3);
}

void solvane_ResubscribeOnLinkEstablished(ConfBasic *record)
{
    if (record == nullptr) {
        return;
    }
    const uint32_t handle = record->uiHandle;
    const uint32_t joinStatus = record->status.joinStatus;
    // Each set sent again supersedes the records of the same set sent before
    // (or kept unsent while the link was down): the re-send's answer ends
    // them, their expiry would be a second end. Every other subscription
    // keeps its record and ends in its own answer or expiry.
    if (joinStatus == kJoinPreConf || joinStatus == kJoinWaitingRoom) {
        (void)WssLink::removeOprTypeAnswering(handle, SUBSCRIBE_OPR_NOTIFYS, SOLVANE_E_MSG_TYPE_SUBSCRIBE_PRECONF_INFO);
        (void)solvane_SubscribePreConfInfo(handle, 1);
        CC_INFO("subscribe in preconf or waitingroom");
    } else if (record->bSubscribeSent != 0) {
        for (uint32_t series : {SOLVANE_E_MSG_TYPE_SUBSCRIBE_CONF_INFO,
                                SOLVANE_E_MSG_TYPE_SUBSCRIBE_CONF_INFO_FOR_3L_AUDIENCE}) {
            (void)WssLink::removeOprTypeAnswering(handle, SUBSCRIBE_OPR_MAIN, series);
        }
        if (record->isLiveWebinarJoin != 0) {
            (void)solvane_SubscribeConfInfoFor3LAudience(handle, 1);
            CC_INFO("subscribe live webinar audience info in conf");
        } else {
            (void)solvane_SubscribeConfInfo(handle);
            CC_INFO("subscribe in conf");
        }
        record->bHasProcFullInviteResult = 1;
    }
    CC_INFO("WssLinkConfCtrl established, sub title  bUserOpenSubtitle : %d", record->bUserOpenSubtitle);
    if (record->bUserOpenSubtitle != 0) {
        (void)WssLink::removeOprTypeAnswering(handle, SUBSCRIBE_OPR_SUBTITLE, SOLVANE_E_MSG_TYPE_OPEN_SUBTITLE);
        uint32_t res = solvane_SubscribeSubTitle(handle, 1);
        CC_INFO("WssLinkConfCtrl established,subscribe subtitle res:%d", static_cast<int>(res));
    }
    if (record->bIsRtc != 0 && record->bEnterWaitingRoom != 0) {
        (void)solvane_SendSubscribeMsg(handle, 1, kWaitingRoomList);
    }
}

void solvane_SetSubscribeDelayScaleForTest(uint32_t msPerSecond)
{
    g_delayScale.store(msPerSecond != 0 ? msPerSecond : 1000u, std::memory_order_relaxed);
}

uint32_t solvane_SubscribeLastRetryDelayMs(void)
{
    return g_lastDelayMs.load(std::memory_order_relaxed);
}
