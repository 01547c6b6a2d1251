// Every request whose outcome an event reports ends in that event exactly
// once, through the public API against the test conference server: refused
// on the worker, sent for a handle that names no conference, sent while the
// link is down, or left unanswered by the server.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>

#include "confctrl_api_attendee.h"
#include "confctrl_api_conf.h"
#include "confctrl_api_service.h"
#include "confctrl_api_share.h"
#include "confctrl_events.h"
#include "join_road_fixture.h"

namespace {

using namespace joinroad;

// A handle the module never handed out: the low byte is the slot index 0.
constexpr uint32_t kNoConf = 0x5a5a5a00;
// This value is the result each unknown-handle case expects. It lies inside the 414100000 to
// 414199999 range that the REST test at the end accepts as the module's own codes.
constexpr uint32_t kErrNoConf = 414100030;

// Where the event puts the result: (handle, result), (result, value) or
// (value, result).
enum Slot { HANDLE_RESULT, RESULT_VALUE, VALUE_RESULT };

// One row of a request table. The same row type serves handles known at compile time and handles
// known only at run time, because the handle is passed to `call` when the row runs. `slot` decides
// how the two event parameters are compared: "mmr live" with RESULT_VALUE and value 5 must end in
// (code, 5).
struct EndCase {
    const char *name;
    // Rows whose request has no use for a handle ignore the argument, so every table can be driven
    // by the same kind of loop.
    std::function<uint32_t(uint32_t handle)> call;
    uint32_t eventId;
    Slot slot;
    // Not read for HANDLE_RESULT rows, so the 0 written there is a filler and not an expected
    // parameter.
    uint32_t value;  // the other parameter: the handle is filled in for HANDLE_RESULT
};

// N is deduced from the array itself, so the bound follows the field's declared size and a plain
// pointer does not compile.
template <size_t N>
void Put(char (&field)[N], const char *text)
{
    // At most N - 1 characters are copied and the last byte is left alone. A text that fills the
    // field is therefore terminated only if the record was zeroed first, as the `{}` initialisers
    // of the parameter records do.
    std::strncpy(field, text, N - 1);
}

// Adds the table loop that several tests share. It takes one code for the whole table, so a test
// that expects a different code per row has to pass the rows one at a time.
class RequestEndTest : public JoinRoadFixture {
protected:
    // Each case: the export returns 0, then exactly one event of its id.
    void ExpectOneEnd(const EndCase *cases, size_t count, uint32_t handle, uint32_t code)
    {
        // The loop goes on after a failed row, so one run shows every request that does not end as
        // expected.
        for (size_t i = 0; i < count; ++i) {
            const EndCase &c = cases[i];
            SCOPED_TRACE(c.name);
            // Several rows share an event id (1110 and 1223, for example), and events of earlier
            // rows stay in the record. The count taken before the call separates this row's event
            // from those.
            const size_t before = Events(c.eventId).size();
            // A non-zero return means the request was never accepted, so there is no event to wait
            // for. ADD_FAILURE with `continue` marks the row and moves on, where an ASSERT would
            // leave the helper and skip the rest of the table.
            if (c.call(handle) != 0u) {
                ADD_FAILURE() << "not queued";
                continue;
            }
            const Event e = OneEvent(c.eventId, before);
            // Both parameters are compared in each branch, so an event that carries the right
            // values in swapped order fails too. "broadcast attendee" is VALUE_RESULT with value 1
            // and must arrive as (1, code), not (code, 1).
            if (c.slot == HANDLE_RESULT) {
                EXPECT_EQ(handle, e.p1);
                EXPECT_EQ(code, e.p2);
            } else if (c.slot == RESULT_VALUE) {
                EXPECT_EQ(code, e.p1);
                EXPECT_EQ(c.value, e.p2);
            } else {
                EXPECT_EQ(c.value, e.p1);
                EXPECT_EQ(code, e.p2);
            }
        }
    }
};

// Requests for a handle that names no conference.
const EndCase kUnknownHandle[] = {
    {"broadcast attendee", [](uint32_t h) { return mav_confctrl_broadcast_attendee(h, "pid-x", 1); },
     1011, VALUE_RESULT, 1},
    {"call secondary dialing", [](uint32_t h) { return mav_confctrl_call_secondary_dialing(h, "pid-x", 3); },
     1329, HANDLE_RESULT, 0},
    {"invite open camera", [](uint32_t h) { return mav_confctrl_invite_open_camera(h, "pid-x", 0); },
     1152, RESULT_VALUE, 0},
    {"refuse open mic", [](uint32_t h) { return mav_confctrl_refuse_open_mic(h, "pid-x"); },
     1150, RESULT_VALUE, 0},
    {"set camera permission", [](uint32_t h) { return mav_confctrl_set_camera_permission(h, 2); },
     1156, HANDLE_RESULT, 0},
    {"data conference parameters", [](uint32_t h) { return mav_confctrl_get_data_conf_param(h, 7); },
     1059, HANDLE_RESULT, 0},
    {"auto mute", [](uint32_t h) { return mav_confctrl_set_auto_mute(h, 1, 1); },
     1281, RESULT_VALUE, 0},
    {"extend duration", [](uint32_t h) { return mav_confctrl_set_extend_conf_duration(h, 30, 0); },
     1175, HANDLE_RESULT, 0},
    {"custom info", [](uint32_t h) { return mav_confctrl_set_custom_info(h, "info"); },
     1323, RESULT_VALUE, 0},
    {"set cohost", [](uint32_t h) { return mav_confctrl_set_cohost(h, "pid-x", 1); },
     1128, HANDLE_RESULT, 0},
    {"mmr live", [](uint32_t h) { return mav_confctrl_mmr_live(h, 5); }, 1207,
     RESULT_VALUE, 5},
    {"end conference", [](uint32_t h) { return mav_confctrl_end_conf(h, 0); }, 1030,
     HANDLE_RESULT, 0},
    {"report join", [](uint32_t h) {
         // A zeroed record is enough, since the missing conference has to decide the result and
         // not the fields. The record is local to the lambda, so nothing may still point at it
         // when the event arrives later.
         CONFCTRL_S_JOIN_DEVICE_INFO d{};
         return mav_confctrl_report_joinconf(h, &d);
     },
     1111, HANDLE_RESULT, 0},
    {"device status", [](uint32_t h) { return mav_confctrl_ind_dev_status(h, 1, 0); },
     1039, HANDLE_RESULT, 0},
    {"refresh mmr", [](uint32_t h) { return mav_confctrl_Apply_Refresh_Mmr(h, 6); },
     1257, RESULT_VALUE, 6},
    {"open subtitle", [](uint32_t h) { return mav_confctrl_open_subtitle(h, 1); },
     1117, HANDLE_RESULT, 0},
    {"language channel", [](uint32_t h) {
         CONFCTRL_S_LANGUAGE_CHANNEL_PARAM p{};
         return mav_confctrl_set_language_channel(h, &p);
     },
     1120, HANDLE_RESULT, 0},
    {"interpreter confirm", [](uint32_t h) { return mav_confctrl_interpreter_confirm(h, 1); },
     1121, HANDLE_RESULT, 0},
    {"start ar assist", [](uint32_t h) { return mav_confctrl_start_ar_assist(h, 1); },
     1186, HANDLE_RESULT, 0},
    {"subscribe", [](uint32_t h) { return mav_confctrl_subscribe_conf_info(h); },
     1110, HANDLE_RESULT, 0},
    {"subscribe pre-conference", [](uint32_t h) { return mav_confctrl_subscribe_pre_conf_info(h, 1); },
     1223, HANDLE_RESULT, 0},
    {"subscribe notifications", [](uint32_t h) { return mav_confctrl_subscribe_conf_notifys(h, 1, 1); },
     1223, HANDLE_RESULT, 0},
    {"subscribe by topic", [](uint32_t h) { return mav_confctrl_subscribe_by_msg(h, 1, "AudiencesNotify"); },
     1110, HANDLE_RESULT, 0},
    {"invite share", [](uint32_t h) { return mav_confctrl_invite_share(h, 1, "pid-x"); },
     1138, HANDLE_RESULT, 0},
    {"answer share", [](uint32_t h) { return mav_confctrl_answer_share(h, 1, 0); },
     1139, HANDLE_RESULT, 0},
    {"request annotation", [](uint32_t h) { return mav_confctrl_request_annotation(h, "pid-x"); },
     1193, HANDLE_RESULT, 0},
    {"conference label permission", [](uint32_t h) { return mav_confctrl_set_label_permission(h, 1, 1); },
     1179, HANDLE_RESULT, 0},
    {"water mark", [](uint32_t h) { return mav_confctrl_set_water_mark_enable(h, 2); },
     1311, RESULT_VALUE, 2},
    {"data guard video", [](uint32_t h) { return mav_confctrl_set_data_guard_video_enable(h, 1); },
     1325, RESULT_VALUE, 1},
    {"document right", [](uint32_t h) {
         CONFCTRL_S_DOC_OPERATE_RIGHT_PARAM p{};
         return mav_confctrl_app_doc_operate_right(h, &p);
     },
     1187, RESULT_VALUE, 0},
    {"switch projection", [](uint32_t h) { return mav_confctrl_switch_projection_to_conf(h); },
     1276, RESULT_VALUE, 0},
    {"call-in restriction", [](uint32_t h) { return mav_confctrl_set_call_in_restriction(h, 3); },
     1143, RESULT_VALUE, 3},
    {"control breakout", [](uint32_t h) { return mav_confctrl_control_breakout_conf(h, 1, kConfId); },
     1209, HANDLE_RESULT, 0},
    {"delete breakout", [](uint32_t h) {
         CONFCTRL_S_DELETE_SUB_BC_PARAM p{};
         return mav_confctrl_delete_breakout_subconf(h, &p);
     },
     1213, RESULT_VALUE, 0},
    {"digital-human room token", [](uint32_t h) {
         CONFCTRL_S_PANTO_ROOM_INFO r{};
         return mav_confctrl_get_pantomorph_roomtoken(h, &r);
     },
     1288, RESULT_VALUE, 0},
    {"cancel aux broadcast", [](uint32_t h) { return mav_confctrl_broadcast_aux_pic(h, "pid-x", 0); }, 1303,
     VALUE_RESULT, 0},
    {"refuse open camera", [](uint32_t h) { return mav_confctrl_refuse_open_camera(h, "pid-x"); }, 1154,
     RESULT_VALUE, 0},
    {"allow open camera", [](uint32_t h) { return mav_confctrl_allow_attendee_open_camera(h, 1); }, 1157,
     RESULT_VALUE, 0},
    {"request chairman", [](uint32_t h) { return mav_confctrl_request_chairman(h, "pwd", "pid-x"); }, 1035,
     HANDLE_RESULT, 0},
    {"release chairman", [](uint32_t h) { return mav_confctrl_release_chairman(h, "5551"); }, 1036, HANDLE_RESULT,
     0},
    {"transfer chairman", [](uint32_t h) { return mav_confctrl_transfer_chairman(h, "pid-x"); }, 1085,
     HANDLE_RESULT, 0},
    {"retrieve chairman", [](uint32_t h) { return mav_confctrl_retrieve_chairman(h, "pid-x"); }, 1235,
     HANDLE_RESULT, 0},
    {"answer local record request", [](uint32_t h) {
         CONFCTRL_S_CUSTOM_TRANS_ANSWER a{};
         return mav_confctrl_answer_local_record_permission_request(h, &a);
     },
     1203, HANDLE_RESULT, 0},
    {"answer cloud record request", [](uint32_t h) {
         CONFCTRL_S_CUSTOM_TRANS_ANSWER a{};
         return mav_confctrl_answer_start_cloud_record_request(h, &a);
     },
     1204, HANDLE_RESULT, 0},
    {"invite assistant", [](uint32_t h) { return mav_confctrl_invite_intelligent_assistant(h); }, 1317,
     HANDLE_RESULT, 0},
    {"operate assistant", [](uint32_t h) { return mav_confctrl_operate_intelligent_assistant(h, 1); }, 1318,
     HANDLE_RESULT, 0},
    {"answer assistant request", [](uint32_t h) {
         CONFCTRL_S_CUSTOM_TRANS_ANSWER a{};
         return mav_confctrl_answer_invite_intelligent_assistant_request(h, &a);
     },
     1321, HANDLE_RESULT, 0},
    {"digital-human speech token", [](uint32_t h) {
         CONFCTRL_S_PANTO_ROOM_INFO r{};
         return mav_confctrl_get_pantomorph_tts_token(h, &r);
     },
     1293, RESULT_VALUE, 0},
    {"subscribe webinar audience", [](uint32_t h) { return mav_confctrl_subscribe_conf_info_for_3L_audience(h, 1); },
     1110, HANDLE_RESULT, 0},
    {"answer annotation", [](uint32_t h) { return mav_confctrl_resopnse_annotation(h, 1, "pid-x"); }, 1193,
     HANDLE_RESULT, 0},
    {"attendee label permission", [](uint32_t h) { return mav_confctrl_set_label_permission(h, 1, 0); }, 1178,
     HANDLE_RESULT, 0},
    {"screen shots", [](uint32_t h) { return mav_confctrl_set_forbidden_screen_shots_enable(h, 1); }, 1312,
     RESULT_VALUE, 1},
    {"data guard audio", [](uint32_t h) { return mav_confctrl_set_data_guard_audio_enable(h, 1); }, 1324,
     RESULT_VALUE, 1},
    {"allow waiting attendee", [](uint32_t h) { return mav_confctrl_allow_waiting_attendee_enter(h, "pid-x", 0, 1); },
     1140, HANDLE_RESULT, 0},
    {"qa mode", [](uint32_t h) { return mav_confctrl_set_qa_mode(h, 1); }, 1316, HANDLE_RESULT, 0},
    {"create breakout", [](uint32_t h) {
         CONFCTRL_S_CREATE_BC_PARAM p{};
         Put(p.conferenceID, kConfId);
         p.number = 2;
         return mav_confctrl_create_breakout_conf(h, &p);
     },
     1208, RESULT_VALUE, 0},
    {"ask help", [](uint32_t h) {
         CONFCTRL_S_ASK_HELP_INFO p{};
         return mav_confctrl_ask_help(h, &p);
     },
     1214, HANDLE_RESULT, 0},
    {"move breakout attendee", [](uint32_t h) {
         CONFCTRL_S_MOVE_BC_ATTENDEE_INFO p{};
         return mav_confctrl_move_bc_attendee(h, &p);
     },
     1216, HANDLE_RESULT, 0},
    // Names the conference in use, which there is none of.
    {"local conference name", [](uint32_t) { return mav_confctrl_set_local_confname("Room 4"); }, 1097,
     RESULT_VALUE, 0},
};

// Events whose result lives in their body record only.
TEST_F(RequestEndTest, AnUnknownHandleEndsRequestsReportedInARecordWithTheRecordsResult)
{
    // Unlike EndCase, a row states both event parameters outright and locates the result inside
    // the event's body. The calls take no argument because each one passes kNoConf itself.
    struct RecordCase {
        const char *name;
        std::function<uint32_t()> call;
        uint32_t eventId;
        uint32_t p1, p2;
        size_t resultOffset;  // of the result in the body record
        // Zero stands for an event without a body; its result is then expected in the parameters
        // alone.
        size_t bodySize;
    };
    // Offsets and sizes are taken from the result structs with offsetof and sizeof, so the rows
    // follow a change of layout without edits here.
    const RecordCase cases[] = {
        {"pre-leave", [] {
             // Both parameters of this event are expected to be 0, so only the body can show that
             // the request failed.
             CONFCTRL_S_PRE_LEAVE_CONF_PARAM p{};
             return mav_confctrl_pre_leaveconf(kNoConf, &p);
         },
         1217, 0, 0, offsetof(CONFCTRL_S_PRE_LEAVE_CONF_RESULT, result), sizeof(CONFCTRL_S_PRE_LEAVE_CONF_RESULT)},
        {"join language channel report", [] {
             CONFCTRL_S_JOIN_LAN_CHANNEL_REPORT r{};
             // The 3 is expected back as the event's second parameter, so a type that gets lost on
             // the way would show up as a mismatch.
             r.operateType = 3;
             return mav_confctrl_report_join_lan_channel_notify(kNoConf, &r);
         },
         1122, kNoConf, 3, offsetof(CONFCTRL_S_JOIN_LAN_CHANNEL_RESULT, result),
         sizeof(CONFCTRL_S_JOIN_LAN_CHANNEL_RESULT)},
        {"interpretation signature", [] { return mav_confctrl_refresh_rtc_signature(kNoConf, 7, 2); }, 1123, 7, 0,
         offsetof(CONFCTRL_S_REFRESH_SIGNATURE_RESULT, result), sizeof(CONFCTRL_S_REFRESH_SIGNATURE_RESULT)},
        // The floor channel's refresh is a media rejoin: (handle, result).
        {"floor signature", [] { return mav_confctrl_refresh_rtc_signature(kNoConf, 7, 1); }, 1240, kNoConf,
         kErrNoConf, 0, 0},
    };
    for (const RecordCase &c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = Events(c.eventId).size();
        // This loop sits in the test body, so a failed ASSERT ends the whole test and the rows
        // after it do not run.
        ASSERT_EQ(0u, c.call());
        const Event e = OneEvent(c.eventId, before);
        EXPECT_EQ(c.p1, e.p1);
        EXPECT_EQ(c.p2, e.p2);
        // The size has to be settled before the body is read: the copy below takes four bytes at
        // `resultOffset`, which stays in bounds only if the body really is the whole struct.
        ASSERT_EQ(c.bodySize, e.body.size());
        // The floor signature row has size 0 and skips this step. Its result was already compared
        // as p2.
        if (c.bodySize != 0) {
            uint32_t result = 0;
            // Copied out with memcpy because the body is a run of bytes with no promise that the
            // result is aligned for a direct uint32_t read.
            std::memcpy(&result, e.body.data() + c.resultOffset, sizeof(result));
            EXPECT_EQ(kErrNoConf, result);
        }
    }
}

// Nothing is joined and no conference record is made first, so the handle cannot match one. One
// code covers the table, whichever of the three parameter layouts a row uses.
TEST_F(RequestEndTest, ARequestForAnUnknownHandleEndsInItsEventWithNoConference)
{
    ExpectOneEnd(kUnknownHandle, sizeof(kUnknownHandle) / sizeof(kUnknownHandle[0]), kNoConf, kErrNoConf);
}

// Requests the worker refuses in a joined conference.
const EndCase kRefusedOnWorker[] = {
    {"subtitle without support", [](uint32_t h) { return mav_confctrl_open_subtitle(h, 1); }, 1117, HANDLE_RESULT,
     0},
    {"cohost of an unknown participant", [](uint32_t h) { return mav_confctrl_set_cohost(h, "pid-nobody", 1); }, 1128,
     HANDLE_RESULT, 0},
    // No management server is set: the request cannot go out, and says so
    // with the module's code, as the other requests without one do.
    {"participant presence", [](uint32_t) {
         // The handle is ignored: this request names its conference by the uuid in the record. The
         // joined conference of the test therefore plays no part in its outcome.
         CONFCTRL_S_PARTICIPANT_IN_CONF_PARAM p{};
         Put(p.confUuid, "uuid-1");
         Put(p.participantId, "pid-x");
         return mav_confctrl_participant_in_conf(&p);
     },
     1279, RESULT_VALUE, 0},
};

// The audience re-subscription is two subscriptions: each ends, once.
TEST_F(RequestEndTest, BothAudienceSubscriptionsForAnUnknownHandleEnd)
{
    // The check below is on the total, so events of this id that arrived earlier have to be
    // counted out.
    const size_t before = Events(1110).size();
    ASSERT_EQ(0u, mav_confctrl_re_subscribe_audience(kNoConf));
    // The count is compared exactly, so pending events must be in before it is read. Both a
    // missing second event and a surplus third one would then fail the test.
    DrainEvents();
    const auto ev = Events(1110);
    ASSERT_EQ(before + 2, ev.size());
    // Starting at `before` looks at the new events only, and each of the two must carry the same
    // handle and code.
    for (size_t i = before; i < ev.size(); ++i) {
        EXPECT_EQ(kNoConf, ev[i].p1);
        EXPECT_EQ(kErrNoConf, ev[i].p2);
    }
}

// A real joined conference is needed here. Without one the first two requests would end for lack
// of a conference, and the refusals meant to be tested would not be reached.
TEST_F(RequestEndTest, ARequestRefusedOnTheWorkerEndsInItsEvent)
{
    const uint32_t handle = Subscribed(Joined());
    ASSERT_NE(0u, handle);
    // Matched to kRefusedOnWorker by position: 414100040 for the subtitle, 414100034 for the
    // cohost, 414100002 for the presence request. Reordering one list means reordering the other.
    const uint32_t codes[] = {414100040, 414100034, 414100002};
    // Adding a row without its code stops the build here; otherwise the loop below would read past
    // the end of `codes`. A swapped order is not caught.
    static_assert(sizeof(codes) / sizeof(codes[0]) == sizeof(kRefusedOnWorker) / sizeof(kRefusedOnWorker[0]),
                  "one code per case");
    for (size_t i = 0; i < sizeof(kRefusedOnWorker) / sizeof(kRefusedOnWorker[0]); ++i) {
        // The helper applies one code to all rows it is given, so each row is passed as a table of
        // length one together with its own code.
        ExpectOneEnd(&kRefusedOnWorker[i], 1, handle, codes[i]);
    }
}

// Requests the server leaves unanswered: each ends once at its expiry, but
// for the variants that have no end event (ends false: none at all).
struct SilentCase {
    // The expected end in the same form as in the other tables. Its `slot` and `value` matter only
    // when `ends` is true.
    EndCase request;
    // The command name as the server sees it. It serves both to silence the answer and to count
    // arrivals, so it must match the command that `call` sends, spelling included.
    const char *word;
    bool ends;
};

// The two signature refreshes send the same word and differ in the last argument: 1 for the floor
// channel ends in event 1240, while 3 for an interpretation channel must produce no event at
// expiry.
const SilentCase kUnanswered[] = {
    {{"digital-human room token", [](uint32_t h) {
          CONFCTRL_S_PANTO_ROOM_INFO r{};
          Put(r.pantoRobotId, "robot-1");
          return mav_confctrl_get_pantomorph_roomtoken(h, &r);
      },
      1288, RESULT_VALUE, 0},
     "APPLY_PANTOMORPH_ROOM_TOKEN", true},
    {{"digital-human speech token", [](uint32_t h) {
          CONFCTRL_S_PANTO_ROOM_INFO r{};
          Put(r.pantoRobotId, "robot-1");
          return mav_confctrl_get_pantomorph_tts_token(h, &r);
      },
      1293, RESULT_VALUE, 0},
     "APPLY_PANTOMORPH_TTS_TOKEN", true},
    {{"main subscription", [](uint32_t h) { return mav_confctrl_subscribe_conf_info(h); }, 1110, HANDLE_RESULT, 0},
     "Subscribe", true},
    {{"webinar-audience cancel", [](uint32_t h) { return mav_confctrl_subscribe_conf_info_for_3L_audience(h, 0); },
      1110, HANDLE_RESULT, 0},
     "CancelSubscribe", false},
    {{"floor signature refresh", [](uint32_t h) { return mav_confctrl_refresh_rtc_signature(h, 5, 1); }, 1240,
      HANDLE_RESULT, 0},
     "REFRESH_RTC_SINGNATURE", true},
    {{"interpretation signature refresh", [](uint32_t h) { return mav_confctrl_refresh_rtc_signature(h, 5, 3); },
      1123, VALUE_RESULT, 5},
     "REFRESH_RTC_SINGNATURE", false},
};

TEST_F(RequestEndTest, AnUnansweredRequestEndsOnceAtItsExpiry)
{
    const uint32_t handle = Subscribed(Joined());
    ASSERT_NE(0u, handle);
    // The join's own subscription has ended before any case counts.
    ASSERT_TRUE(WaitEvent(1110, 1));
    for (const SilentCase &c : kUnanswered) {
        SCOPED_TRACE(c.request.name);
        // Has to come before the call, or the server could answer the request and there would be
        // nothing left to expire.
        Silent(c.word);
        const size_t before = Events(c.request.eventId).size();
        // Taken for every row but needed for the interpretation refresh, which shares its command
        // with the floor refresh. By then the floor row has already produced a 1240, so only an
        // unchanged count proves that no second one came.
        const size_t rejoinsBefore = Events(1240).size();
        // The word may have been sent before: the two signature rows use the same one. Waiting for
        // `sent + 1` makes sure the command seen is the one this row sends.
        const size_t sent = control_.CommandsOf(c.word).size();
        ASSERT_EQ(0u, c.request.call(handle));
        // Seeing the command at the server before time moves on shows that the request really went
        // out. What follows is then the end of an unanswered request and not of an unsent one.
        ASSERT_TRUE(control_.WaitForCommand(c.word, sent + 1, kWait));
        Tick(11);
        // Absence can only be judged after pending events are in, hence the drain first. Both the
        // row's own event and the media rejoin event must keep their counts.
        if (!c.ends) {
            DrainEvents();
            EXPECT_EQ(before, Events(c.request.eventId).size());
            EXPECT_EQ(rejoinsBefore, Events(1240).size());
            continue;
        }
        const Event e = OneEvent(c.request.eventId, before);
        if (c.request.slot == HANDLE_RESULT) {
            EXPECT_EQ(handle, e.p1);
            EXPECT_EQ(414100003u, e.p2);
        } else {
            EXPECT_EQ(414100003u, e.p1);
            EXPECT_EQ(c.request.value, e.p2);
        }
    }
}

// Requests for a conference whose control link was never started: none of
// them can be answered, and each still ends once, by its expiry at the
// latest (whatever the code of that end).
const EndCase kNoLink[] = {
    {"set camera permission", [](uint32_t h) { return mav_confctrl_set_camera_permission(h, 2); }, 1156,
     HANDLE_RESULT, 0},
    {"extend duration", [](uint32_t h) { return mav_confctrl_set_extend_conf_duration(h, 30, 0); }, 1175,
     HANDLE_RESULT, 0},
    {"mmr live", [](uint32_t h) { return mav_confctrl_mmr_live(h, 5); }, 1207, RESULT_VALUE, 5},
    {"water mark", [](uint32_t h) { return mav_confctrl_set_water_mark_enable(h, 2); }, 1311, RESULT_VALUE, 2},
    {"call-in restriction", [](uint32_t h) { return mav_confctrl_set_call_in_restriction(h, 3); }, 1143,
     RESULT_VALUE, 3},
    {"qa mode", [](uint32_t h) { return mav_confctrl_set_qa_mode(h, 1); }, 1316, HANDLE_RESULT, 0},
};

TEST_F(RequestEndTest, ARequestWithoutItsLinkEndsOnce)
{
    uint32_t handle = 0;
    // The conference record is made directly on the worker, without a join, which gives a valid
    // handle whose control link was never started.
    OnWorker([&] {
        ConfBasic *record = solvane_CreateConfBasic(1);
        // An ASSERT inside the lambda leaves only the lambda. `handle` then stays 0, and the check
        // after the block is what stops the test.
        ASSERT_NE(nullptr, record);
        std::strcpy(record->confId, kConfId);
        std::strcpy(record->participantId, kOwnPid);
        handle = record->uiHandle;
    });
    ASSERT_NE(0u, handle);
    for (const EndCase &c : kNoLink) {
        SCOPED_TRACE(c.name);
        const size_t before = Events(c.eventId).size();
        ASSERT_EQ(0u, c.call(handle));
        // Time is moved on before the event is looked for, so the loop covers both kinds of end: a
        // request refused at once and one that waits for its expiry.
        Tick(11);
        const Event e = OneEvent(c.eventId, before);
        if (c.slot == HANDLE_RESULT) {
            EXPECT_EQ(handle, e.p1);
            // Any failure code is accepted, but success is not, since nothing could have answered
            // the request.
            EXPECT_NE(0u, e.p2);
        } else {
            EXPECT_NE(0u, e.p1);
            EXPECT_EQ(c.value, e.p2);
        }
    }
}

// Management requests while no management server is set and no management
// link is up: none can be answered, each ends in its result event (result
// first) with a failure, by its expiry at the latest.
const EndCase kNoServer[] = {
    {"invite with password", [](uint32_t) {
         CONFCTRL_S_ADD_ATTENDEE_WITH_PWD_PARAM p{};
         Put(p.conferenceID, kConfId);
         Put(p.number, "5550001");
         Put(p.pwd, "guest-pwd-1");
         return mav_confctrl_add_attendee_with_pwd(&p);
     },
     1099, RESULT_VALUE, 0},
    {"conference details", [](uint32_t) {
         CONFCTRL_S_GET_CONF_INFO_PARAM p{};
         Put(p.conferenceID, kConfId);
         p.pageSize = 10;
         return mav_confctrl_get_conf_info(&p);
     },
     1050, RESULT_VALUE, 0},
    {"delete conference", [](uint32_t) { return mav_confctrl_delete_conf(kConfId, 0); }, 1095, RESULT_VALUE, 0},
    {"cancel cycle", [](uint32_t) {
         CONFCTRL_S_CANCEL_CYCLE_CONF_PARAM p{};
         Put(p.conferenceID, kConfId);
         return mav_confctrl_cancel_cycle_conf(&p);
     },
     1163, RESULT_VALUE, 0},
    {"authentication info", [](uint32_t) { return mav_confctrl_get_conf_authinfo(kConfId, 0, "pwd"); }, 1080,
     RESULT_VALUE, 0},
    {"basic info", [](uint32_t) { return mav_confctrl_query_basic_conf_info(kConfId, "pwd"); }, 1159, RESULT_VALUE,
     0},
    {"vmr list", [](uint32_t) {
         CONFCTRL_S_GET_VMR_LIST_PARAM p{};
         return mav_confctrl_get_vmr_list(&p);
     },
     1052, RESULT_VALUE, 0},
    {"link random", [](uint32_t) {
         CONFCTRL_S_LINK_CONF_RANDOM_PARAM p{};
         Put(p.conferenceID, kConfId);
         return mav_confctrl_get_link_conf_random(&p);
     },
     1124, RESULT_VALUE, 0},
    {"create folder", [](uint32_t) {
         CONFCTRL_S_DOC_CREATE_FOLDER_PARAM p{};
         Put(p.confId, kConfId);
         Put(p.name, "docs");
         return mav_confctrl_create_conf_doc(&p);
     },
     1189, RESULT_VALUE, 0},
    {"vote nonce", [](uint32_t) { return mav_confctrl_query_vote_nonce("uuid-1", 1); }, 1170, RESULT_VALUE, 0},
    {"region control", [](uint32_t) {
         CONFCTRL_S_REGION_CONTROL_QUERY_PARAM q{};
         Put(q.conferenceID, kConfId);
         return mav_conctrl_query_region_control_info(&q);
     },
     1252, RESULT_VALUE, 0},
};

// A reply that arrives while no conference is bound to the control link
// still ends its command, exactly once: with the conference the command
// names when that is still there (bound to another link), or by the
// command's own answer when it needs no conference; a hang-up that reaches
// no conference is reported as such.
TEST_F(RequestEndTest, AReplyWhileNoConferenceIsBoundEndsItsCommandOnce)
{
    // The links are up but nothing has been joined, so a reply can come in over a link that has no
    // conference.
    StartLinks();
    uint32_t live = 0;
    OnWorker([&] {
        ConfBasic *r = solvane_CreateConfBasic(1);
        // With a foreign link id the reply's own link does not lead to this conference. The handle
        // kept with the pending command is what has to lead there.
        r->uiWebSocketLinkId = 0x7fff0000u;  // not this link's
        Put(r->confId, kConfId);
        live = r->uiHandle;
    });
    ASSERT_NE(0u, live);
    struct Case {
        // Ties the pushed reply to the saved command. Each row has its own value, so a reply
        // cannot end the command of another row.
        const char *sequence;
        const char *word;
        uint32_t oprType;
        bool liveConf;  // the record names the conference that is there
        uint32_t param1;
        // JSON kept as text: it is put into the frame as a string value, not as a nested object.
        const char *data;
        // The live handle is not a constant, so 0xFFFFFFFF marks its place and is replaced when p1
        // is compared.
        uint32_t eventId, p1, p2;  // p1 0xFFFFFFFF: the live handle
        // Zero means there is nothing to check. The two hang-up rows use it against each other:
        // one must end in 1034 and not 1309, the other in 1309 and not 1034.
        uint32_t otherId;          // an event the reply must not end in
    } cases[] = {
        {"0000cb01", "QueryOfflineControlPortalInfo", WSS_OPR_QUERY_OFFLINE_CONTROL_PORTAL_INFO, false, 7,
         R"({"returnCode":0,"conferenceID":"c-1","uri":"u-1","tmpToken":"t-1"})", 1252, 0, 7, 0},
        {"0000cb02", "APPLY_PANTOMORPH_ROOM_TOKEN", WSS_OPR_APPLY_PANTOMORPH_ROOM_TOKEN, false, 0,
         R"({"returnCode":5})", 1288, 100000005, 0, 0},
        {"0000cb03", "LOCKCONF", WSS_OPR_LOCKCONF, true, 1, R"({"returnCode":0})", 1048, 0xFFFFFFFFu, 0, 0},
        {"0000cb04", "HANGUP", WSS_OPR_HANGUP, true, 0, R"({"returnCode":9})", 1034, 0xFFFFFFFFu, 100000009,
         1309},
        {"0000cb05", "HANGUP", WSS_OPR_HANGUP, false, 0, R"({"returnCode":0})", 1309, 0, 0, 1034},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sequence);
        // Three cases: the live handle when the conference is there, kNoConf for the hang-up whose
        // conference cannot be found, and 0 for commands that need no conference.
        const uint32_t handle = c.liveConf ? live : (c.oprType == WSS_OPR_HANGUP ? kNoConf : 0u);
        // The pending command is stored by hand, as if it had been sent. It must be in place
        // before the reply is pushed, because the reply refers to it by sequence.
        OnWorker([&] {
            OprParam op{};
            op.oprType = c.oprType;
            op.uiHandle = handle;
            op.uiParam1 = c.param1;
            op.uiTimeout = 10;
            Put(op.acExtra, "pid-x");
            ASSERT_EQ(0u, WssLink::saveOprType(c.sequence, &op));
        });
        const size_t before = Events(c.eventId).size();
        const size_t others = c.otherId != 0 ? Events(c.otherId).size() : 0;
        Json::Value text(Json::objectValue);
        text["action"] = "ConfControl";
        text["type"] = c.word;
        text["sequence"] = c.sequence;
        text["data"] = c.data;
        ASSERT_TRUE(control_.PushText(Json::writeString(Json::StreamWriterBuilder(), text)));
        const Event e = OneEvent(c.eventId, before);
        // A server return code other than 0 is expected with 100000000 added: returnCode 5 becomes
        // 100000005 in p1 of event 1288, and 9 becomes 100000009 in p2 of event 1034. A 0 stays 0.
        EXPECT_EQ(c.p1 == 0xFFFFFFFFu ? live : c.p1, e.p1);
        EXPECT_EQ(c.p2, e.p2);
        if (c.otherId != 0) {
            EXPECT_EQ(others, Events(c.otherId).size());
        }
        // Starts at 1 so that the check fails if the query never runs. A 0 shows that the reply
        // removed the command and did not merely raise its event.
        uint32_t pending = 1;
        OnWorker([&] { pending = WssLink::HasPendingOprType(handle, c.oprType); });
        EXPECT_EQ(0u, pending);
    }
    // Nothing is left to expire a second time.
    const size_t all = [&] {
        size_t n = 0;
        for (const Case &c : cases) {
            n += Events(c.eventId).size();
        }
        return n;
    }();
    // The commands were saved with a timeout of 10, so 11 goes past it. One that was still pending
    // would expire now and raise the total.
    Tick(11);
    DrainEvents();
    size_t after = 0;
    for (const Case &c : cases) {
        after += Events(c.eventId).size();
    }
    EXPECT_EQ(all, after);
    // The record was created by hand for this test, so it is also removed by hand, again on the
    // worker.
    OnWorker([&] { (void)solvane_DestoryConfBasic(live); });
}

