// Chat through the public API against the test conference server: a send
// as the server reads it, answered, refused, expired and dropped with the
// conference; a query answered; the chat and sensitive words the server
// pushes, with every array released by the callback (ASan sees each freed
// once).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "confctrl_api_service.h"
#include "confctrl_api_conf.h"
#include "mav_os_adapter.h"
#include "push_body_reader.h"
#include "wss_link.h"

namespace {

using namespace joinroad;
using namespace pushbody;
using confctrl_test::ControlCommand;

// Tests here script the conference server first, then send, query or push through it, and finally
// pick the resulting event by its type and its index among events of that type. Most start from a
// joined conference and check two sides: the JSON command the server received and the event the
// application got, with the handle in p1 and the result code in p2. Control events arrive
// asynchronously, so an index is counted before the triggering call, and state owned by the worker
// is read through OnWorker. Whatever way a send ends, its result has to carry the client message
// id and channel it was sent with.
constexpr uint32_t kSent = CONFCTRL_E_EVT_SEND_CHAT_MESSAGE_RESULT;

class ChatRoadTest : public PushRoadFixture {
protected:
    // Builds the message the send tests share. The struct starts zeroed and each copy stops one
    // byte short of its field, so every string stays terminated. Content type 1 and audience type
    // 2 are the values the first test looks for again in the server's JSON.
    static CONFCTRL_S_CHAT_MESSAGE Message(const char *clientId)
    {
        CONFCTRL_S_CHAT_MESSAGE m{};
        std::strncpy(m.clientMsgId, clientId, sizeof(m.clientMsgId) - 1);
        std::strncpy(m.channelId, "chan-1", sizeof(m.channelId) - 1);
        std::strncpy(m.textContent, "hello all", sizeof(m.textContent) - 1);
        std::strncpy(m.senderAliasCN, "Ada", sizeof(m.senderAliasCN) - 1);
        m.contentType = 1;
        m.audienceType = 2;
        return m;
    }

