// Conference subscriptions through the public API against the test
// conference server: the sets on the wire, the replies and their events, the
// retries of the main subscription (500 ms, the back-off of "too many
// requests", the series they belong to), replies that name no subscription,
// and the re-sending when the control link comes up again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "confctrl_api_share.h"
#include "join_road_fixture.h"
#include "solvane_client_caps.h"
#include "solvane_subscribe.h"
#include "../unit/log_capture.h"
#include "mav_commonlib.h"

namespace {

using namespace joinroad;
using confctrl_test::ControlCommand;

// Guards `g_operRetries`, which the replaced message handler fills while the test body waits or
// reads.
std::mutex g_retryMu;
std::vector<std::pair<uint32_t, uint32_t>> g_operRetries;  // (handle, operation)

// Takes the place of the OPER_RETRY handler: notes the handle and the operation and reports
// success, so nothing is re-sent and a test can check which states would have been.
uint32_t RecordOperRetry(uint32_t p1, uint32_t p2, uint32_t, void *, uint32_t)
{
    std::lock_guard<std::mutex> g(g_retryMu);
    g_operRetries.emplace_back(p1, p2);
    return 0;
}

// Keeps the order and any duplicates of the command, so comparing with an expected set checks
// both. A missing `subscribeType` gives an empty list just as an empty array does; a test that
// must tell them apart checks `isArray()` itself.
std::vector<std::string> Topics(const ControlCommand &c)
{
    std::vector<std::string> out;
    for (const auto &t : c.data["subscribeType"]) {
        out.push_back(t.asString());
    }
    return out;
}

// Reads a body of exactly four bytes as a number. Another size gives 0xDEAD, which differs from
// the 0 and 1 the tests expect, so a missing or oversized body fails the comparison.
uint32_t U32(const std::string &body)
{
    uint32_t v = 0xDEADu;
    if (body.size() == sizeof(v)) {
        std::memcpy(&v, body.data(), sizeof(v));
    }
    return v;
}

// The expected main set is put together from these pieces in wire order: this one, `kNotAudience`
// unless the client is audience, `kAlways2`, then the topics that depend on RTC and role. A topic
// moved between the pieces changes several tests at once.
const std::vector<std::string> kAlways1 = {
    "ConfBasicInfoNotify", "ConfDynamicInfoNotify", "TotalAudienceInfoNotify", "ParticipantsNotify",
    "CustomMultiPicNotify", "AttendeesNotify", "SensitiveWordsNotify", "OperationResultNotify", "ApplicationsNotify"};
// Left out for an audience member, whether that role comes from the record or from item 107.
const std::vector<std::string> kNotAudience = {"InviteResultNotify", "DeviceInfoNotify", "BreakoutSettingNotify",
                                               "DynamicBreakoutSubConfsNotify", "DynamicBCAttendeesNotify"};
const std::vector<std::string> kAlways2 = {"LocalControl", "ConfImNotify", "BroadcastImNotify", "AppNotify",
                                           "WebinarStatesNotify", "IntelligentAssistantStateNotify"};
// Ends the main set of an RTC conference, after the waiting-room, language and audience topics.
const std::vector<std::string> kRtcTail = {"VirtualHumanDriveInfoNotify", "PantomorphRoomInfoNotify",
                                           "InterpreterBindPresenterNotify", "InterpreterGroupNotify",
                                           "SpeakerSpeechContentNotify", "ResetPantoDriveNotify",
                                           "ModifyPresenterDigitalInfoNotify"};
// The separate series for `mav_confctrl_subscribe_conf_info_for_3L_audience`. It shares topics
// with the main set but in another order, so a mix-up of the two shows in the comparison.
const std::vector<std::string> k3LSet = {"ConfBasicInfoNotify", "ConfDynamicInfoNotify", "WebinarStatesNotify",
                                         "ParticipantsNotify",  "ConfImNotify",          "LocalControl",
                                         "TotalAudienceInfoNotify"};

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> out;
    for (const auto &p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// Starts a test with one joined conference, `handle_`. Tests change its record through
// `WithRecord`, count commands at the server with `WaitSubscribe`, answer by hand with `Reply`
// once the server is silent, and call `Settle` before they check that something did not happen.
class SubscribeTest : public JoinRoadFixture {
protected:
    void SetUp() override
    {
        {
            // The list is a global, so entries of an earlier test would still be in it.
            std::lock_guard<std::mutex> g(g_retryMu);
            g_operRetries.clear();
        }
        // OPER_RETRY only recorded: its re-sends are not what is tested here.
        ReplaceHandler(SOLVANE_E_MSG_TYPE_OPER_RETRY, RecordOperRetry);
        // Link retries in a fifth of their time; a first attempt still has
        // 200 ms to come up, also under a sanitizer.
        WssLinkSetDelayScaleForTest(200);
        JoinRoadFixture::SetUp();
        // A fatal assertion in the base `SetUp` leaves that function alone; without this check the
        // join below would run on a half-built fixture.
        if (HasFatalFailure()) {
            return;
        }
        handle_ = Joined();
        ASSERT_NE(0u, handle_);
        // A token different from the user's, so that a test can see which of the two a command
        // carried.
        WithRecord([](ConfBasic *r) { std::strcpy(r->confToken, "conf-tok-9"); });
    }

    void TearDown() override
    {
        // The record would outlive the module and be subscribed again by the
        // next test's link.
        OnWorker([] { (void)solvane_DestroryAllConfBasics(); });
        // Comes after the records are destroyed, because that step still needs the running worker.
        JoinRoadFixture::TearDown();
        // These settings live outside the fixture object. Left as they are, they would change the
        // delays and topic sets of the next test.
        solvane_SetSubscribeDelayScaleForTest(0);
        WssLinkSetDelayScaleForTest(0);
        solvane_SetClientCapabilities(nullptr);
    }

    // Runs `fn` on the worker thread and returns when it is done, so the record is not touched
    // while the worker uses it. If the record is gone, the assertion leaves the lambda alone: `fn`
    // is skipped and the failure is noted, but the calling test continues.
    void WithRecord(std::function<void(ConfBasic *)> fn)
    {
        OnWorker([&] {
            ConfBasic *r = solvane_GetConfBasicByHandle(handle_);
            ASSERT_NE(nullptr, r);
            fn(r);
        });
    }

    // Event ids in the order they arrived, of the ids given.
    std::vector<uint32_t> Order(const std::vector<uint32_t> &ids)
    {
        // Walks the events by arrival and keeps those asked for, repeats included. The order of
        // `ids` has no effect, so {1110, 1267} as the result means that 1110 came first.
        std::lock_guard<std::mutex> g(g_mu);
        std::vector<uint32_t> out;
        for (const auto &e : g_events) {
            for (uint32_t id : ids) {
                if (e.id == id) {
                    out.push_back(id);
                }
            }
        }
        return out;
    }
    std::vector<std::pair<uint32_t, uint32_t>> OperRetries()
    {
        // Returns a copy made under the lock, which the caller can compare while the handler goes
        // on recording.
        std::lock_guard<std::mutex> g(g_retryMu);
        return g_operRetries;
    }
    // Every message posted so far has been handled and its events delivered.
    void Settle()
    {
        // Two passes, because a message handled ahead of the first may have queued another behind
        // it; the second pass waits for that one as well. The sleep gives event delivery time to
        // catch up and is a margin, not a guarantee.
        OnWorker([] {});
        OnWorker([] {});
        std::this_thread::sleep_for(50ms);
    }
    // Waits for the n-th command named `key`, counted from 1 over the whole test, not from the
    // call. Subscribe and CancelSubscribe are counted apart.
    ControlCommand WaitSubscribe(size_t n, const char *key = "Subscribe")
    {
        EXPECT_TRUE(control_.WaitForCommand(key, n, kWait)) << key << " #" << n;
        auto all = control_.CommandsOf(key);
        // After a time-out the test goes on with an empty command, whose fields then fail their
        // comparisons, instead of reading past the end.
        return all.size() >= n ? all[n - 1] : ControlCommand{};
    }
    // Answers one particular command, built from it so that the reply carries its sequence. Meant
    // for a silenced command, where the test picks the moment and the code; otherwise the server's
    // own answer would come first.
    void Reply(const ControlCommand &cmd, uint32_t code)
    {
        TestConfControl::Answer a;
        a.returnCode = code;
        ASSERT_TRUE(control_.PushText(TestConfControl::BuildReply(cmd, a)));
    }

    uint32_t handle_ = 0;
};

TEST_F(SubscribeTest, MainSubscriptionGoesOutWithItsSetAndItsSuccessReappliesTheStates)
{
    // The user's mute was not confirmed yet, the camera was.
    WithRecord([](ConfBasic *r) {
        // The microphone differs between the user's wish (1) and the server (0), so it must be
        // sent again; the camera is 1 on both sides and must not be.
        r->selfRole = 1;
        r->micUserSetValue = 1;
        r->micServerValue = 0;
        r->cameraUserSetValue = 1;
        r->cameraServerValue = 1;
    });
    ASSERT_EQ(0u, mav_confctrl_subscribe_conf_info(handle_));
    ControlCommand cmd = WaitSubscribe(1);
    EXPECT_EQ("Subscribe", cmd.action);
    EXPECT_TRUE(cmd.type.empty()) << "a subscription head has no type";
    EXPECT_EQ(8u, cmd.sequence.size());
    // The joined conference is RTC, the own role a chair.
    EXPECT_EQ(Concat({kAlways1, kNotAudience, kAlways2,
                      {"WaitingRoomImNotify", "WaitingListNotify", "WaitingRoomInfoNotify", "AudiencesNotify"},
                      kRtcTail}),
              Topics(cmd));
    EXPECT_EQ(kToken, cmd.data["confToken"].asString()) << "the user token, not the conference's";
    EXPECT_EQ("9876543", cmd.data["conferenceID"].asString());
    EXPECT_EQ(0, cmd.data["connectionType"].asInt());
    EXPECT_EQ(dealClientCapabilities(), cmd.data["clientCapabilities"].asString());
    EXPECT_EQ(BuildClientCapabilityMask(), cmd.data["msgIndex"].asUInt64());
    // Exactly the six fields checked above, so a field added to the command fails here until the
    // test names it.
    EXPECT_EQ(6u, cmd.data.getMemberNames().size());

    // 1267 follows 1110, so waiting for it covers both. The `Settle` after it leaves time for a
    // second result, which the size check would then catch.
    ASSERT_TRUE(WaitEvent(1267, 1));
    Settle();
    auto done = Events(1110);
    ASSERT_EQ(1u, done.size());
    EXPECT_EQ(handle_, done[0].p1);
    EXPECT_EQ(0u, done[0].p2);
    EXPECT_EQ((std::vector<uint32_t>{1110, 1267}), Order({1110, 1267}));
    EXPECT_EQ(handle_, Events(1267)[0].p1);
    // Own mute re-sent as the RTC report (31), the audio state always, the
    // camera not (already confirmed).
    using R = std::vector<std::pair<uint32_t, uint32_t>>;
    EXPECT_EQ((R{{handle_, 31}, {handle_, 111}}), OperRetries());
    WithRecord([](ConfBasic *r) {
        EXPECT_EQ(1u, r->bSubscribed);
        EXPECT_EQ(1u, r->bSubscribeSent);
        // No retry may stay armed after a success, or the set would go out again later.
        EXPECT_EQ(0u, r->subscribeRetryTimer);
    });
}

// One changed input at a time would hide how they combine: interpretation is on in the first and
// third case too, yet "DynamicLanguageInfoNotify" is expected just for the RTC client that is not
// audience.
TEST_F(SubscribeTest, MainSetFollowsTheConferenceKindAndRole)
{
    struct Case {
        const char *name;
        uint32_t rtc;
        // At 2 it makes the client audience even though `selfRole` is 1, as in the second case; at
        // -1 the record's role decides.
        int32_t cfgRole;  // item 107
        uint32_t selfRole;
        uint32_t interpret;
        std::vector<std::string> topics;
    };
    const Case cases[] = {
        {"not RTC", 0, -1, 1, 1, Concat({kAlways1, kNotAudience, kAlways2})},
        {"not RTC, audience by item 107", 0, 2, 1, 0, Concat({kAlways1, kAlways2})},
        {"RTC audience member", 1, 2, 2, 1, Concat({kAlways1, kAlways2, {"SpeakingAudienceNotify"}, kRtcTail})},
        {"RTC with interpretation",
         1,
         -1,
         0,
         1,
         Concat({kAlways1, kNotAudience, kAlways2,
                 {"WaitingRoomImNotify", "WaitingListNotify", "WaitingRoomInfoNotify", "DynamicLanguageInfoNotify",
                  "AudiencesNotify"},
                 kRtcTail})},
    };
    // Unanswered, a send causes no retry, so `n` goes up by exactly one per case.
    Silent("Subscribe");
    size_t n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MavSetGlobalInt32Cfg(MAV_CFG_ITEM_SELF_ROLE, c.cfgRole);
        CONFCTRL_S_CLIENT_CAPABILITIES caps{};
        caps.isSupportMmrInterpret = c.interpret;
        solvane_SetClientCapabilities(&caps);
        // The fields are set and the subscription is sent in one step on the worker, so no other
        // message can change the record in between.
        WithRecord([&](ConfBasic *r) {
            r->bIsRtc = c.rtc;
            r->selfRole = c.selfRole;
            EXPECT_EQ(0u, solvane_SubscribeConfInfo(handle_));
        });
        EXPECT_EQ(c.topics, Topics(WaitSubscribe(++n)));
    }
    // A handle without a record is refused with its own code and sends nothing to wait for.
    OnWorker([&] { EXPECT_EQ(414100030u, solvane_SubscribeConfInfo(handle_ + 0x100)); });
}

TEST_F(SubscribeTest, ThreeFailuresAreRetriedAfter500msAndTheFourthIsReported)
{
    // The fixture joins an RTC conference, where this failure would be reported at once, so RTC is
    // switched off to reach the retries.
    WithRecord([](ConfBasic *r) { r->bIsRtc = 0; });
    AnswerWith("Subscribe", 4711);  // every answer fails
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(0u, mav_confctrl_subscribe_conf_info(handle_));
    ASSERT_TRUE(WaitEvent(1110, 1));
    auto elapsed = std::chrono::steady_clock::now() - start;
    Settle();
    auto sent = control_.CommandsOf("Subscribe");
    ASSERT_EQ(4u, sent.size()) << "the first and three re-sends";
    for (const auto &c : sent) {
        EXPECT_EQ(Concat({kAlways1, kNotAudience, kAlways2}), Topics(c)) << "each re-send is the main set";
    }
    EXPECT_EQ(SUBSCRIBE_RETRY_DELAY_MS, solvane_SubscribeLastRetryDelayMs());
    // 3 * 500 = 1500 ms as a lower bound. There is no upper bound, since a loaded machine may take
    // longer.
    EXPECT_GE(elapsed, std::chrono::milliseconds(3 * SUBSCRIBE_RETRY_DELAY_MS)) << "three waits of 500 ms";
    auto done = Events(1110);
    ASSERT_EQ(1u, done.size());
    // A server code is reported with 100000000 added: 4711 becomes 100004711.
    EXPECT_EQ(100004711u, done[0].p2);
    // A reported failure is still followed by 1267 and leaves `bSubscribed` at 1, just like a
    // success.
    ASSERT_EQ(1u, Events(1267).size());
    WithRecord([](ConfBasic *r) {
        EXPECT_EQ(1u, r->bSubscribed);
        // Both counters are back at 0, so a later subscription gets its full number of retries.
        EXPECT_EQ(0u, r->uiMcuSubRetryTimes);
        EXPECT_EQ(0u, r->uiRetryIndex);
    });

    // In an RTC conference a failure is not retried.
    ClearEvents();
    WithRecord([](ConfBasic *r) { r->bIsRtc = 1; });
    ASSERT_EQ(0u, mav_confctrl_subscribe_conf_info(handle_));
    ASSERT_TRUE(WaitEvent(1110, 1));
    Settle();
    // Four from the first half and one now: the RTC failure went straight to its event.
    EXPECT_EQ(5u, control_.CommandsOf("Subscribe").size());
    EXPECT_EQ(100004711u, Events(1110)[0].p2);
}

TEST_F(SubscribeTest, ARetryResendsTheSeriesThatFailedEvenWhenTheFlagChanged)
{
    // Silent, so that the flag can be changed between the send and the failing reply.
    Silent("Subscribe");
    WithRecord([](ConfBasic *r) {
        r->bIsRtc = 0;
        r->isLiveWebinarJoin = 1;
    });
    ASSERT_EQ(0u, mav_confctrl_subscribe_conf_info_for_3L_audience(handle_, 1));
    ControlCommand first = WaitSubscribe(1);
    EXPECT_EQ(k3LSet, Topics(first));
    EXPECT_EQ(6u, first.data.getMemberNames().size());
    // Cleared while the audience set is unanswered. A retry that chose its set by the current flag
    // would now send the main set.
    WithRecord([](ConfBasic *r) { r->isLiveWebinarJoin = 0; });
    Reply(first, 1);
    EXPECT_EQ(k3LSet, Topics(WaitSubscribe(2))) << "the audience set, as it went out";

    // And the main set stays the main set when the flag turns on.
    ASSERT_EQ(0u, mav_confctrl_subscribe_conf_info(handle_));
    // Third Subscribe of the test, after the audience set and its retry. From here the flag is
    // turned the other way round, to catch a retry that switches to the audience set.
    ControlCommand main = WaitSubscribe(3);
    WithRecord([](ConfBasic *r) { r->isLiveWebinarJoin = 1; });
    Reply(main, 1);
    EXPECT_EQ(Concat({kAlways1, kNotAudience, kAlways2}), Topics(WaitSubscribe(4)));

    // Withdrawing the audience set sends a cancel.
    ASSERT_EQ(0u, mav_confctrl_subscribe_conf_info_for_3L_audience(handle_, 0));
    // The first command under this name; the four subscriptions before it are not counted here.
    ControlCommand cancel = WaitSubscribe(1, "CancelSubscribe");
    EXPECT_EQ(k3LSet, Topics(cancel));
}

TEST_F(SubscribeTest, TooManyRequestsBacksOffGrowingAndStaysAtTheLastStep)
{
    solvane_SetSubscribeDelayScaleForTest(1);  // a second of delay waits 1 ms
    Silent("Subscribe");
    WithRecord([](ConfBasic *r) { r->bIsRtc = 0; });
    ASSERT_EQ(0u, mav_confctrl_subscribe_conf_info(handle_));
    // Bounds in seconds for the successive waits. The last pair appears twice to show that the
    // delay stays at its last step instead of growing or starting over.
    const uint32_t ranges[][2] = {{10, 20}, {20, 40}, {40, 80}, {80, 160}, {160, 300}, {160, 300}};
    size_t n = 1;
    for (const auto &r : ranges) {
        SCOPED_TRACE(n);
        // Answers command `n` and waits for `n` + 1. Six rows therefore end with `n` = 7, the last
        // re-send, still unanswered.
        Reply(WaitSubscribe(n), 429);
        ControlCommand again = WaitSubscribe(++n);
        EXPECT_EQ(Concat({kAlways1, kNotAudience, kAlways2}), Topics(again));
        // The delay as chosen, before the test scale shortens the wait, so the first row expects
        // 10000 to 20000 ms although about 10 to 20 ms pass.
        uint32_t ms = solvane_SubscribeLastRetryDelayMs();
        EXPECT_GE(ms, r[0] * 1000u);
        EXPECT_LE(ms, r[1] * 1000u);
    }
    Settle();
    EXPECT_TRUE(Events(1110).empty()) << "a 429 is retried, not reported";
    // Success ends the series; the next one starts from the first step.
    Reply(WaitSubscribe(n), 0);
    ASSERT_TRUE(WaitEvent(1110, 1));
    EXPECT_EQ(0u, Events(1110)[0].p2);
    WithRecord([](ConfBasic *r) { EXPECT_EQ(0u, r->uiRetryIndex); });
    // Commands 8 and 9: a new subscription, refused with 429, and its re-send.
    ASSERT_EQ(0u, mav_confctrl_subscribe_conf_info(handle_));
    Reply(WaitSubscribe(++n), 429);
    (void)WaitSubscribe(++n);
    // At most 20 s, the upper bound of the first step. A step kept from the earlier series would
    // give 160 s or more.
    EXPECT_LE(solvane_SubscribeLastRetryDelayMs(), 20000u);
}

TEST_F(SubscribeTest, AFailedTopicSubscriptionIsRetriedWithItsOwnTopics)
{
    solvane_SetSubscribeDelayScaleForTest(1);  // a second of back-off waits 1 ms
    Silent("Subscribe");
    using Sets = std::vector<std::vector<std::string>>;
    struct Case {
        const char *name;
        uint32_t rtc;
        // 4711 takes the plain retry and is used with RTC off; 429 is retried in an RTC conference
        // as well, as the third case shows.
        uint32_t code;  // the server's failure
        std::function<uint32_t()> send;
        Sets sets;  // what went out, and what each retry must send again
    };
    const Case cases[] = {
        {"audiences again", 0, 4711, [&] { return mav_confctrl_re_subscribe_audience(handle_); },
         {{"AudiencesNotify"}, {"DynamicLanguageInfoNotify"}}},
        {"topics by message", 0, 4711, [&] { return mav_confctrl_subscribe_by_msg(handle_, 1, "AppNotify,ConfImNotify"); },
         {{"AppNotify", "ConfImNotify"}}},
        {"waiting room, too many requests", 1, 429,
         [&] {
             // Starts at 1, so the case fails if the worker does not run the call.
             uint32_t r = 1;
             OnWorker([&] { r = solvane_SubscribeWaitingRoomInfo(handle_, 1); });
             return r;
         },
         {{"LocalControl", "WaitingRoomInfoNotify", "WaitingRoomManagerListNotify", "WaitingListForUserNotify",
           "WaitingRoomImNotify"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WithRecord([&](ConfBasic *r) { r->bIsRtc = c.rtc; });
        // The server keeps its commands over the cases, so positions are counted from here.
        const size_t before = control_.CommandsOf("Subscribe").size();
        const size_t k = c.sets.size();
        ASSERT_EQ(0u, c.send());
        for (size_t i = 0; i < k; i++) {
            // With two sets (`k` = 2) the originals are `before` + 1 and `before` + 2 and their
            // retries `before` + 3 and `before` + 4. Both originals leave in one call, ahead of
            // the first retry, and the retries follow the order of the failing replies.
            ControlCommand sent = WaitSubscribe(before + 1 + i);
            EXPECT_EQ(c.sets[i], Topics(sent));
            Reply(sent, c.code);
        }
        for (size_t i = 0; i < k; i++) {
            ControlCommand again = WaitSubscribe(before + k + 1 + i);
            EXPECT_EQ(c.sets[i], Topics(again)) << "the topics that failed, not the main set";
            EXPECT_EQ(kToken, again.data["confToken"].asString());
            Reply(again, 0);
        }
        Settle();
        EXPECT_EQ(before + 2 * k, control_.CommandsOf("Subscribe").size()) << "the success ends the retries";
    }
}

TEST_F(SubscribeTest, RegionAnswerIsReportedWithoutRetry)
{
    // Outside RTC an ordinary failure would be retried, so a single command shows that this code
    // is treated differently.
    WithRecord([](ConfBasic *r) { r->bIsRtc = 0; });
    AnswerWith("Subscribe", SUBSCRIBE_CODE_SWITCH_REGION);
    ASSERT_EQ(0u, mav_confctrl_subscribe_conf_info(handle_));
    ASSERT_TRUE(WaitEvent(1110, 1));
    Settle();
    // Reported as it came, without the 100000000 added to other server codes.
    EXPECT_EQ(SUBSCRIBE_CODE_SWITCH_REGION, Events(1110)[0].p2);
    EXPECT_EQ(1u, control_.CommandsOf("Subscribe").size());
    EXPECT_TRUE(Events(1267).empty());
    // Unlike an exhausted retry series, this answer does not count as subscribed, and 1267 stays
    // out.
    WithRecord([](ConfBasic *r) { EXPECT_EQ(0u, r->bSubscribed); });
}

TEST_F(SubscribeTest, RepliesThatNameNoSubscriptionAreIgnored)
{
    WithRecord([](ConfBasic *r) { r->bIsRtc = 0; });
    // An unknown sequence, an empty one, none, a number instead of a string, and an unknown one on
    // a cancel. `data` is itself a string holding JSON, hence the inner quotes.
    const char *replies[] = {
        R"({"action":"Subscribe","sequence":"zz99zz99","data":"{\"returnCode\":5}"})",
        R"({"action":"Subscribe","sequence":"","data":"{\"returnCode\":5}"})",
        R"({"action":"Subscribe","data":"{\"returnCode\":0}"})",
        R"({"action":"Subscribe","sequence":7,"data":"{\"returnCode\":0}"})",
        R"({"action":"CancelSubscribe","sequence":"zz99zz98","data":"{\"returnCode\":0}"})",
    };
    for (const char *text : replies) {
        ASSERT_TRUE(control_.PushText(text));
    }
    // Without it the checks for absence could run before the replies have been handled, and would
    // pass for the wrong reason.
    Settle();
    EXPECT_TRUE(Events(1110).empty());
    EXPECT_TRUE(Events(1117).empty());
    EXPECT_TRUE(control_.CommandsOf("Subscribe").empty()) << "nothing retried";
    WithRecord([](ConfBasic *r) {
        EXPECT_EQ(0u, r->uiMcuSubRetryTimes);
        EXPECT_EQ(0u, r->uiRetryIndex);
        EXPECT_EQ(0u, r->bSubscribed);
    });
    // Nor do the replies of the subtitle and pre-conference sets count in
    // the main series.
    ASSERT_EQ(0u, mav_confctrl_subscribe_pre_conf_info(handle_, 1));
    // Called on the worker because this function has no public entry here that would hand the work
    // over.
    OnWorker([&] { EXPECT_EQ(0u, solvane_SubscribeSubTitle(handle_, 1)); });
    ASSERT_TRUE(WaitEvent(1223, 1));
    ASSERT_TRUE(WaitEvent(1117, 1));
    WithRecord([](ConfBasic *r) {
        EXPECT_EQ(0u, r->uiMcuSubRetryTimes);
        EXPECT_EQ(0u, r->uiRetryIndex);
    });
    // A real subscription afterwards still gets all three retries.
    AnswerWith("Subscribe", 3);
    ASSERT_EQ(0u, mav_confctrl_subscribe_conf_info(handle_));
    ASSERT_TRUE(WaitEvent(1110, 1));
    Settle();
    // Two from the pre-conference and subtitle sets, four from the first main send and its three
    // retries. A stray reply counted as a failure would have left fewer.
    EXPECT_EQ(2u + 4u, control_.CommandsOf("Subscribe").size());
    EXPECT_EQ(100000003u, Events(1110)[0].p2);
}

