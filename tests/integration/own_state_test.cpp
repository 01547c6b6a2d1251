// The user's own mute, camera and mute-indication reports through the
// public API against the test conference server: confirmed, re-sent under a
// new sequence on failure or expiry, never past the fifth failure, and the
// self reports that travel beside them (audio state and its re-send, site
// detection and its repeat, speaking state, devices, media quality).
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "confctrl_api_attendee.h"
#include "join_road_fixture.h"
#include "solvane_own_state.h"
#include "solvane_reports.h"
#include "wss_link_conf_ctrl.h"

namespace {

using namespace joinroad;
using confctrl_test::ControlCommand;
constexpr uint32_t kRefused = 90000001;  // a server failure, reported as 190000001

// The conference record is read and changed only inside OnWorker, so the test thread does not
// touch it while the worker is using it.
class OwnStateTest : public JoinRoadFixture {
protected:
    // Joined, the control link up and the conference subscribed.
    uint32_t JoinSubscribed()
    {
        // ASSERT macros need a function returning void, so the check sits in the lambda and a
        // failure leaves only the lambda. The handle is returned either way, which is why each
        // test checks it again.
        uint32_t handle = Joined();
        OnWorker([&] {
            ConfBasic *r = solvane_GetConfBasicByHandle(handle);
            ASSERT_NE(nullptr, r);
            // Set by hand, so the tests need no subscription exchange with the server before own
            // reports may leave.
            r->bSubscribed = 1;
        });
        return handle;
    }

    // Commands of a word whose data passes keep.
    std::vector<ControlCommand> Sent(const std::string &word,
                                     const std::function<bool(const Json::Value &)> &keep = nullptr)
    {
        // The filter matters for ParticipantInfoNotify, a word shared by the mute indication and
        // the audio state; without a filter every command of the word is returned.
        std::vector<ControlCommand> out;
        for (const auto &c : control_.CommandsOf(word)) {
            if (!keep || keep(c.data)) {
                out.push_back(c);
            }
        }
        return out;
    }

    // Whether an operation of this type is still pending, waiting (up to
    // kWait) for the server's answers to end it. Zero twice in a row: a
    // re-send posted by the last answer has run in between, so the chain of
    // re-sends has stopped.
    uint32_t Pending(uint32_t handle, uint32_t oprType)
    {
        int zeros = 0;
        auto deadline = std::chrono::steady_clock::now() + kWait;
        while (zeros < 2 && std::chrono::steady_clock::now() < deadline) {
            uint32_t n = 0;
            OnWorker([&] { n = WssLink::HasPendingOprType(handle, oprType); });
            if (n != 0) {
                // Any pending operation starts the count again, so only two looks in a row without
                // one end the wait.
                zeros = 0;
                std::this_thread::sleep_for(5ms);
            } else {
                ++zeros;
            }
        }
        // The result is a flag and not a count: 1 means the operations had not settled by the
        // deadline.
        return zeros >= 2 ? 0u : 1u;
    }

    ConfBasic Record(uint32_t handle)
    {
        // A snapshot taken on the worker, so the checks can run on the test thread. If the record
        // is gone the copy stays all zero and the assertion in the lambda has already failed the
        // test.
        ConfBasic copy{};
        OnWorker([&] {
            ConfBasic *r = solvane_GetConfBasicByHandle(handle);
            ASSERT_NE(nullptr, r);
            std::memcpy(static_cast<void *>(&copy), r, sizeof(copy));
        });
        return copy;
    }

