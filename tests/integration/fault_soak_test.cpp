// A fault soak through the public API against the test conference server:
// rounds of commands and pushes while the server closes the link, stalls it,
// refuses, stays silent and garbles its answers and pushes, chosen at random
// from a seed. Every command the API took ends in exactly one result event,
// and once the faults stop the link comes back by itself: a link open,
// subscribed again, and a command on it answered with success. The seed is
// printed; CONFCTRL_SOAK_SEED replays a run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "confctrl_api_attendee.h"
#include "confctrl_api_conf.h"
#include "confctrl_api_service.h"
#include "confctrl_events.h"
#include "join_road_fixture.h"

namespace {

using namespace joinroad;
// Plays random rounds of commands and faults, then lifts the faults and checks that everything
// settles. The map "expected" holds, per result event, how many results must have come since the
// joins; it grows only when a call returned 0. AllResultsIn waits for at least that many,
// ExpectHealed adds a lock command of its own, and the end of a round demands the exact number.
// Refused and stalled links are released and good answers restored before these waits. closed_
// keeps CurrentLink from handing out a link that the test has already closed.
constexpr const char *kBob = "pid-bob-2";
constexpr int kRounds = 14;
constexpr uint32_t kRefused = 90000001;

struct Command {
    const char *name;
    const char *word;  // the command word on the wire
    uint32_t eventId;  // its result event
    // n is a running number that varies the arguments: n & 1 alternates on and off, n % 3 goes
    // through 0, 1 and 2. A return of 0 means the call was taken and a result is owed.
    std::function<uint32_t(uint32_t handle, uint32_t n)> call;
};

CONFCTRL_S_CHAT_MESSAGE ChatMessage(uint32_t n)
{
    CONFCTRL_S_CHAT_MESSAGE m{};
    std::snprintf(m.clientMsgId, sizeof(m.clientMsgId), "soak-%u", n);
    // The struct starts zeroed and the copy stops one byte short, so the text stays terminated.
    std::strncpy(m.channelId, "chan-1", sizeof(m.channelId) - 1);
    std::strncpy(m.textContent, "soak text", sizeof(m.textContent) - 1);
    m.contentType = 1;
    return m;
}

// The faults set answers by the word and the counts go by the event id, so a new row needs both to
// match its call.
const Command kCommands[] = {
    {"mute Bob", "MUTE", CONFCTRL_E_EVT_MUTE_ATTENDEE_RESULT,
     [](uint32_t h, uint32_t n) { return mav_confctrl_mute_attendee(h, kBob, n & 1u); }},
    {"lock", "LOCKCONF", CONFCTRL_E_EVT_LOCK_CONF_RESULT,
     [](uint32_t h, uint32_t n) { return mav_confctrl_lockconf(h, n & 1u); }},
    {"mute all", "MUTEALL", CONFCTRL_E_EVT_MUTE_CONF_RESULT,
     [](uint32_t h, uint32_t n) {
         CONFCTRL_S_MUTE_CONF_PARAM p{n & 1u, 0};
         return mav_confctrl_mute_conf(h, &p);
     }},
    {"chat permission", "FORBIDDENCHAT", CONFCTRL_E_EVT_SET_CHAT_PERMISSION_RESULT,
     [](uint32_t h, uint32_t n) { return mav_confctrl_set_chat_permission(h, n % 3u); }},
    {"raise a hand", "HAND", CONFCTRL_E_EVT_HANDUP_RESULT,
     [](uint32_t h, uint32_t n) { return mav_confctrl_handup(h, n & 1u, kBob); }},
    {"send chat", "SEND_MESSAGE", CONFCTRL_E_EVT_SEND_CHAT_MESSAGE_RESULT,
     [](uint32_t h, uint32_t n) {
         CONFCTRL_S_CHAT_MESSAGE m = ChatMessage(n);
         return mav_confctrl_send_chat_message(h, &m);
     }},
};
constexpr size_t kCommandCount = sizeof(kCommands) / sizeof(kCommands[0]);

// Answers no server should send but a broken one may: not JSON, wrong kinds,
// out-of-range numbers, empty.
const char *const kGarbledData[] = {
    "not json", "{", "[]", "{\"returnCode\":\"zero\"}", "{\"returnCode\":-1}", "{\"returnCode\":1e40}",
    "{\"returnCode\":null,\"clientMsgId\":7}", "", "\"\"",
};
// Sent as raw text. One has the shape of a successful answer under the sequence 00000000; should
// it produce an additional result for a command of the table, the exact count at the end of the
// round fails.
const char *const kGarbledPushes[] = {
    "",
    "{",
    "null",
    "[1,2,3]",
    "{\"action\":\"ConfControl\"}",
    "{\"action\":\"ConfControl\",\"sequence\":\"00000000\",\"data\":\"{\\\"returnCode\\\":0}\"}",
    "{\"action\":\"ParticipantsNotify\",\"data\":\"{bad\"}",
    "{\"action\":\"ParticipantsNotify\",\"data\":{\"conferenceID\":9876543,\"msgMode\":\"x\"}}",
    "{\"action\":\"ConfBasicInfoNotify\",\"data\":\"[]\"}",
    "{\"action\":17,\"type\":[],\"sequence\":{}}",
};

// FAULT_KINDS stays last: it is the number of faults, sizes the counters and bounds the random
// choice. A new fault goes before it, with its name at the same place in kFaultNames and a case in
// the switch.
enum Fault { CLOSE, STALL, REFUSE, SILENT, GARBLE_ANSWER, GARBLE_PUSH, REFUSE_LINK, FAULT_KINDS };
const char *const kFaultNames[] = {"close",         "stall",       "refuse", "silent",
                                   "garble answer", "garble push", "refuse the link"};

uint32_t SeedFromEnv()
{
    const char *s = std::getenv("CONFCTRL_SOAK_SEED");
    if (s != nullptr && *s != '\0') {
        // Base 0 also reads hexadecimal and octal: "0x10" gives 16 and "010" gives 8. Text without
        // a number gives seed 0.
        return static_cast<uint32_t>(std::strtoul(s, nullptr, 0));
    }
    return std::random_device{}();
}

class FaultSoakTest : public JoinRoadFixture {
protected:
    void SetUp() override
    {
        // Link retries in a fifth of their time.
        WssLinkSetDelayScaleForTest(200);
        // Runs after the scale is set, so no link of the fixture starts with the longer delays.
        JoinRoadFixture::SetUp();
    }
    void TearDown() override
    {
        // Needs the worker, so it comes before the fixture is torn down.
        OnWorker([] { (void)solvane_DestroryAllConfBasics(); });
        JoinRoadFixture::TearDown();
        WssLinkSetDelayScaleForTest(0);
    }

