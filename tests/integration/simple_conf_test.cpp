// The simple conference through the public API against the test conference
// server over loopback TLS: create with the management link off, the
// creation result and the join the answer carries, a refused creation and
// one that is never answered.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../unit/log_capture.h"
#include "join_road_fixture.h"
#include "solvane_simple_conf.h"

namespace {

using namespace joinroad;
constexpr const char *kGuestPwd = "guest-pwd-9f3a";
constexpr const char *kChairPwd = "chair-pwd-71c0";

// The fixture's links are the control link alone: item 89 at 1 also makes
// creation simple.
class SimpleConfRoadTest : public JoinRoadFixture {
protected:
    bool RecordExists(uint32_t handle)
    {
        bool exists = false;
        OnWorker([&] { exists = solvane_GetConfBasicByHandle(handle) != nullptr; });
        return exists;
    }

    uint32_t Create()
    {
        auto req = std::make_unique<CONFCTRL_S_CREATE_CONF_PARAM>();
        CONFCTRL_S_ATTENDEE chair{};
        std::strncpy(chair.name, "Grace", sizeof(chair.name) - 1);
        std::strncpy(chair.number, "+100201", sizeof(chair.number) - 1);
        chair.role = 1;
        std::strncpy(req->basic.subject, "Design review", sizeof(req->basic.subject) - 1);
        std::strncpy(req->basic.guestPwd, kGuestPwd, sizeof(req->basic.guestPwd) - 1);
        std::strncpy(req->appAttribute, "[{\"type\":\"im\"}]", sizeof(req->appAttribute) - 1);
        req->basic.mediaTypes = 2;
        req->basic.attendeeCount = 1;
        req->basic.attendees = &chair;
        req->cameraState = 1;
        req->mikeState = 0;
        uint32_t handle = 0;
        EXPECT_EQ(0u, mav_confctrl_create_conf(req.get(), &handle));
        EXPECT_NE(0u, handle);
        return handle;
    }
};

TEST_F(SimpleConfRoadTest, CreatesReportsTheResultAndJoins)
{
    LogCapture log;
    TestConfControl::Answer a;
    Json::Value conf;
    conf["conferenceID"] = "555000111";
    conf["subject"] = "Design review";
    conf["mediaTypes"] = "Video";
    conf["confMode"] = "RTC";
    conf["passwordEntry"][0]["conferenceRole"] = "chair";
    conf["passwordEntry"][0]["password"] = kChairPwd;
    a.extra["confInfo"] = conf;
    a.extra["joinRtcConfRsp"] = TestConfControl::JoinAnswerData("555000111", "pid-creator");
    control_.SetAnswer("START_SIMPLE_CONF", a);
    StartLinks();

    uint32_t handle = Create();
    ASSERT_TRUE(WaitEvent(1026, 1));
    ASSERT_TRUE(WaitEvent(1109, 1));
    auto created = Events(1026);
    ASSERT_EQ(1u, created.size());
    EXPECT_EQ(handle, created[0].p1);
    EXPECT_EQ(0u, created[0].p2);
    ASSERT_EQ(sizeof(CONFCTRL_S_CREATE_CONF_RESULT), created[0].body.size());
    CONFCTRL_S_CREATE_CONF_RESULT res;
    std::memcpy(&res, created[0].body.data(), sizeof(res));
    EXPECT_STREQ("555000111", res.conferenceID);
    EXPECT_STREQ(kChairPwd, res.chairPassword);
    EXPECT_EQ(1u, res.hasChairPwd);
    EXPECT_EQ(1u, res.confMode);
    EXPECT_EQ(1u, res.isSimpleConf);

    auto joined = Events(1109);
    ASSERT_EQ(1u, joined.size());
    EXPECT_EQ(handle, joined[0].p1);
    EXPECT_EQ(0u, joined[0].p2);
    CONFCTRL_S_JOIN_CONF_RESULT join;
    ASSERT_EQ(sizeof(join), joined[0].body.size());
    std::memcpy(&join, joined[0].body.data(), sizeof(join));
    EXPECT_STREQ("555000111", join.conferenceID);
    EXPECT_STREQ("pid-creator", join.participantID);
    EXPECT_TRUE(RecordExists(handle));

    // One command went, with the conference, the creator and the servers.
    auto sent = control_.CommandsOf("START_SIMPLE_CONF");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("ConfControl", sent[0].action);
    const Json::Value &d = sent[0].data;
    EXPECT_EQ("Design review", d["simpleConfInfo"]["subject"].asString());
    EXPECT_EQ("Video", d["simpleConfInfo"]["mediaTypes"].asString());
    EXPECT_EQ(kGuestPwd, d["simpleConfInfo"]["confConfigInfo"]["guestPwd"].asString());
    EXPECT_EQ("+100201", d["simpleConfInfo"]["attendeeInfo"][0]["phone"].asString());
    EXPECT_EQ("Grace", d["nickName"].asString());
    EXPECT_EQ(1, d["cameraState"].asInt());
    EXPECT_EQ("im", d["applications"][0]["type"].asString());
    EXPECT_FALSE(d.isMember("conferenceID"));
    // Neither password reached a log line.
    for (int level = MAV_LOG_ERROR; level <= MAV_LOG_DEBUG; ++level) {
        EXPECT_FALSE(log.Has(level, kGuestPwd));
        EXPECT_FALSE(log.Has(level, kChairPwd));
    }
}

// The creation joins at once: it carries the nearby media node as the join
// does, the RTC names of the last site detection first.
TEST_F(SimpleConfRoadTest, CreationCarriesTheRtcNamesOfTheSiteDetection)
{
    TestConfControl::Answer a;
    a.extra["joinRtcConfRsp"] = TestConfControl::JoinAnswerData("555000111", "pid-creator");
    control_.SetAnswer("START_SIMPLE_CONF", a);
    StartLinks();
    ASSERT_EQ(0u, mav_confctrl_report_site_detect_result("rtc_detect:media-s::node-s"));
    ASSERT_TRUE(control_.WaitForCommand("DETECTION", 2, kWait));  // the establishment's, then this one
    (void)Create();
    ASSERT_TRUE(control_.WaitForCommand("START_SIMPLE_CONF", 1, kWait));
    const Json::Value d = control_.CommandsOf("START_SIMPLE_CONF")[0].data;
    EXPECT_EQ("media-s", d["nearbyMediaNodeName"].asString());
    EXPECT_EQ("node-s", d["detectName"].asString());
}

TEST_F(SimpleConfRoadTest, RefusedCreationReportsTheCodeAndEndsTheRecord)
{
    TestConfControl::Answer a;
    a.returnCode = 7;
    a.returnDesc = "no resources";
    control_.SetAnswer("START_SIMPLE_CONF", a);
    StartLinks();

    uint32_t handle = Create();
    ASSERT_TRUE(WaitEvent(1026, 1));
    auto created = Events(1026);
    ASSERT_EQ(1u, created.size());
    EXPECT_EQ(handle, created[0].p1);
    EXPECT_EQ(100000007u, created[0].p2);
    EXPECT_TRUE(created[0].body.empty());
    EXPECT_FALSE(RecordExists(handle));
    EXPECT_TRUE(Events(1109).empty());
}

TEST_F(SimpleConfRoadTest, UnansweredCreationTimesOutAndEndsTheRecord)
{
    TestConfControl::Answer a;
    a.silent = true;
    control_.SetAnswer("START_SIMPLE_CONF", a);
    StartLinks();

    uint32_t handle = Create();
    ASSERT_TRUE(control_.WaitForCommand("START_SIMPLE_CONF", 1, kWait));
    ASSERT_TRUE(WaitEvent(1026, 1, 20s));
    auto created = Events(1026);
    ASSERT_EQ(1u, created.size());
    EXPECT_EQ(handle, created[0].p1);
    EXPECT_EQ(414100003u, created[0].p2);
    // The expiry queued the destroy before this result was posted, so the
    // worker has run it by the time it reaches this check.
    EXPECT_FALSE(RecordExists(handle));
}

}  // namespace

