// Conference management over HTTPS when item 115 is set, end to end through
// the public API against the test server's management routes: the wire of
// each request, the result event of every answer class, and the list that
// follows a successful change.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <json/json.h>

#include "confctrl_api_conf.h"
#include "confctrl_common.h"
#include "confctrl_error.h"
#include "confctrl_events.h"
#include "join_road_fixture.h"
#include "mav_cfg.h"
#include "mav_cfg_items.h"
#include "solvane_settings_link.h"
#include "json_kind.h"
#include "test_conf_rest_manage.h"

namespace {

using confctrl_test::HttpRequest;
using confctrl_test::HttpResponse;
using confctrl_test::TestConfRestManage;
using joinroad::Event;

// Runs booking, query, modification, cancellation and meeting room calls with local takeover on,
// and compares both ends: the HTTP requests the test server recorded and the events the module
// reported. A test may script the next answer with AnswerOnce, then calls the API and takes an
// event by its id and zero-based index with OneEvent. The export's return value tells whether the
// call was accepted, the event how it ended. ReadRecords turns event bodies into strings while
// they are held, so tests compare text and not memory. SetUp provides server address, tokens and
// request budget, which single tests then change.
constexpr const char *kJwt = "jwt-local-1";

// Ids and types of the records a result carries, read while it is held.
void ReadRecords(Event &e, const void *body, uint32_t len)
{
    // Each branch checks the length against its own struct before reading, so a result with an
    // empty or short body adds nothing and e.arrays stays empty. The booking failures below rely
    // on that. Ids without a branch are ignored.
    if (e.id == CONFCTRL_E_EVT_GET_CONF_LIST_RESULT && len >= sizeof(CONFCTRL_S_CONF_LIST_RESULT)) {
        CONFCTRL_S_CONF_LIST_RESULT list{};
        std::memcpy(&list, body, sizeof(list));
        // One string per conference: id 7100001 with type 0 becomes "7100001|0". A count of zero
        // leaves the vector empty.
        for (uint32_t i = 0; i < list.count; ++i) {
            e.arrays.push_back(std::string(list.confInfos[i].conferenceID) + "|" +
                               std::to_string(list.confInfos[i].confType));
        }
    } else if ((e.id == CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT || e.id == CONFCTRL_E_EVT_MODIFY_CONF_RESULT) &&
               len >= sizeof(CONFCTRL_S_CONF_INFO)) {
        // Booking and modification report the same struct, so one branch serves both: id, subject,
        // chair password and guest password in one string.
        const auto *c = static_cast<const CONFCTRL_S_CONF_INFO *>(body);
        e.arrays.push_back(std::string(c->conferenceID) + "|" + c->subject + "|" + c->chairPassword + "|" +
                           c->guestPassword);
    } else if (e.id == CONFCTRL_E_EVT_GET_CONF_INFO_RESULT && len >= sizeof(CONFCTRL_S_CONF_INFO_RESULT)) {
        const auto *r = static_cast<const CONFCTRL_S_CONF_INFO_RESULT *>(body);
        // The conference comes first and the attendees follow in their order, so a test can
        // compare the complete details as one vector.
        e.arrays.push_back(std::string(r->confInfo.conferenceID) + "|" + r->confInfo.subject + "|" +
                           r->confInfo.scheduserUUID);
        // A count that comes with a null attendee pointer is read as no attendees.
        for (uint32_t i = 0; i < r->attendeeCount && r->attendees != nullptr; ++i) {
            const CONFCTRL_S_ATTENDEE &a = r->attendees[i];
            e.arrays.push_back(std::string(a.number) + "|" + a.name + "|" + std::to_string(a.role) + "|" +
                               a.thirdAccount + "|" + a.corpId + "|" + std::to_string(a.attendeeType));
        }
    } else if (e.id == CONFCTRL_E_EVT_GET_VMR_LIST_RESULT && len >= sizeof(CONFCTRL_S_VMR_INFO)) {
        const auto *v = static_cast<const CONFCTRL_S_VMR_INFO *>(body);
        // Reads one room. A zeroed record gives "||0", the text that the failed list queries
        // expect.
        e.arrays.push_back(std::string(v->vmrName) + "|" + v->vmrConfId + "|" + std::to_string(v->maxParties));
    } else if (e.id == CONFCTRL_E_EVT_DELETE_CONF_RESULT && len >= sizeof(CONFCTRL_S_DELETE_CONF_RESULT)) {
        const auto *d = static_cast<const CONFCTRL_S_DELETE_CONF_RESULT *>(body);
        // The brackets keep an empty id visible: a result without one reads "[]0".
        e.arrays.push_back(std::string("[") + d->conferenceID + "]" + std::to_string(d->result));
    }
}

// Sets status and body and leaves the other fields at their defaults. Tests that need a stalled
// answer fill in HttpResponse themselves.
HttpResponse Reply(int status, const std::string &body)
{
    HttpResponse r;
    r.status = status;
    r.body = body;
    return r;
}

// A test starts with takeover on, with the same two tokens set at the server and in the module,
// and with the test server as management server. No link is started here.
class LocalConfManage : public joinroad::JoinRoadFixture {
protected:
    // The order counts: routes and body reader are in place before the base set-up, so nothing can
    // arrive ahead of them. The module's settings follow it, because they are made in a worker
    // turn.
    void SetUp() override
    {
        rest_.SetTokens(joinroad::kToken, kJwt);
        rest_.Install();
        joinroad::g_bodyReader = &ReadRecords;
        JoinRoadFixture::SetUp();
        // A small budget lets a stalled request time out soon, which the resend test depends on.
        // The shut-down test raises it for the opposite reason.
        ConfCtrl_SetHttpRequestBudgetForTest(2);
        OnWorker([this] {
            // Only the management server is filled in, with null for the others, as the requests
            // of these tests go there.
            ConfServerParam mng{};
            std::strncpy(mng.server_addr, "127.0.0.1", sizeof(mng.server_addr) - 1);
            mng.port = server_.Port();
            (void)solvane_ConfigConfCtrlAndMngServer(nullptr, &mng, nullptr);
            (void)solvane_SetTokenCache(joinroad::kToken, kJwt, "rest-test/1.0", "dev-1");
        });
        ASSERT_EQ(0, MavSetGlobalInt32Cfg(MAV_CFG_ITEM_LOCAL_TAKEOVER, 1));
    }

