// Out-of-memory torture: each server text is fed again and again, the n-th
// adapter allocation of the feeding thread refused, for n = 1, 2, ... until
// a run no longer reaches the refused allocation. No run may crash or leave
// a block behind (LeakSanitizer sees the rest), and an answer still ends its
// command in exactly one result.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <json/json.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_msg.h"
#include "mav_os_adapter.h"
#include "solvane_conf_basic.h"
#include "solvane_conf_manage_answer.h"
#include "solvane_inbound.h"
#include "solvane_notify_router.h"
#include "test_conf_control.h"
#include "worker_module_fixture.h"
#include "wss_link.h"
#include "wss_opr_type.h"

namespace {

using confctrl_test::TestConfControl;

// Refuses the n-th adapter allocation made on the arming thread; other
// threads (notify, timers) allocate as they like.
struct NthFailure {
    // A default thread id matches no running thread, so nothing is refused before the first Arm().
    std::atomic<std::thread::id> owner{};
    // Allocations left until the refusal, counting the refused one; 0 means not armed.
    std::atomic<long> left{0};
    std::atomic<bool> hit{false};
    // Meaningful only once hit is true: Arm() does not reset it, so it may still hold the size
    // from an earlier run.
    std::atomic<size_t> refusedSize{0};

    static int Fail(size_t size, void *user)
    {
        // The hook is a plain function, so the state comes back through the user pointer given at
        // registration. Returning 1 refuses the allocation, 0 lets it through.
        auto *f = static_cast<NthFailure *>(user);
        if (f->owner.load() != std::this_thread::get_id() || f->left.load() <= 0) {
            return 0;
        }
        // fetch_sub returns the value before the decrement, so the refusal falls on the call that
        // sees 1. With Arm(3) the calls see 3, 2 and 1, and the third is refused. The counter then
        // stays at 0, so later allocations succeed and a run has at most one refusal.
        if (f->left.fetch_sub(1) == 1) {
            f->hit = true;
            f->refusedSize = size;
            return 1;
        }
        return 0;
    }
    // Counts for the calling thread, so it must be called on the thread that then feeds the text.
    // Arm(0) refuses nothing and leaves hit false.
    void Arm(long n)
    {
        hit = false;
        left = n;
        owner = std::this_thread::get_id();
    }
    void Disarm() { left = 0; }
};
// Shared by the fixture, which registers and arms it, and the test body, which reads hit and
// refusedSize after each run.
NthFailure g_fail;

std::string Write(const Json::Value &v)
{
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    return Json::writeString(b, v);
}

// Takes members by value, so the caller's object does not gain the action member.
std::string WithAction(const char *action, Json::Value members)
{
    members["action"] = action;
    return Write(members);
}

// Ids are prefix plus index, so lists built with the same prefix overlap: People(4, "p") holds p0
// to p3 with numbers 5551000 to 5551003. Only the first entry gets 1 as its last PinfoMap
// argument, and the flag before it is true for even indexes.
Json::Value People(int count, const char *prefix)
{
    Json::Value items(Json::arrayValue);
    for (int i = 0; i < count; ++i) {
        std::string pid = std::string(prefix) + std::to_string(i);
        items.append(TestConfControl::ParticipantItem(
            pid, TestConfControl::PinfoMap("Name " + pid, "555100" + std::to_string(i), i % 2 == 0, i == 0 ? 1 : 0)));
    }
    return items;
}

// Saves a pending operation under seq, which must equal the sequence in the case's answer. The
// ASSERT leaves only this helper, not the calling test.
void Pend(const char *seq, uint32_t oprType, uint32_t handle)
{
    OprParam op;
    std::memset(&op, 0, sizeof(op));
    op.oprType = oprType;
    op.uiHandle = handle;
    op.uiParam1 = 1;
    // The memset above already zeroed the last byte, so copying one byte less than the array keeps
    // the text terminated.
    std::strncpy(op.acExtra, "880001", sizeof(op.acExtra) - 1);
    op.uiTimeout = 10;
    ASSERT_EQ(0u, WssLink::saveOprType(seq, &op));
}

// Picks the entry point in Feed(): kControl hands the raw text to a conference record, kManage
// parses it first and passes no record.
enum class Road { kControl, kManage };

// One text with the state it needs and what to expect when an allocation is refused. The two byte
// counts are compared with the size of the refused block, so they must match the array lengths in
// the text.
struct Case {
    const char *name;
    Road road;
    // Runs before the hook is armed. Left null on a kControl case, Cases() fills in the full
    // participant list; an empty lambda keeps the record without participants.
    std::function<void(ConfBasic *)> before;  // state the text lands on, with memory
    std::string text;
    uint32_t resultEvt;  // a command's answer: exactly one result every run (0: a push)
    bool resultInP2;     // where that result's code is (else in p1)
    // False leaves the result's code unchecked; the number of results is still checked.
    bool failsWhole;     // any refusal inside the answer ends it in the memory failure
    // Bytes of one conference's recurrence points: refused, they are none and
    // the answer goes on (0: no points).
    size_t pointsBytes = 0;
    // Bytes of the sub-conference array of the conference details: refused,
    // there are none and the details go on (0: not this answer).
    size_t subConfsBytes = 0;
};

const char *kJoinData = R"({"returnCode":0,"returnDesc":"success","conferenceID":"981234567",
 "participantID":"p-1001","subject":"Weekly","mediaMode":5,"mediaType":"Voice,HDVideo","needMute":true,
 "signatureInfo":{"signature":"SIG","appId":"app","roomId":"r1","mmrID":"mmr-7","port":"8443","backupIp":"10.0.0.1"},
 "webinarParam":"{\"coverPageUri\":\"https://cdn.example/c.png\"}","customProperty":"{\"k\":1}",
 "serverMediaCapList":["ainr","virtualBackground"],"confExtendConfig":"{\"maxBitrateValue\":\"8000\"}"})";

