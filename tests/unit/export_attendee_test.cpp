// The attendee, chair and recording exports: argument checks, the one
// message each posts, and the attendee copy of an invitation.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "confctrl_dispatch_table.h"
#include "confctrl_error.h"
#include "confctrl_request_bodies.h"
#include "confctrl_request_release.h"
#include "export_conf_fixture.h"

namespace {

using conftest::BodyAs;
using conftest::LogLines;
using conftest::Observed;
using conftest::Posted;

// For an invitation this keeps the address of the attendee array and a copy of its bytes, so the
// test can compare contents later without following a pointer whose block may have been released.
// A null array gives an empty copy.
void ReadArrays(Posted *m, const void *rawBody, uint32_t len)
{
    if (m->type != SOLVANE_E_MSG_TYPE_ADD_ATTENDEE || len < sizeof(CONFCTRL_S_ADD_ATTENDEE_PARAM)) {
        return;
    }
    CONFCTRL_S_ADD_ATTENDEE_PARAM p;
    // Copied into a local because raw bytes carry no promise of alignment; the length check above
    // makes sure a whole record is there.
    std::memcpy(&p, rawBody, sizeof(p));
    m->arrays.push_back(p.attendees);
    m->deep.emplace_back(reinterpret_cast<const char *>(p.attendees),
                         p.attendees ? p.count * sizeof(CONFCTRL_S_ATTENDEE) : 0);
}

// Runs the exports against a live module whose dispatch table is a private copy without handlers,
// so a posted message is recorded but not acted on. The table and the module are shared by the
// suite, while the observer and the log are new for each test.
class AttendeeExport : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        uint32_t n = 0;
        const ConfCtrlMsgMapEntry *rows = CONFCTRL_MSG_GetTable(&n);
        table_.assign(rows, rows + n);
        for (auto &r : table_) {
            // The body of an invitation points to a second block, so its row is given the function
            // that releases that body. The other rows keep the release they came with.
            if (r.msgType == SOLVANE_E_MSG_TYPE_ADD_ATTENDEE) {
                r.release = ReleaseAddAttendeeBody;
            }
            r.handler = nullptr;
        }
        // Installed before the module starts and taken out after it stops, so the table does not
        // change under a running module. The dispatcher gets a bare pointer, so table_ must not
        // grow or be reassigned in between.
        CONFCTRL_DispatchUseTableForTest(table_.data(), static_cast<uint32_t>(table_.size()));
        conftest::ModuleUp();
    }
    static void TearDownTestSuite()
    {
        conftest::ModuleDown();
        CONFCTRL_DispatchUseTableForTest(nullptr, 0);
    }
    Observed observed_{&ReadArrays};
    LogLines log_;
    static std::vector<ConfCtrlMsgMapEntry> table_;
};
std::vector<ConfCtrlMsgMapEntry> AttendeeExport::table_;

struct Case {
    const char *name;
    std::function<uint32_t()> call;
    uint32_t result;
    // Null where a case checks just the result; otherwise text that must appear in an error line.
    const char *log;
};

