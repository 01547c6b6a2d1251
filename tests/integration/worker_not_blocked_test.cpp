// The REST requests of the application run off the worker: while one waits
// for a server that does not answer, the conference goes on (heartbeats go
// out and are answered, pushes reach the application), and each request
// still ends in its one event: at its time-out, or at the shut-down.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <json/json.h>

#include "confctrl_api_service.h"
#include "confctrl_api_share.h"
#include "confctrl_common.h"
#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "join_road_fixture.h"
#include "confctrl_api_attendee.h"
#include "confctrl_api_conf.h"
#include "solvane_conf_basic.h"
#include "solvane_join_auth.h"
#include "solvane_settings_link.h"
#include "solvane_settings_terminal.h"
#include "test_conf_rest.h"

namespace {

using confctrl_test::HttpResponse;
using confctrl_test::TestConfControl;
using confctrl_test::TestConfRest;
using joinroad::Event;

// One request of the application that the server may leave unanswered.
struct Request {
    const char *label;
    const char *method;
    // Also tells the invitation apart: SendStalled compares this pointer, not the text, with
    // kInvitePath.
    const char *path;
    uint32_t eventId;
    // Starts the request and returns the immediate result, 0 when it was accepted. The outcome
    // itself comes later as the event eventId.
    std::function<uint32_t()> send;
    bool bodyAtShutDown;  // the event of a request ended by the shut-down has a body
};

// The number in the path is the conferenceID that the invitation's row fills in; change both
// together, or the request misses the handler registered in SetUp.
constexpr const char *kInvitePath = "/cms/open/rest/conferences/9876543/inviteWithPwd";

// Read by OwnServer() at the moment a row is sent, so the rows need no access to the fixture.
// SetUp fills it before a test body runs.
uint16_t g_port = 0;  // the test server's

// The request's own server: this test's.
ConfServerParam OwnServer()
{
    ConfServerParam s{};
    std::strncpy(s.server_addr, "127.0.0.1", sizeof(s.server_addr) - 1);
    s.port = g_port;
    return s;
}

CONFCTRL_S_PSTN_MISS_CALL_INFO MissedCall()
{
    // Built once for sending and again for the check at the shut-down, where the two are compared
    // byte by byte. Starting from zero keeps the unused end of callNumber equal in both.
    CONFCTRL_S_PSTN_MISS_CALL_INFO info{};
    std::strncpy(info.callNumber, "+4930555", sizeof(info.callNumber) - 1);
    info.failReason = 3;
    return info;
}

std::vector<Request> Requests()
{
    // The three document rows share one path and differ in method. The two basic information rows
    // make the same call and differ only in which of its requests is stalled, so they also share
    // one event id.
    return {
        {"vote nonce", "POST", TestConfRest::kNonce, CONFCTRL_E_EVT_CONFERENCE_QUERY_NONCE_BY_TYPE_RESULT,
         [] { return mav_confctrl_query_vote_nonce("uuid-stall-1", 2); }, true},
        {"start projection", "POST", TestConfRest::kPairCode, CONFCTRL_E_EVT_START_PROJECTION_RESULT,
         [] {
             CONFCTRL_S_START_PROJECTION_PARAM p{};
             std::strncpy(p.PairCode, "5521", sizeof(p.PairCode) - 1);
             return mav_confctrl_start_projection(&p);
         },
         false},
        {"local projection", "POST", TestConfRest::kLocalProjection, CONFCTRL_E_EVT_LOCAL_PROJECTION_RESULT,
         [] {
             CONFCTRL_S_LOCAL_PROJECTION_PARAM p{};
             std::strncpy(p.projection_code, "pc-9", sizeof(p.projection_code) - 1);
             return mav_confctrl_loacl_projection(&p);
         },
         false},
        {"document folder", "POST", TestConfRest::kDocument, CONFCTRL_E_EVT_CREATE_FOLDER_RESULT,
         [] {
             CONFCTRL_S_DOC_CREATE_FOLDER_PARAM p{};
             std::strncpy(p.name, "slides", sizeof(p.name) - 1);
             return mav_confctrl_create_conf_doc(&p);
         },
         false},
        {"document list", "GET", TestConfRest::kDocument, CONFCTRL_E_EVT_DOC_QUERY_FILE_LIST_RESULT,
         [] {
             CONFCTRL_S_DOC_QUERY_FILE_LIST_PARAM p{};
             return mav_confctrl_app_doc_query_file_list(&p);
         },
         false},
        {"document deletion", "DELETE", TestConfRest::kDocument, CONFCTRL_E_EVT_DOC_DEL_FOLDER_RESULT,
         [] {
             CONFCTRL_S_DOC_DELETE_PARAM p{};
             return mav_confctrl_app_doc_delete_folder(&p);
         },
         false},
        {"missed-call report", "POST", TestConfRest::kMissedCall, CONFCTRL_E_EVT_UPLOAD_PSTN_MISS_CALL_INFO_RESULT,
         [] {
             const CONFCTRL_S_PSTN_MISS_CALL_INFO info = MissedCall();
             // This row posts the worker's message itself instead of going through a mav_confctrl
             // function; as with the others, 0 means accepted.
             return CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_UPLOAD_PSTN_MISS_CALL_INFO, 0, 0, 0, &info,
                                              sizeof(info));
         },
         true},
        {"link random", "GET", TestConfRest::kAnonymousAuth, CONFCTRL_E_EVT_LINK_CONF_RANDOM_RESULT,
         [] {
             CONFCTRL_S_LINK_CONF_RANDOM_PARAM p{};
             std::strncpy(p.conferenceID, "9876543", sizeof(p.conferenceID) - 1);
             // Every row that sends a password uses the one SetUp gives to rest_, including its
             // space.
             std::strncpy(p.password, "pw 1", sizeof(p.password) - 1);
             return mav_confctrl_get_link_conf_random(&p);
         },
         false},
        // Stalled at its first request, then at the one its answer sends.
        {"basic information (random)", "GET", TestConfRest::kAuthConf, CONFCTRL_E_EVT_LOGINED_GET_CONF_RESULT,
         [] { return mav_confctrl_query_basic_conf_info("9876543", "pw 1"); }, false},
        {"basic information (client parameters)", "POST", TestConfRest::kClientParams,
         CONFCTRL_E_EVT_LOGINED_GET_CONF_RESULT,
         [] { return mav_confctrl_query_basic_conf_info("9876543", "pw 1"); }, false},
        {"user token", "POST", TestConfRest::kUserToken, CONFCTRL_E_EVT_QUERY_USER_TOKEN_RESULT,
         [] {
             CONFCTRL_S_USER_TOKEN_PARAM p{};
             std::strncpy(p.conferenceID, "9876543", sizeof(p.conferenceID) - 1);
             std::strncpy(p.password, "pw 1", sizeof(p.password) - 1);
             p.server = OwnServer();
             return mav_confctrl_query_user_token(&p);
         },
         false},
        {"link join authentication", "GET", TestConfRest::kLinkJoinAuth, CONFCTRL_E_EVT_LINK_JOIN_AUTH_CONF_RESULT,
         [] {
             CONFCTRL_S_LINK_JOIN_AUTH_PARAM p{};
             std::strncpy(p.conferenceID, "9876543", sizeof(p.conferenceID) - 1);
             std::strncpy(p.password, "pw 1", sizeof(p.password) - 1);
             p.server = OwnServer();
             return mav_confctrl_link_join_auth_conf(&p);
         },
         false},
        {"invitation with password", "POST", kInvitePath, CONFCTRL_E_EVT_ADD_ATTENDEE_WITH_PWD_RESULT,
         [] {
             CONFCTRL_S_ADD_ATTENDEE_WITH_PWD_PARAM p{};
             std::strncpy(p.conferenceID, "9876543", sizeof(p.conferenceID) - 1);
             std::strncpy(p.number, "5550144", sizeof(p.number) - 1);
             std::strncpy(p.pwd, "pw 1", sizeof(p.pwd) - 1);
             return mav_confctrl_add_attendee_with_pwd(&p);
         },
         false},
    };
}