    // The reader is a global hook, so it must not stay set for other tests. It is removed after
    // the base tear-down, since events can still come in until then.
    void TearDown() override
    {
        ConfCtrl_SetHttpRequestBudgetForTest(0);
        JoinRoadFixture::TearDown();
        joinroad::g_bodyReader = nullptr;
    }



    // Fills in size, length, start time and subject and leaves the rest zero. That is where many
    // of the zeros, false values and empty texts in the expected booking body come from. The
    // return value covers acceptance alone; the outcome follows as an event.
    uint32_t Book(const char *subject)
    {
        CONFCTRL_S_BOOK_CONF_PARAM b{};
        b.size = 5;
        b.length = 60;
        std::strncpy(b.startTime, "2026-12-29 09:00", sizeof(b.startTime) - 1);
        std::strncpy(b.basic.subject, subject, sizeof(b.basic.subject) - 1);
        return mav_confctrl_book_conf(&b);
    }

    // Returns a copy in order of arrival. It does not grow with later requests, so the tests call
    // it again after a step.
    std::vector<HttpRequest> To(const char *path) { return server_.RequestsTo(path); }

    // Built from the base fixture's server_, which exists by then because a base is constructed
    // before the members of the derived class.
    TestConfRestManage rest_{server_};
};

// Book, query, modify and cancel: each over HTTPS with both tokens, each
// success followed by the list of what the server now holds.
TEST_F(LocalConfManage, ChangesGoOverHttpsAndRefreshTheList)
{
    // List events are counted over the whole test: index 0 follows the booking, 1 the modification
    // and 2 the cancellation. The query in between takes no index.
    const uint32_t list = CONFCTRL_E_EVT_GET_CONF_LIST_RESULT;
    ASSERT_EQ(0u, Book("Design review"));
    Event booked = OneEvent(CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT, 0);
    EXPECT_EQ(booked.p1, 0u);
    ASSERT_EQ(booked.arrays.size(), 1u);
    // The service's record, not the request's subject; every password role
    // but chair is read as the guest's, the last one kept.
    EXPECT_EQ(booked.arrays[0], "7100001|Held subject 7100001|chair-7100001|audience-7100001");
    // The list event is awaited before the requests are read; otherwise the GET of the refresh
    // might not be among them yet.
    Event refreshed = OneEvent(list, 0);
    EXPECT_EQ(refreshed.p1, 0u);
    EXPECT_EQ(refreshed.arrays, std::vector<std::string>{"7100001|0"});

    auto posts = To(TestConfRestManage::kConferences);
    // Booking and list use the same path, so the count covers the POST and the GET after it.
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].method, "POST");
    EXPECT_EQ(posts[0].headers["x-jwt-authorization"], kJwt);
    EXPECT_EQ(posts[0].headers["x-auth-token"], joinroad::kToken);
    const Json::Value sent = JsonOf(posts[0].body);
    // The whole booking as the service reads it, with the user token.
    Json::Value bookWant = JsonOf(
        R"({"attendees":[],"concurrentParticipants":0,"confConfigInfo":{"allowGuestStartConf":false,)"
        R"("callInRestriction":0,"confExtendProperties":[{"propertyKey":"autoPublishSummary",)"
        R"("propertyValue":false},{"propertyKey":"supportMultiShare","propertyValue":false},)"
        R"({"propertyKey":"forbiddenScreenShots","propertyValue":false},{"propertyKey":"supportWatermark",)"
        R"("propertyValue":false},{"propertyKey":"enableDataGuardAudio","propertyValue":false},)"
        R"({"propertyKey":"enableDataGuardVideo","propertyValue":false}],"defaultSummaryState":0,)"
        R"("enableWaitingRoom":false,"isExperienceConf":false,"isGuestFreePwd":false,"isSendCalendar":false,)"
        R"("isSendNotify":false,"isSendSms":false,"scheduleOnly":false,"supportSummary":0,"supportTerminal":0,)"
        R"("vmrIDType":0},"confResType":0,"confType":"FUTURE","conferenceType":0,"groupuri":"",)"
        R"("immediatelyConfStartMode":0,"isAutoRecord":0,"language":"zh-CN","length":60,"mediaTypes":"",)"
        R"("multiStreamFlag":0,"recordAuxStream":0,"recordType":0,"size":5,"startTime":"2026-12-29 09:00",)"
        R"("subject":"Design review","timeZoneID":"56","vmrFlag":0,"vmrID":"","welcomeVoiceEnable":0})");
    // The token is a constant of the fixture, so it is added here and not written into the raw
    // text.
    bookWant["token"] = joinroad::kToken;
    // The comparison covers the complete body, so a field added to the booking request has to be
    // added to the expected text as well.
    EXPECT_EQ(ValueText(bookWant), ValueText(sent));
    EXPECT_EQ(posts[1].method, "GET");
    // The refresh after a change asks for up to 200 conferences from the start. The fetch after a
    // new token, in the last test, asks for 10.
    EXPECT_EQ(posts[1].query, "offset=0&limit=200");
    EXPECT_EQ(posts[1].headers["x-jwt-authorization"], kJwt);

    CONFCTRL_S_GET_CONF_INFO_PARAM q{};
    std::strncpy(q.conferenceID, "7100001", sizeof(q.conferenceID) - 1);
    // A flag that is neither 0 nor 1. It comes back as 1 in p2, so the event carries a yes or no
    // and not the number given.
    q.isQueryBySDK = 7;
    ASSERT_EQ(0u, mav_confctrl_get_conf_info(&q));
    Event info = OneEvent(CONFCTRL_E_EVT_GET_CONF_INFO_RESULT, 0);
    EXPECT_EQ(info.p1, 0u);
    EXPECT_EQ(info.p2, 1u);
    // The details read on this road as on the management link.
    EXPECT_EQ(info.arrays, (std::vector<std::string>{"7100001|Held subject 7100001|uuid-organiser-7100001",
                                                     "+861007100001|Organiser 7100001|1|||1",
                                                     "+861017100001|Guest 7100001|0|acct-guest|corp-2|2"}));
    ASSERT_EQ(To(TestConfRestManage::kConfDetail).size(), 1u);
    EXPECT_EQ(To(TestConfRestManage::kConfDetail)[0].query, "conferenceID=7100001");

    // Start time and length are left out. They go as "" and 0 in the body and are not filled in
    // from the earlier booking.
    CONFCTRL_S_MODIFY_CONF_PARAM m{};
    std::strncpy(m.conferenceID, "7100001", sizeof(m.conferenceID) - 1);
    std::strncpy(m.basic.subject, "Design review 2", sizeof(m.basic.subject) - 1);
    m.size = 6;
    ASSERT_EQ(0u, mav_confctrl_modify_conf(&m));
    Event modified = OneEvent(CONFCTRL_E_EVT_MODIFY_CONF_RESULT, 0);
    EXPECT_EQ(modified.p1, 0u);
    ASSERT_EQ(modified.arrays.size(), 1u);
    // The subject is the one the server holds, although the request asked for "Design review 2":
    // the result is built from the answer.
    EXPECT_EQ(modified.arrays[0], "7100001|Held subject 7100001|chair-7100001|audience-7100001");
    // The whole modification: the conference named, the rest as asked.
    Json::Value modWant = JsonOf(
        R"({"attendees":[],"concurrentParticipants":0,"confConfigInfo":{"allowGuestStartConf":false,)"
        R"("callInRestriction":0,"confExtendProperties":[{"propertyKey":"autoPublishSummary",)"
        R"("propertyValue":false},{"propertyKey":"supportMultiShare","propertyValue":false},)"
        R"({"propertyKey":"forbiddenScreenShots","propertyValue":false},{"propertyKey":"supportWatermark",)"
        R"("propertyValue":false},{"propertyKey":"enableDataGuardAudio","propertyValue":false},)"
        R"({"propertyKey":"enableDataGuardVideo","propertyValue":false}],"defaultSummaryState":0,)"
        R"("enableWaitingRoom":false,"isExperienceConf":false,"isGuestFreePwd":false,"isSendCalendar":false,)"
        R"("isSendNotify":false,"isSendSms":false,"scheduleOnly":false,"supportSummary":0,"supportTerminal":0,)"
        R"("vmrIDType":0},"confResType":0,"confType":"FUTURE","conferenceID":"7100001","conferenceType":0,)"
        R"("groupuri":"","immediatelyConfStartMode":0,"isAutoRecord":0,"language":"zh-CN","length":0,)"
        R"("mediaTypes":"","multiStreamFlag":0,"recordAuxStream":0,"recordType":0,"size":6,"startTime":"",)"
        R"("subject":"Design review 2","timeZoneID":"56","vmrFlag":0,"vmrID":"","welcomeVoiceEnable":0})");
    modWant["token"] = joinroad::kToken;
    // Index 2 is the PUT, after the POST and GET of the booking. The details query went to another
    // path and does not count here.
    EXPECT_EQ(ValueText(modWant), ValueText(JsonOf(To(TestConfRestManage::kConferences)[2].body)));
    EXPECT_EQ(OneEvent(list, 1).arrays.size(), 1u);

    ASSERT_EQ(0u, mav_confctrl_delete_conf("7100001", 0));
    Event cancelled = OneEvent(CONFCTRL_E_EVT_DELETE_CONF_RESULT, 0);
    EXPECT_EQ(cancelled.p1, 0u);
    // An empty id with result 0: the event does not name the conference that was cancelled.
    EXPECT_EQ(cancelled.arrays, std::vector<std::string>{"[]0"});
    Event empty = OneEvent(list, 2);
    EXPECT_EQ(empty.p1, 0u);
    EXPECT_TRUE(empty.arrays.empty());
    EXPECT_EQ(rest_.Booked(), 0u);

    // Lists the complete traffic on the path, so a second refresh or a repeated request would fail
    // too. A POST has no query, hence the trailing blank in "POST ".
    std::vector<std::string> methods;
    for (const auto &r : To(TestConfRestManage::kConferences)) {
        methods.push_back(r.method + " " + r.query);
    }
    EXPECT_EQ(methods, (std::vector<std::string>{"POST ", "GET offset=0&limit=200", "PUT conferenceID=7100001",
                                                 "GET offset=0&limit=200", "DELETE conferenceID=7100001",
                                                 "GET offset=0&limit=200"}));
}

