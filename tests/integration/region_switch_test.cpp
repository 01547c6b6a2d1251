// Region switching and pipeline probing end to end: two test conference
// servers stand for two regions ("region-a" on 127.0.0.1, "region-b" on
// 127.0.0.2); the control link moves between them when the application
// names a region, when the heartbeat answer reports its region faulty, when
// a subscription answer asks for another region and when failures last
// longer than the configured duration. Before it connects the link probes
// its candidate addresses and takes the one that answers.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "confctrl_api_service.h"
#include "join_road_fixture.h"
#include "mav_nettools.h"
#include "wss_link_conf_ctrl.h"

namespace {

using namespace joinroad;
using confctrl_test::HttpRequest;
using confctrl_test::HttpResponse;
using confctrl_test::TestConfServer;

constexpr const char *kProbePath = "/v1/mmc/control/reliability/probing";
constexpr uint32_t kSwitchRegionCode = 111076027;

TestConfServer::Options RegionBOptions()
{
    TestConfServer::Options o;
    o.certNames = {"127.0.0.2"};
    o.listenAddress = "127.0.0.2";
    return o;
}

class RegionSwitchTest : public JoinRoadFixture {
protected:
    void SetUp() override
    {
        for (TestConfServer *s : {&server_, &serverB_}) {
            s->OnHttp("GET", kProbePath, [this, s](const HttpRequest &) {
                HttpResponse r;
                r.stall = s == &server_ && stallProbeA_.load();
                r.body = "{}";
                return r;
            });
        }
        controlB_.Install();
        TestConfControl::Answer join;
        join.extra = TestConfControl::JoinAnswerData(kConfId, kOwnPid);
        controlB_.SetAnswer("JOIN_RTC_CONF", join);
        serverB_.Start();
        JoinRoadFixture::SetUp();
        // One trust file for both regions' certificates.
        bundle_ = (std::filesystem::temp_directory_path() /
                   ("region-ca-" + std::to_string(server_.Port()) + ".pem")).string();
        std::ofstream(bundle_) << server_.CaPem() << serverB_.CaPem();
        CONFCTRL_S_TLS_PARAM tls{};
        std::strncpy(tls.tlsText1, bundle_.c_str(), sizeof(tls.tlsText1) - 1);
        ASSERT_EQ(0u, solvane_SetTlsParam(&tls));
        WssLinkSetDelayScaleForTest(20);
        // Long enough for a TLS probe on a loaded machine (and under the
        // sanitizers); a stalled site still gives way within it.
        mav_nettools_set_timeout_for_test(4000);
    }
    void TearDown() override
    {
        OnWorker([] {
            (void)solvane_DestroryAllConfBasics();
            // The link object outlives the test: no region state for the next.
            WssLinkConfCtrl::GetInstance().ResetRegionsForTest();
        });
        JoinRoadFixture::TearDown();
        serverB_.Stop();
        WssLinkSetDelayScaleForTest(0);
        WssLinkSetRetryClockForTest(nullptr);
        mav_nettools_set_timeout_for_test(0);
        std::remove(bundle_.c_str());
    }

    static RegionParam Region(const char *name, const char *addr, uint16_t port, const char *guarantee = "")
    {
        RegionParam r{};
        std::strncpy(r.regionName, name, sizeof(r.regionName) - 1);
        std::strncpy(r.confCtrlServer.server_addr, addr, sizeof(r.confCtrlServer.server_addr) - 1);
        std::strncpy(r.confCtrlServer.guaranteeHttpProxyIpv4, guarantee,
                     sizeof(r.confCtrlServer.guaranteeHttpProxyIpv4) - 1);
        r.confCtrlServer.port = port;
        return r;
    }
    RegionParam RegionA(const char *addr = "127.0.0.1", const char *guarantee = "")
    {
        return Region("region-a", addr, server_.Port(), guarantee);
    }
    RegionParam RegionB() { return Region("region-b", "127.0.0.2", serverB_.Port()); }

