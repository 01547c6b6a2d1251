/*
 * Builds and sends the custom messages one participant passes to others, and holds the worker
 * handlers that start them. Each sending function fills a CustomCtx with a kind, targets and a
 * small JSON payload and hands it to Send, which picks the frame row of that kind. BuildCustom,
 * the builder named in every row, turns the context into the message data. Recording and assistant
 * requests first let ChooseHost pick the receiver, while annotations and answers go to the
 * participant the caller names. Nothing is kept between calls: the conference record is looked up
 * anew each time.
 */
#include "solvane_custom_trans.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "solvane_cmd_frame.h"
#include "solvane_conf_basic.h"
#include "solvane_helper.h"
#include "wss_opr_type.h"

namespace {

// The value is the row index in both kKinds and kRows, and K_COUNT sizes them. A new kind needs a
// row at the same position in both tables; a row put elsewhere would shift later kinds onto other
// message names and operation types.
enum CustomKind : uint32_t {
    K_ANNOTATION_REQUEST = 0,
    K_ANNOTATION_RESPONSE,
    K_LOCAL_RECORD_REQUEST,
    K_CLOUD_RECORD_REQUEST,
    K_ASSISTANT_REQUEST,
    K_LOCAL_RECORD_ANSWER,
    K_CLOUD_RECORD_ANSWER,
    K_ASSISTANT_ANSWER,
    K_ECHO_DETECTION,
    K_SHARE_FAILED,
    K_COUNT,
};

/* What a send of one kind is given. */
struct CustomCtx {
    // Has no default and indexes both tables directly, so it must be set before Send and stay
    // below K_COUNT.
    uint32_t kind;
    std::vector<std::string> targets;
    Json::Value payload{Json::objectValue};
};

struct KindRow {
    const char *msgId;
    uint32_t msgType;
    uint32_t transType; /* 1: to nobody listed, no "participants" */
    uint32_t sequence;  /* 1: the payload repeats the head's sequence */
};

/* Columns: "msgID", "msgType", "transType", payload sequence. */
constexpr KindRow kKinds[K_COUNT] = {
    {"ANNOTATION_REQUST", 0, 0, 1},
    {"ANNOTATION_RESPONSE", 1, 0, 1},
    {WSS_OPR_WORD(LOCAL_RECORD_PERMISSION_REQUST), 0, 0, 1},
    {WSS_OPR_WORD(START_CLOUD_RECORD_REQUEST), 0, 0, 1},
    {WSS_OPR_WORD(REQUEST_INVITE_INTELLIGNET_ASSISTANT), 0, 0, 1},
    {WSS_OPR_WORD(ANSWER_LOCAL_RECORD_PERMISSION_REQUEST), 0, 0, 1},
    {WSS_OPR_WORD(ANSWER_START_CLOUD_RECORD_REQUEST), 0, 0, 1},
    {WSS_OPR_WORD(ANSWER_INVITE_INTELLIGENT_ASSITANT_REQUEST), 0, 0, 1},
    {WSS_OPR_WORD(ECHO_DETECTION), 0, 0, 1},
    {"START_SHARE_FAILED", 0, 1, 0},
};

// Takes the conference and the sender from record, and the rest from the CustomCtx that Send put
// into args->ctx. It returns 0 in each case, as nothing here can fail a message.
uint32_t BuildCustom(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    const auto *ctx = static_cast<const CustomCtx *>(args->ctx);
    const KindRow &k = kKinds[ctx->kind];
    // A copy, because the context is const here while the sequence has to be added. When
    // args->sequence is null the payload goes out without one.
    Json::Value payload = ctx->payload;
    if (k.sequence != 0 && args->sequence != nullptr) {
        payload["sequence"] = args->sequence;
    }
    Json::Value &d = *data;
    d["conferenceID"] = record->confId;
    d["from"] = record->participantId;
    d["transType"] = k.transType;
    if (k.transType == 0) {
        // With transType 0 the list is written even if no target was added, then as an empty
        // array; with 1 the member is left out altogether.
        Json::Value list(Json::arrayValue);
        for (const std::string &t : ctx->targets) {
            list.append(t);
        }
        d["participants"] = list;
    }
    d["msgType"] = k.msgType;
    d["msgID"] = k.msgId;
    // The payload travels as JSON text inside a string member, not as a nested object, so "msg"
    // has to be parsed a second time by whoever reads it. A local recording request with sequence
    // "7" carries "requestLocalRecordPermission" 1 and "sequence" "7" in that text.
    d["msg"] = payload.toStyledString();
    return 0;
}

// Command word, action, time-out and builder are the same for each kind, so the messages are told
// apart by the "msgID" in their data. On this side the operation type separates them, except for
// the two annotation kinds, which share one.
#define CUSTOM_ROW(opr, flags) \
    {WSS_OPR_WORD(CUSTOM_TRANS), "ConfControl", (opr), CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY, BuildCustom, \
     CMD_F_DATA_SEQUENCE | (flags)}

/* Frame rows by kind (index = CustomKind); the operation type selects the
 * result row. Echo detection carries no handle, and its type has no result
 * row: neither a reply nor an expiry reports anything. */
const CmdRow kRows[K_COUNT] = {
    CUSTOM_ROW(WSS_OPR_CUSTOM_TRANS, 0),
    CUSTOM_ROW(WSS_OPR_CUSTOM_TRANS, 0),
    CUSTOM_ROW(WSS_OPR_LOCAL_RECORD_PERMISSION_REQUST, 0),
    CUSTOM_ROW(WSS_OPR_START_CLOUD_RECORD_REQUEST, 0),
    CUSTOM_ROW(WSS_OPR_REQUEST_INVITE_INTELLIGNET_ASSISTANT, 0),
    CUSTOM_ROW(WSS_OPR_ANSWER_LOCAL_RECORD_PERMISSION_REQUEST, 0),
    CUSTOM_ROW(WSS_OPR_ANSWER_START_CLOUD_RECORD_REQUEST, 0),
    CUSTOM_ROW(WSS_OPR_ANSWER_INVITE_INTELLIGENT_ASSITANT_REQUEST, 0),
    CUSTOM_ROW(WSS_OPR_ECHO_DETECTION, CMD_F_NO_OPR_HANDLE),
    CUSTOM_ROW(WSS_OPR_SHARE_STATUS, 0),
};

// ctx and text are passed on as plain pointers, and ctx is a local of the calling function, so
// both have to stay valid until solvane_SendCmd returns.
uint32_t Send(uint32_t handle, CustomCtx *ctx, const char *text)
{
    CmdArgs args{};
    args.handle = handle;
    args.ctx = ctx;
    args.text = text;
    return solvane_SendCmd(&kRows[ctx->kind], &args);
}

// Looks for one number in a comma-separated list, reading at most 1024 characters. Pieces are
// compared as whole numbers: in "18,19,35" a wanted 19 matches the second piece, while "190" would
// not match. An empty list gives one empty piece and so false.
bool HasCapability(const char *caps, uint32_t wanted)
{
    std::string list(caps, strnlen(caps, 1024));
    size_t pos = 0;
    while (pos <= list.size()) {
        size_t end = list.find(',', pos);
        std::string piece = list.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        char *stop = nullptr;
        long v = std::strtol(piece.c_str(), &stop, 10);
        // strtol must have used the piece up to its end, so "19x" is no match. Blanks before the
        // number are skipped by strtol, blanks after it make the piece fail.
        if (!piece.empty() && stop != piece.c_str() && *stop == '\0' && v == static_cast<long>(wanted)) {
            return true;
        }
        if (end == std::string::npos) {
            break;
        }
        pos = end + 1;
    }
    return false;
}

/* A capable chairman, else a capable co-host: 0 and *target, or the code
 * after posting failEvent (as (handle, code) or, with codeFirst, (code, 0)). */
uint32_t ChooseHost(ConfBasic *record, uint32_t handle, uint32_t capability, uint32_t failEvent, bool codeFirst,
                    std::string *target)
{
    // The event carries the exact cause and the return value a coarser one: 414100065 to 414100068
    // go into the event, while the caller gets CONFCTRL_ERR_PARTICIPANT for all four.
    auto fail = [&](uint32_t code, uint32_t ret) {
        if (codeFirst) {
            (void)CONFCTRL_MSG_PostEvent(failEvent, code, 0, 0, nullptr, 0);
        } else {
            (void)CONFCTRL_MSG_PostEvent(failEvent, handle, code, 0, nullptr, 0);
        }
        return ret;
    };
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return fail(CONFCTRL_ERR_NO_CONF, CONFCTRL_ERR_NO_CONF);
    }
    // Checked before the list is read: a chairman has no host to ask, whoever else is present.
    if (record->selfRole == 1) {
        CC_ERR("self is chairman");
        return fail(414100065, CONFCTRL_ERR_PARTICIPANT);
    }
    // The pointers hold capable hosts, the flags hosts of any capability. Keeping them apart
    // separates the two failures after the loop: no host present (414100067) and a host present
    // but none capable (414100068).
    const Participant *chair = nullptr;
    const Participant *cohost = nullptr;
    bool chairExists = false;
    bool cohostExists = false;
    const CONFCTRL_S_CONF_STATUS &st = record->status;
    // A null participant list is treated as empty whatever the count says, and ends as 414100067.
    for (uint32_t i = 0; st.participants != nullptr && i < st.participantCount; ++i) {
        const Participant &p = st.participants[i];
        if (p.is_self != 0) {
            if (p.is_cohost != 0) {
                return fail(414100066, CONFCTRL_ERR_PARTICIPANT);
            }
            continue;
        }
        bool capable = HasCapability(p.client_capabilities, capability);
        // Only entries with state 0 count as present. The role is tested first, so a chairman also
        // flagged as co-host is taken as chairman.
        if (p.role == 1 && p.state == 0) {
            chairExists = true;
            if (capable) {
                chair = &p;
            }
        } else if (p.is_cohost != 0 && p.state == 0) {
            cohostExists = true;
            if (capable) {
                cohost = &p;
            }
        }
        // A capable chairman ends the search at once. A capable co-host ends it only once a
        // chairman was seen, since a capable chairman may still follow. Example: co-host A and
        // then chairman B, both capable, gives B; if B lacks the capability, A is kept.
        if (chair != nullptr || (chairExists && cohost != nullptr)) {
            break;
        }
    }
    if (!chairExists && !cohostExists) {
        CC_ERR("has no cohost or chairman");
        return fail(414100067, CONFCTRL_ERR_PARTICIPANT);
    }
    if (chair == nullptr && cohost == nullptr) {
        CC_ERR("has no support cohost or chairman");
        return fail(414100068, CONFCTRL_ERR_PARTICIPANT);
    }
    const Participant *t = chair != nullptr ? chair : cohost;
    // Copied out of the record with the field size as bound, so an id that fills the field without
    // a NUL is still taken whole.
    target->assign(t->pId, strnlen(t->pId, sizeof(t->pId)));
    return 0;
}