// Two kinds of refusal are told apart: a null argument, or a null name inside the rename record,
// gives CONFCTRL_ERR_PARAM, while an argument that is present but unusable gives 1.
TEST_F(AttendeeExport, RefusalsPostNothing)
{
    CONFCTRL_S_ADD_ATTENDEE_PARAM empty{0, nullptr};
    CONFCTRL_S_ATTENDEE one{};
    // The array pointer is valid and just the count is wrong, so a check of the pointer alone
    // would let this pass.
    CONFCTRL_S_ADD_ATTENDEE_PARAM zeroCount{0, &one};
    CONFCTRL_S_ADD_ATTENDEE_WITH_PWD_PARAM noOrg{};
    std::strcpy(noOrg.conferenceID, "1001");
    std::strcpy(noOrg.number, "+4930");
    // Conference and number are filled in, so what remains to refuse is type 1 with the org left
    // empty. ValidCallPostsOneMessage sends the same content with type 0 and succeeds.
    noOrg.type = 1;
    CONFCTRL_S_RENAME_SITE_PARAM noName{1, "pid", nullptr, 0};
    // With its terminator this text needs 2049 bytes. The valid calls include one of 2047
    // characters, so the two tests pin the limit from both sides.
    std::string longText(2048, 'x');
    std::string longPid(128, 'p');
    const Case cases[] = {
        {"add", [] { return mav_confctrl_add_attendee(1, nullptr); }, CONFCTRL_ERR_PARAM, "add_attendee_info:[null]"},
        {"add no array", [&] { return mav_confctrl_add_attendee(1, &empty); }, 1, "add_attendee_info is invalid"},
        {"add count 0", [&] { return mav_confctrl_add_attendee(1, &zeroCount); }, 1, "add_attendee_info is invalid"},
        {"with pwd", [] { return mav_confctrl_add_attendee_with_pwd(nullptr); }, CONFCTRL_ERR_PARAM, "param:[null]"},
        {"with pwd type 1 no org", [&] { return mav_confctrl_add_attendee_with_pwd(&noOrg); }, 1,
         "param is invalid"},
        {"hang up", [] { return mav_confctrl_hang_up_attendee(1, nullptr); }, CONFCTRL_ERR_PARAM, "attendee:[null]"},
        {"mute", [] { return mav_confctrl_mute_attendee(1, nullptr, 1); }, CONFCTRL_ERR_PARAM, "attendee:[null]"},
        {"mute conf", [] { return mav_confctrl_mute_conf(1, nullptr); }, CONFCTRL_ERR_PARAM, "mute_info:[null]"},
        {"camera", [] { return mav_confctrl_invite_open_camera(1, nullptr, 1); }, CONFCTRL_ERR_PARAM, "pid:[null]"},
        {"refuse mic", [] { return mav_confctrl_refuse_open_mic(1, nullptr); }, CONFCTRL_ERR_PARAM,
         "inviter_pid:[null]"},
        {"release chair", [] { return mav_confctrl_release_chairman(1, nullptr); }, CONFCTRL_ERR_PARAM,
         "number:[null]"},
        {"switch role", [] { return mav_confctrl_switch_role_by_chairman(1, nullptr); }, CONFCTRL_ERR_PARAM,
         "infoParam:[null]"},
        {"rename", [] { return mav_confctrl_rename_site(nullptr); }, CONFCTRL_ERR_PARAM, "param:[null]"},
        {"rename no name", [&] { return mav_confctrl_rename_site(&noName); }, CONFCTRL_ERR_PARAM, "param:[null]"},
        {"remove", [] { return mav_confctrl_remove_attendee(1, nullptr, "pid"); }, CONFCTRL_ERR_PARAM, nullptr},
        {"request chair", [] { return mav_confctrl_request_chairman(1, nullptr, "pid"); }, CONFCTRL_ERR_PARAM,
         nullptr},
        {"chair rename", [] { return mav_confctrl_chairman_rename(1, "pid", nullptr, 0); }, CONFCTRL_ERR_PARAM,
         nullptr},
        // A null or over-long custom text would clear the server's value.
        {"custom null", [] { return mav_confctrl_set_custom_info(1, nullptr); }, CONFCTRL_ERR_PARAM,
         "customInfo:[null]"},
        {"custom 2048", [&] { return mav_confctrl_set_custom_info(1, longText.c_str()); }, 1,
         "secure func return err"},
        {"remove pid too long", [&] { return mav_confctrl_remove_attendee(1, "+4930", longPid.c_str()); }, 1,
         "secure function return error."},
        {"chair rename pid too long", [&] { return mav_confctrl_chairman_rename(1, longPid.c_str(), "n", 0); }, 1,
         "secure func return err"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Without the clear, a line logged by an earlier case could satisfy this one, as several
        // cases expect the same text.
        log_.Clear();
        EXPECT_EQ(c.result, c.call());
        if (c.log != nullptr) {
            EXPECT_TRUE(log_.Has(MAV_LOG_ERROR, c.log));
        }
        EXPECT_TRUE(observed_.Drain().empty());
    }
}

// The expected message: its type, its three parameters and a check of the body. A row without a
// check expects an empty body, except for the cohost row.
struct PostCase {
    const char *name;
    std::function<uint32_t()> call;
    uint32_t type, p1, p2, p3;
    std::function<void(const Posted &)> body;
};

// Keeps the terminator, because the posted length includes it: "pid-1" arrives as 6 bytes, which
// is why the rows compare with std::string("pid-1", 6).
std::string Text(const Posted &m) { return std::string(m.body.begin(), m.body.end()); }

TEST_F(AttendeeExport, ValidCallPostsOneMessage)
{
    CONFCTRL_S_ADD_ATTENDEE_WITH_PWD_PARAM withPwd{};
    std::strcpy(withPwd.conferenceID, "1001");
    std::strcpy(withPwd.number, "+4930");
    CONFCTRL_S_MUTE_CONF_PARAM mute{1, 0};
    CONFCTRL_S_RENAME_SITE_PARAM rename{9, "pid-1", "Ann", 4};
    CONFCTRL_S_CUSTOM_TRANS_ANSWER answer{};
    std::strcpy(answer.participantID, "pid-2");
    answer.answerType = 1;
    std::string custom(2047, 'c');
    const PostCase cases[] = {
        {"with pwd, type 0 without org", [&] { return mav_confctrl_add_attendee_with_pwd(&withPwd); },
         SOLVANE_E_MSG_TYPE_ADD_ATTENDEE_WITH_PWD, 0, 0, 0,
         [](const Posted &m) { EXPECT_STREQ("+4930", BodyAs<CONFCTRL_S_ADD_ATTENDEE_WITH_PWD_PARAM>(m).number); }},
        {"remove", [] { return mav_confctrl_remove_attendee(3, "+4930", "pid-1"); }, SOLVANE_E_MSG_TYPE_REMOVE_ATTENDEE,
         3, 0, 0,
         [](const Posted &m) {
             auto b = BodyAs<ConfCtrlRemoveAttendeeBody>(m);
             EXPECT_STREQ("+4930", b.number);
             EXPECT_STREQ("pid-1", b.participantID);
         }},
        {"mute", [] { return mav_confctrl_mute_attendee(3, "pid-1", 1); }, SOLVANE_E_MSG_TYPE_MUTE_ATTENNEE, 3, 1, 0,
         [](const Posted &m) { EXPECT_EQ(std::string("pid-1", 6), Text(m)); }},
        {"mute conf", [&] { return mav_confctrl_mute_conf(3, &mute); }, SOLVANE_E_MSG_TYPE_MUTE_CONF, 3, 0, 0,
         [](const Posted &m) { EXPECT_EQ(1u, BodyAs<CONFCTRL_S_MUTE_CONF_PARAM>(m).to_mute); }},
        {"hand up", [] { return mav_confctrl_handup(3, 1, "pid-1"); }, SOLVANE_E_MSG_TYPE_HANDUP, 3, 1, 0,
         [](const Posted &m) { EXPECT_EQ(std::string("pid-1", 6), Text(m)); }},
        {"multi picture", [] { return mav_confctrl_broadcast_multi_picture(3, 4, 5); },
         SOLVANE_E_MSG_TYPE_BROADCAST_MULTI_PICTURE, 3, 4, 5, nullptr},
        {"auto mute", [] { return mav_confctrl_set_auto_mute(3, 1, 2); }, SOLVANE_E_MSG_TYPE_SET_AUTO_MUTE, 3, 1, 2,
         nullptr},
        {"lock", [] { return mav_confctrl_lockconf(3, 1); }, SOLVANE_E_MSG_TYPE_LOCK_CONF, 3, 1, 0, nullptr},
        {"custom 2047", [&] { return mav_confctrl_set_custom_info(3, custom.c_str()); },
         SOLVANE_E_MSG_TYPE_SET_CUSTOM_INFO, 3, 0, 0,
         [&](const Posted &m) { EXPECT_EQ(custom, BodyAs<ConfCtrlCustomInfoBody>(m).info); }},
        {"request chair", [] { return mav_confctrl_request_chairman(3, "pw", "pid-1"); },
         SOLVANE_E_MSG_TYPE_REQUEST_CHAIRMAN, 3, 0, 0,
         [](const Posted &m) {
             auto b = BodyAs<ConfCtrlRequestChairmanBody>(m);
             EXPECT_STREQ("pid-1", b.participantID);
             EXPECT_STREQ("pw", b.password);
         }},
        {"cohost", [] { return mav_confctrl_set_cohost(3, "+4930", 1); }, SOLVANE_E_MSG_TYPE_SET_COHOST, 3, 1, 0,
         nullptr},
        {"rename site", [&] { return mav_confctrl_rename_site(&rename); }, SOLVANE_E_MSG_TYPE_RENAME_SITE, 0, 0, 0,
         [](const Posted &m) {
             // Both rename calls post a ConfCtrlRenameBody with the handle inside it, while p1
             // stays 0. Here the handle is the 9 from the request record; for the chairman's call
             // it is the first argument, 3.
             auto b = BodyAs<ConfCtrlRenameBody>(m);
             EXPECT_EQ(9u, b.handle);
             EXPECT_STREQ("pid-1", b.participantID);
             EXPECT_STREQ("Ann", b.name);
             EXPECT_EQ(4u, b.flag);
         }},
        {"chair rename", [] { return mav_confctrl_chairman_rename(3, "pid-1", "Bo", 1); },
         SOLVANE_E_MSG_TYPE_CHAIRMAN_RENAME, 0, 0, 0,
         [](const Posted &m) {
             auto b = BodyAs<ConfCtrlRenameBody>(m);
             EXPECT_EQ(3u, b.handle);
             EXPECT_EQ(1u, b.flag);
         }},
        {"allow rename", [] { return mav_confctrl_allow_attendee_rename(3, 1); }, SOLVANE_E_MSG_TYPE_IS_ALLOW_RENAME, 0,
         0, 0,
         [](const Posted &m) {
             auto b = BodyAs<ConfCtrlAllowRenameBody>(m);
             EXPECT_EQ(3u, b.handle);
             EXPECT_EQ(1u, b.isAllow);
         }},
        {"record low byte", [] { return mav_confctrl_record_broadcast(3, static_cast<uint8_t>(0x101), 7); },
         SOLVANE_E_MSG_TYPE_SET_VIDEO_RECORD, 3, 1, 0, nullptr},
        {"rtc record", [] { return mav_confctrl_rtc_record_broadcast(3, 1, 7, 2); },
         SOLVANE_E_MSG_TYPE_SET_RTC_VIDEO_RECORD, 3, 1, 2, nullptr},
        {"answer cloud record", [&] { return mav_confctrl_answer_start_cloud_record_request(3, &answer); },
         SOLVANE_E_MSG_TYPE_ANSWER_START_CLOUD_RECORD_REQUEST, 3, 0, 0,
         [](const Posted &m) { EXPECT_EQ(1u, BodyAs<CONFCTRL_S_CUSTOM_TRANS_ANSWER>(m).answerType); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(0u, c.call());
        auto msgs = observed_.Drain();
        // An assert and not an expect, because the checks below read msgs[0], which must not be
        // done on an empty vector.
        ASSERT_EQ(1u, msgs.size());
        EXPECT_EQ(c.type, msgs[0].type);
        EXPECT_EQ(c.p1, msgs[0].p1);
        // In the low byte row the cast narrows 0x101 to 1, and 1 is expected here. The 7 given to
        // both recording calls turns up in none of the three parameters.
        EXPECT_EQ(c.p2, msgs[0].p2);
        EXPECT_EQ(c.p3, msgs[0].p3);
        if (c.body) {
            c.body(msgs[0]);
        } else if (c.type != SOLVANE_E_MSG_TYPE_SET_COHOST) {
            // The cohost row is exempt: it has no body check, yet an empty body is not demanded,
            // since that call also takes a number.
            EXPECT_TRUE(msgs[0].body.empty());
        }
    }
}

TEST_F(AttendeeExport, InvitationPostsItsOwnCopy)
{
    std::vector<CONFCTRL_S_ATTENDEE> att(2);
    // Makes every byte defined, padding included, so the byte comparisons below are meaningful.
    std::memset(att.data(), 0, att.size() * sizeof(att[0]));
    std::strcpy(att[0].number, "+4930111");
    std::strcpy(att[1].number, "+4930222");
    // Taken before the call, this is the reference for the posted copy and for the caller's own
    // array, which must come out unchanged.
    const std::string bytes(reinterpret_cast<const char *>(att.data()), att.size() * sizeof(att[0]));
    CONFCTRL_S_ADD_ATTENDEE_PARAM add{2, att.data()};
    ASSERT_EQ(0u, mav_confctrl_add_attendee(7, &add));
    auto msgs = observed_.Drain();
    ASSERT_EQ(1u, msgs.size());
    EXPECT_EQ(SOLVANE_E_MSG_TYPE_ADD_ATTENDEE, msgs[0].type);
    EXPECT_EQ(7u, msgs[0].p1);
    ASSERT_EQ(1u, msgs[0].arrays.size());
    EXPECT_NE(nullptr, msgs[0].arrays[0]);
    // A different address shows that the message does not lean on the caller's memory, which the
    // caller may free once the call has returned.
    EXPECT_NE(static_cast<const void *>(att.data()), msgs[0].arrays[0]);
    EXPECT_EQ(bytes, msgs[0].deep[0]);
    EXPECT_EQ(bytes, std::string(reinterpret_cast<const char *>(att.data()), bytes.size()));
}

}  // namespace
