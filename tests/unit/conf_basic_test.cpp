/*
 * Exercises a store that keeps one conference record at a time, from creation through lookup to
 * destruction, together with the fault list and the retry intervals that live beside it. The store
 * reaches the rest of the program through a table of callbacks; the fixture installs a table that
 * notes each call in one global, which the tests then read. Creating a record over a live one ends
 * the old conference and reuses its slot, so the handle is what tells the two apart. The fault
 * list belongs to no record, and the fixture has to empty it separately.
 */
#include "solvane_conf_basic.h"

#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "confctrl_error.h"
#include "confctrl_published.h"
#include "mav_cfg.h"
#include "mav_log.h"
#include "mav_os_adapter.h"
#include "mav_track.h"
#include "solvane_conf_basic_release.h"

namespace {

/* What the store asked of its neighbours. */
struct Seen {
    // linkId and token are answers that a test prepares for the store; the other members count its
    // calls or list the handles it passed.
    uint32_t linkId = 0;
    int clearConfData = 0;
    int confDestroyed = 0;
    int releaseParticipants = 0;
    int releaseStatusLists = 0;
    std::vector<uint32_t> removedJoins;
    std::vector<uint32_t> removedPending;
    std::string token;
};
// The callbacks capture nothing, so this global is how they and the tests share results.
Seen g_seen;

// The entries are matched by position. Several share a signature, so swapping two of them would
// still compile and would note calls under the wrong name. The two callbacks that take a status
// only count: they free nothing.
const ConfBasicNeighbours kNeighbours = {
    [] { return g_seen.linkId; },
    [] { g_seen.clearConfData++; },
    [] { g_seen.confDestroyed++; },
    [](uint32_t handle) { g_seen.removedJoins.push_back(handle); },
    [](uint32_t handle) { g_seen.removedPending.push_back(handle); },
    [](CONFCTRL_S_CONF_STATUS *) { g_seen.releaseParticipants++; },
    [](CONFCTRL_S_CONF_STATUS *) { g_seen.releaseStatusLists++; },
    [](char *out, uint32_t size) { strncpy(out, g_seen.token.c_str(), size - 1); },
    nullptr,
};

// Every test starts with the noting callbacks installed and an empty log, and ends without a
// record, callbacks or fault entries.
class ConfBasicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Traces are checked whole: no word of an earlier test masks them.
        MavLogClearSensitiveWords();
        // Reset before the callbacks are installed, so that calls made while an earlier test was
        // torn down do not count here.
        g_seen = Seen{};
        g_seen.linkId = 7;
        g_seen.token = "user-token";
        solvane_SetConfBasicNeighbours(&kNeighbours);
    }
    void TearDown() override
    {
        // Destroyed while the callbacks are still installed, because destruction calls them. The
        // order also frees what a test hung on the record and left there.
        solvane_DestroryAllConfBasics();
        solvane_SetConfBasicNeighbours(nullptr);
        g_vecMmrId.clear();
    }
};

TEST_F(ConfBasicTest, CreationGivesAFreshRecord)
{
    std::vector<uint32_t> handles;
    // The second round creates over the record of the first, which is still live. That is why one
    // removal of pending operations is expected at the end, for the first handle.
    for (uint32_t rtc : {0u, 1u}) {
        ConfBasic *record = solvane_CreateConfBasic(rtc);
        handles.push_back(record->uiHandle);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->used, 1u);
        EXPECT_NE(record->uiHandle, 0u);
        // A handle has no bits outside the mask.
        EXPECT_EQ(record->uiHandle & ~CONF_BASIC_HANDLE_MASK, 0u);
        EXPECT_EQ(record->bIsRtc, rtc);
        EXPECT_EQ(record->micUserSetValue, CONF_BASIC_STATE_NONE);
        EXPECT_EQ(record->micServerValue, CONF_BASIC_STATE_NONE);
        EXPECT_EQ(record->cameraUserSetValue, CONF_BASIC_STATE_NONE);
        EXPECT_EQ(record->cameraServerValue, CONF_BASIC_STATE_NONE);
        EXPECT_EQ(record->tokenExpire, 1800u);
        EXPECT_EQ(record->bHasProcFullInviteResult, 1u);
        EXPECT_EQ(record->status.commercialStatus, 1u);
        EXPECT_STREQ(record->confToken, "user-token");
        EXPECT_EQ(record->uiWebSocketLinkId, 7u);
        EXPECT_EQ(record->participantId[0], '\0');
        // Creation also publishes the handle, and destruction sets the published one back to 0.
        EXPECT_EQ(ConfCtrlPublishedConfHandle(), record->uiHandle);
        EXPECT_EQ(solvane_IsConfBasicInUse(), 1u);
        EXPECT_EQ(solvane_GetUsedConfBasic(), record);
    }
    // The replaced record's pending operations go with it.
    EXPECT_EQ(std::vector<uint32_t>{handles[0]}, g_seen.removedPending);
}

