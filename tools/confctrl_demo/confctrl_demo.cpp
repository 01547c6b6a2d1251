// A console client of the module: starts it, trusts the server's CA, starts
// the conference-control link, joins a conference, prints the join result,
// the events that follow and the attendee list each time it changes, reports
// its media join, sends a chat message and prints its result and the chat
// the server pushes back, leaves, then books a conference for later over the
// management link, queries it and cancels it, printing each result, and
// shuts down. By default it talks to the test
// conference server started in-process on loopback, which pushes a short
// attendee list and a few changes; --server HOST:PORT, --token and --ca
// point it elsewhere; --cfg sets configuration items first, as an
// application would (--help tells how).
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <initializer_list>
#include <map>
#include <vector>

#include "mav_cfg.h"
#include "mav_confctrl.h"

#ifdef CONFCTRL_DEMO_EMBEDDED_SERVER
#include "test_conf_control.h"
#include "test_conf_manage.h"
#include "test_conf_server.h"
#endif

namespace {

// Guards the plain g_ variables below: OnEvent writes them while the main flow waits for and reads
// them. Take it for each access and release it before calling anything that takes it too, since
// std::mutex is not recursive.
std::mutex g_lock;
std::condition_variable g_cv;
// Ids of the events received so far. Nothing is removed, so a wait for an id that already came
// returns at once; telling a second event of the same id from the first needs a counter, as
// g_listChanges is for lists.
std::set<uint32_t> g_seen;
// Handle and result code, the two parameters of the join event. Both stay 0 until it arrives, so a
// zero result means success only together with a completed wait.
uint32_t g_joinHandle = 0;
uint32_t g_joinResult = 0;
std::map<uint32_t, uint32_t> g_results;  // event id -> its last second parameter
std::string g_ownPid;                    // from the join result
uint32_t g_listChanges = 0;   // attendee lists printed so far
std::string g_lastList;       // the last one printed
// Written from the booking result and again from the query result; empty until one of them is
// decoded.
std::string g_bookedId;       // the conference the management part booked

// Names from the module's event list, the one the header's ids come from.
const char *EventName(uint32_t id)
{
    // The list macro expands DEMO_EVENT_NAME once per entry, making one case from its number and
    // name and dropping the other five arguments. Two entries with the same number would not
    // compile, and an id outside the list gives an empty string.
    switch (id) {
#define DEMO_EVENT_NAME(name, num, body, when, param1, param2, content) \
    case num:                                                            \
        return #name;
        CONFCTRL_EVENT_LIST(DEMO_EVENT_NAME)
#undef DEMO_EVENT_NAME
        case CONFCTRL_E_EVT_END:
            return "END";
        default:
            return "";
    }
}

// Zeroes n bytes through a volatile pointer, so the compiler has to keep the stores although the
// memory is freed soon after; a plain memset in that place could be dropped as dead code.
void Wipe(void *p, size_t n)
{
    volatile unsigned char *b = static_cast<volatile unsigned char *>(p);
    while (n-- != 0) {
        *b++ = 0;
    }
}

// One line per attendee, from the status event's own participant array.
std::string AttendeeList(const CONFCTRL_S_CONF_STATUS &st)
{
    std::string out;
    uint32_t present = 0;
    // A null array ends the loop at once whatever participantCount says, which leaves the header
    // line with a count of 0.
    for (uint32_t i = 0; st.participants != nullptr && i < st.participantCount; i++) {
        const Participant &p = st.participants[i];
        // States from 3 up count as gone. Those attendees keep their line but not their place in
        // the count: three records, one of them with state 3, give "2 in the conference" followed
        // by three lines.
        const bool left = p.state >= 3;
        present += left ? 0 : 1;
        char line[160];
        // The name is padded to 12 and cut at 40 bytes, so the longest line is 2 + 40 + 1 + 6 + 1
        // + 8 + 7 + 1 = 66 bytes and fits the buffer.
        std::snprintf(line, sizeof(line), "  %-12.40s %-6s %s%s\n", p.name, p.role == 1 ? "chair" : "guest",
                      left ? "left" : (p.is_mute != 0 ? "muted" : "speaking"), p.is_self != 0 ? "  (you)" : "");
        out += line;
    }
    return "attendee list, " + std::to_string(present) + " in the conference:\n" + out;
}

// Callback for the module's events. It prints the event, decodes the bodies it knows, stores what
// the main flow needs, and only then marks the id as seen, wakes the waiters and gives the body
// back. Each record is copied only if len covers its whole size.
uint32_t OnEvent(uint32_t id, uint32_t p1, uint32_t p2, void *body, uint32_t len)
{
    std::printf("event %u %s: param1=%u param2=%u body=%u bytes\n", id, EventName(id), p1, p2,
                body != nullptr ? len : 0);
    // A body is aligned for its record and could be read in place; these are
    // copied only so that the copies can be wiped after use (they hold
    // secrets) while the body goes back to the module untouched.
    if (id == CONFCTRL_E_EVT_JOIN_CONF_RESULT && body != nullptr && len >= sizeof(CONFCTRL_S_JOIN_CONF_RESULT)) {
        auto r = std::make_unique<CONFCTRL_S_JOIN_CONF_RESULT>();
        std::memcpy(r.get(), body, sizeof(*r));
        std::printf("  join result %u: conference %.16s, subject \"%.385s\", own participant %.128s, role %u\n", p2,
                    r->conferenceID, r->subject, r->participantID, r->role);
        {
            std::lock_guard<std::mutex> g(g_lock);
            // The length is bounded by the field, as an id that fills the array has no terminator.
            // The id is stored before the event is marked as seen, so whoever waited for the join
            // finds it in place.
            g_ownPid.assign(r->participantID, strnlen(r->participantID, sizeof(r->participantID)));
        }
        Wipe(r.get(), sizeof(*r));
    }
    if (id == CONFCTRL_E_EVT_SEND_CHAT_MESSAGE_RESULT && body != nullptr &&
        len >= sizeof(CONFCTRL_S_CHAT_MESSAGE_RESULT)) {
        CONFCTRL_S_CHAT_MESSAGE_RESULT r;
        std::memcpy(&r, body, sizeof(r));
        std::printf("  chat sent, result %u: message %lld (client id %.128s) in channel %.128s\n", p2,
                    static_cast<long long>(r.msgId), r.clientMsgId, r.channelId);
    }
    if (id == CONFCTRL_E_EVT_CONF_IM_NOTIFY && body != nullptr && len >= sizeof(CONFCTRL_S_LATEST_CHAT_MESSAGE)) {
        CONFCTRL_S_LATEST_CHAT_MESSAGE m;
        // The copy is shallow: messages still points to memory that came with the body, so the
        // loop below has to finish before the body is freed at the end of the callback.
        std::memcpy(&m, body, sizeof(m));
        std::printf("  chat in channel %.128s, latest message %lld:\n", m.channelId, static_cast<long long>(m.latestMsgId));
        for (uint32_t i = 0; m.messages != nullptr && i < m.msgCount; i++) {
            std::printf("    %.256s: %.200s\n", m.messages[i].senderName, m.messages[i].textContent);
        }
    }
    if ((id == CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT && len >= sizeof(CONFCTRL_S_CONF_INFO)) ||
        (id == CONFCTRL_E_EVT_GET_CONF_INFO_RESULT && len >= sizeof(CONFCTRL_S_CONF_INFO_RESULT))) {
        // One record type serves both events. A booking result fills only the leading confInfo
        // part, which works as long as confInfo is the first member; make_unique zeroes the rest,
        // so the attendee array is null and its count 0 for a booking.
        auto r = std::make_unique<CONFCTRL_S_CONF_INFO_RESULT>();
        std::memcpy(r.get(), body, id == CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT ? sizeof(CONFCTRL_S_CONF_INFO)
                                                                                 : sizeof(*r));
        std::printf("  conference %.32s \"%.385s\" at %.32s, access number %.128s", r->confInfo.conferenceID,
                    r->confInfo.subject, r->confInfo.startTime, r->confInfo.accessNumber);
        if (id == CONFCTRL_E_EVT_GET_CONF_INFO_RESULT) {
            std::printf(", %u attendees:", r->attendeeCount);
            for (uint32_t i = 0; r->attendees != nullptr && i < r->attendeeCount; ++i) {
                std::printf(" %.40s%s", r->attendees[i].name, r->attendees[i].role == 1 ? " (chair)" : "");
            }
        }
        std::printf("\n");
        // Held to the end of this block. It must not reach further, because the same mutex is
        // locked again below.
        std::lock_guard<std::mutex> g(g_lock);
        g_bookedId = r->confInfo.conferenceID;
        Wipe(r.get(), sizeof(*r));
    }
    if (id == CONFCTRL_E_EVT_DELETE_CONF_RESULT && len >= sizeof(CONFCTRL_S_DELETE_CONF_RESULT)) {
        CONFCTRL_S_DELETE_CONF_RESULT r;
        std::memcpy(&r, body, sizeof(r));
        std::printf("  conference %.16s cancelled, result %u\n", r.conferenceID, r.result);
    }
    // Stays empty unless this event brings an attendee list. AttendeeList returns at least its
    // header line, so empty can stand for "no list" in the check below.
    std::string list;
    if (id == CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND && body != nullptr && len >= sizeof(CONFCTRL_S_CONF_STATUS)) {
        auto st = std::make_unique<CONFCTRL_S_CONF_STATUS>();
        std::memcpy(st.get(), body, sizeof(*st));
        list = AttendeeList(*st);
        Wipe(st.get(), sizeof(*st));
    }
    {
        std::lock_guard<std::mutex> g(g_lock);
        // An update whose text equals the last printed one is neither printed nor counted, so
        // g_listChanges counts visible changes and not events: updates with the texts A, A, B
        // raise it by 2.
        if (!list.empty() && list != g_lastList) {
            std::fputs(list.c_str(), stdout);
            g_lastList = list;
            g_listChanges++;
        }
    }
    std::fflush(stdout);
    {
        // The seen mark, the join values and the result code change under one hold of the lock,
        // after the body was decoded. A waiter that finds the id in g_seen therefore also finds
        // the data that belongs to it.
        std::lock_guard<std::mutex> g(g_lock);
        g_seen.insert(id);
        if (id == CONFCTRL_E_EVT_JOIN_CONF_RESULT) {
            g_joinHandle = p1;
            g_joinResult = p2;
        }
        g_results[id] = p2;
    }
    // Waiters share this one condition variable but test different conditions, so all are woken
    // and each checks its own again.
    g_cv.notify_all();
    if (body != nullptr) {
        // Has to stay behind the last read of the body and of the arrays it points to.
        mav_confctrl_free_msg_inner_mem(id, body);
    }
    return 0;
}

// Blocks until an event with this id was seen or the time is up, and returns false for the latter.
// The condition is tested before the first sleep, so an event that came before the call is not
// missed, and a spurious wake-up does not end the wait.
bool WaitFor(uint32_t id, int seconds)
{
    std::unique_lock<std::mutex> g(g_lock);
    return g_cv.wait_for(g, std::chrono::seconds(seconds), [&] { return g_seen.count(id) != 0; });
}

// The result code of a command's result event (its second parameter), once
// it came; the time-out a command reports after 10 s is waited for too.
void PrintResult(const char *what, uint32_t id)
{
    // 12 s outlasts the 10 s time-out of a command, so one that times out still ends here with its
    // result code and not with "no result".
    if (!WaitFor(id, 12)) {
        std::printf("   %s: no result\n", what);
        return;
    }
    std::lock_guard<std::mutex> g(g_lock);
    // OnEvent fills g_seen and g_results under the same lock, so the entry exists once the wait
    // succeeded; otherwise operator[] would add a 0 that reads as "done".
    std::printf("   %s result: %u%s\n", what, g_results[id], g_results[id] == 0 ? " (done)" : "");
}

// Returns a copy made under the lock, empty while no join result has been decoded.
std::string JoinedPid()
{
    std::lock_guard<std::mutex> g(g_lock);
    return g_ownPid;
}

// Waits until n attendee lists have been printed.
bool WaitForLists(uint32_t n, int seconds)
{
    // At least n, not exactly n, so lists that arrive faster than the caller asks for them also
    // end the wait.
    std::unique_lock<std::mutex> g(g_lock);
    return g_cv.wait_for(g, std::chrono::seconds(seconds), [&] { return g_listChanges >= n; });
}

#ifdef CONFCTRL_DEMO_EMBEDDED_SERVER
// The embedded server's script: a short list, then someone joins, mutes,
// leaves and is renamed; each push waits for the list it changes.
void PushAttendeeChanges(confctrl_test::TestConfControl &control, const std::string &confId,
                         const std::string &ownPid)
{
    using TC = confctrl_test::TestConfControl;
    // Starting from an explicit array value makes an empty list an empty array and not a JSON
    // null.
    auto items = [](std::initializer_list<Json::Value> list) {
        Json::Value a(Json::arrayValue);
        for (const auto &v : list) {
            a.append(v);
        }
        return a;
    };
    // Holds just the one key that changes, unlike the full PinfoMap given for someone who joins.
    auto change = [](const char *key, const char *value) {
        Json::Value m(Json::objectValue);
        m[key] = value;
        return m;
    };
    struct Step {
        const char *what;
        int msgMode;
        Json::Value items;
    };
    // Mode 0 goes with the full list, mode 1 with items that alter it. The order matters: Carol
    // has to join before she is renamed. Each step also has to change the printed text, or the
    // wait after it would run out.
    const Step steps[] = {
        {"the server sends the attendee list", 0,
         items({TC::ParticipantItem(ownPid, TC::PinfoMap("Demo", "5550000", true, 1)),
                TC::ParticipantItem("p-alice", TC::PinfoMap("Alice", "5551001")),
                TC::ParticipantItem("p-bob", TC::PinfoMap("Bob", "5551002", false, 0, "Mobile"))})},
        {"Carol joins", 1, items({TC::ParticipantItem("p-carol", TC::PinfoMap("Carol", "5551003"))})},
        {"Alice mutes", 1, items({TC::ParticipantItem("p-alice", change("MUTE", "1"))})},
        {"Bob leaves", 1, items({TC::HangUpItem("p-bob")})},
        {"Carol is renamed", 1, items({TC::ParticipantItem("p-carol", change("NAME", "Carol Diaz"))})},
    };
    // Starts from the lists printed so far, so that one which came before the script is not taken
    // for the answer to its first step.
    uint32_t printed = 0;
    {
        std::lock_guard<std::mutex> g(g_lock);
        printed = g_listChanges;
    }
    for (const Step &st : steps) {
        std::printf("-- %s\n", st.what);
        std::fflush(stdout);
        (void)control.PushAction("ParticipantsNotify", TC::ParticipantsNotify(confId, st.msgMode, st.items));
        // Each step waits for one list more than the step before. From 0, the first waits for 1
        // and the second for 2; if the second brings nothing within 5 s, the count drops back to 1
        // and the third waits for 2.
        if (!WaitForLists(++printed, 5)) {
            std::printf("   (no new attendee list)\n");
            printed--;
        }
    }
}
#endif

// Fills a fixed char array: text longer than size - 1 is cut, and the result is terminated for any
// size above 0. Going through %s keeps percent signs in src from being read as formats.
void Copy(char *dst, size_t size, const std::string &src)
{
    std::snprintf(dst, size, "%s", src.c_str());
}

// Sends one chat message to the conference and waits for its result.
void SendChat(uint32_t handle)
{
    auto msg = std::make_unique<CONFCTRL_S_CHAT_MESSAGE>();
    std::memset(msg.get(), 0, sizeof(*msg));
    // AnswerChat and RelayChat repeat this id, the channel and the text as literals of their own,
    // so change them together.
    Copy(msg->clientMsgId, sizeof(msg->clientMsgId), "demo-msg-1");
    Copy(msg->channelId, sizeof(msg->channelId), "conf-channel");
    Copy(msg->senderAliasEN, sizeof(msg->senderAliasEN), "Demo");
    Copy(msg->textContent, sizeof(msg->textContent), "Hello from the demo");
    // The return value is only printed; the demo judges the outcome by the event it waits for
    // next.
    std::printf("mav_confctrl_send_chat_message: %u\n", mav_confctrl_send_chat_message(handle, msg.get()));
    if (!WaitFor(CONFCTRL_E_EVT_SEND_CHAT_MESSAGE_RESULT, 15)) {
        std::printf("   (no chat result)\n");
    }
}

// Over the management link: a conference booked for later, queried and
// cancelled. True when each step was answered with success.
bool ManageConference()
{
    std::printf("-- book a conference for later\n");
    auto book = std::make_unique<CONFCTRL_S_BOOK_CONF_PARAM>();
    std::memset(book.get(), 0, sizeof(*book));
    // Handed over by pointer below. The array lives until the function returns, which is after the
    // waits for booking, query and cancellation.
    CONFCTRL_S_ATTENDEE people[2]{};
    Copy(people[0].name, sizeof(people[0].name), "Demo");
    Copy(people[0].number, sizeof(people[0].number), "5550000");
    people[0].role = 1;
    Copy(people[1].name, sizeof(people[1].name), "Alice");
    Copy(people[1].number, sizeof(people[1].number), "5551001");
    book->size = 5;
    Copy(book->startTime, sizeof(book->startTime), "2027-01-05 09:00");
    book->length = 30;
    Copy(book->basic.subject, sizeof(book->basic.subject), "Demo planning");
    book->basic.mediaTypes = 3;
    // Has to match the number of entries in people, as the array is passed as a bare pointer.
    book->basic.attendeeCount = 2;
    book->basic.attendees = people;
    std::printf("mav_confctrl_book_conf: %u\n", mav_confctrl_book_conf(book.get()));
    if (!WaitFor(CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT, 15)) {
        std::printf("   (booking not answered)\n");
        return false;
    }
    std::string id;
    {
        std::lock_guard<std::mutex> g(g_lock);
        // A copy, because the query result writes g_bookedId again while the cancellation below
        // still needs the id from the booking.
        id = g_bookedId;
    }
    // The event counts as seen even if its body was too short to decode, so the id can still be
    // empty; then there is nothing to query or cancel.
    if (id.empty()) {
        return false;
    }
    std::printf("-- query it\n");
    CONFCTRL_S_GET_CONF_INFO_PARAM q{};
    Copy(q.conferenceID, sizeof(q.conferenceID), id);
    std::printf("mav_confctrl_get_conf_info: %u\n", mav_confctrl_get_conf_info(&q));
    // A query without an answer does not return early, so the cancellation is still sent and the
    // booking is not simply left on the server.
    bool queried = WaitFor(CONFCTRL_E_EVT_GET_CONF_INFO_RESULT, 15);
    std::printf("-- cancel it\n");
    std::printf("mav_confctrl_delete_conf: %u\n", mav_confctrl_delete_conf(id.c_str(), 0));
    bool cancelled = WaitFor(CONFCTRL_E_EVT_DELETE_CONF_RESULT, 15);
    return queried && cancelled;
}

#ifdef CONFCTRL_DEMO_EMBEDDED_SERVER
// Used for the join answer and for the attendee script alike, so that the join result and the
// pushed list speak of the same participant.
constexpr const char *kDemoPid = "demo-participant";

// The embedded server answers a chat message with its id and then relays it
// to the conference's channel, as the conference server does.
void AnswerChat(confctrl_test::TestConfControl &control)
{
    confctrl_test::TestConfControl::Answer a;
    a.extra["clientMsgId"] = "demo-msg-1";
    a.extra["channelId"] = "conf-channel";
    a.extra["msgId"] = Json::Int64(1001);
    a.extra["serverSendTime"] = Json::Int64(1767000000000LL);
    // Has to be in place before SendChat runs, as this is what the server answers that command
    // with.
    control.SetAnswer("SEND_MESSAGE", a);
}

void RelayChat(confctrl_test::TestConfControl &control)
{
    // The push carries the demo's own message under 1001, the id it was answered with, then a
    // reply under 1002. latestMsgId repeats the id of the last entry.
    Json::Value m(Json::objectValue);
    m["msgId"] = Json::Int64(1001);
    m["senderName"] = "Demo";
    m["channelId"] = "conf-channel";
    m["clientMsgId"] = "demo-msg-1";
    m["textContent"] = "Hello from the demo";
    Json::Value reply(Json::objectValue);
    reply["msgId"] = Json::Int64(1002);
    reply["senderName"] = "Alice";
    reply["channelId"] = "conf-channel";
    reply["textContent"] = "Hi Demo!";
    Json::Value push(Json::objectValue);
    push["channelId"] = "conf-channel";
    push["latestMsgId"] = Json::Int64(1002);
    push["confMessages"] = Json::Value(Json::arrayValue);
    push["confMessages"].append(m);
    push["confMessages"].append(reply);
    std::printf("-- the server relays the chat\n");
    std::fflush(stdout);
    // A failed push skips the 5 s wait, since it brings no event to wait for.
    if (!control.PushAction("ConfImNotify", push) || !WaitFor(CONFCTRL_E_EVT_CONF_IM_NOTIFY, 5)) {
        std::printf("   (no chat pushed back)\n");
    }
}
#endif

}  // namespace

