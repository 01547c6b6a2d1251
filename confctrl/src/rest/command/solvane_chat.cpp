/*
 * Sends chat messages and history queries for a conference and turns their answers into events. A
 * send keeps a small result record with its operation, so that a time-out or a late answer can
 * still name the message; the normal answer, the late one and the time-out all end in
 * PostSendResult. A query answer is parsed into an array of message records, each of which may
 * hold its own block of private users. Answer codes from the server pass through one mapping
 * before they are posted.
 */
#include "solvane_chat.h"

#include <cstring>
#include <string>

#include <safeclib/safe_mem_lib.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "mav_os_adapter.h"
#include "solvane_cmd_frame.h"
#include "solvane_helper.h"
#include "wss_opr_type.h"

// solvane_SendChatMessage hands over a block of this struct's size as oprData. If the struct
// changes without OPR_CHAT_BODY_SIZE, the build stops here.
static_assert(sizeof(CONFCTRL_S_CHAT_MESSAGE_RESULT) == OPR_CHAT_BODY_SIZE, "the operation keeps one send result");

namespace {

// Writes "conferenceID" next to "confMessage", with the private options nested as "messageOptions"
// in the message. Texts are read through the ended-field helper, and record is used without a
// test, so a row with this builder must supply the conference record.
uint32_t BuildSend(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    const auto *m = static_cast<const CONFCTRL_S_CHAT_MESSAGE *>(args->ctx);
    Json::Value msg(Json::objectValue);
    msg["clientMsgId"] = SolvaneEndedFieldText(m->clientMsgId);
    msg["senderAliasCN"] = SolvaneEndedFieldText(m->senderAliasCN);
    msg["senderAliasEN"] = SolvaneEndedFieldText(m->senderAliasEN);
    msg["channelId"] = SolvaneEndedFieldText(m->channelId);
    msg["contentType"] = Json::Value(static_cast<Json::Int>(static_cast<int32_t>(m->contentType)));
    msg["textContent"] = SolvaneEndedFieldText(m->textContent);
    Json::Value options(Json::objectValue);
    // Any nonzero value is sent as 1.
    options["isPrivate"] = m->isPrivate != 0 ? 1 : 0;
    // The user list depends on the count and the pointer, not on isPrivate: a message with
    // isPrivate 0 and two users still sends both. With no users the member is left out rather than
    // sent empty.
    if (m->privateUserCount > 0 && m->privateUsers != nullptr) {
        Json::Value users(Json::arrayValue);
        for (uint32_t i = 0; i < m->privateUserCount; ++i) {
            Json::Value u(Json::objectValue);
            u["userAgent"] = SolvaneEndedFieldText(m->privateUsers[i].userAgent);
            u["userUuid"] = SolvaneEndedFieldText(m->privateUsers[i].userUuid);
            users.append(u);
        }
        options["privateUser"] = users;
    }
    msg["messageOptions"] = options;
    msg["audienceType"] = Json::Value(static_cast<Json::Int>(static_cast<int32_t>(m->audienceType)));
    (*data)["conferenceID"] = SolvaneEndedFieldText(record->confId);
    (*data)["confMessage"] = msg;
    return 0;
}

// Message ids go out as 64-bit numbers; a narrower JSON type would cut ids above the 32-bit range.
// The start and end are passed on as given, with no check of their order.
uint32_t BuildQuery(const ConfBasic *record, const CmdArgs *args, Json::Value *data)
{
    const auto *q = static_cast<const CONFCTRL_S_QUERY_CHAT_MESSAGE *>(args->ctx);
    (*data)["conferenceID"] = SolvaneEndedFieldText(record->confId);
    (*data)["channelId"] = SolvaneEndedFieldText(q->channelId);
    (*data)["startMsgId"] = Json::Value(static_cast<Json::Int64>(q->startMsgId));
    (*data)["endMsgId"] = Json::Value(static_cast<Json::Int64>(q->endMsgId));
    return 0;
}

const CmdRow kSendRow = {WSS_OPR_WORD(SEND_MESSAGE), "ConfControl", WSS_OPR_SEND_MESSAGE, CMD_TIMEOUT_DEFAULT, 0,
                         CMD_DATA_CONF, BuildSend, 0};
const CmdRow kQueryRow = {WSS_OPR_WORD(QUERY_MESSAGE), "ConfControl", WSS_OPR_QUERY_MESSAGE, CMD_TIMEOUT_DEFAULT, 0,
                          CMD_DATA_CONF, BuildQuery, 0};

// Common exit for every send outcome. A null record posts the bare result with length 0, so the
// receiver of the event must expect a missing body.
void PostSendResult(uint32_t handle, uint32_t result, const CONFCTRL_S_CHAT_MESSAGE_RESULT *record)
{
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_SEND_CHAT_MESSAGE_RESULT, handle, result, 0, record,
                                 record != nullptr ? sizeof(*record) : 0);
}