TEST_F(ConfBasicTest, TokenFallsBackToTheConfiguration)
{
    // Without callbacks there is nobody to ask for a token, so creation has to read configuration
    // item 55.
    solvane_SetConfBasicNeighbours(nullptr);
    const char token[] = "cfg-token";
    // sizeof counts the terminator, so 10 bytes are stored for the 9 characters.
    ASSERT_EQ(MavSetGlobalCfg(55, token, sizeof(token)), 0u);
    ConfBasic *record = solvane_CreateConfBasic(1);
    EXPECT_STREQ(record->confToken, "cfg-token");
    // The configuration outlives the test, so the token is overwritten for the tests that follow.
    MavSetGlobalCfg(55, "", 1);
}

TEST_F(ConfBasicTest, LookupComparesTheWholeHandle)
{
    ConfBasic *record = solvane_CreateConfBasic(1);
    const uint32_t handle = record->uiHandle;
    // The exclusive or flips bit 16 whatever its value, so that handle surely differs from the
    // real one. The two rows that set a bit rely on it being clear in a real handle: bit 31 and
    // the low byte are 0 there.
    struct {
        const char *name;
        uint32_t handle;
        bool found;
    } const cases[] = {
        {"its own handle", handle, true},
        {"other high bits", handle ^ 0x00010000u, false},
        {"bit 31 set", handle | 0x80000000u, false},
        {"low byte not 0", handle | 0x01u, false},
        {"no handle", 0u, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(solvane_GetConfBasicByHandle(c.handle) != nullptr, c.found);
        // Null for the valid handle as well, since the new record has no participants yet.
        EXPECT_EQ(solvane_GetParticipantByNumbers(c.handle, 1, 2), nullptr);
    }
    solvane_DestoryConfBasic(handle);
    EXPECT_EQ(solvane_GetConfBasicByHandle(handle), nullptr);
    EXPECT_EQ(solvane_GetUsedConfBasic(), nullptr);
    EXPECT_EQ(solvane_IsConfBasicInUse(), 0u);
}

TEST_F(ConfBasicTest, RecreationDropsTheFirstConference)
{
    ConfBasic *record = solvane_CreateConfBasic(1);
    const uint32_t first = record->uiHandle;
    // Taken from the DRAV allocator because the record owns the array from here on and the store
    // frees it.
    record->status.participants = static_cast<Participant *>(DRAV_MemMallocD(2 * sizeof(Participant)));
    record->status.participantCount = 2;
    record->status.participantCapacity = 2;
    strcpy(record->participantId, "own-pid");
    g_bInitVoteStarted = 1;

    // Clears the counts, so that the one trace expected below belongs to the second creation.
    Track_TestReset();
    ConfBasic *again = solvane_CreateConfBasic(0);
    EXPECT_EQ(Track_TestGetCount("Track_ErrorAnalyze"), 1u);
    char trace[512] = {0};
    Track_TestGetLast("Track_ErrorAnalyze", trace, sizeof(trace));
    EXPECT_NE(strstr(trace, "createBasicConfError"), nullptr) << trace;
    EXPECT_NE(strstr(trace, ("uiHandle:" + std::to_string(first)).c_str()), nullptr) << trace;
    // The slot is reused, so a pointer kept from the first conference now shows the second. Code
    // that may run late has to keep the handle and look the record up again.
    EXPECT_EQ(again, record);
    EXPECT_NE(again->uiHandle, first);
    EXPECT_NE(again->uiHandle, 0u);
    EXPECT_EQ(again->status.participants, nullptr);
    EXPECT_EQ(again->status.participantCount, 0u);
    EXPECT_EQ(again->participantId[0], '\0');
    // The replaced conference releases its participants just as a destroyed one does.
    EXPECT_EQ(g_seen.releaseParticipants, 1);
    EXPECT_EQ(g_bInitVoteStarted, 0u) << "the new conference starts its own vote";
    EXPECT_EQ(solvane_GetConfBasicByHandle(first), nullptr);
    EXPECT_EQ(ConfCtrlPublishedConfHandle(), again->uiHandle);

    // A late destroy with the first conference's handle leaves the new one alone.
    EXPECT_EQ(solvane_DestoryConfBasic(first), CONFCTRL_ERR_NO_CONF);
    EXPECT_EQ(solvane_GetConfBasicByHandle(again->uiHandle), again);
}

TEST_F(ConfBasicTest, HandlesDifferAcrossManyConferences)
{
    // No handle is 0, so the first round passes the comparison as well.
    uint32_t previous = 0;
    for (int i = 0; i < 200; ++i) {
        ConfBasic *record = solvane_CreateConfBasic(1);
        ASSERT_NE(record->uiHandle, 0u);
        ASSERT_NE(record->uiHandle, previous);
        // The low byte does not take part in the count from one conference to the next; a handle
        // with other bits there is refused by destroy as invalid.
        ASSERT_EQ(record->uiHandle & 0xffu, 0u);
        previous = record->uiHandle;
    }
}

TEST_F(ConfBasicTest, DestroyReleasesEverythingTheRecordOwns)
{
    ConfBasic *record = solvane_CreateConfBasic(1);
    const uint32_t handle = record->uiHandle;
    CONFCTRL_S_CONF_STATUS &status = record->status;
    // Each pointer field that destroy has to free gets a block of its own, so that a forgotten one
    // shows up as a leak. A new owning field in the record needs a line here too.
    status.participants = static_cast<Participant *>(DRAV_MemMallocD(sizeof(Participant)));
    status.participantCount = 1;
    status.participantCapacity = 1;
    status.changedParticipants = static_cast<Participant *>(DRAV_MemMallocD(sizeof(Participant)));
    status.sensitiveWords = static_cast<CONFCTRL_S_SENSITIVE_WORDS *>(DRAV_MemMallocD(sizeof(CONFCTRL_S_SENSITIVE_WORDS)));
    status.srcLanguages = static_cast<CONFCTRL_S_LANGUAGE_CHANNEL *>(DRAV_MemMallocD(sizeof(CONFCTRL_S_LANGUAGE_CHANNEL)));
    status.dstLanguages = static_cast<CONFCTRL_S_LANGUAGE_CHANNEL *>(DRAV_MemMallocD(sizeof(CONFCTRL_S_LANGUAGE_CHANNEL)));
    status.lanChannels = static_cast<CONFCTRL_S_LANGUAGE_CHANNEL *>(DRAV_MemMallocD(sizeof(CONFCTRL_S_LANGUAGE_CHANNEL)));
    status.digitalHumans = DRAV_MemMallocD(64);
    status.interpreterGroups = DRAV_MemMallocD(64);
    status.reserved7 = DRAV_MemMallocD(16);
    status.textDriverSpeakers = static_cast<ConfCtrlTextDriverSpeaker *>(DRAV_MemMallocD(sizeof(ConfCtrlTextDriverSpeaker)));
    record->watchRequestList = static_cast<ConfBasicWatchItem *>(DRAV_MemMallocD(3 * sizeof(ConfBasicWatchItem)));
    record->watchRequestCount = 3;
    g_bInitVoteStarted = 1;
    // Real timers, armed far in the future: destroy stops and frees each.
    uint32_t ConfBasic::*const timers[] = {
        &ConfBasic::reservedTimer1,    &ConfBasic::refreshTokenTimer, &ConfBasic::handShakeTimerId,
        &ConfBasic::handShakeTimer3LId, &ConfBasic::reservedTimer5,   &ConfBasic::reservedTimer6,
        &ConfBasic::subscribeRetryTimer, &ConfBasic::confCtrlCmsInviteJoinTimer,
    };
    std::vector<uint32_t> timerIds;
    // Each entry names a timer field of the record, so one loop arms them all. A timer field
    // missing from the list is not covered by the checks below.
    for (uint32_t ConfBasic::*timer : timers) {
        const uint32_t id = DRAV_CreateRelTimerM([](uintptr_t) {}, DRAV_TIMER_ONCE, "conf_basic_test");
        ASSERT_NE(id, 0u);
        ASSERT_EQ(DRAV_StartRelTimer(id, 3600000, 0), DRAV_TIMER_OK);
        record->*timer = id;
        // Kept outside the record, because destroy clears the ids stored in it.
        timerIds.push_back(id);
    }

    EXPECT_EQ(solvane_DestoryConfBasic(handle), CONFCTRL_OK);
    for (uint32_t id : timerIds) {
        // The parameter error says that the id is unknown, so the timer was deleted and not merely
        // stopped.
        EXPECT_EQ(DRAV_StopRelTimer_Safe(id), DRAV_TIMER_ERR_PARAM) << "timer " << id << " still exists";
    }
    // Every block is gone (the leak checker sees any that is not) and the
    // slot is all zero.
    static const ConfBasic kZero{};
    // The comparison is over raw bytes, so one field left behind, a dangling pointer for instance,
    // fails it.
    EXPECT_EQ(memcmp(record, &kZero, sizeof(ConfBasic)), 0);
    EXPECT_EQ(g_bInitVoteStarted, 0u);
    EXPECT_EQ(ConfCtrlPublishedConfHandle(), 0u);
    // Each callback runs exactly once for a destroyed conference; a second release of the same
    // lists would fail here.
    EXPECT_EQ(g_seen.releaseParticipants, 1);
    EXPECT_EQ(g_seen.releaseStatusLists, 1);
    EXPECT_EQ(g_seen.confDestroyed, 1);
    ASSERT_EQ(g_seen.removedJoins.size(), 1u);
    EXPECT_EQ(g_seen.removedJoins[0], handle);
}

TEST_F(ConfBasicTest, DestroyResults)
{
    // A handle that cannot name a slot is refused and changes nothing.
    ConfBasic *record = solvane_CreateConfBasic(1);
    const uint32_t handle = record->uiHandle;
    // Three results are told apart. A handle with a low byte other than 0 is invalid; a
    // well-formed one that is not the live conference's, such as 0 or an outdated one, gives the
    // no-conference error; and once no record is in use, the call succeeds and clears again.
    EXPECT_EQ(solvane_DestoryConfBasic(handle | 0x05u), CONFCTRL_ERR_INVALID_HANDLE);
    EXPECT_EQ(solvane_GetConfBasicByHandle(handle), record);
    // Handle 0 is no handle: it cannot end the conference in use.
    EXPECT_EQ(solvane_DestoryConfBasic(0), CONFCTRL_ERR_NO_CONF);
    EXPECT_EQ(solvane_GetConfBasicByHandle(handle), record);

    // A slot not in use is cleared again and the control link told.
    EXPECT_EQ(solvane_DestoryConfBasic(handle), CONFCTRL_OK);
    // Read after the real destroy, which may have called the callback itself, so that only the
    // repeated call is measured.
    const int cleared = g_seen.clearConfData;
    EXPECT_EQ(solvane_DestoryConfBasic(handle), CONFCTRL_OK);
    EXPECT_EQ(g_seen.clearConfData, cleared + 1);
    EXPECT_EQ(solvane_DestoryConfBasic(0), CONFCTRL_OK);
    EXPECT_EQ(solvane_IsConfBasicInUse(), 0u);
    // A null record has to be tolerated; returning at all is what is tested.
    DestroyConfBasic(nullptr, ConfBasicGetNeighbours());
}

TEST_F(ConfBasicTest, LookupByConfIdAndLinkId)
{
    ConfBasic *record = solvane_CreateConfBasic(1);
    strcpy(record->confId, "987654321");
    // The id has to match in full: one digit fewer or one more is refused, and so are empty and
    // null texts.
    struct {
        const char *confId;
        bool found;
    } const cases[] = {
        {"987654321", true}, {"98765432", false}, {"9876543210", false}, {"", false}, {nullptr, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.confId ? c.confId : "(null)");
        EXPECT_EQ(solvane_GetConfBasicByConfId(c.confId) != nullptr, c.found);
    }
    EXPECT_EQ(solvane_GetConfBasicByLinkId(7), record);
    EXPECT_EQ(solvane_GetConfBasicByLinkId(8), nullptr);

    // An id filling the whole field, unterminated, matches no text.
    memset(record->confId, '1', sizeof(record->confId));
    // The search has to stop at the end of the field, since no terminator ends the stored id.
    EXPECT_EQ(solvane_GetConfBasicByConfId(std::string(16, '1').c_str()), nullptr);
    EXPECT_EQ(solvane_GetConfBasicByConfId(std::string(15, '1').c_str()), nullptr);

    solvane_DestroryAllConfBasics();
    EXPECT_EQ(solvane_GetConfBasicByLinkId(7), nullptr);
    // A cleared slot holds link id 0, so comparing ids alone would find it. The lookup also has to
    // ask whether the record is in use.
    EXPECT_EQ(solvane_GetConfBasicByLinkId(0), nullptr);
}

TEST_F(ConfBasicTest, ParticipantByNumbers)
{
    ConfBasic *record = solvane_CreateConfBasic(1);
    EXPECT_EQ(solvane_GetParticipantByNumbers(record->uiHandle, 1, 2), nullptr);
    auto *list = static_cast<Participant *>(DRAV_MemMallocD(3 * sizeof(Participant)));
    // Entries 1 and 2 carry the same pair, which shows that the first match wins: the lookup for
    // (1, 2) returns entry 1.
    const uint32_t numbers[3][2] = {{1, 1}, {1, 2}, {1, 2}};
    for (int i = 0; i < 3; ++i) {
        list[i].m = numbers[i][0];
        list[i].t = numbers[i][1];
    }
    // The record owns the array from here on, and the teardown frees it by destroying the record.
    record->status.participants = list;
    record->status.participantCapacity = 3;
    record->status.participantCount = 3;
    EXPECT_EQ(solvane_GetParticipantByNumbers(record->uiHandle, 1, 2), &list[1]);
    EXPECT_EQ(solvane_GetParticipantByNumbers(record->uiHandle, 1, 1), &list[0]);
    EXPECT_EQ(solvane_GetParticipantByNumbers(record->uiHandle, 2, 1), nullptr);
    // Only the entries the count names are searched.
    record->status.participantCount = 1;
    EXPECT_EQ(solvane_GetParticipantByNumbers(record->uiHandle, 1, 2), nullptr);
}

MmrFaultEntry Mmr(const char *id, uint64_t failedTime)
{
    // The cleared entry and the copy of at most size - 1 characters keep the id terminated, even
    // when it is too long.
    MmrFaultEntry entry{};
    entry.failedTime = failedTime;
    strncpy(entry.mmrId, id, sizeof(entry.mmrId) - 1);
    return entry;
}

TEST_F(ConfBasicTest, FaultListAges)
{
    // An entry is young while its age is under 120: at 1000, a time of 881 is 119 old and young,
    // and 880 is not. Entries before the first young one are dropped. With no young entry the last
    // one decides: at an age of 120 the whole list stays, at 121 it is emptied. A time after now
    // does not count as young, so 1500 is dropped before 990.
    struct {
        const char *name;
        std::vector<std::pair<const char *, uint64_t>> entries;
        uint64_t now;
        std::vector<std::string> kept;
    } const cases[] = {
        {"empty stays empty", {}, 1000, {}},
        {"all young", {{"a", 950}, {"b", 990}}, 1000, {"a", "b"}},
        {"old ones before a young one go", {{"a", 800}, {"b", 870}, {"c", 990}}, 1000, {"c"}},
        {"119 s is young", {{"a", 800}, {"b", 881}}, 1000, {"b"}},
        {"newest 120 s old: nothing young, kept", {{"a", 800}, {"b", 880}}, 1000, {"a", "b"}},
        {"newest 121 s old empties the list", {{"a", 800}, {"b", 879}}, 1000, {}},
        {"entry from the future is not young", {{"a", 1500}, {"b", 990}}, 1000, {"b"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The list is global, so entries kept by one case would otherwise count in the next.
        g_vecMmrId.clear();
        for (const auto &entry : c.entries) {
            solvane_AddInvalidMmrID(Mmr(entry.first, entry.second));
        }
        // The time is passed in, so the ages are exact and do not depend on the clock.
        CheckAndModifyInvalidMmrIDAt(c.now);
        std::vector<std::string> kept;
        for (const MmrFaultEntry &entry : g_vecMmrId) {
            kept.emplace_back(entry.mmrId);
        }
        // The order is compared too, so the entries that stay may not be rearranged.
        EXPECT_EQ(kept, c.kept);
    }
}

TEST_F(ConfBasicTest, FaultListOutlivesTheRecord)
{
    ConfBasic *record = solvane_CreateConfBasic(1);
    solvane_AddInvalidMmrID(Mmr("mmr-1", 10));
    // Ending the conference must not touch the fault list, which a later conference still sees.
    solvane_DestoryConfBasic(record->uiHandle);
    ASSERT_EQ(g_vecMmrId.size(), 1u);
    EXPECT_STREQ(g_vecMmrId[0].mmrId, "mmr-1");
}

}  // namespace

namespace {

TEST(ConfSubRetryIntervals, EachStepDrawsWithinItsRange)
{
    // Both ends of a range are allowed. The bounds double from step to step until the last, which
    // stops at 300 instead of 320. With more steps than rows here, the extra ranges would be 0 to
    // 0 and the test would fail until they are filled in.
    const uint32_t ranges[CONF_SUB_RETRY_STEPS][2] = {{10, 20}, {20, 40}, {40, 80}, {80, 160}, {160, 300}};
    // The intervals are random, so one round could miss a bad bound; fifty rounds make 250 draws.
    for (int round = 0; round < 50; ++round) {
        GenerateSubscribeRetryIntervals();
        for (uint32_t i = 0; i < CONF_SUB_RETRY_STEPS; ++i) {
            EXPECT_GE(g_subRetryIntervals[i], ranges[i][0]) << i;
            EXPECT_LE(g_subRetryIntervals[i], ranges[i][1]) << i;
        }
    }
}

}  // namespace

// A record destroyed while a published event still holds its participant
// array leaves the array to that event: the last holder frees it.
TEST_F(ConfBasicTest, DestroyingTheRecordLeavesAHeldParticipantArrayToItsHolder)
{
    ConfBasic *record = solvane_CreateConfBasic(1);
    ASSERT_NE(record, nullptr);
    // Made by the shared allocator, unlike the arrays in the tests above, because holding and
    // dropping work on blocks it knows. The creation counts as the record's own hold.
    auto *list = static_cast<Participant *>(ConfCtrlSharedNew(2 * sizeof(Participant)));
    ASSERT_NE(list, nullptr);
    strncpy(list[1].name, "Held Name", sizeof(list[1].name) - 1);
    record->status.participants = list;
    record->status.participantCapacity = 2;
    record->status.participantCount = 2;
    // Now there are two holders, the record and this test, so destroying the record gives up only
    // one hold.
    ASSERT_TRUE(ConfCtrlSharedHold(list));  // as an event body does
    solvane_DestroryAllConfBasics();
    // Asserted before the name is read, since reading a freed array would be undefined.
    ASSERT_TRUE(ConfCtrlSharedKnown(list));
    EXPECT_STREQ(list[1].name, "Held Name");
    // The last hold goes here and the array with it. The size is the same as at creation.
    ConfCtrlSharedDrop(list, 2 * sizeof(Participant));
    EXPECT_FALSE(ConfCtrlSharedKnown(list));
}
