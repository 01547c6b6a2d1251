// Argument checks, copies and releases of the sharing, document, waiting-room,
// audience and breakout exports.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "confctrl_error.h"
#include "confctrl_request_release_service.h"
#include "log_capture.h"
#include "mav_confctrl.h"
#include "mav_os_adapter.h"

namespace {

// A call with a null argument and the label expected in its error line. No result is stored, since
// the cases in this table must all give the parameter error.
struct NullCase {
    const char *name;
    std::function<uint32_t()> call;
    const char *label;
};

// The label names the argument in the log line, so it is checked for each export together with the
// result. The calls are made before set-up, so the parameter error also shows that the refusal
// came ahead of the post.
TEST(ExportShare, NullRequiredPointerIsRefusedWithItsLabel)
{
    const NullCase cases[] = {
        {"create_conf_doc", [] { return mav_confctrl_create_conf_doc(nullptr); }, "param"},
        {"query_file_list", [] { return mav_confctrl_app_doc_query_file_list(nullptr); }, "param"},
        {"delete_folder", [] { return mav_confctrl_app_doc_delete_folder(nullptr); }, "param"},
        {"operate_right", [] { return mav_confctrl_app_doc_operate_right(1, nullptr); }, "param"},
        {"start_projection", [] { return mav_confctrl_start_projection(nullptr); }, "param"},
        {"local_projection", [] { return mav_confctrl_loacl_projection(nullptr); }, "param"},
        {"move_to_waiting_room", [] { return mav_confctrl_move_to_waiting_room(1, nullptr); }, "attendee"},
        {"allow_waiting_enter", [] { return mav_confctrl_allow_waiting_attendee_enter(1, nullptr, 0, 0); },
         "attendee"},
        {"remove_waiting", [] { return mav_confctrl_remove_waiting_attendee(1, nullptr); }, "remove_waiting_info"},
        {"allow_audience_speak", [] { return mav_confctrl_allow_audience_speak(1, nullptr, 1); }, "pid"},
        {"remove_audience", [] { return mav_confctrl_remove_audience(1, nullptr); }, "pid"},
        {"create_breakout", [] { return mav_confctrl_create_breakout_conf(1, nullptr); }, "param"},
        {"adjust_bc", [] { return mav_confctrl_adjust_BC_attendees(1, nullptr); }, "adjustBCAttendees"},
        {"add_subconf", [] { return mav_confctrl_add_breakout_subconf(1, nullptr); }, "addBreakoutSubConf"},
        {"modify_subconf", [] { return mav_confctrl_modify_breakout_subconf(1, nullptr); }, "modifyBreakoutSubConf"},
        {"delete_subconf", [] { return mav_confctrl_delete_breakout_subconf(1, nullptr); }, "deleteBreakoutSubConf"},
        {"ask_help", [] { return mav_confctrl_ask_help(1, nullptr); }, "param"},
        {"answer_help", [] { return mav_confctrl_answer_help(1, nullptr); }, "param"},
        {"move_bc_attendee", [] { return mav_confctrl_move_bc_attendee(1, nullptr); }, "param"},
        {"bc_pure_setting", [] { return mav_confctrl_set_bc_pure_setting_info(1, nullptr); }, "param"},
        {"invite_share", [] { return mav_confctrl_invite_share(1, 1, nullptr); }, "participantId"},
        {"request_annotation", [] { return mav_confctrl_request_annotation(1, nullptr); }, "participantId"},
        {"response_annotation", [] { return mav_confctrl_resopnse_annotation(1, 1, nullptr); }, "participantId"},
        {"control_breakout", [] { return mav_confctrl_control_breakout_conf(1, 2, nullptr); }, "conferenceId"},
    };
    for (const auto &c : cases) {
        // Starts with no lines for each case; many labels repeat, so an older "param:[null]" could
        // otherwise hide a missing one.
        LogCapture log;
        EXPECT_EQ(c.call(), CONFCTRL_ERR_PARAM) << c.name;
        // The label and ":[null]" are joined into one search text, so the label must stand
        // directly before the marker.
        EXPECT_TRUE(log.Has(MAV_LOG_ERROR, std::string(c.label) + ":[null]")) << c.name;
    }
}

// The pointers are valid here but what they lead to is not. Each case must be refused with its own
// line before anything is copied or posted.
TEST(ExportShare, InvalidContentIsRefusedBeforeAnyPost)
{
    CONFCTRL_S_WAITING_ATTENDEE_ITEM items[1] = {};
    // Count and array are tested apart: first a real array with count 0, then a count of 2 without
    // an array. Either alone must be enough for a refusal.
    CONFCTRL_S_REMOVE_WAITING_ATTENDEE_PARAM noCount = {7, 0, items};
    CONFCTRL_S_REMOVE_WAITING_ATTENDEE_PARAM noArray = {7, 2, nullptr};
    CONFCTRL_S_ADJUST_BC_ATTENDEES_PARAM noAssign = {0, nullptr};
    struct {
        const char *name;
        std::function<uint32_t()> call;
        // Differs by case: the empty adjustment gives the parameter error, the other three give 1.
        uint32_t expected;
        const char *line;
    } cases[] = {
        {"qa mode 2", [] { return mav_confctrl_set_qa_mode(1, 2); }, 1, "param is invalid"},
        {"remove waiting, count 0", [&] { return mav_confctrl_remove_waiting_attendee(1, &noCount); }, 1,
         "remove_waiting_attendee_info is invalid"},
        {"remove waiting, no array", [&] { return mav_confctrl_remove_waiting_attendee(1, &noArray); }, 1,
         "remove_waiting_attendee_info is invalid"},
        {"adjust, count 0", [&] { return mav_confctrl_adjust_BC_attendees(1, &noAssign); }, CONFCTRL_ERR_PARAM,
         "adjustBCAttendeeInfo is nullptr"},
    };
    for (const auto &c : cases) {
        LogCapture log;
        EXPECT_EQ(c.call(), c.expected) << c.name;
        EXPECT_TRUE(log.Has(MAV_LOG_ERROR, c.line)) << c.name;
    }
}

// Before set-up every post fails: the export returns the post's result and
// frees its copies (the leak checker of the test build sees any left); the
// application's arrays stay as they were.
TEST(ExportShare, FailedPostFreesCopiesAndLeavesApplicationArrays)
{
    // Two items with different numbers, so that damage to the second would show as well as damage
    // to the first.
    CONFCTRL_S_WAITING_ATTENDEE_ITEM waiting[2] = {};
    strcpy(waiting[0].number, "+100");
    strcpy(waiting[1].number, "+200");
    CONFCTRL_S_REMOVE_WAITING_ATTENDEE_PARAM remove = {3, 2, waiting};
    EXPECT_EQ(mav_confctrl_remove_waiting_attendee(5, &remove), CONFCTRL_ERR_NOT_INIT);
    // The record must still point at the application's array. Had the export put its own copy
    // there, the application would be left with a pointer to freed memory once the failed post is
    // cleaned up.
    EXPECT_EQ(remove.attendees, waiting);
    EXPECT_STREQ(waiting[1].number, "+200");

    CONFCTRL_S_BC_ATTENDEE_ASSIGN assign[3] = {};
    strcpy(assign[2].targetBC, "bc-2");
    CONFCTRL_S_ADJUST_BC_ATTENDEES_PARAM adjust = {3, assign};
    // The same rule for the other export that copies an array, this time with three items of which
    // the last is marked.
    EXPECT_EQ(mav_confctrl_adjust_BC_attendees(5, &adjust), CONFCTRL_ERR_NOT_INIT);
    EXPECT_EQ(adjust.items, assign);
    EXPECT_STREQ(assign[2].targetBC, "bc-2");
}

// Shows that these arguments pass the checks, as the result is the post's own.
TEST(ExportShare, ValidCallsBeforeSetUpReturnThePostsResult)
{
    // Mode 1 is accepted, where mode 2 is refused in the test above.
    EXPECT_EQ(mav_confctrl_set_qa_mode(1, 1), CONFCTRL_ERR_NOT_INIT);
    // 256 does not fit in a byte, yet it is no argument error: the call reaches the post.
    EXPECT_EQ(mav_confctrl_lock_share(1, 1, 0, 256), CONFCTRL_ERR_NOT_INIT);
    EXPECT_EQ(mav_confctrl_invite_share(1, 1, "p1"), CONFCTRL_ERR_NOT_INIT);
}

// Covers the three ways a release can be called: with a whole body, with one too short to hold its
// record, and with none.
TEST(RequestReleaseShare, ReleasesClearTheCopiesAndSkipBadBodies)
{
    CONFCTRL_S_REMOVE_WAITING_ATTENDEE_PARAM remove = {0, 2, nullptr};
    // The block holds two items to match the count of 2 in the record.
    remove.attendees = static_cast<CONFCTRL_S_WAITING_ATTENDEE_ITEM *>(
        DRAV_MemMallocS(2 * sizeof(CONFCTRL_S_WAITING_ATTENDEE_ITEM)));
    ReleaseRemoveWaitingAttendeeBody(&remove, sizeof(remove));
    // A cleared pointer means that a second release would find nothing to free.
    EXPECT_EQ(remove.attendees, nullptr);

    CONFCTRL_S_ADJUST_BC_ATTENDEES_PARAM adjust = {1, nullptr};
    adjust.items = static_cast<CONFCTRL_S_BC_ATTENDEE_ASSIGN *>(DRAV_MemMallocS(sizeof(CONFCTRL_S_BC_ATTENDEE_ASSIGN)));
    // A body shorter than its record is not read.
    ReleaseAdjustBcAttendeesBody(&adjust, sizeof(adjust) - 1);
    // With one byte missing the release must leave the record alone, so the pointer is still set
    // and the block still owned.
    EXPECT_NE(adjust.items, nullptr);
    // The same record with its full size is released now. This also gives the block back, so the
    // leak checker finds nothing from this test.
    ReleaseAdjustBcAttendeesBody(&adjust, sizeof(adjust));
    EXPECT_EQ(adjust.items, nullptr);

    // Begins here, so the line looked for can come from the null body alone.
    LogCapture log;
    // A null body must be reported and survived, not read.
    ReleaseRemoveWaitingAttendeeBody(nullptr, 0);
    EXPECT_TRUE(log.Has(MAV_LOG_ERROR, "body is null"));
}

} // namespace