// Every answer class of a booking ends in one 1053; only a booked
// conference fetches the list.
// The application's own servers go as "applications" in a booking and in a
// modification when its text is a JSON array, and nowhere otherwise.
TEST_F(LocalConfManage, ApplicationServersGoWithBookingAndModification)
{
    // sent says whether the text should reach the request. An object or a text that is no JSON is
    // dropped without an error: the booking and the modification are still accepted and still go
    // out.
    struct Case {
        const char *text;
        bool sent;
    } cases[] = {
        {R"([{"type":"im","serverAddr":"im.example:443"},{"type":"doc","port":4431}])", true},
        {R"({"type":"im"})", false},
        {"not json", false},
    };
    // Serves first as the zero-based event index of the round and, once raised, as the number of
    // rounds done. Two change requests per round make 2 * posted bodies.
    size_t posted = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Null for the text that does not parse; it is not compared then, because sent is false.
        const Json::Value want = JsonOf(c.text);
        CONFCTRL_S_BOOK_CONF_PARAM b{};
        b.size = 3;
        std::strncpy(b.basic.subject, "Apps", sizeof(b.basic.subject) - 1);
        std::strncpy(b.appAttribute, c.text, sizeof(b.appAttribute) - 1);
        ASSERT_EQ(0u, mav_confctrl_book_conf(&b));
        (void)OneEvent(CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT, posted);
        CONFCTRL_S_MODIFY_CONF_PARAM m{};
        std::strncpy(m.conferenceID, "7100001", sizeof(m.conferenceID) - 1);
        std::strncpy(m.appAttribute, c.text, sizeof(m.appAttribute) - 1);
        ASSERT_EQ(0u, mav_confctrl_modify_conf(&m));
        (void)OneEvent(CONFCTRL_E_EVT_MODIFY_CONF_RESULT, posted);
        ++posted;
        std::vector<Json::Value> bodies;
        // List refreshes run over the same path, so the method filters them out and leaves the
        // changes in order of arrival.
        for (const auto &r : To(TestConfRestManage::kConferences)) {
            if (r.method == "POST" || r.method == "PUT") {
                bodies.push_back(JsonOf(r.body));
            }
        }
        ASSERT_EQ(bodies.size(), 2 * posted);
        // Looks at the newest two bodies, the booking and the modification of this round. In the
        // second round there are four, and indexes 2 and 3 are checked.
        for (size_t i = bodies.size() - 2; i < bodies.size(); ++i) {
            EXPECT_EQ(c.sent, bodies[i].isMember("applications"));
            if (c.sent) {
                EXPECT_EQ(ValueText(want), ValueText(bodies[i]["applications"]));
            }
        }
    }
}