    // The control link started in region A with both regions related.
    void StartRegions(uint32_t shouldSwitch, const RegionParam &a, uint16_t count = 2, bool waitUp = true)
    {
        WssStartParam p{};
        std::strncpy(p.token, kToken, sizeof(p.token) - 1);
        std::strncpy(p.userAgent, "region-test/1.0", sizeof(p.userAgent) - 1);
        p.ctrlServer = a.confCtrlServer;
        std::strncpy(p.currentRegionName, "region-a", sizeof(p.currentRegionName) - 1);
        p.regions[0] = a;
        p.regions[1] = RegionB();
        p.regionCount = count;
        p.shouldSwitchRegion = shouldSwitch;
        MavSetGlobalInt32Cfg(MAV_CFG_ITEM_MNG_LINK_OFF, 1);  // the control link alone
        ASSERT_EQ(0u, mav_confctrl_start_wss(&p));
        if (waitUp) {
            ASSERT_TRUE(server_.WaitForLink(TestConfControl::kPath, kWait).has_value());
            ASSERT_TRUE(WaitLinkUp(1));
        }
    }
    uint32_t JoinedInRegionA()
    {
        AnswerJoin();
        StartRegions(0, RegionA());
        return Join();
    }
    bool WaitLinkUp(size_t n) { return WaitFor([n](const Event &e) { return e.id == 1245 && e.p1 == 0; }, n); }
    bool WaitFor(std::function<bool(const Event &)> pred, size_t n)
    {
        std::unique_lock<std::mutex> g(g_mu);
        return g_cv.wait_for(g, kWait, [&] {
            size_t k = 0;
            for (const auto &e : g_events) {
                k += pred(e) ? 1 : 0;
            }
            return k >= n;
        });
    }
    size_t LinkFailures()
    {
        std::lock_guard<std::mutex> g(g_mu);
        size_t k = 0;
        for (const auto &e : g_events) {
            k += (e.id == 1245 && e.p1 == 414100008) ? 1 : 0;
        }
        return k;
    }
    static std::string RegionName()
    {
        char out[64] = {0};
        EXPECT_EQ(0u, mav_confctrl_get_region_name(out));
        return out;
    }
    std::string RegionNameOnWorker()
    {
        char out[64] = {0};
        OnWorker([&] { WssLinkConfCtrl::GetInstance().GetCurrentRegionName(out); });
        return out;
    }
    void WaitOnB() { ASSERT_TRUE(serverB_.WaitForLink(TestConfControl::kPath, kWait).has_value()); }

    // The link up on the n-th link of the server's control path, with the
    // name of the region that server stands for and the address it uses.
    void ExpectOn(TestConfServer &server, size_t n, const char *region, const char *addr)
    {
        ASSERT_TRUE(server.WaitForLinks(TestConfControl::kPath, n, kWait)) << region;
        ASSERT_TRUE(WaitFor([&](const Event &e) { return e.id == 1245 && e.p1 == 0; }, ++ups_)) << region;
        ASSERT_TRUE(server.WaitForLink(TestConfControl::kPath, kWait).has_value()) << region;
        std::string used;
        OnWorker([&] { used = WssLinkConfCtrl::GetInstance().GetServerParam().server_addr; });
        EXPECT_EQ(used, addr) << region;
        EXPECT_EQ(RegionName(), region);
        EXPECT_EQ(RegionNameOnWorker(), region);
    }

