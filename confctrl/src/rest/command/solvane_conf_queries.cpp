/*
 * Sends five queries to the conference servers and turns the answers into posted events. A worker
 * handler checks the message body, fills CmdArgs with the request as ctx and calls solvane_SendCmd
 * with a row of kRows, whose builder writes the request's JSON keys. Later the matching reply
 * handler reads the parsed data into a result record, posts it and wipes it. The caller's request
 * parameter has to survive between the two halves: the data-conference query keeps it in the
 * conference record, the portal queries in param1 of the command.
 */
#include "solvane_conf_queries.h"

#include <strings.h>

#include <cstring>
#include <new>
#include <string>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_request_bodies.h"
#include "confctrl_toolbox.h"
#include "confctrl_types.h"
#include "solvane_cmd_frame.h"
#include "solvane_conf_basic.h"
#include "solvane_heartbeat.h"
#include "solvane_helper.h"
#include "solvane_join_params.h"
#include "solvane_opr_result.h"
#include "solvane_settings_link.h"
#include "wss_opr_type.h"

namespace {

/* The data-conference query carries the user token, not the conference's. */
uint32_t BuildDataConf(const ConfBasic *record, const CmdArgs *, Json::Value *data)
{
    // This row starts from CMD_DATA_EMPTY, so both ids have to be written here. The other rows
    // start from CMD_DATA_CONF and their builders only add or replace keys.
    Json::Value &d = *data;
    d["conferenceID"] = SolvaneEndedFieldText(record->confId);
    d["participantID"] = SolvaneEndedFieldText(record->participantId);
    d["token"] = solvane_GetAuthToken();
    d["lang"] = "1033";
    return 0;
}

/* ctx: the join query request; its conference id replaces the record's. */
uint32_t BuildJoinQuery(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    // ctx is untyped, so the cast is right only while ProcQueryConfInfoForJoin is the sender of
    // this row. A sender with another record type needs its own builder.
    const auto *req = static_cast<const CONFCTRL_S_QUERY_CONF_INFO_FOR_JOIN_PARAM *>(args->ctx);
    Json::Value &d = *data;
    d["conferenceID"] = SolvaneEndedFieldText(req->conferenceID);
    d["password"] = SolvaneEndedFieldText(req->password);
    d["random"] = SolvaneEndedFieldText(req->random);
    return 0;
}

/* ctx: the portal query request. */
uint32_t BuildPortalQuery(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    // Serves both portal rows, which differ only in command word and operation type. requestParam
    // is not sent to the server; it travels in param1 instead.
    const auto *req = static_cast<const CONFCTRL_S_REGION_CONTROL_QUERY_PARAM *>(args->ctx);
    (*data)["conferenceID"] = SolvaneEndedFieldText(req->conferenceID);
    (*data)["password"] = SolvaneEndedFieldText(req->password);
    return 0;
}

/* ctx: the pre-leave request. */
uint32_t BuildPreLeave(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    // The leave type is used twice: here as a JSON key, and in ProcPreLeaveConf as param1 of the
    // command.
    const auto *req = static_cast<const CONFCTRL_S_PRE_LEAVE_CONF_PARAM *>(args->ctx);
    (*data)["leaveType"] = Json::Value(static_cast<Json::UInt>(req->leaveType));
    (*data)["targetBreakoutID"] = SolvaneEndedFieldText(req->targetBreakoutID);
    return 0;
}

// The values index kRows, so a new row goes to the same position in both. ROW_COUNT sizes the
// array: a row forgotten in the table still compiles and leaves a zeroed entry at the end.
enum RowId : uint32_t {
    ROW_DATA_CONF = 0,
    ROW_JOIN_QUERY,
    ROW_PORTAL,
    ROW_PORTAL_EX,
    ROW_PRELEAVE,
    ROW_COUNT,
};

// Shared by all rows of this table. Inside the template BodyRecord further down, the type
// parameter of the same name hides this constant.
constexpr uint32_t T = CMD_TIMEOUT_DEFAULT;

/* Columns: command, action, operation type, time-out, failed-retry, data
 * base, builder, flags (see CmdRow). Index = RowId. */
const CmdRow kRows[ROW_COUNT] = {
    {WSS_OPR_WORD(QUERY_DATA_CONF_PARAM), "ConfControl", WSS_OPR_QUERY_DATA_CONF_PARAM, T, 0, CMD_DATA_EMPTY,
     BuildDataConf, 0},
    {WSS_OPR_WORD(QUERY_CONF_INFO_FOR_JOIN), "ConfControl", WSS_OPR_QUERY_CONF_INFO_FOR_JOIN, T, 0, CMD_DATA_CONF,
     BuildJoinQuery, 0},
    {WSS_OPR_WORD(QUERY_OFFLINE_CONTROL_PORTAL_INFO), "ConfControl", WSS_OPR_QUERY_OFFLINE_CONTROL_PORTAL_INFO, T, 0,
     CMD_DATA_CONF, BuildPortalQuery, 0},
    {WSS_OPR_WORD(QUERY_OFFLINE_CONTROL_PORTAL_INFO_EX), "ConfControl", WSS_OPR_QUERY_OFFLINE_CONTROL_PORTAL_INFO_EX, T,
     0, CMD_DATA_CONF, BuildPortalQuery, 0},
    {WSS_OPR_WORD(PRELEAVE), "ConfControl", WSS_OPR_PRELEAVE, T, 0, CMD_DATA_CONF, BuildPreLeave, 0},
};

// Callers must test for null; the ones here turn it into CONFCTRL_ERR_NO_CONF before anything is
// sent.
ConfBasic *RecordOrLog(uint32_t handle)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
    }
    return record;
}