// A printf format with two %s, so callers pass the program name twice. A literal percent sign
// added to the text has to be doubled.
const char kUsage[] =
    "usage: %s [--server HOST:PORT] [--token T] [--ca FILE] [--conf ID] [--cfg ITEM=VALUE]...\n"
    "\n"
    "Configuration items. The module reads numbered items of the global\n"
    "configuration store, libmav_cfg.so (mav_cfg.h; the items it reads are\n"
    "named in mav_cfg_items.h). An application links it beside libconfctrl.so\n"
    "and sets items before mav_confctrl_init or between calls, for example:\n"
    "  MavSetGlobalInt32Cfg(MAV_CFG_ITEM_MNG_LINK_OFF, 1);  /* no management link */\n"
    "  MavSetGlobalCfg(MAV_CFG_ITEM_NICKNAME, \"Demo\", 5);   /* nickname, zero included */\n"
    "  MavRegGlobalCfgCallback(MAV_CFG_ITEM_PROXY_ERROR_CALLBACK, OnProxyError);\n"
    "--cfg ITEM=VALUE does the same here before the start: a number with\n"
    "MavSetGlobalInt32Cfg, any other text with MavSetGlobalCfg (--cfg 89=1,\n"
    "--cfg 40=Demo).\n"
    "\n"
    "Server. Without --server the demo starts the test conference server\n"
    "inside itself. To try another client against the same server, run it as\n"
    "a command of its own: tools/confctrl_test_server/confctrl_test_server in\n"
    "the build tree prints \"listening HOST PORT\" and \"ca FILE\"; then\n"
    "  %s --server HOST:PORT --ca FILE --token demo-user-token\n"
    "joins its conference 9876543 (its --help tells what else it accepts).\n";

