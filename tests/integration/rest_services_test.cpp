// The management side's REST services end to end against the test
// conference server: documents, the missed-call report and the vote
// gateway. Every request is checked on the wire (method, URL, headers,
// body) and every answer class ends in its one result event.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <json/json.h>

#include "confctrl_api_service.h"
#include "confctrl_api_share.h"
#include "confctrl_common.h"
#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "join_road_fixture.h"
#include "solvane_conf_basic.h"
#include "solvane_conf_status.h"
#include "solvane_settings_link.h"
#include "solvane_settings_terminal.h"
#include "test_conf_rest.h"
#include "solvane_join_auth.h"

namespace {

using confctrl_test::HttpRequest;
using confctrl_test::HttpResponse;
using confctrl_test::TestConfRest;
using joinroad::Event;
using namespace std::chrono_literals;

// In a query the space, slash, ampersand and equals sign must turn into %20, %2F, %26 and %3D, so
// this reads uuid%207%2Fa%26b%3Dc there. In a JSON body the same text goes out unchanged, which
// the vote start test relies on.
constexpr const char *kUuid = "uuid 7/a&b=c";  // needs percent-encoding

// Text that does not parse gives a null value instead of an exception, so a broken request body
// shows up as failed comparisons on its members rather than ending the test run.
Json::Value ParseJson(const std::string &text)
{
    Json::CharReaderBuilder b;
    Json::Value v;
    std::string errs;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    if (!r->parse(text.data(), text.data() + text.size(), &v, &errs)) {
        return Json::Value();
    }
    return v;
}

std::string Header(const HttpRequest &r, const std::string &name)
{
    auto it = r.headers.find(name);
    return it != r.headers.end() ? it->second : "<none>";
}

// The files of a file-list result, read while the callback holds them.
void ReadFileList(Event &e, const void *body, uint32_t len)
{
    // The reader is installed for the whole test and is handed other events too, so it first
    // checks the id. The length check keeps the copy below from reading past a body that is
    // missing or shorter than the list record.
    if (e.id != CONFCTRL_E_EVT_DOC_QUERY_FILE_LIST_RESULT || len < sizeof(CONFCTRL_S_DOC_FILE_LIST)) {
        return;
    }
    // The body arrives as plain bytes, so it is copied into a properly aligned local record before
    // its fields are used. The copy is shallow: the entries still belong to the event, which is
    // why the texts are taken out here and not after the callback.
    CONFCTRL_S_DOC_FILE_LIST list{};
    std::memcpy(&list, body, sizeof(list));
    for (uint32_t i = 0; i < list.count; ++i) {
        const CONFCTRL_S_DOC_FILE_INFO &f = list.entries[i];
        // One text per entry, as id|guid|name|parentId, for example "11|file-a|agenda.pdf|3". The
        // strings own their characters, so the test can compare them long after the event's memory
        // has gone.
        e.arrays.push_back(std::to_string(f.id) + "|" + f.guid + "|" + f.name + "|" + std::to_string(f.parentId));
    }
}

HttpResponse Answer(int status, const std::string &body)
{
    HttpResponse r;
    r.status = status;
    r.body = body;
    return r;
}

// The server takes the request and holds back the answer, so the case ends through the client's
// own time limit. SetUp shortens that limit; without it each stalled case would wait for the
// normal one.
HttpResponse Stalled()
{
    HttpResponse r;
    r.stall = true;
    return r;
}

// The connection closes with no HTTP status at all. The client then reports a transport code, and
// the table that uses this expects just some value other than 0.
HttpResponse Dropped()
{
    HttpResponse r;
    r.closeWithoutAnswer = true;
    return r;
}

// The tests share one pattern: count the events of the result id, send the request, then take the
// one event after that count. Calls return 0 when the request is accepted; its outcome arrives
// later through the event, so neither may stand in for the other.
class RestServices : public joinroad::JoinRoadFixture {
protected:
    void SetUp() override
    {
        // Token, answers and body reader are set before the base SetUp runs, so whatever that
        // starts already meets them. The port and server settings follow it, because they take the
        // port of the running test server.
        rest_.SetToken(joinroad::kToken);
        rest_.Install();
        joinroad::g_bodyReader = &ReadFileList;
        JoinRoadFixture::SetUp();
        // Time-outs within the test's patience.
        ConfCtrl_SetHttpRequestBudgetForTest(2);
        UseMngServer("127.0.0.1");
        // The client parameters' fixed port is this server's here.
        solvane_SetClientParamsPortForTest(server_.Port());
    }

    void TearDown() override
    {
        // The overrides from SetUp live outside the fixture object, so they are put back to 0
        // here. Otherwise the next test would inherit this server's port and the short time limit.
        solvane_SetClientParamsPortForTest(0);
        ConfCtrl_SetHttpRequestBudgetForTest(0);
        JoinRoadFixture::TearDown();
        // Cleared after the base TearDown, so an event delivered during the shutdown still finds
        // the reader. This also undoes the exchange made by the link random test.
        joinroad::g_bodyReader = nullptr;
        solvane_ResetTerminalSettings();
    }

    void UseMngServer(const char *host)
    {
        // The settings are changed on the worker and not on the test's thread. Address, port and
        // token cache are set together, so one call brings back a complete known state, user agent
        // "rest-test/1.0" included.
        OnWorker([this, host] {
            ConfServerParam mng{};
            // The record starts zeroed and the copy stops one byte short of the field, so the text
            // always ends in a zero byte even when the source fills the field. The other
            // fixed-size fields in these tests are filled the same way.
            std::strncpy(mng.server_addr, host, sizeof(mng.server_addr) - 1);
            mng.port = server_.Port();
            (void)solvane_ConfigConfCtrlAndMngServer(nullptr, &mng, nullptr);
            (void)solvane_SetTokenCache(joinroad::kToken, nullptr, "rest-test/1.0", "dev-1");
        });
    }

    // A joined conference with its uuid and vote support set.
    uint32_t Conference()
    {
        // The join gives the handle and the participant id; the lambda below then writes the
        // fields the REST requests read. They are set by hand so that the tests know the exact
        // uuid and conference id to expect on the wire.
        const uint32_t handle = Joined();
        OnWorker([handle] {
            // The record is looked up by handle inside the worker job rather than passed in as a
            // pointer. A failed ASSERT leaves the lambda at that point, so a null record is never
            // written to.
            ConfBasic *r = solvane_GetConfBasicByHandle(handle);
            ASSERT_NE(r, nullptr);
            std::strncpy(r->status.confUuid, kUuid, sizeof(r->status.confUuid) - 1);
            std::strncpy(r->status.confID, joinroad::kConfId, sizeof(r->status.confID) - 1);
            // The vote start depends on this flag of the conference as well as on the global vote
            // switch, which the vote tests turn on themselves.
            r->status.supportVote = 1;
        });
        UseMngServer("127.0.0.1");  // the link start set its own user agent
        return handle;
    }



    // The list comes back by value. Copy an element out, as the tests do with an HttpRequest
    // variable, or keep the whole list in a variable; a reference into the temporary list would
    // dangle after the statement.
    std::vector<HttpRequest> Sent(const char *path) { return server_.RequestsTo(path); }

