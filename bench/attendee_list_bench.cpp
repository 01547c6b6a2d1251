// Attendee lists: a full list of 1,000 and of 10,000 attendees (parse, merge,
// publish, release) and one incremental change, each beside a bare jsoncpp
// parse of the same text in the same run. The participant list holds at
// most 1,200 records: of a 10,000 list the first 1,200 are held and the rest
// refused, as the module does ("listed" and "held" say how many). A
// publication shares the participant array with its event; the array is
// copied only when the worker changes it while the application still holds
// an earlier event. So an increment is measured on conferences of 75 and of
// 1,200 and at the cap (filled from 10,000): with its publication and the
// event released at once, once with the parse of its text and once on the
// parsed text; with the previous event still held (one copy of the array
// per change, the worst case), beside a bare copy and wipe of the same
// bytes (the floor of that copy and of the release of the old array); and without the publication (the merge alone). None
// but the held case may grow with the conference. Both full lists are also
// taken in turns with their bare parse, and the list of 1,000 beside the
// floors of its handling (the event's copies of the changed records and
// their wipe, the walk of the parsed members), the copies again right after
// a parse (where the handler meets them: the parse has had the caches), its
// phases apart, and with the previous event held. Run with --benchmark_repetitions=N: the "min" rows are the figures
// on a shared machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <json/json.h>

#include "confctrl_events.h"
#include "confctrl_toolbox.h"
#include "confctrl_wiring.h"
#include "mav_confctrl.h"
#include "mav_log.h"
#include "participant_manager.h"
#include "confctrl_published.h"
#include "solvane_attendee_list.h"
#include "solvane_conf_basic.h"
#include "solvane_conf_status.h"
#include "solvane_helper.h"

