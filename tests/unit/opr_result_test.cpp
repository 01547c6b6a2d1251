// The operation-result table on the real message bus: each operation type's
// event, parameter order and body for success, a server code and expiry.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "confctrl_api_setup.h"
#include "confctrl_events.h"
#include "confctrl_msg_types.h"
#include "confctrl_types_join.h"
#include "confctrl_msg.h"
#include "mav_log.h"
#include "solvane_conf_basic.h"
#include "wss_link.h"
#include "solvane_opr_result.h"
#include "wss_opr_type.h"

#include "worker_module_fixture.h"

namespace {

// The result code of an expiry. ProcNotifyConfOpr takes no result from its caller and reports this
// one itself.
constexpr uint32_t kTimeout = 414100003;
constexpr uint32_t kServer = 100000005;

// Expected body layouts: a bare word, a word with the text at offset 4, the text with its NUL, the
// text with a word at offset 128, or a record whose result word is read at 768.
enum BodyKind { NONE, PARAM, PARAM_PID, PID_TEXT, PID_PARAM, RESULT_AT_766 };

// One operation outcome. p1/p2: 'H' handle, 'R' result, 'P' param, else the
// number itself (as kNum).
struct Case {
    const char *name;
    uint32_t oprType;
    uint32_t param;
    uint32_t result;
    uint32_t eventId; /* 0: no event */
    // Rows without an event hold 0 here, which is never evaluated because the loop moves on first.
    char p1, p2;
    BodyKind body;
};

// For some types the parameter selects the event. CHAIR gives 1035 for 0, 1085 for 2 and nothing
// for 4. RENAME 0x105 gives event 1127 with 5 as its second parameter, while 0x205 gives nothing.
// PRELEAVE produces an event on expiry but none on success.
const Case kCases[] = {
    {"LOCKCONF success", 16, 1, 0, 1048, 'H', 'R', PARAM},
    {"LOCKCONF server code", 16, 0, kServer, 1048, 'H', 'R', PARAM},
    {"MUTE server code", 1, 1, kServer, 1039, 'H', 'R', PARAM_PID},
    {"HANGUP expiry", 2, 0, kTimeout, 1034, 'H', 'R', PID_TEXT},
    {"INVITE success", 0, 0, 0, 1031, 'H', 'R', NONE},
    {"BOOKCONF expiry", 11, 0, kTimeout, 1053, 'R', '0', NONE},
    {"CLIENTRECMODE", 50, 3, 0, 1132, 'R', 'P', NONE},
    {"LOCKSHARING 17", 17, 1, 0, 1102, 'H', 'R', PARAM},
    {"LOCKSHARING 18", 18, 1, 0, 1103, 'H', 'R', PARAM},
    {"CHAIR request", 4, 0, 0, 1035, 'H', 'R', NONE},
    {"CHAIR transfer", 4, 2, kServer, 1085, 'H', 'R', NONE},
    {"CHAIR unknown selector", 4, 4, 0, 0, 0, 0, NONE},
    {"RENAME chairman", 9, 0x105, kServer, 1127, 'R', '5', NONE},
    {"RENAME unknown selector", 9, 0x205, 0, 0, 0, 0, NONE},
    {"BroadCast on", 32, 1, 0, 1011, 'P', 'R', NONE},
    {"BroadCast off", 32, 0, kServer, 1012, 'P', 'R', NONE},
    {"ROLESWITCHOVER", 48, 2, 0, 1129, 'H', 'R', PID_PARAM},
    {"CO_HOST", 47, 1, kServer, 1128, 'H', 'R', PARAM_PID},
    {"REFRESHTOKEN only logged", 6, 0, kServer, 0, 0, 0, NONE},
    {"Subscribe has no row", 26, 0, kTimeout, 0, 0, 0, NONE},
    {"PRELEAVE expiry", 97, 0, kTimeout, 1217, '0', '0', RESULT_AT_766},
    {"PRELEAVE answered elsewhere", 97, 0, 0, 0, 0, 0, NONE},
    {"QueryOfflineControlPortalInfo expiry", 103, 7, kTimeout, 1252, 'R', 'P', NONE},
    {"APPLY_REFRESH_MMR expiry", 105, 4, kTimeout, 1257, 'R', 'P', RESULT_AT_766},
    {"LANCHANNEL expiry", 42, 9, kTimeout, 1120, 'H', 'R', PARAM},
    {"JOINLANGCHANNELNOTIFY expiry", 44, 9, kTimeout, 1122, 'H', 'P', RESULT_AT_766},
    {"QUERY_MESSAGE expiry", 107, 0, kTimeout, 1265, 'H', 'R', NONE},
    {"CREATESIMPLECONF", 125, 0, kServer, 1026, 'H', 'R', NONE},
};

// Turns a table letter into the expected number. Any other character counts as one decimal digit,
// so '5' gives 5 and a literal above 9 cannot be written in the table.
uint32_t Expect(char c, uint32_t handle, const Case &k)
{
    switch (c) {
    case 'H':
        return handle;
    case 'R':
        return k.result;
    case 'P':
        return k.param;
    default:
        return static_cast<uint32_t>(c - '0');
    }
}

class OprResult : public ModuleFixture {};

// The queue is drained after each row, so a surplus event is charged to the row that caused it.
TEST_F(OprResult, EachTypeGivesItsEvent)
{
    const char *pid = "pid-42";
    for (const Case &k : kCases) {
        SCOPED_TRACE(k.name);
        notifyConfOprResult(k.oprType, handle, k.param, pid, k.result);
        std::vector<Event> ev = Drain();
        if (k.eventId == 0) {
            EXPECT_TRUE(ev.empty());
            continue;
        }
        // ASSERT and not EXPECT, because the lines below index ev[0].
        ASSERT_EQ(ev.size(), 1u);
        EXPECT_EQ(ev[0].id, k.eventId);
        EXPECT_EQ(ev[0].p1, Expect(k.p1, handle, k));
        EXPECT_EQ(ev[0].p2, Expect(k.p2, handle, k));
        switch (k.body) {
        case NONE:
            EXPECT_TRUE(ev[0].body.empty());
            break;
        case PARAM:
            ASSERT_EQ(ev[0].body.size(), sizeof(uint32_t));
            EXPECT_EQ(U32At(ev[0], 0), k.param);
            break;
        case PARAM_PID:
            EXPECT_EQ(U32At(ev[0], 0), k.param);
            EXPECT_EQ(TextAt(ev[0], 4), pid);
            break;
        case PID_TEXT:
            // The terminating NUL travels with the text: "pid-42" makes a body of 7 bytes.
            ASSERT_EQ(ev[0].body.size(), std::strlen(pid) + 1);
            EXPECT_EQ(TextAt(ev[0], 0), pid);
            break;
        case PID_PARAM:
            EXPECT_EQ(TextAt(ev[0], 0), pid);
            // The word stays at 128 however short the text is, so the text occupies a field of
            // fixed width.
            EXPECT_EQ(U32At(ev[0], 128), k.param);
            break;
        case RESULT_AT_766:
            // 766 rounded up to a multiple of 4 is 768. Comparing with kTimeout works because the
            // rows of this kind all use it; a row with another result would need k.result here.
            EXPECT_EQ(U32At(ev[0], 768), kTimeout);  // after returnDesc[766], aligned
            break;
        }
    }
}

// Spot checks of the lookup. Two types may share an event, as 136 and BOOKCONF do with 1053, and a
// type without a row gives null.
TEST_F(OprResult, TableRowsKnownTypesFirstMatch)
{
    uint32_t count = 0;
    const OprResultEntry *t = solvane_OprResultTable(&count);
    ASSERT_NE(t, nullptr);
    // Adding or removing a row means changing this number too.
    EXPECT_EQ(count, 114u);
    EXPECT_EQ(solvane_FindOprResult(23)->eventId, 1032u);
    EXPECT_EQ(solvane_FindOprResult(62)->eventId, 1144u);  // same name as 23, own row
    EXPECT_EQ(solvane_FindOprResult(136)->eventId, 1053u);
    EXPECT_EQ(solvane_FindOprResult(112)->eventId, 1288u);  // digital-human tokens: their expiry
    EXPECT_EQ(solvane_FindOprResult(116)->eventId, 1293u);
    EXPECT_EQ(solvane_FindOprResult(30), nullptr);
    EXPECT_EQ(solvane_FindOprResult(86), nullptr);
}

TEST_F(OprResult, PerConferenceResultDroppedWithoutRecord)
{
    // Removing the record first leaves the handle valid in form but with no conference behind it.
    ASSERT_EQ(solvane_DestoryConfBasic(handle), 0u);
    notifyConfOprResult(1, handle, 1, "p", 0);     // MUTE: needs the record
    notifyConfOprResult(11, handle, 0, "", 0);     // BOOKCONF: does not
    std::vector<Event> ev = Drain();
    // Both results were reported, and the single event carries BOOKCONF's id, so the MUTE result
    // is the one that was dropped.
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].id, 1053u);
    EXPECT_TRUE(LogHas("conf handle illegal,return"));
}

