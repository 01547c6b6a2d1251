// Names, numbers and accounts given to the exports never reach the log in
// clear: neither on the export's own line nor on the worker's lines about
// the same request, and each is registered with its kind for the lines that
// repeat it later.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "export_conf_fixture.h"
#include "mav_commonlib.h"
#include "solvane_conf_basic.h"

namespace {

using conftest::LogLines;
using conftest::Observed;

// One text that must stay out of the log, with the kind it should be registered under. The kind
// matters because the mask differs by kind: a name keeps its first letter, a number its first
// three and last two digits.
struct Personal {
    const char *text;
    int mode;
};

// Searches level by level, since the tests care whether a text was logged, not at which level. The
// loop counts on the level constants being consecutive integers that rise from error to debug.
bool Logged(const LogLines &log, const std::string &text)
{
    for (int level = MAV_LOG_ERROR; level <= MAV_LOG_DEBUG; ++level) {
        if (log.Has(level, text)) {
            return true;
        }
    }
    return false;
}

// Builds an attendee from five texts, copied without a length check, so each must fit its field
// with its terminating zero. An empty text leaves its field empty.
CONFCTRL_S_ATTENDEE Attendee(const char *name, const char *number, const char *appId, const char *thirdAccount,
                             const char *accountId)
{
    CONFCTRL_S_ATTENDEE a;
    // Clears the fields not set below too, so the exports never read stack leftovers from them.
    std::memset(&a, 0, sizeof(a));
    std::strcpy(a.name, name);
    std::strcpy(a.number, number);
    std::strcpy(a.appId, appId);
    std::strcpy(a.thirdAccount, thirdAccount);
    std::strcpy(a.accountId, accountId);
    return a;
}

// The module stays up for the whole suite, while the list of sensitive words is emptied around
// each test. A word left by one test could otherwise be masked in the next although the export
// under test had not registered it.
class ExportLogMask : public ::testing::Test {
protected:
    // The module's own table: the worker's handlers log what they log.
    static void SetUpTestSuite() { conftest::ModuleUp(); }
    static void TearDownTestSuite()
    {
        conftest::ModuleDown();
        (void)solvane_DestroryAllConfBasics();
    }
    void SetUp() override { MavLogClearSensitiveWords(); }
    void TearDown() override { MavLogClearSensitiveWords(); }
    Observed observed_{nullptr};
    LogLines log_;
};

// Runs each export with known personal texts, lets the worker finish, then checks three things:
// the masked form was logged, the clear form was not, and the text is registered under the
// expected kind.
TEST_F(ExportLogMask, PersonalTextsNeverShowInClear)
{
    CONFCTRL_S_JOIN_CONF_PARAM join{};
    std::strcpy(join.confId, "981234567");
    std::strcpy(join.nickName, "Zhang Weiming");

    std::vector<CONFCTRL_S_ATTENDEE> att = {
        Attendee("Li Xiaolong", "13912345678", "app-li-0042", "third-li-7781", "acct-li-5521"),
        Attendee("Wang Fang", "13800001111", "app-wang-0043", "third-wang-7782", "acct-wang-5522"),
    };
    auto book = std::make_unique<CONFCTRL_S_BOOK_CONF_PARAM>();
    std::memset(book.get(), 0, sizeof(*book));
    book->basic.attendeeCount = static_cast<uint32_t>(att.size());
    // The booking record borrows the vector's storage, so the vector must not grow or go away
    // before the call.
    book->basic.attendees = att.data();

    CONFCTRL_S_WAITING_ATTENDEE_ITEM waiting[1] = {};
    std::strcpy(waiting[0].number, "13622223333");
    CONFCTRL_S_REMOVE_WAITING_ATTENDEE_PARAM removeWaiting = {0, 1, waiting};
    CONFCTRL_S_ATTENDEE invited = Attendee("Zhao Lei", "13544445555", "", "", "");
    CONFCTRL_S_ADD_ATTENDEE_PARAM add = {1, &invited};
    CONFCTRL_S_ADD_ATTENDEE_WITH_PWD_PARAM withPwd{};
    std::strcpy(withPwd.conferenceID, "981234567");
    std::strcpy(withPwd.number, "13566667777");
    CONFCTRL_S_RENAME_SITE_PARAM rename = {1, "pid-1", "Chen Jie", 0};

    const uint32_t h = 1;
    const int kName = MAV_SENSITIVE_NAME;
    const int kNumber = MAV_SENSITIVE_NUMBER;
    // The lambdas hold the records above by reference, which is why the table is run inside the
    // same scope.
    struct Case {
        const char *name;
        std::function<uint32_t()> call;
        std::vector<Personal> personal;
        // Worked forms: "Zhang Weiming" has 13 characters, so Z and twelve stars; 13800001111 has
        // 11 digits, so 138, six stars and 11.
        const char *shown;  // the export's line, masked
    } cases[] = {
        {"join", [&] { return mav_confctrl_join_conf(&join); }, {{"Zhang Weiming", kName}}, "nickname:Z************"},
        {"book", [&] { return mav_confctrl_book_conf(book.get()); },
         {{"Li Xiaolong", kName}, {"13912345678", kNumber}, {"app-li-0042", kNumber}, {"third-li-7781", kNumber},
          {"acct-li-5521", kNumber}, {"Wang Fang", kName}, {"13800001111", kNumber}, {"app-wang-0043", kNumber},
          {"third-wang-7782", kNumber}, {"acct-wang-5522", kNumber}},
         "attendee[1]:number:138******11"},
        {"move_to_waiting_room", [&] { return mav_confctrl_move_to_waiting_room(h, "13755556666"); },
         {{"13755556666", kNumber}}, "number:137******66"},
        {"remove_waiting_attendee", [&] { return mav_confctrl_remove_waiting_attendee(h, &removeWaiting); },
         {{"13622223333", kNumber}}, "number:136******33"},
        {"add_attendee", [&] { return mav_confctrl_add_attendee(h, &add); }, {{"13544445555", kNumber}},
         "number:135******55"},
        {"add_attendee_with_pwd", [&] { return mav_confctrl_add_attendee_with_pwd(&withPwd); },
         {{"13566667777", kNumber}}, "number:135******77"},
        {"transfer_chairman", [&] { return mav_confctrl_transfer_chairman(h, "13411112222"); },
         {{"13411112222", kNumber}}, "number:134******22"},
        {"retrieve_chairman", [&] { return mav_confctrl_retrieve_chairman(h, "13433334444"); },
         {{"13433334444", kNumber}}, "number:134******44"},
        {"set_cohost", [&] { return mav_confctrl_set_cohost(h, "13455556666", 1); }, {{"13455556666", kNumber}},
         "number:134******66"},
        {"release_chairman", [&] { return mav_confctrl_release_chairman(h, "13477778888"); },
         {{"13477778888", kNumber}}, "pcPid:134******88"},
        {"rename_site", [&] { return mav_confctrl_rename_site(&rename); }, {{"Chen Jie", kName}}, "name:C*******"},
        {"chairman_rename", [&] { return mav_confctrl_chairman_rename(h, "pid-2", "Sun Yue", 0); },
         {{"Sun Yue", kName}}, "name:S******"},
    };
    for (const Case &c : cases) {
        // Without this, lines of an earlier case could satisfy or break the checks of this one.
        log_.Clear();
        EXPECT_EQ(0u, c.call()) << c.name;
        (void)observed_.Drain();  // the worker has handled the request
        // Checked after the drain, because the worker logs on its own thread and a clear text in a
        // late line would otherwise be missed.
        EXPECT_TRUE(Logged(log_, c.shown)) << c.name;
        for (const Personal &p : c.personal) {
            EXPECT_FALSE(Logged(log_, p.text)) << c.name << ": " << p.text;
            // Masks the bare text from the registered list and compares it with the mask of the
            // expected kind. 13455556666, for example, must give 134******66; a missing
            // registration or one of another kind would show here.
            EXPECT_EQ(LogStream::FilterWord(p.text, p.mode), MavMaskText(p.text)) << c.name << ": " << p.text;
        }
    }
}

// Participant ids given to the attendee exports are masked on their lines
// as on the worker's, whether or not anyone registered them.
TEST_F(ExportLogMask, ParticipantIdsOnTheAttendeeLinesAreMasked)
{
    const uint32_t h = 1;
    const char *pid = "pid-7731-4402";
    const struct {
        const char *name;
        std::function<uint32_t()> call;
        // The masked id is appended to this head in the search, so it has to follow the head
        // directly.
        const char *shown;  // the line's head before the masked id
    } cases[] = {
        {"remove_attendee", [&] { return mav_confctrl_remove_attendee(h, "x", pid); }, "interface called, pid:"},
        {"hang_up_attendee", [&] { return mav_confctrl_hang_up_attendee(h, pid); }, "pcPid:"},
        {"mute_attendee", [&] { return mav_confctrl_mute_attendee(h, pid, 1); }, "pcPid:"},
        {"handup", [&] { return mav_confctrl_handup(h, 1, pid); }, "pcPid:"},
        {"broadcast_attendee", [&] { return mav_confctrl_broadcast_attendee(h, pid, 1); }, "attendee:"},
        {"broadcast_aux_pic", [&] { return mav_confctrl_broadcast_aux_pic(h, pid, 1); }, "attendee:"},
        {"request_chairman", [&] { return mav_confctrl_request_chairman(h, "pwd-1", pid); }, "pcPid:"},
    };
    // The ids are expected to be masked as numbers, and the expected form is taken from the filter
    // itself rather than written out.
    const std::string masked = LogStream::FilterWord(pid, MAV_SENSITIVE_NUMBER);
    // If the filter left the id unchanged, the two checks in the loop would contradict each other,
    // so the test stops here with a clearer failure.
    ASSERT_NE(masked, pid);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        log_.Clear();
        EXPECT_EQ(0u, c.call());
        (void)observed_.Drain();
        EXPECT_TRUE(Logged(log_, c.shown + masked));
        EXPECT_FALSE(Logged(log_, pid));
    }
}

