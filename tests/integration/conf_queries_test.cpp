// The queries through the public API against the test conference server:
// their data objects, their answers parsed into the result records, their
// expiry, and the join-information query that expires on a live conference.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "confctrl_api_attendee.h"
#include "confctrl_types_conf_notify.h"
#include "join_road_fixture.h"
#include "push_body_reader.h"

namespace {

using namespace joinroad;
// The expiry tests compare this code with a different place per event: p1 for the portal, join and
// history queries, p2 for event 1059, and the result field of the body for event 1217.
constexpr uint32_t kTimeout = 414100003;
// SetUp registers this path on the server and the history test waits for a link on it, so both
// must use the same text.
constexpr const char *kMngPath = "/v1/usg/wss/websocket";

using pushbody::Body;

// A typical test sets the server's answer for a command word, notes how many commands and events
// exist, calls the API, waits for the command to arrive and then for the event. Queries that are
// to expire use Silent instead of an answer and need a Tick once the command is out.
class ConfQueries : public JoinRoadFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because the next line already works on its server_
        // member.
        JoinRoadFixture::SetUp();
        server_.OnLinkPath(kMngPath);
    }

    // The code given here reaches the application with 100000000 added, so 9 is seen as 100000009
    // and 4 as 100000004. The conference-ended code 11070005 is the exception among the codes
    // used: for the data conference query it yields no event.
    void Answer(const std::string &word, const Json::Value &extra, uint32_t code = 0)
    {
        TestConfControl::Answer a;
        a.returnCode = code;
        a.extra = extra;
        control_.SetAnswer(word, a);
    }

    // The answer's data as the server writes it, untouched.
    void AnswerRaw(const std::string &word, const std::string &raw)
    {
        // No returnCode or extra is set beside the raw text, so a case can leave the code out of
        // the answer or send text that is not JSON at all.
        TestConfControl::Answer a;
        a.rawData = raw;
        control_.SetAnswer(word, a);
    }

    bool HasRecord(uint32_t handle)
    {
        bool has = false;
        // The record lookup runs through OnWorker rather than on the test thread. The lambda
        // writes a local by reference, so it must have finished before this method returns.
        OnWorker([&] { has = solvane_GetConfBasicByHandle(handle) != nullptr; });
        return has;
    }

    std::string ConfToken(uint32_t handle)
    {
        std::string tok;
        // Commands carry the record's token behind the prefix "Basic ", so expected data has to be
        // built with it. The handle must name an existing record, since the lookup result is
        // dereferenced directly.
        OnWorker([&] { tok = std::string("Basic ") + solvane_GetConfBasicByHandle(handle)->confToken; });
        return tok;
    }
};

CONFCTRL_S_REGION_CONTROL_QUERY_PARAM Portal(uint32_t reqParam)
{
    // Zero-filling the struct and copying at most size - 1 characters keeps both strings
    // terminated. The id and password are fixed because the test also expects them in the command
    // data; just the request parameter differs between calls.
    CONFCTRL_S_REGION_CONTROL_QUERY_PARAM q{};
    q.requestParam = reqParam;
    std::strncpy(q.conferenceID, "555777", sizeof(q.conferenceID) - 1);
    std::strncpy(q.password, "portal-pwd", sizeof(q.password) - 1);
    return q;
}

