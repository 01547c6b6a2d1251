// The conference lifecycle and management exports: argument checks, the one
// message each posts, and the deep copies of booking arrays.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "confctrl_dispatch_table.h"
#include "confctrl_error.h"
#include "confctrl_published.h"
#include "confctrl_request_bodies.h"
#include "confctrl_request_release.h"
#include "solvane_conf_basic.h"
#include "export_conf_fixture.h"

namespace {

using conftest::BodyAs;
using conftest::LogLines;
using conftest::Observed;
using conftest::Posted;


// Reads the arrays of booking bodies while the message is alive.
void ReadArrays(Posted *m, const void *rawBody, uint32_t len)
{
    // The body lies unaligned in the message buffer: read an aligned copy.
    std::vector<std::max_align_t> buf(len / sizeof(std::max_align_t) + 1);
    // The element count is len divided by the element size, plus one, so the buffer holds at least
    // len bytes and is not empty even for a len of 0. With 16-byte elements, a len of 40 gives 3
    // elements, or 48 bytes.
    std::memcpy(buf.data(), rawBody, len);
    const void *body = buf.data();
    // Both stay null for a message type without arrays, or for a body shorter than its record.
    // Nothing is then added to arrays and deep, so a test must check their size before it indexes
    // them.
    const CONFCTRL_S_CONF_BASIC_PARAM *basic = nullptr;
    const CONFCTRL_S_CYCLE_CONF_PARAM *cycle = nullptr;
    // The type picks the record and the length check keeps the read inside the copy: a body
    // shorter than the record is skipped, not read past its end.
    if (m->type == SOLVANE_E_MSG_TYPE_BOOK_CONF && len >= sizeof(CONFCTRL_S_BOOK_CONF_PARAM)) {
        basic = &static_cast<const CONFCTRL_S_BOOK_CONF_PARAM *>(body)->basic;
    } else if (m->type == SOLVANE_E_MSG_TYPE_CREATE_CONF && len >= sizeof(CONFCTRL_S_CREATE_CONF_PARAM)) {
        basic = &static_cast<const CONFCTRL_S_CREATE_CONF_PARAM *>(body)->basic;
    } else if (m->type == SOLVANE_E_MSG_TYPE_MODIFY_CONF && len >= sizeof(CONFCTRL_S_MODIFY_CONF_PARAM)) {
        basic = &static_cast<const CONFCTRL_S_MODIFY_CONF_PARAM *>(body)->basic;
    } else if (m->type == SOLVANE_E_MSG_TYPE_BOOK_CYCLE_CONF && len >= sizeof(CONFCTRL_S_BOOK_CYCLE_CONF_PARAM)) {
        // The cycle records nest the common part one level deeper, under book here and under
        // modify below, and carry the cycle part beside it.
        basic = &static_cast<const CONFCTRL_S_BOOK_CYCLE_CONF_PARAM *>(body)->book.basic;
        cycle = &static_cast<const CONFCTRL_S_BOOK_CYCLE_CONF_PARAM *>(body)->cycle;
    } else if (m->type == SOLVANE_E_MSG_TYPE_MODIFY_CYCLE_CONF &&
               len >= sizeof(CONFCTRL_S_MODIFY_CYCLE_CONF_PARAM)) {
        basic = &static_cast<const CONFCTRL_S_MODIFY_CYCLE_CONF_PARAM *>(body)->modify.basic;
        cycle = &static_cast<const CONFCTRL_S_MODIFY_CYCLE_CONF_PARAM *>(body)->cycle;
    }
    // Attendees go in before the cycle points, so index 0 of arrays and deep is the attendee array
    // and index 1 the points. The booking test relies on this order.
    if (basic != nullptr) {
        // The pointer is recorded even when it is null, so a booking without attendees still
        // yields one entry. This is how the create test can tell a null array from a body that was
        // not recognised.
        m->arrays.push_back(basic->attendees);
        // These are the bytes behind the pointer, sized by the count in the posted body, not by
        // the caller's array. A null pointer gives an empty string whatever the count says.
        m->deep.emplace_back(reinterpret_cast<const char *>(basic->attendees),
                             basic->attendees ? basic->attendeeCount * sizeof(CONFCTRL_S_ATTENDEE) : 0);
    }
    if (cycle != nullptr) {
        // Points follow the same rule as attendees: the pointer is kept as it is, and the content
        // is pointCount times 4 bytes, so 3 points give 12 bytes.
        m->arrays.push_back(cycle->points);
        m->deep.emplace_back(reinterpret_cast<const char *>(cycle->points),
                             cycle->points ? cycle->pointCount * sizeof(uint32_t) : 0);
    }
}

// The module and its message table live as long as the suite, while the observer and the log
// capture are made anew for each test. The published conference handle is therefore not reset
// between tests, and each test compares it with a handle it has just obtained.
class ConfExport : public ::testing::Test {
protected:
    // The table is installed before the module comes up and removed after it has gone down, so the
    // module runs with the same rows from start to end. Keep this order when adding steps.
    static void SetUpTestSuite()
    {
        // The module's table with this family's release functions in place,
        // so the worker frees every posted copy exactly once.
        uint32_t n = 0;
        const ConfCtrlMsgMapEntry *rows = CONFCTRL_MSG_GetTable(&n);
        // The module's rows are const, so the changes below go into a copy, and rows not named in
        // the switch keep their own release function.
        table_.assign(rows, rows + n);
        for (auto &r : table_) {
            switch (r.msgType) {
                // These five types are the ones whose arrays ReadArrays follows. A new message
                // type that carries arrays needs an entry in both places.
                case SOLVANE_E_MSG_TYPE_CREATE_CONF: r.release = ReleaseCreateConfBody; break;
                case SOLVANE_E_MSG_TYPE_BOOK_CONF: r.release = ReleaseBookConfBody; break;
                case SOLVANE_E_MSG_TYPE_BOOK_CYCLE_CONF: r.release = ReleaseBookCycleConfBody; break;
                case SOLVANE_E_MSG_TYPE_MODIFY_CONF: r.release = ReleaseModifyConfBody; break;
                case SOLVANE_E_MSG_TYPE_MODIFY_CYCLE_CONF: r.release = ReleaseModifyCycleConfBody; break;
                default: break;
            }
            // The handlers of later steps are not under test here.
            r.handler = nullptr;
        }
        // The dispatcher gets a pointer into table_ and a count, so the vector must not grow or be
        // reassigned while it is installed.
        CONFCTRL_DispatchUseTableForTest(table_.data(), static_cast<uint32_t>(table_.size()));
        conftest::ModuleUp();
    }
    static void TearDownTestSuite()
    {
        // The module goes down first, so the table is withdrawn when nothing runs on it any more.
        // The conference records are destroyed last.
        conftest::ModuleDown();
        CONFCTRL_DispatchUseTableForTest(nullptr, 0);
        (void)solvane_DestroryAllConfBasics();
    }
    // Constructing this member registers the observer and destroying it unregisters it. gtest
    // builds the fixture after SetUpTestSuite, so the module is already up by then. ReadArrays is
    // called from the observer callback, on a message not yet shared, and so needs no lock.
    Observed observed_{&ReadArrays};
    LogLines log_;
    // Static because the suite-level functions that fill and install it have no fixture object to
    // work on.
    static std::vector<ConfCtrlMsgMapEntry> table_;
};
std::vector<ConfCtrlMsgMapEntry> ConfExport::table_;

// One refused call: the function to run, the exact code it must return, and the error line it must
// log. A null log skips the log check but not the check that nothing was posted.
struct Case {
    const char *name;
    std::function<uint32_t()> call;
    uint32_t result;
    const char *log;  // expected level-0 line, or null
};

// Two kinds of refusal are told apart by their result: a null argument gives CONFCTRL_ERR_PARAM,
// while an argument that is present but has bad content gives 1.
TEST_F(ConfExport, RefusalsPostNothing)
{
    CONFCTRL_S_GET_CONF_INFO_PARAM bigPage{};
    // One above the largest page accepted: the next test posts the same request with 400.
    bigPage.pageSize = 401;
    // Zero-initialised, so its confId is an empty string, which is the content being refused.
    CONFCTRL_S_CHANGE_VMR_INFO_PARAM noVmrId{};
    CONFCTRL_S_BOOK_CONF_PARAM nullArray{};
    nullArray.basic.attendeeCount = 2;  // and no array
    CONFCTRL_S_BOOK_CYCLE_CONF_PARAM nullPoints{};
    // The count promises three points while the pointer stays null. The attendee part is left at
    // zero, so the points are what the call refuses.
    nullPoints.cycle.pointCount = 3;
    // With its closing zero this text needs 193 bytes, more than the password field takes.
    std::string longPwd(192, 'p');
    // The lambdas capture the records above by reference, so those must outlive the table. The id
    // refused near the end has 16 characters; the next test posts one of 15, which pins the limit
    // to 15 characters and a zero.
    const Case cases[] = {
        {"join", [] { return mav_confctrl_join_conf(nullptr); }, CONFCTRL_ERR_PARAM, "param:[null]"},
        {"query for join", [] { return mav_confctrl_query_conf_info_for_join(0, nullptr); }, CONFCTRL_ERR_PARAM,
         "param:[null]"},
        {"leave", [] { return mav_confctrl_leave_conf(nullptr); }, CONFCTRL_ERR_PARAM, "param:[null]"},
        {"accept", [] { return mav_confctrl_accept_conf(1, 0, nullptr); }, CONFCTRL_ERR_PARAM, "param:[null]"},
        {"pre-leave", [] { return mav_confctrl_pre_leaveconf(1, nullptr); }, CONFCTRL_ERR_PARAM, "param:[null]"},
        {"answer invite", [] { return mav_confctrl_answer_invite_join_conf(nullptr, 1, 0); }, CONFCTRL_ERR_PARAM,
         "incommingInfo:[null]"},
        {"invite hang-up", [] { return mav_confctrl_process_invite_hangup_info(nullptr); }, CONFCTRL_ERR_PARAM,
         "inviteHangupInfo:[null]"},
        {"report join", [] { return mav_confctrl_report_joinconf(1, nullptr); }, CONFCTRL_ERR_PARAM,
         "device_info:[null]"},
        {"report media", [] { return mav_confctrl_report_join_mmrmedia(1, nullptr); }, CONFCTRL_ERR_PARAM,
         "device_info:[null]"},
        {"conf name", [] { return mav_confctrl_set_local_confname(nullptr); }, CONFCTRL_ERR_PARAM,
         "conf_name:[null]"},
        {"link random", [] { return mav_confctrl_get_link_conf_random(nullptr); }, CONFCTRL_ERR_PARAM,
         "info_param:[null]"},
        {"user token", [] { return mav_confctrl_query_user_token(nullptr); }, CONFCTRL_ERR_PARAM, "param:[null]"},
        {"anonymous server", [] { return mav_confctrl_set_anonymous_server_params(nullptr); }, CONFCTRL_ERR_PARAM,
         "param:[null]"},
        {"book", [] { return mav_confctrl_book_conf(nullptr); }, CONFCTRL_ERR_PARAM, "book_conf_info:[null]"},
        {"book cycle", [] { return mav_confctrl_book_cycle_conf(nullptr); }, CONFCTRL_ERR_PARAM,
         "book_param:[null]"},
        {"modify", [] { return mav_confctrl_modify_conf(nullptr); }, CONFCTRL_ERR_PARAM, "modify_conf_info:[null]"},
        {"cancel cycle", [] { return mav_confctrl_cancel_cycle_conf(nullptr); }, CONFCTRL_ERR_PARAM,
         "cancel_param:[null]"},
        {"delete", [] { return mav_confctrl_delete_conf(nullptr, 0); }, CONFCTRL_ERR_PARAM, "id:[null]"},
        {"get info", [] { return mav_confctrl_get_conf_info(nullptr); }, CONFCTRL_ERR_PARAM, "get_conf_info:[null]"},
        {"vmr list", [] { return mav_confctrl_get_vmr_list(nullptr); }, CONFCTRL_ERR_PARAM, "get_vmr_list:[null]"},
        // Tested without a log line.
        {"create", [] { return mav_confctrl_create_conf(nullptr, nullptr); }, CONFCTRL_ERR_PARAM, nullptr},
        {"auth info", [] { return mav_confctrl_get_conf_authinfo("123", 0, nullptr); }, CONFCTRL_ERR_PARAM, nullptr},
        {"basic info", [] { return mav_confctrl_query_basic_conf_info(nullptr, "pwd"); }, CONFCTRL_ERR_PARAM,
         nullptr},
        // Invalid content.
        {"page 401", [&] { return mav_confctrl_get_conf_info(&bigPage); }, 1, "page_size is too large"},
        {"empty uuid", [] { return mav_confctrl_query_history_conf_attendee(""); }, 1, "param is invalid"},
        {"null uuid", [] { return mav_confctrl_query_history_conf_record_file(nullptr); }, 1, "param is invalid"},
        {"empty vmr id", [&] { return mav_confctrl_change_vmr_info(&noVmrId); }, 1, "param is invalid"},
        {"attendee count without array", [&] { return mav_confctrl_book_conf(&nullArray); }, 1, "param is invalid"},
        {"point count without array", [&] { return mav_confctrl_book_cycle_conf(&nullPoints); }, 1,
         "param is invalid"},
        // A text that does not fit is refused, never posted cut.
        {"id too long", [] { return mav_confctrl_delete_conf("1234567890123456", 0); }, 1,
         "secure func return err"},
        {"password too long", [&] { return mav_confctrl_get_conf_authinfo("123", 0, longPwd.c_str()); }, 1,
         "secure func return err"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a line logged by an earlier row, such as the often repeated
        // "param:[null]", would satisfy the check for this one.
        log_.Clear();
        EXPECT_EQ(c.result, c.call());
        if (c.log != nullptr) {
            EXPECT_TRUE(log_.Has(MAV_LOG_ERROR, c.log));
        }
        // Drain posts a marker and returns what came before it, so an empty result proves that the
        // call posted nothing. It also leaves the list empty for the next row.
        EXPECT_TRUE(observed_.Drain().empty());
    }
}

// One accepted call with the type and three parameters its message must carry. The body function
// gets the recorded message and makes its own checks on it.
struct PostCase {
    const char *name;
    std::function<uint32_t()> call;
    uint32_t type, p1, p2, p3;
    std::function<void(const Posted &)> body;  // null: no body
};

// Each row is called and drained by itself, so the message found belongs to that row and a second
// one would be noticed.
TEST_F(ConfExport, ValidCallPostsOneMessage)
{
    CONFCTRL_S_ACCEPT_CONF_PARAM accept{};
    // An arbitrary non-zero value: finding it in the posted body shows that the record's content
    // was carried over, not just its size.
    accept.reserved[0] = 7;
    CONFCTRL_S_PRE_LEAVE_CONF_PARAM preLeave{};
    std::strcpy(preLeave.targetBreakoutID, "bc1");
    preLeave.leaveType = 2;
    ConfCtrlIncomingInfo incoming{};
    std::strcpy(incoming.conferenceID, "998877");
    CONFCTRL_S_GET_CONF_INFO_PARAM page400{};
    std::strcpy(page400.conferenceID, "1001");
    // The largest page size that is accepted.
    page400.pageSize = 400;
    CONFCTRL_S_CANCEL_SUB_CYCLE_CONF_PARAM cancelSub{};
    std::strcpy(cancelSub.subConfID, "sub-1");
    cancelSub.end_online_conf = 1;
    CONFCTRL_S_USER_TOKEN_PARAM token{};
    std::strcpy(token.random, "r4nd");
    CONFCTRL_S_CHANGE_VMR_INFO_PARAM vmr{};
    std::strcpy(vmr.confId, "vmr-1");
    // Parameters a call does not use are expected as 0. The conference name travels as bare text
    // with its closing zero, which is why "weekly", 6 letters, is compared over 7 bytes.
    const PostCase cases[] = {
        {"end", [] { return mav_confctrl_end_conf(5, 2); }, SOLVANE_E_MSG_TYPE_END_CONF, 5, 2, 0, nullptr},
        {"reject", [] { return mav_confctrl_reject_conf(5, 9); }, SOLVANE_E_MSG_TYPE_REJECT, 5, 9, 0, nullptr},
        {"accept", [&] { return mav_confctrl_accept_conf(5, 1, &accept); }, SOLVANE_E_MSG_TYPE_ACCEPT, 5, 1, 0,
         [](const Posted &m) { EXPECT_EQ(7u, BodyAs<CONFCTRL_S_ACCEPT_CONF_PARAM>(m).reserved[0]); }},
        {"pre-leave", [&] { return mav_confctrl_pre_leaveconf(5, &preLeave); }, SOLVANE_E_MSG_TYPE_PRE_LEAVE_CONF, 5,
         0, 0,
         [](const Posted &m) {
             // BodyAs also expects the body to be exactly as long as the record, so these checks
             // cover the posted size as well as the fields.
             auto b = BodyAs<CONFCTRL_S_PRE_LEAVE_CONF_PARAM>(m);
             EXPECT_STREQ("bc1", b.targetBreakoutID);
             EXPECT_EQ(2u, b.leaveType);
         }},
        {"answer invite", [&] { return mav_confctrl_answer_invite_join_conf(&incoming, 1, 3); },
         SOLVANE_E_MSG_TYPE_ANSWER_INVITE_JOIN_CONF, 1, 3, 0,
         [](const Posted &m) { EXPECT_STREQ("998877", BodyAs<ConfCtrlIncomingInfo>(m).conferenceID); }},
        {"auto hang-up", [] { return mav_confctrl_close_auto_hangup(5); }, SOLVANE_E_MSG_TYPE_CLOSE_AUTO_HANGUP, 5,
         0, 0, nullptr},
        {"device status", [] { return mav_confctrl_ind_dev_status(5, 1, 2); }, SOLVANE_E_MSG_TYPE_ATTENDEE_IND, 5, 1,
         2, nullptr},
        {"refresh media", [] { return mav_confctrl_Apply_Refresh_Mmr(5, 4); }, SOLVANE_E_MSG_TYPE_APPLY_REFRESH_MMR,
         5, 4, 0, nullptr},
        {"conf name", [] { return mav_confctrl_set_local_confname("weekly"); }, SOLVANE_E_MSG_TYPE_SET_CONF_NAME, 0,
         0, 0, [](const Posted &m) { EXPECT_EQ(std::string("weekly", 7), std::string(m.body.begin(), m.body.end())); }},
        {"user token", [&] { return mav_confctrl_query_user_token(&token); }, SOLVANE_E_MSG_TYPE_QUERY_USER_TOKEN, 0,
         0, 0, [](const Posted &m) { EXPECT_STREQ("r4nd", BodyAs<CONFCTRL_S_USER_TOKEN_PARAM>(m).random); }},
        {"cancel sub-cycle", [&] { return mav_confctrl_cancel_sub_cycle_conf(&cancelSub); },
         SOLVANE_E_MSG_TYPE_CANCEL_SUB_CYCLE_CONF, 0, 0, 0,
         [](const Posted &m) {
             auto b = BodyAs<CONFCTRL_S_CANCEL_SUB_CYCLE_CONF_PARAM>(m);
             EXPECT_STREQ("sub-1", b.subConfID);
             EXPECT_EQ(1u, b.end_online_conf);
         }},
        {"delete", [] { return mav_confctrl_delete_conf("123456789012345", 3); }, SOLVANE_E_MSG_TYPE_SET_DELETE_CONF,
         0, 0, 0,
         [](const Posted &m) {
             auto b = BodyAs<CONFCTRL_S_DELETE_CONF_PARAM>(m);
             EXPECT_EQ(3u, b.type);
             // Fifteen characters and the closing zero are the longest id that fits; one more
             // digit is refused in the test above.
             EXPECT_STREQ("123456789012345", b.conferenceID);
         }},
        {"get info page 400", [&] { return mav_confctrl_get_conf_info(&page400); }, SOLVANE_E_MSG_TYPE_GET_CONF_INFO,
         0, 0, 0, [](const Posted &m) { EXPECT_EQ(400u, BodyAs<CONFCTRL_S_GET_CONF_INFO_PARAM>(m).pageSize); }},
        {"auth info", [] { return mav_confctrl_get_conf_authinfo("1001", 0, "pw"); },
         SOLVANE_E_MSG_TYPE_GET_CONF_AUTHTYPE, 0, 0, 0,
         [](const Posted &m) {
             auto b = BodyAs<CONFCTRL_S_CONF_AUTH_PARAM>(m);
             EXPECT_STREQ("1001", b.conferenceID);
             EXPECT_STREQ("pw", b.password);
         }},
        {"basic info", [] { return mav_confctrl_query_basic_conf_info("1001", "pw"); },
         SOLVANE_E_MSG_TYPE_QUERY_BASIC_CONF_INFO, 0, 0, 0,
         [](const Posted &m) {
             // The two separate string arguments are packed into one body record, so both must be
             // found in it, each in its own field.
             auto b = BodyAs<ConfCtrlQueryBasicConfInfoBody>(m);
             EXPECT_STREQ("1001", b.conferenceID);
             EXPECT_STREQ("pw", b.password);
         }},
        {"history list", [] { return mav_confctrl_query_history_conflist(10, 20); },
         SOLVANE_E_MSG_TYPE_QUERY_HISTORY_CONFLIST, 0, 0, 0,
         [](const Posted &m) {
             auto b = BodyAs<ConfCtrlHistoryRangeBody>(m);
             // Two different values, so that swapping begin and end would be caught.
             EXPECT_EQ(10u, b.beginTime);
             EXPECT_EQ(20u, b.endTime);
         }},
        {"history attendees", [] { return mav_confctrl_query_history_conf_attendee("uuid-1"); },
         SOLVANE_E_MSG_TYPE_QUERY_HISTORY_CONF_ATTENDEE, 0, 0, 0,
         [](const Posted &m) { EXPECT_STREQ("uuid-1", reinterpret_cast<const char *>(m.body.data())); }},
        {"vmr change", [&] { return mav_confctrl_change_vmr_info(&vmr); }, SOLVANE_E_MSG_TYPE_CHANGE_VMR_INFO, 0, 0,
         0, [](const Posted &m) { EXPECT_STREQ("vmr-1", BodyAs<CONFCTRL_S_CHANGE_VMR_INFO_PARAM>(m).confId); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(0u, c.call());
        auto msgs = observed_.Drain();
        // An ASSERT, because the checks below index msgs[0], which does not exist when nothing was
        // posted.
        ASSERT_EQ(1u, msgs.size());
        EXPECT_EQ(c.type, msgs[0].type);
        EXPECT_EQ(c.p1, msgs[0].p1);
        EXPECT_EQ(c.p2, msgs[0].p2);
        EXPECT_EQ(c.p3, msgs[0].p3);
        if (c.body) {
            c.body(msgs[0]);
        } else {
            // A row without a body function states that the message has no body, so an unexpected
            // one fails here.
            EXPECT_TRUE(msgs[0].body.empty());
        }
    }
}

// Builds n distinguishable attendees: item 2, for example, gets the number "+49300002" and role 2.
// A copy with items missing or in the wrong order then differs in its bytes.
std::vector<CONFCTRL_S_ATTENDEE> Attendees(int n)
{
    std::vector<CONFCTRL_S_ATTENDEE> v(n);
    for (int i = 0; i < n; ++i) {
        // Clears padding and unused text space too, since the tests compare attendees as raw
        // bytes.
        std::memset(&v[i], 0, sizeof(v[i]));
        std::snprintf(v[i].number, sizeof(v[i].number), "+4930%04d", i);
        v[i].role = i;
    }
    return v;
}

// Three bookings share one attendee array. Each posted body must point to a copy of its own with
// equal content, and the caller's array must come out as it went in.
TEST_F(ConfExport, BookingsPostTheirOwnCopies)
{
    auto att = Attendees(3);
    // A snapshot taken before any call. It serves as the expected content of the copies and, at
    // the end, as proof that the caller's array did not change.
    const std::string attBytes(reinterpret_cast<const char *>(att.data()), att.size() * sizeof(att[0]));
    uint32_t points[] = {1, 3, 5};

    auto book = std::make_unique<CONFCTRL_S_BOOK_CONF_PARAM>();
    std::memset(book.get(), 0, sizeof(*book));
    book->basic.attendeeCount = 3;
    book->basic.attendees = att.data();
    ASSERT_EQ(0u, mav_confctrl_book_conf(book.get()));

    auto cycle = std::make_unique<CONFCTRL_S_BOOK_CYCLE_CONF_PARAM>();
    std::memset(cycle.get(), 0, sizeof(*cycle));
    cycle->book.basic.attendeeCount = 3;
    cycle->book.basic.attendees = att.data();
    cycle->cycle.pointCount = 3;
    cycle->cycle.points = points;
    ASSERT_EQ(0u, mav_confctrl_book_cycle_conf(cycle.get()));

    auto modify = std::make_unique<CONFCTRL_S_MODIFY_CYCLE_CONF_PARAM>();
    std::memset(modify.get(), 0, sizeof(*modify));
    // The count is smaller than the array behind it, so just the first of the three attendees may
    // be copied.
    modify->modify.basic.attendeeCount = 1;
    modify->modify.basic.attendees = att.data();
    ASSERT_EQ(0u, mav_confctrl_modify_cycle_conf(modify.get()));

    auto msgs = observed_.Drain();
    // All three calls come before this one drain, so the indexes below follow the order in which
    // they were posted.
    ASSERT_EQ(3u, msgs.size());
    EXPECT_EQ(SOLVANE_E_MSG_TYPE_BOOK_CONF, msgs[0].type);
    EXPECT_EQ(SOLVANE_E_MSG_TYPE_BOOK_CYCLE_CONF, msgs[1].type);
    EXPECT_EQ(SOLVANE_E_MSG_TYPE_MODIFY_CYCLE_CONF, msgs[2].type);
    for (const auto &m : msgs) {
        ASSERT_FALSE(m.arrays.empty());
        EXPECT_NE(nullptr, m.arrays[0]);
        // A pointer equal to the caller's would mean the worker reads, and later releases, memory
        // that the application owns.
        EXPECT_NE(static_cast<const void *>(att.data()), m.arrays[0]);
    }
    EXPECT_EQ(attBytes, msgs[0].deep[0]);
    EXPECT_EQ(attBytes, msgs[1].deep[0]);
    // With a count of 1 the copy is a single record long, equal to the first of the three in the
    // snapshot.
    EXPECT_EQ(attBytes.substr(0, sizeof(CONFCTRL_S_ATTENDEE)), msgs[2].deep[0]);
    // Index 1 is the points array, recorded after the attendees.
    EXPECT_NE(static_cast<const void *>(points), msgs[1].arrays[1]);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(points), sizeof(points)), msgs[1].deep[1]);
    // The application's memory is neither freed nor changed.
    EXPECT_EQ(attBytes, std::string(reinterpret_cast<const char *>(att.data()), attBytes.size()));
    // The caller's record still points to the caller's array: the pointer to the copy was put into
    // the posted body alone.
    EXPECT_EQ(att.data(), book->basic.attendees);
}

// Follows one handle through the three places where it must agree: the output argument, the first
// parameter of the posted message and the published handle.
TEST_F(ConfExport, CreateMakesAHandleAndPostsWithIt)
{
    auto create = std::make_unique<CONFCTRL_S_CREATE_CONF_PARAM>();
    std::memset(create.get(), 0, sizeof(*create));
    create->basic.confServerType = 1;  // RTC, no terminal support
    // Starts at 0 so that the non-zero check below shows the call has written it.
    uint32_t handle = 0;
    ASSERT_EQ(0u, mav_confctrl_create_conf(create.get(), &handle));
    EXPECT_NE(0u, handle);
    auto msgs = observed_.Drain();
    // Creating a conference also makes a synchronous handle request. The observer leaves that type
    // out, so the create message is the one that counts.
    ASSERT_EQ(1u, msgs.size());
    EXPECT_EQ(SOLVANE_E_MSG_TYPE_CREATE_CONF, msgs[0].type);
    EXPECT_EQ(handle, msgs[0].p1);
    EXPECT_EQ(handle, ConfCtrlPublishedConfHandle());
    // No attendees: the body's array pointer is null.
    ASSERT_EQ(1u, msgs[0].arrays.size());
    EXPECT_EQ(nullptr, msgs[0].arrays[0]);
}

// A conference is created first so that there is a handle to lose. Each refused call after it must
// leave that handle published.
TEST_F(ConfExport, RefusedCreateJoinOrQueryLeavesTheConferenceInUse)
{
    auto create = std::make_unique<CONFCTRL_S_CREATE_CONF_PARAM>();
    std::memset(create.get(), 0, sizeof(*create));
    uint32_t running = 0;
    ASSERT_EQ(0u, mav_confctrl_create_conf(create.get(), &running));
    // Takes the message of the good create out of the list, so the later checks for an empty drain
    // see the refused calls alone.
    ASSERT_EQ(1u, observed_.Drain().size());
    ASSERT_EQ(running, ConfCtrlPublishedConfHandle());

    auto noArray = std::make_unique<CONFCTRL_S_CREATE_CONF_PARAM>(*create);
    // A copy of the accepted record with one change, two attendees announced and no array, so the
    // refusal can come from nothing else.
    noArray->basic.attendeeCount = 2;
    auto openSubject = std::make_unique<CONFCTRL_S_CREATE_CONF_PARAM>(*create);
    // Fills the whole field and leaves no closing zero.
    std::memset(openSubject->basic.subject, 's', sizeof(openSubject->basic.subject));
    for (const CONFCTRL_S_CREATE_CONF_PARAM *refused : {noArray.get(), openSubject.get()}) {
        uint32_t handle = 0;
        log_.Clear();
        EXPECT_EQ(1u, mav_confctrl_create_conf(refused, &handle));
        EXPECT_TRUE(log_.Has(MAV_LOG_ERROR, "param is invalid"));
        // The output argument is untouched on refusal, so a caller does not receive a handle for a
        // conference that was not made.
        EXPECT_EQ(0u, handle);
        EXPECT_EQ(running, ConfCtrlPublishedConfHandle());
        EXPECT_TRUE(observed_.Drain().empty());
    }
    // A join or pre-join query on a handle naming no conference makes a new
    // one: a refused record must not get that far either.
    auto join = std::make_unique<CONFCTRL_S_JOIN_CONF_PARAM>();
    std::memset(join.get(), 0, sizeof(*join));
    // A proper id, which leaves the unterminated nickname as the reason for the refusal. The
    // handle stays 0, the value with which an accepted join makes a new conference.
    std::strcpy(join->confId, "1001");
    std::memset(join->nickName, 'n', sizeof(join->nickName));
    auto query = std::make_unique<CONFCTRL_S_QUERY_CONF_INFO_FOR_JOIN_PARAM>();
    // Fills the entire record, so no text field in it has a closing zero.
    std::memset(query.get(), 'q', sizeof(*query));
    const std::function<uint32_t()> refusedCalls[] = {
        [&] { return mav_confctrl_join_conf(join.get()); },
        [&] { return mav_confctrl_query_conf_info_for_join(0, query.get()); },
    };
    for (const auto &call : refusedCalls) {
        log_.Clear();
        EXPECT_EQ(1u, call());
        EXPECT_TRUE(log_.Has(MAV_LOG_ERROR, "param is invalid"));
        // A handle made before the record was checked would show up here as a changed published
        // handle.
        EXPECT_EQ(running, ConfCtrlPublishedConfHandle());
        EXPECT_TRUE(observed_.Drain().empty());
    }
}

// A text field filled to its width with no zero is refused before a copy
// goes out, however deep in the record it lies.
TEST_F(ConfExport, RecordTextsMustEndWithinTheirFields)
{
    auto ctrl = std::make_unique<ConfCtrlWssStartParam>();
    auto ctrlAddr = std::make_unique<ConfCtrlWssStartParam>();
    auto wss = std::make_unique<WssStartParam>();
    auto wssRegion = std::make_unique<WssStartParam>();
    auto join = std::make_unique<CONFCTRL_S_JOIN_CONF_PARAM>();
    auto book = std::make_unique<CONFCTRL_S_BOOK_CONF_PARAM>();
    auto chat = std::make_unique<CONFCTRL_S_CHAT_MESSAGE>();
    auto tls = std::make_unique<CONFCTRL_S_TLS_PARAM>();
    // Zeroing makes every text an empty, properly ended one. Each record then gets a single
    // overfull field, and two records of the same type are used where two of its fields are tried.
    std::memset(ctrl.get(), 0, sizeof(*ctrl));
    std::memset(ctrlAddr.get(), 0, sizeof(*ctrlAddr));
    std::memset(wss.get(), 0, sizeof(*wss));
    std::memset(wssRegion.get(), 0, sizeof(*wssRegion));
    std::memset(join.get(), 0, sizeof(*join));
    std::memset(book.get(), 0, sizeof(*book));
    std::memset(chat.get(), 0, sizeof(*chat));
    std::memset(tls.get(), 0, sizeof(*tls));
    std::memset(ctrl->token, 't', sizeof(ctrl->token));
    std::memset(ctrlAddr->ctrlServer.server_addr, 'a', sizeof(ctrlAddr->ctrlServer.server_addr));
    std::memset(wss->userAgent, 'u', sizeof(wss->userAgent));
    // The overfull text sits in regions[3], the last of the four counted, so a check that stopped
    // at an earlier region would let it through.
    wssRegion->regionCount = 4;
    std::memset(wssRegion->regions[3].confCtrlServer.domain_uri, 'd',
                sizeof(wssRegion->regions[3].confCtrlServer.domain_uri));
    std::memset(join->confId, '1', sizeof(join->confId));
    std::memset(book->basic.subject, 's', sizeof(book->basic.subject));
    std::memset(chat->textContent, 'c', sizeof(chat->textContent));
    std::memset(tls->tlsText4, 'p', sizeof(tls->tlsText4));
    // Items of the arrays a record points to: the second of two.
    auto att = Attendees(2);
    // The first attendee is valid, so the check has to walk the array to find this one.
    std::memset(att[1].name, 'n', sizeof(att[1].name));
    auto bookAtt = std::make_unique<CONFCTRL_S_BOOK_CONF_PARAM>();
    std::memset(bookAtt.get(), 0, sizeof(*bookAtt));
    bookAtt->basic.attendeeCount = 2;
    bookAtt->basic.attendees = att.data();
    CONFCTRL_S_ADD_ATTENDEE_PARAM add{};
    add.count = 2;
    add.attendees = att.data();
    // All rows expect the same result and log line. The two attendee rows use the same array
    // through different calls, a booking and an invitation.
    const Case cases[] = {
        {"control link token", [&] { return mav_confctrl_start_confctrl_wss(ctrl.get()); }, 1, "param is invalid"},
        {"control link server", [&] { return mav_confctrl_start_confctrl_wss(ctrlAddr.get()); }, 1,
         "param is invalid"},
        {"links user agent", [&] { return mav_confctrl_start_wss(wss.get()); }, 1, "param is invalid"},
        {"region server", [&] { return mav_confctrl_start_wss(wssRegion.get()); }, 1, "param is invalid"},
        {"join conf id", [&] { return mav_confctrl_join_conf(join.get()); }, 1, "param is invalid"},
        {"booking subject", [&] { return mav_confctrl_book_conf(book.get()); }, 1, "param is invalid"},
        {"chat text", [&] { return mav_confctrl_send_chat_message(1, chat.get()); }, 1, "param is invalid"},
        {"tls password", [&] { return mav_confctrl_set_tls_param(tls.get()); }, 1, "param is invalid"},
        {"booked attendee name", [&] { return mav_confctrl_book_conf(bookAtt.get()); }, 1, "param is invalid"},
        {"invited attendee name", [&] { return mav_confctrl_add_attendee(5, &add); }, 1, "param is invalid"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        log_.Clear();
        EXPECT_EQ(c.result, c.call());
        EXPECT_TRUE(log_.Has(MAV_LOG_ERROR, c.log));
        // The refusal must come before anything is posted, not after a copy has already reached
        // the worker.
        EXPECT_TRUE(observed_.Drain().empty());
    }
    // A text that fills its field up to its last byte, the zero, travels.
    std::memset(ctrl->token, 't', sizeof(ctrl->token) - 1);
    // The same record that was refused in the first row now differs in this one byte. That it is
    // accepted shows the missing zero was the cause, and that a field of N bytes takes N - 1
    // characters.
    ctrl->token[sizeof(ctrl->token) - 1] = '\0';
    EXPECT_EQ(0u, mav_confctrl_start_confctrl_wss(ctrl.get()));
    auto msgs = observed_.Drain();
    ASSERT_EQ(1u, msgs.size());
    EXPECT_EQ(SOLVANE_E_MSG_TYPE_START_CONFCTRL_WSS, msgs[0].type);
}

TEST_F(ConfExport, JoinReusesOnlyTheHandleOfTheConferenceInUse)
{
    CONFCTRL_S_JOIN_CONF_PARAM join{};
    std::strcpy(join.confId, "1001");
    // Joins with the given handle and returns the one the message carried. It uses EXPECT because
    // gtest's ASSERT macros return without a value and so cannot stand in a function that returns
    // one.
    auto postedJoin = [&](uint32_t handle) {
        join.handle = handle;
        EXPECT_EQ(0u, mav_confctrl_join_conf(&join));
        auto msgs = observed_.Drain();
        EXPECT_EQ(1u, msgs.size());
        if (msgs.size() != 1) {
            // The suffix matters: both return statements must have the same type for the lambda's
            // return type to be deduced. 0 also fails the callers' checks.
            return 0u;
        }
        EXPECT_EQ(SOLVANE_E_MSG_TYPE_JOIN_CONF, msgs[0].type);
        EXPECT_STREQ("1001", BodyAs<CONFCTRL_S_JOIN_CONF_PARAM>(msgs[0]).confId);
        return msgs[0].p1;
    };
    // Handle 0: a new conference record first.
    uint32_t first = postedJoin(0);
    // Handle 0 asks for a new conference, so the message must carry a real handle, and the same
    // one must be published.
    EXPECT_NE(0u, first);
    EXPECT_EQ(first, ConfCtrlPublishedConfHandle());
    // The handle of the conference in use is kept.
    EXPECT_EQ(first, postedJoin(first));
    CONFCTRL_S_QUERY_CONF_INFO_FOR_JOIN_PARAM query{};
    std::strcpy(query.random, "r");
    // The pre-join query follows the same rule as the join: given the handle in use, it posts with
    // that handle and makes no new one.
    ASSERT_EQ(0u, mav_confctrl_query_conf_info_for_join(first, &query));
    auto msgs = observed_.Drain();
    ASSERT_EQ(1u, msgs.size());
    EXPECT_EQ(SOLVANE_E_MSG_TYPE_QUERY_CONF_INFO_FOR_JOIN, msgs[0].type);
    EXPECT_EQ(first, msgs[0].p1);
    // A handle that names no conference (whatever its low byte) gets a new one.
    uint32_t stale = first + 0x100;
    // Adding 0x100 leaves the low byte as it was, so 0x01 would become 0x101. A lookup by low byte
    // alone would wrongly take it for the conference in use.
    uint32_t renewed = postedJoin(stale);
    EXPECT_NE(stale, renewed);
    // Neither the stale handle nor the earlier one may be used again: the join gets a third, which
    // then replaces the published one.
    EXPECT_NE(first, renewed);
    EXPECT_EQ(renewed, ConfCtrlPublishedConfHandle());
}

TEST_F(ConfExport, LeaveIsSentSynchronously)
{
    // No conference is created for 0x700 in this test. Unlike a join, a leave does not swap the
    // handle for a new one, so the value must arrive as given.
    CONFCTRL_S_LEAVE_CONF_PARAM leave{0x700, 1, 0, 1};
    EXPECT_EQ(0u, mav_confctrl_leave_conf(&leave));
    auto msgs = observed_.Drain();
    ASSERT_EQ(1u, msgs.size());
    EXPECT_EQ(SOLVANE_E_MSG_TYPE_LEAVE_CONF, msgs[0].type);
    auto b = BodyAs<CONFCTRL_S_LEAVE_CONF_PARAM>(msgs[0]);
    // The handle of a leave is checked inside the body, whereas the join test reads it from the
    // message's first parameter.
    EXPECT_EQ(0x700u, b.handle);
    EXPECT_EQ(1u, b.isUseTempToken);
}

}  // namespace
