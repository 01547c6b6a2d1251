/*
 * Checks the table linking operation names to numbers in both directions, and the rule for which
 * pending operations outlive a conference. The lookups are not exact inverses, because some names
 * stand under two numbers and some numbers have several names, so each direction has its own
 * cases. The last test saves one record per type, clears the conference records once and looks at
 * what is left.
 */
#include "wss_opr_type.h"
#include "wss_link.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

struct NameCase {
    const char *name;
    uint32_t type;
};

// Where a name is listed twice, the lower number is expected. The near misses, a changed case, a
// trailing space and the text given for unknown types, must all give WSS_OPR_UNKNOWN.
const NameCase kNameCases[] = {
    {"INVITE", 0},
    {"MMRRECORD", 63},
    {"LOCKSHARING", 17},          // listed under 17 and 18: the first wins
    {"BATCHDELETEATTENDEE", 23},  // 23 and 62
    {"EXTENDEDFIELD", 39},        // 39 and 117
    {"ParticipantInfoNotify", 31},
    {"ATTENDEELANCHANNEL", 42},
    {"DynamicBCAttendeesNotify", 99},
    {"JOIN_RTC_CONF", WSS_OPR_JOIN_RTC_CONF},
    {"SEND_MESSAGE", WSS_OPR_SEND_MESSAGE},
    {"CREATESIMPLECONF", WSS_OPR_CREATESIMPLECONF},
    {"SECONDARY_DIALING", 135},
    {"lockSharing", WSS_OPR_UNKNOWN},  // names are case-sensitive
    {"LOCKSHARING ", WSS_OPR_UNKNOWN},
    {"", WSS_OPR_UNKNOWN},
    {"UNKNOW OPR", WSS_OPR_UNKNOWN},
};

TEST(WssOprType, TypeByName)
{
    for (const NameCase &c : kNameCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WssGetOprTypeByName(c.name), c.type);
        EXPECT_EQ(WssGetOprTypeByName(std::string(c.name)), c.type);
    }
    EXPECT_EQ(WssGetOprTypeByName(static_cast<const char *>(nullptr)), WSS_OPR_UNKNOWN);
    // The explicit length keeps the zero byte inside the string. A lookup that stopped there would
    // see only "MUTE", so the whole eight bytes must be compared.
    EXPECT_EQ(WssGetOprTypeByName(std::string("MUTE\0ALL", 8)), WSS_OPR_UNKNOWN);
}

struct TypeCase {
    uint32_t type;
    const char *name;
};

// The second number of a doubled name still gives that name, as 18 does. 31 gives "AttendentInd",
// although "ParticipantInfoNotify" also maps to 31.
const TypeCase kTypeCases[] = {
    {0, "INVITE"},
    {18, "LOCKSHARING"},
    {62, "BATCHDELETEATTENDEE"},
    {117, "EXTENDEDFIELD"},
    {31, "AttendentInd"},
    {42, "LANCHANNEL"},
    {99, "BreakoutSettingNotify"},
    {135, "SECONDARY_DIALING"},
    {100, "UNKNOW OPR"},  // the echo-detection command has no row
    {137, "UNKNOW OPR"},
    {0xFFFFFFFFu, "UNKNOW OPR"},
};

TEST(WssOprType, NameByType)
{
    for (const TypeCase &c : kTypeCases) {
        SCOPED_TRACE(c.type);
        EXPECT_STREQ(WssGetOprNameByType(c.type), c.name);
    }
}

TEST(WssOprType, TableCoversEveryNumberButTheGaps)
{
    uint32_t count = 0;
    const OprTypeNameEntry *table = WssOprTypeTable(&count);
    ASSERT_NE(table, nullptr);
    // The numbers 0 to 135 less the seven gaps make 129, so at least 129 of the 135 rows are
    // needed to cover them.
    EXPECT_EQ(count, 135u);
    std::set<uint32_t> types;
    for (uint32_t i = 0; i < count; ++i) {
        ASSERT_NE(table[i].name, nullptr);
        EXPECT_NE(table[i].name[0], '\0');
        types.insert(table[i].oprType);
    }
    const std::set<uint32_t> gaps = {100, 101, 103, 104, 108, 119, 120};
    for (uint32_t type = 0; type <= 135; ++type) {
        // Works both ways: a missing number must be a listed gap, and a listed gap must have no
        // row.
        EXPECT_EQ(types.count(type) == 0, gaps.count(type) == 1) << type;
    }
}

struct ScopeCase {
    uint32_t type;
    bool survives;
};

// The edges of each management range, and their neighbours.
const ScopeCase kScopeCases[] = {
    {9, false},  {10, true},  {15, true},  {16, false}, {51, false}, {52, true},  {54, true},
    {55, false}, {63, false}, {64, true},  {65, false}, {69, false}, {70, true},  {74, true},
    {75, false}, {0, false},  {99, false}, {136, false}, {WSS_OPR_UNKNOWN, false},
};

TEST(WssOprType, ConferenceEndKeepsOnlyManagementOperations)
{
    for (const ScopeCase &c : kScopeCases) {
        OprParam op{};
        op.oprType = c.type;
        op.uiHandle = 1;
        char seq[16];
        // Sixteen bytes just hold "scope", the ten digits of the largest 32-bit value and the
        // terminator.
        std::snprintf(seq, sizeof(seq), "scope%03u", c.type);
        ASSERT_EQ(0u, WssLink::saveOprType(seq, &op)) << c.type;
    }
    // Runs once with all records pending, so the next loop also shows that clearing one type does
    // not take a neighbour with it.
    WssLink::ClearConfOprParams();
    for (const ScopeCase &c : kScopeCases) {
        SCOPED_TRACE(c.type);
        // Tests the rule itself and, below, its effect on the stored record, so the two cannot
        // drift apart. The sequence is built exactly as it was for saving.
        EXPECT_EQ(solvane_IsConfMngOprType(c.type), c.survives);
        char seq[16];
        std::snprintf(seq, sizeof(seq), "scope%03u", c.type);
        OprParam out{};
        EXPECT_EQ(WssLink::FindOprParamAndErase(seq, &out), c.survives ? 1u : 0u);
    }
    WssLink::ClearAllOprParams();
}

}  // namespace