    static bool IsMuteInd(const Json::Value &d) { return d["pinfoMap"].isMember("MUTE"); }
};

std::set<std::string> Sequences(const std::vector<ControlCommand> &cmds)
{
    // The set drops duplicates, so a size equal to the number of commands proves that each went
    // out under a sequence of its own.
    std::set<std::string> s;
    for (const auto &c : cmds) {
        s.insert(c.sequence);
    }
    return s;
}

TEST_F(OwnStateTest, OwnMuteConfirmedOnceOrRetriedUntilTheFifthFailure)
{
    uint32_t handle = JoinSubscribed();
    ASSERT_NE(0u, handle);

    // Confirmed: one MUTE under operation 30, its result, no re-send.
    AnswerWith("MUTE", 0);
    // Naming the user's own participant id is what selects the own-mute path with its retry;
    // another id takes the plain path, which has none.
    ASSERT_EQ(0u, mav_confctrl_mute_attendee(handle, kOwnPid, 1));
    ASSERT_TRUE(WaitEvent(1039, 1));
    auto muted = Sent("MUTE");
    ASSERT_EQ(1u, muted.size());
    EXPECT_EQ("ConfControl", muted[0].action);
    EXPECT_EQ(1u, muted[0].data["isMute"].asUInt());
    EXPECT_EQ(kOwnPid, muted[0].data["participantID"].asString());
    auto ev = Events(1039);
    EXPECT_EQ(handle, ev[0].p1);
    EXPECT_EQ(0u, ev[0].p2);
    // The body is copied into a struct below, so its size has to match exactly first.
    ASSERT_EQ(sizeof(OwnStateMuteResult), ev[0].body.size());
    OwnStateMuteResult res;
    std::memcpy(&res, ev[0].body.data(), sizeof(res));
    EXPECT_EQ(1u, res.isMute);
    EXPECT_STREQ(kOwnPid, res.participantId);
    // Waiting for the operation to end comes before counting, since a re-send could still follow
    // while it is pending.
    EXPECT_EQ(0u, Pending(handle, OWN_STATE_OPR_MUTE_SELF));
    EXPECT_EQ(1u, Sent("MUTE").size()) << "a confirmed value is not sent again";
    EXPECT_EQ(1u, Record(handle).micServerValue);

    // Refused each time: the first send and four re-sends, each under a new
    // sequence and each with its result; the fifth failure ends it.
    AnswerWith("MUTE", kRefused);
    ASSERT_EQ(0u, mav_confctrl_mute_attendee(handle, kOwnPid, 0));
    // One event from the confirmed mute and five from the refused sends make six.
    ASSERT_TRUE(WaitEvent(1039, 6));
    EXPECT_EQ(0u, Pending(handle, OWN_STATE_OPR_MUTE_SELF));
    auto refused = Sent("MUTE");
    ASSERT_EQ(6u, refused.size());
    // Drops the confirmed MUTE of the first half, leaving the five refused sends of value 0.
    refused.erase(refused.begin());
    EXPECT_EQ(5u, Sequences(refused).size());
    for (const auto &c : refused) {
        EXPECT_EQ(0u, c.data["isMute"].asUInt());
    }
    ev = Events(1039);
    ASSERT_EQ(6u, ev.size());
    EXPECT_EQ(190000001u, ev.back().p2);
    ConfBasic r = Record(handle);
    // Taking the wanted value as applied leaves nothing to reconcile, so the re-sends stop, and
    // the failure count starts from zero for the next change.
    EXPECT_EQ(0u, r.micServerValue) << "after five failures the wanted value counts as applied";
    EXPECT_EQ(0u, r.micFailedTimes);
}

// Covers both outcomes for someone else's id: unknown in an ordinary conference, where the error
// event comes without any command, and accepted in a webinar, where a refusal is reported once and
// left at that.
TEST_F(OwnStateTest, MuteOfAnotherAttendeeIsOneCommandWithoutRetry)
{
    uint32_t handle = JoinSubscribed();
    ASSERT_NE(0u, handle);
    // An id the participant list does not know never leaves.
    ASSERT_EQ(0u, mav_confctrl_mute_attendee(handle, "pid-unknown", 1));
    ASSERT_TRUE(WaitEvent(1039, 1));
    EXPECT_EQ(414100034u, Events(1039)[0].p2);
    EXPECT_TRUE(Sent("MUTE").empty());

    // In a webinar any id is accepted: operation 1, its result, no retry.
    OnWorker([&] { solvane_GetConfBasicByHandle(handle)->bIsWebinar = 1; });
    AnswerWith("MUTE", kRefused);
    ASSERT_EQ(0u, mav_confctrl_mute_attendee(handle, "pid-other", 1));
    ASSERT_TRUE(WaitEvent(1039, 2));
    EXPECT_EQ(190000001u, Events(1039)[1].p2);
    EXPECT_EQ(0u, Pending(handle, OWN_STATE_OPR_MUTE));
    auto sent = Sent("MUTE");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("pid-other", sent[0].data["participantID"].asString());
    // The own-mute wish must stay unset here, or a later retry would apply another attendee's mute
    // to the user.
    EXPECT_EQ(CONF_BASIC_STATE_NONE, Record(handle).micUserSetValue) << "another's mute is not the own wish";
}

TEST_F(OwnStateTest, OwnMuteBeforeTheSubscriptionIsKeptAndSentByTheRetry)
{
    uint32_t handle = JoinSubscribed();
    ASSERT_NE(0u, handle);
    // Takes the subscription away again, so the two calls below find a conference that is joined
    // but not yet ready for own reports.
    OnWorker([&] { solvane_GetConfBasicByHandle(handle)->bSubscribed = 0; });
    ASSERT_EQ(0u, mav_confctrl_mute_attendee(handle, kOwnPid, 1));
    ASSERT_EQ(0u, mav_confctrl_notice_camera_state(handle, 1));
    // An empty task returns only after the worker has reached it, so the two calls above have been
    // handled and the empty lists below mean held back, not merely late.
    OnWorker([] {});
    EXPECT_TRUE(Sent("MUTE").empty());
    EXPECT_TRUE(Sent("CAMERASTATE").empty());
    ConfBasic r = Record(handle);
    EXPECT_EQ(1u, r.micUserSetValue);
    EXPECT_EQ(1u, r.cameraUserSetValue);

    OnWorker([&] { solvane_GetConfBasicByHandle(handle)->bSubscribed = 1; });
    // The message carries just the handle and the operation type, no value. The 1 that reaches the
    // server can therefore only come from the wish kept in the record.
    ASSERT_EQ(0u, CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_OPER_RETRY, handle, OWN_STATE_OPR_MUTE_SELF, 0,
                                            nullptr, 0));
    ASSERT_EQ(0u, CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_OPER_RETRY, handle, OWN_STATE_OPR_CAMERA, 0,
                                            nullptr, 0));
    ASSERT_TRUE(control_.WaitForCommand("MUTE", 1, kWait));
    ASSERT_TRUE(control_.WaitForCommand("CAMERASTATE", 1, kWait));
    EXPECT_EQ(1u, Sent("MUTE")[0].data["isMute"].asUInt());
    EXPECT_EQ(1, Sent("CAMERASTATE")[0].data["cameraState"].asInt());
}