    std::set<uint64_t> closed_;  // links the soak closed

    // The newest open link the soak has not closed; the client took it up,
    // since it opens a new one only after the close of the old one.
    std::optional<uint64_t> CurrentLink() const
    {
        std::optional<uint64_t> newest;
        for (const auto &l : server_.Links()) {
            // A link may still be listed as open just after its close was asked for, hence the
            // look into closed_. Ids are taken to rise with each new link: with 3 closed by the
            // test and 4 open, the result is 4.
            if (l.open && closed_.count(l.id) == 0 && (!newest || l.id > *newest)) {
                newest = l.id;
            }
        }
        return newest;
    }
    std::optional<uint64_t> LiveLink() const
    {
        // Waits for up to about 10 seconds, 500 times 20 ms, which leaves room for several link
        // retries.
        for (int i = 0; i < 500; ++i) {
            auto link = CurrentLink();
            if (link) {
                return link;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }
    void CloseByServer(uint64_t link, uint16_t code)
    {
        // Noted before the close, so CurrentLink cannot return this link afterwards, however late
        // the server marks it closed.
        closed_.insert(link);
        (void)server_.CloseLink(link, code, "soak");
    }

    void PushBob(uint32_t n)
    {
        // n goes into the name, so each push changes something. Only n 0 passes 0 to
        // ParticipantsNotify, and it is used once, before the rounds.
        Json::Value items(Json::arrayValue);
        items.append(TestConfControl::ParticipantItem(
            kBob, TestConfControl::PinfoMap("Bob " + std::to_string(n), "5550102", (n & 1u) != 0)));
        (void)control_.PushAction("ParticipantsNotify", TestConfControl::ParticipantsNotify(kConfId, n == 0 ? 0 : 1, items));
    }

    void AllAnswersGood()
    {
        // Replaces whatever refusal, silence or garbled text the faults left on these words. The
        // join answer is not among them; AnswerJoin sets that one.
        for (const Command &c : kCommands) {
            AnswerWith(c.word, 0);
        }
    }

    // Ticks the pending commands out and waits until every expected result
    // came; false when one is still missing after generous bounds.
    bool AllResultsIn(const std::map<uint32_t, size_t> &expected)
    {
        for (int i = 0; i < 40; ++i) {
            bool all = true;
            for (const auto &kv : expected) {
                // At least, not exactly: a surplus result must not keep this loop waiting. Callers
                // compare the exact number afterwards.
                all = all && Events(kv.first).size() >= kv.second;
            }
            if (all) {
                return true;
            }
            // Moves the command timers on, so that a command the server never answers runs into
            // its time-out without the real wait.
            Tick(10);
            DrainEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // After the faults: a link open, subscribed on it, a command answered.
    void ExpectHealed(uint32_t handle, std::map<uint32_t, size_t> &expected)
    {
        auto link = LiveLink();
        ASSERT_TRUE(link.has_value()) << "no link came back";
        bool subscribed = false;
        for (int i = 0; i < 500 && !subscribed; ++i) {
            for (const auto &c : control_.CommandsOf("Subscribe")) {
                // Subscribe commands of earlier links are still in the record, so only one that
                // came over this very link counts.
                subscribed = subscribed || c.linkId == *link;
            }
            if (!subscribed) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        ASSERT_TRUE(subscribed) << "link " << *link << " was not subscribed again";
        // Relies on all earlier lock results being in, or a late one would be taken for this
        // command's. With 4 before, it waits for 5 and reads index 4.
        const size_t before = Events(CONFCTRL_E_EVT_LOCK_CONF_RESULT).size();
        ASSERT_EQ(0u, mav_confctrl_lockconf(handle, 0));
        // Counted like any other command, otherwise the exact comparison at the end of the round
        // would find one too many.
        expected[CONFCTRL_E_EVT_LOCK_CONF_RESULT]++;
        ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_LOCK_CONF_RESULT, before + 1));
        const Event ev = Events(CONFCTRL_E_EVT_LOCK_CONF_RESULT)[before];
        EXPECT_EQ(handle, ev.p1);
        EXPECT_EQ(0u, ev.p2) << "the command after the faults failed";
        EXPECT_TRUE(control_.Subscribed("ParticipantsNotify"));
    }
};

TEST_F(FaultSoakTest, CommandsEndOnceAndTheLinkHealsWhateverTheServerDoes)
{
    const uint32_t seed = SeedFromEnv();
    std::printf("fault soak seed %u (CONFCTRL_SOAK_SEED=%u replays it)\n", seed, seed);
    RecordProperty("seed", std::to_string(seed));
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // The plain remainder gives the same choice for the same draw with every standard library,
    // which the standard distributions do not promise. n must not be 0.
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };

    // Joins first, while the join answer is refused, garbled, never comes or
    // the link drops under it: each ends in one join result.
    AnswerJoin();
    StartLinks();
    // A fatal assertion inside a helper leaves only that helper, so the test has to ask for it.
    if (HasFatalFailure()) {
        return;
    }
    std::string joins = "joins:";
    const size_t failedJoins = 2 + pick(3);
    for (size_t i = 0; i < failedJoins; ++i) {
        TestConfControl::Answer a;
        // 0 refuses, 1 garbles, and 2 and 3 stay silent. 2 ends by its time-out, while 3 also
        // loses its link.
        const size_t kind = pick(4);
        joins += " " + std::to_string(kind);
        if (kind == 0) {
            a.returnCode = kRefused;
        } else if (kind == 1) {
            a.rawData = kGarbledData[pick(sizeof(kGarbledData) / sizeof(kGarbledData[0]))];
        } else {
            a.silent = true;
        }
        control_.SetAnswer("JOIN_RTC_CONF", a);
        // The attempt before may have closed the link, so the next join waits for a new one.
        ASSERT_TRUE(LiveLink().has_value()) << joins;
        const size_t before = Events(1109).size();
        const size_t sent = control_.CommandsOf("JOIN_RTC_CONF").size();
        CONFCTRL_S_JOIN_CONF_PARAM j{};
        std::strncpy(j.confId, kConfId, sizeof(j.confId) - 1);
        std::strncpy(j.nickName, "Ada", sizeof(j.nickName) - 1);
        ASSERT_EQ(0u, mav_confctrl_join_conf(&j));
        if (kind == 3) {
            // The close has to come after the join reached the server; a join still unsent would
            // test something else.
            ASSERT_TRUE(control_.WaitForCommand("JOIN_RTC_CONF", sent + 1, kWait)) << joins;
            auto link = CurrentLink();
            if (link) {
                // 1006 is the WebSocket status for a connection that ended without a close frame.
                CloseByServer(*link, 1006);
            }
        }
        std::map<uint32_t, size_t> one{{1109u, before + 1}};
        ASSERT_TRUE(AllResultsIn(one)) << joins;
        // Further ticks give a second result the chance to show up before the exact count is
        // taken.
        Tick(10);
        DrainEvents();
        ASSERT_EQ(before + 1, Events(1109).size()) << joins;
        EXPECT_NE(0u, Events(1109).back().p2) << joins;
    }
    AnswerJoin();
    ASSERT_TRUE(LiveLink().has_value());
    const uint32_t handle = Subscribed(Join());
    ASSERT_NE(0u, handle);
    ASSERT_EQ(0u, Events(1109).back().p2) << joins;
    // Two of the commands name Bob, so he is put into the list before the rounds start.
    PushBob(0);
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, 1));