TEST_F(RequestEndTest, ARequestWithoutItsServerEndsInItsEvent)
{
    for (const EndCase &c : kNoServer) {
        SCOPED_TRACE(c.name);
        const size_t before = Events(c.eventId).size();
        // Every row of this table ignores its argument, so the 0 is only there to satisfy the
        // signature.
        ASSERT_EQ(0u, c.call(0));
        // Some of these requests may end only by expiry, so time is moved on before the event is
        // expected.
        Tick(11);
        const Event e = OneEvent(c.eventId, before);
        // Only a failure is required, not a particular code, because the rows may fail in
        // different ways.
        EXPECT_NE(0u, e.p1);
        EXPECT_EQ(c.value, e.p2);
    }
}

// REST requests that cannot leave without a management server: the refusal
// ends each in its one event, with a code of the module's own range (never
// a bare transport result).
const EndCase kRestRefused[] = {
    {"vmr list", [](uint32_t) {
         CONFCTRL_S_GET_VMR_LIST_PARAM p{};
         return mav_confctrl_get_vmr_list(&p);
     },
     CONFCTRL_E_EVT_GET_VMR_LIST_RESULT, RESULT_VALUE, 0},
    {"participant presence", [](uint32_t) {
         CONFCTRL_S_PARTICIPANT_IN_CONF_PARAM p{};
         Put(p.confUuid, "uuid-2");
         Put(p.participantId, "pid-y");
         return mav_confctrl_participant_in_conf(&p);
     },
     CONFCTRL_E_EVT_PARTICIPANT_IN_CONF_RESULT, RESULT_VALUE, 0},
    {"vmr change", [](uint32_t) {
         CONFCTRL_S_CHANGE_VMR_INFO_PARAM p{};
         Put(p.confId, kConfId);
         return mav_confctrl_change_vmr_info(&p);
     },
     CONFCTRL_E_EVT_CHANGE_VMR_INFO_RESULT, RESULT_VALUE, 0},
    {"document list", [](uint32_t) {
         CONFCTRL_S_DOC_QUERY_FILE_LIST_PARAM p{};
         return mav_confctrl_app_doc_query_file_list(&p);
     },
     CONFCTRL_E_EVT_DOC_QUERY_FILE_LIST_RESULT, RESULT_VALUE, 0},
    {"local projection", [](uint32_t) {
         CONFCTRL_S_LOCAL_PROJECTION_PARAM p{};
         Put(p.projection_code, "pc-1");
         return mav_confctrl_loacl_projection(&p);
     },
     CONFCTRL_E_EVT_LOCAL_PROJECTION_RESULT, RESULT_VALUE, 0},
};