// Type 24 takes its variant from the parameter: 1 reports 1237 and keeps the record, 0 reports
// 1109 and destroys it. The order matters, since the second half removes the record the first half
// needs.
TEST_F(OprResult, JoinExpiryDestroysRecordBreakoutRejoinKeepsIt)
{
    notifyConfOprResult(24, handle, 1, "", kTimeout);
    std::vector<Event> ev = Drain();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].id, 1237u);
    EXPECT_EQ(ev[0].p1, handle);
    EXPECT_EQ(ev[0].p2, kTimeout);
    EXPECT_NE(solvane_GetConfBasicByHandle(handle), nullptr);

    notifyConfOprResult(24, handle, 0, "", kTimeout);
    ev = Drain();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].id, 1109u);
    EXPECT_EQ(ev[0].p2, kTimeout);
    EXPECT_EQ(solvane_GetConfBasicByHandle(handle), nullptr);
}

// Counts the re-subscriptions through a replacement sender, so nothing has to be sent.
uint32_t g_subtitleSends = 0;
uint32_t CountSubtitleSend(uint32_t, uint32_t)
{
    ++g_subtitleSends;
    return 0;
}

TEST_F(OprResult, SubtitleSubscriptionRetriedTwentyTimesThenReported)
{
    solvane_SetSubtitleSubscribeSender(CountSubtitleSend);
    g_subtitleSends = 0;
    // The retry counter is a global that carries over between results, so a leftover value would
    // shorten the run of retries.
    subscribeSubTitleRetryTimes = 0;
    // Each expiry up to the limit sends the subscription again and stays silent towards the
    // application, as the empty queue below confirms.
    for (uint32_t i = 0; i < SUBSCRIBE_SUBTITLE_RETRY_MAX_TIME; ++i) {
        notifyConfOprResult(41, handle, 1, "", kTimeout);
    }
    EXPECT_EQ(g_subtitleSends, SUBSCRIBE_SUBTITLE_RETRY_MAX_TIME);
    EXPECT_TRUE(Drain().empty());
    // One expiry past the limit: this one is reported as 1117 instead of being retried, and the
    // counter returns to 0 so that a later subscription gets its full number of retries.
    notifyConfOprResult(41, handle, 1, "", kTimeout);
    std::vector<Event> ev = Drain();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].id, 1117u);
    EXPECT_EQ(ev[0].p2, kTimeout);
    EXPECT_EQ(subscribeSubTitleRetryTimes, 0u);
    // Takes the counting sender out again, so that later tests do not run into it.
    solvane_SetSubtitleSubscribeSender(nullptr);
}