TEST_F(OwnStateTest, CameraStateConfirmedOrRetriedWithoutAnEvent)
{
    uint32_t handle = JoinSubscribed();
    ASSERT_NE(0u, handle);
    AnswerWith("CAMERASTATE", 0);
    ASSERT_EQ(0u, mav_confctrl_notice_camera_state(handle, 1));
    // The camera report raises no event, so the server's receipt of the command is the only thing
    // to wait for.
    ASSERT_TRUE(control_.WaitForCommand("CAMERASTATE", 1, kWait));
    auto sent = Sent("CAMERASTATE");
    EXPECT_EQ("ConfControl", sent[0].action);
    EXPECT_EQ(kOwnPid, sent[0].data["participantID"].asString());
    EXPECT_EQ(0u, Pending(handle, OWN_STATE_OPR_CAMERA));
    EXPECT_EQ(1u, Sent("CAMERASTATE").size());
    EXPECT_EQ(1u, Record(handle).cameraServerValue);

    AnswerWith("CAMERASTATE", kRefused);
    ASSERT_EQ(0u, mav_confctrl_notice_camera_state(handle, 0));
    // One confirmed command from the first half plus five refused ones: the first send and four
    // re-sends.
    ASSERT_TRUE(control_.WaitForCommand("CAMERASTATE", 6, kWait));
    EXPECT_EQ(0u, Pending(handle, OWN_STATE_OPR_CAMERA));
    // Counted again once nothing is pending, to show that no seventh command followed the fifth
    // failure.
    EXPECT_EQ(6u, Sent("CAMERASTATE").size());
    EXPECT_TRUE(Events(1107).empty()) << "the camera report's outcome is its retry, not an event";
    EXPECT_EQ(0u, Record(handle).cameraServerValue);
}