HttpResponse Stalled()
{
    HttpResponse r;
    r.stall = true;
    return r;
}

class WorkerNotBlocked : public joinroad::JoinRoadFixture {
protected:
    void SetUp() override
    {
        // The token and password are the ones the requests present later: UseMngServer puts the
        // same token into the token cache, and the rows send "pw 1".
        rest_.SetToken(joinroad::kToken);
        rest_.SetConfPassword("pw 1");
        rest_.Install();
        // The invitation's server never answers here.
        server_.OnHttp("POST", kInvitePath, [](const confctrl_test::HttpRequest &) { return Stalled(); });
        JoinRoadFixture::SetUp();
        // Taken after the base set-up. The client-parameters request gets its port through the
        // setter below, since its row passes no server.
        g_port = server_.Port();
        solvane_SetClientParamsPortForTest(server_.Port());
    }

    void TearDown() override
    {
        // Zero takes back the port from SetUp and the budget from the time-out test, so that
        // neither reaches the next test. The conference records are dropped on the worker, which
        // has to happen before the base class tears down.
        solvane_SetClientParamsPortForTest(0);
        ConfCtrl_SetHttpRequestBudgetForTest(0);
        OnWorker([] { (void)solvane_DestroryAllConfBasics(); });
        JoinRoadFixture::TearDown();
        solvane_ResetTerminalSettings();
    }