    // Scripts the server's reply to the next sends. The ids go out whatever the code is, so a
    // refused send also reports message id 9000000001. That id and the send time both exceed 32
    // bits, so a narrowing anywhere on the way would show.
    void AnswerSend(uint32_t code, const char *clientId)
    {
        TestConfControl::Answer a;
        a.returnCode = code;
        a.extra["clientMsgId"] = clientId;
        a.extra["channelId"] = "chan-1";
        a.extra["msgId"] = Json::Int64(9000000001LL);
        a.extra["serverSendTime"] = Json::Int64(1700000000456LL);
        control_.SetAnswer("SEND_MESSAGE", a);
    }
};

TEST_F(ChatRoadTest, ASendCarriesItsPrivateUsersAndItsAnswerNamesTheMessage)
{
    const uint32_t handle = JoinedAndSubscribed();
    CONFCTRL_S_CHAT_PRIVATE_USER users[3]{};
    const char *uuids[] = {"u-1", "u-2", "u-3"};
    for (int i = 0; i < 3; ++i) {
        std::strncpy(users[i].userUuid, uuids[i], sizeof(users[i].userUuid) - 1);
        std::strncpy(users[i].userAgent, "agent", sizeof(users[i].userAgent) - 1);
    }
    struct Case {
        uint32_t isPrivate;
        uint32_t count;
        uint32_t code;
        uint32_t expect;
    };
    // A private flag of 5 goes as 1; a flag without users sends no list; a
    // server code comes back as a module code.
    const Case cases[] = {{5, 3, 0, 0}, {1, 0, 4021, 100004021}, {0, 0, 0, 0}};
    // The rows run in one conference, so commands and events pile up from row to row and each row
    // must find its own by index.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        // Yields "cm-3-0", "cm-0-4021" and "cm-0-0": a different id per row, so a result left over
        // from an earlier row cannot pass for this one.
        const std::string id = "cm-" + std::to_string(c.count) + "-" + std::to_string(c.code);
        // The answer has to be in place before the send, because the server may reply as soon as
        // the command reaches it.
        AnswerSend(c.code, id.c_str());
        CONFCTRL_S_CHAT_MESSAGE m = Message(id.c_str());
        m.isPrivate = c.isPrivate;
        m.privateUserCount = c.count;
        m.privateUsers = c.count != 0 ? users : nullptr;
        // Both counts are taken before the send. The command count becomes the index of this row's
        // command, and the event count that of its result; counted afterwards, they could already
        // include them.
        const size_t sent = control_.CommandsOf("SEND_MESSAGE").size();
        const size_t before = Events(kSent).size();
        ASSERT_EQ(0u, mav_confctrl_send_chat_message(handle, &m));
        ASSERT_TRUE(control_.WaitForCommand("SEND_MESSAGE", sent + 1, kWait));
        const Json::Value d = control_.CommandsOf("SEND_MESSAGE")[sent].data;
        EXPECT_EQ(kConfId, d["conferenceID"].asString());
        const Json::Value &msg = d["confMessage"];
        EXPECT_EQ(id, msg["clientMsgId"].asString());
        EXPECT_EQ("hello all", msg["textContent"].asString());
        EXPECT_EQ(1, msg["contentType"].asInt());
        EXPECT_EQ(2, msg["audienceType"].asInt());
        EXPECT_EQ(c.isPrivate != 0 ? 1 : 0, msg["messageOptions"]["isPrivate"].asInt());
        // The command was copied into a const value, so looking up a missing "privateUser" gives a
        // null value and adds no member. The isMember check below therefore still sees what the
        // server received.
        const Json::Value &list = msg["messageOptions"]["privateUser"];
        if (c.count == 0) {
            EXPECT_FALSE(msg["messageOptions"].isMember("privateUser"));
        } else {
            // Stops the test on a wrong size, since the lines below index up to element 2.
            ASSERT_EQ(3u, list.size());
            EXPECT_EQ("u-1", list[0]["userUuid"].asString());
            EXPECT_EQ("u-3", list[2]["userUuid"].asString());
        }
        Event ev;
        ASSERT_TRUE(Next(kSent, before, &ev));
        EXPECT_EQ(handle, ev.p1);
        // A server code is offset by 100000000: 4021 arrives as 100004021, while 0 stays 0.
        EXPECT_EQ(c.expect, ev.p2);
        auto r = Body<CONFCTRL_S_CHAT_MESSAGE_RESULT>(ev);
        EXPECT_STREQ(id.c_str(), r.clientMsgId);
        EXPECT_STREQ("chan-1", r.channelId);
        EXPECT_EQ(9000000001LL, r.msgId);
        EXPECT_EQ(1700000000456LL, r.serverSendTime);
    }
}

TEST_F(ChatRoadTest, AnUnansweredSendExpiresNamingItsMessage)
{
    const uint32_t handle = JoinedAndSubscribed();
    Silent("SEND_MESSAGE");
    CONFCTRL_S_CHAT_MESSAGE m = Message("cm-late");
    ASSERT_EQ(0u, mav_confctrl_send_chat_message(handle, &m));
    ASSERT_TRUE(control_.WaitForCommand("SEND_MESSAGE", 1, kWait));
    // Time moves on only once the server holds the command, so what expires is a send waiting for
    // its answer and not one still on its way out.
    Tick(10);
    Event ev;
    ASSERT_TRUE(Next(kSent, 0, &ev));
    EXPECT_EQ(handle, ev.p1);
    EXPECT_EQ(414100003u, ev.p2);
    // With no reply to read from, the names can only come from what was kept when the message was
    // sent; the server's message id stays 0.
    auto r = Body<CONFCTRL_S_CHAT_MESSAGE_RESULT>(ev);
    EXPECT_STREQ("cm-late", r.clientMsgId);
    EXPECT_STREQ("chan-1", r.channelId);
    EXPECT_EQ(0, r.msgId);
}