/* The portal queries come with handle 0: the conference in use. */
uint32_t PortalHandle(uint32_t handle)
{
    // A handle other than 0 is passed on unchecked. For example 7 stays 7, 0 becomes 12 when the
    // conference in use has handle 12, and 0 stays 0 when none is in use, which leaves the failure
    // to solvane_SendCmd.
    if (handle != 0) {
        return handle;
    }
    const ConfBasic *used = solvane_GetUsedConfBasic();
    return used != nullptr ? used->uiHandle : 0;
}

// param1 carries requestParam so that the answer handler can give it back in the event, where it
// reads uiParam1 of the operation.
uint32_t SendPortalQuery(RowId row, uint32_t handle, const CONFCTRL_S_REGION_CONTROL_QUERY_PARAM *req)
{
    CmdArgs args{};
    args.handle = PortalHandle(handle);
    args.param1 = req->requestParam;
    args.ctx = req;
    return solvane_SendCmd(&kRows[row], &args);
}

/* The module code of "returnCode" when it is an unsigned integer, else def. */
uint32_t MappedCode(const Json::Value &data, uint32_t def)
{
    // A missing code, a string or a negative number yields def, so the caller decides what silence
    // means: the join query passes 0 and takes it as success, the portal queries pass
    // CONFCTRL_ERR_NO_RESULT_CODE and take it as failure.
    const Json::Value &rc = GetJsonMember(data, "returnCode");
    return rc.isUInt() ? ConfCtrl_MapServerErrCode(GetJsonUIntValue(rc, 0), CONFCTRL_SERVER_ERR_BASE) : def;
}

/* Whether a data-conference answer names this conference and this client
 * (or every participant); *missing: it names no conference or participant. */
bool AnswerNamesUs(const ConfBasic *record, const Json::Value &data, bool *missing)
{
    *missing = false;
    // Both ids are gathered first from the top level and then from "dataConfParam", whose string
    // values win. The comparison comes last, so a nested id can overrule a top-level one that
    // would have matched.
    std::string pid = GetJsonStdString(GetJsonMember(data, "participantID"));
    std::string confId;
    // There is no break, so the last spelling present wins: with "confId" A and "conferenceID" B
    // the result is B.
    for (const char *key : {"confId", "conferenceId", "conferenceID"}) {
        const Json::Value &v = GetJsonMember(data, key);
        if (v.isString()) {
            confId = GetJsonStdString(v);
        }
    }
    const Json::Value &inner = GetJsonMember(data, "dataConfParam");
    if (inner.isObject()) {
        if (GetJsonMember(inner, "confId").isString()) {
            confId = GetJsonStdString(GetJsonMember(inner, "confId"));
        }
        if (GetJsonMember(inner, "participantID").isString()) {
            pid = GetJsonStdString(GetJsonMember(inner, "participantID"));
        }
    }
    // Kept apart from a mismatch because the caller reacts differently: an answer without ids ends
    // the request with an error event, one that names someone else is dropped without an event.
    if (confId.empty() || pid.empty()) {
        CC_INFO("no confid or ParticipantID");
        *missing = true;
        return false;
    }
    if (confId != SolvaneEndedFieldText(record->confId)) {
        CC_INFO("solvane_CheckCmd confid in cb [%s] is not the same as msg[%s]", record->confId, confId.c_str());
        return false;
    }
    // "allParticipant" is accepted in place of the own id, but only after the conference id has
    // matched.
    if (pid != SolvaneEndedFieldText(record->participantId) && pid != "allParticipant") {
        CC_INFO("solvane_CheckCmd ParticipantID in cb [%s] is not the same as msg[%s]", record->participantId,
                pid.c_str());
        return false;
    }
    return true;
}

}  // namespace