// Whatever the server answers, the caller gets a booking event with a non-zero code and no record.
// The accepted call returns 0 in each row, so the failure shows in the event alone.
TEST_F(LocalConfManage, BookingAnswerClasses)
{
    struct Case {
        const char *name;
        int status;
        const char *body;
        uint32_t result;
    };
    // A wrong outer form counts as a parse error even when the text is valid JSON, as with the
    // object and the empty array. The member error is for an array whose first element lacks what
    // is needed.
    const Case cases[] = {
        {"server code", 200, R"([{"returnCode":111072001,"returnDesc":"no"}])",
         ConfCtrl_MapServerErrCode(111072001, CONFCTRL_SERVER_ERR_BASE)},
        {"code 0 without the conference", 200, R"([{"returnCode":0}])", CONFCTRL_ERR_JSON_MEMBER},
        {"first element null", 200, "[null]", CONFCTRL_ERR_JSON_MEMBER},
        {"object where an array is due", 200, R"({"conferenceID":"1"})", CONFCTRL_ERR_JSON_PARSE},
        {"empty array", 200, "[]", CONFCTRL_ERR_JSON_PARSE},
        {"not JSON", 200, "[{", CONFCTRL_ERR_JSON_PARSE},
        {"200 without a body", 200, "", CONFCTRL_ERR_NO_RESULT_CODE},
        {"HTTP error", 500, R"({"returnDesc":"down"})", ConfctrlGetErrnoExt(0, 500)},
    };
    size_t n = 0;
    for (const Case &c : cases) {
        // Scripted before the call, because the request can leave as soon as the booking is
        // accepted. The answer serves one request, so each row brings its own.
        rest_.AnswerOnce("POST", TestConfRestManage::kConferences, Reply(c.status, c.body));
        ASSERT_EQ(0u, Book("x")) << c.name;
        // A row makes one booking event, so n, raised here, is both row and event index.
        Event e = OneEvent(CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT, n++);
        EXPECT_EQ(e.p1, c.result) << c.name;
        EXPECT_TRUE(e.arrays.empty()) << c.name;
    }
    // Draining first lets a list event that is still on its way show up. The requests then confirm
    // from the server's side that no list was fetched.
    DrainEvents();
    EXPECT_TRUE(Events(CONFCTRL_E_EVT_GET_CONF_LIST_RESULT).empty());
    for (const auto &r : To(TestConfRestManage::kConferences)) {
        EXPECT_EQ(r.method, "POST");
    }
}

