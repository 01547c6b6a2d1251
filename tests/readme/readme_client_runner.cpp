// Runs the README's client (compiled from the README itself, its main renamed)
// against the test conference server: the server pushes an attendee list
// once the client has subscribed, and the client must have read it. Under
// LeakSanitizer a body the client does not release fails the run.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "test_conf_control.h"
#include "test_conf_manage.h"
#include "test_conf_server.h"

int readme_client_main(int argc, char **argv);

int main()
{
    using TC = confctrl_test::TestConfControl;
    const std::string confId = "9876543";
    const std::string token = "readme-user-token";
    const std::string ownPid = "p-readme";
    confctrl_test::TestConfServer server;
    TC control(server);
    TC::Answer join;
    join.extra = TC::JoinAnswerData(confId, ownPid);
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
    int rc = 1;
    std::thread client([&] { rc = readme_client_main(6, argv); });
    bool subscribed = control.WaitForSubscription("ParticipantsNotify", std::chrono::seconds(20));
    bool pushed = false;
    if (subscribed) {
        Json::Value items(Json::arrayValue);
        items.append(TC::ParticipantItem(ownPid, TC::PinfoMap("Readme", "5550000", true, 1)));
        items.append(TC::ParticipantItem("p-alice", TC::PinfoMap("Alice", "5551001")));
        pushed = control.PushAction("ParticipantsNotify", TC::ParticipantsNotify(confId, 0, items));
    }
    client.join();
    server.Stop();
    if (rc != 0 || !subscribed || !pushed) {
        std::fprintf(stderr, "README client: exit %d, subscription %s, list %s\n", rc,
                     subscribed ? "seen" : "not seen", pushed ? "pushed" : "not pushed");
        return 1;
    }
    return 0;
}
