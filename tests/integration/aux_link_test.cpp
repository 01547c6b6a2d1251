// The digital-human, text-to-speech and KVT links end to end through the
// exports and the module's own table against the test conference server:
// start, stop, status events, URLs, sends, and the two token requests of the
// control link.
#include "join_road_fixture.h"

#include <thread>

#include "confctrl_api_service.h"
#include "confctrl_error.h"
#include "test_conf_aux.h"
#include "wss_link.h"
#include "solvane_pantomorph_notify.h"

namespace joinroad {
namespace {

using confctrl_test::TestConfAux;

// Ids with characters that would reshape a URL unencoded.
constexpr const char *kFirstId = "proj 1/x";
// The space becomes %20 and the slash %2F. Sent raw, the slash would split this one id into two
// path segments, "proj 1" and "x", and the request would miss the path the server was told to
// serve.
constexpr const char *kFirstIdEnc = "proj%201%2Fx";
constexpr const char *kSecondId = "room?7";
// A raw "?" would end the path at "room" and turn "7" into the query, so only the %3F form keeps
// the id whole.
constexpr const char *kSecondIdEnc = "room%3F7";
constexpr const char *kKvtPath = "/v1/kvt/stream";
// Raw, this value would end at "u" and add a second parameter x=1. The link has to send it as
// u%26x%3D1, which the start test compares against the whole query.
constexpr const char *kUserId = "u&x=1";

using StartFn = uint32_t (*)(const WssStartParam *);
using StopFn = uint32_t (*)(void);

// One row per link, so that a single test body can drive all three through the same steps. The row
// holds what differs between them: the export pair, the id of the status event and one event
// parameter.
struct AuxCase {
    const char *name;
    uint32_t kind;
    StartFn start;
    StopFn stop;
    uint32_t event;
    // The second parameter of the status event when authentication is refused. The first is 4 for
    // each link, while this one is 0 for the digital-human link and 1 for the other two.
    uint32_t authParam2;
};

// The order matters: several tests take kCases[0] as the digital-human link, kCases[1] as
// text-to-speech and kCases[2] as KVT. Add new rows at the end.
const AuxCase kCases[] = {
    {"pantomorph", WSS_KIND_PANTOMORPH, mav_confctrl_start_pantomorph_wss, mav_confctrl_stop_pantomorph_wss, 1300, 0},
    {"tts", WSS_KIND_TTS, mav_confctrl_start_tts_wss, mav_confctrl_stop_tts_wss, 1299, 1},
    {"kvt", WSS_KIND_KVT, mav_confctrl_start_kvt_wss, mav_confctrl_stop_kvt_wss, 1297, 1},
};

// Adds the three service links to the join fixture. Tests compare the server's view (links, texts,
// commands) with the application's view (recorded events), and use OnWorker where they need the
// module's own state.
class AuxLinkTest : public JoinRoadFixture {
protected:
    void SetUp() override
    {
        // The server gets the paths in their encoded form, while Param hands the module the raw
        // ids. A link therefore reaches its path only if the module did the encoding itself.
        aux_.Install(TestConfAux::PantoPath(kFirstIdEnc, kSecondIdEnc), TestConfAux::TtsPath(kFirstIdEnc), kKvtPath);
        JoinRoadFixture::SetUp();
        // The application's link start hands TLS and proxy to the
        // digital-human and text-to-speech links as well.
        AnswerJoin();
        StartLinks();
    }

    // Must give the same strings that SetUp installs, since WaitForLink and OpenLinks find a link
    // by its path. KVT is the default branch, so a new kind without a case of its own would be
    // looked for on the KVT path.
    std::string PathOf(uint32_t kind) const
    {
        switch (kind) {
            case WSS_KIND_PANTOMORPH: return TestConfAux::PantoPath(kFirstIdEnc, kSecondIdEnc);
            case WSS_KIND_TTS: return TestConfAux::TtsPath(kFirstIdEnc);
            default: return kKvtPath;
        }
    }

    // One parameter block serves all three links, with the fields of each filled in. The port is
    // left to the caller, so that a test can aim a link at a port where nothing answers.
    WssStartParam Param(uint16_t port) const
    {
        // The zero initialisation is what ends the strings: each strncpy below copies at most size
        // - 1 characters and leaves the last byte as it is here.
        WssStartParam p{};
        std::strncpy(p.token, kToken, sizeof(p.token) - 1);
        std::strncpy(p.userAgent, "aux-test/1.0", sizeof(p.userAgent) - 1);
        std::strncpy(p.mngServer.server_addr, "127.0.0.1", sizeof(p.mngServer.server_addr) - 1);
        p.mngServer.port = port;
        std::strncpy(p.pathFirstId, kFirstId, sizeof(p.pathFirstId) - 1);
        std::strncpy(p.pathSecondId, kSecondId, sizeof(p.pathSecondId) - 1);
        std::strncpy(p.conferenceId, kConfId, sizeof(p.conferenceId) - 1);
        std::strncpy(p.appid, "app-1", sizeof(p.appid) - 1);
        std::strncpy(p.userId, kUserId, sizeof(p.userId) - 1);
        // For the KVT link the path comes from the caller through this prefix, and the module
        // appends the query with conferenceId, appid and userId to it.
        std::strncpy(p.urlPrefix, kKvtPath, sizeof(p.urlPrefix) - 1);
        return p;
    }