TEST_F(SubscribeTest, OtherSetsCarryTheirTopicsTokenAndResult)
{
    struct Case {
        const char *name;
        std::function<uint32_t()> send;
        const char *key;
        // Empty parts of a topic string are dropped: "AppNotify,,ConfImNotify" gives two topics,
        // not three.
        std::vector<std::string> topics;
        // True where the command carries the conference's own token, with "Basic " in front; false
        // where it carries the user's token.
        bool confToken;
        bool caps;
        uint32_t event;  // 0: none from this reply
        // First word of the event body: 1 for a set that was subscribed, 0 for one withdrawn. Not
        // compared for 1110.
        uint32_t body;
    };
    const Case cases[] = {
        {"pre-conference", [&] { return mav_confctrl_subscribe_pre_conf_info(handle_, 1); }, "Subscribe",
         {"ConferenceStatesNotify"}, false, false, 1223, 1},
        {"breakout, flags 0", [&] { return mav_confctrl_subscribe_conf_notifys(handle_, 0, 1); }, "Subscribe", {},
         true, false, 1223, 1},
        {"breakout withdrawn", [&] { return mav_confctrl_subscribe_conf_notifys(handle_, 1, 0); },
         "CancelSubscribe", {"AllBreakoutConfAttendeesNotify"}, true, false, 0, 0},
        {"topics by message", [&] { return mav_confctrl_subscribe_by_msg(handle_, 0, "AppNotify,,ConfImNotify"); },
         "CancelSubscribe", {"AppNotify", "ConfImNotify"}, false, false, 0, 0},
        {"subtitle", [&] {
             uint32_t r = 1;
             OnWorker([&] { r = solvane_SubscribeSubTitle(handle_, 1); });
             return r;
         },
         "Subscribe", {"RealTimeSubtitleNotify"}, true, false, 1117, 1},
        {"subtitle withdrawn", [&] {
             uint32_t r = 1;
             OnWorker([&] { r = solvane_SubscribeSubTitle(handle_, 0); });
             return r;
         },
         "CancelSubscribe", {"RealTimeSubtitleNotify"}, true, false, 1117, 0},
        {"waiting room", [&] {
             uint32_t r = 1;
             OnWorker([&] { r = solvane_SubscribeWaitingRoomInfo(handle_, 1); });
             return r;
         },
         "Subscribe",
         {"LocalControl", "WaitingRoomInfoNotify", "WaitingRoomManagerListNotify", "WaitingListForUserNotify",
          "WaitingRoomImNotify"},
         false, true, 1110, 0},
        // The admitted client keeps "LocalControl": the main set takes it over.
        {"waiting room left", [&] {
             uint32_t r = 1;
             OnWorker([&] { r = solvane_SubscribeWaitingRoomInfo(handle_, 0); });
             return r;
         },
         "CancelSubscribe",
         {"WaitingRoomInfoNotify", "WaitingRoomManagerListNotify", "WaitingListForUserNotify", "WaitingRoomImNotify"},
         false, true, 0, 0},
    };
    // A failure code, so that the events can show it as 100000006. The conference stays RTC, where
    // the failure is reported and not retried, and so the command counts stay predictable.
    AnswerWith("Subscribe", 6);
    AnswerWith("CancelSubscribe", 6);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClearEvents();
        size_t before = control_.CommandsOf(c.key).size();
        ASSERT_EQ(0u, c.send());
        ControlCommand cmd = WaitSubscribe(before + 1, c.key);
        EXPECT_EQ(c.topics, Topics(cmd));
        // The breakout case with flags 0 expects no topics, and an absent field would also compare
        // equal to that; this demands an empty array on the wire.
        EXPECT_TRUE(cmd.data["subscribeType"].isArray());
        EXPECT_EQ(c.confToken ? std::string("Basic conf-tok-9") : std::string(kToken),
                  cmd.data["confToken"].asString());
        EXPECT_EQ("9876543", cmd.data["conferenceID"].asString());
        EXPECT_TRUE(cmd.data["connectionType"].isInt());
        EXPECT_EQ(c.caps, cmd.data.isMember("clientCapabilities"));
        EXPECT_EQ(c.caps, cmd.data.isMember("msgIndex"));
        // Lets the reply of a case without an event be dealt with as well, before the next case
        // clears the events and starts counting.
        Settle();
        if (c.event != 0) {
            ASSERT_TRUE(WaitEvent(c.event, 1));
            auto ev = Events(c.event);
            EXPECT_EQ(handle_, ev[0].p1);
            EXPECT_EQ(100000006u, ev[0].p2);
            if (c.event != 1110) {
                EXPECT_EQ(c.body, U32(ev[0].body));
            }
        }
    }
    // The audiences again: two subscriptions, one topic each.
    size_t before = control_.CommandsOf("Subscribe").size();
    // One call, two commands, in this order: audiences at index `before`, languages right after
    // it.
    ASSERT_EQ(0u, mav_confctrl_re_subscribe_audience(handle_));
    ASSERT_TRUE(control_.WaitForCommand("Subscribe", before + 2, kWait));
    auto subs = control_.CommandsOf("Subscribe");
    EXPECT_EQ(std::vector<std::string>{"AudiencesNotify"}, Topics(subs[before]));
    EXPECT_EQ(std::vector<std::string>{"DynamicLanguageInfoNotify"}, Topics(subs[before + 1]));
}

