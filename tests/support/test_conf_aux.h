// The AI-service side of the test conference server: the digital-human chat
// link, the text-to-speech job link and the KVT link on their paths, and the
// two token answers of the control link as the conference server gives
// them. Links are refused with 401 while their authentication is set to
// fail, as a service does for a bad token.
#ifndef CONFCTRL_TEST_CONF_AUX_H
#define CONFCTRL_TEST_CONF_AUX_H

#include <atomic>
#include <cstdint>
#include <string>

#include "test_conf_control.h"
#include "test_conf_server.h"

namespace confctrl_test {

class TestConfAux {
public:
    TestConfAux(TestConfServer &server, TestConfControl &control) : server_(server), control_(control) {}

    // Paths as the server sees them, from the (already encoded) segments.
    static std::string PantoPath(const std::string &first, const std::string &second)
    {
        return "/v1/" + first + "/digital-human-chat/chat-command/" + second;
    }
    static std::string TtsPath(const std::string &first) { return "/v1/" + first + "/ttsc/jobs"; }

    // Registers the three link paths; call before server.Start().
    void Install(const std::string &pantoPath, const std::string &ttsPath, const std::string &kvtPath);

    // 401 for every new upgrade while set.
    void RefuseAuth(bool refuse) { refuseAuth_.store(refuse); }

    // Token answers of the control link: granted with these tokens.
    void GrantRoomToken(const std::string &access, const std::string &refresh);
    void GrantTtsToken(const std::string &access, int64_t expireTime);

private:
    TestConfServer &server_;
    TestConfControl &control_;
    std::atomic<bool> refuseAuth_{false};
};

}  // namespace confctrl_test

#endif