namespace {

using namespace joinroad;

// A ctd booking takes the control link while no conference is bound to it:
// its answer still ends the booking with its result.
TEST_F(SimpleConfRoadTest, CtdBookingAnswerIsReadWithoutAConference)
{
    TestConfControl::Answer a;
    Json::Value conf;
    conf["conferenceID"] = "555000222";
    conf["subject"] = "Call back";
    conf["mediaTypes"] = "Voice";
    a.extra["confInfo"] = conf;
    control_.SetAnswer("START_SIMPLE_CONF", a);
    StartLinks();
    MavSetGlobalInt32Cfg(92, 1);
    auto book = std::make_unique<CONFCTRL_S_BOOK_CONF_PARAM>();
    std::memset(book.get(), 0, sizeof(*book));
    book->isCtd = 1;
    std::strncpy(book->basic.subject, "Call back", sizeof(book->basic.subject) - 1);
    ASSERT_EQ(0u, mav_confctrl_book_conf(book.get()));
    ASSERT_TRUE(WaitEvent(1053, 1));
    auto ev = Events(1053);
    ASSERT_EQ(1u, ev.size());
    EXPECT_EQ(0u, ev[0].p1);
    EXPECT_EQ(1u, ev[0].p2);
    CONFCTRL_S_CONF_INFO info;
    ASSERT_EQ(sizeof(info), ev[0].body.size());
    std::memcpy(&info, ev[0].body.data(), sizeof(info));
    EXPECT_STREQ("555000222", info.conferenceID);
    // Ended by its answer: the tick finds nothing left.
    Tick(12);
    EXPECT_EQ(1u, Events(1053).size());
}

}  // namespace