    std::map<uint32_t, size_t> expected;
    size_t faults[FAULT_KINDS] = {};
    size_t commands = 0;
    uint32_t n = 1;
    for (int round = 0; round < kRounds; ++round) {
        std::string trace = "round " + std::to_string(round) + ":";
        std::vector<uint64_t> stalled;
        bool refusingLinks = false;
        // 3 to 7 steps, of which about two in three are commands.
        const size_t steps = 3 + pick(5);
        for (size_t s = 0; s < steps; ++s) {
            if (pick(3) != 0) {
                const Command &c = kCommands[pick(kCommandCount)];
                trace += std::string(" ") + c.name;
                ++commands;
                // A call the API turned down owes no event and is not counted, but n moves on
                // either way.
                if (c.call(handle, n++) == 0) {
                    expected[c.eventId]++;
                }
                continue;
            }
            const Fault f = static_cast<Fault>(pick(FAULT_KINDS));
            trace += std::string(" [") + kFaultNames[f] + "]";
            ++faults[f];
            // Empty while the client is still reconnecting. A close or stall then does nothing,
            // though it still counts in the printed totals.
            auto link = CurrentLink();
            switch (f) {
                case CLOSE:
                    if (link) {
                        const uint16_t codes[] = {1000, 1001, 1011, 4000};
                        CloseByServer(*link, codes[pick(4)]);
                    }
                    break;
                case STALL:
                    if (link) {
                        server_.StallLink(*link, true);
                        stalled.push_back(*link);
                    }
                    break;
                case REFUSE:
                    // Either kRefused or 1 to 500, so never 0, which would be a success.
                    AnswerWith(kCommands[pick(kCommandCount)].word, pick(2) == 0 ? kRefused : 1u + pick(500));
                    break;
                case SILENT:
                    Silent(kCommands[pick(kCommandCount)].word);
                    break;
                case GARBLE_ANSWER: {
                    TestConfControl::Answer a;
                    a.rawData = kGarbledData[pick(sizeof(kGarbledData) / sizeof(kGarbledData[0]))];
                    control_.SetAnswer(kCommands[pick(kCommandCount)].word, a);
                    break;
                }
                case GARBLE_PUSH:
                    (void)control_.PushText(kGarbledPushes[pick(sizeof(kGarbledPushes) / sizeof(kGarbledPushes[0]))]);
                    // A good push follows the garbled one, so the client has to go on handling
                    // pushes after it.
                    PushBob(n++);
                    break;
                case REFUSE_LINK: {
                    // New links refused until the faults stop; the open one
                    // closed so that the client has to come back through them.
                    const int statuses[] = {503, 500, 404, 403};
                    const int status = statuses[pick(4)];
                    // The status is captured by value because the handler runs after this block
                    // has ended. All links refused in this step get the same one.
                    server_.OnLinkPath(TestConfControl::kPath, [status](const confctrl_test::HttpRequest &) {
                        return status;
                    });
                    refusingLinks = true;
                    if (link) {
                        CloseByServer(*link, 1001);
                    }
                    break;
                }
                // Only FAULT_KINDS would land here, and pick stays below it.
                default:
                    break;
            }
        }
        // Placed after the steps because the text is complete only now.
        SCOPED_TRACE(trace);
        // The faults stop.
        if (refusingLinks) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a few refusals
            control_.Install();
        }
        for (uint64_t id : stalled) {
            server_.StallLink(id, false);
        }
        // Has to precede ExpectHealed, whose lock command needs a success answer.
        AllAnswersGood();
        ASSERT_TRUE(AllResultsIn(expected)) << "a command never ended";
        ExpectHealed(handle, expected);
        if (HasFatalFailure()) {
            return;
        }
        // Exactly one each: nothing more comes once they are all in.
        Tick(10);
        DrainEvents();
        for (const auto &kv : expected) {
            // The counts run over all rounds, so a late second result from an earlier round fails
            // here too.
            EXPECT_EQ(kv.second, Events(kv.first).size()) << "results of event " << kv.first;
        }
        // Unlike the check above, this also stops on non-fatal failures, so later rounds do not
        // bury the first broken one.
        if (HasFailure()) {
            return;
        }
    }
    std::printf("fault soak: %d rounds, %zu commands, %zu links;", kRounds, commands, server_.Links().size());
    for (int f = 0; f < FAULT_KINDS; ++f) {
        std::printf(" %s %zu", kFaultNames[f], faults[f]);
    }
    std::printf("\n");
    // The results can all be right while a record stays behind, so the pending ones are counted as
    // well, on the worker.
    OnWorker([] { EXPECT_EQ(0u, WssLink::PendingOprCount()) << "records left pending"; });
}

}  // namespace
