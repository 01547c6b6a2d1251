/*
 * Asks the management server whether a participant is in a conference. The handler copies the
 * message into a local record, the sender passes it to the REST frame, the URL builder puts both
 * ids in the query string, and the parser fills the result record from the JSON answer.
 */
#include "solvane_presence_query.h"

#include <string.h>

#include <string>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "mav_http.h"
#include "mav_os_adapter.h"
#include "solvane_helper.h"
#include "solvane_rest_frame.h"
#include "solvane_settings_link.h"
#include "solvane_string_util.h"

uint32_t JsonParse_Query_ParticipantInConf_Body(const char *text, CONFCTRL_S_PARTICIPANT_IN_CONF *info)
{
    if (text == nullptr || info == nullptr) {
        CC_ERR("params is null");
        return CONFCTRL_ERR_PARAM;
    }
    Json::Value root;
    if (!SafeParseJson(text, &root) || !root.isObject()) {
        CC_ERR("Json body parse failed!");
        return CONFCTRL_ERR_JSON_PARSE;
    }
    // Copy failures are counted and logged but do not change the return value, so a subject too
    // long for its field does not cost the application the inConf answer.
    uint32_t failed = CopyJsonCStringValue(info->confId, sizeof(info->confId), GetJsonMember(root, "conf_id"));
    failed += CopyJsonCStringValue(info->subject, sizeof(info->subject), GetJsonMember(root, "subject"));
    // Takes a number or a boolean, with 0 as the fallback.
    info->inConf = GetJsonUIntOrBoolValue(GetJsonMember(root, "in_conf"), 0);
    if (failed != 0) {
        CC_ERR("secure func return err:%u", failed);
    }
    return 0;
}

// Without a management server the request cannot go out: it ends as the
// other requests without one do, refused as a bad parameter.
uint32_t solvane_PresenceUrl(const SolvaneRestArgs &args, std::string *url)
{
    const auto *param = static_cast<const CONFCTRL_S_PARTICIPANT_IN_CONF_PARAM *>(args.in);
    // The port is fetched just to be tested; the URL is built from base alone.
    uint16_t port = 0;
    const std::string base = solvane_MngBaseUrl(&port);
    if (base.empty() || port == 0) {
        CC_ERR("addr or port is empty");
        return CONFCTRL_ERR_PARAM;
    }
    // Both ids are encoded below so that an & inside one cannot start another parameter: "a&b"
    // goes out as "a%26b".
    const std::string uuid = SolvaneFieldText(param->confUuid);
    const std::string pid = SolvaneFieldText(param->participantId);
    *url = base + "/v2/mms/ncms/conferences/online/participant-in-conf?conf_uuid=" + solvane_UrlEncode(uuid) +
           "&participant_id=" + solvane_UrlEncode(pid);
    return 0;
}

uint32_t solvane_PresenceParse(const SolvaneRestAnswer &ans, void *record, bool *)
{
    // Checked here so that an answer without a body gets its own code and not the parser's
    // CONFCTRL_ERR_PARAM.
    if (ans.body == nullptr) {
        return CONFCTRL_ERR_NO_RESULT_CODE;
    }
    return JsonParse_Query_ParticipantInConf_Body(ans.body, static_cast<CONFCTRL_S_PARTICIPANT_IN_CONF *>(record));
}

uint32_t solvane_ParticipantInConf(const CONFCTRL_S_PARTICIPANT_IN_CONF_PARAM *param)
{
    if (param == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    SolvaneRestArgs args;
    args.in = param;
    args.noProxy = solvane_GetRestNoProxy();
    return solvane_SendRest(SOLVANE_REST_PARTICIPANT_IN_CONF, args);
}

uint32_t ProcParticipantInConf(uint32_t, uint32_t, uint32_t, void *body, uint32_t len)
{
    if (body == nullptr || len < sizeof(CONFCTRL_S_PARTICIPANT_IN_CONF_PARAM)) {
        return solvane_ParticipantInConf(nullptr);
    }
    CONFCTRL_S_PARTICIPANT_IN_CONF_PARAM p{};
    memcpy(&p, body, sizeof(p));
    return solvane_ParticipantInConf(&p);
}