TEST_F(OwnStateTest, ExpiredOwnReportsAreRetriedUntilTheFifthAndNotLost)
{
    // Three reports share the same retry rule, so one loop drives them all. Each case gives its
    // command word, the operation type to watch, the call that starts it and, where the word is
    // shared, a filter for its own commands.
    struct Case {
        const char *name;
        const char *word;
        uint32_t oprType;
        std::function<uint32_t(uint32_t)> send;
        std::function<bool(const Json::Value &)> keep;
    };
    const Case cases[] = {
        {"own mute", "MUTE", OWN_STATE_OPR_MUTE_SELF,
         [](uint32_t h) { return mav_confctrl_mute_attendee(h, kOwnPid, 1); }, nullptr},
        {"camera state", "CAMERASTATE", OWN_STATE_OPR_CAMERA,
         [](uint32_t h) { return mav_confctrl_notice_camera_state(h, 1); }, nullptr},
        {"mute indication", "ParticipantInfoNotify", OWN_STATE_OPR_MUTE_IND,
         [](uint32_t h) { return mav_confctrl_ind_dev_status(h, 0, 1); }, IsMuteInd},
    };
    uint32_t handle = JoinSubscribed();
    ASSERT_NE(0u, handle);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // With no answer from the server, only the expiry can end each send.
        Silent(c.word);
        size_t before = Sent(c.word, c.keep).size();
        // The server's wait counts all commands of the word, while the check on the result counts
        // only the filtered ones, so each needs its own starting point.
        const size_t beforeAll = control_.CommandsOf(c.word).size();
        ASSERT_EQ(0u, c.send(handle));
        ASSERT_TRUE(control_.WaitForCommand(c.word, before + 1, kWait));
        // Each expiry (30 ticks) is a failure and sends again, up to five.
        for (int i = 0; i < 6; ++i) {
            // Each round goes one tick past the expiry. Five rounds expire the first send and its
            // four re-sends; the sixth would bring out a further send if the limit failed.
            Tick(31);
        }
        // The last re-send has left; let the server have read it.
        EXPECT_TRUE(control_.WaitForCommand(c.word, beforeAll + 5, kWait));
        EXPECT_EQ(0u, Pending(handle, c.oprType));
        auto sent = Sent(c.word, c.keep);
        ASSERT_EQ(before + 5, sent.size());
        // Removes what was sent before this case, so the sequences compared are those of its own
        // five sends.
        sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(before));
        EXPECT_EQ(5u, Sequences(sent).size());
    }
    // The own mute reported each expiry to the application.
    auto ev = Events(1039);
    // Counted by the time-out code and not by the number of events, because the mute indication
    // also raises event 1039.
    size_t timeouts = 0;
    for (const auto &e : ev) {
        timeouts += e.p2 == 414100003u ? 1 : 0;
    }
    EXPECT_EQ(5u, timeouts);
}