    // server_ belongs to the base class, so it exists before this member is built and outlives it.
    // That order is what makes holding on to the server here work.
    TestConfRest rest_{server_};
};

// ---- documents ----

TEST_F(RestServices, DocumentRequestsGoOutAsTheServiceReadsThem)
{
    // The right request names its conference by handle, and its confUUID comes from the conference
    // record, so a joined conference is needed. The folder, list and delete calls further down
    // take no handle.
    const uint32_t handle = Conference();

    CONFCTRL_S_DOC_OPERATE_RIGHT_PARAM right{};
    right.appType = 3;
    std::strncpy(right.confId, joinroad::kConfId, sizeof(right.confId) - 1);
    right.requesterIdentity = 1;
    ASSERT_EQ(0u, mav_confctrl_app_doc_operate_right(handle, &right));
    // The second argument is the number of such events already seen. With 0 the first one is
    // awaited; later steps pass the count taken before sending, so an older event can't be
    // mistaken for the new one.
    Event e = OneEvent(CONFCTRL_E_EVT_APPLY_DOC_OPER_RIGHT_RESULT, 0);
    EXPECT_EQ(e.p1, 0u);
    // Comparing as C text stops at the first zero byte, so a terminator counted in the body's
    // length makes no difference to the result.
    EXPECT_STREQ(e.body.c_str(), "https://docs.example.test/t/7f3a");
    ASSERT_EQ(Sent(TestConfRest::kDocRights).size(), 1u);
    HttpRequest r = Sent(TestConfRest::kDocRights)[0];
    EXPECT_EQ(r.method, "POST");
    // An ampersand or equals sign sent as it stands would split the uuid into extra query
    // parameters, so this line checks the encoded form of kUuid character by character.
    EXPECT_EQ(r.query, "confUUID=uuid%207%2Fa%26b%3Dc");
    EXPECT_EQ(Header(r, "accept-language"), "Zh-CN");
    EXPECT_EQ(Header(r, "content-type"), "application/json;charset=UTF-8");
    // This service takes the token in the authorization header, while the document path below
    // takes it in x-auth-token. Mixing up the two would leave the token where the service does not
    // look.
    EXPECT_EQ(Header(r, "authorization"), joinroad::kToken);
    Json::Value b = ParseJson(r.body);
    // The number 3 set above must arrive as the text "3". The same holds for requesterIdentity
    // here and for permission in the folder request.
    EXPECT_EQ(b["appType"], "3");
    EXPECT_EQ(b["confId"], joinroad::kConfId);
    EXPECT_EQ(b["userAgent"], "rest-test/1.0");
    EXPECT_EQ(b["requesterIdentity"], "1");

    // A name with quotes and a backslash stays one JSON text.
    CONFCTRL_S_DOC_CREATE_FOLDER_PARAM folder{};
    std::strncpy(folder.confId, joinroad::kConfId, sizeof(folder.confId) - 1);
    folder.permission = 2;
    std::strncpy(folder.name, "Q3 \"plan\" \\ notes", sizeof(folder.name) - 1);
    ASSERT_EQ(0u, mav_confctrl_create_conf_doc(&folder));
    e = OneEvent(CONFCTRL_E_EVT_CREATE_FOLDER_RESULT, 0);
    EXPECT_EQ(e.p1, 0u);
    EXPECT_STREQ(e.body.c_str(), "fold-0c1d");
    // Create, list and delete share one path and differ by method. The newest request is therefore
    // taken with back(), and its method is checked first to be sure it is the right one.
    r = Sent(TestConfRest::kDocument).back();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(Header(r, "x-auth-token"), joinroad::kToken);
    b = ParseJson(r.body);
    EXPECT_EQ(b["name"], "Q3 \"plan\" \\ notes");
    EXPECT_EQ(b["permission"], "2");
    EXPECT_EQ(b["confId"], joinroad::kConfId);

    CONFCTRL_S_DOC_QUERY_FILE_LIST_PARAM list{};
    std::strncpy(list.guid, "fold 1&x", sizeof(list.guid) - 1);
    // The type goes out as a word, not as a number: 2 becomes type=created in the query checked
    // below.
    list.type = 2;
    list.limit = 20;
    // The value is larger than 4294967295, the highest 32-bit number, so it arrives with its
    // digits intact only if it stays 64 bits wide all the way into the query.
    list.lastTimestamp = 1700000000123;
    ASSERT_EQ(0u, mav_confctrl_app_doc_query_file_list(&list));
    e = OneEvent(CONFCTRL_E_EVT_DOC_QUERY_FILE_LIST_RESULT, 0);
    EXPECT_EQ(e.p1, 0u);
    // The order of the answer is kept, and the second entry's id is negative. An unsigned id
    // anywhere on the way would come out as a large positive number here.
    EXPECT_EQ(e.arrays, (std::vector<std::string>{"11|file-a|agenda.pdf|3", "-2|fold-b|minutes|3"}));
    r = Sent(TestConfRest::kDocument).back();
    EXPECT_EQ(r.method, "GET");
    // The guid "fold 1&x" has to become fold%201%26x. Left as it is, its ampersand would end the
    // guid and start a parameter named x.
    EXPECT_EQ(r.query, "guid=fold%201%26x&type=created&limit=20&lastTimestamp=1700000000123");
    EXPECT_TRUE(r.body.empty());

    CONFCTRL_S_DOC_DELETE_PARAM del{};
    std::strncpy(del.guid, "file-a", sizeof(del.guid) - 1);
    ASSERT_EQ(0u, mav_confctrl_app_doc_delete_folder(&del));
    e = OneEvent(CONFCTRL_E_EVT_DOC_DEL_FOLDER_RESULT, 0);
    EXPECT_EQ(e.p1, 0u);
    EXPECT_TRUE(e.body.empty());
    r = Sent(TestConfRest::kDocument).back();
    EXPECT_EQ(r.method, "DELETE");
    EXPECT_EQ(r.query, "guid=file-a");
    EXPECT_EQ(Header(r, "x-auth-token"), joinroad::kToken);
}

// Each answer class of each document request: its one event, with the code
// and never a body on failure.
TEST_F(RestServices, DocumentAnswerClassesEndInTheirOneEvent)
{
    const uint32_t handle = Conference();
    // One row per request type: how it appears on the wire, which event ends it and how to send
    // it. The parameter records stay zeroed because these cases test the answer, not the request's
    // content.
    struct Op {
        const char *name;
        const char *method;
        const char *path;
        uint32_t event;
        std::function<void()> send;
    };
    const std::vector<Op> ops = {
        {"right", "POST", TestConfRest::kDocRights, CONFCTRL_E_EVT_APPLY_DOC_OPER_RIGHT_RESULT,
         [handle] {
             CONFCTRL_S_DOC_OPERATE_RIGHT_PARAM p{};
             EXPECT_EQ(0u, mav_confctrl_app_doc_operate_right(handle, &p));
         }},
        {"folder", "POST", TestConfRest::kDocument, CONFCTRL_E_EVT_CREATE_FOLDER_RESULT,
         [] {
             CONFCTRL_S_DOC_CREATE_FOLDER_PARAM p{};
             EXPECT_EQ(0u, mav_confctrl_create_conf_doc(&p));
         }},
        {"list", "GET", TestConfRest::kDocument, CONFCTRL_E_EVT_DOC_QUERY_FILE_LIST_RESULT,
         [] {
             CONFCTRL_S_DOC_QUERY_FILE_LIST_PARAM p{};
             EXPECT_EQ(0u, mav_confctrl_app_doc_query_file_list(&p));
         }},
        {"delete", "DELETE", TestConfRest::kDocument, CONFCTRL_E_EVT_DOC_DEL_FOLDER_RESULT,
         [] {
             CONFCTRL_S_DOC_DELETE_PARAM p{};
             EXPECT_EQ(0u, mav_confctrl_app_doc_delete_folder(&p));
         }},
    };
    // These values index ops, so their order has to match the rows above. A new request type needs
    // its row and its enumerator in the same position.
    enum { RIGHT, FOLDER, LIST, DEL };
    // The loop treats this value as a marker, so no row of this table can ask for the exact code
    // 1.
    const uint32_t kAny = 1;  // a transport code: not 0, whichever
    struct Case {
        int op;
        const char *label;
        HttpResponse answer;
        uint32_t code;
    };
    // A server code such as "MMC.5" maps to 100000000 + 5 = 100000005, but it must be text: the
    // bare number 5 ends in CONFCTRL_ERR_JSON_MEMBER. The requests differ at status 500: the list
    // takes the code from the body, giving 100000009 for "MMC.9", while delete reports the status
    // even though a code is there. An address of 300 characters is an error and is not cut to fit.
    const std::vector<Case> cases = {
        {RIGHT, "server code", Answer(200, R"({"error_code":"MMC.5","error_msg":"no right"})"), 100000005},
        {RIGHT, "numeric code", Answer(200, R"({"error_code":5})"), CONFCTRL_ERR_JSON_MEMBER},
        {RIGHT, "500 without code", Answer(500, "{}"), CONFCTRL_ERR_HTTP_500},
        {RIGHT, "401", Answer(401, R"({"error_msg":"x"})"), CONFCTRL_ERR_HTTP_AUTH},
        {RIGHT, "429", Answer(429, ""), CONFCTRL_ERR_HTTP_429},
        {RIGHT, "malformed", Answer(200, "<html>"), CONFCTRL_ERR_JSON_PARSE},
        {RIGHT, "empty body", Answer(200, ""), CONFCTRL_ERR_NO_RESULT_CODE},
        {RIGHT, "over-long url", Answer(200, "{\"tempAccessUrl\":\"" + std::string(300, 'u') + "\"}"),
         CONFCTRL_ERR_SECURE_FUNC},
        {RIGHT, "time-out", Stalled(), CONFCTRL_ERR_TIMEOUT},
        {FOLDER, "server code", Answer(200, R"({"error_code":"MMC.77"})"), 100000077},
        {FOLDER, "404 without code", Answer(404, R"({"x":1})"), CONFCTRL_ERR_HTTP_OTHER},
        {FOLDER, "malformed", Answer(200, "[1,"), CONFCTRL_ERR_JSON_PARSE},
        {FOLDER, "dropped", Dropped(), kAny},
        {LIST, "500 with code", Answer(500, R"({"error_code":"MMC.9"})"), 100000009},
        {LIST, "500 without code", Answer(500, "{}"), CONFCTRL_ERR_HTTP_500},
        {LIST, "403", Answer(403, ""), CONFCTRL_ERR_HTTP_AUTH},
        {LIST, "object, not a list", Answer(200, R"({"error_code":"MMC.1"})"), CONFCTRL_ERR_JSON_PARSE},
        {LIST, "time-out", Stalled(), CONFCTRL_ERR_TIMEOUT},
        {DEL, "404", Answer(404, ""), CONFCTRL_ERR_HTTP_OTHER},
        {DEL, "500", Answer(500, R"({"error_code":"MMC.3"})"), CONFCTRL_ERR_HTTP_500},
        {DEL, "dropped", Dropped(), kAny},
    };
    for (const Case &c : cases) {
        const Op &op = ops[c.op];
        SCOPED_TRACE(std::string(op.name) + ": " + c.label);
        // The answer of the whole case: a request the HTTP client sends
        // again on a fresh connection (after a drop on a kept one) meets it
        // again.
        rest_.SetAnswer(op.method, op.path, c.answer);
        // Several rows end in the same event id, so the count has to be taken anew before each
        // send. The event at that position is then this row's.
        const size_t before = Events(op.event).size();
        op.send();
        const Event e = OneEvent(op.event, before);
        // SetAnswer stays in force until it is taken back. Resetting before the checks keeps the
        // answer from reaching the next row, whatever the checks find.
        rest_.Reset();
        if (c.code == kAny) {
            EXPECT_NE(e.p1, 0u);
        } else {
            EXPECT_EQ(e.p1, c.code);
        }
        // A failed request must hand over neither text nor list entries. The second check sees the
        // list through ReadFileList, which would have filled arrays.
        EXPECT_TRUE(e.body.empty());
        EXPECT_TRUE(e.arrays.empty());
    }
}

// The call returns 0 even for handle 4242, which names no conference: acceptance says nothing
// about the handle. The missing conference shows only in the absence of both a request and a
// result event.
TEST_F(RestServices, DocumentRightWithoutConferencePostsNothingAndSendsNothing)
{
    CONFCTRL_S_DOC_OPERATE_RIGHT_PARAM p{};
    ASSERT_EQ(0u, mav_confctrl_app_doc_operate_right(4242, &p));
    // Absence can be checked only once the pending work has been dealt with. Without the drain,
    // the two checks below could pass simply because they ran too early.
    DrainEvents();
    EXPECT_TRUE(Events(CONFCTRL_E_EVT_APPLY_DOC_OPER_RIGHT_RESULT).empty());
    EXPECT_TRUE(Sent(TestConfRest::kDocRights).empty());
}

// ---- missed-call report ----

TEST_F(RestServices, MissedCallReportComesBackOnlyWhenItFailed)
{
    CONFCTRL_S_PSTN_MISS_CALL_INFO info{};
    std::strncpy(info.callType, "pstn", sizeof(info.callType) - 1);
    std::strncpy(info.callerName, "Bo \"B\"", sizeof(info.callerName) - 1);
    std::strncpy(info.callerUserId, "u-1", sizeof(info.callerUserId) - 1);
    std::strncpy(info.callNumber, "+4930123", sizeof(info.callNumber) - 1);
    std::strncpy(info.calledName, "Ada", sizeof(info.calledName) - 1);
    // 383 characters have to survive the whole way, and the body check below compares them in
    // full. The temporary string lives until the end of this statement, long enough for the copy.
    std::strncpy(info.calledUserId, std::string(383, 'c').c_str(), sizeof(info.calledUserId) - 1);
    std::strncpy(info.calledTime, "2026-12-28 09:00:00", sizeof(info.calledTime) - 1);
    info.failReason = 17;
    // The report has no API call here; it is posted to the worker as a message with the record and
    // its size. The lambda is reused so that the success and failure runs send exactly the same
    // record.
    auto post = [&info] {
        ASSERT_EQ(0u, CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_UPLOAD_PSTN_MISS_CALL_INFO, 0, 0, 0, &info,
                                                sizeof(info)));
    };

