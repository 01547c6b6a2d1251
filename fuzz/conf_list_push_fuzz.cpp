// The management link's conference-list push: any message the server may
// send under "NotifyConferenceList"; nothing may crash, leak or write past
// an array.
#include <cstddef>
#include <cstdint>
#include <string>

#include <json/json.h>

#include "mav_log.h"
#include "solvane_conf_manage_answer.h"
#include "solvane_helper.h"
#include "solvane_inbound.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    MavLogSetLevel(-1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    Json::Value root;
    if (!SafeParseJson(text.c_str(), &root)) {
        return 0;
    }
    if (root.isObject()) {
        root["action"] = "NotifyConferenceList";
    }
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    const std::string msgText = Json::writeString(b, root);
    InboundMsg msg;
    (void)solvane_ParseInbound(msgText.c_str(), &msg);
    solvane_OnWebSocketConfManagementNotify(0, &msg);
    return 0;
}