    // Polls the link's own status every 10 ms, because a status change is not something the
    // recorded events can be waited on for. On a timeout it returns false and leaves it to the
    // caller to fail the test.
    bool WaitStatus(uint32_t kind, uint32_t status)
    {
        auto end = std::chrono::steady_clock::now() + kWait;
        while (std::chrono::steady_clock::now() < end) {
            if (WssLinkGet(kind)->GetLinkStatus() == status) {
                return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    // Looks through every event recorded so far, not just new ones, so an event that arrived
    // before the call counts too. A test that expects the same id and parameters twice cannot tell
    // the two apart with this and has to count events instead.
    bool WaitEventWith(uint32_t id, uint32_t p1, uint32_t p2)
    {
        std::unique_lock<std::mutex> g(g_mu);
        // wait_for evaluates the predicate with g_mu held, before the first wait and after each
        // wake-up, so g_events is not read while another thread that holds the lock appends to it.
        return g_cv.wait_for(g, kWait, [&] {
            for (const auto &e : g_events) {
                if (e.id == id && e.p1 == p1 && e.p2 == p2) {
                    return true;
                }
            }
            return false;
        });
    }

    // The link up through its export; the server's id of it.
    uint64_t StartUp(const AuxCase &c)
    {
        WssStartParam p = Param(server_.Port());
        // The checks in this helper are EXPECT because gtest's ASSERT macros return without a
        // value and do not compile in a function that returns one. After a failure the helper
        // carries on to its return.
        EXPECT_EQ(0u, c.start(&p));
        auto link = server_.WaitForLink(PathOf(c.kind), kWait);
        EXPECT_TRUE(link.has_value()) << c.name;
        // Parameters 0 and 0 are the report of a link that is up; a failed creation gives 1 and 0,
        // a refused authentication gives 4 first.
        EXPECT_TRUE(WaitEventWith(c.event, 0, 0)) << c.name;
        // 0 stands for "no link reached the server". Callers check for it before they use the id.
        return link.value_or(0);
    }

    // server_ and control_ belong to the base fixture, which is constructed before this member, so
    // both exist when they are handed over here.
    TestConfAux aux_{server_, control_};
};

TEST_F(AuxLinkTest, EachLinkStartsOnItsUrlReportsItAndStops)
{
    for (const AuxCase &c : kCases) {
        SCOPED_TRACE(c.name);
        // Taken before the start, as the server already holds links from the join and from earlier
        // rows. The test therefore checks the growth by one and not an absolute number.
        const size_t before = server_.Links().size();
        uint64_t id = StartUp(c);
        ASSERT_NE(id, 0u);
        ASSERT_TRUE(WaitStatus(c.kind, WEBSOCKET_STATUS_SUCCESS));
        // Only the KVT link is checked for a query. The ids of the other two are in their paths,
        // which StartUp has already matched.
        if (c.kind == WSS_KIND_KVT) {
            const auto links = server_.Links();
            std::string query;
            for (const auto &l : links) {
                // Chosen by the id from StartUp, since the list also holds links with queries of
                // their own.
                if (l.id == id) {
                    query = l.upgrade.query;
                }
            }
            // The values are encoded: "&" and "=" of the user id stay inside it.
            EXPECT_EQ(query, std::string("conferenceId=") + kConfId + "&appid=app-1&userId=u%26x%3D1");
        }
        // A second start to the same server while up creates nothing.
        WssStartParam p = Param(server_.Port());
        ASSERT_EQ(0u, c.start(&p));
        // OnWorker returns after its function has run on the worker. An empty function thus serves
        // as a barrier between the second start and the count; without it the count could be taken
        // before the worker had looked at the start.
        OnWorker([] {});
        // One link from StartUp and none from the repeated start. A start that replaced or doubled
        // the link would give before + 2.
        EXPECT_EQ(server_.Links().size(), before + 1);

        ASSERT_EQ(0u, c.stop());
        // A stopped link goes back to the initial status, so it looks like one that was not
        // started, and the next start takes the normal route.
        ASSERT_TRUE(WaitStatus(c.kind, WEBSOCKET_STATUS_INIT));
        auto end = std::chrono::steady_clock::now() + kWait;
        // The client's status can change before the server has noticed the close, so the server's
        // side is polled separately. The loop also ends at the deadline, and the check after it
        // decides the result.
        while (OpenLinks(PathOf(c.kind)) != 0 && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(10ms);
        }
        EXPECT_EQ(OpenLinks(PathOf(c.kind)), 0u);
    }
}

// The start export still returns 0 here, because it only accepts the request. The refusal comes
// later and shows in the status event alone.
TEST_F(AuxLinkTest, RefusedAuthenticationIsReportedByEachLink)
{
    aux_.RefuseAuth(true);
    for (const AuxCase &c : kCases) {
        SCOPED_TRACE(c.name);
        WssStartParam p = Param(server_.Port());
        ASSERT_EQ(0u, c.start(&p));
        // Traced through the table: (1300, 4, 0) for the digital-human link, (1299, 4, 1) for
        // text-to-speech and (1297, 4, 1) for KVT.
        EXPECT_TRUE(WaitEventWith(c.event, 4, c.authParam2));
        // A stop is accepted for a link that did not get past authentication, just as for one that
        // is up.
        ASSERT_EQ(0u, c.stop());
    }
}

TEST_F(AuxLinkTest, AFailedCreationIsReportedByEachLink)
{
    for (const AuxCase &c : kCases) {
        SCOPED_TRACE(c.name);
        WssStartParam p = Param(1);  // nothing listens there
        ASSERT_EQ(0u, c.start(&p));
    }
    // The waits have a loop of their own, after all three starts, so the three attempts are under
    // way together and one link's failure must not hide or delay another's report.
    for (const AuxCase &c : kCases) {
        SCOPED_TRACE(c.name);
        // 1 marks a link that could not be created, unlike the 4 of a refused authentication. The
        // second parameter is 0 for all three links, so authParam2 plays no part.
        ASSERT_TRUE(WaitEventWith(c.event, 1, 0));
    }
    for (const AuxCase &c : kCases) {
        ASSERT_EQ(0u, c.stop());
    }
}

TEST_F(AuxLinkTest, NullStartBodyIsRefused)
{
    // CallRow goes to the module's table directly with a null body of length 0. The row itself has
    // to refuse it before it reads a field.
    for (uint32_t type : {SOLVANE_E_MSG_TYPE_START_PANTOMORPH_WSS, SOLVANE_E_MSG_TYPE_START_TTS_WSS,
                          SOLVANE_E_MSG_TYPE_START_KVT_WSS}) {
        EXPECT_EQ(1u, CallRow(type, 0, 0, nullptr, 0)) << type;
    }
}

TEST_F(AuxLinkTest, ChatAndSpeechMessagesReachTheirServices)
{
    uint64_t panto = StartUp(kCases[0]);
    uint64_t tts = StartUp(kCases[1]);
    ASSERT_NE(panto, 0u);
    ASSERT_NE(tts, 0u);

    CONFCTRL_S_PANTO_CHAT_CMD cmd{};
    // The trailing dash makes the joined number easy to see: a text drive sends the id with seq
    // appended, "req-" and 12 giving "req-12", while the ping sends "req-" as it stands.
    std::strcpy(cmd.request_id, "req-");
    std::strcpy(cmd.job_id, "job-1");
    std::strcpy(cmd.robot_id, "robot-1");
    std::strcpy(cmd.chat_id, "chat-1");
    std::strcpy(cmd.command, "TEXT_DRIVE");
    std::strcpy(cmd.text, "hello \"there\"");
    cmd.seq = 12;
    ASSERT_EQ(0u, mav_confctrl_pantomorph_ping_alive(&cmd));
    // The first argument becomes is_last. The third chooses between the two ways of sending; the
    // call with 1 is parsed into "direct" below.
    ASSERT_EQ(0u, mav_confctrl_pantomorph_text_drive(1, &cmd, 0));
    cmd.seq = 0;
    // A seq of 0 is still appended, giving "req-0"; it is not treated as a missing number.
    ASSERT_EQ(0u, mav_confctrl_pantomorph_text_drive(0, &cmd, 1));
    // The texts are read by index, so the test also requires that the two ways of sending on one
    // link keep the order of the calls: ping, drive, direct.
    ASSERT_TRUE(server_.WaitForTexts(panto, 3, kWait));
    auto texts = server_.ReceivedTexts(panto);
    Json::Value ping, drive, direct;
    ASSERT_TRUE(Json::Reader().parse(texts[0], ping));
    ASSERT_TRUE(Json::Reader().parse(texts[1], drive));
    ASSERT_TRUE(Json::Reader().parse(texts[2], direct));
    EXPECT_EQ(ping["request_id"].asString(), "req-");
    EXPECT_EQ(ping["payload"]["robot_id"].asString(), "robot-1");
    // The ping shares the payload of a text drive but leaves out "data", even though text and seq
    // are set in the same struct.
    EXPECT_FALSE(ping["payload"].isMember("data"));
    EXPECT_EQ(drive["request_id"].asString(), "req-12");
    EXPECT_EQ(drive["payload"]["data"]["seq"].asUInt(), 12u);
    EXPECT_TRUE(drive["payload"]["data"]["is_last"].asBool());
    EXPECT_EQ(drive["payload"]["data"]["text"].asString(), "hello \"there\"");
    EXPECT_EQ(direct["request_id"].asString(), "req-0");
    EXPECT_FALSE(direct["payload"]["data"]["is_last"].asBool());

    CONFCTRL_S_TTS_JOB job{};
    std::strcpy(job.job_id, "tjob");
    std::strcpy(job.project_id, "tproj");
    std::strcpy(job.voice_asset_id, "voice-9");
    std::strcpy(job.text, "read me");
    job.pitch = 1;
    job.speed = 2;
    job.volume = 3;
    job.sr = 16000;
    // The second argument is 1 here and 0 in the exact comparison below. Both must put one START
    // text of the same shape on the link.
    ASSERT_EQ(0u, mav_confctrl_tts_text_drive(&job, 1));
    ASSERT_TRUE(server_.WaitForTexts(tts, 1, kWait));
    Json::Value t;
    ASSERT_TRUE(Json::Reader().parse(server_.ReceivedTexts(tts)[0], t));
    EXPECT_EQ(t["command"].asString(), "START");
    EXPECT_EQ(t["text"].asString(), "read me");
    EXPECT_EQ(t["config"]["sr"].asUInt(), 16000u);
    EXPECT_EQ(t["config"]["voice_asset_id"].asString(), "voice-9");
    // need_timestamp and business_type come from the module, not from a field filled above, so the
    // service gets them with every job in this form.
    EXPECT_FALSE(t["config"]["need_timestamp"].asBool());
    EXPECT_EQ(t["config"]["business_type"].asString(), "KV_DH_MEETING");
}

// Each text whole, by value and in the layout the services get: every field
// distinct, the counters past the signed range so that a signed write shows.
TEST_F(AuxLinkTest, ChatAndSpeechTextsCarryExactlyTheirMembers)
{
    uint64_t panto = StartUp(kCases[0]);
    uint64_t tts = StartUp(kCases[1]);
    ASSERT_NE(panto, 0u);
    ASSERT_NE(tts, 0u);

    CONFCTRL_S_PANTO_CHAT_CMD cmd{};
    std::strcpy(cmd.request_id, "rq-a");
    std::strcpy(cmd.job_id, "jb-b");
    std::strcpy(cmd.robot_id, "rb-c");
    std::strcpy(cmd.chat_id, "ch-d");
    std::strcpy(cmd.command, "cm-e");
    // The accented letter and the tab need care in a JSON writer. The parsed value must give both
    // back, and the raw text must spell them as jsoncpp's styled writer does.
    std::strcpy(cmd.text, "tx-f \u00e9\t");
    // Above 2147483647, the largest signed 32-bit value. Written as signed it would come out as
    // 3000000001 - 4294967296 = -1294967295, and both comparisons would fail.
    cmd.seq = 3000000001u;
    ASSERT_EQ(0u, mav_confctrl_pantomorph_ping_alive(&cmd));
    // 7 rather than 1: any non-zero argument has to come out as is_last true, not as the number
    // itself.
    ASSERT_EQ(0u, mav_confctrl_pantomorph_text_drive(7, &cmd, 0));
    ASSERT_EQ(0u, mav_confctrl_pantomorph_text_drive(0, &cmd, 1));

    CONFCTRL_S_TTS_JOB job{};
    std::strcpy(job.job_id, "tj-g");
    std::strcpy(job.project_id, "tp-h");
    // Filled in but absent from the expected object below. The comparison of whole objects would
    // show it if it were sent.
    std::strcpy(job.reserved, "rs-i");
    std::strcpy(job.voice_asset_id, "va-j");
    std::strcpy(job.text, "tt-k");
    job.pitch = 3000000002u;
    job.speed = 3000000003u;
    job.volume = 3000000004u;
    job.sr = 3000000005u;
    ASSERT_EQ(0u, mav_confctrl_tts_text_drive(&job, 0));

    Json::Value payload(Json::objectValue);
    payload["job_id"] = "jb-b";
    payload["chat_id"] = "ch-d";
    payload["command"] = "cm-e";
    payload["robot_id"] = "rb-c";
    Json::Value ping(Json::objectValue);
    ping["payload"] = payload;
    ping["request_id"] = "rq-a";
    auto drive = [&](bool last) {
        Json::Value d(Json::objectValue);
        d["text"] = "tx-f \u00e9\t";
        // Json::Value equality compares the type along with the number, so the expected counters
        // are built as unsigned on purpose.
        d["seq"] = Json::Value(Json::UInt(3000000001u));
        d["is_last"] = last;
        Json::Value v(Json::objectValue);
        v["payload"] = payload;
        // "payload" is copied into v first and "data" is added to that copy. The shared object
        // stays without it, which the expected ping relies on.
        v["payload"]["data"] = d;
        // "rq-a" followed by seq 3000000001, in its unsigned form here as well.
        v["request_id"] = "rq-a3000000001";
        return v;
    };
    Json::Value config(Json::objectValue);
    config["pitch"] = Json::Value(Json::UInt(3000000002u));
    config["speed"] = Json::Value(Json::UInt(3000000003u));
    config["volume"] = Json::Value(Json::UInt(3000000004u));
    config["sr"] = Json::Value(Json::UInt(3000000005u));
    config["voice_asset_id"] = "va-j";
    config["need_timestamp"] = false;
    config["business_type"] = "KV_DH_MEETING";
    Json::Value speech(Json::objectValue);
    speech["project_id"] = "tp-h";
    speech["job_id"] = "tj-g";
    speech["command"] = "START";
    speech["text"] = "tt-k";
    speech["config"] = config;

    // Which text of which link is compared with what. The index is the position on that link, so
    // text-to-speech starts again at 0.
    struct Sent {
        uint64_t link;
        size_t index;
        Json::Value want;
    };
    const Sent sent[] = {{panto, 0, ping}, {panto, 1, drive(true)}, {panto, 2, drive(false)}, {tts, 0, speech}};
    ASSERT_TRUE(server_.WaitForTexts(panto, 3, kWait));
    ASSERT_TRUE(server_.WaitForTexts(tts, 1, kWait));
    for (const Sent &s : sent) {
        const auto texts = server_.ReceivedTexts(s.link);
        // Guards the indexing below; as an ASSERT it leaves the test before an element that is not
        // there is read.
        ASSERT_LT(s.index, texts.size());
        Json::Value got;
        ASSERT_TRUE(Json::Reader().parse(texts[s.index], got)) << texts[s.index];
        // Compares by value first, so a wrong member shows as such. The comparison of the raw text
        // that follows adds indentation, line breaks and member order, which parsing throws away.
        EXPECT_EQ(s.want, got) << texts[s.index];
        // The layout the services have always been sent.
        EXPECT_EQ(s.want.toStyledString(), texts[s.index]);
    }
}

// Neither link is started in this test. A send has to fail with the client's result and must not
// bring the link up as a side effect.
TEST_F(AuxLinkTest, DirectSendOnALinkThatIsDownReportsTheClientsFailureAndCreatesNothing)
{
    CONFCTRL_S_PANTO_CHAT_CMD cmd{};
    std::strcpy(cmd.request_id, "r");
    CONFCTRL_S_TTS_JOB job{};
    const size_t before = server_.Links().size();
    // Called through the table because the row returns the send's own result, which is what is
    // checked here. The last 1 asks for the direct way.
    EXPECT_NE(0u, CallRow(SOLVANE_E_MSG_TYPE_PANTOMORPH_TEXT_DRIVE, 1, 1, &cmd, sizeof(cmd)));
    std::strcpy(job.job_id, "job-9");
    EXPECT_NE(0u, CallRow(SOLVANE_E_MSG_TYPE_TTS_TEXT_DRIVE, 1, 0, &job, sizeof(job)));
    // The job ends all the same: its last piece, with the failure.
    ASSERT_TRUE(WaitEvent(1294, 1));
    // Only the struct's bytes are kept with the event, so its pointer members may be compared but
    // not followed.
    const std::string body = Events(1294)[0].body;
    ASSERT_EQ(sizeof(CONFCTRL_S_TTS_VOICE_DATA), body.size());
    CONFCTRL_S_TTS_VOICE_DATA voice;
    // A memcpy into a real object, as the bytes of a std::string need not be aligned for the
    // struct.
    std::memcpy(&voice, body.data(), sizeof(voice));
    EXPECT_EQ(1u, voice.isEnd);
    EXPECT_STRNE("", voice.error_code);
    EXPECT_STREQ("job-9", voice.job_id);
    // The closing piece carries no sound. A receiver has to go by isEnd and error_code and must
    // accept a null voiceData.
    EXPECT_EQ(nullptr, voice.voiceData);
    // The statuses are read on the worker, after the sends have been through it, so a link started
    // by them would be seen here.
    OnWorker([] {
        EXPECT_EQ(WssLinkGet(WSS_KIND_PANTOMORPH)->GetLinkStatus(), WEBSOCKET_STATUS_INIT);
        EXPECT_EQ(WssLinkGet(WSS_KIND_TTS)->GetLinkStatus(), WEBSOCKET_STATUS_INIT);
    });
    EXPECT_EQ(server_.Links().size(), before);
    for (uint32_t type : {SOLVANE_E_MSG_TYPE_PANTOMORPH_TEXT_DRIVE, SOLVANE_E_MSG_TYPE_PANTOMORPH_PING_ALIVE,
                          SOLVANE_E_MSG_TYPE_TTS_TEXT_DRIVE, SOLVANE_E_MSG_TYPE_GET_PANTOMORPH_ROOMTOKEN,
                          SOLVANE_E_MSG_TYPE_GET_PANTOMORPH_TTS_TOKEN, SOLVANE_E_MSG_TYPE_START_PANTO_MORPH_TASK_DRIVE}) {
        // Each of these rows must reject a missing body with the parameter error before it looks
        // for a link or a conference; the handle passed is 0.
        EXPECT_EQ(CONFCTRL_ERR_PARAM, CallRow(type, 0, 0, nullptr, 0)) << type;
    }
}

// Only the language varies between tests. The tests here show code 2 sent as "zh", 3 as "en", and
// 99 as an empty name.
CONFCTRL_S_PANTO_ROOM_INFO Room(uint32_t language)
{
    CONFCTRL_S_PANTO_ROOM_INFO room{};
    std::strcpy(room.pantoRoomId, "room-3");
    std::strcpy(room.projectId, "proj-3");
    std::strcpy(room.pantoRobotId, "robot-3");
    std::strcpy(room.ttsVoiceAssetId, "voice-3");
    room.language = language;
    return room;
}

TEST_F(AuxLinkTest, TokenRequestsCarryTheRoomAndTheirAnswersReachTheApplication)
{
    const uint32_t handle = Join();
    // 6000 characters check that a long token arrives uncut, since the comparison below is with
    // the whole string.
    const std::string big(6000, 'a');
    aux_.GrantRoomToken(big, "refresh-1");
    // The answer holds 7 * 4294967296 + 1234 = 30064772306, which does not fit in 32 bits. The
    // application's field receives the low 32 bits, 1234.
    aux_.GrantTtsToken("tts-access", (int64_t{7} << 32) | 1234);
    CONFCTRL_S_PANTO_ROOM_INFO room = Room(3);
    ASSERT_EQ(0u, mav_confctrl_get_pantomorph_roomtoken(handle, &room));
    ASSERT_EQ(0u, mav_confctrl_get_pantomorph_tts_token(handle, &room));
    ASSERT_TRUE(WaitEvent(1288, 1));
    ASSERT_TRUE(WaitEvent(1293, 1));

    auto rt = control_.CommandsOf("APPLY_PANTOMORPH_ROOM_TOKEN");
    ASSERT_EQ(rt.size(), 1u);
    EXPECT_EQ(rt[0].data["conferenceID"].asString(), kConfId);
    EXPECT_EQ(rt[0].data["participantID"].asString(), kOwnPid);
    EXPECT_EQ(rt[0].data["pantoRoomId"].asString(), "room-3");
    // Unlike the create command of the breakout rooms, this request carries no confToken member.
    EXPECT_FALSE(rt[0].data.isMember("confToken"));
    auto tt = control_.CommandsOf("APPLY_PANTOMORPH_TTS_TOKEN");
    ASSERT_EQ(tt.size(), 1u);
    EXPECT_EQ(tt[0].data["language"].asString(), "en");
    EXPECT_EQ(tt[0].data["ttsVoiceAssetId"].asString(), "voice-3");

    Event r = Events(1288)[0];
    // The size is checked before the cast, so a short body ends the test instead of being read
    // past its end.
    ASSERT_EQ(r.body.size(), sizeof(CONFCTRL_S_PANTO_ROOM_TOKEN));
    const auto *rb = reinterpret_cast<const CONFCTRL_S_PANTO_ROOM_TOKEN *>(r.body.data());
    EXPECT_EQ(r.p1, 0u);
    EXPECT_EQ(std::string(rb->accessToken), big);
    EXPECT_EQ(std::string(rb->refreshToken), "refresh-1");
    Event t = Events(1293)[0];
    ASSERT_EQ(t.body.size(), sizeof(CONFCTRL_S_PANTO_TTS_TOKEN));
    const auto *tb = reinterpret_cast<const CONFCTRL_S_PANTO_TTS_TOKEN *>(t.body.data());
    EXPECT_EQ(t.p1, 0u);
    EXPECT_EQ(std::string(tb->accessToken), "tts-access");
    EXPECT_EQ(tb->expireTime, 1234u);
}

// A refused or unreadable token answer is a failure of the request, not a
// grant of empty tokens.
TEST_F(AuxLinkTest, RefusedOrUnreadableTokenAnswersAreReportedAsFailures)
{
    const uint32_t handle = Join();
    // "fails" tells whether the two requests must end in an error or in a grant whose expiry could
    // not be read.
    struct Case {
        const char *name;
        uint32_t returnCode;
        const char *rawData;
        Json::Value expire;
        bool fails;
    };
    // The first two rows spoil the answer as a whole and must be failures. The last two leave the
    // answer readable and give expireTime a type that is not a number: the token still counts and
    // the time reads 0.
    const Case cases[] = {
        {"refused", 90000001, "", Json::Value(), true},
        {"no JSON", 0, "not json at all", Json::Value(), true},
        {"expireTime a string", 0, "", Json::Value("soon"), false},
        {"expireTime an object", 0, "", Json::Value(Json::objectValue), false},
    };
    size_t n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Events of earlier rows stay recorded, so row n waits for the n-th event of each id and
        // then takes the last one.
        ++n;
        for (const char *word : {"APPLY_PANTOMORPH_ROOM_TOKEN", "APPLY_PANTOMORPH_TTS_TOKEN"}) {
            TestConfControl::Answer a;
            a.returnCode = c.returnCode;
            a.rawData = c.rawData;
            // Each answer is given a token, the refused one too. If a failure passed it on, the
            // empty-string checks below would show it.
            a.extra["accessToken"] = "should-not-pass";
            a.extra["expireTime"] = c.expire;
            control_.SetAnswer(word, a);
        }
        CONFCTRL_S_PANTO_ROOM_INFO room = Room(99);
        ASSERT_EQ(0u, mav_confctrl_get_pantomorph_roomtoken(handle, &room));
        ASSERT_EQ(0u, mav_confctrl_get_pantomorph_tts_token(handle, &room));
        ASSERT_TRUE(WaitEvent(1288, n));
        ASSERT_TRUE(WaitEvent(1293, n));
        Event r = Events(1288).back();
        Event t = Events(1293).back();
        const auto *rb = reinterpret_cast<const CONFCTRL_S_PANTO_ROOM_TOKEN *>(r.body.data());
        const auto *tb = reinterpret_cast<const CONFCTRL_S_PANTO_TTS_TOKEN *>(t.body.data());
        if (c.fails) {
            EXPECT_NE(r.p1, 0u);
            EXPECT_NE(t.p1, 0u);
            EXPECT_EQ(std::string(rb->accessToken), "");
            EXPECT_EQ(std::string(tb->accessToken), "");
        } else {
            // A token whose expiry cannot be read is still delivered as a success, with expireTime
            // 0 for the application to deal with.
            EXPECT_EQ(t.p1, 0u);
            EXPECT_EQ(std::string(tb->accessToken), "should-not-pass");
            EXPECT_EQ(tb->expireTime, 0u);
        }
    }
    // A language code outside the table is sent as an empty name.
    EXPECT_EQ(control_.CommandsOf("APPLY_PANTOMORPH_TTS_TOKEN").back().data["language"].asString(), "");
}

TEST_F(AuxLinkTest, DriveReportAndDigitalHumanDisplayReachTheConference)
{
    const uint32_t handle = Join();
    CONFCTRL_S_PANTO_TASK_DRIVE job{};
    std::strcpy(job.pantoRoomId, "room-5");
    std::strcpy(job.projectId, "proj-5");
    std::strcpy(job.drivenAccount, "acc-5");
    // 1 is sent as "UnDrive" and 0 as "Drive", the reverse of what one might expect. For driveType
    // 1 is "TTS" and 0 is "VirtualHuman".
    job.state = 1;
    job.driveType = 1;
    job.language = 2;
    ASSERT_EQ(0u, mav_confctrl_report_panto_job_state(handle, &job));
    // The caller's struct is changed straight after the first call. cmds[0] must still show the
    // first values, so the export may not keep working on the caller's memory once it has
    // returned.
    job.state = 0;
    job.driveType = 0;
    ASSERT_EQ(0u, mav_confctrl_report_panto_job_state(handle, &job));
    ASSERT_TRUE(control_.WaitForCommand("START_PANTO_MORPH_TASK_DRIVE", 2, kWait));
    auto cmds = control_.CommandsOf("START_PANTO_MORPH_TASK_DRIVE");
    EXPECT_EQ(cmds[0].data["state"].asString(), "UnDrive");
    EXPECT_EQ(cmds[0].data["driveType"].asString(), "TTS");
    EXPECT_EQ(cmds[0].data["language"].asString(), "zh");
    EXPECT_EQ(cmds[0].data["participantID"].asString(), kOwnPid);
    EXPECT_EQ(cmds[1].data["state"].asString(), "Drive");
    EXPECT_EQ(cmds[1].data["driveType"].asString(), "VirtualHuman");

    ASSERT_EQ(0u, mav_confctrl_show_digital_man(handle, 1));
    ASSERT_TRUE(control_.WaitForCommand("ParticipantInfoNotify", 1, kWait));
    // The same command can carry other participant values, so each one received is searched for
    // the ShowDigitalMan entry instead of trusting a fixed position.
    bool seen = false;
    for (const auto &c : control_.CommandsOf("ParticipantInfoNotify")) {
        seen = seen || (c.data["pinfoMap"].isMember("ShowDigitalMan") && c.data["pinfoMap"]["ShowDigitalMan"].asInt() == 1);
    }
    EXPECT_TRUE(seen);
    // The conference record is looked up and read on the worker. The ASSERT inside leaves just
    // this function, which is enough to keep a null record from being read.
    OnWorker([handle] {
        ConfBasic *record = solvane_GetConfBasicByHandle(handle);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->showDigitalMan, 1);
    });
    // Without a conference nothing is sent.
    EXPECT_EQ(CONFCTRL_ERR_NO_CONF, CallRow(SOLVANE_E_MSG_TYPE_START_PANTO_MORPH_TASK_DRIVE, handle + 100, 0, &job,
                                            sizeof(job)));
    EXPECT_EQ(CONFCTRL_ERR_NO_CONF, CallRow(SOLVANE_E_MSG_TYPE_SHOW_DIGITAL_MAN, handle + 100, 1, nullptr, 0));
}

// Copies the rooms and drive items of a body while the callback holds it.
void ReadAiArrays(Event &e, const void *body, uint32_t len)
{
    // Both id and length must match before the cast. An event with the same id but another body is
    // left alone, and its arrays stay empty.
    if (e.id == 1286 && len == sizeof(CONFCTRL_S_PANTO_ROOM_INFO_LIST)) {
        const auto *l = static_cast<const CONFCTRL_S_PANTO_ROOM_INFO_LIST *>(body);
        for (uint32_t i = 0; i < l->count; ++i) {
            e.arrays.push_back(std::string(l->rooms[i].pantoRoomId) + "|" + l->rooms[i].url + "|" +
                               l->rooms[i].projectId + "|" + std::to_string(l->rooms[i].isTts) + "|" +
                               std::to_string(l->rooms[i].ttsSpeed));
        }
    }
    if (e.id == 1289 && len == sizeof(CONFCTRL_S_VIRTUAL_HUMAN_DRIVE_LIST)) {
        const auto *l = static_cast<const CONFCTRL_S_VIRTUAL_HUMAN_DRIVE_LIST *>(body);
        for (uint32_t i = 0; i < l->count; ++i) {
            // The order is participant, unDrive, isTts, language, e.g. "p-a|0|1|3".
            e.arrays.push_back(std::string(l->items[i].participantId) + "|" + std::to_string(l->items[i].unDrive) +
                               "|" + std::to_string(l->items[i].isTts) + "|" +
                               std::to_string(l->items[i].language));
        }
    }
    if (e.id == 1294 && len == sizeof(CONFCTRL_S_TTS_VOICE_DATA)) {
        const auto *v = static_cast<const CONFCTRL_S_TTS_VOICE_DATA *>(body);
        // A null pointer is recorded as "<null>" so that it differs from an empty string. The
        // sound itself has to be copied now, while the callback holds it.
        e.arrays.push_back(v->voiceData != nullptr ? std::string(v->voiceData) : "<null>");
    }
}

// Builds n rooms numbered from "from". Both the room and the speech URL and project are filled in,
// so the result shows which pair driveType made the module choose.
Json::Value RoomItems(int from, int n, const char *driveType = nullptr)
{
    Json::Value items(Json::arrayValue);
    for (int i = from; i < from + n; ++i) {
        Json::Value r(Json::objectValue);
        r["pantoRoomId"] = "room-" + std::to_string(i);
        r["roomUrl"] = "https://panto/" + std::to_string(i);
        r["ttsUrl"] = "https://tts/" + std::to_string(i);
        r["pantoProjectId"] = "pp";
        r["ttsProjectId"] = "tp";
        // Room 0 gets the number 5 and the others the text "7". Only the text form is read, so
        // room 0 ends with speed 0.
        r["ttsSpeed"] = i == 0 ? Json::Value(5) : Json::Value("7");
        if (driveType != nullptr) {
            r["driveType"] = driveType;
        }
        items.append(r);
    }
    return items;
}

class AuxPushTest : public AuxLinkTest {
protected:
    void SetUp() override
    {
        AuxLinkTest::SetUp();
        g_bodyReader = &ReadAiArrays;
    }
    void TearDown() override
    {
        // The reader is cleared after the base teardown, so an event delivered while the fixture
        // shuts down still finds it in place.
        AuxLinkTest::TearDown();
        g_bodyReader = nullptr;
    }
    void PushRooms(const Json::Value &items, int msgMode)
    {
        Json::Value m(Json::objectValue);
        m["data"] = items;
        // A negative mode leaves msgMode out of the push altogether, which the module takes as an
        // increment; 0 is sent and means a full list.
        if (msgMode >= 0) {
            m["msgMode"] = msgMode;
        }
        ASSERT_TRUE(control_.PushAction("PantomorphRoomInfoNotify", m));
    }
    uint32_t TableCount(uint32_t handle)
    {
        uint32_t n = 0;
        // n is set by reference and returned right after, which works because OnWorker does not
        // return before the function has run.
        OnWorker([&] { n = solvane_GetConfBasicByHandle(handle)->status.digitalHumanCount; });
        return n;
    }
};

TEST_F(AuxPushTest, RoomListsReplaceOrExtendTheTableAndTravelAsCopies)
{
    const uint32_t handle = Subscribed(Join());
    PushRooms(RoomItems(0, 5), 0);
    ASSERT_TRUE(WaitEvent(1286, 1));
    Event first = Events(1286)[0];
    EXPECT_EQ(first.p1, handle);
    ASSERT_EQ(first.arrays.size(), 5u);
    // A number where a text is expected leaves the field 0; no "driveType" reads the room fields.
    EXPECT_EQ(first.arrays[0], "room-0|https://panto/0|pp|0|0");
    EXPECT_EQ(first.arrays[1], "room-1|https://panto/1|pp|0|7");

    PushRooms(RoomItems(10, 2, "TTS"), 0);  // a full list
    ASSERT_TRUE(WaitEvent(1286, 2));
    Event full = Events(1286)[1];
    // 2 and not 7: the full list replaced the five rooms of the first push.
    ASSERT_EQ(full.arrays.size(), 2u);
    EXPECT_EQ(full.arrays[0], "room-10|https://tts/10|tp|1|7");
    PushRooms(RoomItems(20, 5), -1);  // an increment
    ASSERT_TRUE(WaitEvent(1286, 3));
    // The 2 rooms already there plus 5 new ones. The event carries the whole table after the
    // change, not only the rooms that were pushed.
    EXPECT_EQ(Events(1286)[2].arrays.size(), 7u);
    EXPECT_EQ(TableCount(handle), 7u);
    // The event's rooms are its own, not the worker's table.
    const Event third = Events(1286)[2];
    // The saved body still holds the pointer that the callback saw. It is compared as an address
    // and not followed; the rooms themselves were copied by ReadAiArrays.
    const auto *l = reinterpret_cast<const CONFCTRL_S_PANTO_ROOM_INFO_LIST *>(third.body.data());
    const void *table = nullptr;
    OnWorker([&] { table = solvane_GetConfBasicByHandle(handle)->status.digitalHumans; });
    EXPECT_NE(static_cast<const void *>(l->rooms), table);

    // A push that would take the table past its size is refused whole.
    PushRooms(RoomItems(100, PANTO_ROOM_MAX - 7), -1);
    ASSERT_TRUE(WaitEvent(1286, 4));
    // 7 + (PANTO_ROOM_MAX - 7) fills the table to exactly its size, which is still accepted. The
    // single room pushed next is the first one too many.
    EXPECT_EQ(TableCount(handle), PANTO_ROOM_MAX);
    PushRooms(RoomItems(900, 1), -1);
    PushRooms(Json::Value(Json::arrayValue), 0);  // empty: nothing
    Json::Value cmd(Json::objectValue);
    // A marker: neither of the two pushes before it produces an event to wait for. Once its event
    // 1306 is here, the worker has been past both, and the counts below are final.
    ASSERT_TRUE(control_.PushAction("ResetPantoDriveNotify", cmd));
    ASSERT_TRUE(WaitEvent(1306, 1));
    EXPECT_EQ(Events(1286).size(), 4u);
    EXPECT_EQ(TableCount(handle), PANTO_ROOM_MAX);
}

TEST_F(AuxPushTest, DriveListsAndVoiceChangesReachTheApplication)
{
    const uint32_t handle = Subscribed(Join());
    // The two rooms have to be in the table first, as the voice change further down is applied to
    // the entry of "room-1".
    PushRooms(RoomItems(0, 2), 0);
    ASSERT_TRUE(WaitEvent(1286, 1));
    Json::Value items(Json::arrayValue);
    Json::Value a(Json::objectValue);
    a["participantId"] = "p-a";
    a["state"] = "Drive";
    a["driveType"] = "TTS";
    a["language"] = "en";
    items.append(a);
    Json::Value b(Json::objectValue);
    b["participantId"] = "p-b";
    // Lower case on purpose. Only the exact "Drive" counts as driving, so this participant is
    // reported with unDrive 1.
    b["state"] = "drive";
    items.append(b);
    Json::Value m(Json::objectValue);
    m["data"] = items;
    m["msgMode"] = 0;
    ASSERT_TRUE(control_.PushAction("VirtualHumanDriveInfoNotify", m));
    m["msgMode"] = 1;
    ASSERT_TRUE(control_.PushAction("VirtualHumanDriveInfoNotify", m));
    ASSERT_TRUE(WaitEvent(1289, 2));
    auto drives = Events(1289);
    EXPECT_EQ(drives[0].p1, handle);
    // msgMode 0 arrives as 1 and msgMode 1 as 0: the event's second parameter says whether the
    // list is a full one.
    EXPECT_EQ(drives[0].p2, 1u);
    EXPECT_EQ(drives[1].p2, 0u);
    ASSERT_EQ(drives[0].arrays.size(), 2u);
    EXPECT_EQ(drives[0].arrays[0], "p-a|0|1|3");
    // For p-b the members driveType and language are absent, which gives isTts 0 and the language
    // code 37.
    EXPECT_EQ(drives[0].arrays[1], "p-b|1|0|37");

    Json::Value mod(Json::objectValue);
    mod["account"] = "";
    // The entry is found by its room id, here the second room of the table. No speed is sent, only
    // a volume.
    mod["digitalAccount"] = "room-1";
    mod["ttsVolume"] = "40";
    ASSERT_TRUE(control_.PushAction("ModifyPresenterDigitalInfoNotify", mod));
    ASSERT_TRUE(WaitEvent(1307, 1));
    const Event modified = Events(1307)[0];
    const auto *info = reinterpret_cast<const CONFCTRL_S_MODIFY_PANTO_INFO *>(modified.body.data());
    // -1 tells the application that the push did not mention the speed. It must not be written
    // into the table, where room-1 keeps its 7 as checked below.
    EXPECT_EQ(info->ttsSpeed, -1);
    EXPECT_EQ(info->ttsVolume, 40);
    OnWorker([&] {
        const auto *rooms =
            static_cast<const CONFCTRL_S_PANTO_ROOM_INFO *>(solvane_GetConfBasicByHandle(handle)->status.digitalHumans);
        EXPECT_EQ(rooms[1].ttsVolume, 40);
        EXPECT_EQ(rooms[1].ttsSpeed, 7);
        // Room 0 has no match with digitalAccount and must stay untouched.
        EXPECT_EQ(rooms[0].ttsVolume, 0);
    });
}

TEST_F(AuxPushTest, ServicePushesOnTheAuxiliaryLinksReachTheApplication)
{
    uint64_t panto = StartUp(kCases[0]);
    uint64_t tts = StartUp(kCases[1]);
    uint64_t kvt = StartUp(kCases[2]);
    ASSERT_TRUE(panto != 0 && tts != 0 && kvt != 0);

    ASSERT_TRUE(server_.Push(panto, R"({"request_id":"rq","payload":{"command":"START_CHAT","job_id":"j","chat_id":"c"}})"));
    ASSERT_TRUE(server_.Push(panto, R"({"payload":{"command":"START_SPEAKING"}})"));
    ASSERT_TRUE(server_.Push(panto, R"({"payload":{"command":"STOP_SPEAKING"}})"));
    ASSERT_TRUE(server_.Push(panto, "not json"));
    // STOP_SPEAKING is the last of the three readable messages on this link, so when its event is
    // here the two before it have been handled and can be counted.
    ASSERT_TRUE(WaitEvent(1285, 1));
    ASSERT_EQ(Events(1283).size(), 1u);
    const Event started = Events(1283)[0];
    const auto *start = reinterpret_cast<const CONFCTRL_S_PANTO_CHAT_START *>(started.body.data());
    EXPECT_STREQ(start->request_id, "rq");
    EXPECT_STREQ(start->chat_id, "c");
    EXPECT_STREQ(start->command, "START_CHAT");
    EXPECT_EQ(Events(1284).size(), 1u);

    ASSERT_TRUE(server_.Push(tts, R"({"job_id":"j1","sample_rate":"16000","is_end":true,"voice_data":"QUJD"})"));
    // is_end counts only as a JSON true; the text "yes" reads 0. Without voice_data the piece has
    // length 0 and a null pointer.
    ASSERT_TRUE(server_.Push(tts, R"({"job_id":"j2","is_end":"yes"})"));
    ASSERT_TRUE(WaitEvent(1294, 2));
    auto voices = Events(1294);
    const auto *v1 = reinterpret_cast<const CONFCTRL_S_TTS_VOICE_DATA *>(voices[0].body.data());
    EXPECT_EQ(v1->sampleRate, 16000u);
    EXPECT_EQ(v1->isEnd, 1u);
    // The four characters of "QUJD" and the terminating zero. The sound is handed on as the text
    // that was received.
    EXPECT_EQ(v1->voiceDataLength, 5u);
    EXPECT_EQ(voices[0].arrays, std::vector<std::string>{"QUJD"});
    const auto *v2 = reinterpret_cast<const CONFCTRL_S_TTS_VOICE_DATA *>(voices[1].body.data());
    EXPECT_EQ(v2->isEnd, 0u);
    EXPECT_EQ(v2->voiceDataLength, 0u);
    EXPECT_EQ(voices[1].arrays, std::vector<std::string>{"<null>"});

    // Sentences: a kept one, a dropped interim one, one without its languages.
    ASSERT_TRUE(server_.Push(kvt, R"({"msgType":"text","sentenceType":1,"to":"en","from":"zh","text":"x"})"));
    ASSERT_TRUE(server_.Push(kvt, R"({"msgType":"text","sentenceType":"1","from":"zh","text":"no to"})"));
    ASSERT_TRUE(server_.Push(kvt, R"({"msgType":"text","sentenceType":2,"to":"en","from":"zh","text":"hi","translate":"ni hao"})"));
    // Sent last, so its event 1298 shows that the three sentences before it have been processed,
    // and a dropped one can be told from a late one.
    const std::string close = R"({"msgType":"close","reason":"done"})";
    ASSERT_TRUE(server_.Push(kvt, close));
    ASSERT_TRUE(WaitEvent(1298, 1));
    auto sentences = Events(1296);
    // Of the three sentences only the third is reported: the first has type 1, and the second
    // lacks its "to" language.
    ASSERT_EQ(sentences.size(), 1u);
    const auto *k = reinterpret_cast<const CONFCTRL_S_KVT_TEXT *>(sentences[0].body.data());
    EXPECT_EQ(k->sentenceType, 2u);
    EXPECT_STREQ(k->text, "hi");
    EXPECT_STREQ(k->translate, "ni hao");
    // The same codes as in the token and drive requests: "en" is 3 and "zh" is 2.
    EXPECT_EQ(k->toLanguage, 3u);
    EXPECT_EQ(k->fromLanguage, 2u);
    // The close message is passed on word for word, with its terminating zero counted in the
    // body's length.
    EXPECT_EQ(Events(1298)[0].body, close + std::string(1, '\0'));
}

}  // namespace
}  // namespace joinroad
