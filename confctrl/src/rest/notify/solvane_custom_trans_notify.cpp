/*
 * Routes a custom message by its exact "msgID" and turns it into client events. The request and
 * answer kinds in the table share one handler, and the kinds tested after the table need the
 * conference record or a different event body. The table kinds and the echo report carry their
 * details as JSON text inside the "msg" string, so that string is parsed a second time before an
 * event is posted. A failed share start instead changes the conference record and publishes the
 * status again. Null records, unknown ids and empty payloads end with 0 and no event.
 */
#include "solvane_custom_trans_notify.h"

#include <cstring>
#include <string>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "participant_manager.h"
#include "solvane_conf_server_cmd.h"
#include "solvane_conf_status.h"
#include "solvane_helper.h"
#include "wss_opr_type.h"

namespace {

/* "msg" parsed: 0 and *payload set; 0 with payload null for an empty text
 * (nothing to do); parseFailed for a text that is no object. */
uint32_t ParsePayload(const Json::Value &data, Json::Value *payload, bool *present, uint32_t parseFailed)
{
    *present = false;
    const std::string text = GetJsonStdString(GetJsonMember(data, "msg"));
    if (text.empty()) {
        return 0;
    }
    // Text that parses to an array or a bare number is refused too, because the callers look up
    // members by name.
    if (!SafeParseJson(text.c_str(), payload) || !payload->isObject()) {
        CC_ERR("json parse failed");
        return parseFailed;
    }
    *present = true;
    return 0;
}

/* A request or answer: the event carries the sender's id and, where the
 * kind has one, the payload member as param1. */
struct FromRow {
    const char *msgId;
    const char *member; /* null: param1 0 */
    uint32_t event;
};

/* Columns: "msgID" (exact), payload member read as param1, event. */
constexpr FromRow kFromRows[] = {
    {"ANNOTATION_REQUST", "openAnno", CONFCTRL_E_EVT_HANDLE_REQUEST_ANNOTATION},
    {"ANNOTATION_RESPONSE", "result", CONFCTRL_E_EVT_RESPONSE_ANNOTATION_NOTIFY},
    {WSS_OPR_WORD(START_CLOUD_RECORD_REQUEST), nullptr, CONFCTRL_E_EVT_HANDLE_REQUEST_START_CLOUD_RECORD},
    {WSS_OPR_WORD(LOCAL_RECORD_PERMISSION_REQUST), nullptr, CONFCTRL_E_EVT_HANDLE_REQUEST_LOCAL_RECORD_PERMISSION},
    {WSS_OPR_WORD(ANSWER_START_CLOUD_RECORD_REQUEST), "answerType", CONFCTRL_E_EVT_ANSWER_START_CLOUD_RECORD_REQUEST},
    {WSS_OPR_WORD(ANSWER_LOCAL_RECORD_PERMISSION_REQUEST), "answerType",
     CONFCTRL_E_EVT_ANSWER_LOCAL_RECORD_PERMISSION_REQUEST},
    {WSS_OPR_WORD(REQUEST_INVITE_INTELLIGNET_ASSISTANT), nullptr,
     CONFCTRL_E_EVT_HANDLE_REQUEST_INVITE_INTELLIGENT_ASSISTANT},
    {WSS_OPR_WORD(ANSWER_INVITE_INTELLIGENT_ASSITANT_REQUEST), "answerType",
     CONFCTRL_E_EVT_HANDLE_INVITE_INTELLIGNET_ASSISTANT_REQUEST},
};

// Zeroes the whole buffer first, because OnFromRow posts all 128 bytes and not just the string. A
// copy error is only logged, and the caller carries on.
void CopyFrom(const Json::Value &data, char (&from)[128])
{
    std::memset(from, 0, sizeof(from));
    uint32_t err = CopyJsonCStringValue(from, sizeof(from), GetJsonMember(data, "from"));
    if (err != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(err));
    }
}

