// Answers on the management link: the first byte picks the pending command
// kind (or the text as a non-text member), the rest is the answer's "data";
// nothing may crash, leak or write past an array. One kind per input keeps
// a run fast; the fuzzer reaches every kind by mutating the first byte.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include <json/json.h>

#include "fuzz_common.h"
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

// One kind's answer with a conference record of its own, or (past the last
// kind) the same text as the member itself, when it parses.
void RouteOne(size_t kind, const std::string &text)
{
    if (kind >= sizeof(kKinds) / sizeof(kKinds[0])) {
        Json::Value parsed;
        if (SafeParseJson(text.c_str(), &parsed)) {
            Route(kKinds[2], parsed, 0);
        }
        return;
    }
    ConfBasic *record = solvane_CreateConfBasic(1);
    uint32_t handle = record != nullptr ? record->uiHandle : 0;
    CONFCTRL_S_CREATE_CONF_PARAM req{};
    solvane_BuildCreateConfTmpInfo(handle, &req);
    Route(kKinds[kind], Json::Value(text), handle);
    solvane_EraseCreateConfTmpInfo(handle);
    solvane_DestroryAllConfBasics();
}

constexpr size_t kSelectors = sizeof(kKinds) / sizeof(kKinds[0]) + 1;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    MavLogSetLevel(-1);
    // What the module creates on first use (the timer thread, caches) is
    // made here, so no input allocates more than it frees and the per-input
    // leak scan stays off.
    for (size_t kind = 0; kind < kSelectors; kind++) {
        RouteOne(kind, "{\"returnCode\":0,\"data\":{}}");
    }
    return 0;
}

// The first byte picks the kind ('A' is the first, 'M' the non-text member).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    size_t kind = 0;
    std::string text;
    if (FuzzSelectorAndText(data, size, kSelectors, &kind, &text)) {
        RouteOne(kind, text);
    }
    return 0;
}