// The list that follows a change: an answer that cannot be read still ends
// in its event; the conference type comes from "confType".
TEST_F(LocalConfManage, ListAnswers)
{
    // confs holds the expected "id|type" strings: "IMMEDIATELY" reads as 0 and "CYCLE" as 1. An
    // answer without "data" is an empty list and a success, unlike one that does not parse.
    struct Case {
        const char *name;
        const char *body;
        uint32_t result;
        std::vector<std::string> confs;
    };
    const Case cases[] = {
        {"not JSON", "{", CONFCTRL_ERR_JSON_PARSE, {}},
        {"without data", R"({"count":0})", 0, {}},
        {"types", R"({"data":[{"conferenceID":"1","confType":"IMMEDIATELY"},{"conferenceID":"2","confType":"CYCLE"}]})",
         0, {"1|0", "2|1"}},
    };
    size_t n = 0;
    // Each case: a successful cancel, then the list answer of the case.
    for (const Case &c : cases) {
        // The cancellation is there to trigger the list request. Its success is scripted, so
        // conference 7100009 need not exist at the server.
        rest_.AnswerOnce("DELETE", TestConfRestManage::kConferences, Reply(200, R"({"returnCode":0})"));
        rest_.AnswerOnce("GET", TestConfRestManage::kConferences, Reply(200, c.body));
        ASSERT_EQ(0u, mav_confctrl_delete_conf("7100009", 0)) << c.name;
        EXPECT_EQ(OneEvent(CONFCTRL_E_EVT_DELETE_CONF_RESULT, n).p1, 0u) << c.name;
        // A round makes one event of each id, so both share the index n, which is raised at its
        // second use. Raising it earlier would look for the list event of the next round.
        Event e = OneEvent(CONFCTRL_E_EVT_GET_CONF_LIST_RESULT, n++);
        EXPECT_EQ(e.p1, c.result) << c.name;
        EXPECT_EQ(e.arrays, c.confs) << c.name;
    }
}