    // A -> B by name, B -> A by a heartbeat fault report, A -> B by a
    // subscription answer asking for another region: the name follows the
    // server the link is on each time, whichever address of A it reached.
    void ThereAndBack(const RegionParam &a)
    {
        solvane_SetRtcHeartbeatPeriodForTest(100);
        AnswerJoin();
        StartRegions(0, a, 2, false);
        ups_ = 0;
        ExpectOn(server_, 1, "region-a", "127.0.0.1");
        const uint32_t handle = Subscribed(Join());
        ASSERT_NE(0u, handle);
        CONFCTRL_S_JOIN_DEVICE_INFO dev{};
        ASSERT_EQ(0u, mav_confctrl_report_joinconf(handle, &dev));

        EXPECT_EQ(1u, mav_confctrl_switch_region_name("region-b"));
        ExpectOn(serverB_, 1, "region-b", "127.0.0.2");

        TestConfControl::Answer fault;
        fault.extra["regionStatus"] = "FAULT";
        fault.extra["regionName"] = "region-b";
        controlB_.SetAnswer("ConfHeartBeat", fault);
        ExpectOn(server_, 2, "region-a", "127.0.0.1");
        controlB_.SetAnswer("ConfHeartBeat", TestConfControl::Answer{});
        ASSERT_TRUE(control_.WaitForCommand("ConfHeartBeat", 1, kWait)) << "the heartbeat goes on in A";

        AnswerWith("Subscribe", kSwitchRegionCode);
        ASSERT_EQ(0u, mav_confctrl_subscribe_conf_info(handle));
        ExpectOn(serverB_, 2, "region-b", "127.0.0.2");
        // Nothing brings the link back to A afterwards.
        OnWorker([] {});
        EXPECT_EQ(2u, server_.Links().size());
        solvane_SetRtcHeartbeatPeriodForTest(0);
    }

    TestConfServer serverB_{RegionBOptions()};
    TestConfControl controlB_{serverB_};
    std::string bundle_;
    std::atomic<bool> stallProbeA_{false};
    size_t ups_ = 0;
};

TEST_F(RegionSwitchTest, TheApplicationsSwitchMovesTheConferenceToTheNamedRegion)
{
    const uint32_t handle = Subscribed(JoinedInRegionA());
    ASSERT_NE(0u, handle);
    EXPECT_EQ(RegionName(), "region-a");
    // The application reads the name while the worker switches.
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        while (!stop.load()) {
            char out[64];
            (void)mav_confctrl_get_region_name(out);
        }
    });
    EXPECT_EQ(0u, mav_confctrl_switch_region_name("region-x")) << "unknown region";
    EXPECT_EQ(0u, mav_confctrl_switch_region_name("region-a")) << "the address in use";
    EXPECT_EQ(1u, mav_confctrl_switch_region_name("region-b"));
    WaitOnB();
    EXPECT_TRUE(controlB_.WaitForSubscription("ParticipantsNotify", kWait)) << "the conference goes on in B";
    stop.store(true);
    reader.join();
    EXPECT_EQ(RegionName(), "region-b");
    EXPECT_EQ(RegionNameOnWorker(), "region-b");
    EXPECT_EQ(0u, mav_confctrl_switch_region_name("region-b")) << "already there";
}

TEST_F(RegionSwitchTest, AFaultyRegionInTheHeartbeatAnswerMovesTheLink)
{
    solvane_SetRtcHeartbeatPeriodForTest(100);
    TestConfControl::Answer fault;
    fault.extra["regionStatus"] = "FAULT";
    fault.extra["regionName"] = "region-a";
    control_.SetAnswer("ConfHeartBeat", fault);
    const uint32_t handle = JoinedInRegionA();
    ASSERT_NE(0u, handle);
    CONFCTRL_S_JOIN_DEVICE_INFO dev{};
    ASSERT_EQ(0u, mav_confctrl_report_joinconf(handle, &dev));
    WaitOnB();
    EXPECT_TRUE(controlB_.WaitForCommand("ConfHeartBeat", 1, kWait)) << "the heartbeat goes on in B";
    EXPECT_EQ(RegionName(), "region-b");
    OnWorker([] {
        WssLinkConfCtrl &link = WssLinkConfCtrl::GetInstance();
        EXPECT_EQ(1u, link.GetConnectionType()) << "moved for a fault report";
        EXPECT_EQ(std::vector<std::string>{"region-a"}, link.GetFaultRegions());
    });
}

TEST_F(RegionSwitchTest, ASubscriptionAnswerAskingForAnotherRegionMovesTheLink)
{
    const uint32_t handle = JoinedInRegionA();
    ASSERT_NE(0u, handle);
    AnswerWith("Subscribe", kSwitchRegionCode);
    ASSERT_EQ(0u, mav_confctrl_subscribe_conf_info(handle));
    ASSERT_TRUE(WaitEvent(1110, 1));
    EXPECT_EQ(Events(1110)[0].p2, kSwitchRegionCode);
    WaitOnB();
    EXPECT_EQ(RegionName(), "region-b");
}