TEST_F(ChatRoadTest, ASendThatNeverLeavesStillNamesItsMessage)
{
    const uint32_t handle = JoinedAndSubscribed();
    CONFCTRL_S_CHAT_MESSAGE m = Message("cm-nowhere");
    // The handle is one the test never joined. The call still returns 0, so the failure reaches
    // the application only through the result event, which carries the same unknown handle.
    ASSERT_EQ(0u, mav_confctrl_send_chat_message(handle + 0x100, &m));
    Event ev;
    ASSERT_TRUE(Next(kSent, 0, &ev));
    EXPECT_EQ(handle + 0x100, ev.p1);
    EXPECT_EQ(414100030u, ev.p2);
    auto r = Body<CONFCTRL_S_CHAT_MESSAGE_RESULT>(ev);
    EXPECT_STREQ("cm-nowhere", r.clientMsgId);
    EXPECT_STREQ("chan-1", r.channelId);
    // Checked after the result event has arrived, when the send is already over, so an empty list
    // means that it ended without reaching the server.
    EXPECT_TRUE(control_.CommandsOf("SEND_MESSAGE").empty());
}

TEST_F(ChatRoadTest, ASendPendingAtTheLeaveEndsInItsResultNamingItsMessage)
{
    const uint32_t handle = JoinedAndSubscribed();
    Silent("SEND_MESSAGE");
    CONFCTRL_S_CHAT_MESSAGE m = Message("cm-left");
    ASSERT_EQ(0u, mav_confctrl_send_chat_message(handle, &m));
    ASSERT_TRUE(control_.WaitForCommand("SEND_MESSAGE", 1, kWait));
    CONFCTRL_S_LEAVE_CONF_PARAM leave{};
    leave.handle = handle;
    ASSERT_EQ(0u, mav_confctrl_leave_conf(&leave));
    // Starts at 1 so that the check below fails if the worker never writes the answer.
    uint32_t pending = 1;
    OnWorker([&] { pending = WssLink::HasPendingOprType(handle, WSS_OPR_SEND_MESSAGE); });
    EXPECT_EQ(0u, pending);
    // LeakSanitizer reports the kept record if the leave lost it.
    Event ev;
    ASSERT_TRUE(Next(kSent, 0, &ev));
    EXPECT_EQ(handle, ev.p1);
    // The same code as for a send that ran out of time: to the application, a leave ends a pending
    // send just like an expiry.
    EXPECT_EQ(414100003u, ev.p2);
    auto r = Body<CONFCTRL_S_CHAT_MESSAGE_RESULT>(ev);
    EXPECT_STREQ("cm-left", r.clientMsgId);
    EXPECT_STREQ("chan-1", r.channelId);
    // Once: its time-out finds nothing left.
    Tick(11);
    // The ticks could produce a second result only by way of the worker and the event queue, so
    // both are worked off before the events are counted.
    OnWorker([] {});
    DrainEvents();
    EXPECT_EQ(1u, Events(kSent).size());
}