// While a mute of 1 is unanswered the user asks for 0. The second request only updates the wish,
// and once the first send has ended, here by expiry, the newest value goes out.
TEST_F(OwnStateTest, AWaitingOwnMuteSendsTheNewestValueAfterItsAnswer)
{
    uint32_t handle = JoinSubscribed();
    ASSERT_NE(0u, handle);
    Silent("MUTE");
    ASSERT_EQ(0u, mav_confctrl_mute_attendee(handle, kOwnPid, 1));
    ASSERT_TRUE(control_.WaitForCommand("MUTE", 1, kWait));
    ASSERT_EQ(0u, mav_confctrl_mute_attendee(handle, kOwnPid, 0));
    // Lets the worker handle the second call first, so the count of one below means that it was
    // held back.
    OnWorker([] {});
    EXPECT_EQ(1u, Sent("MUTE").size()) << "one own mute waits at a time";
    // The server must start answering before the ticks run, so that the send made after the expiry
    // is confirmed and not left waiting as well.
    AnswerWith("MUTE", 0);
    Tick(31);
    ASSERT_TRUE(control_.WaitForCommand("MUTE", 2, kWait));
    EXPECT_EQ(0u, Sent("MUTE")[1].data["isMute"].asUInt());
    EXPECT_EQ(0u, Pending(handle, OWN_STATE_OPR_MUTE_SELF));
    EXPECT_EQ(0u, Record(handle).micServerValue);
}

TEST_F(OwnStateTest, MuteIndicationReportsAtOnceAndOnlyFromAConferenceMember)
{
    uint32_t handle = JoinSubscribed();
    ASSERT_NE(0u, handle);
    ASSERT_EQ(0u, mav_confctrl_ind_dev_status(handle, 1, 0));
    ASSERT_TRUE(WaitEvent(1039, 1));
    ASSERT_TRUE(control_.WaitForCommand("ParticipantInfoNotify", 1, kWait));
    // Filtered by the MUTE member, since other reports travel under the same command word.
    auto ind = Sent("ParticipantInfoNotify", IsMuteInd);
    ASSERT_EQ(1u, ind.size());
    EXPECT_EQ("LocalNotify", ind[0].action);
    EXPECT_EQ(1u, ind[0].data["pinfoMap"]["MUTE"].asUInt());
    EXPECT_EQ("others", ind[0].data["pinfoMap"]["OPERATOR"].asString());
    EXPECT_FALSE(ind[0].data["pinfoMap"].isMember("ShowDigitalMan"));
    EXPECT_EQ(0u, Pending(handle, OWN_STATE_OPR_MUTE_IND));
    EXPECT_EQ(1u, Sent("ParticipantInfoNotify", IsMuteInd).size());

    // The inner functions are called directly on the worker to see their return codes. For a live
    // webinar join both refuse to send, yet both keep the value in the record.
    OnWorker([&] {
        ConfBasic *r = solvane_GetConfBasicByHandle(handle);
        r->isLiveWebinarJoin = 1;
        EXPECT_EQ(REPORT_REFUSED, solvane_AttendeeInd(handle, 0, 1));
        EXPECT_EQ(0u, r->micUserSetValue) << "kept even when not sent";
        EXPECT_EQ(REPORT_REFUSED, solvane_ReportAudioState(handle, 7));
        EXPECT_EQ(7u, r->audioState);
    });
    EXPECT_EQ(1u, Sent("ParticipantInfoNotify", IsMuteInd).size());
}

TEST_F(OwnStateTest, AudioStateIsReportedAndSentAgainByItsRetry)
{
    uint32_t handle = JoinSubscribed();
    ASSERT_NE(0u, handle);
    // Tells audio reports from mute indications, which use the same word, and the count taken
    // before the call leaves out any audio report sent earlier.
    auto isAudio = [](const Json::Value &d) { return d["pinfoMap"].isMember("AudioState"); };
    size_t before = Sent("ParticipantInfoNotify", isAudio).size();
    ASSERT_EQ(0u, mav_confctrl_report_audio_state(handle, 3));
    // The retry message holds no audio state, so the 3 in the second report has to come from the
    // record.
    ASSERT_EQ(0u, CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_OPER_RETRY, handle, OWN_STATE_RETRY_AUDIO, 0,
                                            nullptr, 0));
    ASSERT_TRUE(control_.WaitForCommand("ParticipantInfoNotify", before + 2, kWait));
    auto sent = Sent("ParticipantInfoNotify", isAudio);
    ASSERT_EQ(before + 2, sent.size());
    for (size_t i = before; i < sent.size(); ++i) {
        EXPECT_EQ("LocalNotify", sent[i].action);
        EXPECT_EQ(3, sent[i].data["pinfoMap"]["AudioState"].asInt());
        EXPECT_EQ(1u, sent[i].data["pinfoMap"].size());
        EXPECT_EQ(kOwnPid, sent[i].data["participantID"].asString());
    }
}