// Shared by the three requests to a host. A missing record is left to ChooseHost, which also posts
// failEvent, so after its failure the event is already out and only the code is returned.
// Otherwise the payload gets the given member set to 1.
uint32_t RequestHost(uint32_t handle, uint32_t kind, uint32_t capability, uint32_t failEvent, bool codeFirst,
                     const char *member)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    CustomCtx ctx;
    ctx.kind = kind;
    std::string target;
    uint32_t ret = ChooseHost(record, handle, capability, failEvent, codeFirst, &target);
    if (ret != 0) {
        return ret;
    }
    ctx.targets.push_back(target);
    ctx.payload[member] = 1;
    return Send(handle, &ctx, nullptr);
}

// A missing conference and a null pid both give CONFCTRL_ERR_NO_CONF; an empty pid gives
// CONFCTRL_ERR_PARTICIPANT. Unlike ChooseHost, these refusals post no event, so the return value
// is the only sign of them. pid must end in a NUL, as it is copied as a C string.
uint32_t Annotation(uint32_t handle, uint32_t kind, const char *pid, const char *member, uint32_t value)
{
    if (solvane_GetConfBasicByHandle(handle) == nullptr || pid == nullptr) {
        CC_ERR("get conf basic failed or pid is null: handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    if (pid[0] == '\0') {
        CC_ERR("pid is empty");
        return CONFCTRL_ERR_PARTICIPANT;
    }
    CustomCtx ctx;
    ctx.kind = kind;
    ctx.targets.push_back(pid);
    ctx.payload[member] = value;
    return Send(handle, &ctx, pid);
}

// answer must not be null: it is read without a check, and the worker handlers refuse a null body
// before calling. The id is bounded by its field size, so it needs no closing NUL.
uint32_t Answer(uint32_t handle, uint32_t kind, const CONFCTRL_S_CUSTOM_TRANS_ANSWER *answer)
{
    if (solvane_GetConfBasicByHandle(handle) == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    CustomCtx ctx;
    ctx.kind = kind;
    ctx.targets.emplace_back(answer->participantID, strnlen(answer->participantID, sizeof(answer->participantID)));
    ctx.payload["answerType"] = answer->answerType;
    return Send(handle, &ctx, nullptr);
}

}  // namespace

uint32_t solvane_RequestAnnotaion(uint32_t handle, const char *pid)
{
    return Annotation(handle, K_ANNOTATION_REQUEST, pid, "openAnno", 1);
}

uint32_t solvane_ResponseAnnotaion(uint32_t handle, uint32_t result, const char *pid)
{
    return Annotation(handle, K_ANNOTATION_RESPONSE, pid, "result", result);
}

// Both recording requests post a failed choice as (code, 0), without the handle, while the
// assistant request posts (handle, code). A reader of these events has to take the parameters
// accordingly.
uint32_t solvane_RequestLocalRecordPermission(uint32_t handle)
{
    return RequestHost(handle, K_LOCAL_RECORD_REQUEST, CUSTOM_CAP_LOCAL_RECORD,
                       CONFCTRL_E_EVT_REQUEST_LOCAL_RECORD_PERMISSION_PARAM_RESULT, true,
                       "requestLocalRecordPermission");
}

uint32_t solvane_RequestStartCloudRecord(uint32_t handle)
{
    return RequestHost(handle, K_CLOUD_RECORD_REQUEST, CUSTOM_CAP_CLOUD_RECORD,
                       CONFCTRL_E_EVT_REQUEST_START_CLOUD_RECORD_PARAM_RESULT, true, "requestLocalRecordPermission");
}

uint32_t solvane_RequestInviteIntelligentAssistant(uint32_t handle)
{
    return RequestHost(handle, K_ASSISTANT_REQUEST, CUSTOM_CAP_ASSISTANT,
                       CONFCTRL_E_EVT_REQUEST_INVITE_INTELLIGENT_ASSISTANT_RESULT, false,
                       "requestInviteIntelligentAssistant");
}

uint32_t solvane_AnswerLocalRecordPermissionRequest(uint32_t handle, const CONFCTRL_S_CUSTOM_TRANS_ANSWER *answer)
{
    return Answer(handle, K_LOCAL_RECORD_ANSWER, answer);
}

uint32_t solvane_AnswerStartCloudRecordRequest(uint32_t handle, const CONFCTRL_S_CUSTOM_TRANS_ANSWER *answer)
{
    return Answer(handle, K_CLOUD_RECORD_ANSWER, answer);
}

uint32_t solvane_AnswerInviteIntelligentAssistantRequest(uint32_t handle, const CONFCTRL_S_CUSTOM_TRANS_ANSWER *answer)
{
    return Answer(handle, K_ASSISTANT_ANSWER, answer);
}

// A null or short body, or a target count of 0, is treated as nothing to do and returns 0. The
// length is tested before targetCount is read, and it also keeps the subtraction below from
// wrapping.
uint32_t solvane_EchoDetection(const CONFCTRL_S_ECHO_DETECTION_PARAM *param, uint32_t bodyLen)
{
    const size_t head = offsetof(CONFCTRL_S_ECHO_DETECTION_PARAM, targetIds);
    if (param == nullptr || bodyLen < head || param->targetCount == 0) {
        CC_INFO("echo_param == nullptr || echo_param->targetCount == 0");
        return 0;
    }
    // The body decides how many ids exist: a count past it is not believed.
    const uint32_t held = static_cast<uint32_t>((bodyLen - head) / CONFCTRL_ECHO_ID_LEN);
    // Only whole ids count. With room for two and a half ids, held is 2; a targetCount of 5 is
    // then cut to 2 and logged, and a targetCount of 1 stays 1.
    const uint32_t count = param->targetCount < held ? param->targetCount : held;
    if (count < param->targetCount) {
        CC_ERR("echo detection claims %u targets, body holds %u", param->targetCount, held);
    }
    // The request names no conference: it is for the one in use.
    const ConfBasic *record = solvane_GetUsedConfBasic();
    if (record == nullptr) {
        CC_ERR("get conf basic failed");
        return CONFCTRL_ERR_NO_CONF;
    }
    CustomCtx ctx;
    ctx.kind = K_ECHO_DETECTION;
    for (uint32_t i = 0; i < count; ++i) {
        ctx.targets.emplace_back(param->targetIds[i], strnlen(param->targetIds[i], CONFCTRL_ECHO_ID_LEN));
    }
    ctx.payload["echoParticipantId"] =
        std::string(param->echoParticipantId, strnlen(param->echoParticipantId, CONFCTRL_ECHO_ID_LEN));
    return Send(record->uiHandle, &ctx, nullptr);
}

// Names no target: the transType 1 of this kind leaves "participants" out, and its payload carries
// no sequence.
uint32_t solvane_StartShareFailed(uint32_t handle)
{
    if (solvane_GetConfBasicByHandle(handle) == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    CustomCtx ctx;
    ctx.kind = K_SHARE_FAILED;
    ctx.payload["shareStatus"] = 0;
    return Send(handle, &ctx, nullptr);
}

// ---- worker handlers

#define BODY_OR_REFUSE(body)                                                                                           \
    if ((body) == nullptr) {                                                                                           \
        CC_ERR("body is null");                                                                                        \
        return CONFCTRL_ERR_PARAM;                                                                                     \
    }

// In the handlers that use p1 it is the conference handle. Those that need a body refuse a null
// one with CONFCTRL_ERR_PARAM, since the functions behind them read it.
uint32_t ProcRequestAnnotation(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    BODY_OR_REFUSE(body);
    return solvane_RequestAnnotaion(p1, static_cast<const char *>(body));
}
// p2 is the result put into the payload as it stands.
uint32_t ProcResponseAnnotation(uint32_t p1, uint32_t p2, uint32_t, void *body, uint32_t)
{
    BODY_OR_REFUSE(body);
    return solvane_ResponseAnnotaion(p1, p2, static_cast<const char *>(body));
}
uint32_t ProcRequestLocalRecordPermission(uint32_t p1, uint32_t, uint32_t, void *, uint32_t)
{
    return solvane_RequestLocalRecordPermission(p1);
}
uint32_t ProcRequestStartCloudRecord(uint32_t p1, uint32_t, uint32_t, void *, uint32_t)
{
    return solvane_RequestStartCloudRecord(p1);
}
uint32_t ProcAnswerLocalRecordPermission(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    BODY_OR_REFUSE(body);
    return solvane_AnswerLocalRecordPermissionRequest(p1, static_cast<const CONFCTRL_S_CUSTOM_TRANS_ANSWER *>(body));
}
uint32_t ProcAnswerStartCloudRecord(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    BODY_OR_REFUSE(body);
    return solvane_AnswerStartCloudRecordRequest(p1, static_cast<const CONFCTRL_S_CUSTOM_TRANS_ANSWER *>(body));
}
// The one handler that passes bodyLen on, because its body holds a variable number of ids. p1 is
// ignored, as the conference in use is taken instead.
uint32_t ProcEchoDetection(uint32_t, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    BODY_OR_REFUSE(body);
    return solvane_EchoDetection(static_cast<const CONFCTRL_S_ECHO_DETECTION_PARAM *>(body), bodyLen);
}
uint32_t ProcStartShareFailed(uint32_t p1, uint32_t, uint32_t, void *, uint32_t)
{
    return solvane_StartShareFailed(p1);
}
uint32_t ProcRequestInviteAssistant(uint32_t p1, uint32_t, uint32_t, void *, uint32_t)
{
    return solvane_RequestInviteIntelligentAssistant(p1);
}
uint32_t ProcAnswerInviteAssistant(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    BODY_OR_REFUSE(body);
    return solvane_AnswerInviteIntelligentAssistantRequest(p1,
                                                           static_cast<const CONFCTRL_S_CUSTOM_TRANS_ANSWER *>(body));
}