// No conference is joined here. Each row plants a pending send on the worker under a fixed
// sequence, then has the server push a reply with that sequence. The reply itself names no handle,
// message or channel, so the result can take them only from the planted record. The rows cover
// success, a refusal (7 becomes 100000007) and data that does not parse (414100026).
TEST_F(ChatRoadTest, AReplyThatFindsItsConferenceGoneStillEndsTheSendNamingItsMessage)
{
    StartLinks();
    struct Case {
        const char *sequence;
        const char *data;  // the reply's data text
        uint32_t result;
        int64_t msgId;
    } cases[] = {
        {"0000ca01", R"({"returnCode":0,"msgId":9000000002,"serverSendTime":1700000000789})", 0, 9000000002LL},
        {"0000ca02", R"({"returnCode":7})", 100000007, 0},
        {"0000ca03", "not json", 414100026, 0},
    };
    uint32_t handle = 70;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sequence);
        // Rows use handles 71, 72 and 73, so a result cannot be mistaken for that of another row.
        ++handle;
        // A send kept as its sender keeps it, its conference no longer bound.
        OnWorker([&] {
            // The block comes from the library's own allocator, and the test does not free it:
            // once saveOprType has accepted it, it belongs to the pending send.
            auto *kept = static_cast<CONFCTRL_S_CHAT_MESSAGE_RESULT *>(DRAV_MemMallocS(OPR_CHAT_BODY_SIZE));
            // A failed ASSERT inside the lambda leaves only the lambda; the test body goes on and
            // fails at its later checks.
            ASSERT_NE(kept, nullptr);
            std::strncpy(kept->clientMsgId, "cm-late", sizeof(kept->clientMsgId) - 1);
            std::strncpy(kept->channelId, "chan-1", sizeof(kept->channelId) - 1);
            OprParam op{};
            op.oprType = WSS_OPR_SEND_MESSAGE;
            op.uiHandle = handle;
            op.pChatBody = kept;
            ASSERT_EQ(0u, WssLink::saveOprType(c.sequence, &op));
        });
        const size_t before = Events(kSent).size();
        Json::Value text(Json::objectValue);
        text["action"] = "ConfControl";
        text["type"] = "SEND_MESSAGE";
        text["sequence"] = c.sequence;
        // The data goes in as a string holding JSON, not as a nested object, which is what lets
        // the third row send text that is no JSON at all.
        text["data"] = c.data;
        ASSERT_TRUE(control_.PushText(Json::writeString(Json::StreamWriterBuilder(), text)));
        Event ev;
        ASSERT_TRUE(Next(kSent, before, &ev));
        EXPECT_EQ(handle, ev.p1);
        EXPECT_EQ(c.result, ev.p2);
        auto r = Body<CONFCTRL_S_CHAT_MESSAGE_RESULT>(ev);
        EXPECT_STREQ("cm-late", r.clientMsgId);
        EXPECT_STREQ("chan-1", r.channelId);
        EXPECT_EQ(c.msgId, r.msgId);
    }
    // Once: no expiry finds them left (LeakSanitizer sees a kept block lost).
    uint32_t pending = 0;
    // After the loop the handle is 73, so this asks about the last row; the event count at the end
    // covers all three.
    OnWorker([&] { pending = WssLink::HasPendingOprType(handle, WSS_OPR_SEND_MESSAGE); });
    EXPECT_EQ(0u, pending);
    Tick(11);
    OnWorker([] {});
    DrainEvents();
    // One result per row, even after time has passed the point where an unanswered send expires.
    EXPECT_EQ(3u, Events(kSent).size());
}

// Builds one chat message as the server would list it, with everything derived from the id: "11"
// gives message id 11, "text 11" and "c-11". The id must be numeric, or stoll throws.
Json::Value ChatItem(const char *id, bool isPrivate, int contentType, int audience)
{
    Json::Value m(Json::objectValue);
    m["msgId"] = Json::Int64(std::stoll(id));
    m["senderName"] = "Grace";
    m["senderUserUuid"] = "uuid-grace";
    m["channelId"] = "chan-1";
    m["textContent"] = std::string("text ") + id;
    m["clientMsgId"] = std::string("c-") + id;
    m["contentType"] = contentType;
    m["audienceType"] = audience;
    // A message that is not private carries 2, not 0, so a reader that takes any non-zero value as
    // true would fail.
    m["messageOptions"]["isPrivate"] = isPrivate ? 1 : 2;
    // Both users are present even when the message is not private, so the reader has to go by the
    // flag and not by the presence of the list.
    m["messageOptions"]["privateUser"] = Arr({Json::Value(Json::objectValue), Json::Value(Json::objectValue)});
    m["messageOptions"]["privateUser"][0]["userUuid"] = "p-1";
    m["messageOptions"]["privateUser"][1]["userUuid"] = "p-2";
    return m;
}