// Two points and two subConfs here match the factors of 2 in the query case's byte counts; change
// them together.
const char *kQueryData = R"({"returnCode":0,"data":{"conferenceData":{"conferenceID":"880001","subject":"Plan","mediaTypes":"Voice,Video",
 "cycleParams":{"startDate":"2027-02-01","cycle":"Week","interval":1,"point":[1,3]},
 "subConfs":[{"cycleSubConfID":"880001-0"},{"cycleSubConfID":"880001-1"}]},
 "data":{"count":2,"data":[{"name":"a","phone":"1","role":0},{"name":"b","phone":"2","role":0}]}}})";

// A reply whose "data" is the answer as a text, as the server sends it.
std::string Answer(const char *action, const char *type, const char *seq, const char *data)
{
    // The literal is parsed and written again to drop its line breaks, then stored as a string, so
    // the outer Write() escapes it and the receiver has to parse twice.
    Json::Value d;
    Json::Reader().parse(data, d);
    Json::Value m;
    m["action"] = action;
    m["type"] = type;
    m["sequence"] = seq;
    m["data"] = Write(d);
    return Write(m);
}

// Three points here give the cycle case its 3 * sizeof(uint32_t). That case sets no subConfsBytes,
// so a refused sub-conference array must end in the memory failure.
const char *kCycleData = R"({"returnCode":0,"data":[{"conferenceID":"880002","subject":"Standup",
 "cycleParams":{"startDate":"2027-02-01","endDate":"2027-03-01","cycle":"Week","interval":1,"point":[1,3,5]},
 "subConfs":[{"cycleSubConfID":"880002-0","mediaType":"Voice"},{"cycleSubConfID":"880002-1"}]}]})";

// Holds neither points nor sub-conferences, so every refusal that still yields a result must
// report the memory failure.
const char *kHistoryData = R"({"returnCode":0,"data":[{"conferenceID":"880001","confUUID":"u-1","subject":"a"},
 {"conferenceID":"880003","confUUID":"u-3","subject":"b"}]})";