TEST_F(ConfQueries, PortalQueriesPostTheirRecordOrTheirFailureWithTheRequestParameter)
{
    const uint32_t h = Joined();
    ASSERT_NE(0u, h);
    Json::Value ok(Json::objectValue);
    ok["uri"] = "https://portal.example/x";
    ok["conferenceID"] = "555777";
    ok["tmpToken"] = "tmp-tok-1";

    struct Case {
        const char *name;
        bool extended;
        int kind;  // 0 answered, 1 no "returnCode", 2 refused, 3 silent
        // The result expected in p1. Here an answer without "returnCode" counts as a failure
        // (414100001) even though it holds a uri, whereas the join query accepts such an answer as
        // a success.
        uint32_t p1;
    };
    const Case cases[] = {
        {"answered", false, 0, 0},       {"answered ex", true, 0, 0},
        {"no code", false, 1, 414100001}, {"refused ex", true, 2, 100000009},
        {"silent", false, 3, kTimeout},  {"silent ex", true, 3, kTimeout},
    };
    // Incremented before use, so the six cases send 8 to 13. As no value repeats, an event left
    // from an earlier case cannot pass the p2 check.
    uint32_t reqParam = 7;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const char *word = "QueryOfflineControlPortalInfo";
        if (c.kind == 0) {
            Answer(word, ok);
        } else if (c.kind == 1) {
            AnswerRaw(word, "{\"uri\":\"u\"}");
        } else if (c.kind == 2) {
            Answer(word, Json::Value(Json::objectValue), 9);
        } else {
            Silent(word);
        }
        // Both API forms send the same command word and differ in the event they answer with, so
        // commands are counted across the two forms but events separately.
        const uint32_t event = c.extended ? 1310 : 1252;
        // Counts are taken before the call, so the waits below cannot be met by earlier traffic.
        // In the "no code" case two commands and one 1252 event already exist, so it waits for the
        // third command and the second event.
        const size_t before = Events(event).size();
        const size_t sent = control_.CommandsOf(word).size();
        auto q = Portal(++reqParam);
        ASSERT_EQ(0u, c.extended ? mav_conctrl_query_region_control_info_ex(&q)
                                 : mav_conctrl_query_region_control_info(&q));
        ASSERT_TRUE(control_.WaitForCommand(word, sent + 1, kWait));
        // The whole object is compared, so an additional key would fail too. The request parameter
        // is not part of it: it comes back in p2 without having been sent to the server.
        Json::Value want(Json::objectValue);
        want["conferenceID"] = "555777";
        want["confToken"] = ConfToken(h);
        want["password"] = "portal-pwd";
        EXPECT_EQ(want, control_.CommandsOf(word).back().data);
        // The tick has to follow the command's arrival, so that the query is already pending when
        // time moves on.
        if (c.kind == 3) {
            Tick(10);
        }
        ASSERT_TRUE(WaitEvent(event, before + 1));
        const Event e = Events(event).back();
        EXPECT_EQ(c.p1, e.p1);
        EXPECT_EQ(reqParam, e.p2);
        if (c.kind == 0) {
            auto r = Body<CONFCTRL_S_REGION_CONTROL_INFO_RESULT>(e);
            EXPECT_STREQ("https://portal.example/x", r.uri);
            EXPECT_STREQ("555777", r.conferenceID);
            EXPECT_STREQ("tmp-tok-1", r.tmpToken);
        } else {
            // Refusal, missing code and time-out are all told by p1 and p2 alone, without a result
            // record.
            EXPECT_TRUE(e.body.empty());
        }
    }
}