TEST_F(ChatRoadTest, AQueryReadsAsManyMessagesAsItsCountWhenTheListHoldsThem)
{
    const uint32_t handle = JoinedAndSubscribed();
    struct Case {
        uint32_t total;
        int listed;
        uint32_t expect;
    };
    // The total is believed only if the list is long enough. A total of 3 with 5 listed reads the
    // first 3; with 2 listed it reads none, not 2; and a total of 0 reads none although 2 are
    // there.
    const Case cases[] = {{3, 5, 3}, {3, 2, 0}, {0, 2, 0}};
    size_t n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.listed);
        TestConfControl::Answer a;
        a.extra["channelId"] = "chan-1";
        a.extra["msgTotalCount"] = c.total;
        a.extra["maxMsgId"] = Json::Int64(77);
        a.extra["messageList"] = Json::Value(Json::arrayValue);
        // Ids start at 10, so index 2 holds "text 12", the text checked below.
        for (int i = 0; i < c.listed; ++i) {
            a.extra["messageList"].append(ChatItem(std::to_string(10 + i).c_str(), false, 0, 0));
        }
        control_.SetAnswer("QUERY_MESSAGE", a);
        CONFCTRL_S_QUERY_CHAT_MESSAGE q{};
        std::strncpy(q.channelId, "chan-1", sizeof(q.channelId) - 1);
        q.startMsgId = 1;
        q.endMsgId = 9000000001LL;
        ASSERT_EQ(0u, mav_confctrl_query_chat_message(handle, &q));
        Event ev;
        // Each query yields one result event, so the row number is also the event's index.
        ASSERT_TRUE(Next(CONFCTRL_E_EVT_QUERY_CHAT_MESSAGE_RESULT, n++, &ev));
        EXPECT_EQ(handle, ev.p1);
        EXPECT_EQ(0u, ev.p2);
        auto r = Body<CONFCTRL_S_QUERY_CHAT_MESSAGE_RESULT>(ev);
        EXPECT_EQ(c.expect, r.msgCount);
        EXPECT_EQ(77, r.maxMsgId);
        auto msgs = Array<CONFCTRL_S_CHAT_MESSAGE>(ev, 0);
        ASSERT_EQ(c.expect, msgs.size());
        // Only the first row returns messages, and it returns three, so index 2 exists whenever
        // this branch runs.
        if (!msgs.empty()) {
            EXPECT_STREQ("text 12", msgs[2].textContent);
        }
    }
    const Json::Value d = control_.CommandsOf("QUERY_MESSAGE")[0].data;
    EXPECT_EQ(9000000001LL, d["endMsgId"].asInt64());
    EXPECT_EQ("chan-1", d["channelId"].asString());
}

TEST_F(ChatRoadTest, PushedChatReachesTheApplicationUnderItsChannelEvent)
{
    const uint32_t handle = JoinedAndSubscribed();
    struct Case {
        const char *action;
        uint32_t event;
    };
    const Case cases[] = {{"ConfImNotify", CONFCTRL_E_EVT_CONF_IM_NOTIFY},
                          {"BroadcastImNotify", CONFCTRL_E_EVT_BROADCAST_IM_NOTIFY},
                          {"WaitingRoomImNotify", CONFCTRL_E_EVT_WAITING_ROOM_IM_NOTIFY}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        Json::Value push(Json::objectValue);
        push["channelId"] = "chan-1";
        push["latestMsgId"] = Json::Int64(12);
        // The first message holds values that are kept as they are; the second holds a flag, a
        // content type and an audience type that each read as 0.
        push["confMessages"] = Arr({ChatItem("11", true, 1, 1), ChatItem("12", false, 2, 3)});
        ASSERT_TRUE(Push(c.action, push));
        Event ev;
        // Each action raises its own event type, so index 0 is right in every row.
        ASSERT_TRUE(Next(c.event, 0, &ev));
        EXPECT_EQ(handle, ev.p1);
        auto b = Body<CONFCTRL_S_LATEST_CHAT_MESSAGE>(ev);
        EXPECT_STREQ("chan-1", b.channelId);
        EXPECT_EQ(12, b.latestMsgId);
        auto msgs = Array<CONFCTRL_S_CHAT_MESSAGE>(ev, 0);
        ASSERT_EQ(2u, msgs.size());
        EXPECT_EQ(11, msgs[0].msgId);
        EXPECT_EQ(1u, msgs[0].isPrivate);
        EXPECT_EQ(1u, msgs[0].contentType);
        EXPECT_EQ(1u, msgs[0].audienceType);
        // Array 0 of the event is the messages; array 1 is the private users of the first message.
        auto users = Array<CONFCTRL_S_CHAT_PRIVATE_USER>(ev, 1);
        ASSERT_EQ(2u, users.size());
        EXPECT_STREQ("p-2", users[1].userUuid);
        // "isPrivate" 2 is not private, its users are not read; content type
        // 2 and audience type 3 read 0.
        EXPECT_EQ(0u, msgs[1].isPrivate);
        EXPECT_EQ(0u, msgs[1].privateUserCount);
        EXPECT_EQ(0u, msgs[1].contentType);
        EXPECT_EQ(0u, msgs[1].audienceType);
    }
    // Without messages the channel still arrives.
    Json::Value bare(Json::objectValue);
    bare["channelId"] = "chan-2";
    bare["latestMsgId"] = Json::Int64(3);
    ASSERT_TRUE(Push("ConfImNotify", bare));
    Event ev;
    // Index 1, because the first row of the loop already raised this event once.
    ASSERT_TRUE(Next(CONFCTRL_E_EVT_CONF_IM_NOTIFY, 1, &ev));
    auto b = Body<CONFCTRL_S_LATEST_CHAT_MESSAGE>(ev);
    EXPECT_STREQ("chan-2", b.channelId);
    EXPECT_EQ(0u, b.msgCount);
    EXPECT_EQ(nullptr, b.messages);
}