std::vector<Case> Cases()
{
    Json::Value confs(Json::arrayValue);
    for (const char *id : {"880001", "880002"}) {
        Json::Value c;
        c["conferenceID"] = id;
        c["subject"] = "Plan";
        c["mediaTypes"] = "Voice,Video";
        c["subConfs"][0]["cycleSubConfID"] = std::string(id) + "-0";
        // One point per conference, hence the single sizeof(uint32_t) in the list push case.
        // Indexing a null value with 0 turns it into an array.
        c["cycleParams"]["point"][0] = 1;
        confs.append(c);
    }
    Json::Value confList;
    confList["confInfos"] = confs;
    Json::Value waitingRoom;
    waitingRoom["msgMode"] = 0;
    waitingRoom["data"] = People(3, "w");
    Json::Value audiences = waitingRoom;
    audiences["data"] = People(3, "aud");

    // Puts p0 to p3 into the record; p0 is also the participant id that Run() gives the record.
    auto fullList = [](ConfBasic *record) {
        solvane_OnWebSocketMsgIncrement(
            record, WithAction("ParticipantsNotify", TestConfControl::ParticipantsNotify("9001", 0, People(4, "p")))
                        .c_str());
    };
    // Mixes an entry the full list lacks (p5) with hang-ups of two it has (p1 and p2), so both
    // adding and removing run under refusal.
    Json::Value increment(Json::arrayValue);
    increment.append(People(6, "p")[5]);
    increment.append(TestConfControl::HangUpItem("p1"));
    increment.append(TestConfControl::HangUpItem("p2", 2));

    std::vector<Case> cases = {
        {"participants full list", Road::kControl, [](ConfBasic *) {},
         WithAction("ParticipantsNotify", TestConfControl::ParticipantsNotify("9001", 0, People(4, "p"))), 0, false, false},
        {"participants increment", Road::kControl, fullList,
         WithAction("ParticipantsNotify", TestConfControl::ParticipantsNotify("9001", 1, increment)), 0, false, false},
        {"basic information", Road::kControl, nullptr,
         R"({"action":"ConfBasicInfoNotify","confID":"9001","title":"t","pwds":[{"role":"chair","pwd":"1"},
            {"role":"general","pwd":"2"}],"realTimeSubtitle":2,"media":2,"state":"Created","supportWatermark":1,
            "openCustomPara":"{\"mediaStatus\":\"open\"}"})",
         0, false, false},
        {"dynamic information", Road::kControl, nullptr,
         R"({"action":"ConfDynamicInfoNotify","lock":1,"cameraPermission":1,"simultaneousInterpretation":1,
            "lanChannels":[{"languageCode":"custom3","languageName":"n","abbreviation":"a","type":"AI"},
            {"languageCode":"en"}],"confExtendConfig":"{\"enableQosBroadcast\":1}"})",
         0, false, false},
        {"waiting list", Road::kControl, nullptr, WithAction("WaitingListNotify", waitingRoom), 0, false, false},
        {"audiences", Road::kControl, nullptr, WithAction("AudiencesNotify", audiences), 0, false, false},
        {"breakout setting", Road::kControl, nullptr,
         R"({"action":"BreakoutSettingNotify","breakoutSettingInfo":{"duration":600,"freeAccess":1,
            "breakoutSubConfs":[{"breakoutID":"b1","breakoutName":"R1"},{"breakoutID":"b2"}],
            "breakoutConfAttendees":[{"callNumber":"1","breakoutID":"b1"},{"callNumber":"2"},{"callNumber":"3"}]}})",
         0, false, false},
        {"breakout attendees", Road::kControl, nullptr,
         R"({"action":"AllBreakoutConfAttendeesNotify","msgMode":0,"allBreakoutConfAttendees":[
            {"mode":0,"callNumber":"5550002","aliasCN":"alias","role":1},{"mode":0,"callNumber":"5550003"}]})",
         0, false, false},
        {"breakout sub-conferences", Road::kControl, nullptr,
         R"({"action":"DynamicBreakoutSubConfsNotify","msgMode":0,"dynamicBreakoutSubConfs":{"imType":"CIM",
            "breakoutMainConfInfo":{"confID":"9876543","title":"All hands","pwds":[{"role":"chair","pwd":"c"},
            {"role":"general","pwd":"g"}]},"breakoutSubConfs":[{"breakoutID":"bc-1"},{"breakoutID":"bc-2"}]}})",
         0, false, false},
        {"interpretation languages", Road::kControl, nullptr,
         R"({"action":"DynamicLanguageInfoNotify","dynamicLanguages":[{"languageCode":"zh","languageName":"Chinese",
            "langRoomID":"room-zh","interpreterWorking":"1"},{"languageCode":"custom3","languageName":"Klingon"}]})",
         0, false, false},
        {"operation results", Road::kControl, nullptr,
         R"({"action":"OperationResultNotify","createTime":1700000000000,"data":[{"resultCode":11072504},
            {"resultCode":5,"operation":"allowWaiting","pid":"pid-wait-1"}]})",
         0, false, false},
        {"chat", Road::kControl, nullptr,
         R"({"action":"ConfImNotify","channelId":"chan-1","latestMsgId":12,"confMessages":[
            {"msgId":11,"senderName":"Grace","channelId":"chan-1","textContent":"text","clientMsgId":"c-11"},
            {"msgId":12,"senderName":"Ada","channelId":"chan-1","textContent":"more"}]})",
         0, false, false},
        {"sensitive words", Road::kControl, nullptr,
         R"({"action":"SensitiveWordsNotify","data":[{"lang":"zh","sensitiveWords":"alpha,beta"},
            {"lang":"en","sensitiveWords":"gamma"}]})",
         0, false, false},
        {"interpreter groups", Road::kControl, nullptr,
         R"({"action":"InterpreterGroupNotify","msgMode":0,"interpreterGroups":[{"groupId":1,"groupName":"g1",
            "groupType":"AI","secondLanguage":"en","interpreters":[{"loginAccount":"a","interpreterType":"AI"}]},
            {"groupId":2,"secondLanguage":"fr","interpreters":[{"loginAccount":"b"},{"loginAccount":"c"}]}]})",
         0, false, false},
        {"layout", Road::kControl, nullptr,
         R"({"action":"CustomMultiPicNotify","mode":"FIXED","picNum":4,"picMode":2,"period":15,
            "picInfos":[{"index":0,"id":["n0#Mobile"]},{"index":1,"id":["n1#Desktop","n2#Desktop"]}]})",
         0, false, false},
        {"speech content", Road::kControl, nullptr,
         R"({"action":"SpeakerSpeechContentNotify","data":[{"loginAccount":"ada","data":[{"lang":"Common",
            "content":"first"},{"content":"second"}]},{"loginAccount":"grace","data":[{"content":"x"}]}]})",
         0, false, false},
        {"join answer", Road::kControl, [](ConfBasic *r) {
             // Undoes the joined state that Run() sets up, so the answer lands on a record without
             // conference or participant id.
             r->confId[0] = '\0';
             r->participantId[0] = '\0';
             r->bRecvPartId = 0;
             Pend("join0001", 24, r->uiHandle);
         },
         Answer("ConfControl", "JOIN_RTC_CONF", "join0001", kJoinData), CONFCTRL_E_EVT_JOIN_CONF_RESULT,
         true, false},
        {"conference query answer", Road::kManage,
         [](ConfBasic *) { Pend("mq000001", WSS_OPR_QUERYCONF, 0); },
         Answer("ConfManagement", "QUERYCONF", "mq000001", kQueryData), CONFCTRL_E_EVT_GET_CONF_INFO_RESULT,
         false, true, 2 * sizeof(uint32_t), 2 * sizeof(CONFCTRL_S_SUB_CYCLE_CONF_INFO)},
        {"cycle booking answer", Road::kManage,
         [](ConfBasic *) { Pend("mc000001", WSS_OPR_CREATECYCLECONF, 0); },
         Answer("ConfManagement", "CREATECYCLECONF", "mc000001", kCycleData), CONFCTRL_E_EVT_BOOK_CYCLE_CONF_RESULT,
         false, true, 3 * sizeof(uint32_t)},
        {"history list answer", Road::kManage,
         [](ConfBasic *) { Pend("mh000001", WSS_OPR_QUERYHISTORYLIST, 0); },
         Answer("ConfManagement", "QUERYHISTORYLIST", "mh000001", kHistoryData),
         CONFCTRL_E_EVT_QUERY_HISTORY_CONFLIST_RESULT, false, true},
        {"conference list push", Road::kManage, nullptr, WithAction("NotifyConferenceList", confList),
         CONFCTRL_E_EVT_GET_CONF_LIST_RESULT, false, true, sizeof(uint32_t)},
    };
    // The conference state is published only with someone in it.
    for (Case &c : cases) {
        // Manage cases keep a null before, as their handler is given no record.
        if (c.road == Road::kControl && !c.before) {
            c.before = fullList;
        }
    }
    return cases;
}