TEST_F(OwnStateTest, SiteDetectionIsSentWhenItsNodeChangesAndRepeatedOnRequest)
{
    uint32_t handle = JoinSubscribed();
    ASSERT_NE(0u, handle);
    // The node is the part between the prefix and the double colon. Both texts name node-a, so the
    // second call sends nothing, but it still replaces the saved text.
    ASSERT_EQ(0u, mav_confctrl_report_site_detect_result("rtc_detect:node-a::edge-1"));
    ASSERT_EQ(0u, mav_confctrl_report_site_detect_result("rtc_detect:node-a::edge-2"));  // same node
    // What the control link sends after an establishment: the saved text.
    OnWorker([] {
        const std::string saved = WssLinkConfCtrl::GetInstance().GetSavedNearbyMediaNodeName();
        EXPECT_EQ("rtc_detect:node-a::edge-2", saved);
        // Reporting the saved text this way sends it even though the node has not changed since
        // the last report.
        EXPECT_EQ(0u, solvane_ReportSiteDetectResult(saved.c_str(), 0));
    });
    ASSERT_EQ(0u, mav_confctrl_report_site_detect_result("node-b"));
    // One link keeps the order: when the last has arrived, so has any before.
    // The first one went out when the link was established, with nothing
    // detected yet.
    ASSERT_TRUE(control_.WaitForCommand("DETECTION", 4, kWait));
    auto sent = Sent("DETECTION");
    ASSERT_EQ(4u, sent.size());
    // In order: the empty report from the link's establishment, the first node-a, the repeat of
    // the saved text and node-b. A report for edge-2 would have added another node-a before
    // node-b.
    const char *names[] = {"", "node-a", "node-a", "node-b"};
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ("LocationInfo", sent[i].action);
        EXPECT_EQ(names[i], sent[i].data["nearbyMediaNodeName"].asString());
        EXPECT_EQ(1u, sent[i].data.size()) << "no conference members";
    }
    // Each answer ends its report with its result, never with a time-out.
    ASSERT_TRUE(WaitEvent(1149, 4));
    for (const auto &e : Events(1149)) {
        // The result is in p1 here, unlike event 1039, where p1 is the handle and p2 the result.
        EXPECT_EQ(0u, e.p1);
    }
}

