// The C application that sets item 115 and books: run as its own process
// against the test server, its booking reaches the management server over
// HTTPS and nothing goes over a management link.
#include <gtest/gtest.h>

#include <stdio.h>

#include <string>

#include "test_conf_rest_manage.h"
#include "test_conf_server.h"

namespace {

TEST(CApplication, BookingWithItem115GoesOverHttps)
{
    confctrl_test::TestConfServer server;
    confctrl_test::TestConfRestManage rest(server);
    rest.SetTokens("c-user-token", "c-jwt");
    rest.Install();
    server.Start();
    const std::string cmd = std::string(CONFCTRL_C_LOCAL_BOOK) + " " + std::to_string(server.Port()) + " '" +
                            server.CaFile() + "' c-user-token c-jwt";
    FILE *p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[128];
    while (fgets(buf, sizeof(buf), p) != nullptr) {
        out += buf;
    }
    const int status = pclose(p);
    server.Stop();
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out, "7100001\n");
    EXPECT_EQ(rest.Booked(), 1u);
    // The booking is one POST; the list refresh it starts may reach the
    // server first, and it goes to the same path.
    const auto all = server.Requests();
    size_t posts = 0;
    for (const auto &r : all) {
        posts += r.method == "POST" ? 1 : 0;
        EXPECT_EQ(r.path, confctrl_test::TestConfRestManage::kConferences) << r.method << " " << r.target;
    }
    EXPECT_EQ(posts, 1u);
}

}  // namespace