TEST_F(OprResult, ExpiryMessageNeedsBodyAndIsBounded)
{
    // A missing body is an error with a code of its own, one below kTimeout, and is returned to
    // the caller.
    EXPECT_EQ(ProcNotifyConfOpr(2, handle, 0, nullptr, 0), 414100002u);
    // A body without NUL within its length is cut, never over-read.
    std::vector<char> raw(300, 'x');
    EXPECT_EQ(ProcNotifyConfOpr(2, handle, 0, raw.data(), static_cast<uint32_t>(raw.size())), 0u);
    std::vector<Event> ev = Drain();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].id, 1034u);
    EXPECT_EQ(ev[0].p2, kTimeout);
    // 127 characters and a NUL fill 128 bytes, so 173 of the 300 are cut off.
    EXPECT_EQ(TextAt(ev[0], 0), std::string(127, 'x'));
}

// The expiry message as the link posts it: the text with its NUL, then the
// record's second parameter as a little-endian word (left out: a body of
// the text alone, as older senders post it).
std::vector<unsigned char> ExpiryBody(const std::string &text, const uint32_t *param2)
{
    std::vector<unsigned char> body(text.begin(), text.end());
    body.push_back('\0');
    // A null pointer leaves the body at the text and its NUL, which is the older form.
    if (param2 != nullptr) {
        for (int i = 0; i < 4; ++i) {
            // Written byte by byte, so neither the host's byte order nor the word's alignment
            // matters. 0xA1B2C3D4 is stored as D4 C3 B2 A1, and after "pid-42" the body is 6 + 1 +
            // 4 = 11 bytes long.
            body.push_back(static_cast<unsigned char>(*param2 >> (8 * i)));
        }
    }
    return body;
}