// The line of a sent subscription shows its sequence and the conference id
// masked, never the id in clear.
// The pre-conference and breakout sets left unanswered: a subscription ends
// in its result, as its time-out row gives it (the time-out code first, no
// body); a cancel, which no answer reports either, ends in nothing.
TEST_F(SubscribeTest, AnUnansweredSubscriptionEndsInItsResultAndAnUnansweredCancelInNothing)
{
    struct Case {
        const char *name;
        std::function<uint32_t()> send;
        const char *key;
        // Whether the expiry must produce event 1223. It follows the command: true for Subscribe,
        // false for CancelSubscribe.
        bool reported;
    };
    const Case cases[] = {
        {"pre-conference", [&] { return mav_confctrl_subscribe_pre_conf_info(handle_, 1); }, "Subscribe", true},
        {"pre-conference withdrawn", [&] { return mav_confctrl_subscribe_pre_conf_info(handle_, 0); },
         "CancelSubscribe", false},
        {"breakout", [&] { return mav_confctrl_subscribe_conf_notifys(handle_, 1, 1); }, "Subscribe", true},
        {"breakout withdrawn", [&] { return mav_confctrl_subscribe_conf_notifys(handle_, 1, 0); },
         "CancelSubscribe", false},
    };
    Silent("Subscribe");
    Silent("CancelSubscribe");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClearEvents();
        const size_t before = control_.CommandsOf(c.key).size();
        ASSERT_EQ(0u, c.send());
        (void)WaitSubscribe(before + 1, c.key);
        // Moves the time-outs on by hand. The command has to have gone out first, or there would
        // be no pending send to expire.
        Tick(11);
        Settle();
        const auto ev = Events(1223);
        ASSERT_EQ(c.reported ? 1u : 0u, ev.size());
        if (c.reported) {
            // The arguments differ from those of an answered subscription, which has the handle in
            // p1 and the code in p2: here the time-out code is in p1 and p2 is 0. A receiver of
            // 1223 must allow for both.
            EXPECT_EQ(414100003u, ev[0].p1);
            EXPECT_EQ(0u, ev[0].p2);
            EXPECT_TRUE(ev[0].body.empty());
        }
        // Starts at 1 so that the check fails if the query does not run. Nothing may stay pending
        // for the handle, for a cancel just as for an expired subscription.
        uint32_t pending = 1;
        OnWorker([&] { pending = WssLink::HasPendingOprType(handle_, WSS_OPR_BREAKOUT_SETTING_NOTIFY); });
        EXPECT_EQ(0u, pending);
    }
}

