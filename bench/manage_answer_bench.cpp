// Management-link answers: a conference-details answer of 50 and of 500
// attendees taken from its text to its event (the parse of the message, the
// match to its pending query, the reading of its "data" and the event's
// copies), beside its floor in the same run: a bare jsoncpp parse of the
// message and of its "data" text, the two parses no reader can avoid. Run
// with --benchmark_repetitions=N: the "min" rows are the figures on a shared
// machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <json/json.h>

#include "confctrl_wiring.h"
#include "mav_log.h"
#include "solvane_conf_manage_answer.h"
#include "solvane_helper.h"
#include "solvane_inbound.h"
#include "wss_link.h"
#include "wss_opr_type.h"

namespace {

std::string Write(const Json::Value &v)
{
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    return Json::writeString(b, v);
}

// The answer message of a query whose conference has n attendees.
std::string QueryAnswer(int n)
{
    Json::Value details;
    details["conferenceData"]["conferenceID"] = "9001";
    details["conferenceData"]["subject"] = "Weekly review";
    details["conferenceData"]["userUUID"] = "u-0";
    details["data"]["count"] = n;
    Json::Value &list = details["data"]["data"];
    list = Json::Value(Json::arrayValue);
    for (int i = 0; i < n; i++) {
        Json::Value a;
        a["name"] = "Attendee " + std::to_string(i);
        a["userUUID"] = "u-" + std::to_string(i);
        a["accountId"] = "acc-" + std::to_string(i);
        a["participantID"] = "86" + std::to_string(10000000 + i);
        a["email"] = "a" + std::to_string(i) + "@example.com";
        a["attendeeType"] = "normal";
        a["role"] = 0;
        list.append(a);
    }
    Json::Value answer;
    answer["returnCode"] = 0;
    answer["returnDesc"] = "ok";
    answer["data"] = details;
    Json::Value m;
    m["action"] = "ConfManagement";
    m["type"] = "QUERYCONF";
    m["sequence"] = "bench";
    m["data"] = Write(answer);
    return Write(m);
}

double Least(const std::vector<double> &v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

// Without the message layer the post builds the event's copies and releases
// them at once: the module's work without a callback.
void BM_QueryAnswer(benchmark::State &state)
{
    CONFCTRL_WireModule();
    MavLogSetLevel(-1);
    const std::string text = QueryAnswer(static_cast<int>(state.range(0)));
    OprParam op;
    std::memset(&op, 0, sizeof(op));
    op.oprType = WSS_OPR_QUERYCONF;
    op.uiTimeout = 10;
    for (auto _ : state) {
        state.PauseTiming();
        (void)WssLink::saveOprType("bench", &op);
        state.ResumeTiming();
        InboundMsg msg;
        (void)solvane_ParseInbound(text.c_str(), &msg);
        solvane_OnWebSocketConfManagementNotify(0, &msg);
    }
    WssLink::ClearAllOprParams();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_BareParses(benchmark::State &state)
{
    const std::string text = QueryAnswer(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Json::Value root;
        Json::Value data;
        (void)SafeParseJson(text.c_str(), &root);
        (void)SafeParseJson(GetJsonCStringValue(GetJsonMember(root, "data")), &data);
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(BM_BareParses)->ArgName("attendees")->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Least);
BENCHMARK(BM_QueryAnswer)->ArgName("attendees")->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Least);

BENCHMARK_MAIN();