// The parameter is stored before the send because the reply handler takes it from the record, not
// from the command. There is one slot for each record, so a second query before the first answer
// replaces the value that both answers report.
uint32_t solvane_GetDataConfParam(uint32_t handle, uint32_t requestParameter)
{
    ConfBasic *record = RecordOrLog(handle);
    if (record == nullptr) {
        return CONFCTRL_ERR_NO_CONF;
    }
    record->dataConfReqParam = requestParameter;
    CmdArgs args{};
    args.handle = handle;
    return solvane_SendCmd(&kRows[ROW_DATA_CONF], &args);
}


// ---- answers

void solvane_OnRecvDataConfParam(const Json::Value &data, const std::string &word, uint32_t requestParameter)
{
    if (!data.isObject()) {
        CC_ERR("solvane_OnRecvDataConfParam::json parse failed");
        return;
    }
    // The parentheses zero the record, so fields that the parser does not set stay 0 or empty.
    auto *params = new (std::nothrow) CONFCTRL_S_DATACONF_PARAMS();
    if (params == nullptr) {
        CC_ERR("malloc pstDataConfParams failed");
        return;
    }
    // For the word "QueryDataConfParam" the parameters sit one level down in "dataConfParam"; for
    // other words the object itself holds them.
    const Json::Value &info = word == "QueryDataConfParam" ? GetJsonMember(data, "dataConfParam") : data;
    Solvane_ParseBigDataParam(params, info);
    params->reqParam = requestParameter;
    CC_LOG_PRIV(MAV_LOG_INFO,
                "solvane_OnRecvDataConfParam:: M:%u, T:%u, role:%u, conf_id:%s, user_id:%s, data_codec_ver:%s "
                "server_ip:%s,sbc_addr:%s",
                params->m, params->t, params->role, params->confId, params->userId, params->dataCodecVer,
                params->serverIp, params->sbcServerAddress);
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_DATACONF_PARAMS_RESULT, 0, 0, 0, params, sizeof(*params));
    // The record still belongs to this function after the post. It is wiped before the delete, as
    // the memory can't be touched afterwards.
    solvane_WipeBytes(params, sizeof(*params));
    delete params;
}

// Checks the code first, then whether the answer is meant for this conference, and only then
// parses it. The failure events carry the handle first and the code second, whereas the success
// event carries zeros and the parameter record. HEARTBEAT_CONF_ENDED posts nothing here.
bool solvane_OnRecvQueryDataConfParamReply(const CtrlReply *r)
{
    if (r->code != 0) {
        CC_ERR("QueryDataConfParam returnCode:%u,reason:%s", r->code, r->returnDesc->c_str());
        if (r->code != HEARTBEAT_CONF_ENDED) {
            (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_DATACONF_PARAMS_RESULT, r->record->uiHandle, r->code, 0,
                                         nullptr, 0);
        }
        return true;
    }
    bool missing = false;
    if (!AnswerNamesUs(r->record, *r->data, &missing)) {
        CC_INFO("solvane_OnRecvConfCtrlInfo check cmd failed,strOprType:%s", r->word->c_str());
        if (missing) {
            // Our request's answer, too short to use: the request still ends.
            (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_DATACONF_PARAMS_RESULT, r->record->uiHandle,
                                         CONFCTRL_ERR_JSON_MEMBER, 0, nullptr, 0);
        }
        return true;
    }
    solvane_OnRecvDataConfParam(*r->data, *r->word, r->record->dataConfReqParam);
    return true;
}

