// Runs the README's client (compiled from the README itself, its main renamed)
// against the test conference server, and checks that what it asked for
// reached the server.
#include <chrono>
#include <cstdio>
#include <string>

#include "test_conf_control.h"
#include "test_conf_manage.h"
#include "test_conf_server.h"

int readme_client_main(int argc, char **argv);

int main()
{
    const std::string confId = "9876543";
    const std::string token = "readme-user-token";
    confctrl_test::TestConfServer server;
    confctrl_test::TestConfControl control(server);
    confctrl_test::TestConfControl::Answer join;
    join.extra = confctrl_test::TestConfControl::JoinAnswerData(confId, "p-readme");
    control.SetAnswer("JOIN_RTC_CONF", join);
    control.Install();
    confctrl_test::TestConfManage manage(server, token);
    manage.Install();
    server.Start();

    std::string host = server.Host();
    std::string port = std::to_string(server.Port());
    std::string ca = server.CaFile();
    std::string conf = confId;
    std::string tok = token;
    std::string name = "readme_client";
    char *argv[] = {&name[0], &host[0], &port[0], &ca[0], &tok[0], &conf[0], nullptr};
    int rc = readme_client_main(6, argv);
    bool subscribed = control.WaitForSubscription("ParticipantsNotify", std::chrono::seconds(5));
    server.Stop();
    if (rc != 0 || !subscribed) {
        std::fprintf(stderr, "README client: exit %d, subscription %s\n", rc, subscribed ? "seen" : "not seen");
        return 1;
    }
    return 0;
}
