/*
 * Builds command and invitation messages as JSON and sends them through TestConfControl. Commands
 * go through PushAction and need a subscription; invitations go out as finished text and do not.
 */
#include "test_conf_commands.h"

#include "test_json_text.h"

namespace confctrl_test {

Json::Value LocalControl(const std::string &type, const Json::Value &data)
{
    Json::Value m(Json::objectValue);
    m["type"] = type;
    // The id depends on the type alone, so "X" gives "lc-X" each time and repeated commands share
    // it.
    m["msgID"] = "lc-" + type;
    // The data object is nested as text, so a reader has to parse it a second time.
    m["data"] = JsonText(data);
    return m;
}

std::string LocalControlText(const std::string &type, const Json::Value &data)
{
    Json::Value m = LocalControl(type, data);
    m["action"] = "LocalControl";
    return JsonText(m);
}

Json::Value Invitation(const std::string &confId, const std::string &confMode, bool p2p)
{
    Json::Value d(Json::objectValue);
    d["optType"] = 0;
    d["conferenceID"] = confId;
    d["subject"] = "Weekly review";
    d["invitor"] = "Grace";
    d["inviteNumber"] = "+4930123456";
    d["mediaType"] = "Voice,HDVideo";
    d["confMode"] = confMode;
    d["p2p"] = p2p;
    d["cameraState"] = 1;
    d["corpId"] = "corp-7";
    return d;
}

Json::Value InviteHangUp(const std::string &confId, int endCallType)
{
    Json::Value d(Json::objectValue);
    d["optType"] = 1;
    d["conferenceID"] = confId;
    d["endCallType"] = endCallType;
    return d;
}

bool PushCommand(TestConfControl &control, const std::string &type, const Json::Value &data)
{
    // PushAction adds "action" itself and returns false, sending nothing, if the topic is not
    // subscribed.
    return control.PushAction("LocalControl", LocalControl(type, data));
}

bool PushInvitation(TestConfControl &control, const Json::Value &data)
{
    return control.PushText(LocalControlText("INVITETOJOIN", data));
}

}  // namespace confctrl_test