// Time is not moved on here, in contrast to the test before it: the event has to come from the
// refusal itself and not from an expiry.
TEST_F(RequestEndTest, ARestRequestRefusedBeforeItLeavesEndsOnceWithAModuleCode)
{
    for (const EndCase &c : kRestRefused) {
        SCOPED_TRACE(c.name);
        const size_t before = Events(c.eventId).size();
        ASSERT_EQ(0u, c.call(0));
        const Event e = OneEvent(c.eventId, before);
        // The two bounds accept 414100000 up to 414199999. 414100002 passes, while a small
        // transport number such as 7 fails the lower bound and 0 for success fails with it.
        EXPECT_GE(e.p1, 414100000u);
        EXPECT_LT(e.p1, 414200000u);
        EXPECT_EQ(c.value, e.p2);
    }
}

// A data-conference answer naming no conference or participant cannot be
// used, yet it answers our request: the request ends with the member code.
TEST_F(RequestEndTest, AShortDataConferenceAnswerEndsItsRequest)
{
    // The request has to reach the server to be answered, so this test needs a joined conference.
    const uint32_t handle = Subscribed(Joined());
    ASSERT_NE(0u, handle);
    TestConfControl::Answer a;
    // The answer reports success, so the failure expected below can only come from what its
    // content lacks.
    a.returnCode = 0;
    a.extra = Json::Value(Json::objectValue);
    // The object is present but empty, which leaves out both the conference and the participant.
    a.extra["dataConfParam"] = Json::Value(Json::objectValue);
    // Set before the request is made, so that the server already has the short answer when the
    // command arrives.
    control_.SetAnswer("QueryDataConfParam", a);
    const size_t before = Events(1059).size();
    ASSERT_EQ(0u, mav_confctrl_get_data_conf_param(handle, 3));
    const Event e = OneEvent(1059, before);
    EXPECT_EQ(handle, e.p1);
    EXPECT_EQ(414100028u, e.p2);
    // No part of the unusable answer may be handed on: the event carries the handle and the code,
    // and no body.
    EXPECT_TRUE(e.body.empty());
}

}  // namespace