void Feed(Road road, ConfBasic *record, const std::string &text)
{
    if (road == Road::kControl) {
        solvane_OnWebSocketMsgIncrement(record, text.c_str());
        return;
    }
    // Parsing is part of the armed stretch. Its result is dropped on purpose: the handler is
    // called even when a refusal spoiled the parse, and must cope with that.
    InboundMsg msg;
    (void)solvane_ParseInbound(text.c_str(), &msg);
    solvane_OnWebSocketConfManagementNotify(0, &msg);
}

class AllocTorture : public ModuleFixture {
protected:
    void SetUp() override
    {
        // The hook goes in after the module is up and stays idle until Run() arms it.
        ModuleFixture::SetUp();
        DRAV_MemSetTestFailHook(&NthFailure::Fail, &g_fail);
    }
    void TearDown() override
    {
        // Disarmed and unhooked before the base class shuts down, so the shutdown allocates
        // without interference.
        g_fail.Disarm();
        DRAV_MemSetTestFailHook(nullptr, nullptr);
        ModuleFixture::TearDown();
    }
    // A fresh record with the case's state, then the text with the n-th
    // allocation refused; the events it caused.
    std::vector<Event> Run(const Case &c, long n)
    {
        // Leftover operations and records would change which allocation is the n-th. Every run has
        // to start from the same state for n to step through the text's allocations one by one.
        WssLink::ClearAllOprParams();
        (void)solvane_DestroryAllConfBasics();
        record = solvane_CreateConfBasic(1);
        // As after a join, unless the case is the join itself.
        std::strcpy(record->confId, "9001");
        std::strcpy(record->participantId, "p0");
        record->bRecvPartId = 1;
        if (c.before) {
            c.before(record);
        }
        (void)Drain();
        // Setup events were drained just above; clearing the log too means a later LogHas() sees
        // only what this text caused.
        ClearLog();
        g_fail.Arm(n);
        Feed(c.road, solvane_GetConfBasicByHandle(record->uiHandle), c.text);
        // When n exceeds the allocations made, the counter is still above 0 here. Left armed, it
        // would refuse one in the draining below or in the next run's setup.
        g_fail.Disarm();
        return Drain();
    }
};

