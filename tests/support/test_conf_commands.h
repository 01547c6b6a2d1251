// What the test conference server sends to tell a client what to do: the
// chair's and the server's commands ("LocalControl" with a command word and
// its data object as JSON text) and invitations into a conference, pushed
// unasked when the client is in no conference.
#ifndef CONFCTRL_TEST_CONF_COMMANDS_H
#define CONFCTRL_TEST_CONF_COMMANDS_H

#include <string>

#include <json/json.h>

#include "test_conf_control.h"

namespace confctrl_test {

// The members of a "LocalControl" push: "type" and "data" as JSON text.
Json::Value LocalControl(const std::string &type, const Json::Value &data);
// The same as one text, for pushes without a subscription.
std::string LocalControlText(const std::string &type, const Json::Value &data);

// An invitation's data: conference, subject, inviter, media and mode.
Json::Value Invitation(const std::string &confId, const std::string &confMode = "RTC", bool p2p = false);
// The inviter hung up (optType 1).
Json::Value InviteHangUp(const std::string &confId, int endCallType);

// Pushes a command on a link subscribed to "LocalControl".
bool PushCommand(TestConfControl &control, const std::string &type, const Json::Value &data);
// Pushes an invitation or its hang-up whether or not a conference is joined.
bool PushInvitation(TestConfControl &control, const Json::Value &data);

}  // namespace confctrl_test

#endif