// The event is posted on every path with a full record, so the receiver has to go by the code.
// With unreadable data, a reply code of 5 is posted as 5 and a reply code of 0 becomes
// CONFCTRL_ERR_JSON_PARSE.
bool solvane_OnRecvQueryConfInfoForJoinReply(const CtrlReply *r)
{
    CONFCTRL_S_QUERY_CONF_INFO_FOR_JOIN_RESULT res;
    (void)memset(&res, 0, sizeof(res));
    const Json::Value &data = *r->data;
    // An answer without readable data is a failure, never a silent success.
    uint32_t code = r->code != 0 ? r->code : CONFCTRL_ERR_JSON_PARSE;
    if (data.isObject()) {
        // Once the data is an object, its own "returnCode" replaces the reply's code, and an
        // object without one counts as success.
        code = MappedCode(data, 0);
        const Json::Value &mode = GetJsonMember(data, "confMode");
        if (mode.isString()) {
            // Case is ignored, and any string other than "COMMON" gives 1. Without a "confMode"
            // string the field keeps the 0 of the memset, the same value as for "COMMON".
            res.confMode = strcasecmp(GetJsonCStringValue(mode), "COMMON") == 0 ? 0 : 1;
        }
        // A failed copy is only logged; the code in the event does not change.
        uint32_t e = CopyJsonCStringValue(res.password, sizeof(res.password), GetJsonMember(data, "password"));
        if (e != 0) {
            CC_ERR("secure func return err:%u", e);
        }
    }
    CC_INFO("len :%u", static_cast<uint32_t>(strnlen(res.password, sizeof(res.password))));
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_QUERY_CONF_INFO_FOR_JOIN_RESULT, code, 0, 0, &res, sizeof(res));
    solvane_WipeBytes(&res, sizeof(res));
    return true;
}

// Serves both portal queries. The operation type of the request picks the event, and each outcome
// posts the code first and the caller's request parameter second. A result record goes along only
// on success.
bool solvane_OnRecvQueryRegionControlInfoReply(const CtrlReply *r)
{
    const uint32_t event = r->op->oprType == WSS_OPR_QUERY_OFFLINE_CONTROL_PORTAL_INFO_EX
                               ? CONFCTRL_E_EVT_QUERY_REGION_CONTROL_INFO_EX_RESULT
                               : CONFCTRL_E_EVT_QUERY_REGION_CONTROL_INFO_RESULT;
    const uint32_t reqParam = r->op->uiParam1;
    const Json::Value &data = *r->data;
    if (!data.isObject()) {
        (void)CONFCTRL_MSG_PostEvent(event, CONFCTRL_ERR_JSON_PARSE, reqParam, 0, nullptr, 0);
        return true;
    }
    const uint32_t code = MappedCode(data, CONFCTRL_ERR_NO_RESULT_CODE);
    if (code != 0) {
        CC_ERR("query region control info failed, returnCode:%u, returnDesc:%s", code,
               GetJsonCStringValue(GetJsonMember(data, "returnDesc")));
        (void)CONFCTRL_MSG_PostEvent(event, code, reqParam, 0, nullptr, 0);
        return true;
    }
    CONFCTRL_S_REGION_CONTROL_INFO_RESULT res;
    (void)memset(&res, 0, sizeof(res));
    // The three results are summed so that one test covers them all. The test comes after the
    // post, so a failed copy is logged but still reported as success.
    uint32_t e = CopyJsonCStringValue(res.conferenceID, sizeof(res.conferenceID), GetJsonMember(data, "conferenceID"));
    e += CopyJsonCStringValue(res.uri, sizeof(res.uri), GetJsonMember(data, "uri"));
    e += CopyJsonCStringValue(res.tmpToken, sizeof(res.tmpToken), GetJsonMember(data, "tmpToken"));
    (void)CONFCTRL_MSG_PostEvent(event, 0, reqParam, 0, &res, sizeof(res));
    solvane_WipeBytes(&res, sizeof(res));
    if (e != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(e));
    }
    return true;
}