    void UseMngServer()
    {
        // Runs on the worker and reads the control server in the same closure that sets the new
        // configuration. In the time-out test it must follow Joined(), whose links have set a
        // control server by then: that address is non-empty, so nullptr is passed for it. The
        // shut-down test has no links and gives the test's server for both roles.
        OnWorker([this] {
            ConfServerParam mng{};
            std::strncpy(mng.server_addr, "127.0.0.1", sizeof(mng.server_addr) - 1);
            mng.port = server_.Port();
            SolvaneServerAddr ctrl{};
            solvane_GetCtrlServer(&ctrl);
            // The control server as the links set it; without links, this one.
            (void)solvane_ConfigConfCtrlAndMngServer(ctrl.server_addr[0] == '\0' ? &mng : nullptr, &mng, nullptr);
            (void)AnonymousSetServerParams(&mng);
            (void)solvane_SetTokenCache(joinroad::kToken, nullptr, "stall-test/1.0", "dev-1");
        });
    }

    // Sends r against a stalled answer and waits until the server holds it.
    void SendStalled(const Request &r)
    {
        // Only the next matching request is stalled, so the other requests that a row leads to get
        // their normal answers. The invitation needs no such entry because its handler stalls each
        // time.
        if (r.path != kInvitePath) {
            rest_.AnswerOnce(r.method, r.path, Stalled());
        }
        // Counted before sending, because a path can have been used by earlier rows: the document
        // list waits for one request more than the folder creation left behind.
        const size_t seen = server_.RequestsTo(r.path).size();
        ASSERT_EQ(0u, r.send());
        ASSERT_TRUE(server_.WaitForRequests(r.path, seen + 1, joinroad::kWait));
        // RequestsTo selects by path alone, so the method is checked separately; the document path
        // sees POST, GET and DELETE.
        EXPECT_EQ(server_.RequestsTo(r.path).back().method, r.method);
    }

    // Position in the event record of the nth event with this id, counting from 0, or SIZE_MAX if
    // there are not that many. n grows only on a matching id: with ids A, B, A, asking for A with
    // nth 1 gives 2. The lock is held for the whole scan, as events may arrive meanwhile.
    static size_t IndexOf(uint32_t id, size_t nth)
    {
        std::lock_guard<std::mutex> g(joinroad::g_mu);
        size_t n = 0;
        for (size_t i = 0; i < joinroad::g_events.size(); ++i) {
            if (joinroad::g_events[i].id == id && n++ == nth) {
                return i;
            }
        }
        return SIZE_MAX;
    }

    // Built from server_, which belongs to the base class and therefore exists before this member
    // does.
    TestConfRest rest_{server_};
};