// Maps the server's "returnCode" to a client code. A missing member is read as 0 before the
// mapping.
uint32_t ReplyCode(const Json::Value &data)
{
    return ConfCtrl_MapServerErrCode(GetJsonUIntValue(GetJsonMember(data, "returnCode"), 0), CONFCTRL_SERVER_ERR_BASE);
}

/* Largest block one allocation is asked for (what a 32-bit client can
 * address). */
constexpr size_t kMaxBlockBytes = 0x7FFFFFFFu;

/* count records of T in one adapter block; null for 0, a size past what
 * one allocation addresses, or no memory. */
template <typename T>
T *AllocRecords(uint32_t count)
{
    // Dividing the limit instead of multiplying the count keeps the test itself from overflowing:
    // for a record of 1000 bytes the largest accepted count is 2147483.
    if (count == 0 || count > kMaxBlockBytes / sizeof(T)) {
        return nullptr;
    }
    return static_cast<T *>(DRAV_MemMallocS(static_cast<size_t>(count) * sizeof(T)));
}

}  // namespace

// Returns its errors without posting an event. The null and conference checks come before the
// allocation, so those exits have nothing to release.
uint32_t solvane_SendChatMessage(uint32_t handle, const CONFCTRL_S_CHAT_MESSAGE *message)
{
    if (message == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic error, uiHandle is %u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    // Without its result record a time-out could not name the message: not sent.
    auto *kept = static_cast<CONFCTRL_S_CHAT_MESSAGE_RESULT *>(DRAV_MemMallocS(sizeof(CONFCTRL_S_CHAT_MESSAGE_RESULT)));
    if (kept == nullptr) {
        CC_ERR("mem malloc failed");
        return CONFCTRL_ERR_MALLOC;
    }
    // Only the two ids are stored, as these are what the caller needs to find its message again. A
    // failed copy is logged and the message is sent all the same.
    uint32_t errs = 0;
    errs += SolvaneCopyField(kept->clientMsgId, SolvaneEndedFieldText(message->clientMsgId).c_str()) ? 0 : 1;
    errs += SolvaneCopyField(kept->channelId, SolvaneEndedFieldText(message->channelId).c_str()) ? 0 : 1;
    if (errs != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(errs));
    }
    CmdArgs args{};
    args.handle = handle;
    // The builder reads the caller's record, including its privateUsers array, so both must stay
    // valid until solvane_SendCmd returns.
    args.ctx = message;
    // From here on the block travels with the operation; this function does not touch it after the
    // call.
    args.oprData = kept;
    return solvane_SendCmd(&kSendRow, &args);
}