// --cfg ITEM=VALUE: an integer value is stored as an integer item, anything
// else as a text with its terminating zero.
bool SetCfgItem(const std::string &arg)
{
    // The first equals sign splits, so the value may contain more of them. A leading one is
    // refused here because strtoul would stop at the start of "=1" without a digit, and the next
    // check would take that for item 0.
    size_t eq = arg.find('=');
    if (eq == std::string::npos || eq == 0) {
        return false;
    }
    char *end = nullptr;
    unsigned long item = std::strtoul(arg.c_str(), &end, 10);
    // The number has to end exactly at the equals sign: "89=1" stops at index 2, which is eq,
    // while "8x=1" stops at 1 and is refused.
    if (end != arg.c_str() + eq || item > 0xFFFFFFFFul) {
        return false;
    }
    std::string value = arg.substr(eq + 1);
    long number = std::strtol(value.c_str(), &end, 10);
    uint32_t ret = 0;
    // Only a value that parses to its end and fits 32 bits becomes an integer. "1" does; "Demo"
    // stops at its first letter and is stored as text of 5 bytes with its zero; an empty value
    // becomes a text of 1 byte.
    if (!value.empty() && *end == '\0' && number >= INT32_MIN && number <= INT32_MAX) {
        ret = MavSetGlobalInt32Cfg(static_cast<uint32_t>(item), static_cast<int32_t>(number));
        std::printf("MavSetGlobalInt32Cfg(%lu, %ld): %u\n", item, number, ret);
    } else {
        ret = MavSetGlobalCfg(static_cast<uint32_t>(item), value.c_str(), static_cast<uint32_t>(value.size() + 1));
        std::printf("MavSetGlobalCfg(%lu, \"%s\"): %u\n", item, value.c_str(), ret);
    }
    return ret == 0;
}

