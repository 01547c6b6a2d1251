// Network, port and management-site detection through the exports, against
// loopback ports that answer, refuse and stall and the test server's
// maintenance path: events 1027, 1028, 1029 and 1246.
#include <cstring>
#include <string>
#include <thread>

#include "confctrl_api_service.h"
#include "confctrl_errors.h"
#include "join_road_fixture.h"
#include "mav_nettools.h"
#include "solvane_net_detect.h"
#include "test_conf_net_detect.h"
#include "push_body_reader.h"

namespace {

using namespace joinroad;
using confctrl_test::HttpRequest;
using confctrl_test::HttpResponse;

constexpr const char *kSitePath = "/v1/mmc/control/confmaintain/queryMgmtSiteStatus";

using pushbody::Body;

// The answer for the site path sits in answer_, which the test body replaces between requests
// while the server's handler reads it, so both sides take answerMu_.
class NetDetectTest : public JoinRoadFixture {
protected:
    void SetUp() override
    {
        // Registered before the base SetUp, so the path is already answered when the rest of the
        // fixture comes up. The handler returns a copy of answer_ as it stands at each request,
        // which lets one test change the answer again and again.
        server_.OnHttp("GET", kSitePath, [this](const HttpRequest &) {
            std::lock_guard<std::mutex> g(answerMu_);
            return answer_;
        });
        JoinRoadFixture::SetUp();
        // A stalling port gives neither a connection nor a refusal, so its result comes only when
        // the detection gives up; this setting governs that wait.
        mav_nettools_set_timeout_for_test(300);
    }
    void TearDown() override
    {
        // The timeout and the server list are set through free functions and do not belong to the
        // fixture object, so they are put back here or the next test would start with them.
        mav_nettools_set_timeout_for_test(0);
        (void)mav_set_net_detect_srvs(nullptr, 0);
        JoinRoadFixture::TearDown();
    }
    void SiteAnswers(int status, const std::string &body)
    {
        std::lock_guard<std::mutex> g(answerMu_);
        // Starting from a fresh response keeps anything set for the previous case out of this one.
        answer_ = HttpResponse{};
        answer_.status = status;
        answer_.body = body;
    }
    // Copies at most 255 characters and does not write the last byte itself, so the record must be
    // zeroed beforehand, as the callers do with {}.
    static void Host(char (&out)[256], const char *host) { std::strncpy(out, host, sizeof(out) - 1); }