// The reported name, and the RTC names the join sends, after each text in
// turn (a text that names no node leaves the node of the one before).
TEST(ReportNearbyName, TakesTheNodeOfADetectionTextAndKeepsTheRtcNames)
{
    // The names outlive a single call, so the table needs a known empty start, and the reset at
    // the end keeps them from later tests.
    solvane_ResetLinkSettings();
    struct Case {
        const char *text;
        const char *name;
        const char *rtcMedia;
        const char *rtcNode;
    };
    // An 80-character name is cut to 63 characters, both in the reported name and in the stored
    // media name.
    const std::string longName(80, 'm');
    const std::string longText = "rtc_detect:" + longName + "::n";
    const std::string cut = longName.substr(0, 63);
    // The rows depend on their order, since each starts from the names left by the one before. An
    // empty part after the double colon keeps edge-1, a text with no double colon clears the node,
    // and an empty media name clears both. Plain or empty text changes neither stored name.
    const Case cases[] = {
        {"rtc_detect:node-a::edge-1", "node-a", "node-a", "edge-1"},
        {"rtc_detect:node-c::", "node-c", "node-c", "edge-1"},
        {"plain-node", "plain-node", "node-c", "edge-1"},
        {"", "", "node-c", "edge-1"},
        {"rtc_detect:node-b", "node-b", "node-b", ""},
        {"rtc_detect:node-d::edge-2", "node-d", "node-d", "edge-2"},
        {"rtc_detect:::edge", "", "", ""},
        {longText.c_str(), cut.c_str(), cut.c_str(), "n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // This call also updates the stored names, so it has to come before the two getters.
        EXPECT_EQ(c.name, solvane_ReportNearbyName(c.text));
        EXPECT_EQ(c.rtcMedia, solvane_GetRtcMediaName());
        EXPECT_EQ(c.rtcNode, solvane_GetRtcNodeName());
    }
    EXPECT_EQ("", solvane_ReportNearbyName(nullptr));
    solvane_ResetLinkSettings();
}

TEST_F(OwnStateTest, SpeakingDeviceAndMediaReportsCarryTheirFields)
{
    uint32_t handle = JoinSubscribed();
    ASSERT_NE(0u, handle);
    ASSERT_EQ(0u, mav_confctrl_speaking_status(handle, 1));
    ASSERT_TRUE(control_.WaitForCommand("SPEAKING_STATUS", 1, kWait));
    auto speaking = Sent("SPEAKING_STATUS")[0];
    EXPECT_EQ(1, speaking.data["speakingStatus"].asInt());
    EXPECT_EQ(kOwnPid, speaking.data["participantID"].asString());
    EXPECT_EQ("9876543", speaking.data["conferenceID"].asString());
    // An ordinary conference refuses the pause state, and the call is made on the worker because
    // only its return code shows that.
    OnWorker([&] { EXPECT_EQ(REPORT_REFUSED, solvane_SetPauseState(handle, 1)) << "only in AI interpretation"; });

    // Starts zeroed, which terminates the copied strings and leaves the other fields empty; the
    // empty systemInfo is then expected to go out as a dash.
    CONFCTRL_S_TERMINAL_DEVICE_PARAM dev{};
    std::strncpy(dev.microphoneInfo, "mic-x", sizeof(dev.microphoneInfo) - 1);
    std::strncpy(dev.deviceId, "dev-42", sizeof(dev.deviceId) - 1);
    std::strncpy(dev.reportUUID, "uuid-1", sizeof(dev.reportUUID) - 1);
    dev.reportType = 2;
    ASSERT_EQ(0u, mav_confctrl_set_terminal_device_param(handle, &dev));
    ASSERT_TRUE(control_.WaitForCommand("DEVICEINFO", 1, kWait));
    auto info = Sent("DEVICEINFO")[0].data;
    EXPECT_EQ("dev-42", info["deviceID"].asString()) << "the report's device id becomes the terminal's";
    EXPECT_EQ("mic-x", info["microphoneInfo"].asString());
    EXPECT_EQ("-", info["systemInfo"].asString());
    EXPECT_EQ(2u, info["reportType"].asUInt());
    EXPECT_EQ("uuid-1", info["reportUUID"].asString());

    CONFCTRL_S_MEDIA_QUALITY_STATUS q{};
    q.audioPacketLoss = 12;
    // All bits set is expected to reach the server as -1, so the field is written as a signed
    // number.
    q.videoStatus = 0xFFFFFFFFu;
    ASSERT_EQ(0u, mav_confctrl_report_poor_network_quality(handle, &q));
    ASSERT_TRUE(control_.WaitForCommand("MEDIA_STATUS", 1, kWait));
    auto media = Sent("MEDIA_STATUS")[0];
    EXPECT_EQ("REPORT_POOR_NETWORK_QUALITY", media.data["msgID"].asString());
    EXPECT_EQ(kOwnPid, media.data["from"].asString());
    EXPECT_FALSE(media.data.isMember("confToken"));
    Json::Value inner;
    // The msg member is itself JSON held in a string and needs a second parse. Its sequence must
    // equal that of the command around it, so both have to be written from the same number.
    ASSERT_TRUE(Json::Reader().parse(media.data["msg"].asString(), inner));
    EXPECT_EQ(media.sequence, inner["sequence"].asString());
    EXPECT_EQ(12u, inner["audioPacketLoss"].asUInt());
    EXPECT_EQ(-1, inner["videoStatus"].asInt());
}

}  // namespace