    post();
    // A successful report produces no event to wait for, so the arrival at the server is the sign
    // that it went out. The drain then gives a wrong result event the chance to appear before its
    // absence is checked.
    ASSERT_TRUE(server_.WaitForRequests(TestConfRest::kMissedCall, 1, joinroad::kWait));
    DrainEvents();
    EXPECT_TRUE(Events(CONFCTRL_E_EVT_UPLOAD_PSTN_MISS_CALL_INFO_RESULT).empty());
    const HttpRequest r = Sent(TestConfRest::kMissedCall)[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(Header(r, "x-auth-token"), joinroad::kToken);
    EXPECT_EQ(Header(r, "accept-language"), "Zh-CN");
    // Every value as given, the longest one too: no fixed body buffer.
    const Json::Value b = ParseJson(r.body);
    EXPECT_EQ(b["callType"], "pstn");
    EXPECT_EQ(b["callerName"], "Bo \"B\"");
    EXPECT_EQ(b["callerUserId"], "u-1");
    EXPECT_EQ(b["callNumber"], "+4930123");
    EXPECT_EQ(b["calledName"], "Ada");
    EXPECT_EQ(b["calledUserId"], std::string(383, 'c'));
    EXPECT_EQ(b["calledTime"], "2026-12-28 09:00:00");
    // Numbers in this body are text as well: failReason 17 arrives as "17".
    EXPECT_EQ(b["failReason"], "17");

    const std::vector<std::pair<HttpResponse, uint32_t>> failures = {
        {Answer(500, "{}"), CONFCTRL_ERR_HTTP_500},
        {Answer(429, ""), CONFCTRL_ERR_HTTP_429},
        {Stalled(), CONFCTRL_ERR_TIMEOUT},
    };
    for (const auto &f : failures) {
        // The answer serves one request, so each failure is scripted just before its post and
        // nothing is left over for the next round.
        rest_.AnswerOnce("POST", TestConfRest::kMissedCall, f.first);
        const size_t before = Events(CONFCTRL_E_EVT_UPLOAD_PSTN_MISS_CALL_INFO_RESULT).size();
        post();
        const Event e = OneEvent(CONFCTRL_E_EVT_UPLOAD_PSTN_MISS_CALL_INFO_RESULT, before);
        EXPECT_EQ(e.p1, f.second);
        ASSERT_EQ(e.body.size(), sizeof(info));
        // The failure event returns the posted record itself. The comparison covers all of its
        // bytes, the zeroed ends of the text fields included, so a rebuilt record that lost
        // something would not pass.
        EXPECT_EQ(0, std::memcmp(e.body.data(), &info, sizeof(info)));
    }
}

// ---- vote gateway ----

CONFCTRL_S_VOTE_SERVICE_INFO VoteInfo(const Event &e)
{
    CONFCTRL_S_VOTE_SERVICE_INFO v{};
    // A body of another size, an empty one included, gives a record of zeros, so enabled then
    // reads as 0. Callers can use the fields without checking the size themselves.
    if (e.body.size() == sizeof(v)) {
        std::memcpy(&v, e.body.data(), sizeof(v));
    }
    return v;
}

TEST_F(RestServices, VoteStartGoesOutOnceTheConferenceSupportsIt)
{
    const uint32_t handle = Conference();
    // The global switch is turned on after the join, so the start triggered below is the one under
    // test. It needs this switch and the conference's supportVote together.
    OnWorker([] { (void)solvane_SetVoteEnable(1); });
    // The status publication's start, through the module's wiring.
    OnWorker([handle] {
        // The flag makes the start happen once. It is cleared first, in the same worker job, so
        // that solvane_StartVoteOnce does not take the vote as started already and skip the
        // request.
        g_bInitVoteStarted = 0;
        solvane_StartVoteOnce(solvane_GetConfBasicByHandle(handle));
    });
    Event e = OneEvent(CONFCTRL_E_EVT_CONFERENCE_VOTE_ENABLED_NOTIF, 0);
    EXPECT_EQ(e.p1, 0u);
    CONFCTRL_S_VOTE_SERVICE_INFO v = VoteInfo(e);
    EXPECT_EQ(v.enabled, 1u);
    EXPECT_EQ(v.isExistVote, 1u);
    EXPECT_STREQ(v.h5Url, "https://vote.example.test/h5/41");
    ASSERT_EQ(Sent(TestConfRest::kInitVote).size(), 1u);
    const HttpRequest r = Sent(TestConfRest::kInitVote)[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(Header(r, "authorization"), joinroad::kToken);
    EXPECT_EQ(Header(r, "x-app-id"), "2");
    EXPECT_EQ(Header(r, "content-type"), "application/json;charset=UTF-8");
    const Json::Value b = ParseJson(r.body);
    EXPECT_EQ(b["app_service_type"], "0");
    // In JSON the uuid goes out as it is, without the percent-encoding that the document query
    // needs. Encoding it here would name a different conference.
    EXPECT_EQ(b["app_service_id"], kUuid);
    // The members below are looked up by name, which needs an object, so the test stops here if
    // the nested part has another type.
    ASSERT_TRUE(b["app_service_ex_info"].isObject());
    EXPECT_EQ(b["app_service_ex_info"]["conf_id"], joinroad::kConfId);
    EXPECT_EQ(b["app_service_ex_info"]["participant_id"], joinroad::kOwnPid);

    // After a role switch it starts again, started before or not.
    ASSERT_EQ(0u, mav_confctrl_init_vote_after_switch_role(handle));
    // One event was seen before, so index 1 waits for the second. The request count of 2 shows
    // that the once flag set by the first start does not hold this call back.
    e = OneEvent(CONFCTRL_E_EVT_CONFERENCE_VOTE_ENABLED_NOTIF, 1);
    EXPECT_EQ(Sent(TestConfRest::kInitVote).size(), 2u);

    // Voting switched off, or no such conference: nothing goes out.
    ASSERT_EQ(0u, mav_confctrl_init_vote_after_switch_role(handle + 77));
    // With the switch off the same valid handle that worked above must send nothing. Both calls
    // still return 0, and the count staying at 2 after the drain is what proves it.
    OnWorker([] { (void)solvane_SetVoteEnable(0); });
    ASSERT_EQ(0u, mav_confctrl_init_vote_after_switch_role(handle));
    DrainEvents();
    EXPECT_EQ(Sent(TestConfRest::kInitVote).size(), 2u);
}

TEST_F(RestServices, VoteStartAnswerClassesEndInOneEvent)
{
    const uint32_t handle = Conference();
    OnWorker([] { (void)solvane_SetVoteEnable(1); });
    struct Case {
        const char *label;
        HttpResponse answer;
        uint32_t code;
        uint32_t enabled;
    };
    // The event's code tells how the request went, not what the gateway thought: error_code 7 in a
    // 200 answer still gives code 0 and enabled 1, with the 7 in the record. Unreadable text gives
    // 0xFFFFFFFF and leaves enabled at 1, while an empty body, an HTTP error or a time-out gives
    // enabled 0.
    const std::vector<Case> cases = {
        {"error text", Answer(200, R"({"error_code":7,"error_msg":"vote off"})"), 0, 1},
        {"malformed", Answer(200, "not json"), 0xFFFFFFFFu, 1},
        {"no body", Answer(200, ""), CONFCTRL_ERR_NO_RESULT_CODE, 0},
        {"HTTP 500", Answer(500, "{}"), CONFCTRL_ERR_HTTP_500, 0},
        {"HTTP 401", Answer(401, "{}"), CONFCTRL_ERR_HTTP_AUTH, 0},
        {"time-out, no other address", Stalled(), CONFCTRL_ERR_TIMEOUT, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        rest_.AnswerOnce("POST", TestConfRest::kInitVote, c.answer);
        const size_t before = Events(CONFCTRL_E_EVT_CONFERENCE_VOTE_ENABLED_NOTIF).size();
        const size_t sent = Sent(TestConfRest::kInitVote).size();
        ASSERT_EQ(0u, mav_confctrl_init_vote_after_switch_role(handle));
        const Event e = OneEvent(CONFCTRL_E_EVT_CONFERENCE_VOTE_ENABLED_NOTIF, before);
        EXPECT_EQ(e.p1, c.code);
        EXPECT_EQ(VoteInfo(e).enabled, c.enabled);
        // One request per row, the stalled one included: with no other address to try, a time-out
        // must not send the request to the same server again.
        EXPECT_EQ(Sent(TestConfRest::kInitVote).size(), sent + 1);
    }
    // Index 0 is the first event of the test, which belongs to the "error text" row. Keep that row
    // first, or move the index along with it.
    const Event last = Events(CONFCTRL_E_EVT_CONFERENCE_VOTE_ENABLED_NOTIF)[0];
    EXPECT_EQ(VoteInfo(last).errorCode, 7);
    EXPECT_STREQ(VoteInfo(last).errorMsg, "vote off");
    // A start that may be retried keeps a context until it ends. The count returning to 0 shows
    // that the failures and the time-out released theirs.
    EXPECT_EQ(ConfCtrl_RetryContextsInFlight(), 0u);
}

// A time-out goes to the management server's other addresses in list order,
// each once, the extra headers kept; the last time-out reaches the event.
TEST_F(RestServices, VoteStartFailsOverToTheListedAddresses)
{
    const uint32_t handle = Conference();
    OnWorker([] {
        (void)solvane_SetVoteEnable(1);
        (void)solvane_SetMidGatewayPath("");
    });
    // The first address is the name localhost and the listed ones are 127.0.0.1. Both reach the
    // same test server, so the Host header is what tells the attempts apart.
    UseMngServer("localhost");
    const std::string port = std::to_string(server_.Port());
    struct Case {
        const char *list;
        int stalls;
        std::vector<std::string> hosts;  // Host of each attempt
        uint32_t code;
    };
    const std::vector<Case> cases = {
        {"127.0.0.1", 1, {"localhost", "127.0.0.1"}, 0},
        {"127.0.0.1;127.0.0.1;127.0.0.1", 4, {"localhost", "127.0.0.1", "127.0.0.1", "127.0.0.1"},
         CONFCTRL_ERR_TIMEOUT},
        // An address the client cannot send to: the start still ends, with
        // the client's refusal.
        {"no such\nhost", 1, {"localhost"}, CONFCTRL_ERR_PARAM},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        OnWorker([&c] { solvane_SetUsgServerList(c.list); });
        // The single answers queue up, one per expected time-out. Once they are used up the
        // server's normal answer applies, which lets the first row succeed on its second attempt.
        for (int i = 0; i < c.stalls; ++i) {
            rest_.AnswerOnce("POST", TestConfRest::kInitVote, Stalled());
        }
        const size_t before = Events(CONFCTRL_E_EVT_CONFERENCE_VOTE_ENABLED_NOTIF).size();
        const size_t sent = Sent(TestConfRest::kInitVote).size();
        ASSERT_EQ(0u, mav_confctrl_init_vote_after_switch_role(handle));
        // The event comes after the last attempt. Time-outs in between must stay silent, or this
        // would pick up an early failure instead of the final code.
        const Event e = OneEvent(CONFCTRL_E_EVT_CONFERENCE_VOTE_ENABLED_NOTIF, before);
        EXPECT_EQ(e.p1, c.code);
        const auto reqs = Sent(TestConfRest::kInitVote);
        // The count has to match before the loop below indexes the list from sent onwards; a
        // missing attempt would otherwise be read past the end.
        ASSERT_EQ(reqs.size(), sent + c.hosts.size());
        for (size_t i = 0; i < c.hosts.size(); ++i) {
            const HttpRequest &r = reqs[sent + i];
            EXPECT_EQ(Header(r, "host"), c.hosts[i] + ":" + port) << i;
            EXPECT_EQ(Header(r, "authorization"), joinroad::kToken) << i;
            // A retry must repeat the first attempt's body exactly. It is compared with
            // reqs[sent], the first request of this row, not with one from an earlier row.
            EXPECT_EQ(r.body, reqs[sent].body) << i;
        }
        EXPECT_EQ(ConfCtrl_RetryContextsInFlight(), 0u);
    }
}

// No conference is joined, since the call takes the uuid and the type directly. Unlike most
// results here, the event carries a full record even after a time-out, with an empty nonce.
TEST_F(RestServices, VoteNonceEndsInItsEventWhateverTheAnswer)
{
    struct Case {
        const char *label;
        HttpResponse answer;
        uint32_t code;
        const char *nonce;
    };
    // An unreadable 200 answer counts as code 0 with an empty nonce, so the code alone does not
    // mean that there is a nonce to use. A nonce inside a 500 answer is ignored.
    const std::vector<Case> cases = {
        {"success", Answer(200, TestConfRest::NonceAnswer()), 0, "nonce-5e6f"},
        {"not json", Answer(200, "nonce?"), 0, ""},
        {"HTTP 500", Answer(500, R"({"nonce":"stale"})"), CONFCTRL_ERR_HTTP_500, ""},
        {"HTTP 429", Answer(429, ""), CONFCTRL_ERR_HTTP_429, ""},
        {"time-out", Stalled(), CONFCTRL_ERR_TIMEOUT, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        rest_.AnswerOnce("POST", TestConfRest::kNonce, c.answer);
        const size_t before = Events(CONFCTRL_E_EVT_CONFERENCE_QUERY_NONCE_BY_TYPE_RESULT).size();
        ASSERT_EQ(0u, mav_confctrl_query_vote_nonce("uuid-9", 4));
        const Event e = OneEvent(CONFCTRL_E_EVT_CONFERENCE_QUERY_NONCE_BY_TYPE_RESULT, before);
        EXPECT_EQ(e.p1, c.code);
        CONFCTRL_S_VOTE_NONCE_INFO n{};
        ASSERT_EQ(e.body.size(), sizeof(n));
        std::memcpy(&n, e.body.data(), sizeof(n));
        EXPECT_STREQ(n.nonce, c.nonce);
    }
    const HttpRequest r = Sent(TestConfRest::kNonce)[0];
    EXPECT_EQ(Header(r, "authorization"), joinroad::kToken);
    EXPECT_EQ(Header(r, "x-app-id"), "2");
    const Json::Value b = ParseJson(r.body);
    EXPECT_EQ(b["app_service_type"], "4");
    EXPECT_EQ(b["app_service_id"], "uuid-9");
}

// ---- projection and presence ----

TEST_F(RestServices, PairCodeGoesToTheGatewayAsAFormWithBasicCredentials)
{
    CONFCTRL_S_START_PROJECTION_PARAM p{};
    // The values hold characters with a meaning in a form: ampersand, equals sign, space and, in
    // verify_code, a plus. A plus sent bare would be read back as a space, so it has to become
    // %2B.
    std::strncpy(p.PairCode, "84 21&x", sizeof(p.PairCode) - 1);
    std::strncpy(p.IPAddress, "192.0.2.7", sizeof(p.IPAddress) - 1);
    std::strncpy(p.UniCode, "uni=1", sizeof(p.UniCode) - 1);
    std::strncpy(p.type, "board", sizeof(p.type) - 1);
    std::strncpy(p.random, "rnd", sizeof(p.random) - 1);
    std::strncpy(p.verify_code, "v+c", sizeof(p.verify_code) - 1);
    ASSERT_EQ(0u, mav_confctrl_start_projection(&p));
    Event e = OneEvent(CONFCTRL_E_EVT_START_PROJECTION_RESULT, 0);
    EXPECT_EQ(e.p1, 0u);
    CONFCTRL_S_PAIR_CODE_INFO info{};
    ASSERT_EQ(e.body.size(), sizeof(info));
    std::memcpy(&info, e.body.data(), sizeof(info));
    EXPECT_STREQ(info.ipAddress, "10.0.0.5");
    EXPECT_STREQ(info.tmpKey, "tmp-key-1");
    EXPECT_STREQ(info.terminalNumber, "T-77");
    EXPECT_STREQ(info.random, "r-9");
    EXPECT_STREQ(info.deviceType, "Board");
    EXPECT_STREQ(info.agent, "agent-x");
    EXPECT_STREQ(info.userId, "u-5");
    const HttpRequest r = Sent(TestConfRest::kPairCode)[0];
    EXPECT_EQ(r.method, "POST");
    // Basic credentials here are the Base64 form of the token alone, whereas the other services in
    // these tests get the token as plain header text.
    EXPECT_EQ(Header(r, "authorization"), "Basic " + TestConfRest::Base64(joinroad::kToken));
    EXPECT_EQ(r.body, "PairCode=84%2021%26x&IPAddress=192.0.2.7&UniCode=uni%3D1&type=board&random=rnd&verify_code=v%2Bc");

    // The server's resultCode is what the application sees, whatever the
    // status; only an answer without one tells its status, without record.
    struct Case {
        const char *label;
        HttpResponse answer;
        uint32_t code;
        bool record;
        const char *ip;
    };
    // A 403 with resultCode=17 gives 17 and the record, a 201 without a code gives 0 and the
    // record. Status 429 is the exception: its own code wins over resultCode=3 and no record
    // comes. An empty 200 is an error too, as there is no form to read.
    const std::vector<Case> cases = {
        {"200 with code", Answer(200, "resultCode=5&IPAddress=10.9.9.9"), 5, true, "10.9.9.9"},
        {"201 without code", Answer(201, "IPAddress=10.3.3.3"), 0, true, "10.3.3.3"},
        {"403 with code", Answer(403, "IPAddress=10.1.1.1&resultCode=17"), 17, true, "10.1.1.1"},
        {"500 with code 0", Answer(500, "resultCode=0"), 0, true, ""},
        {"403 without code", Answer(403, "IPAddress=10.2.2.2"), CONFCTRL_ERR_HTTP_AUTH, false, ""},
        {"404 not a form", Answer(404, "<html>gone</html>"), CONFCTRL_ERR_HTTP_OTHER, false, ""},
        {"500 empty", Answer(500, ""), CONFCTRL_ERR_HTTP_500, false, ""},
        {"200 empty", Answer(200, ""), CONFCTRL_ERR_JSON_MEMBER, false, ""},
        {"429 with code", Answer(429, "resultCode=3"), CONFCTRL_ERR_HTTP_429, false, ""},
        {"time-out", Stalled(), CONFCTRL_ERR_TIMEOUT, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        rest_.AnswerOnce("POST", TestConfRest::kPairCode, c.answer);
        const size_t before = Events(CONFCTRL_E_EVT_START_PROJECTION_RESULT).size();
        ASSERT_EQ(0u, mav_confctrl_start_projection(&p));
        e = OneEvent(CONFCTRL_E_EVT_START_PROJECTION_RESULT, before);
        EXPECT_EQ(e.p1, c.code);
        // The presence of the record is fixed before it is read, so the size check and the copy
        // below run only for rows that expect one.
        ASSERT_EQ(!e.body.empty(), c.record);
        if (c.record) {
            ASSERT_EQ(e.body.size(), sizeof(info));
            std::memcpy(&info, e.body.data(), sizeof(info));
            // The same code has to be in the event's parameter and in the record, so an
            // application may read either.
            EXPECT_EQ(info.resultCode, c.code);
            EXPECT_STREQ(info.ipAddress, c.ip);
        }
    }
}

TEST_F(RestServices, LocalProjectionAnswerClasses)
{
    CONFCTRL_S_LOCAL_PROJECTION_PARAM p{};
    std::strncpy(p.projection_code, "pc-1", sizeof(p.projection_code) - 1);
    std::strncpy(p.user_id, "u\"1", sizeof(p.user_id) - 1);
    std::strncpy(p.agent, "ag", sizeof(p.agent) - 1);
    std::strncpy(p.temp_key, "tmp-key-1", sizeof(p.temp_key) - 1);
    struct Case {
        const char *label;
        HttpResponse answer;
        uint32_t code;
        const char *confId;
        bool body;
    };
    // "MMC.31" becomes 100000031. A code text that maps to 0 gives code 0, yet the conference id
    // stays empty, so code 0 alone does not promise an id. A 403 with the bare number 5 counts as
    // having no code and gives its status. 429 keeps its own code even beside a server code, and
    // comes without a record.
    const std::vector<Case> cases = {
        {"success", Answer(200, TestConfRest::LocalProjectionAnswer()), 0, "123456", true},
        {"code that maps to 0", Answer(200, R"({"error_code":"MMC.0","conf_id":"x"})"), 0, "", true},
        {"server code", Answer(200, R"({"error_code":"MMC.31"})"), 100000031, "", true},
        {"malformed", Answer(200, "{{"), 0xFFFFFFFFu, "", true},
        {"201 record", Answer(201, TestConfRest::LocalProjectionAnswer()), 0, "123456", true},
        // A refusal that names the server's code gives that code, whatever
        // the status; one without a code text gives its status.
        {"500 server code", Answer(500, R"({"error_code":"MMC.31","conf_id":"y"})"), 100000031, "", true},
        {"401 code that maps to 0", Answer(401, R"({"error_code":"MMC.0"})"), 0, "", true},
        {"403 numeric code", Answer(403, R"({"error_code":5})"), CONFCTRL_ERR_HTTP_AUTH, "", false},
        {"404 not json", Answer(404, "<html>gone</html>"), CONFCTRL_ERR_HTTP_OTHER, "", false},
        {"HTTP 500", Answer(500, "{}"), CONFCTRL_ERR_HTTP_500, "", false},
        {"502 empty", Answer(502, ""), CONFCTRL_ERR_HTTP_OTHER, "", false},
        {"429 server code", Answer(429, R"({"error_code":"MMC.31"})"), CONFCTRL_ERR_HTTP_429, "", false},
        {"time-out", Stalled(), CONFCTRL_ERR_TIMEOUT, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        rest_.AnswerOnce("POST", TestConfRest::kLocalProjection, c.answer);
        const size_t before = Events(CONFCTRL_E_EVT_LOCAL_PROJECTION_RESULT).size();
        ASSERT_EQ(0u, mav_confctrl_loacl_projection(&p));
        const Event e = OneEvent(CONFCTRL_E_EVT_LOCAL_PROJECTION_RESULT, before);
        EXPECT_EQ(e.p1, c.code);
        // An event without a record is a valid outcome for the plain HTTP failures and the
        // time-out, so the copy below depends on the row and not on the code.
        ASSERT_EQ(!e.body.empty(), c.body);
        if (c.body) {
            CONFCTRL_S_LOCAL_PROJECTION_RESULT res{};
            ASSERT_EQ(e.body.size(), sizeof(res));
            std::memcpy(&res, e.body.data(), sizeof(res));
            EXPECT_STREQ(res.confId, c.confId);
        }
    }
    const HttpRequest r = Sent(TestConfRest::kLocalProjection)[0];
    EXPECT_EQ(Header(r, "x-auth-token"), joinroad::kToken);
    const Json::Value b = ParseJson(r.body);
    // The quote inside the user id has to be escaped in the body; it comes back as one character
    // after parsing.
    EXPECT_EQ(b["user_id"], "u\"1");
    EXPECT_EQ(b["temp_key"], "tmp-key-1");
    EXPECT_EQ(b["projection_code"], "pc-1");
    EXPECT_EQ(b["agent"], "ag");
}

TEST_F(RestServices, PresenceQueryEndsInExactlyOneEvent)
{
    CONFCTRL_S_PARTICIPANT_IN_CONF_PARAM p{};
    std::strncpy(p.confUuid, "u/1 2", sizeof(p.confUuid) - 1);
    std::strncpy(p.participantId, "p&1", sizeof(p.participantId) - 1);
    struct Case {
        const char *label;
        HttpResponse answer;
        uint32_t code;
        uint32_t inConf;
    };
    // The server's number is passed on as it is, so 2 stays 2 and is not reduced to 1. A missing
    // in_conf gives 0 with code 0, which looks the same as a plain "not in conference"; the
    // failures also give 0, but with their code.
    const std::vector<Case> cases = {
        {"in", Answer(200, TestConfRest::PresenceAnswer()), 0, 1},
        {"number", Answer(200, R"({"in_conf":2})"), 0, 2},
        {"missing", Answer(200, R"({"subject":"s"})"), 0, 0},
        {"not json", Answer(200, "yes"), CONFCTRL_ERR_JSON_PARSE, 0},
        {"no body", Answer(200, ""), CONFCTRL_ERR_NO_RESULT_CODE, 0},
        {"HTTP 401", Answer(401, "{}"), CONFCTRL_ERR_HTTP_AUTH, 0},
        {"time-out", Stalled(), CONFCTRL_ERR_TIMEOUT, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        rest_.AnswerOnce("GET", TestConfRest::kPresence, c.answer);
        const size_t before = Events(CONFCTRL_E_EVT_PARTICIPANT_IN_CONF_RESULT).size();
        ASSERT_EQ(0u, mav_confctrl_participant_in_conf(&p));
        const Event e = OneEvent(CONFCTRL_E_EVT_PARTICIPANT_IN_CONF_RESULT, before);
        EXPECT_EQ(e.p1, c.code);
        CONFCTRL_S_PARTICIPANT_IN_CONF res{};
        // The record comes with failures too, so its size is checked in every row before the copy.
        ASSERT_EQ(e.body.size(), sizeof(res));
        std::memcpy(&res, e.body.data(), sizeof(res));
        EXPECT_EQ(res.inConf, c.inConf);
    }
    const HttpRequest r = Sent(TestConfRest::kPresence)[0];
    // Each value is encoded by itself: "u/1 2" becomes u%2F1%202 and "p&1" becomes p%261, while
    // the ampersand between the parameters stays bare.
    EXPECT_EQ(r.query, "conf_uuid=u%2F1%202&participant_id=p%261");
    EXPECT_EQ(Header(r, "x-auth-token"), joinroad::kToken);
    EXPECT_EQ(ConfCtrl_RetryContextsInFlight(), 0u);
}

// ---- join authentication ----

TEST_F(RestServices, BasicConfInfoTakesTheLoggedInRandomThenTheClientParameters)
{
    // The test server is told the password that the call below will send. The two have to agree
    // for the random query to succeed and the second request to follow.
    rest_.SetConfPassword("pw 1");
    ASSERT_EQ(0u, mav_confctrl_query_basic_conf_info("9876543", "pw 1"));
    // Two requests run one after the other, but the application gets a single result event, once
    // the client parameters are in. Its record joins values from both answers.
    const Event e = OneEvent(CONFCTRL_E_EVT_LOGINED_GET_CONF_RESULT, 0);
    EXPECT_EQ(e.p1, 0u);
    CONFCTRL_S_LOGINED_CONF_INFO info{};
    ASSERT_EQ(e.body.size(), sizeof(info));
    std::memcpy(&info, e.body.data(), sizeof(info));
    EXPECT_STREQ(info.impu, "sip:u@example.test");
    EXPECT_STREQ(info.passwd, "pw-secret");
    EXPECT_STREQ(info.vmrConfId, "vmr-42");
    EXPECT_EQ(info.item9, 1u);
    // From the random query before it.
    EXPECT_STREQ(info.subject, "Weekly sync");
    EXPECT_EQ(info.startTime, 1766900000000ull);
    EXPECT_EQ(info.length, 3600u);

    // at() throws when the request is missing, which fails the test cleanly, while [0] on an empty
    // list would be undefined.
    const HttpRequest random = Sent(TestConfRest::kAuthConf).at(0);
    EXPECT_EQ(random.method, "GET");
    EXPECT_EQ(random.query, "conferenceID=9876543&guestWaiting=0");
    EXPECT_EQ(Header(random, "x-password"), "pw 1");
    const HttpRequest params = Sent(TestConfRest::kClientParams).at(0);
    EXPECT_EQ(params.method, "POST");
    EXPECT_EQ(params.query, "client=Corvex_PC&register=0");
    // This is where the two requests meet: the random "rnd-abc+1" from the first answer goes into
    // the second body, with its plus encoded as %2B.
    EXPECT_EQ(params.body, "random=rnd-abc%2B1");
    EXPECT_EQ(Header(params, "authorization"), joinroad::kToken);
    EXPECT_EQ(Header(params, "content-type"), "application/x-www-form-urlencoded;charset=UTF-8");
    // Each request reported its URL under the join watch's event; no link
    // creation is reported.
    const std::string port = std::to_string(server_.Port());
    const std::vector<Event> urls = Events(CONFCTRL_E_EVT_CONFCTRL_JOIN_CONF_ACTION_NOTIFY);
    ASSERT_EQ(urls.size(), 2u);
    // The event's length counts the closing zero byte, so the expected text needs one too. It is
    // added as a one-character string because appending "\0" as a literal would add nothing.
    EXPECT_EQ(urls[0].body, "https://127.0.0.1:" + port +
                                "/v1/mmc/management/conferences/authConf?conferenceID=9876543&guestWaiting=0" +
                                std::string(1, '\0'));
    EXPECT_EQ(urls[1].body, "https://127.0.0.1:" + port +
                                "/v1/mmc/control/conferences/clientParams?client=Corvex_PC&register=0" +
                                std::string(1, '\0'));
    for (const Event &e : urls) {
        EXPECT_EQ(e.p1, 0u);
        EXPECT_EQ(e.p2, 0u);
    }
    EXPECT_TRUE(Events(CONFCTRL_E_EVT_CONFCTRL_WEBSOCKT_CREATE_INFO_NOTIFY).empty());
}

TEST_F(RestServices, ClientParametersGoToTheirOwnPortNotTheManagementPort)
{
    // A port that refuses connections stands for the fixed port; the
    // management port, where the random query goes, is the server's.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t alen = sizeof(a);
    // The port is still 0 in the address, so the system picks a free one, and getsockname reads it
    // back into the same record. The socket never listens, so connections are refused; keeping it
    // open until the event has arrived stops anyone else from taking the port.
    ASSERT_EQ(0, ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof(a)));
    ASSERT_EQ(0, ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &alen));
    // Replaces the port that SetUp had set to the test server's own. The address field holds
    // network byte order, so it is converted first; TearDown puts the override back.
    solvane_SetClientParamsPortForTest(ntohs(a.sin_port));
    rest_.SetConfPassword("pw 1");
    ASSERT_EQ(0u, mav_confctrl_query_basic_conf_info("9876543", "pw 1"));
    const Event e = OneEvent(CONFCTRL_E_EVT_LOGINED_GET_CONF_RESULT, 0);
    ::close(fd);
    EXPECT_NE(e.p1, 0u);
    EXPECT_TRUE(e.body.empty());
    // The random query reached the management port, which shows that the failure comes from the
    // second step. No client-parameter request may show up at this server, or the wrong port was
    // used.
    EXPECT_EQ(Sent(TestConfRest::kAuthConf).size(), 1u);
    EXPECT_TRUE(Sent(TestConfRest::kClientParams).empty());
    const std::vector<Event> urls = Events(CONFCTRL_E_EVT_CONFCTRL_JOIN_CONF_ACTION_NOTIFY);
    ASSERT_EQ(urls.size(), 2u);
    // The URL is reported although nothing accepted the connection, so this event tells where a
    // request was headed, not that it arrived.
    EXPECT_EQ(urls[1].body, "https://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) +
                                "/v1/mmc/control/conferences/clientParams?client=Corvex_PC&register=0" +
                                std::string(1, '\0'));
}

TEST_F(RestServices, BasicConfInfoFailuresEndInOneEventWithoutRecord)
{
    rest_.SetConfPassword("pw 1");
    struct Case {
        const char *label;
        const char *path;
        const char *method;
        HttpResponse answer;
        uint32_t code;
        size_t paramsRequests;  // client-parameter requests it makes
    };
    // When the random step fails, the second request must not be sent, hence 0 in the last column.
    // The rows on the second step leave the first to its normal answer. The 12 items are the
    // children directly under the root, the nested h not counted, and give code 1. "MMC.12"
    // becomes 100000012.
    const std::vector<Case> cases = {
        {"random refused", TestConfRest::kAuthConf, "GET", Answer(403, R"({"error_code":"MMC.12","error_msg":"no"})"),
         100000012, 0},
        {"random 500 without code", TestConfRest::kAuthConf, "GET", Answer(500, "{}"), CONFCTRL_ERR_HTTP_500, 0},
        {"random malformed", TestConfRest::kAuthConf, "GET", Answer(200, "<x/>"), CONFCTRL_ERR_JSON_PARSE, 0},
        {"random time-out", TestConfRest::kAuthConf, "GET", Stalled(), CONFCTRL_ERR_TIMEOUT, 0},
        {"params not XML", TestConfRest::kClientParams, "POST", Answer(200, "{}"), CONFCTRL_ERR_PWD_XML, 1},
        {"params 12 items", TestConfRest::kClientParams, "POST",
         Answer(200, "<r><a/><b/><c/><d/><e/><f/><g><h/></g><i>1</i><j>1</j><k>1</k><l/><m>1</m></r>"), 1, 1},
        {"params 500", TestConfRest::kClientParams, "POST", Answer(500, ""), CONFCTRL_ERR_HTTP_500, 1},
        {"params time-out", TestConfRest::kClientParams, "POST", Stalled(), CONFCTRL_ERR_TIMEOUT, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        rest_.AnswerOnce(c.method, c.path, c.answer);
        const size_t before = Events(CONFCTRL_E_EVT_LOGINED_GET_CONF_RESULT).size();
        // Counted per row because earlier rows have already sent such requests; the check at the
        // end compares the increase with the row's last column.
        const size_t params = Sent(TestConfRest::kClientParams).size();
        ASSERT_EQ(0u, mav_confctrl_query_basic_conf_info("9876543", "pw 1"));
        const Event e = OneEvent(CONFCTRL_E_EVT_LOGINED_GET_CONF_RESULT, before);
        EXPECT_EQ(e.p1, c.code);
        EXPECT_TRUE(e.body.empty());
        EXPECT_EQ(Sent(TestConfRest::kClientParams).size(), params + c.paramsRequests);
    }
    // Without a password only the language goes with the random query.
    ASSERT_EQ(0u, mav_confctrl_query_basic_conf_info("9876543", ""));
    (void)OneEvent(CONFCTRL_E_EVT_LOGINED_GET_CONF_RESULT, cases.size());
    const HttpRequest last = Sent(TestConfRest::kAuthConf).back();
    EXPECT_EQ(Header(last, "x-password"), "<none>");
    EXPECT_EQ(Header(last, "accept-language"), "Zh-CN");
}

// Body reader of the random result: the heap error text while it lives.
void ReadRandom(Event &e, const void *body, uint32_t len)
{
    if (e.id != CONFCTRL_E_EVT_LINK_CONF_RANDOM_RESULT || len < sizeof(CONFCTRL_S_LINK_CONF_RANDOM_RESULT)) {
        return;
    }
    CONFCTRL_S_LINK_CONF_RANDOM_RESULT r{};
    std::memcpy(&r, body, sizeof(r));
    // The error text is a separate heap block behind a pointer in the record, so it is copied
    // here, inside the callback. A null pointer is stored as "<null>" to keep it apart from an
    // empty text.
    e.arrays.push_back(r.errorMsg != nullptr ? r.errorMsg : "<null>");
}

TEST_F(RestServices, LinkRandomGoesToTheAnonymousServer)
{
    // Takes the place of the file-list reader for this test and has to be set before the first
    // request, since the text can't be fetched afterwards.
    joinroad::g_bodyReader = &ReadRandom;
    rest_.SetConfPassword("guest pw");
    // The anonymous server gets the name localhost while the management server stays at 127.0.0.1.
    // The Host check at the end of each row can therefore tell which of the two settings was used.
    OnWorker([this] {
        ConfServerParam anon{};
        std::strncpy(anon.server_addr, "localhost", sizeof(anon.server_addr) - 1);
        anon.port = server_.Port();
        (void)AnonymousSetServerParams(&anon);
    });
    struct Case {
        const char *label;
        uint32_t isLogined;
        const char *path;
        HttpResponse answer;
        uint32_t code;
        const char *random;
        const char *errorMsg;
        bool body;
    };
    // Only the value 1 selects the logged-in path; 2 goes the anonymous way like 0. Yet the
    // logged-in row also has to reach the anonymous server. A server code clears the random that
    // came with it, while a 404 without a code keeps it: check the code before using the random.
    // 429 and the time-out bring no record.
    const std::vector<Case> cases = {
        {"anonymous", 0, TestConfRest::kAnonymousAuth, Answer(200, TestConfRest::RandomAnswer()), 0, "rnd-abc+1",
         "<null>", true},
        {"isLogined 2 is anonymous", 2, TestConfRest::kAnonymousAuth, Answer(200, TestConfRest::RandomAnswer()), 0,
         "rnd-abc+1", "<null>", true},
        {"logged in", 1, TestConfRest::kAuthConf, Answer(200, TestConfRest::RandomAnswer()), 0, "rnd-abc+1",
         "<null>", true},
        {"server code", 0, TestConfRest::kAnonymousAuth,
         Answer(200, R"({"error_code":"MMC.12","error_msg":"expired","random":"r"})"), 100000012, "", "expired",
         true},
        {"404 without code", 0, TestConfRest::kAnonymousAuth, Answer(404, TestConfRest::RandomAnswer()),
         CONFCTRL_ERR_HTTP_OTHER, "rnd-abc+1", "<null>", true},
        {"malformed", 0, TestConfRest::kAnonymousAuth, Answer(200, "[]"), CONFCTRL_ERR_JSON_PARSE, "", "<null>",
         true},
        {"429", 0, TestConfRest::kAnonymousAuth, Answer(429, ""), CONFCTRL_ERR_HTTP_429, "", "", false},
        {"time-out", 0, TestConfRest::kAnonymousAuth, Stalled(), CONFCTRL_ERR_TIMEOUT, "", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        rest_.AnswerOnce("GET", c.path, c.answer);
        // The path differs between rows, so the count is taken for this row's own path.
        const size_t sent = Sent(c.path).size();
        const size_t before = Events(CONFCTRL_E_EVT_LINK_CONF_RANDOM_RESULT).size();
        CONFCTRL_S_LINK_CONF_RANDOM_PARAM p{};
        std::strncpy(p.conferenceID, "9876543", sizeof(p.conferenceID) - 1);
        std::strncpy(p.password, "guest pw", sizeof(p.password) - 1);
        p.isLogined = c.isLogined;
        ASSERT_EQ(0u, mav_confctrl_get_link_conf_random(&p));
        const Event e = OneEvent(CONFCTRL_E_EVT_LINK_CONF_RANDOM_RESULT, before);
        EXPECT_EQ(e.p1, c.code);
        ASSERT_EQ(!e.body.empty(), c.body);
        if (c.body) {
            CONFCTRL_S_LINK_CONF_RANDOM_RESULT r{};
            ASSERT_EQ(e.body.size(), sizeof(r));
            std::memcpy(&r, e.body.data(), sizeof(r));
            EXPECT_STREQ(r.random, c.random);
            // One entry shows that the reader ran for this event. The error text is compared
            // through that copy, because the pointer in the record is no longer valid at this
            // point.
            ASSERT_EQ(e.arrays.size(), 1u);
            EXPECT_EQ(e.arrays[0], c.errorMsg);
        }
        ASSERT_EQ(Sent(c.path).size(), sent + 1);
        const HttpRequest r = Sent(c.path).back();
        EXPECT_EQ(Header(r, "x-password"), "guest pw");
        EXPECT_EQ(Header(r, "host"), "localhost:" + std::to_string(server_.Port()));
    }
}

TEST_F(RestServices, UserTokenAndLinkJoinAuthUseTheRequestsOwnServer)
{
    rest_.SetConfPassword("guest pw");
    ConfServerParam server{};
    std::strncpy(server.server_addr, "localhost", sizeof(server.server_addr) - 1);
    server.port = server_.Port();

    CONFCTRL_S_USER_TOKEN_PARAM t{};
    std::strncpy(t.conferenceID, "98 76", sizeof(t.conferenceID) - 1);
    std::strncpy(t.password, "guest pw", sizeof(t.password) - 1);
    std::strncpy(t.random, "r\"1", sizeof(t.random) - 1);
    std::strncpy(t.loginAccount, "acc", sizeof(t.loginAccount) - 1);
    std::strncpy(t.name, "Ada", sizeof(t.name) - 1);
    t.server = server;
    CONFCTRL_S_LINK_JOIN_AUTH_PARAM l{};
    std::strncpy(l.conferenceID, "9876543", sizeof(l.conferenceID) - 1);
    std::strncpy(l.password, "guest pw", sizeof(l.password) - 1);
    l.server = server;

    ASSERT_EQ(0u, mav_confctrl_query_user_token(&t));
    Event e = OneEvent(CONFCTRL_E_EVT_QUERY_USER_TOKEN_RESULT, 0);
    EXPECT_EQ(e.p1, 0u);
    CONFCTRL_S_USER_TOKEN_RESULT tok{};
    ASSERT_EQ(e.body.size(), sizeof(tok));
    std::memcpy(&tok, e.body.data(), sizeof(tok));
    EXPECT_STREQ(tok.wssToken, "wss-tok-1");
    EXPECT_EQ(tok.confModeNotCommon, 1u);
    EXPECT_STREQ(tok.password, "host-pw");
    EXPECT_STREQ(tok.tmpLoginAccount, "tl-1");
    HttpRequest r = Sent(TestConfRest::kUserToken).at(0);
    // The conference id goes into the query with its space encoded, while the other values travel
    // in the JSON body.
    EXPECT_EQ(r.query, "conferenceID=98%2076");
    EXPECT_EQ(Header(r, "host"), "localhost:" + std::to_string(server_.Port()));
    Json::Value b = ParseJson(r.body);
    EXPECT_EQ(b["random"], "r\"1");
    // The user token request carries the password in its body; the link join authentication below
    // sends it in the x-password header instead.
    EXPECT_EQ(b["password"], "guest pw");
    EXPECT_EQ(b["name"], "Ada");
    EXPECT_EQ(b["loginAccount"], "acc");

    ASSERT_EQ(0u, mav_confctrl_link_join_auth_conf(&l));
    e = OneEvent(CONFCTRL_E_EVT_LINK_JOIN_AUTH_CONF_RESULT, 0);
    EXPECT_EQ(e.p1, 0u);
    CONFCTRL_S_LINK_JOIN_AUTH_RESULT auth{};
    ASSERT_EQ(e.body.size(), sizeof(auth));
    std::memcpy(&auth, e.body.data(), sizeof(auth));
    EXPECT_STREQ(auth.random, "r-2");
    EXPECT_STREQ(auth.confID, "9876543");
    r = Sent(TestConfRest::kLinkJoinAuth).at(0);
    EXPECT_EQ(Header(r, "x-password"), "guest pw");
    EXPECT_EQ(Header(r, "accept-language"), "Zh-CN");

    // Answer classes of both: a refused password comes with the record.
    struct Case {
        const char *label;
        bool token;
        HttpResponse answer;
        uint32_t code;
        bool body;
    };
    // returnCode is a plain number here and still counts, unlike error_code elsewhere: 71002
    // becomes 100000000 + 71002 = 100071002. Two rows share the label "malformed" but differ:
    // unreadable text gives the parse code, an empty answer to the link authentication gives
    // CONFCTRL_ERR_PARAM. The record comes even with a 500, but not with 429 or a time-out.
    const std::vector<Case> cases = {
        {"refused", true, Answer(200, R"({"returnCode":71002,"wssToken":"w"})"), 100071002, true},
        {"refused", false, Answer(200, R"({"returnCode":71002})"), 100071002, true},
        {"500 without code", true, Answer(500, "{}"), CONFCTRL_ERR_HTTP_500, true},
        {"500 without code", false, Answer(500, "{}"), CONFCTRL_ERR_HTTP_500, true},
        {"malformed", true, Answer(200, "x"), CONFCTRL_ERR_JSON_PARSE, true},
        {"malformed", false, Answer(200, ""), CONFCTRL_ERR_PARAM, true},
        {"429", true, Answer(429, ""), CONFCTRL_ERR_HTTP_429, false},
        {"time-out", false, Stalled(), CONFCTRL_ERR_TIMEOUT, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.token ? "token: " : "link auth: ") + c.label);
        // The flag chooses event id, method, path and call together. They have to stay in step, or
        // the scripted answer would wait on one path while the request goes to the other.
        const uint32_t id = c.token ? CONFCTRL_E_EVT_QUERY_USER_TOKEN_RESULT : CONFCTRL_E_EVT_LINK_JOIN_AUTH_CONF_RESULT;
        rest_.AnswerOnce(c.token ? "POST" : "GET", c.token ? TestConfRest::kUserToken : TestConfRest::kLinkJoinAuth,
                         c.answer);
        const size_t before = Events(id).size();
        ASSERT_EQ(0u, c.token ? mav_confctrl_query_user_token(&t) : mav_confctrl_link_join_auth_conf(&l));
        e = OneEvent(id, before);
        EXPECT_EQ(e.p1, c.code);
        EXPECT_EQ(!e.body.empty(), c.body);
    }
}

}  // namespace