TEST_F(RegionSwitchTest, FailuresLongerThanTheDurationMoveTheLink)
{
    StartRegions(1, RegionA());
    ASSERT_EQ(0u, mav_confctrl_config_switch_region_duration(0));
    server_.Stop();
    WaitOnB();
    EXPECT_TRUE(WaitLinkUp(2)) << "up in B";
    EXPECT_EQ(RegionName(), "region-b");
    OnWorker([] {
        std::vector<std::string> uris;
        WssLinkConfCtrl::GetInstance().GetConnect().GetUriList(uris);
        ASSERT_FALSE(uris.empty());
        EXPECT_EQ("127.0.0.2", uris.front());
        EXPECT_NE(std::find(uris.begin(), uris.end(), "127.0.0.1"), uris.end()) << "region A stays a candidate";
    });
}

TEST_F(RegionSwitchTest, FailuresNeverMoveTheLinkWhenSwitchingIsNotAllowed)
{
    StartRegions(0, RegionA());
    ASSERT_EQ(0u, mav_confctrl_config_switch_region_duration(0));
    server_.Stop();
    // Several failures in a row, and still only region A is tried.
    ASSERT_TRUE(WaitFor([](const Event &e) { return e.id == 1245 && e.p1 == 414100008; }, 3));
    EXPECT_TRUE(serverB_.Links().empty());
    EXPECT_EQ(RegionName(), "region-a");
    OnWorker([] { EXPECT_STREQ("127.0.0.1", WssLinkConfCtrl::GetInstance().GetServerParam().server_addr); });
}

TEST_F(RegionSwitchTest, ARegionCountAboveTheArrayIsClamped)
{
    StartRegions(0, RegionA());
    // The export refuses such a count; the link bounds it all the same.
    std::vector<RegionParam> regions(CONFCTRL_MAX_REGION_NUM);
    for (size_t i = 0; i < regions.size(); ++i) {
        regions[i] = Region(("r" + std::to_string(i)).c_str(), ("10.0.0." + std::to_string(i + 1)).c_str(), 443);
    }
    OnWorker([&] {
        WssLinkConfCtrl &link = WssLinkConfCtrl::GetInstance();
        link.ConfigRelationRegionParam("r0", regions.data(), 0xFFFF, 1);
        EXPECT_EQ(CONFCTRL_MAX_REGION_NUM, link.GetRegionMap().size());
    });
}

TEST_F(RegionSwitchTest, TheProbeTakesTheAddressOfTheSiteThatAnswers)
{
    // The main address refuses; the guarantee address is the server. No
    // retry is wanted here: at full delays and with the draw pinned to the
    // top of its range (the first no-response wait may be drawn as 0 s), the
    // start-up's no-response timer cannot fire before a slow establishment
    // on a loaded machine.
    WssLinkSetDelayScaleForTest(0);
    static const WssLinkRetryClock longestWait{nullptr, [] { return 20u; }};
    WssLinkSetRetryClockForTest(&longestWait);
    StartRegions(0, RegionA("127.0.0.3", "127.0.0.1"));
    EXPECT_EQ(1u, server_.RequestsTo(kProbePath).size());
    EXPECT_TRUE(serverB_.WaitForRequests(kProbePath, 1, kWait)) << "the other region probed beside it";
    EXPECT_EQ(0u, LinkFailures()) << "no attempt on the address that does not answer";
    OnWorker([] {
        WssLinkConfCtrl &link = WssLinkConfCtrl::GetInstance();
        EXPECT_STREQ("127.0.0.1", link.GetServerParam().server_addr);
        EXPECT_EQ(static_cast<uint32_t>(WEBSOCKET_DETECT_STATUS_DETECT_FINISH), link.GetLinkDetectStatus());
    });
}