TEST_F(SubscribeTest, TheSubscriptionLineMasksTheConferenceId)
{
    LogCapture log;
    ASSERT_EQ(0u, mav_confctrl_subscribe_conf_info(handle_));
    ControlCommand sent = WaitSubscribe(1);
    const std::string confId = sent.data["conferenceID"].asString();
    // With an empty id the last check would search for the bare "confId: ", which the masked line
    // contains too.
    ASSERT_FALSE(confId.empty());
    // The expected mask comes from the same filter that the log uses, so this does not fix what
    // the mask looks like; the check for the clear id below does the rest.
    EXPECT_TRUE(log.Has(MAV_LOG_INFO, "subscribeType sequence : " + sent.sequence +
                                          ", confId: " + LogStream::FilterWord(confId, MAV_SENSITIVE_NUMBER)));
    EXPECT_FALSE(log.Has(MAV_LOG_INFO, "confId: " + confId));
}

TEST_F(SubscribeTest, CancelOfTheMainSetExpectsNoAnswer)
{
    Silent("CancelSubscribe");
    // Role, cancel and pending check share one step on the worker: no reply or expiry can run
    // between them, so a zero means that nothing was registered.
    OnWorker([&] {
        solvane_GetConfBasicByHandle(handle_)->selfRole = 2;  // a webinar audience member
        EXPECT_EQ(0u, solvane_UnSubscribeConfInfo(handle_));
        EXPECT_EQ(0u, WssLink::HasPendingOprType(handle_, SUBSCRIBE_OPR_MAIN));
    });
    ControlCommand c = WaitSubscribe(1, "CancelSubscribe");
    // Not the audience set that the subscription uses: here "InviteResultNotify" and
    // "DeviceInfoNotify" are in, and several topics of `kAlways2` are out.
    EXPECT_EQ(Concat({kAlways1, {"InviteResultNotify", "DeviceInfoNotify", "LocalControl", "ConfImNotify",
                                 "BroadcastImNotify", "AppNotify", "SpeakingAudienceNotify"}}),
              Topics(c));
    // A cancel has three fields where the main subscription has six; capabilities, message index
    // and connection type are among those not sent.
    EXPECT_EQ(3u, c.data.getMemberNames().size());
    EXPECT_EQ(kToken, c.data["confToken"].asString());
}