    confctrl_test::LoopbackPorts ports_;
    std::mutex answerMu_;
    HttpResponse answer_;
};

TEST_F(NetDetectTest, SinglePortResultsReachTheApplication)
{
    // The expected codes are 0 for a connection, 1 for a refusal and 2 for a port that never
    // completes one.
    struct Case {
        const char *what;
        uint16_t port;
        uint32_t result;
    } cases[] = {
        {"answers", ports_.Answering(), 0},
        {"refuses", ports_.Refusing(), 1},
        {"stalls", ports_.Stalling(), 2},
    };
    // Incremented before each call, so the three detections run as 101, 102 and 103 and a late
    // event of one case cannot pass for that of another.
    uint32_t sn = 100;
    for (const Case &c : cases) {
        CONFCTRL_S_SINGLE_PORT_DETECT_PARAM p{};
        Host(p.host, "127.0.0.1");
        p.port = c.port;
        // Events accumulate over the loop, so each case waits for one more than were there before
        // its call.
        const size_t before = Events(1027).size();
        ASSERT_EQ(0u, mav_confctrl_detect_single_port(++sn, &p)) << c.what;
        ASSERT_TRUE(WaitEvent(1027, before + 1)) << c.what;
        const Event e = Events(1027).back();
        EXPECT_EQ(e.p1, sn) << c.what;
        const auto r = Body<CONFCTRL_S_NET_DETECT_RESULT>(e);
        EXPECT_EQ(r.num, sn) << c.what;
        EXPECT_EQ(r.result, c.result) << c.what;
        EXPECT_EQ(r.total_state, 1u) << c.what;
    }
}

TEST_F(NetDetectTest, AnyPortCountsAreBoundedByTheRecordAndTheEvent)
{
    CONFCTRL_S_ANY_PORT_DETECT_PARAM p{};
    p.groupCount = 9;  // more than the record holds
    // Every slot of the record is filled, so whatever the counts are cut to, the entries used hold
    // a real address.
    for (auto &g : p.groups) {
        g.addrCount = 5;  // likewise
        for (auto &a : g.addrs) {
            Host(a.host, "127.0.0.1");
            a.port = ports_.Answering();
        }
    }
    // Two entries differ from the rest, each at its own group and position, so a result stored in
    // the wrong slot shows up. Names under .invalid are reserved and never resolve.
    p.groups[1].addrs[1].port = ports_.Refusing();
    Host(p.groups[2].addrs[0].host, "no-such-host.invalid");
    ASSERT_EQ(0u, mav_confctrl_detect_any_port(77, &p));
    ASSERT_TRUE(WaitEvent(1028, 1));
    const Event e = Events(1028)[0];
    EXPECT_EQ(e.p1, 77u);
    const auto r = Body<CONFCTRL_S_ANY_PORT_DETECT_RESULT>(e);
    EXPECT_EQ(r.num, 77u);
    ASSERT_EQ(r.groupCount, 6u);
    // Nine groups of five are cut to six groups of three, and each group is identified by its
    // position.
    for (uint32_t g = 0; g < 6; ++g) {
        EXPECT_EQ(r.groups[g].groupId, g);
        EXPECT_EQ(r.groups[g].resultCount, 3u);
    }
    EXPECT_EQ(r.groups[0].detectResult[2], 0u);
    EXPECT_EQ(r.groups[1].detectResult[1], 1u);
    EXPECT_EQ(r.groups[2].detectResult[0], 3u) << "an unresolved host is still tried, as not resolved";
    EXPECT_EQ(r.groups[2].detectResult[1], 0u);
}

TEST_F(NetDetectTest, NetworkTestReportsOnlyItsWholeResultOverAtMostSixServers)
{
    CONFCTRL_S_NET_DETECT_SRVS srvs{};
    srvs.srv_num = 40;  // more than the record holds
    for (uint32_t i = 0; i < CONFCTRL_DETECT_SRV_NUM; ++i) {
        // Only the first server answers; the other five refuse.
        const uint16_t port = i == 0 ? ports_.Answering() : ports_.Refusing();
        std::snprintf(srvs.srvs[i].address, sizeof(srvs.srvs[i].address), "127.0.0.1:%u", port);
    }
    // The detection call takes just a number, so the servers have to be set before it.
    ASSERT_EQ(0u, mav_confctrl_set_detect_srvs(&srvs));
    ASSERT_EQ(0u, mav_confctrl_detect_net(5));
    ASSERT_TRUE(WaitEvent(1029, 1));
    const auto events = Events(1029);
    ASSERT_EQ(events.size(), 1u) << "the progress results stay in the layer";
    const auto r = Body<CONFCTRL_S_NET_DETECT_RESULT>(events[0]);
    EXPECT_EQ(events[0].p1, 5u);
    EXPECT_EQ(r.total_state, 6u);
    EXPECT_EQ(r.current_state, 6u);
    // One answering server is enough for an overall result of 0, although five of the six refuse.
    EXPECT_EQ(r.result, 0u);
    EXPECT_EQ(r.discard, 15u) << "five servers refused three times each";
}

TEST_F(NetDetectTest, ManagementSiteProbeReportsFaultAndFailures)
{
    // Only a status of fault, in either case, raises isFault. A body without a usable status still
    // counts as a successful probe with no fault, while an HTTP 401 turns into an error code.
    struct Case {
        const char *what;
        int status;
        std::string body;
        uint32_t result;
        uint32_t isFault;
    } cases[] = {
        {"fault, in lower case", 200, R"({"status":"fault"})", 0, 1},
        {"normal", 200, R"({"status":"NORMAL"})", 0, 0},
        {"no status", 200, R"({"state":"FAULT"})", 0, 0},
        {"not JSON", 200, "FAULT", 0, 0},
        {"refused token", 401, "{}", 414100007, 0},
    };
    int n = 0;
    for (const Case &c : cases) {
        SiteAnswers(c.status, c.body);
        CONFCTRL_S_CONF_MNG_DETECT_PARAM p{};
        std::strncpy(p.server.server_addr, "127.0.0.1", sizeof(p.server.server_addr) - 1);
        p.server.port = server_.Port();
        // Thirty fixed characters and a two-digit number from 10 to 14 make a 32-character id that
        // is different for each case, so the echoed id ties the event to its own request.
        const std::string id = "0123456789abcdef0123456789abcd" + std::to_string(10 + n++);
        std::strncpy(p.requestId, id.c_str(), sizeof(p.requestId) - 1);
        const size_t before = Events(1246).size();
        ASSERT_EQ(0u, mav_confctrl_conf_mng_detect(&p)) << c.what;
        ASSERT_TRUE(WaitEvent(1246, before + 1)) << c.what;
        const auto r = Body<CONFCTRL_S_CONF_MNG_DETECT_RESULT>(Events(1246).back());
        EXPECT_EQ(r.result, c.result) << c.what;
        EXPECT_EQ(r.isFault, c.isFault) << c.what;
        EXPECT_STREQ(r.requestId, id.c_str()) << c.what;
    }
    // One request for each of the five cases: the refused one is not repeated either.
    EXPECT_EQ(server_.RequestsTo(kSitePath).size(), 5u);
}

TEST_F(NetDetectTest, ManagementSiteProbeThatCannotBeSentIsReportedAtOnce)
{
    CONFCTRL_S_CONF_MNG_DETECT_PARAM p{};
    std::memset(p.server.server_addr, 'h', sizeof(p.server.server_addr) - 1);  // no URL can hold it
    // The copy length comes from the field and not from the literal, so the literal must stay at
    // least that long; the zeroed record supplies the terminator.
    std::memcpy(p.requestId, "feedfeedfeedfeedfeedfeedfeedfeed", sizeof(p.requestId) - 1);
    // The call itself still returns 0; the failure arrives only through the event.
    ASSERT_EQ(0u, mav_confctrl_conf_mng_detect(&p));
    ASSERT_TRUE(WaitEvent(1246, 1));
    const auto r = Body<CONFCTRL_S_CONF_MNG_DETECT_RESULT>(Events(1246)[0]);
    EXPECT_EQ(r.result, static_cast<uint32_t>(CONFCTRL_ERR_PARAM)) << "the module's code for the refused URL";
    EXPECT_EQ(r.isFault, 0u);
    EXPECT_STREQ(r.requestId, "feedfeedfeedfeedfeedfeedfeedfeed");
}

TEST_F(NetDetectTest, LayerResultsAreCutToTheEventBodyAndOnlyReportsReachTheApplication)
{
    MavAnyPortResult wide{};
    wide.num = 3;
    wide.groupCount = MAV_ANY_PORT_MAX_GROUPS;
    for (uint32_t g = 0; g < MAV_ANY_PORT_MAX_GROUPS; ++g) {
        wide.groups[g].groupId = 10 + g;
        wide.groups[g].resultCount = MAV_ANY_PORT_MAX_ITEMS;
        for (uint32_t i = 0; i < MAV_ANY_PORT_MAX_ITEMS; ++i) {
            // Each value encodes its place: group 5, item 2 holds 502 and group 5 has id 15, so
            // the checks below show that the cut keeps the leading entries in order.
            wide.groups[g].detectResult[i] = 100 * g + i;
        }
    }
    // The notification comes from a thread other than the test's, and the join keeps wide alive
    // until the call has returned.
    std::thread([&] { mav_detect_any_port_notify(&wide); }).join();
    ASSERT_TRUE(WaitEvent(1028, 1));
    const auto r = Body<CONFCTRL_S_ANY_PORT_DETECT_RESULT>(Events(1028)[0]);
    ASSERT_EQ(r.groupCount, 6u);
    EXPECT_EQ(r.groups[5].groupId, 15u);
    EXPECT_EQ(r.groups[5].resultCount, 3u);
    EXPECT_EQ(r.groups[5].detectResult[2], 502u);

    MavNetDetectResult progress{};
    progress.num = 1;
    MavNetDetectResult report = progress;
    report.num = 2;
    report.isReport = 1;
    // Of these three calls only the one with isReport set may raise an event; the progress result
    // and the null pointer are dropped.
    mav_detect_single_port_notify(&progress);
    mav_detect_single_port_notify(&report);
    mav_detect_single_port_notify(nullptr);
    ASSERT_TRUE(WaitEvent(1027, 1));
    // This later event marks the point by which a stray 1027 from the calls above should have
    // shown up, so the count is taken after it.
    mav_detect_net_notify(&report);
    ASSERT_TRUE(WaitEvent(1029, 1));
    ASSERT_EQ(Events(1027).size(), 1u);
    EXPECT_EQ(Events(1027)[0].p1, 2u);
}

}  // namespace