TEST_F(AllocTorture, EveryRefusedAllocationEndsCleanly)
{
    // Only a guard against a loop that never ends; the normal way out is the first run without a
    // refusal.
    constexpr long kMaxRuns = 500;  // far above what any of these texts allocates
    for (const Case &c : Cases()) {
        SCOPED_TRACE(c.name);
        // Run 0 refuses nothing and proves that the case works at all, otherwise the runs below
        // could pass without testing anything.
        std::vector<Event> whole = Run(c, 0);
        ASSERT_FALSE(whole.empty());  // with memory the text does something
        // Declared outside the loop because the checks after it read where it stopped.
        long n = 1;
        for (; n <= kMaxRuns; ++n) {
            SCOPED_TRACE(n);
            std::vector<Event> ev = Run(c, n);
            // The text made fewer than n allocations, so all of them have had their turn. If it
            // makes 30, runs 1 to 30 each refuse one and run 31 stops here, unchecked.
            if (!g_fail.hit) {
                break;
            }
            // Cases without a result event have no further check here: getting through the run is
            // their test.
            if (c.resultEvt != 0) {
                std::vector<Event> results;
                for (const Event &e : ev) {
                    if (e.id == c.resultEvt) {
                        results.push_back(e);
                    }
                }
                // None only when the result's own message could not be built.
                const bool untold = LogHas("alloc msg buff failed");
                // When the log shows the message could not be built, this compares the size with
                // itself and passes; the next line then still limits it to none or one. Otherwise
                // exactly one result is required.
                ASSERT_EQ(untold ? results.size() : 1u, results.size());
                ASSERT_LE(results.size(), 1u);
                if (c.failsWhole && !results.empty() && !untold) {
                    // Refused inside the answer: the failure, not a part read as
                    // whole; refused points (or the details' sub-conferences)
                    // alone are none.
                    const size_t refused = g_fail.refusedSize.load();
                    // Only its size identifies the refused block. For the query case, 8 bytes are
                    // taken as its two 4-byte points, and success is expected.
                    const bool points = c.pointsBytes != 0 && refused == c.pointsBytes;
                    const bool subConfs = c.subConfsBytes != 0 && refused == c.subConfsBytes;
                    // The || binds tighter than the ?:, so either match expects code 0 and any
                    // other refusal expects the memory error.
                    EXPECT_EQ(points || subConfs ? 0u : CONFCTRL_ERR_MALLOC,
                              c.resultInP2 ? results[0].p2 : results[0].p1);
                }
            }
        }
        // Stopping at n = 1 would mean the text made no adapter allocation on this thread. Running
        // out of tries leaves n at 501, which the next check catches.
        EXPECT_GT(n, 1) << "no allocation refused";
        EXPECT_LE(n, kMaxRuns);
    }
}

}  // namespace
