// Answers on the management link: the fuzzed text is the answer's "data",
// handed to every pending command kind in turn (and once as a non-text
// member); nothing may crash, leak or write past an array.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include <json/json.h>

#include "mav_log.h"
#include "solvane_conf_basic.h"
#include "solvane_conf_manage_answer.h"
#include "solvane_create_conf_result.h"
#include "solvane_helper.h"
#include "solvane_inbound.h"
#include "wss_link.h"
#include "wss_opr_type.h"

namespace {

struct Kind {
    const char *word;
    uint32_t oprType;
};

const Kind kKinds[] = {
    {"CREATECONF", WSS_OPR_CREATECONF},          {"CREATECONF", WSS_OPR_BOOKCONF},
    {"QUERYCONF", WSS_OPR_QUERYCONF},            {"CANCELCONF", WSS_OPR_CANCELCONF},
    {"JOINCONFAUTH", WSS_OPR_JOINCONFAUTH},      {"MODIFYCONF", WSS_OPR_MODIFYCONF},
    {"QUERYHISTORYLIST", WSS_OPR_QUERYHISTORYLIST}, {"QUERYHISTORYDETAIL", WSS_OPR_QUERYHISTORYDETAIL},
    {"QUERYRECORDDETAIL", WSS_OPR_QUERYRECORDDETAIL}, {"CREATECYCLECONF", WSS_OPR_CREATECYCLECONF},
    {"MODIFYCYCLECONF", WSS_OPR_MODIFYCYCLECONF}, {"CANCELCYCLESUBCONF", WSS_OPR_CANCELCYCLESUBCONF},
};

std::string Write(const Json::Value &v)
{
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    return Json::writeString(b, v);
}

void Route(const Kind &k, const Json::Value &data, uint32_t handle)
{
    OprParam op;
    std::memset(&op, 0, sizeof(op));
    op.oprType = k.oprType;
    op.uiHandle = handle;
    op.uiParam1 = 1;
    std::strcpy(op.acExtra, "9001");
    op.uiTimeout = 10;
    if (WssLink::saveOprType("fz", &op) != 0) {
        return;
    }
    Json::Value m;
    m["action"] = "ConfManagement";
    m["type"] = k.word;
    m["sequence"] = "fz";
    m["data"] = data;
    const std::string text = Write(m);
    InboundMsg msg;
    (void)solvane_ParseInbound(text.c_str(), &msg);
    solvane_OnWebSocketConfManagementNotify(0, &msg);
    WssLink::ClearAllOprParams();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    MavLogSetLevel(-1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    for (const Kind &k : kKinds) {
        ConfBasic *record = solvane_CreateConfBasic(1);
        uint32_t handle = record != nullptr ? record->uiHandle : 0;
        CONFCTRL_S_CREATE_CONF_PARAM req{};
        solvane_BuildCreateConfTmpInfo(handle, &req);
        Route(k, Json::Value(text), handle);
        solvane_EraseCreateConfTmpInfo(handle);
        solvane_DestroryAllConfBasics();
    }
    // The same text as the member itself, when it parses.
    Json::Value parsed;
    if (SafeParseJson(text.c_str(), &parsed)) {
        Route(kKinds[2], parsed, 0);
    }
    return 0;
}
