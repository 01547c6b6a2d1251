// The invitation with the conference password through the public API: one
// HTTPS request to the conference-control server, its conference
// id percent-encoded in the path, every outcome reported as event 1099, a
// body that does not fit refused unsent, and neither the password nor the
// user token in any log line.
#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "confctrl_api_attendee.h"
#include "confctrl_events.h"
#include "join_road_fixture.h"
#include "mav_log.h"

namespace {

using namespace joinroad;
// The id contains a space and a slash on purpose. In the path they must become %20 and %2F; a bare
// slash would split the id into two path segments and miss the handler registered for kInvitePath.
constexpr const char *kInviteConf = "98 76/5";
constexpr const char *kInvitePath = "/cms/open/rest/conferences/98%2076%2F5/inviteWithPwd";
constexpr const char *kPwd = "conf-pwd-7f3a91";

// Guards g_lines, since log lines can be written by threads other than the test's.
std::mutex g_logMu;
std::vector<std::string> g_lines;

void Sink(int, const char *, const char *, const char *text, void *)
{
    std::lock_guard<std::mutex> g(g_logMu);
    g_lines.emplace_back(text);
}

class InviteWithPwdTest : public JoinRoadFixture {
protected:
    void SetUp() override
    {
        // The handler returns whatever answer_ holds when a request arrives, so a test can change
        // the outcome between requests without registering again.
        server_.OnHttp("POST", kInvitePath, [this](const confctrl_test::HttpRequest &) {
            std::lock_guard<std::mutex> g(mu_);
            return answer_;
        });
        {
            std::lock_guard<std::mutex> g(g_logMu);
            g_lines.clear();
        }
        // The sink is set before the base class starts, so lines written during start-up are
        // collected and searched as well.
        MavLogSetSink(&Sink, nullptr);
        JoinRoadFixture::SetUp();
    }
    void TearDown() override
    {
        JoinRoadFixture::TearDown();
        MavLogSetSink(nullptr, nullptr);
    }

    void Answer(int status, const std::string &body)
    {
        std::lock_guard<std::mutex> g(mu_);
        answer_.status = status;
        answer_.body = body;
    }

    // The struct starts zeroed and each copy stops one byte short of its field, so every text
    // stays terminated and a longer one is cut.
    static CONFCTRL_S_ADD_ATTENDEE_WITH_PWD_PARAM Invite(const char *pwd)
    {
        CONFCTRL_S_ADD_ATTENDEE_WITH_PWD_PARAM p{};
        std::strncpy(p.conferenceID, kInviteConf, sizeof(p.conferenceID) - 1);
        std::strncpy(p.orgId, "org-1", sizeof(p.orgId) - 1);
        std::strncpy(p.number, "5550144", sizeof(p.number) - 1);
        p.type = 1;
        std::strncpy(p.pwd, pwd, sizeof(p.pwd) - 1);
        return p;
    }

    // Guards answer_, which the test writes while the server's handler reads it.
    std::mutex mu_;
    confctrl_test::HttpResponse answer_;
};

TEST_F(InviteWithPwdTest, EveryOutcomeIsReportedAndTheRequestCarriesItsMembers)
{
    StartLinks();
    struct Case {
        const char *name;
        int status;
        const char *body;
        uint32_t result;
    };
    // A small code is moved into the module's range: 5 is reported as 100000005, which is
    // 100000000 + 5. A code already in that range, here sent as text, is reported unchanged as
    // 100000009.
    const Case cases[] = {
        {"accepted", 200, R"({"returnCode":0})", 0},
        {"refused by the server", 200, R"({"returnCode":5})", 100000005u},
        {"refused as a text code", 200, R"({"returnCode":"100000009"})", 100000009u},
    };
    size_t sent = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Answer(c.status, c.body);
        const size_t before = Events(CONFCTRL_E_EVT_ADD_ATTENDEE_WITH_PWD_RESULT).size();
        auto invite = Invite(kPwd);
        ASSERT_EQ(0u, mav_confctrl_add_attendee_with_pwd(&invite));
        ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_ADD_ATTENDEE_WITH_PWD_RESULT, before + 1));
        EXPECT_EQ(c.result, Events(CONFCTRL_E_EVT_ADD_ATTENDEE_WITH_PWD_RESULT).back().p1);
        // The expected total grows by one per case, so each invitation must reach the server as a
        // request of its own.
        ASSERT_TRUE(server_.WaitForRequests(kInvitePath, ++sent, kWait));
    }
    const auto req = server_.RequestsTo(kInvitePath).back();
    Json::Value body;
    ASSERT_TRUE(Json::Reader().parse(req.body, body));
    // The member names come back sorted, so comparing the whole list catches a missing member as
    // well as an extra one.
    EXPECT_EQ((std::vector<std::string>{"callNum", "confID", "numBelongsType", "orgID", "pwd"}), body.getMemberNames());
    EXPECT_EQ("5550144", body["callNum"].asString());
    // In the body the id stands as given, with its space and slash; the percent-encoding belongs
    // to the path alone.
    EXPECT_EQ(kInviteConf, body["confID"].asString());
    EXPECT_EQ("org-1", body["orgID"].asString());
    EXPECT_EQ(kPwd, body["pwd"].asString());
    EXPECT_TRUE(body["numBelongsType"].isUInt());
    EXPECT_EQ(kToken, req.headers.at("x-auth-token"));

    std::lock_guard<std::mutex> g(g_logMu);
    for (const std::string &line : g_lines) {
        EXPECT_EQ(std::string::npos, line.find(kPwd)) << line;
        EXPECT_EQ(std::string::npos, line.find(kToken)) << line;
    }
}

TEST_F(InviteWithPwdTest, ABodyThatDoesNotFitIsRefusedUnsent)
{
    StartLinks();
    Answer(200, R"({"returnCode":0})");
    // Every control character is written as six: the escaped body is longer
    // than the request may be, although each field fits its record.
    std::string pwd(191, '\x01');
    auto invite = Invite(pwd.c_str());
    // The last byte stays the zero that Invite left there, so the number is still a terminated
    // text.
    std::memset(invite.number, '\x02', sizeof(invite.number) - 1);
    // The call still returns 0; the refusal comes through the result event, like the server's
    // outcomes.
    ASSERT_EQ(0u, mav_confctrl_add_attendee_with_pwd(&invite));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_ADD_ATTENDEE_WITH_PWD_RESULT, 1));
    EXPECT_EQ(414100002u, Events(CONFCTRL_E_EVT_ADD_ATTENDEE_WITH_PWD_RESULT)[0].p1);
    // A fitting invitation after it goes out, and is the only one.
    auto ok = Invite(kPwd);
    ASSERT_EQ(0u, mav_confctrl_add_attendee_with_pwd(&ok));
    ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_ADD_ATTENDEE_WITH_PWD_RESULT, 2));
    // Counted after the second invitation has completed, so a late request from the first would
    // show up as a second one.
    EXPECT_EQ(1u, server_.RequestsTo(kInvitePath).size());
}

}  // namespace