// Without the JWT the server refuses: the failure is the query's own event,
// never another operation's.
TEST_F(LocalConfManage, RefusedQueryEndsInItsOwnEvent)
{
    // Clears the JWT in the module while the server still expects it, which leads to the 401
    // below.
    OnWorker([] { solvane_ClearJwtToken(); });
    CONFCTRL_S_GET_CONF_INFO_PARAM q{};
    std::strncpy(q.conferenceID, "7100001", sizeof(q.conferenceID) - 1);
    ASSERT_EQ(0u, mav_confctrl_get_conf_info(&q));
    Event e = OneEvent(CONFCTRL_E_EVT_GET_CONF_INFO_RESULT, 0);
    EXPECT_EQ(e.p1, ConfctrlGetErrnoExt(0, 401));
    // The query left isQueryBySDK at zero, so p2 is 0 whatever the failure.
    EXPECT_EQ(e.p2, 0u);
    EXPECT_TRUE(Events(CONFCTRL_E_EVT_MODIFY_CONF_RESULT).empty());
    ASSERT_EQ(To(TestConfRestManage::kConfDetail).size(), 1u);
    // Without a JWT the header is left out altogether and not sent with an empty value.
    EXPECT_EQ(To(TestConfRestManage::kConfDetail)[0].headers.count("x-jwt-authorization"), 0u);
}

// The export still returns 0 and the failure arrives as an event. p2 is 0 although isQueryBySDK is
// 1, because the flag is reported back only for a request that was sent; the shut-down test shows
// the other side.
TEST_F(LocalConfManage, AQueryThatCannotBeSentEndsInItsEventWithoutTheFlag)
{
    // No management server: the request cannot leave.
    OnWorker([] { solvane_ResetLinkSettings(); });
    CONFCTRL_S_GET_CONF_INFO_PARAM q{};
    std::strncpy(q.conferenceID, "7100001", sizeof(q.conferenceID) - 1);
    q.isQueryBySDK = 1;
    ASSERT_EQ(0u, mav_confctrl_get_conf_info(&q));
    const Event e = OneEvent(CONFCTRL_E_EVT_GET_CONF_INFO_RESULT, 0);
    EXPECT_NE(e.p1, 0u);
    EXPECT_EQ(e.p2, 0u);
    EXPECT_TRUE(e.body.empty());
    // The failed send is reported once and not again by some later step.
    EXPECT_EQ(Events(CONFCTRL_E_EVT_GET_CONF_INFO_RESULT).size(), 1u);
    EXPECT_TRUE(To(TestConfRestManage::kConfDetail).empty());
}

// A query in flight at the shut-down ends once, before the end, as an
// unanswered one does: the time-out, with the flag it was sent with.
TEST_F(LocalConfManage, AQueryInFlightAtShutDownEndsAsUnanswered)
{
    // Far longer than the test runs, so the time-out code below comes from the shut-down and not
    // from an expired budget.
    ConfCtrl_SetHttpRequestBudgetForTest(600);
    HttpResponse stall;
    stall.stall = true;
    rest_.AnswerOnce("GET", TestConfRestManage::kConfDetail, stall);
    CONFCTRL_S_GET_CONF_INFO_PARAM q{};
    std::strncpy(q.conferenceID, "7100001", sizeof(q.conferenceID) - 1);
    q.isQueryBySDK = 1;
    ASSERT_EQ(0u, mav_confctrl_get_conf_info(&q));
    // The shut-down has to meet a request that has already left. Without this wait the query might
    // still be queued, which is the case of the test before.
    ASSERT_TRUE(server_.WaitForRequests(TestConfRestManage::kConfDetail, 1, joinroad::kWait));
    ASSERT_EQ(0, mav_confctrl_uninit());
    // Read without waiting: the event must have been delivered by the time the shut-down returns.
    const std::vector<Event> ev = Events(CONFCTRL_E_EVT_GET_CONF_INFO_RESULT);
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].p1, static_cast<uint32_t>(CONFCTRL_ERR_TIMEOUT));
    EXPECT_EQ(ev[0].p2, 1u);
    EXPECT_TRUE(ev[0].body.empty());
    // The request's context must be gone as well, not just its event delivered.
    EXPECT_EQ(ConfCtrl_RetryContextsInFlight(), 0u);
}