// For example, "ANNOTATION_RESPONSE" with msg {"result":1} posts its event with param1 1 and the
// sender's id as body.
uint32_t OnFromRow(const FromRow &row, const Json::Value &data)
{
    Json::Value payload;
    bool present = false;
    uint32_t ret = ParsePayload(data, &payload, &present, 1);
    // Rows without a member also stop here: an empty "msg" posts nothing even though no value
    // would be read from it.
    if (!present) {
        return ret;
    }
    // A missing member counts as 0. The cast below wraps negatives, so -1 arrives as 4294967295.
    int32_t value = row.member != nullptr ? GetJsonIntValue(GetJsonMember(payload, row.member), 0) : 0;
    char from[128];
    CopyFrom(data, from);
    (void)CONFCTRL_MSG_PostEvent(row.event, static_cast<uint32_t>(value), 0, 0, from, sizeof(from));
    return 0;
}

uint32_t OnEchoDetection(const ConfBasic *record, const Json::Value &data)
{
    Json::Value payload;
    bool present = false;
    uint32_t ret = ParsePayload(data, &payload, &present, CONFCTRL_ERR_JSON_PARSE);
    if (!present) {
        return ret;
    }
    // This body is as long as the id plus its terminator: "abc" is posted as 4 bytes, an empty id
    // as 1.
    const std::string id = GetJsonStdString(GetJsonMember(payload, "echoParticipantId"));
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_ECHO_DETECTION, record->uiHandle, 0, 0, id.c_str(),
                                 static_cast<uint32_t>(id.size() + 1));
    return 0;
}

/* The sender could not start its share: the sharer recorded for it goes. A
 * sender that is not in the list, or not the recorded sharer, changes
 * nothing. */
uint32_t OnTransferShareStatus(ConfBasic *record, const Json::Value &data)
{
    char from[128];
    CopyFrom(data, from);
    Participant *p = ParticipantManager::GetInstance().GetParticipantByPid(&record->status, from);
    if (p == nullptr) {
        CC_ERR("share userId not existed. from: %s", from);
        return 1;
    }
    CC_LOG_PRIV(MAV_LOG_INFO, "shareState: %d, acShareParticipantID: %s, sharePid: %s", static_cast<int>(p->share),
                record->acShareParticipantID, from);
    // The test for an empty sender matters because an empty id would equal an empty recorded
    // sharer.
    if (p->share != 0 && from[0] != '\0' &&
        strncmp(record->acShareParticipantID, from, sizeof(record->acShareParticipantID)) == 0) {
        // The recorded id and the participant's flag are cleared before publishing, since the
        // publication hands out the participant array as it stands at that moment.
        std::memset(record->acShareParticipantID, 0, sizeof(record->acShareParticipantID));
        p->share = 0;
        (void)solvan_PublishConfStatus(record->uiHandle, 1);
        return 0;
    }
    return 1;
}

}  // namespace

// Returns the chosen handler's result, so a non-zero value means that a recognised message could
// not be applied.
uint32_t solvane_OnCustomTransMsg(ConfBasic *record, const Json::Value &data)
{
    if (record == nullptr) {
        return 0;
    }
    const Json::Value &idValue = GetJsonMember(data, "msgID");
    if (!idValue.isString()) {
        return 0;
    }
    const std::string id = GetJsonStdString(idValue);
    for (const FromRow &row : kFromRows) {
        if (id == row.msgId) {
            return OnFromRow(row, data);
        }
    }
    if (id == WSS_OPR_WORD(ECHO_DETECTION)) {
        return OnEchoDetection(record, data);
    }
    if (id == WSS_OPR_WORD(REPORT_POOR_NETWORK_QUALITY)) {
        return solvane_OnRecvPoorNetworkQuality(data);
    }
    if (id == "START_SHARE_FAILED") {
        return OnTransferShareStatus(record, data);
    }
    return 0;
}