// Unlike the other answers, the outcome travels in the result field of the record; the event's own
// parameters are 0 even on failure.
bool solvane_OnRecvPreleaveReply(const CtrlReply *r)
{
    CONFCTRL_S_PRE_LEAVE_CONF_RESULT res;
    (void)memset(&res, 0, sizeof(res));
    const Json::Value &data = *r->data;
    if (!data.isObject()) {
        // An answer without readable data is a failure, never a silent success.
        res.result = r->code != 0 ? r->code : CONFCTRL_ERR_JSON_PARSE;
    } else {
        const Json::Value &rc = GetJsonMember(data, "returnCode");
        // Wider than the test in MappedCode: negative and 64-bit integers pass and are cut to 32
        // bits, so -1 enters the mapping as 4294967295. Without an integer here, result keeps the
        // 0 of the memset.
        if (rc.isIntegral()) {
            res.result = ConfCtrl_MapServerErrCode(static_cast<uint32_t>(GetJsonInt64Value(rc, 0)),
                                                   CONFCTRL_SERVER_ERR_BASE);
        }
        uint32_t e = CopyJsonCStringValue(res.returnDesc, sizeof(res.returnDesc), GetJsonMember(data, "returnDesc"));
        e += CopyJsonCStringValue(res.targetConfID, sizeof(res.targetConfID), GetJsonMember(data, "targetConfID"));
        e += CopyJsonCStringValue(res.targetConfPwd, sizeof(res.targetConfPwd), GetJsonMember(data, "targetConfPwd"));
        if (e != 0) {
            CC_ERR("secure function return error.");
        }
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFCTRL_PRE_LEAVECONF_RESULT, 0, 0, 0, &res, sizeof(res));
    solvane_WipeBytes(&res, sizeof(res));
    return true;
}

// ---- worker handlers

namespace {

/* The body's record; null, logged, when the body holds none. */
template <typename T>
const T *BodyRecord(const void *body, uint32_t bodyLen)
{
    // The callers answer null with CONFCTRL_ERR_PARAM.
    const T *record = SolvaneBodyRecord<T>(body, bodyLen);
    if (record == nullptr) {
        CC_ERR("body is null");
    }
    return record;
}

// Does not look up the conference itself, since a handle of 0 is valid here and is resolved only
// in SendPortalQuery.
uint32_t PortalQuery(RowId row, uint32_t handle, const void *body, uint32_t bodyLen)
{
    const auto *req = BodyRecord<CONFCTRL_S_REGION_CONTROL_QUERY_PARAM>(body, bodyLen);
    if (req == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    CC_LOG_PRIV(MAV_LOG_INFO, "solvane_QueryRegionControlInfo %s", SolvaneEndedFieldText(req->conferenceID).c_str());
    if (row == ROW_PORTAL_EX) {
        CC_INFO("in");
    }
    return SendPortalQuery(row, handle, req);
}

}  // namespace

uint32_t ProcRequestDataConfParam(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    return solvane_GetDataConfParam(p1, p2);
}

uint32_t ProcQueryConfInfoForJoin(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    const auto *req = BodyRecord<CONFCTRL_S_QUERY_CONF_INFO_FOR_JOIN_PARAM>(body, bodyLen);
    if (req == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    // The record is needed before the send, as its state decides whether param1 marks it as owned
    // by this query.
    const ConfBasic *record = RecordOrLog(p1);
    uint32_t ret = CONFCTRL_ERR_NO_CONF;
    if (record != nullptr) {
        CmdArgs args{};
        args.handle = p1;
        // A record that has not joined was made for this query: its expiry
        // may end it. A joined conference's never is.
        args.param1 = solvane_QueryJoinOwnsRecord(record) ? QUERY_JOIN_OWN_RECORD : 0;
        args.ctx = req;
        ret = solvane_SendCmd(&kRows[ROW_JOIN_QUERY], &args);
    }
    return ret;
}

uint32_t ProcQueryRegionControlInfo(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    return PortalQuery(ROW_PORTAL, p1, body, bodyLen);
}

uint32_t ProcQueryRegionControlInfoEx(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    return PortalQuery(ROW_PORTAL_EX, p1, body, bodyLen);
}

uint32_t ProcPreLeaveConf(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    const auto *req = BodyRecord<CONFCTRL_S_PRE_LEAVE_CONF_PARAM>(body, bodyLen);
    if (req == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    const ConfBasic *record = RecordOrLog(p1);
    if (record == nullptr) {
        return CONFCTRL_ERR_NO_CONF;
    }
    CmdArgs args{};
    args.handle = p1;
    // The own participant id is handed over through pid because BuildPreLeave does not write it.
    args.pid = record->participantId;
    args.param1 = req->leaveType;
    args.ctx = req;
    return solvane_SendCmd(&kRows[ROW_PRELEAVE], &args);
}