int main(int argc, char **argv)
{
    // A pass of its own, so --help works at any position, before any other argument is checked or
    // applied.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf(kUsage, argv[0], argv[0]);
            return 0;
        }
    }
    std::string host;
    unsigned port = 0;
    std::string token = "demo-user-token";
    std::string ca;
    std::string confId = "9876543";
    std::vector<std::string> items;
    // Options come as pairs of name and value. A last argument without a partner is not looked at
    // here; the argc test after the loop catches it.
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
        } else if (opt == "--cfg") {
            items.push_back(val);
        } else {
            std::fprintf(stderr, kUsage, argv[0], argv[0]);
            return 2;
        }
    }
    // argc includes the program name, so complete pairs make it odd, 3 for one pair. An even count
    // means an option was left without its value.
    if (argc % 2 == 0) {
        std::fprintf(stderr, kUsage, argv[0], argv[0]);
        return 2;
    }
    // Applied only after the whole command line was accepted, so a usage error leaves the store
    // untouched.
    for (const auto &item : items) {
        if (!SetCfgItem(item)) {
            std::fprintf(stderr, "--cfg %s: give ITEM=VALUE\n", item.c_str());
            return 2;
        }
    }

#ifdef CONFCTRL_DEMO_EMBEDDED_SERVER
    // The server comes first because the other two are built on it and locals are destroyed in
    // reverse order. All three stay null when --server was given, which is how the code further
    // down tells the cases apart.
    std::unique_ptr<confctrl_test::TestConfServer> server;
    std::unique_ptr<confctrl_test::TestConfControl> control;
    std::unique_ptr<confctrl_test::TestConfManage> manage;
    if (host.empty()) {
        server = std::make_unique<confctrl_test::TestConfServer>();
        control = std::make_unique<confctrl_test::TestConfControl>(*server);
        confctrl_test::TestConfControl::Answer join;
        join.extra = confctrl_test::TestConfControl::JoinAnswerData(confId, kDemoPid);
        control->SetAnswer("JOIN_RTC_CONF", join);
        control->Install();
        manage = std::make_unique<confctrl_test::TestConfManage>(*server, token);
        manage->Install();
        // Started only when the answers and both handlers are installed, so the first request
        // already meets them. Host, port and CA file are then read from the running server, and
        // its CA replaces one given with --ca.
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
    // Registered before the links are started, so the link and join events that the waits below
    // depend on reach OnEvent.
    std::printf("mav_confctrl_register_process_notifiy: %d\n", mav_confctrl_register_process_notifiy(OnEvent));

    // Certificates are always verified; --ca names the authority to trust.
    CONFCTRL_S_TLS_PARAM tls{};
    Copy(tls.tlsText1, sizeof(tls.tlsText1), ca);
    std::printf("mav_confctrl_set_tls_param: %u\n", mav_confctrl_set_tls_param(&tls));

    // Zeroed memory, so the fields not set below are 0 or empty.
    auto *start = static_cast<WssStartParam *>(std::calloc(1, sizeof(WssStartParam)));
    Copy(start->token, sizeof(start->token), token);
    Copy(start->userAgent, sizeof(start->userAgent), "confctrl-demo/1.0");
    Copy(start->ctrlServer.server_addr, sizeof(start->ctrlServer.server_addr), host);
    start->ctrlServer.port = static_cast<uint16_t>(port);
    // Both links get the same address, as the test server serves control and management on one
    // port.
    Copy(start->mngServer.server_addr, sizeof(start->mngServer.server_addr), host);
    start->mngServer.port = static_cast<uint16_t>(port);
    start->needJoinConf = 1;
    std::printf("mav_confctrl_start_wss: %u\n", mav_confctrl_start_wss(start));
    std::free(start);
    // The outcome is only printed. The join is tried either way, and its own wait decides how the
    // demo goes on.
    bool linked = WaitFor(CONFCTRL_E_EVT_CONFCTRL_WEBSOCKT_LINK_STATUS_NOTIFY, 10);
    std::printf("control link %s (status %d)\n", linked ? "reported" : "not reported", mav_confctrl_get_link_status(0));

    CONFCTRL_S_JOIN_CONF_PARAM join{};
    Copy(join.confId, sizeof(join.confId), confId);
    Copy(join.nickName, sizeof(join.nickName), "Demo");
    join.mikeState = 1;
    std::printf("mav_confctrl_join_conf: %u\n", mav_confctrl_join_conf(&join));
    bool joined = WaitFor(CONFCTRL_E_EVT_JOIN_CONF_RESULT, 15);
    uint32_t handle = 0;
    uint32_t result = 0;
    {
        std::lock_guard<std::mutex> g(g_lock);
        handle = g_joinHandle;
        result = g_joinResult;
    }
    // A join without an answer leaves result at its initial 0, so testing the result alone would
    // take silence for success.
    if (joined && result == 0) {
        CONFCTRL_S_JOIN_DEVICE_INFO dev{};
        dev.mute = 1;
        std::printf("mav_confctrl_report_joinconf: %u\n", mav_confctrl_report_joinconf(handle, &dev));
        // The server pushes only the topics a client subscribed to.
        std::printf("mav_confctrl_subscribe_conf_info: %u\n", mav_confctrl_subscribe_conf_info(handle));
#ifdef CONFCTRL_DEMO_EMBEDDED_SERVER
        if (control) {
            // Holds the script back until the server knows the subscription, without which the
            // pushes would not go out to this client. After 5 s the demo goes on regardless.
            if (!control->WaitForSubscription("ParticipantsNotify", std::chrono::seconds(5))) {
                std::printf("   (no subscription reached the server)\n");
            }
            PushAttendeeChanges(*control, confId, kDemoPid);
            AnswerChat(*control);
        }
#endif
        SendChat(handle);
#ifdef CONFCTRL_DEMO_EMBEDDED_SERVER
        if (control) {
            RelayChat(*control);
        }
#endif
        // The chair's commands: each result comes back as its own event.
        std::string target = "p-carol";
#ifdef CONFCTRL_DEMO_EMBEDDED_SERVER
        // p-carol exists only in the embedded server's script, where she is still present at its
        // end. With another server the demo mutes itself, using the participant id from its own
        // join result.
        if (!control) {
            target = JoinedPid();
        }
#else
        target = JoinedPid();
#endif
        std::printf("-- the chair mutes %s\n", target.c_str());
        std::printf("mav_confctrl_mute_attendee: %u\n", mav_confctrl_mute_attendee(handle, target.c_str(), 1));
        PrintResult("mute", CONFCTRL_E_EVT_MUTE_ATTENDEE_RESULT);
        std::printf("-- the chair locks the conference\n");
        std::printf("mav_confctrl_lockconf: %u\n", mav_confctrl_lockconf(handle, 1));
        PrintResult("lock", CONFCTRL_E_EVT_LOCK_CONF_RESULT);
        // Give the server's answers a moment to arrive and be printed.
        (void)WaitFor(0, 1);
        CONFCTRL_S_LEAVE_CONF_PARAM leave{};
        leave.handle = handle;
        std::printf("mav_confctrl_leave_conf: %u\n", mav_confctrl_leave_conf(&leave));
    } else {
        std::printf("join %s (result %u)\n", joined ? "failed" : "not answered", result);
    }
    bool managed = false;
    // Runs even if the join failed, since booking needs no conference handle. If the link event
    // came during the conference, it is already in g_seen and the wait ends at once.
    if (WaitFor(CONFCTRL_E_EVT_USG_MNG_LINK_STATUS_CHANGE, 10)) {
        std::printf("management link up\n");
        managed = ManageConference();
    } else {
        std::printf("management link not reported\n");
    }

    // The module goes down first, while the embedded server it is connected to still runs.
    ret = mav_confctrl_uninit();
    std::printf("mav_confctrl_uninit: %d\n", ret);
#ifdef CONFCTRL_DEMO_EMBEDDED_SERVER
    if (server) {
        server->Stop();
    }
#endif
    // The exit status is 0 only if the join, the management part and the shutdown succeeded; the
    // chat, mute and lock results are printed but do not count. The conditional binds weaker than
    // &&, so the whole chain is its condition.
    return joined && result == 0 && managed && ret == 0 ? 0 : 1;
}
