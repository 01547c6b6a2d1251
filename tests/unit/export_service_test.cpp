// Argument checks, copies and releases of the language, AI, digital-human,
// link, settings and detection exports.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "confctrl_error.h"
#include "confctrl_request_release_service.h"
#include "log_capture.h"
#include "mav_confctrl.h"
#include "mav_os_adapter.h"

namespace {

// One refused call: the result it must return and a piece of the error line it must log.
struct Case {
    const char *name;
    std::function<uint32_t()> call;
    uint32_t expected;
    const char *line; // level-0 line the refusal logs
};

// Runs a table of calls that must be refused, checking the result and the logged line of each.
void RunCases(const std::vector<Case> &cases)
{
    // The lines checked hold no word an earlier test registered.
    MavLogClearSensitiveWords();
    for (const auto &c : cases) {
        // A fresh capture for each case, so the line of an earlier refusal cannot pass for this
        // one.
        LogCapture log;
        EXPECT_EQ(c.call(), c.expected) << c.name;
        EXPECT_TRUE(log.Has(MAV_LOG_ERROR, c.line)) << c.name;
    }
}

// Each export gets null for its required pointer and must answer with the parameter error. The
// module is not set up in these tests, so a call that got as far as the post would return the "not
// initialised" error instead.
TEST(ExportService, NullRequiredPointerIsRefusedWithItsLabel)
{
    const uint32_t P = CONFCTRL_ERR_PARAM;
    // Where a case gives just ":[null]", the label before it is left open; the others pin the
    // label as well. The echo case passes a length of 200 with its null pointer, so the pointer
    // has to be checked before the length is used to read.
    RunCases({
        {"language channel", [] { return mav_confctrl_set_language_channel(1, nullptr); }, P, "param:[null]"},
        {"join lan report", [] { return mav_confctrl_report_join_lan_channel_notify(1, nullptr); }, P, ":[null]"},
        {"local subtitle", [] { return mav_confctrl_report_local_subtitle(1, nullptr); }, P, ":[null]"},
        {"assistant answer", [] { return mav_confctrl_answer_invite_intelligent_assistant_request(1, nullptr); }, P,
         ":[null]"},
        {"chat send", [] { return mav_confctrl_send_chat_message(1, nullptr); }, P, ":[null]"},
        {"chat query", [] { return mav_confctrl_query_chat_message(1, nullptr); }, P, ":[null]"},
        {"controller msg", [] { return mav_confctrl_send_msg_to_controller(nullptr); }, P, "msgInfo:[null]"},
        {"panto start", [] { return mav_confctrl_start_pantomorph_wss(nullptr); }, P, ":[null]"},
        {"panto drive", [] { return mav_confctrl_pantomorph_text_drive(0, nullptr, 0); }, P, ":[null]"},
        {"panto ping", [] { return mav_confctrl_pantomorph_ping_alive(nullptr); }, P, ":[null]"},
        {"room token", [] { return mav_confctrl_get_pantomorph_roomtoken(1, nullptr); }, P, ":[null]"},
        {"tts token", [] { return mav_confctrl_get_pantomorph_tts_token(1, nullptr); }, P, ":[null]"},
        {"panto job", [] { return mav_confctrl_report_panto_job_state(1, nullptr); }, P, ":[null]"},
        {"tts start", [] { return mav_confctrl_start_tts_wss(nullptr); }, P, ":[null]"},
        {"tts drive", [] { return mav_confctrl_tts_text_drive(nullptr, 0); }, P, ":[null]"},
        {"kvt start", [] { return mav_confctrl_start_kvt_wss(nullptr); }, P, ":[null]"},
        {"wss start", [] { return mav_confctrl_start_wss(nullptr); }, P, ":[null]"},
        {"ctrl wss start", [] { return mav_confctrl_start_confctrl_wss(nullptr); }, P, ":[null]"},
        {"subscribe by msg", [] { return mav_confctrl_subscribe_by_msg(1, 1, nullptr); }, P, "topic:[null]"},
        {"region query", [] { return mav_conctrl_query_region_control_info(nullptr); }, P, ":[null]"},
        {"region query ex", [] { return mav_conctrl_query_region_control_info_ex(nullptr); }, P, ":[null]"},
        {"usg server", [] { return mav_confctrl_set_usg_server(nullptr, 8); }, P, ":[null]"},
        {"proxy", [] { return mav_confctrl_http_set_proxy(nullptr); }, P, "proxyParam:[null]"},
        {"tls", [] { return mav_confctrl_set_tls_param(nullptr); }, P, "param:[null]"},
        {"public", [] { return mav_confctrl_set_terminal_public_param(nullptr); }, P, "public_info:[null]"},
        {"public sdk", [] { return mav_confctrl_set_terminal_public_sdk_param(nullptr); }, P, ":[null]"},
        {"device", [] { return mav_confctrl_set_terminal_device_param(1, nullptr); }, P, "public_info:[null]"},
        {"gateway path", [] { return mav_confctrl_set_mid_gateway_path(nullptr); }, P, "path:[null]"},
        {"global access", [] { return mav_confctrl_update_global_access(nullptr); }, P, "access:[null]"},
        {"survey", [] { return mav_confctrl_submit_conf_notice_info(nullptr); }, P, "submitSurveypara:[null]"},
        {"single port", [] { return mav_confctrl_detect_single_port(1, nullptr); }, P, "detect_param:[null]"},
        {"any port", [] { return mav_confctrl_detect_any_port(1, nullptr); }, P, "detect_param:[null]"},
        {"detect srvs", [] { return mav_confctrl_set_detect_srvs(nullptr); }, P, "srvsParam:[null]"},
        {"mng detect", [] { return mav_confctrl_conf_mng_detect(nullptr); }, P, ":[null]"},
        {"echo", [] { return mav_confctrl_echo_detection(nullptr, 200); }, P, ":[null]"},
        {"site detect", [] { return mav_confctrl_report_site_detect_result(nullptr); }, P,
         "nearbyMediaNodeName:[null]"},
        {"poor network", [] { return mav_confctrl_report_poor_network_quality(1, nullptr); }, P, "statusInfo:[null]"},
    });
}

// Builds a language record from listen channel, speak channel and voice, in that order; the other
// fields are zero.
CONFCTRL_S_LANGUAGE_CHANNEL_PARAM Lan(uint32_t listen, uint32_t speak, uint32_t voice)
{
    CONFCTRL_S_LANGUAGE_CHANNEL_PARAM p = {};
    p.listenLanChannel = listen;
    p.speakLanChannel = speak;
    p.includeOriginalVoice = voice;
    return p;
}

// Refusals of content return 1 here, and the null arguments of the capability and nonce exports
// count as content too. Compare the next test, where neighbouring values pass the same checks.
TEST(ExportService, InvalidContentIsRefusedBeforeAnyPost)
{
    // Channel and voice are judged together. Listening on 37 is refused with voice 0 but accepted
    // with voice 2 in the next test; listening on 5 is refused with voice 1 but accepted with
    // voice 0.
    static const CONFCTRL_S_LANGUAGE_CHANNEL_PARAM noChannelNoVoice = Lan(37, 37, 0);
    static const CONFCTRL_S_LANGUAGE_CHANNEL_PARAM channelWithVoice = Lan(5, 37, 1);
    // Static, like the records around it, so that lambdas without a capture can use it.
    static WssStartParam manyRegions = {};
    // One more than the largest count the header allows, the smallest value that must be refused.
    manyRegions.regionCount = CONFCTRL_MAX_REGION_NUM + 1;
    static CONFCTRL_S_CHAT_MESSAGE countWithoutUsers = {};
    // Two users are announced while the array pointer stays null, so the count alone must not lead
    // to a read.
    countWithoutUsers.privateUserCount = 2;
    RunCases({
        {"no channel, no voice", [] { return mav_confctrl_set_language_channel(1, &noChannelNoVoice); }, 1,
         "param is invalid"},
        {"channel with voice", [] { return mav_confctrl_set_language_channel(1, &channelWithVoice); }, 1,
         "param is invalid"},
        {"assistant operation 3", [] { return mav_confctrl_operate_intelligent_assistant(1, 3); }, 1,
         "param is invalid"},
        {"capabilities null", [] { return mav_confctrl_set_client_capability(nullptr); }, 1, "param is invalid"},
        {"vote nonce null", [] { return mav_confctrl_query_vote_nonce(nullptr, 1); }, 1, "param is invalid"},
        {"vote nonce empty", [] { return mav_confctrl_query_vote_nonce("", 1); }, 1, "param is invalid"},
        {"regions past the array", [] { return mav_confctrl_start_wss(&manyRegions); }, 1, "param is invalid"},
        {"private users missing", [] { return mav_confctrl_send_chat_message(1, &countWithoutUsers); }, 1,
         "param is invalid"},
    });
}

// The counterpart of the refusals: a "not initialised" result can come from the post alone, so it
// proves that the argument checks let the call through.
TEST(ExportService, ValidContentReachesThePost)
{
    // Before set-up the post's own result comes back: these passed the checks.
    const CONFCTRL_S_LANGUAGE_CHANNEL_PARAM listenOnly = Lan(5, 37, 0);
    const CONFCTRL_S_LANGUAGE_CHANNEL_PARAM originalVoice = Lan(37, 37, 2);
    EXPECT_EQ(mav_confctrl_set_language_channel(1, &listenOnly), CONFCTRL_ERR_NOT_INIT);
    EXPECT_EQ(mav_confctrl_set_language_channel(1, &originalVoice), CONFCTRL_ERR_NOT_INIT);
    // 2 is accepted where 3 is refused above, which marks the upper edge of the range.
    EXPECT_EQ(mav_confctrl_operate_intelligent_assistant(1, 2), CONFCTRL_ERR_NOT_INIT);
    // The post's result, not a constant 1.
    EXPECT_EQ(mav_confctrl_create_wss_link(), CONFCTRL_ERR_NOT_INIT);
}

// Echo detection reads no byte past the length it is given: the records here
// are heap blocks of exactly that length, so the address checker sees any
// read beyond.
TEST(ExportService, EchoDetectionBoundsItsReadByTheLength)
{
    // The size of the fixed part before the ids. A record with n ids needs this plus n times the
    // id length.
    const size_t head = offsetof(CONFCTRL_S_ECHO_DETECTION_PARAM, targetIds);
    // Makes a record with a claimed count and a real block size that need not agree, which is what
    // the cases below vary.
    auto make = [&](uint32_t count, size_t length) {
        // At least the fixed part is allocated, because the id and the count are written into it
        // next. calloc leaves the rest zero, so ids not filled in are empty texts.
        auto *p = static_cast<CONFCTRL_S_ECHO_DETECTION_PARAM *>(calloc(1, length < head ? head : length));
        strcpy(p->echoParticipantId, "echo-pid");
        p->targetCount = count;
        // Writes just the ids that fit whole. With count 3 and room for two, ids 0 and 1 are
        // written and the loop ends at the third, so the helper itself stays inside the block.
        for (uint32_t i = 0; i < count && head + (i + 1) * CONFCTRL_ECHO_ID_LEN <= length; ++i) {
            snprintf(p->targetIds[i], CONFCTRL_ECHO_ID_LEN, "target-%u", i);
        }
        // The block comes from calloc, so the pointer carries free as its deleter instead of the
        // default delete.
        return std::unique_ptr<CONFCTRL_S_ECHO_DETECTION_PARAM, void (*)(void *)>(p, free);
    };
    struct {
        const char *name;
        uint32_t count;
        size_t length;
        // Zero means "pass the block's real length"; another value is passed as it stands, as in
        // the case one byte short of the fixed part.
        uint32_t lengthGiven;
        // Either the post's result for an accepted record or 1 for a refused one. The huge count
        // is there because count times id length no longer fits in 32 bits, and it must still be
        // refused.
        uint32_t expected;
    } cases[] = {
        {"two ids in length", 2, head + 2 * CONFCTRL_ECHO_ID_LEN, 0, CONFCTRL_ERR_NOT_INIT},
        {"no ids", 0, head, 0, CONFCTRL_ERR_NOT_INIT},
        {"count past length", 3, head + 2 * CONFCTRL_ECHO_ID_LEN, 0, 1},
        {"length below header", 0, head, static_cast<uint32_t>(head - 1), 1},
        {"huge count", 0xFFFFFFFFu, head + CONFCTRL_ECHO_ID_LEN, 0, 1},
    };
    for (const auto &c : cases) {
        auto rec = make(c.count, c.length);
        uint32_t given = c.lengthGiven != 0 ? c.lengthGiven : static_cast<uint32_t>(c.length);
        EXPECT_EQ(mav_confctrl_echo_detection(rec.get(), given), c.expected) << c.name;
    }
    // An id that does not end inside its field is refused, not cut.
    auto rec = make(1, head + CONFCTRL_ECHO_ID_LEN);
    // Fills the id to its last byte, leaving no terminating zero, while count and length agree.
    // The refusal can therefore come from the text alone.
    memset(rec->targetIds[0], 'x', CONFCTRL_ECHO_ID_LEN);
    EXPECT_EQ(mav_confctrl_echo_detection(rec.get(), static_cast<uint32_t>(head + CONFCTRL_ECHO_ID_LEN)), 1u);
}

TEST(ExportService, UsgServerNameIsReadWithinItsLength)
{
    // Four bytes, no terminating zero: the export stops at the length.
    char *name = static_cast<char *>(malloc(4));
    // Copies the four letters without a zero, so a read to the end of the text would leave the
    // block and be seen by the address checker.
    memcpy(name, "usg1", 4);
    EXPECT_EQ(mav_confctrl_set_usg_server(name, 4), CONFCTRL_ERR_NOT_INIT);
    // A length of zero is not an argument error; the call still goes on to the post.
    EXPECT_EQ(mav_confctrl_set_usg_server(name, 0), CONFCTRL_ERR_NOT_INIT);
    free(name);
}

// A text without its terminating zero, one or all five of them, is the
// header's argument error, not a sum of copy errors; nothing is posted (a
// post would answer "not initialised" here).
TEST(ExportService, SurveyWithATextCutByItsFieldIsNotPosted)
{
    using Cut = void (*)(CONFCTRL_S_CONF_NOTICE_INFO *);
    const struct {
        const char *name;
        // Each function overwrites one text field to its last byte. All in the list are applied to
        // the same record, so several fields can be bad at once.
        std::vector<Cut> cuts;
    } cases[] = {
        {"os name", {[](CONFCTRL_S_CONF_NOTICE_INFO *i) { memset(i->os_name, 'L', sizeof(i->os_name)); }}},
        {"conference id", {[](CONFCTRL_S_CONF_NOTICE_INFO *i) { memset(i->conf_id, '7', sizeof(i->conf_id)); }}},
        {"all five",
         {[](CONFCTRL_S_CONF_NOTICE_INFO *i) { memset(i->corp_subtask_id, 'c', sizeof(i->corp_subtask_id)); },
          [](CONFCTRL_S_CONF_NOTICE_INFO *i) { memset(i->os_name, 'L', sizeof(i->os_name)); },
          [](CONFCTRL_S_CONF_NOTICE_INFO *i) { memset(i->app_ver, 'v', sizeof(i->app_ver)); },
          [](CONFCTRL_S_CONF_NOTICE_INFO *i) { memset(i->user_id, 'u', sizeof(i->user_id)); },
          [](CONFCTRL_S_CONF_NOTICE_INFO *i) { memset(i->conf_id, '7', sizeof(i->conf_id)); }}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CONFCTRL_S_CONF_NOTICE_INFO info = {};
        // Gives the record the same id as the whole one at the end, so the cut is what separates
        // refusal from acceptance.
        strcpy(info.conf_id, "123");
        for (Cut cut : c.cuts) {
            cut(&info);
        }
        LogCapture log;
        // With all five texts cut the result is the same single code as with one.
        EXPECT_EQ(mav_confctrl_submit_conf_notice_info(&info), CONFCTRL_ERR_PARAM);
        // This refusal is looked for at info level, not at error level as in the tables above.
        EXPECT_TRUE(log.Has(MAV_LOG_INFO, "copy failed :"));
    }
    // Whole texts go on to the post.
    CONFCTRL_S_CONF_NOTICE_INFO whole = {};
    // The control: the same record without a cut passes the checks and fails at the post.
    strcpy(whole.conf_id, "123");
    EXPECT_EQ(mav_confctrl_submit_conf_notice_info(&whole), CONFCTRL_ERR_NOT_INIT);
}

// Failed posts (before set-up) free the token and private-user copies; the
// leak checker of the test build sees any left. The application's texts and
// arrays stay its own.
TEST(ExportService, FailedPostFreesCopiesAndLeavesApplicationMemory)
{
    char jwt[] = "jwt-secret";
    char tts[] = "tts-secret";
    auto start = std::make_unique<WssStartParam>();
    *start = {};
    start->jwtToken = jwt;
    start->ttsToken = tts;
    // The four exports share one signature and one record, so the record is reused. That works
    // because each call must leave it unchanged for the next.
    for (auto fn : {mav_confctrl_start_wss, mav_confctrl_start_pantomorph_wss, mav_confctrl_start_tts_wss,
                    mav_confctrl_start_kvt_wss}) {
        EXPECT_EQ(fn(start.get()), CONFCTRL_ERR_NOT_INIT);
        // Compares the pointer, not the text: an export that stored its copy in the caller's
        // record, or cleared the field after freeing, would fail here.
        EXPECT_EQ(start->jwtToken, jwt);
        EXPECT_STREQ(jwt, "jwt-secret");
        EXPECT_STREQ(tts, "tts-secret");
    }
    ConfCtrlWssStartParam ctrl = {};
    ctrl.jwtToken = jwt;
    // This export takes a record type of its own, so it is checked apart from the loop.
    EXPECT_EQ(mav_confctrl_start_confctrl_wss(&ctrl), CONFCTRL_ERR_NOT_INIT);
    EXPECT_EQ(ctrl.jwtToken, jwt);

    CONFCTRL_S_CHAT_PRIVATE_USER users[2] = {};
    // Marks the last user, so the check after the call covers the end of the array as well as its
    // pointer.
    strcpy(users[1].userUuid, "uuid-2");
    auto msg = std::make_unique<CONFCTRL_S_CHAT_MESSAGE>();
    *msg = {};
    msg->isPrivate = 1;
    msg->privateUserCount = 2;
    msg->privateUsers = users;
    EXPECT_EQ(mav_confctrl_send_chat_message(1, msg.get()), CONFCTRL_ERR_NOT_INIT);
    EXPECT_EQ(msg->privateUsers, users);
    EXPECT_STREQ(users[1].userUuid, "uuid-2");
}

// Calls the release functions directly on hand-made bodies. Each must free the copies the body
// owns and set the pointers to null, so that no pointer to freed memory is left in it.
TEST(RequestReleaseService, StartBodiesReleaseBothTokenCopies)
{
    auto body = std::make_unique<WssStartParam>();
    *body = {};
    // Allocated with the adapter's own functions, as are the blocks below, because the release
    // gives them back through the same adapter.
    body->jwtToken = DRAV_StrDup("jwt");
    body->ttsToken = DRAV_StrDup("tts");
    ReleaseStartTtsWssBody(body.get(), sizeof(*body));
    EXPECT_EQ(body->jwtToken, nullptr);
    EXPECT_EQ(body->ttsToken, nullptr);

    ConfCtrlWssStartParam ctrl = {};
    ctrl.jwtToken = DRAV_StrDup("jwt");
    ReleaseStartConfctrlWssBody(&ctrl, sizeof(ctrl));
    EXPECT_EQ(ctrl.jwtToken, nullptr);

    CONFCTRL_S_CHAT_MESSAGE *msg = static_cast<CONFCTRL_S_CHAT_MESSAGE *>(DRAV_MemMallocS(sizeof(*msg)));
    msg->privateUserCount = 1;
    msg->privateUsers = static_cast<CONFCTRL_S_CHAT_PRIVATE_USER *>(DRAV_MemMallocS(sizeof(CONFCTRL_S_CHAT_PRIVATE_USER)));
    // Frees the user array inside the message but not the message, which is why the test reads it
    // afterwards and then frees it itself.
    ReleaseSendChatMessageBody(msg, sizeof(*msg));
    EXPECT_EQ(msg->privateUsers, nullptr);
    DRAV_MemFreeD(msg);
}

} // namespace
