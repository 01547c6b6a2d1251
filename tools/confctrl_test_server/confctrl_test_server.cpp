// The test conference server as a command: the control link (join, heartbeat,
// subscriptions, chair commands, chat) and the management link (booking,
// queries, cancellation) on one loopback port, with a small script: once a
// client subscribes, it pushes an attendee list and a few changes to it, and
// it relays every chat message a client sends back to the conference's
// channel. It prints where it listens, where its CA is and what it accepts,
// then runs until SIGINT or SIGTERM.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "test_conf_control.h"
#include "test_conf_manage.h"
#include "test_conf_server.h"

namespace {

using TC = confctrl_test::TestConfControl;

// Set by the signal handler and polled by the loop in main.
std::atomic<bool> g_stop{false};

// Very little is allowed inside a signal handler. Storing to a lock-free atomic is, printing or
// stopping the server is not, so that work is left to main once its loop ends.
void OnSignal(int) { g_stop.store(true); }

// A printf format with one %s for the program name; a literal percent sign added to the text has
// to be doubled.
const char kUsage[] =
    "usage: %s [--port N] [--conf ID] [--token T]\n"
    "\n"
    "Runs the test conference server on 127.0.0.1 until SIGINT or SIGTERM.\n"
    "  --port N    port to listen on (default 0: a free one, printed)\n"
    "  --conf ID   the conference a join is answered with (default 9876543)\n"
    "  --token T   the user token the management link accepts (default\n"
    "              demo-user-token); the control link accepts any token\n"
    "\n"
    "It prints \"listening HOST PORT\" and \"ca FILE\" (a CA generated for this\n"
    "run, removed when it stops): trust that file in the client's TLS settings\n"
    "(CONFCTRL_S_TLS_PARAM.tlsText1). The demo and the examples take them as\n"
    "arguments, for instance:\n"
    "  confctrl_demo --server 127.0.0.1:PORT --ca FILE --token demo-user-token\n"
    "Once a client subscribes to the conference it pushes an attendee list and\n"
    "a few changes to it; a chat message sent is answered and relayed back.\n";

// Starts from an explicit array value, so an empty list stays an array and does not become a JSON
// null.
Json::Value Items(std::initializer_list<Json::Value> list)
{
    Json::Value a(Json::arrayValue);
    for (const auto &v : list) {
        a.append(v);
    }
    return a;
}

// A participant map with only the key that changes, for the mode 1 pushes.
Json::Value Change(const char *key, const char *value)
{
    Json::Value m(Json::objectValue);
    m[key] = value;
    return m;
}

// The attendee list of a new subscriber, then someone joins, mutes and leaves.
void PushAttendees(TC &control, const std::string &confId, const std::string &ownPid)
{
    // Mode 0 carries the full list, mode 1 the items that alter it, so the full list has to go
    // first: Alice and Bob must be in it before she mutes and he leaves.
    const Json::Value steps[] = {
        TC::ParticipantsNotify(confId, 0,
                               Items({TC::ParticipantItem(ownPid, TC::PinfoMap("You", "5550000", true, 1)),
                                      TC::ParticipantItem("p-alice", TC::PinfoMap("Alice", "5551001")),
                                      TC::ParticipantItem("p-bob", TC::PinfoMap("Bob", "5551002"))})),
        TC::ParticipantsNotify(confId, 1, Items({TC::ParticipantItem("p-carol", TC::PinfoMap("Carol", "5551003"))})),
        TC::ParticipantsNotify(confId, 1, Items({TC::ParticipantItem("p-alice", Change("MUTE", "1"))})),
        TC::ParticipantsNotify(confId, 1, Items({TC::HangUpItem("p-bob")})),
    };
    for (const Json::Value &step : steps) {
        // A push that fails ends the script, as the later steps build on the earlier ones.
        if (!control.PushAction("ParticipantsNotify", step)) {
            return;
        }
        // Spaces the steps so that a client can show each one. The four steps hold up the main
        // loop for about 800 ms, and chat sent meanwhile is relayed afterwards.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

// A sent chat message, as the conference server relays it to the channel.
void RelayChat(TC &control, const confctrl_test::ControlCommand &cmd, int64_t msgId)
{
    // JsonCpp accepts a string key only on an object or null, hence the isObject tests here and
    // below. A command without a confMessage object is still relayed, with the name "You" and an
    // empty text. The reference keeps the temporary value alive to the end of the function.
    const Json::Value &sent = cmd.data.isObject() ? cmd.data["confMessage"] : Json::Value();
    Json::Value m(Json::objectValue);
    m["msgId"] = Json::Int64(msgId);
    m["senderName"] = sent.isObject() && sent["senderAliasEN"].isString() ? sent["senderAliasEN"] : Json::Value("You");
    m["channelId"] = "conf-channel";
    m["textContent"] = sent.isObject() && sent["textContent"].isString() ? sent["textContent"] : Json::Value("");
    Json::Value push(Json::objectValue);
    push["channelId"] = "conf-channel";
    push["latestMsgId"] = Json::Int64(msgId);
    push["confMessages"] = Items({m});
    (void)control.PushAction("ConfImNotify", push);
}

}  // namespace

int main(int argc, char **argv)
{
    unsigned long port = 0;
    std::string confId = "9876543";
    std::string token = "demo-user-token";
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        if (opt == "--help" || opt == "-h") {
            std::printf(kUsage, argv[0]);
            return 0;
        }
        // Past --help each option needs a value, so an option at the end of the line is a usage
        // error.
        if (i + 1 >= argc) {
            std::fprintf(stderr, kUsage, argv[0]);
            return 2;
        }
        const char *val = argv[++i];
        if (opt == "--port") {
            char *end = nullptr;
            port = std::strtoul(val, &end, 10);
            // Refuses an empty value, trailing characters as in "80x", and numbers above 65535,
            // which the cast to 16 bits further down would otherwise turn into another port: 65536
            // would become 0.
            if (*val == '\0' || *end != '\0' || port > 65535) {
                std::fprintf(stderr, "--port %s: give 0 to 65535\n", val);
                return 2;
            }
        } else if (opt == "--conf") {
            confId = val;
        } else if (opt == "--token") {
            token = val;
        } else {
            std::fprintf(stderr, kUsage, argv[0]);
            return 2;
        }
    }
    // Installed before the server starts, so a signal during the start is kept in g_stop; the loop
    // is then skipped and the server stopped in order.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    // Goes into the join answer and the attendee list alike, so that a client can find itself in
    // the list.
    const std::string ownPid = "p-you";
    confctrl_test::TestConfServer::Options options;
    options.port = static_cast<uint16_t>(port);
    confctrl_test::TestConfServer server(options);
    TC control(server);
    TC::Answer join;
    join.extra = TC::JoinAnswerData(confId, ownPid);
    control.SetAnswer("JOIN_RTC_CONF", join);
    TC::Answer chat;
    chat.extra["clientMsgId"] = "";
    chat.extra["channelId"] = "conf-channel";
    chat.extra["msgId"] = Json::Int64(1001);
    chat.extra["serverSendTime"] = Json::Int64(1767000000000LL);
    control.SetAnswer("SEND_MESSAGE", chat);
    // The answers and both handlers are in place before Start, so the first client already meets
    // them.
    control.Install();
    confctrl_test::TestConfManage manage(server, token);
    manage.Install();
    try {
        server.Start();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "cannot start: %s\n", e.what());
        return 1;
    }
    // Read after Start because with --port 0 the actual port is not known earlier.
    std::printf("listening %s %u\n", server.Host().c_str(), static_cast<unsigned>(server.Port()));
    std::printf("ca %s\n", server.CaFile().c_str());
    std::printf("conference %s (a join makes the client participant %s, chair)\n", confId.c_str(), ownPid.c_str());
    std::printf("token %s (management link; the control link takes any)\n", token.c_str());
    // Output to a pipe is buffered in full, so without this flush a script that waits for the
    // "listening" line could wait until the server stops.
    std::fflush(stdout);

    size_t listed = 0;  // links whose subscriber got the attendee script
    size_t relayed = 0;
    while (!g_stop.load()) {
        const size_t links = server.Links().size();
        // The subscription is waited for only while there are more links than at the last run of
        // the script. If none shows up within 100 ms, listed stays as it is and a later pass tries
        // again.
        if (links > listed && control.WaitForSubscription("ParticipantsNotify", std::chrono::milliseconds(100))) {
            listed = links;
            PushAttendees(control, confId, ownPid);
        }
        const auto sent = control.CommandsOf("SEND_MESSAGE");
        // CommandsOf gives the commands received so far, and relayed is the index of the first one
        // not yet relayed. With three commands and relayed at 1, the messages at 1 and 2 go out
        // under the ids 1002 and 1003.
        for (; relayed < sent.size(); ++relayed) {
            RelayChat(control, sent[relayed], 1001 + static_cast<int64_t>(relayed));
        }
        // Keeps the loop from spinning, at the price of up to 50 ms before a new message or a stop
        // request is noticed.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    server.Stop();
    std::printf("stopped\n");
    return 0;
}