namespace {

std::string FullList(int n)
{
    std::string s = "{\"action\":\"ParticipantsNotify\",\"confID\":\"9001\",\"msgMode\":0,\"data\":[";
    for (int i = 0; i < n; i++) {
        s += (i ? "," : "");
        s += "{\"mode\":0,\"pid\":\"pid-" + std::to_string(i) + "\",\"pinfoMap\":{\"NAME\":\"Attendee " +
             std::to_string(i) + "\",\"TEL\":\"86" + std::to_string(10000000 + i) +
             "\",\"STATE\":\"0\",\"MUTE\":\"1\",\"ROLE\":\"0\",\"VIDEO\":\"1\",\"CLIENT_LOGIN_TYPE\":\"Desktop\","
             "\"M\":\"1\",\"T\":\"" + std::to_string(i) + "\",\"ACCOUNT_ID\":\"acc-" + std::to_string(i) + "\"}}";
    }
    return s + "]}";
}

const std::string kIncrement =
    "{\"action\":\"ParticipantsNotify\",\"confID\":\"9001\",\"msgMode\":1,\"data\":[{\"mode\":0,\"pid\":\"pid-7\","
    "\"pinfoMap\":{\"MUTE\":\"0\"}}]}";

ConfBasic *NewRecord()
{
    CONFCTRL_WireModule();
    ConfBasic *r = solvane_CreateConfBasic(1);
    std::strcpy(r->confId, "9001");
    std::strcpy(r->participantId, "pid-0");
    r->bRecvPartId = 1;
    return r;
}

// Without the message layer the post releases the event at once (the
// changed records wiped, the shared array let go): the module's work
// without a callback.
void Apply(ConfBasic *r, const std::string &text)
{
    Json::Value msg;
    (void)SafeParseJson(text.c_str(), &msg);
    solvane_OnRecvParticipantsInfoAndPublish(r, &msg);
}

double Median(std::vector<double> v)
{
    if (v.empty()) {
        return 0.0;
    }
    const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

void BM_BareParse(benchmark::State &state, const std::string &text)
{
    Json::CharReaderBuilder b;
    std::unique_ptr<Json::CharReader> reader(b.newCharReader());
    for (auto _ : state) {
        Json::Value v;
        std::string err;
        benchmark::DoNotOptimize(reader->parse(text.data(), text.data() + text.size(), &v, &err));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_FullList(benchmark::State &state, const std::string &text, int listed)
{
    MavLogSetLevel(-1);
    ConfBasic *r = NewRecord();
    for (auto _ : state) {
        Apply(r, text);
    }
    state.counters["listed"] = listed;
    state.counters["held"] = r->status.participantCount;
    state.counters["words"] = static_cast<double>(MavLogSensitiveWordCount());
    // Words pushed out of the capped word list: a list past the limit must
    // not churn it.
    state.counters["drops"] = static_cast<double>(MavLogSensitiveDropCount());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    solvane_DestroryAllConfBasics();
}

// The full list on its parsed text: the handler's own work (hang-up, merge,
// publication), what the list costs beyond its parse.
void BM_FullListParsed(benchmark::State &state, const std::string &text)
{
    MavLogSetLevel(-1);
    ConfBasic *r = NewRecord();
    Json::Value msg;
    (void)SafeParseJson(text.c_str(), &msg);
    for (auto _ : state) {
        solvane_OnRecvParticipantsInfoAndPublish(r, &msg);
    }
    state.counters["held"] = r->status.participantCount;
    solvane_DestroryAllConfBasics();
}

// The application still holds the previous event when the next message
// comes: the worker copies the array before its first change. The hold is
// the publication's own (one more holder of the live array).
void ApplyHeld(ConfBasic *r, const std::string &text)
{
    CONFCTRL_S_CONF_STATUS *st = &r->status;
    const size_t bytes = sizeof(Participant) * st->participantCount;
    Participant *held = ParticipantManager::GetInstance().ShareParticipants(st);
    Apply(r, text);
    ConfCtrlSharedDrop(held, bytes);
}

void BM_FullListHeld(benchmark::State &state, const std::string &text)
{
    MavLogSetLevel(-1);
    ConfBasic *r = NewRecord();
    Apply(r, text);
    for (auto _ : state) {
        ApplyHeld(r, text);
    }
    state.counters["held"] = r->status.participantCount;
    solvane_DestroryAllConfBasics();
}

// The floor of a full list's handling, in two parts, each with nothing else
// done. Copies: what the event carries of a repeated full list of n, every
// record copied into the changed queue twice (hung up, then refreshed), and
// the wipe of the queued records when the event is released (the array
// itself is shared, not copied). Walk: a visit of every member of
// every item's "pinfoMap" in the parsed text, its name and string read and
// nothing stored. Beside the bare parse they bound what the list can cost.
void CopiesAndWipe(Participant *live, size_t n)
{
    auto *queue = static_cast<Participant *>(std::malloc(sizeof(Participant) * 2 * n));
    for (size_t i = 0; i < n; i++) {
        queue[i] = live[i];
    }
    for (size_t i = 0; i < n; i++) {
        live[i].state = 0;  // the refresh writes the record before it is queued
        queue[n + i] = live[i];
    }
    benchmark::DoNotOptimize(queue);
    benchmark::ClobberMemory();
    solvane_WipeBytes(queue, sizeof(Participant) * 2 * n);
    std::free(queue);
}

void BM_FullListCopies(benchmark::State &state)
{
    const size_t n = static_cast<size_t>(state.range(0));
    std::vector<Participant> live(n);
    std::memset(static_cast<void *>(live.data()), 'x', sizeof(Participant) * n);
    for (auto _ : state) {
        CopiesAndWipe(live.data(), n);
    }
}

// The same copies and wipe, each after a parse of the list's text (not
// timed; its tree is held while they run, as the handler's is): the floor
// of the copies where the handler meets them, after the parse has had the
// caches.
void BM_FullListCopiesAfterParse(benchmark::State &state, const std::string &text)
{
    const size_t n = static_cast<size_t>(state.range(0));
    std::vector<Participant> live(n);
    std::memset(static_cast<void *>(live.data()), 'x', sizeof(Participant) * n);
    for (auto _ : state) {
        state.PauseTiming();
        auto *msg = new Json::Value;
        (void)SafeParseJson(text.c_str(), msg);
        state.ResumeTiming();
        CopiesAndWipe(live.data(), n);
        state.PauseTiming();
        delete msg;
        state.ResumeTiming();
    }
}

void BM_FullListWalk(benchmark::State &state, const std::string &text)
{
    Json::Value msg;
    (void)SafeParseJson(text.c_str(), &msg);
    for (auto _ : state) {
        size_t sum = 0;
        for (const auto &item : GetJsonMember(msg, "data")) {
            const Json::Value &map = GetJsonMember(item, "pinfoMap");
            for (auto it = map.begin(); it != map.end(); ++it) {
                const char *nameEnd = nullptr;
                const char *name = it.memberName(&nameEnd);
                const char *begin = nullptr;
                const char *end = nullptr;
                (void)(*it).getString(&begin, &end);
                sum += static_cast<size_t>(nameEnd - name) + static_cast<size_t>(end - begin);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}

// The full list and its bare parse taken in turns, one of each per
// iteration: on a shared machine the neighbours slow both alike, where
// separate runs drift apart. "ratio" is the median of the pairs' ratios,
// "bare_ms" and "full_ms" the medians of each.
void BM_FullListInTurns(benchmark::State &state, const std::string &text)
{
    MavLogSetLevel(-1);
    ConfBasic *r = NewRecord();
    Json::CharReaderBuilder b;
    std::unique_ptr<Json::CharReader> reader(b.newCharReader());
    std::vector<double> bare;
    std::vector<double> full;
    std::vector<double> ratio;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        {
            Json::Value v;
            std::string err;
            benchmark::DoNotOptimize(reader->parse(text.data(), text.data() + text.size(), &v, &err));
        }
        const auto t1 = std::chrono::steady_clock::now();
        Apply(r, text);
        const auto t2 = std::chrono::steady_clock::now();
        bare.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        full.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        ratio.push_back(full.back() / bare.back());
    }
    state.counters["bare_ms"] = Median(bare);
    state.counters["full_ms"] = Median(full);
    state.counters["ratio"] = Median(ratio);
    solvane_DestroryAllConfBasics();
}

// The list of 1,000 taken apart: its parse, the merge (hang-up and
// refresh), the publication with the release of its event, and the release
// of the parsed text, each the median of its own time per iteration, beside
// a bare parse and release of the same text taken in turns with them.
void BM_FullListPhases(benchmark::State &state, const std::string &text)
{
    MavLogSetLevel(-1);
    ConfBasic *r = NewRecord();
    std::vector<double> t[6];
    for (auto _ : state) {
        const auto b0 = std::chrono::steady_clock::now();
        auto *bare = new Json::Value;
        (void)SafeParseJson(text.c_str(), bare);
        const auto b1 = std::chrono::steady_clock::now();
        delete bare;
        const auto b2 = std::chrono::steady_clock::now();
        t[4].push_back(std::chrono::duration<double, std::milli>(b1 - b0).count());
        t[5].push_back(std::chrono::duration<double, std::milli>(b2 - b1).count());
        const auto t0 = std::chrono::steady_clock::now();
        auto *msg = new Json::Value;
        (void)SafeParseJson(text.c_str(), msg);
        const auto t1 = std::chrono::steady_clock::now();
        uint32_t otherConf = 0;
        (void)OnRecvParticipantsInfo(r, *msg, &otherConf);
        const auto t2 = std::chrono::steady_clock::now();
        (void)solvan_PublishConfStatus(r->uiHandle, 1);
        const auto t3 = std::chrono::steady_clock::now();
        delete msg;
        const auto t4 = std::chrono::steady_clock::now();
        t[0].push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        t[1].push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        t[2].push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
        t[3].push_back(std::chrono::duration<double, std::milli>(t4 - t3).count());
    }
    state.counters["parse_ms"] = Median(t[0]);
    state.counters["merge_ms"] = Median(t[1]);
    state.counters["publish_ms"] = Median(t[2]);
    state.counters["tree_free_ms"] = Median(t[3]);
    state.counters["bare_parse_ms"] = Median(t[4]);
    state.counters["bare_free_ms"] = Median(t[5]);
    solvane_DestroryAllConfBasics();
}

// One change with its publication (the copy of the whole list), on a
// conference filled from a full list of state.range(0).
void BM_Increment(benchmark::State &state)
{
    MavLogSetLevel(-1);
    ConfBasic *r = NewRecord();
    Apply(r, FullList(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        Apply(r, kIncrement);
    }
    state.counters["held"] = r->status.participantCount;
    solvane_DestroryAllConfBasics();
}

// The same change while the previous event is held: its one copy of the
// array, beside BM_CopyFloor of the same count.
void BM_IncrementHeld(benchmark::State &state)
{
    MavLogSetLevel(-1);
    ConfBasic *r = NewRecord();
    Apply(r, FullList(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        ApplyHeld(r, kIncrement);
    }
    state.counters["held"] = r->status.participantCount;
    solvane_DestroryAllConfBasics();
}

// The same change on the parsed text: the link's entry parses every text
// once, whatever handles it (that parse is BM_BareParse/increment), so this
// is the handler's own work, merge and publication.
void BM_IncrementParsed(benchmark::State &state)
{
    MavLogSetLevel(-1);
    ConfBasic *r = NewRecord();
    Apply(r, FullList(static_cast<int>(state.range(0))));
    Json::Value msg;
    (void)SafeParseJson(kIncrement.c_str(), &msg);
    for (auto _ : state) {
        solvane_OnRecvParticipantsInfoAndPublish(r, &msg);
    }
    state.counters["held"] = r->status.participantCount;
    solvane_DestroryAllConfBasics();
}

// The same change without the publication: parse and merge, and the move
// of the one changed record out of the queue.
void BM_IncrementMerge(benchmark::State &state)
{
    MavLogSetLevel(-1);
    ConfBasic *r = NewRecord();
    Apply(r, FullList(static_cast<int>(state.range(0))));
    ParticipantManager &mgr = ParticipantManager::GetInstance();
    for (auto _ : state) {
        Json::Value msg;
        (void)SafeParseJson(kIncrement.c_str(), &msg);
        uint32_t otherConf = 0;
        (void)OnRecvParticipantsInfo(r, msg, &otherConf);
        CONFCTRL_S_CONF_STATUS copy{};
        (void)mgr.ParticipantNotifyListCpy(&copy);
        mav_confctrl_free_msg_inner_mem(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, &copy);
    }
    state.counters["held"] = r->status.participantCount;
    solvane_DestroryAllConfBasics();
}

// The floor of a change while an event holds the array: the bytes of the
// participant array copied into a fresh allocation, and the array the
// event let go of wiped and given back, with nothing else done.
void BM_CopyFloor(benchmark::State &state)
{
    const size_t bytes = sizeof(Participant) * static_cast<size_t>(state.range(0));
    std::vector<char> live(bytes, 'x');
    for (auto _ : state) {
        void *copy = std::malloc(bytes);
        std::memcpy(copy, live.data(), bytes);
        benchmark::DoNotOptimize(copy);
        benchmark::ClobberMemory();
        solvane_WipeBytes(copy, bytes);
        std::free(copy);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// The least time of the repetitions: on a shared machine the others mostly
// measure the neighbours.
double Least(const std::vector<double> &v)
{
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

const std::string k1000 = FullList(1000);
const std::string k10000 = FullList(10000);

}  // namespace

BENCHMARK_CAPTURE(BM_BareParse, full_1000, k1000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);
BENCHMARK_CAPTURE(BM_FullList, full_1000, k1000, 1000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);
BENCHMARK_CAPTURE(BM_FullListParsed, full_1000, k1000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);
BENCHMARK_CAPTURE(BM_FullListInTurns, full_1000, k1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullListPhases, full_1000, k1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullListHeld, full_1000, k1000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);
BENCHMARK(BM_FullListCopies)->ArgName("records")->Arg(1000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);
BENCHMARK_CAPTURE(BM_FullListCopiesAfterParse, full_1000, k1000)->ArgName("records")->Arg(1000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);
BENCHMARK_CAPTURE(BM_FullListWalk, full_1000, k1000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);
BENCHMARK_CAPTURE(BM_BareParse, full_10000, k10000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);
BENCHMARK_CAPTURE(BM_FullList, full_10000, k10000, 10000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least);
BENCHMARK_CAPTURE(BM_FullListInTurns, full_10000, k10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareParse, increment, kIncrement)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Least);
BENCHMARK(BM_Increment)->ArgName("filled_from")->Arg(75)->Arg(1200)->Arg(10000)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Least);
BENCHMARK(BM_IncrementHeld)->ArgName("filled_from")->Arg(75)->Arg(1200)->Arg(10000)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Least);
BENCHMARK(BM_IncrementParsed)->ArgName("filled_from")->Arg(75)->Arg(1200)->Arg(10000)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Least);
BENCHMARK(BM_CopyFloor)->ArgName("held")->Arg(75)->Arg(1000)->Arg(1200)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Least);
BENCHMARK(BM_IncrementMerge)->ArgName("filled_from")->Arg(75)->Arg(10000)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Least);

BENCHMARK_MAIN();
