/*
 * Turns a missed-call record into one authenticated JSON request to the management server. The
 * worker handler copies the message body into a local record; the sender checks for null and puts
 * a pointer to it in the REST arguments. The URL, header and body builders then supply the parts
 * of that request.
 */
#include "solvane_miss_call_report.h"

#include <string.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "solvane_rest_frame.h"
#include "solvane_settings_link.h"

std::string solvane_MissCallBody(const CONFCTRL_S_PSTN_MISS_CALL_INFO *info)
{
    Json::Value b(Json::objectValue);
    b["callType"] = SolvaneFieldText(info->callType);
    b["callerUserId"] = SolvaneFieldText(info->callerUserId);
    b["callerName"] = SolvaneFieldText(info->callerName);
    b["callNumber"] = SolvaneFieldText(info->callNumber);
    b["calledName"] = SolvaneFieldText(info->calledName);
    b["calledUserId"] = SolvaneFieldText(info->calledUserId);
    b["calledTime"] = SolvaneFieldText(info->calledTime);
    // Sent as decimal text and not as a JSON number: a failReason of 3 goes out as "3".
    b["failReason"] = std::to_string(info->failReason);
    return solvane_JsonText(b);
}

uint32_t solvane_MissCallUrl(const SolvaneRestArgs &, std::string *url)
{
    *url = solvane_MngBaseUrl(nullptr) + "/v2/mms/ncms/report/notify-missed-call";
    return 0;
}

uint32_t solvane_MissCallHeaders(const SolvaneRestArgs &, SolvaneRestHeaders *headers)
{
    return solvane_RestJsonTokenHeaders(headers, "X-Auth-Token");
}

std::string solvane_MissCallBodyOf(const SolvaneRestArgs &args)
{
    // args.in is untyped and not checked here: the cast relies on solvane_UploadPstnMissCallInfo
    // having filled it with a non-null record.
    return solvane_MissCallBody(static_cast<const CONFCTRL_S_PSTN_MISS_CALL_INFO *>(args.in));
}

uint32_t solvane_UploadPstnMissCallInfo(const CONFCTRL_S_PSTN_MISS_CALL_INFO *info)
{
    if (info == nullptr) {
        CC_ERR("solvane_UploadMissCallInfo param is invalid");
        return CONFCTRL_ERR_PARAM;
    }
    // The record rides along for the failure's event.
    SolvaneRestArgs args;
    args.in = info;
    args.inLen = sizeof(*info);
    return solvane_SendRest(SOLVANE_REST_MISS_CALL, args);
}

uint32_t ProcUploadPstnMissCallInfo(uint32_t, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    // A body shorter than the record takes the null path, so the copy below cannot read past its
    // end.
    if (body == nullptr || bodyLen < sizeof(CONFCTRL_S_PSTN_MISS_CALL_INFO)) {
        (void)solvane_UploadPstnMissCallInfo(nullptr);
        return 0;
    }
    CONFCTRL_S_PSTN_MISS_CALL_INFO info{};
    memcpy(&info, body, sizeof(info));
    (void)solvane_UploadPstnMissCallInfo(&info);
    return 0;
}