TEST_F(RegionSwitchTest, WithOneRelationRegionOnlyTheOwnSiteIsProbed)
{
    StartRegions(0, RegionA("127.0.0.3", "127.0.0.1"), 1);
    EXPECT_EQ(1u, server_.RequestsTo(kProbePath).size());
    EXPECT_TRUE(serverB_.RequestsTo(kProbePath).empty());
}

TEST_F(RegionSwitchTest, AStaleProbeResultIsIgnoredAndAHangingSiteGivesWayToTheOtherRegion)
{
    stallProbeA_.store(true);
    StartRegions(0, RegionA("127.0.0.1", "127.0.0.5"), 2, false);
    ASSERT_TRUE(server_.WaitForRequests(kProbePath, 1, kWait));
    // While the own site hangs, an answer of some older probe comes in.
    PipelineDetectResult stale{};
    std::snprintf(stale.sn, sizeof(stale.sn), "%s", "0ld0ld00");
    std::snprintf(stale.serverUri, sizeof(stale.serverUri), "%s", "127.0.0.5");
    stale.server_is_ok = 1;
    std::string sn;
    OnWorker([&] { sn = WssLinkConfCtrl::GetInstance().GetRequestSn(); });
    ASSERT_FALSE(sn.empty());
    ASSERT_NE(sn, stale.sn);
    ASSERT_EQ(0u, CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_CONFCTRL_PIPELINE_DETECT_NOTIFY, 0, 0, 0, &stale,
                                            sizeof(stale)));
    OnWorker([] {
        WssLinkConfCtrl &link = WssLinkConfCtrl::GetInstance();
        EXPECT_EQ(static_cast<uint32_t>(WEBSOCKET_DETECT_STATUS_DETECTING), link.GetLinkDetectStatus());
        EXPECT_STREQ("127.0.0.1", link.GetServerParam().server_addr);
    });
    EXPECT_TRUE(server_.Links().empty()) << "nothing connects while the probe runs";
    // The own site's probe times out; region B answered its probe: the link
    // goes there at once.
    WaitOnB();
    EXPECT_TRUE(server_.Links().empty());
    EXPECT_EQ(RegionName(), "region-b");
    // The same answer once more is as stale as any other.
    stale.server_is_ok = 0;
    std::snprintf(stale.sn, sizeof(stale.sn), "%s", sn.c_str());
    ASSERT_EQ(0u, CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_CONFCTRL_PIPELINE_DETECT_NOTIFY, 0, 0, 0, &stale,
                                            sizeof(stale)));
    OnWorker([] {
        EXPECT_STREQ("127.0.0.2", WssLinkConfCtrl::GetInstance().GetServerParam().server_addr);
    });
}

TEST_F(RegionSwitchTest, ThereAndBackWithRegionAOnItsMainAddress) { ThereAndBack(RegionA("127.0.0.1", "127.0.0.5")); }

TEST_F(RegionSwitchTest, ThereAndBackWithRegionAOnItsGuaranteeAddress)
{
    ThereAndBack(RegionA("127.0.0.3", "127.0.0.1"));
}

TEST_F(RegionSwitchTest, AnAddressBelongsToTheSiteThatListsItWhole)
{
    const RegionParam regions[] = {Region("r-a", "10.0.0.1", 443, "10.0.0.25"),
                                   Region("r-b", "10.0.0.9", 443, "10.0.0.250;10.0.0.3")};
    struct Case {
        const char *addr;
        const char *main;
    } cases[] = {
        {"10.0.0.25", "10.0.0.1"}, {"10.0.0.250", "10.0.0.9"}, {"10.0.0.3", "10.0.0.9"},
        {"10.0.0.9", "10.0.0.9"},  {"10.0.0.2", "10.0.0.2"},   {"0.0.25", "0.0.25"},
        {"10.0.0.3;", "10.0.0.3;"},
    };
    OnWorker([&] {
        WssLinkConfCtrl &link = WssLinkConfCtrl::GetInstance();
        link.ConfigRelationRegionParam("r-a", regions, 2, 1);
        for (const Case &c : cases) {
            EXPECT_EQ(link.GetCorrespondMainUrl(c.addr), c.main) << c.addr;
        }
    });
}

}  // namespace