// Builds a sensitive words push. The language is a JSON value and not a string, so that a test can
// put in the wrong type, such as the number 5.
Json::Value Words(std::initializer_list<std::pair<Json::Value, const char *>> entries)
{
    Json::Value push(Json::objectValue);
    // Set explicitly so that a call without entries still sends an empty array, which clears the
    // list, and not a push lacking "data".
    push["data"] = Json::Value(Json::arrayValue);
    for (const auto &e : entries) {
        Json::Value item(Json::objectValue);
        item["lang"] = e.first;
        item["sensitiveWords"] = e.second;
        push["data"].append(item);
    }
    return push;
}

TEST_F(ChatRoadTest, SensitiveWordsReplaceTheListAndArePublishedAsACopy)
{
    const uint32_t handle = JoinedAndSubscribed();
    const uint32_t kWords = CONFCTRL_E_EVT_SENSITIVE_WORD_UPDATE_IND;
    ASSERT_TRUE(Push("SensitiveWordsNotify", Words({{"zh", "alpha,beta"}, {5, "gamma"}})));
    Event ev;
    ASSERT_TRUE(Next(kWords, 0, &ev));
    EXPECT_EQ(handle, ev.p1);
    CONFCTRL_S_SENSITIVE_WORDS kept{};
    // The conference record is read on the worker, and its list is copied out there so that the
    // checks can run on the test thread. If the list is missing, the copy stays zeroed and the
    // count check fails.
    OnWorker([&] {
        const ConfBasic *r = Record(handle);
        ASSERT_NE(nullptr, r->status.sensitiveWords);
        kept = *r->status.sensitiveWords;
    });
    EXPECT_EQ(2u, kept.count);
    // "zh" reads as 2. The entry with a number for its language is still kept and counted, with 0
    // in its place.
    EXPECT_EQ(2u, kept.entries[0].lanChannel);
    EXPECT_STREQ("alpha,beta", kept.entries[0].words);
    EXPECT_EQ(0u, kept.entries[1].lanChannel);  // a number is no language

    // Not an array: nothing changes, nothing is published; an empty array
    // clears the list and is published.
    Json::Value object(Json::objectValue);
    object["data"] = Json::Value(Json::objectValue);
    // Pushed right before the empty list on purpose: had it published anything, its event would
    // sit at index 1 and the total would be 3.
    ASSERT_TRUE(Push("SensitiveWordsNotify", object));
    ASSERT_TRUE(Push("SensitiveWordsNotify", Words({})));
    ASSERT_TRUE(Next(kWords, 1, &ev));
    // The event's body is a conference status; an empty list shows in it as a null pointer, not as
    // a list with count 0.
    EXPECT_EQ(nullptr, Body<CONFCTRL_S_CONF_STATUS>(ev).sensitiveWords);
    EXPECT_EQ(2u, Events(kWords).size());
    bool cleared = false;
    OnWorker([&] { cleared = Record(handle)->status.sensitiveWords == nullptr; });
    EXPECT_TRUE(cleared);
}

}  // namespace
