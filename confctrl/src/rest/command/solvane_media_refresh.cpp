/*
 * Tells the conference server which media servers have failed and turns its reply into an
 * application event. A request travels from ProcApplyRefreshMmr through solvane_ApplyRefreshMmr to
 * the send call, whose command row names the builder that fills in the JSON. The reply is parsed,
 * its new server id is stored in the conference record, and one result structure is posted. Both
 * directions share g_vecMmrId: the builder adds the current server to it and sends it, and the
 * reply handler copies it into the event.
 */
#include "solvane_media_refresh.h"

#include <cstring>
#include <string>

#include <json/json.h>
#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "confctrl_types_join.h"
#include "mav_os_adapter.h"
#include "solvane_cmd_frame.h"
#include "solvane_helper.h"
#include "solvane_inbound.h"
#include "solvane_join_params.h"

namespace {

/* The own ids again (the common data may have left them out), then every
 * media server that failed recently. */
uint32_t BuildApplyRefreshMmr(const ConfBasic *record, const CmdArgs *, Json::Value *data)
{
    (*data)["conferenceID"] = SolvaneFieldText(record->confId);
    (*data)["participantID"] = SolvaneFieldText(record->participantId);

    // Works on a copy, so the record keeps naming its current server until an answer replaces it.
    MmrFaultEntry fault = record->curMmr;
    fault.mmrId[sizeof(fault.mmrId) - 1] = '\0';
    fault.failedTime = DRAV_GetSystemTime() / 1000u;
    solvane_AddInvalidMmrID(fault);
    CC_INFO("add mmrId to fault list: %s, currentTime: %llu", fault.mmrId,
            static_cast<unsigned long long>(fault.failedTime));
    PrintInvalidMmrID();
    CheckAndModifyInvalidMmrID();

    // Built after the current server has been filed and CheckAndModifyInvalidMmrID has run, so the
    // request carries the list as that call leaves it.
    Json::Value list(Json::arrayValue);
    for (const MmrFaultEntry &e : g_vecMmrId) {
        list.append(SolvaneFieldText(e.mmrId));
    }
    (*data)["faultMmrList"] = list;
    return 0;
}

const CmdRow kApplyRefreshMmr = {"ApplyRefreshMmr", "ConfControl", WSS_OPR_APPLY_REFRESH_MMR, CMD_TIMEOUT_DEFAULT, 0,
                                 CMD_DATA_CONF, BuildApplyRefreshMmr, 0};

}  // namespace

uint32_t solvane_ApplyRefreshMmr(uint32_t handle, uint32_t reason)
{
    // The builder dereferences the record without a check, so a handle without one must be turned
    // away here.
    if (solvane_GetConfBasicByHandle(handle) == nullptr) {
        CC_ERR("get conf basic error, uiHandle is %u", handle);
        return CONFCTRL_ERR_NO_CONF;
    }
    CmdArgs args{};
    args.handle = handle;
    args.param1 = reason;
    return solvane_SendCmd(&kApplyRefreshMmr, &args);
}

void solvane_OnRecvApplyRefreshMmr(ConfBasic *record, uint32_t code, const std::string &dataText, uint32_t reason)
{
    Json::Value root = solvane_ParseDataText(dataText.c_str());
    solvane_OnRecvApplyRefreshMmrParsed(record, code, root, reason);
    WipeJsonSecrets(&root);
}

// Zeroing the result first means a field the answer lacks reaches the application as zero or empty
// text. Copy errors are counted in failed and logged near the end; they do not stop the event.
void solvane_OnRecvApplyRefreshMmrParsed(ConfBasic *record, uint32_t code, const Json::Value &root, uint32_t reason)
{
    CONFCTRL_S_REFRESH_SIGNATURE_RESULT res;
    (void)memset(&res, 0, sizeof(res));
    res.applyReasonCode = reason;
    int failed = 0;

    if (root.isObject()) {
        const Json::Value &rc = GetJsonMember(root, "returnCode");
        res.result = rc.isUInt() ? ConfCtrl_MapServerErrCode(GetJsonUIntValue(rc, 0), CONFCTRL_SERVER_ERR_BASE) : 0;
        const Json::Value &desc = GetJsonMember(root, "returnDesc");
        if (desc.isString()) {
            failed += CopyJsonCStringValue(res.returnDesc, sizeof(res.returnDesc), desc) != 0 ? 1 : 0;
        }
        const Json::Value &sigs = GetJsonMember(root, "signatureInfoList");
        // Just the first signature is used; later entries are ignored, and an empty list leaves
        // the signature block zeroed.
        if (sigs.isArray() && sigs.size() > 0 && sigs[0].isObject()) {
            const Json::Value &first = sigs[0];
            Solvane_ParseSignatureInfo(&res.signature, first);
            const Json::Value &mmr = GetJsonMember(first, "mmrID");
            // Storing the new id in the record matters for the next request: that one will file
            // this server as the failed one.
            if (mmr.isString() && record != nullptr) {
                failed += CopyJsonCStringValue(record->curMmr.mmrId, sizeof(record->curMmr.mmrId), mmr) != 0 ? 1 : 0;
                failed += CopyJsonCStringValue(res.mmrID, sizeof(res.mmrID), mmr) != 0 ? 1 : 0;
                record->curMmr.failedTime = DRAV_GetSystemTime() / 1000u;
            }
        }
    } else {
        // No answer to read is no new media server: never a success.
        res.result = code != 0 ? code : CONFCTRL_ERR_JSON_PARSE;
        CC_ERR("ApplyRefreshMmr answer unreadable, result:%u", res.result);
    }

    std::string faults;
    // Each id is followed by a semicolon, the last included: ids a and b give "a;b;", and an empty
    // list gives empty text.
    for (const MmrFaultEntry &e : g_vecMmrId) {
        faults += SolvaneFieldText(e.mmrId);
        faults += ";";
    }
    // A list longer than the field is cut, never written past it.
    failed += strncpy_s(res.faultMmrList, sizeof(res.faultMmrList), faults.c_str(),
                        faults.size() < sizeof(res.faultMmrList) ? faults.size() : sizeof(res.faultMmrList) - 1) != 0
                  ? 1
                  : 0;
    if (failed != 0) {
        CC_ERR("secure function return error ret: %d", failed);
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_APP_REFRESH_MMR_RESULT, 0, 0, 0, &res, sizeof(res));
    // The signature block holds secrets: the copy on the bus is the only one.
    (void)memset_s(&res, sizeof(res), 0, sizeof(res));
}

uint32_t ProcApplyRefreshMmr(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    return solvane_ApplyRefreshMmr(p1, p2);
}