TEST_F(SubscribeTest, AReconnectedLinkSubscribesAgain)
{
    ASSERT_EQ(0u, mav_confctrl_subscribe_conf_info(handle_));
    ASSERT_TRUE(WaitEvent(1110, 1));
    // Set after the first subscription has ended, so that the re-sends stay unanswered and cause
    // no events or retries that would disturb the count of four.
    Silent("Subscribe");
    WithRecord([](ConfBasic *r) {
        // Two open extras, the subtitles and the waiting room, each of which must bring its own
        // set back on the new link.
        r->bUserOpenSubtitle = 1;
        r->bEnterWaitingRoom = 1;
    });
    auto links = server_.Links();
    ASSERT_FALSE(links.empty());
    uint64_t old = links.back().id;
    ASSERT_TRUE(server_.CloseLink(old, 1000, "bye"));
    ASSERT_TRUE(WaitEvent(1327, 1)) << "the link came back";
    // The first send plus three after the reconnect: main set, subtitles, waiting room, in that
    // order.
    ASSERT_TRUE(control_.WaitForCommand("Subscribe", 4, kWait));
    auto subs = control_.CommandsOf("Subscribe");
    ASSERT_EQ(4u, subs.size());
    // Starts at 1 because `subs[0]` went out on the link that was closed.
    for (size_t i = 1; i < subs.size(); ++i) {
        EXPECT_NE(old, subs[i].linkId) << "on the new link";
    }
    EXPECT_EQ(Topics(subs[0]), Topics(subs[1])) << "the main set again";
    EXPECT_EQ(std::vector<std::string>{"RealTimeSubtitleNotify"}, Topics(subs[2]));
    EXPECT_EQ((std::vector<std::string>{"LocalControl", "WaitingRoomInfoNotify", "WaitingRoomManagerListNotify",
                                        "WaitingListForUserNotify", "WaitingRoomImNotify"}),
              Topics(subs[3]));

    // Before the conference proper only the pre-conference set goes out.
    WithRecord([](ConfBasic *r) {
        // With this status the main set must stay away, and the two extras are cleared so that
        // they cannot add a command: four so far and one more make five.
        r->status.joinStatus = 1;
        r->bUserOpenSubtitle = 0;
        r->bEnterWaitingRoom = 0;
    });
    ASSERT_TRUE(server_.CloseLink(server_.Links().back().id, 1000, "bye"));
    ASSERT_TRUE(WaitEvent(1327, 2));
    ASSERT_TRUE(control_.WaitForCommand("Subscribe", 5, kWait));
    // Gives a wrongly sent further set time to arrive before the exact count is taken.
    Settle();
    subs = control_.CommandsOf("Subscribe");
    ASSERT_EQ(5u, subs.size());
    EXPECT_EQ(std::vector<std::string>{"ConferenceStatesNotify"}, Topics(subs[4]));
}

