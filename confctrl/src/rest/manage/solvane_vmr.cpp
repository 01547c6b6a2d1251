/*
 * Fetches the account's meeting rooms and changes one of them through the REST frame. The worker
 * handlers call a start function, which fills SolvaneRestArgs and names a row for
 * solvane_SendRest. The URL, body and parse functions here are the hooks of those rows: the
 * builders read the request through args.in, and the parsers turn the answer into a result code.
 */
#include "solvane_vmr.h"

#include <string.h>

#include <string>

#include <json/json.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "mav_http.h"
#include "mav_os_adapter.h"
#include "solvane_conf_answers.h"
#include "solvane_helper.h"
#include "solvane_rest_frame.h"
#include "solvane_settings_link.h"
#include "solvane_string_util.h"

uint32_t solvane_VmrListUrl(const SolvaneRestArgs &, std::string *url)
{
    *url = solvane_MngBaseUrl(nullptr) + "/v1/usg/dcs/member/vmrinfo";
    return 0;
}

uint32_t solvane_VmrListParse(const SolvaneRestAnswer &ans, void *record, bool *)
{
    // No body means there is no code to read, and the record stays untouched. Otherwise record
    // must point to a CONFCTRL_S_VMR_INFO.
    if (ans.body == nullptr) {
        return CONFCTRL_ERR_NO_RESULT_CODE;
    }
    return solvane_Parse_Query_VmrInfo_Body(ans.body, static_cast<CONFCTRL_S_VMR_INFO *>(record));
}

uint32_t solvane_GetVmrList(const void *)
{
    SolvaneRestArgs args;
    args.noProxy = solvane_GetRestNoProxy();
    return solvane_SendRest(SOLVANE_REST_VMR_LIST, args);
}

uint32_t solvane_ChangeVmrUrl(const SolvaneRestArgs &args, std::string *url)
{
    // The id is escaped so that a slash or a space in it cannot change the path.
    const auto *req = static_cast<const CONFCTRL_S_CHANGE_VMR_INFO_PARAM *>(args.in);
    *url = solvane_MngBaseUrl(nullptr) + "/v1/usg/dcs/member/vmr/" + solvane_UrlEncode(SolvaneFieldText(req->confId));
    return 0;
}

std::string solvane_ChangeVmrBody(const SolvaneRestArgs &args)
{
    const auto *req = static_cast<const CONFCTRL_S_CHANGE_VMR_INFO_PARAM *>(args.in);
    Json::Value data(Json::objectValue);
    const std::string name = SolvaneFieldText(req->vmrName);
    const std::string chair = SolvaneFieldText(req->chairPwd);
    // An empty name or chair password is left out, while gustPwd is sent even when empty. A
    // request with only gustPwd "1234" thus carries that and the three settings below.
    if (!name.empty()) {
        data["vmrName"] = name;
    }
    data["gustPwd"] = SolvaneFieldText(req->gustPwd);
    if (!chair.empty()) {
        data["chairPwd"] = chair;
    }
    data["allowGustFirst"] = req->allowGustFirst != 0;
    data["supportWaitingRoom"] = req->supportWaitingRoom != 0;
    data["callInRestriction"] = Json::Int(req->callInRestriction);
    // The text is made before the wipe, which clears secrets from the tree it is read from.
    std::string body = data.toStyledString();
    WipeJsonSecrets(&data);
    return body;
}

uint32_t solvane_ChangeVmrParse(const SolvaneRestAnswer &answer, void *, bool *)
{
    const uint32_t ret = solvane_ParseGeneralReturn(answer.body, 1);
    // A refusal may carry no code at all: its status still tells.
    if (ret == 0 && !solvane_IsHttpSuccess(answer.status)) {
        return ConfctrlGetErrnoExt(0, answer.status);
    }
    return ret;
}

uint32_t solvan_ChangeVmrInfo(const CONFCTRL_S_CHANGE_VMR_INFO_PARAM *req)
{
    // Both the URL and the body builder read req through args.in, so it must stay valid while they
    // run.
    SolvaneRestArgs args;
    args.in = req;
    return solvane_SendRest(SOLVANE_REST_CHANGE_VMR, args);
}

uint32_t ProcGetVmrList(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    return solvane_GetVmrList(body);
}

uint32_t ProcChangeVmrInfo(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    return solvan_ChangeVmrInfo(static_cast<const CONFCTRL_S_CHANGE_VMR_INFO_PARAM *>(body));
}