// Overfills the word list with one booking and checks that the list stops at its cap, that early
// lines were still masked, and that the newest words are the ones kept.
TEST_F(ExportLogMask, LargeBookingsKeepTheListBoundedAndStillMask)
{
    // More attendees than the list holds words.
    // Three words each (name, number, app id).
    const int count = static_cast<int>(MAV_LOG_SENSITIVE_WORD_CAP / 3 + 200);
    std::vector<CONFCTRL_S_ATTENDEE> att;
    for (int i = 0; i < count; ++i) {
        // Consecutive numbers keep the words distinct, so that each needs a place of its own. The
        // LL suffix is needed because 13000000000 does not fit in 32 bits.
        std::string n = std::to_string(13000000000LL + i);
        att.push_back(Attendee(("Name " + n).c_str(), n.c_str(), ("app-" + n).c_str(), "", ""));
    }
    auto book = std::make_unique<CONFCTRL_S_BOOK_CONF_PARAM>();
    std::memset(book.get(), 0, sizeof(*book));
    book->basic.attendeeCount = static_cast<uint32_t>(att.size());
    book->basic.attendees = att.data();
    ASSERT_EQ(0u, mav_confctrl_book_conf(book.get()));
    (void)observed_.Drain();
    // Equality shows both that the list was filled and that it did not grow past the cap.
    EXPECT_EQ(MAV_LOG_SENSITIVE_WORD_CAP, MavLogSensitiveWordCount());
    // The first attendee's words have left the list; its line was masked
    // when it was logged, and the last attendee's words are still held.
    EXPECT_FALSE(Logged(log_, "13000000000"));
    // The first attendee's number had to be masked as its line was written, since its word is no
    // longer in the list by now.
    EXPECT_TRUE(Logged(log_, "attendee[0]:number:130******00"));
    const std::string last = std::to_string(13000000000LL + count - 1);
    // Keeps digits 0 to 2 and 9 to 10 of the eleven. With 1200 attendees the last number is
    // 13000001199 and the mask 130******99.
    EXPECT_EQ(last.substr(0, 3) + "******" + last.substr(9), MavMaskText(last));
}

}  // namespace