TEST_F(SubscribeTest, ASubscriptionLostWithItsLinkEndsOnceInItsResendsAnswer)
{
    ASSERT_EQ(0u, mav_confctrl_subscribe_conf_info(handle_));
    ASSERT_TRUE(WaitEvent(1110, 1));
    // The first subscription has ended with its own 1110. The next one is silenced, so it is still
    // open when its link closes.
    Silent("Subscribe");
    ASSERT_EQ(0u, mav_confctrl_subscribe_conf_info(handle_));
    ASSERT_TRUE(control_.WaitForCommand("Subscribe", 2, kWait));
    // Switched back before the link is closed; otherwise the re-send on the new link could go out
    // while the server is still silent.
    AnswerWith("Subscribe", 0);
    ASSERT_TRUE(server_.CloseLink(server_.Links().back().id, 1000, "bye"));
    ASSERT_TRUE(WaitEvent(1327, 1)) << "the link came back";
    ASSERT_TRUE(control_.WaitForCommand("Subscribe", 3, kWait));
    ASSERT_TRUE(WaitEvent(1110, 2)) << "the re-send answered";
    // The record of the unanswered send is superseded: its expiry is no
    // second end.
    Tick(11);
    // Brings in whatever the expiry may have produced, so that a third 1110 would be seen.
    DrainEvents();
    auto ends = Events(1110);
    // Three sends but two results: one for the first subscription, and one for the second together
    // with its re-send.
    ASSERT_EQ(2u, ends.size());
    EXPECT_EQ(handle_, ends[1].p1);
    EXPECT_EQ(0u, ends[1].p2);
}

}  // namespace