TEST_F(WorkerNotBlocked, AStalledRequestLeavesTheConferenceRunningAndEndsAtItsTimeOut)
{
    solvane_SetRtcHeartbeatPeriodForTest(100);
    const uint32_t handle = Subscribed(Joined());
    ASSERT_NE(0u, handle);
    UseMngServer();
    // Far past two heartbeat periods, yet within the test's patience.
    ConfCtrl_SetHttpRequestBudgetForTest(4);
    int pid = 0;
    for (const Request &r : Requests()) {
        SCOPED_TRACE(r.label);
        // Both basic information rows end in the same event id, so the second starts with one
        // already recorded. OneEvent and IndexOf below use this count to reach the new event.
        const size_t before = Events(r.eventId).size();
        SendStalled(r);

        // Two heartbeats sent and answered while the request waits.
        const size_t sent = control_.CommandsOf("ConfHeartBeat").size();
        // Both counts are taken once the server holds the request, so the two further heartbeats
        // and their notifications belong to the time of waiting. A worker stuck in the request
        // could produce neither.
        const size_t answered = Events(CONFCTRL_E_EVT_CONF_MNG_STATE_NOTIFY).size();
        ASSERT_TRUE(control_.WaitForCommand("ConfHeartBeat", sent + 2, joinroad::kWait));
        ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_CONF_MNG_STATE_NOTIFY, answered + 2));

        // A push still reaches the application.
        Json::Value items(Json::arrayValue);
        // A new participant for each row, "pid-stall-1", then "pid-stall-2", so that each push
        // brings something the list does not have yet.
        const std::string who = "pid-stall-" + std::to_string(++pid);
        items.append(TestConfControl::ParticipantItem(who, TestConfControl::PinfoMap(who, "555010" + who)));
        const size_t pushes = Events(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND).size();
        ASSERT_TRUE(control_.PushAction("ParticipantsNotify",
                                        TestConfControl::ParticipantsNotify(joinroad::kConfId, 1, items)));
        ASSERT_TRUE(WaitEvent(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, pushes + 1));

        // Then the request ends in its one event, after all of that.
        const Event e = OneEvent(r.eventId, before);
        EXPECT_EQ(e.p1, static_cast<uint32_t>(CONFCTRL_ERR_TIMEOUT));
        // Both arguments are counts from before, which as zero-based positions name the first new
        // event of each kind. The result standing later in the record proves that the push was
        // delivered while the request was still open.
        EXPECT_GT(IndexOf(r.eventId, before), IndexOf(CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, pushes));
    }
    // No request context may be left once every row has had its event.
    EXPECT_EQ(ConfCtrl_RetryContextsInFlight(), 0u);
}

TEST_F(WorkerNotBlocked, AStalledRequestEndsInItsEventAtTheShutDown)
{
    UseMngServer();
    for (const Request &r : Requests()) {
        SCOPED_TRACE(r.label);
        // An empty record lets the check below ask for exactly one event, even for the rows that
        // share an id.
        ClearEvents();
        SendStalled(r);
        // No short budget is set in this test, so it is the shut-down that ends the request, and
        // the code expected below differs from the time-out's.
        ASSERT_EQ(0, mav_confctrl_uninit());
        // Delivered before the shut-down returned, once.
        const std::vector<Event> ev = Events(r.eventId);
        // Read without waiting: an event that came only after mav_confctrl_uninit() returned would
        // be missed here and fail the test.
        ASSERT_EQ(ev.size(), 1u);
        EXPECT_EQ(ev[0].p1, static_cast<uint32_t>(CONFCTRL_ERR_TRANS_26));
        // Compares two truths, so it fails both for a missing body and for an unexpected one. Only
        // the vote nonce and the missed-call report expect a body.
        EXPECT_EQ(!ev[0].body.empty(), r.bodyAtShutDown);
        if (r.eventId == CONFCTRL_E_EVT_UPLOAD_PSTN_MISS_CALL_INFO_RESULT) {
            // The report as the application gave it.
            const CONFCTRL_S_PSTN_MISS_CALL_INFO info = MissedCall();
            ASSERT_EQ(ev[0].body.size(), sizeof(info));
            EXPECT_EQ(0, std::memcmp(ev[0].body.data(), &info, sizeof(info)));
        }
        EXPECT_EQ(ConfCtrl_RetryContextsInFlight(), 0u);

        // The next row needs a running library, so the callback, the CA file and the servers are
        // set again after the shut-down. UseMngServer comes last because it runs on the worker.
        // The last row does this too, which leaves TearDown a worker to use.
        ASSERT_EQ(0, mav_confctrl_init());
        ASSERT_EQ(0, mav_confctrl_register_process_notifiy(&joinroad::OnEvent));
        CONFCTRL_S_TLS_PARAM tls{};
        std::strncpy(tls.tlsText1, server_.CaFile().c_str(), sizeof(tls.tlsText1) - 1);
        ASSERT_EQ(0u, solvane_SetTlsParam(&tls));
        UseMngServer();
    }
}

}  // namespace
