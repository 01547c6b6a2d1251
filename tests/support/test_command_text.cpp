/*
 * Parses twice, because a command's "data" is itself JSON text inside the JSON message; text that
 * is no JSON object yields a command with just the link id.
 */
#include "test_command_text.h"

#include "test_json_text.h"

namespace confctrl_test {

ControlCommand ReadCommandText(uint64_t linkId, const std::string &text)
{
    ControlCommand cmd;
    cmd.linkId = linkId;
    Json::Value msg;
    if (ParseJsonText(text, &msg) && msg.isObject()) {
        cmd.action = msg.get("action", "").asString();
        cmd.type = msg.get("type", "").asString();
        cmd.sequence = msg.get("sequence", "").asString();
        if (msg["data"].isString()) {
            cmd.dataText = msg["data"].asString();
            // A failed parse resets data to null, while dataText keeps what was sent.
            if (!ParseJsonText(cmd.dataText, &cmd.data)) {
                cmd.data = Json::Value();
            }
        }
    }
    return cmd;
}

}  // namespace confctrl_test
