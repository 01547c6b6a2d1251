/*
 * Plugs the AI-service links and token answers into the two test servers it refers to, keeping
 * only the refusal flag itself.
 */
#include "test_conf_aux.h"

namespace confctrl_test {

void TestConfAux::Install(const std::string &pantoPath, const std::string &ttsPath, const std::string &kvtPath)
{
    // The flag is read at each upgrade, so RefuseAuth works after the server has started. The
    // handler captures this object, which must outlive its use by the server.
    auto upgrade = [this](const HttpRequest &) { return refuseAuth_.load() ? 401 : 101; };
    server_.OnLinkPath(pantoPath, upgrade);
    server_.OnLinkPath(ttsPath, upgrade);
    server_.OnLinkPath(kvtPath, upgrade);
}

void TestConfAux::GrantRoomToken(const std::string &access, const std::string &refresh)
{
    TestConfControl::Answer a;
    a.extra["accessToken"] = access;
    a.extra["refreshToken"] = refresh;
    control_.SetAnswer("APPLY_PANTOMORPH_ROOM_TOKEN", a);
}

void TestConfAux::GrantTtsToken(const std::string &access, int64_t expireTime)
{
    TestConfControl::Answer a;
    a.extra["accessToken"] = access;
    a.extra["expireTime"] = Json::Value(static_cast<Json::Int64>(expireTime));
    control_.SetAnswer("APPLY_PANTOMORPH_TTS_TOKEN", a);
}

}  // namespace confctrl_test
