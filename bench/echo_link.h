// What the WebSocket benchmarks talk to: the test conference server echoing
// every text on the control-link path, and a text of the size of a typical
// command message.
#ifndef CONFCTRL_BENCH_ECHO_LINK_H
#define CONFCTRL_BENCH_ECHO_LINK_H

#include <cstdint>
#include <string>

#include "mav_log.h"
#include "test_conf_server.h"

namespace bench_echo {

inline const char kPath[] = "/v1/mmc/control/websocket/conn";

// Its "data" is a JSON text, as in every command message, so that the
// worker's road parses and masks what it would in a conference.
inline std::string Payload()
{
    std::string s = "{\"action\":\"ConfControl\",\"data\":\"{\\\"confId\\\":\\\"900001234\\\",\\\"isMute\\\":true,"
                    "\\\"text\\\":\\\"";
    s.append(340, 'd');
    s += "\\\"}\",\"sequence\":\"0000abcd\",\"type\":\"MUTE\"}";
    return s;
}

// Started once, kept for the process.
inline confctrl_test::TestConfServer &Server()
{
    static confctrl_test::TestConfServer *server = [] {
        MavLogSetLevel(MAV_LOG_WARN);
        auto *s = new confctrl_test::TestConfServer();
        s->Start();
        s->OnLinkPath(kPath, nullptr, [s](uint64_t id, const std::string &text) { s->Push(id, text); });
        return s;
    }();
    return *server;
}

}  // namespace bench_echo

#endif