// The virtual meeting rooms: the list with the JWT, a change that sends
// only the keys it has, and the answer classes of both.
TEST_F(LocalConfManage, VirtualMeetingRooms)
{
    const uint32_t listEv = CONFCTRL_E_EVT_GET_VMR_LIST_RESULT;
    const uint32_t changeEv = CONFCTRL_E_EVT_CHANGE_VMR_INFO_RESULT;
    CONFCTRL_S_GET_VMR_LIST_PARAM get{};
    ASSERT_EQ(0u, mav_confctrl_get_vmr_list(&get));
    Event e = OneEvent(listEv, 0);
    EXPECT_EQ(e.p1, 0u);
    EXPECT_EQ(e.arrays, std::vector<std::string>{"Team room|vmr-77|25"});
    ASSERT_EQ(To(TestConfRestManage::kVmrInfo).size(), 1u);
    EXPECT_EQ(To(TestConfRestManage::kVmrInfo)[0].headers["x-jwt-authorization"], kJwt);

    CONFCTRL_S_CHANGE_VMR_INFO_PARAM c{};
    std::strncpy(c.confId, TestConfRestManage::kVmrId, sizeof(c.confId) - 1);
    std::strncpy(c.vmrName, "Board room", sizeof(c.vmrName) - 1);
    std::strncpy(c.gustPwd, "g-1", sizeof(c.gustPwd) - 1);
    // A value other than 0 or 1, which goes out as the boolean true. callInRestriction, in
    // contrast, keeps its number 2.
    c.supportWaitingRoom = 3;
    c.callInRestriction = 2;
    ASSERT_EQ(0u, mav_confctrl_change_vmr_info(&c));
    EXPECT_EQ(OneEvent(changeEv, 0).p1, 0u);
    // A room is named in the path of the change request, where a conference is named in the query
    // string.
    const std::string path = std::string(TestConfRestManage::kVmrPrefix) + TestConfRestManage::kVmrId;
    ASSERT_EQ(To(path.c_str()).size(), 1u);
    const Json::Value sent = JsonOf(To(path.c_str())[0].body);
    EXPECT_EQ(sent["vmrName"].asString(), "Board room");
    EXPECT_EQ(sent["gustPwd"].asString(), "g-1");
    // An empty text is left out of the body, so a password that was not given is not sent as
    // empty. A zero flag is different: allowGustFirst was not set here and is still sent, as
    // false.
    EXPECT_FALSE(sent.isMember("chairPwd"));
    EXPECT_TRUE(sent["supportWaitingRoom"].isBool() && sent["supportWaitingRoom"].asBool());
    EXPECT_TRUE(sent["allowGustFirst"].isBool() && !sent["allowGustFirst"].asBool());
    EXPECT_EQ(sent["callInRestriction"].asInt(), 2);
    ASSERT_EQ(0u, mav_confctrl_get_vmr_list(&get));
    // The list says what the service holds, not what the change asked for.
    EXPECT_EQ(OneEvent(listEv, 1).arrays, std::vector<std::string>{"Team room|vmr-77|25"});

    // list chooses the operation, true for the list query and false for a change. status and body
    // make up the scripted answer, result is the expected p1.
    struct Case {
        const char *name;
        bool list;
        int status;
        const char *body;
        uint32_t result;
    };
    // A server code is added to 200000000 here, so returnCode 5 is reported as 200000005 and 7 as
    // 200000007. The HTTP status decides where the refusal has no returnCode.
    const Case cases[] = {
        {"list HTTP error", true, 500, "{}", ConfctrlGetErrnoExt(0, 500)},
        {"list without body", true, 200, "", CONFCTRL_ERR_NO_RESULT_CODE},
        {"list not JSON", true, 200, "[", CONFCTRL_ERR_JSON_PARSE},
        {"change server code", false, 200, R"({"returnCode":5})", 200000005u},
        {"change not JSON", false, 200, "x", CONFCTRL_ERR_JSON_PARSE},
        // A refusal by status alone is no success; a server code still wins.
        {"change HTTP 500", false, 500, R"({"error_msg":"refused"})", ConfctrlGetErrnoExt(0, 500)},
        {"change HTTP 401", false, 401, "{}", ConfctrlGetErrnoExt(0, 401)},
        {"change HTTP 404 with server code", false, 404, R"({"returnCode":7})", 200000007u},
    };
    // Two list queries and one change have run above, so the event indexes go on from 2 and 1.
    size_t lists = 2;
    size_t changes = 1;
    for (const Case &k : cases) {
        rest_.AnswerOnce(k.list ? "GET" : "PUT", k.list ? TestConfRestManage::kVmrInfo : path, Reply(k.status, k.body));
        if (k.list) {
            ASSERT_EQ(0u, mav_confctrl_get_vmr_list(&get)) << k.name;
            Event f = OneEvent(listEv, lists++);
            // A failed list query still delivers a full-size record, unlike a failed booking, so a
            // receiver has to look at p1 before using the body.
            EXPECT_EQ(f.p1, k.result) << k.name;
            EXPECT_EQ(f.arrays, std::vector<std::string>{"||0"}) << k.name;  // a zeroed record
        } else {
            ASSERT_EQ(0u, mav_confctrl_change_vmr_info(&c)) << k.name;
            EXPECT_EQ(OneEvent(changeEv, changes++).p1, k.result) << k.name;
        }
    }
}