// Unlike a send, a query attaches no record to its operation.
uint32_t solvane_QueryChatMessage(uint32_t handle, const CONFCTRL_S_QUERY_CHAT_MESSAGE *query)
{
    if (query == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    if (solvane_GetConfBasicByHandle(handle) == nullptr) {
        CC_ERR("get conf basic error, uiHandle is %u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    CmdArgs args{};
    args.handle = handle;
    args.ctx = query;
    return solvane_SendCmd(&kQueryRow, &args);
}

// Normal answer to a send. Here the ids come from the answer itself; without a JSON object there
// are none, so the event carries only the parse error and no record.
void solvane_OnRecvSendMessageResult(uint32_t handle, const Json::Value &data)
{
    if (!data.isObject()) {
        PostSendResult(handle, CONFCTRL_ERR_JSON_PARSE, nullptr);
        return;
    }
    CONFCTRL_S_CHAT_MESSAGE_RESULT res;
    (void)memset(&res, 0, sizeof(res));
    uint32_t result = ReplyCode(data);
    uint32_t errs = CopyJsonCStringValue(res.clientMsgId, sizeof(res.clientMsgId), GetJsonMember(data, "clientMsgId"));
    errs += CopyJsonCStringValue(res.channelId, sizeof(res.channelId), GetJsonMember(data, "channelId"));
    res.msgId = GetJsonInt64Value(GetJsonMember(data, "msgId"), 0);
    res.serverSendTime = GetJsonInt64Value(GetJsonMember(data, "serverSendTime"), 0);
    if (errs != 0) {
        CC_ERR("secure function return error ret: %u", errs);
    }
    PostSendResult(handle, result, &res);
}

// For an answer whose conference is gone. The ids come from the record kept at the send, not from
// the answer; only the code, the message id and the send time are read from data. Without a kept
// record the ids stay empty.
void solvane_OnLateSendMessageResult(uint32_t handle, const Json::Value &data, const CONFCTRL_S_CHAT_MESSAGE_RESULT *sent)
{
    CONFCTRL_S_CHAT_MESSAGE_RESULT res;
    (void)memset(&res, 0, sizeof(res));
    if (sent != nullptr) {
        res = *sent;
        // Ends both strings again, since the kept record comes from outside this function.
        res.clientMsgId[sizeof(res.clientMsgId) - 1] = '\0';
        res.channelId[sizeof(res.channelId) - 1] = '\0';
    }
    // The send fills only the two ids of the kept record, so its other two numbers hold nothing
    // usable and must not reach the event.
    res.msgId = 0;
    res.serverSendTime = 0;
    // Stands if the answer is no object; the event then still names the message.
    uint32_t result = CONFCTRL_ERR_JSON_PARSE;
    if (data.isObject()) {
        result = ReplyCode(data);
        res.msgId = GetJsonInt64Value(GetJsonMember(data, "msgId"), 0);
        res.serverSendTime = GetJsonInt64Value(GetJsonMember(data, "serverSendTime"), 0);
    }
    CC_INFO("send chat message answered without its conference, result:%u", result);
    PostSendResult(handle, result, &res);
}

// Posts a send that got no answer, with the kept ids and both numbers zero. The caller chooses the
// result code; the return value is always 0.
uint32_t Solvane_SendChatMessageTimeout(uint32_t handle, uint32_t result, const CONFCTRL_S_CHAT_MESSAGE_RESULT *record)
{
    CONFCTRL_S_CHAT_MESSAGE_RESULT res;
    (void)memset(&res, 0, sizeof(res));
    if (record != nullptr) {
        res = *record;
        res.clientMsgId[sizeof(res.clientMsgId) - 1] = '\0';
        res.channelId[sizeof(res.channelId) - 1] = '\0';
    }
    res.msgId = 0;
    res.serverSendTime = 0;
    PostSendResult(handle, result, &res);
    CC_ERR("send chat message timeout");
    return 0;
}

// Fills one message from its JSON item. out is cleared first, so it must not still own a
// privateUsers block, whose pointer would be lost. The block allocated here stays with out, and
// whoever ends up with the record has to release it.
void solvane_ParseQueryChatMessageInfo(const Json::Value &item, CONFCTRL_S_CHAT_MESSAGE *out)
{
    if (out == nullptr) {
        return;
    }
    (void)memset(out, 0, sizeof(*out));
    uint32_t errs = 0;
    errs += CopyJsonCStringValue(out->senderUserUuid, sizeof(out->senderUserUuid), GetJsonMember(item, "senderUserUuid"));
    errs += CopyJsonCStringValue(out->senderName, sizeof(out->senderName), GetJsonMember(item, "senderName"));
    errs += CopyJsonCStringValue(out->senderAliasCN, sizeof(out->senderAliasCN), GetJsonMember(item, "senderAliasCN"));
    errs += CopyJsonCStringValue(out->senderAliasEN, sizeof(out->senderAliasEN), GetJsonMember(item, "senderAliasEN"));
    errs += CopyJsonCStringValue(out->channelId, sizeof(out->channelId), GetJsonMember(item, "channelId"));
    errs += CopyJsonCStringValue(out->senderUserAgent, sizeof(out->senderUserAgent),
                                 GetJsonMember(item, "senderUserAgent"));
    errs += CopyJsonCStringValue(out->textContent, sizeof(out->textContent), GetJsonMember(item, "textContent"));
    errs += CopyJsonCStringValue(out->clientMsgId, sizeof(out->clientMsgId), GetJsonMember(item, "clientMsgId"));
    out->msgId = GetJsonInt64Value(GetJsonMember(item, "msgId"), 0);
    out->serverSendTime = GetJsonInt64Value(GetJsonMember(item, "serverSendTime"), 0);
    const Json::Value &options = GetJsonMember(item, "messageOptions");
    // Only the exact value 1 counts as private; 2 is read as 0. The content type below is narrowed
    // in the same way.
    out->isPrivate = GetJsonIntValue(GetJsonMember(options, "isPrivate"), 0) == 1 ? 1u : 0u;
    out->contentType = GetJsonIntValue(GetJsonMember(item, "contentType"), 0) == 1 ? 1u : 0u;
    const int32_t audience = GetJsonIntValue(GetJsonMember(item, "audienceType"), 0);
    // Keeps 1 and 2 and turns everything else into 0, so an audience of 3 or -1 becomes 0.
    out->audienceType = (audience == 1 || audience == 2) ? static_cast<uint32_t>(audience) : 0u;
    const Json::Value &users = GetJsonMember(options, "privateUser");
    // A list that comes with a message not marked private is ignored.
    if (out->isPrivate == 1 && users.isArray()) {
        const Json::ArrayIndex n = GetJsonArraySize(users);
        // An empty list leaves isPrivate at 1 with no users, so readers must go by
        // privateUserCount and not by the flag.
        if (n == 0) {
            CC_ERR("no private chat");
            return;
        }
        out->privateUsers = AllocRecords<CONFCTRL_S_CHAT_PRIVATE_USER>(n);
        if (out->privateUsers == nullptr) {
            CC_ERR("mem malloc failed");
            return;
        }
        // Set only once the block exists, so a nonzero count always goes with a valid pointer,
        // also after a failed allocation.
        out->privateUserCount = n;
        for (Json::ArrayIndex i = 0; i < n; ++i) {
            const Json::Value &u = GetJsonArrayItem(users, i);
            errs += CopyJsonCStringValue(out->privateUsers[i].userUuid, sizeof(out->privateUsers[i].userUuid),
                                         GetJsonMember(u, "userUuid"));
            errs += CopyJsonCStringValue(out->privateUsers[i].userAgent, sizeof(out->privateUsers[i].userAgent),
                                         GetJsonMember(u, "userAgent"));
        }
    }
    if (errs != 0) {
        CC_ERR("secure function return error ret: %d", static_cast<int>(errs));
    }
}

namespace {

/* Elements 0..count-1 of list into a new array; null (count 0) on failure. */
CONFCTRL_S_CHAT_MESSAGE *ParseMessages(const Json::Value &list, uint32_t *count)
{
    // count is read as the wanted number and written back as 0 on failure, so the caller's count
    // and pointer agree. It must not be larger than the list.
    auto *arr = AllocRecords<CONFCTRL_S_CHAT_MESSAGE>(*count);
    if (arr == nullptr) {
        CC_ERR("mem malloc failed");
        *count = 0;
        return nullptr;
    }
    // The parser clears each record before filling it, so the new block needs no clearing here.
    for (uint32_t i = 0; i < *count; ++i) {
        solvane_ParseQueryChatMessageInfo(GetJsonArrayItem(list, i), &arr[i]);
    }
    return arr;
}

}  // namespace

// Fills the channel, the latest id and the messages of one entry. out is not cleared: without a
// non-empty array, msgCount and messages keep what the caller left in them, so the caller must
// zero the record first.
void solvane_ParseLatestMessageBasicInfo(CONFCTRL_S_LATEST_CHAT_MESSAGE *out, const Json::Value &obj)
{
    if (out == nullptr) {
        CC_ERR("info is null!");
        return;
    }
    uint32_t errs = CopyJsonCStringValue(out->channelId, sizeof(out->channelId), GetJsonMember(obj, "channelId"));
    out->latestMsgId = GetJsonInt64Value(GetJsonMember(obj, "latestMsgId"), 0);
    const Json::Value &list = GetJsonMember(obj, "confMessages");
    const Json::ArrayIndex n = GetJsonArraySize(list);
    if (list.isArray() && n > 0) {
        out->msgCount = n;
        // Passing the field itself lets a failed allocation reset msgCount to 0.
        out->messages = ParseMessages(list, &out->msgCount);
    } else {
        CC_WARN("confMessages not array or size is 0");
    }
    if (errs != 0) {
        CC_ERR("secure func return err:%u", errs);
    }
}

// Posts one event per answer. An answer that is no object gives the parse error without a body;
// otherwise the record goes out even if the server reported an error or the list is unusable.
void solvane_OnRecvQueryMessageResult(uint32_t handle, const Json::Value &data)
{
    if (!data.isObject()) {
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_QUERY_CHAT_MESSAGE_RESULT, handle, CONFCTRL_ERR_JSON_PARSE, 0,
                                     nullptr, 0);
        return;
    }
    CONFCTRL_S_QUERY_CHAT_MESSAGE_RESULT res;
    (void)memset(&res, 0, sizeof(res));
    uint32_t result = ReplyCode(data);
    res.maxMsgId = GetJsonInt64Value(GetJsonMember(data, "maxMsgId"), 0);
    res.minMsgId = GetJsonInt64Value(GetJsonMember(data, "minMsgId"), 0);
    uint32_t errs = CopyJsonCStringValue(res.channelId, sizeof(res.channelId), GetJsonMember(data, "channelId"));
    res.msgCount = GetJsonUIntValue(GetJsonMember(data, "msgTotalCount"), 0);
    const Json::Value &list = GetJsonMember(data, "messageList");
    // The announced total has to be covered by the list. With a total of 3 and five elements the
    // first three are parsed; with a total of 5 and three elements none are, and the count becomes
    // 0.
    if (res.msgCount > 0 && list.isArray() && GetJsonArraySize(list) >= res.msgCount) {
        // The array's address goes out inside the event's record; this function does not release
        // it.
        res.messages = ParseMessages(list, &res.msgCount);
    } else {
        res.msgCount = 0;
    }
    if (errs != 0) {
        CC_ERR("secure function return error ret: %u", errs);
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_QUERY_CHAT_MESSAGE_RESULT, handle, result, 0, &res, sizeof(res));
}

// ---- worker handlers

uint32_t ProcSendChatMessage(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    // The row's failure event names the message; the body's users are
    // released by the row after the call.
    uint32_t ret = solvane_SendChatMessage(p1, static_cast<const CONFCTRL_S_CHAT_MESSAGE *>(body));
    // The code is logged and passed on; no event is posted here.
    if (ret != 0) {
        CC_ERR("ProcSendChatMessage uiRet:%u", ret);
    }
    return ret;
}

uint32_t ProcQueryChatMessage(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    // A local copy gives the query an aligned record for the length of the call.
    CONFCTRL_S_QUERY_CHAT_MESSAGE q;
    std::memcpy(&q, body, sizeof(q));
    uint32_t ret = solvane_QueryChatMessage(p1, &q);
    if (ret != 0) {
        CC_ERR("ProcQueryChatMessage uiRet:%u", ret);
    }
    return ret;
}

// The conference handle arrives in p2 here, not in p1 as in the two handlers above.
uint32_t ProcSendChatMessageTimeout(uint32_t, uint32_t p2, uint32_t, void *body, uint32_t bodyLen)
{
    if (body == nullptr || bodyLen < sizeof(CONFCTRL_S_CHAT_MESSAGE_RESULT)) {
        CC_ERR("body is null");
        return CONFCTRL_ERR_PARAM;
    }
    // The ids in this copy may lack their end mark; Solvane_SendChatMessageTimeout ends them
    // before posting.
    CONFCTRL_S_CHAT_MESSAGE_RESULT rec;
    std::memcpy(&rec, body, sizeof(rec));
    return Solvane_SendChatMessageTimeout(p2, CONFCTRL_ERR_TIMEOUT, &rec);
}