// The operation type alone does not decide the event here: subscriptions and signature refreshes
// share a type with variants that must stay silent, and the word after the text tells them apart.
TEST_F(OprResult, ExpiryTellsVariantsApartByTheRecordsSecondParameter)
{
    enum Kind { NO_EVENT, HANDLE_TIMEOUT, REJOIN_INFO, PID_TEXT_ONLY };
    struct ExpiryCase {
        const char *name;
        uint32_t oprType;
        const char *text;
        bool hasParam2;
        uint32_t param2;
        uint32_t eventId;
        Kind kind;
    };
    // The three subscription variants that report do so with the same event. A second parameter of
    // 0 and a missing one both give no event, so the older body form stays silent for this type.
    const ExpiryCase cases[] = {
        {"main subscription", WSS_OPR_SUBSCRIBE, "", true, SOLVANE_E_MSG_TYPE_SUBSCRIBE_CONF_INFO,
         CONFCTRL_E_EVT_SUBSCRIBE_CONFINFO_RESULT, HANDLE_TIMEOUT},
        {"webinar-audience subscription", WSS_OPR_SUBSCRIBE, "", true,
         SOLVANE_E_MSG_TYPE_SUBSCRIBE_CONF_INFO_FOR_3L_AUDIENCE, CONFCTRL_E_EVT_SUBSCRIBE_CONFINFO_RESULT,
         HANDLE_TIMEOUT},
        {"topic subscription", WSS_OPR_SUBSCRIBE, "WaitingRoomInfoNotify", true, SOLVANE_E_MSG_TYPE_SUBSCRIBE_BY_MSG,
         CONFCTRL_E_EVT_SUBSCRIBE_CONFINFO_RESULT, HANDLE_TIMEOUT},
        {"subscription cancel", WSS_OPR_SUBSCRIBE, "", true, 0, 0, NO_EVENT},
        {"subscription without second parameter", WSS_OPR_SUBSCRIBE, "", false, 0, 0, NO_EVENT},
        {"floor signature refresh", WSS_OPR_REFRESH_RTC_SINGNATURE, "", true, 1, CONFCTRL_E_EVT_MMR_MEDIA_REJOIN,
         REJOIN_INFO},
        {"interpretation signature refresh", WSS_OPR_REFRESH_RTC_SINGNATURE, "", true, 3, 0, NO_EVENT},
        {"text readers see the text alone", WSS_OPR_HANGUP, "pid-42", true, 0xA1B2C3D4u,
         CONFCTRL_E_EVT_HANGUP_ATTENDEE_RESULT, PID_TEXT_ONLY},
    };
    for (const ExpiryCase &k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<unsigned char> body = ExpiryBody(k.text, k.hasParam2 ? &k.param2 : nullptr);
        // The 7 matches no second parameter in the table, so mixing up the two values would show,
        // for instance in rejoinType.
        EXPECT_EQ(ProcNotifyConfOpr(k.oprType, handle, 7, body.data(), static_cast<uint32_t>(body.size())), 0u);
        std::vector<Event> ev = Drain();
        if (k.kind == NO_EVENT) {
            EXPECT_TRUE(ev.empty());
            continue;
        }
        ASSERT_EQ(ev.size(), 1u);
        EXPECT_EQ(ev[0].id, k.eventId);
        EXPECT_EQ(ev[0].p1, handle);
        EXPECT_EQ(ev[0].p2, kTimeout);
        if (k.kind == HANDLE_TIMEOUT) {
            EXPECT_TRUE(ev[0].body.empty());
        } else if (k.kind == REJOIN_INFO) {
            ASSERT_EQ(ev[0].body.size(), sizeof(CONFCTRL_S_MMR_REJOIN_INFO));
            CONFCTRL_S_MMR_REJOIN_INFO info;
            // Copied into a local record because a byte vector's element type promises no
            // alignment for the structure.
            std::memcpy(&info, ev[0].body.data(), sizeof(info));
            // The 1 is the second parameter from the body. The other two checked fields stay zero.
            EXPECT_EQ(info.rejoinType, 1);
            EXPECT_EQ(info.reJoinReason, 0);
            EXPECT_EQ(info.conferenceID[0], '\0');
        } else {
            // The exact size shows that the four bytes behind the NUL are not passed on to the
            // application.
            ASSERT_EQ(ev[0].body.size(), std::strlen(k.text) + 1);
            EXPECT_EQ(TextAt(ev[0], 0), k.text);
        }
    }
}

}  // namespace
