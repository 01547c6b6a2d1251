// A console client of the module: starts it, trusts the server's CA, starts
// the conference-control link, joins a conference, prints the join result
// and the events that follow, reports its media join, leaves and shuts down.
// By default it talks to the test conference server started in-process on
// loopback; --server HOST:PORT, --token and --ca point it elsewhere.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "mav_confctrl.h"

#ifdef CONFCTRL_DEMO_EMBEDDED_SERVER
#include "test_conf_control.h"
#include "test_conf_server.h"
#endif

namespace {

std::mutex g_lock;
std::condition_variable g_cv;
std::set<uint32_t> g_seen;
uint32_t g_joinHandle = 0;
uint32_t g_joinResult = 0;

const char *EventName(uint32_t id)
{
    switch (id) {
        case 1109: return "JOIN_CONF_RESULT";
        case 1030: return "END_CONF_RESULT";
        case 1185: return "CONFCTRL_STATUS_CHANGE";
        case 1245: return "CONFCTRL_WEBSOCKT_LINK_STATUS_NOTIFY";
        case 1253: return "HEARTBEAT_RESULT";
        case 1269: return "HEARTBEAT_NOTIFY";
        case 1270: return "LINK_CREATING";
        default: return "";
    }
}

uint32_t OnEvent(uint32_t id, uint32_t p1, uint32_t p2, void *body, uint32_t len)
{
    std::printf("event %u %s: param1=%u param2=%u body=%u bytes\n", id, EventName(id), p1, p2,
                body != nullptr ? len : 0);
    if (id == 1109 && body != nullptr && len >= sizeof(CONFCTRL_S_JOIN_CONF_RESULT)) {
        const auto *r = static_cast<const CONFCTRL_S_JOIN_CONF_RESULT *>(body);
        std::printf("  join result %u: conference %.16s, subject \"%.385s\", own participant %.128s, role %u\n", p2,
                    r->conferenceID, r->subject, r->participantID, r->role);
    }
    std::fflush(stdout);
    {
        std::lock_guard<std::mutex> g(g_lock);
        g_seen.insert(id);
        if (id == 1109) {
            g_joinHandle = p1;
            g_joinResult = p2;
        }
    }
    g_cv.notify_all();
    if (body != nullptr) {
        mav_confctrl_free_msg_inner_mem(id, body);
    }
    return 0;
}

bool WaitFor(uint32_t id, int seconds)
{
    std::unique_lock<std::mutex> g(g_lock);
    return g_cv.wait_for(g, std::chrono::seconds(seconds), [&] { return g_seen.count(id) != 0; });
}

void Copy(char *dst, size_t size, const std::string &src)
{
    std::snprintf(dst, size, "%s", src.c_str());
}

}  // namespace

int main(int argc, char **argv)
{
    std::string host;
    unsigned port = 0;
    std::string token = "demo-user-token";
    std::string ca;
    std::string confId = "9876543";
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string opt = argv[i];
        std::string val = argv[i + 1];
        if (opt == "--server") {
            size_t colon = val.rfind(':');
            host = val.substr(0, colon);
            port = colon == std::string::npos ? 443u : static_cast<unsigned>(std::atoi(val.c_str() + colon + 1));
        } else if (opt == "--token") {
            token = val;
        } else if (opt == "--ca") {
            ca = val;
        } else if (opt == "--conf") {
            confId = val;
        } else {
            std::fprintf(stderr, "usage: %s [--server HOST:PORT] [--token T] [--ca FILE] [--conf ID]\n", argv[0]);
            return 2;
        }
    }

#ifdef CONFCTRL_DEMO_EMBEDDED_SERVER
    std::unique_ptr<confctrl_test::TestConfServer> server;
    std::unique_ptr<confctrl_test::TestConfControl> control;
    if (host.empty()) {
        server = std::make_unique<confctrl_test::TestConfServer>();
        control = std::make_unique<confctrl_test::TestConfControl>(*server);
        confctrl_test::TestConfControl::Answer join;
        join.extra = confctrl_test::TestConfControl::JoinAnswerData(confId, "demo-participant");
        control->SetAnswer("JOIN_RTC_CONF", join);
        control->Install();
        server->Start();
        host = server->Host();
        port = server->Port();
        ca = server->CaFile();
        std::printf("embedded test conference server on %s:%u\n", host.c_str(), port);
    }
#endif
    if (host.empty()) {
        std::fprintf(stderr, "no server: give --server HOST:PORT\n");
        return 2;
    }

    int32_t ret = mav_confctrl_init();
    std::printf("mav_confctrl_init: %d\n", ret);
    if (ret != 0) {
        return 1;
    }
    std::printf("mav_confctrl_register_process_notifiy: %d\n", mav_confctrl_register_process_notifiy(OnEvent));

    // Certificates are always verified; --ca names the authority to trust.
    CONFCTRL_S_TLS_PARAM tls{};
    Copy(tls.tlsText1, sizeof(tls.tlsText1), ca);
    std::printf("mav_confctrl_set_tls_param: %u\n", mav_confctrl_set_tls_param(&tls));

    auto *start = static_cast<WssStartParam *>(std::calloc(1, sizeof(WssStartParam)));
    Copy(start->token, sizeof(start->token), token);
    Copy(start->userAgent, sizeof(start->userAgent), "confctrl-demo/1.0");
    Copy(start->ctrlServer.server_addr, sizeof(start->ctrlServer.server_addr), host);
    start->ctrlServer.port = static_cast<uint16_t>(port);
    start->needJoinConf = 1;
    std::printf("mav_confctrl_start_wss: %u\n", mav_confctrl_start_wss(start));
    std::free(start);
    bool linked = WaitFor(1245, 10);
    std::printf("control link %s (status %d)\n", linked ? "reported" : "not reported", mav_confctrl_get_link_status(0));

    CONFCTRL_S_JOIN_CONF_PARAM join{};
    Copy(join.confId, sizeof(join.confId), confId);
    Copy(join.nickName, sizeof(join.nickName), "Demo");
    join.mikeState = 1;
    std::printf("mav_confctrl_join_conf: %u\n", mav_confctrl_join_conf(&join));
    bool joined = WaitFor(1109, 15);
    uint32_t handle = 0;
    uint32_t result = 0;
    {
        std::lock_guard<std::mutex> g(g_lock);
        handle = g_joinHandle;
        result = g_joinResult;
    }
    if (joined && result == 0) {
        CONFCTRL_S_JOIN_DEVICE_INFO dev{};
        dev.mute = 1;
        std::printf("mav_confctrl_report_joinconf: %u\n", mav_confctrl_report_joinconf(handle, &dev));
        // Give the server's answers a moment to arrive and be printed.
        (void)WaitFor(0, 1);
        CONFCTRL_S_LEAVE_CONF_PARAM leave{};
        leave.handle = handle;
        std::printf("mav_confctrl_leave_conf: %u\n", mav_confctrl_leave_conf(&leave));
    } else {
        std::printf("join %s (result %u)\n", joined ? "failed" : "not answered", result);
    }

    ret = mav_confctrl_uninit();
    std::printf("mav_confctrl_uninit: %d\n", ret);
#ifdef CONFCTRL_DEMO_EMBEDDED_SERVER
    if (server) {
        server->Stop();
    }
#endif
    return joined && result == 0 && ret == 0 ? 0 : 1;
}