TEST_F(ConfQueries, JoinQueryAnswerModesAndItsExpiryLeavesALiveConference)
{
    const uint32_t h = Joined();
    ASSERT_NE(0u, h);
    CONFCTRL_S_QUERY_CONF_INFO_FOR_JOIN_PARAM q{};
    std::strncpy(q.conferenceID, "4242", sizeof(q.conferenceID) - 1);
    std::strncpy(q.password, "pw-1", sizeof(q.password) - 1);
    std::strncpy(q.random, "rnd-9", sizeof(q.random) - 1);
    const char *word = "QueryConfInfoForJoin";

    struct Case {
        const char *answer;  // raw data
        uint32_t code;
        // The numeric mode expected in the result: "common" gives 0 and "RTC" gives 1. A mode of
        // the wrong JSON type, such as the number 7 in the refused answer, also leaves 0.
        uint32_t mode;
        const char *password;
    };
    const Case cases[] = {
        {"{\"returnCode\":0,\"confMode\":\"common\",\"password\":\"p-a\"}", 0, 0, "p-a"},
        {"{\"returnCode\":0,\"confMode\":\"RTC\"}", 0, 1, ""},
        {"{\"password\":\"p-c\"}", 0, 0, "p-c"},
        {"{\"returnCode\":5,\"confMode\":7}", 100000005, 0, ""},
        // Data that cannot be read is a failure, not an empty success.
        {"not json", 414100026, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        AnswerRaw(word, c.answer);
        const size_t before = Events(1243).size();
        const size_t sent = control_.CommandsOf(word).size();
        ASSERT_EQ(0u, mav_confctrl_query_conf_info_for_join(h, &q));
        ASSERT_TRUE(control_.WaitForCommand(word, sent + 1, kWait));
        ASSERT_TRUE(WaitEvent(1243, before + 1));
        const Event e = Events(1243).back();
        EXPECT_EQ(c.code, e.p1);
        // Unlike the portal events, this one carries its result record on failure as well, so the
        // body is read in every row and must then hold mode 0 and an empty password.
        auto r = Body<CONFCTRL_S_QUERY_CONF_INFO_FOR_JOIN_RESULT>(e);
        EXPECT_EQ(c.mode, r.confMode);
        EXPECT_STREQ(c.password, r.password);
    }
    // The rows all send the same q, so checking the last command's data once is enough.
    Json::Value want(Json::objectValue);
    want["conferenceID"] = "4242";
    want["confToken"] = ConfToken(h);
    want["password"] = "pw-1";
    want["random"] = "rnd-9";
    EXPECT_EQ(want, control_.CommandsOf(word).back().data);

    // Unanswered on the joined conference: the time-out is reported and the
    // conference stays.
    Silent(word);
    const size_t before = Events(1243).size();
    ASSERT_EQ(0u, mav_confctrl_query_conf_info_for_join(h, &q));
    // The five rows have each sent one command, so the unanswered query is the sixth.
    ASSERT_TRUE(control_.WaitForCommand(word, std::size(cases) + 1, kWait));
    Tick(10);
    ASSERT_TRUE(WaitEvent(1243, before + 1));
    EXPECT_EQ(kTimeout, Events(1243).back().p1);
    EXPECT_TRUE(HasRecord(h));
}

TEST_F(ConfQueries, JoinQueryOnItsOwnRecordEndsThatRecordWhenItExpires)
{
    // Only the links are started and no conference is joined, so the record found below can come
    // from the query itself.
    StartLinks();
    Silent("QueryConfInfoForJoin");
    CONFCTRL_S_QUERY_CONF_INFO_FOR_JOIN_PARAM q{};
    std::strncpy(q.conferenceID, "4242", sizeof(q.conferenceID) - 1);
    // Handle 0 names no conference, and the query gets a record of its own. This is the difference
    // from the previous test, where the query ran on the joined record and expiry left that in
    // place.
    ASSERT_EQ(0u, mav_confctrl_query_conf_info_for_join(0, &q));
    ASSERT_TRUE(control_.WaitForCommand("QueryConfInfoForJoin", 1, kWait));
    uint32_t h = 0;
    // The handle must be read before the tick, because expiry removes the record and it could not
    // be found afterwards.
    OnWorker([&] {
        const ConfBasic *r = solvane_GetUsedConfBasic();
        h = r != nullptr ? r->uiHandle : 0;
    });
    ASSERT_NE(0u, h);
    Tick(10);
    ASSERT_TRUE(WaitEvent(1243, 1));
    EXPECT_EQ(kTimeout, Events(1243).back().p1);
    EXPECT_FALSE(HasRecord(h));
}

TEST_F(ConfQueries, PreLeaveAndDataConferenceAnswers)
{
    const uint32_t h = Joined();
    ASSERT_NE(0u, h);
    const std::string token = ConfToken(h);

    // Pre-leave: answered, then expired.
    Json::Value pre(Json::objectValue);
    pre["targetConfID"] = "bc-77";
    pre["targetConfPwd"] = "bc-pwd";
    // Built by hand because Answer() does not set returnDesc. The code 3 is a refusal, yet the
    // target id, password and description must still reach the application beside the result
    // 100000003.
    TestConfControl::Answer moved;
    moved.returnCode = 3;
    moved.returnDesc = "moved";
    moved.extra = pre;
    control_.SetAnswer("PRELEAVE", moved);
    CONFCTRL_S_PRE_LEAVE_CONF_PARAM leave{};
    std::strncpy(leave.targetBreakoutID, "bc-77", sizeof(leave.targetBreakoutID) - 1);
    leave.leaveType = 2;
    ASSERT_EQ(0u, mav_confctrl_pre_leaveconf(h, &leave));
    ASSERT_TRUE(WaitEvent(1217, 1));
    auto r = Body<CONFCTRL_S_PRE_LEAVE_CONF_RESULT>(Events(1217).back());
    EXPECT_EQ(100000003u, r.result);
    EXPECT_STREQ("bc-77", r.targetConfID);
    EXPECT_STREQ("bc-pwd", r.targetConfPwd);
    EXPECT_STREQ("moved", r.returnDesc);
    AnswerRaw("PRELEAVE", "not json");
    ASSERT_EQ(0u, mav_confctrl_pre_leaveconf(h, &leave));
    ASSERT_TRUE(WaitEvent(1217, 2));
    // Unreadable data has its own code, the same one the join query reports, and not the time-out
    // code.
    EXPECT_EQ(414100026u, Body<CONFCTRL_S_PRE_LEAVE_CONF_RESULT>(Events(1217).back()).result);
    Json::Value want(Json::objectValue);
    want["conferenceID"] = kConfId;
    want["confToken"] = token;
    want["participantID"] = kOwnPid;
    want["leaveType"] = 2;
    want["targetBreakoutID"] = "bc-77";
    EXPECT_EQ(want, control_.CommandsOf("PRELEAVE").back().data);
    Silent("PRELEAVE");
    ASSERT_EQ(0u, mav_confctrl_pre_leaveconf(h, &leave));
    // Two pre-leave commands were answered before, so the third is the one left to expire.
    ASSERT_TRUE(control_.WaitForCommand("PRELEAVE", 3, kWait));
    Tick(10);
    ASSERT_TRUE(WaitEvent(1217, 3));
    r = Body<CONFCTRL_S_PRE_LEAVE_CONF_RESULT>(Events(1217).back());
    EXPECT_EQ(kTimeout, r.result);
    // r is overwritten from the new event, so the target id of the first answer must not show up
    // in the time-out result.
    EXPECT_STREQ("", r.targetConfID);

    // Data conference: the parameters of an answer naming us, with the
    // request parameter; a refusal; the conference-ended code posts nothing;
    // expiry.
    Json::Value dc(Json::objectValue);
    // The answer has to name this conference and this participant to be accepted; a foreign
    // participantID is tried further down.
    dc["conferenceID"] = kConfId;
    dc["participantID"] = kOwnPid;
    dc["dataConfParam"]["confId"] = kConfId;
    dc["dataConfParam"]["userName"] = "Ada";
    Answer("QueryDataConfParam", dc);
    ASSERT_EQ(0u, mav_confctrl_get_data_conf_param(h, 31));
    ASSERT_TRUE(WaitEvent(1059, 1));
    Event e = Events(1059).back();
    // Success and failure use different layouts for event 1059. On success p1 is 0 and the request
    // parameter, here 31, is inside the body; on failure p1 is the handle and p2 the result.
    EXPECT_EQ(0u, e.p1);
    auto p = Body<CONFCTRL_S_DATACONF_PARAMS>(e);
    EXPECT_EQ(31u, p.reqParam);
    EXPECT_STREQ(kConfId, p.confId);
    auto cmd = control_.CommandsOf("QueryDataConfParam").back();
    // The key names are compared as a set, which also shows that this command has no "confToken".
    // It carries the login token under "token" instead, checked by value below.
    EXPECT_EQ(std::set<std::string>({"conferenceID", "participantID", "token", "lang"}),
              [&] {
                  auto n = cmd.data.getMemberNames();
                  return std::set<std::string>(n.begin(), n.end());
              }());
    EXPECT_EQ(kToken, cmd.data["token"].asString());
    EXPECT_EQ("1033", cmd.data["lang"].asString());

    // An answer naming another participant is dropped; the conference-ended
    // code too; a refusal is posted with the handle.
    dc["participantID"] = "someone-else";
    struct Later {
        Json::Value extra;
        uint32_t code;
    };
    // Just the last of these three queries may post an event. The first two are dropped, so
    // waiting for a second 1059 event in total means waiting for the refusal with code 4.
    const Later later[] = {{dc, 0}, {Json::Value(Json::objectValue), 11070005}, {Json::Value(Json::objectValue), 4}};
    size_t n = control_.CommandsOf("QueryDataConfParam").size();
    for (const Later &l : later) {
        // Each answer is set while no query is on its way.
        Answer("QueryDataConfParam", l.extra, l.code);
        ASSERT_EQ(0u, mav_confctrl_get_data_conf_param(h, 1));
        // Waiting here keeps the next turn from replacing the answer before this query has reached
        // the server. n grows from 1 to 4 in the loop and to 5 for the silent query.
        ASSERT_TRUE(control_.WaitForCommand("QueryDataConfParam", ++n, kWait));
    }
    ASSERT_TRUE(WaitEvent(1059, 2));
    e = Events(1059).back();
    EXPECT_EQ(h, e.p1);
    EXPECT_EQ(100000004u, e.p2);
    Silent("QueryDataConfParam");
    ASSERT_EQ(0u, mav_confctrl_get_data_conf_param(h, 4));
    ASSERT_TRUE(control_.WaitForCommand("QueryDataConfParam", ++n, kWait));
    Tick(10);
    ASSERT_TRUE(WaitEvent(1059, 3));
    e = Events(1059).back();
    EXPECT_EQ(h, e.p1);
    EXPECT_EQ(kTimeout, e.p2);
    // Success, refusal and time-out make exactly three, so an event from either dropped answer
    // would show up here.
    EXPECT_EQ(3u, Events(1059).size());
}

TEST_F(ConfQueries, HistoryQueriesGoOnTheManagementLinkAndExpireWithTheirEvents)
{
    WssStartParam p{};
    std::strncpy(p.token, kToken, sizeof(p.token) - 1);
    std::strncpy(p.userAgent, "queries-test/1.0", sizeof(p.userAgent) - 1);
    // Both server entries point at the test server on the same port; the management link is told
    // apart by its path.
    std::strncpy(p.ctrlServer.server_addr, "127.0.0.1", sizeof(p.ctrlServer.server_addr) - 1);
    p.ctrlServer.port = server_.Port();
    std::strncpy(p.mngServer.server_addr, "127.0.0.1", sizeof(p.mngServer.server_addr) - 1);
    p.mngServer.port = server_.Port();
    ASSERT_EQ(0u, mav_confctrl_start_wss(&p));
    auto mng = server_.WaitForLink(kMngPath, kWait);
    ASSERT_TRUE(mng.has_value());
    // The server can see the link before the client marks it as successful, so the client's own
    // status is polled until the deadline before queries are sent.
    auto end = std::chrono::steady_clock::now() + kWait;
    while (WssLinkGet(WSS_KIND_CONF_MANAGE)->GetLinkStatus() != WEBSOCKET_STATUS_SUCCESS &&
           std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(10ms);
    }

    ASSERT_EQ(0u, mav_confctrl_query_history_conflist(1700000000000ull, 1800000000000ull));
    ASSERT_EQ(0u, mav_confctrl_query_history_conf_attendee("uuid-1"));
    ASSERT_EQ(0u, mav_confctrl_query_history_conf_record_file("uuid-2"));
    // An empty id is refused by the return value, so three texts are expected from the four calls.
    EXPECT_EQ(1u, mav_confctrl_query_history_conf_attendee(""));
    ASSERT_TRUE(server_.WaitForTexts(*mng, 3, kWait));
    const auto texts = server_.ReceivedTexts(*mng);
    struct Want {
        const char *type;
        Json::Value data;
    };
    Json::Value list(Json::objectValue);
    // Json::Value equality compares the number type as well as the value. The dates exceed the int
    // range and are therefore written as UInt64, while 1 and 500 stay plain ints.
    list["startDate"] = Json::UInt64(1700000000000ull);
    list["endDate"] = Json::UInt64(1800000000000ull);
    list["sortType"] = 1;
    list["pageSize"] = 500;
    list["token"] = kToken;
    Json::Value detail(Json::objectValue);
    detail["confUuid"] = "uuid-1";
    detail["type"] = "0";
    detail["queryType"] = "0";
    detail["pageSize"] = 500;
    detail["token"] = kToken;
    Json::Value record(Json::objectValue);
    // The key is spelled "confUUID" here but "confUuid" in the detail query, and the comparison is
    // exact, so the two cannot be unified.
    record["confUUID"] = "uuid-2";
    record["token"] = kToken;
    const Want wants[] = {{"QUERYHISTORYLIST", list}, {"QUERYHISTORYDETAIL", detail}, {"QUERYRECORDDETAIL", record}};
    // Other texts may have come before on this link, so the last three are taken, in the order of
    // the calls.
    size_t i = texts.size() - 3;
    for (const Want &w : wants) {
        SCOPED_TRACE(w.type);
        Json::Value head;
        ASSERT_TRUE(Json::Reader().parse(texts[i++], head));
        EXPECT_EQ("ConfManagement", head["action"].asString());
        EXPECT_EQ(w.type, head["type"].asString());
        Json::Value data;
        // The data is a JSON document held as a string inside the envelope, so it needs a second
        // parse.
        ASSERT_TRUE(Json::Reader().parse(head["data"].asString(), data));
        EXPECT_EQ(w.data, data);
    }
    // One tick expires the three pending queries together, and each must report through its own
    // event.
    Tick(10);
    for (uint32_t id : {1133u, 1134u, 1135u}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(WaitEvent(id, 1));
        EXPECT_EQ(kTimeout, Events(id).back().p1);
        EXPECT_EQ(0u, Events(id).back().p2);
    }
}

}  // namespace