// A list request that times out goes to the next listed address with both
// tokens still on it.
TEST_F(LocalConfManage, VmrListResendKeepsTheJwt)
{
    OnWorker([this] {
        ConfServerParam mng{};
        std::strncpy(mng.server_addr, "localhost", sizeof(mng.server_addr) - 1);
        mng.port = server_.Port();
        (void)solvane_ConfigConfCtrlAndMngServer(nullptr, &mng, nullptr);
        solvane_SetUsgServerList("127.0.0.1");
    });
    HttpResponse stall;
    stall.stall = true;
    // The first request gets no answer and runs into the small budget from SetUp. The stall is
    // used up by it, so the resend gets the normal list.
    rest_.AnswerOnce("GET", TestConfRestManage::kVmrInfo, stall);
    CONFCTRL_S_GET_VMR_LIST_PARAM get{};
    ASSERT_EQ(0u, mav_confctrl_get_vmr_list(&get));
    Event e = OneEvent(CONFCTRL_E_EVT_GET_VMR_LIST_RESULT, 0);
    // The first event already reports success: the time-out at the first address is not passed on
    // to the caller.
    EXPECT_EQ(e.p1, 0u);
    EXPECT_EQ(e.arrays, std::vector<std::string>{"Team room|vmr-77|25"});
    auto reqs = To(TestConfRestManage::kVmrInfo);
    ASSERT_EQ(reqs.size(), 2u);
    const std::string port = std::to_string(server_.Port());
    EXPECT_EQ(reqs[0].headers["host"], "localhost:" + port);
    EXPECT_EQ(reqs[1].headers["host"], "127.0.0.1:" + port);
    for (auto &r : reqs) {
        EXPECT_EQ(r.headers["x-jwt-authorization"], kJwt);
        EXPECT_EQ(r.headers["x-auth-token"], joinroad::kToken);
    }
}

// Under local takeover a start with a new token fetches the conference list
// over HTTPS (ten conferences), not over a management link.
TEST_F(LocalConfManage, ANewTokenFetchesTheListOverHttps)
{
    // The wait below takes a total for the path, so requests made before the start are counted in
    // first.
    const size_t before = To(TestConfRestManage::kConferences).size();
    WssStartParam p{};
    // Differs from the token that SetUp put in the cache; the list is fetched because of that
    // difference.
    std::strncpy(p.token, "token-after-refresh-1", sizeof(p.token) - 1);
    std::strncpy(p.userAgent, "rest-test/1.0", sizeof(p.userAgent) - 1);
    std::strncpy(p.ctrlServer.server_addr, "127.0.0.1", sizeof(p.ctrlServer.server_addr) - 1);
    p.ctrlServer.port = server_.Port();
    std::strncpy(p.mngServer.server_addr, "127.0.0.1", sizeof(p.mngServer.server_addr) - 1);
    p.mngServer.port = server_.Port();
    ASSERT_EQ(0u, mav_confctrl_start_wss(&p));
    ASSERT_TRUE(server_.WaitForRequests(TestConfRestManage::kConferences, before + 1, joinroad::kWait));
    const auto lists = To(TestConfRestManage::kConferences);
    EXPECT_EQ("GET", lists.back().method);
    EXPECT_NE(std::string::npos, lists.back().query.find("limit=10")) << lists.back().query;
    // The start did name a management server, so the absence of a link is due to local takeover
    // and not to a missing address.
    EXPECT_TRUE(server_.RequestsTo("/v1/usg/wss/websocket").empty()) << "no management link under local takeover";
}

}  // namespace
