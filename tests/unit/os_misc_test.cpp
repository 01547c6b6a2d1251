// Clocks, random values, addresses and character conversion of the adapter.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "mav_os_adapter.h"

TEST(OsClock, SystemTimeIsSixtyFourBitMilliseconds)
{
    uint64_t now = DRAV_GetSystemTime();
    // The bound does not fit in 32 bits, so a truncated value fails here, and so does a clock that
    // counts in seconds.
    EXPECT_GT(now, 1600000000000ull);  // after 2020, in ms
    uint64_t a = DRAV_GetSysRunTimeEx();
    // Equality is allowed because two readings can fall into the same tick.
    EXPECT_GE(DRAV_GetSysRunTimeEx(), a);
}

TEST(OsClock, CalendarConversionBeyond2038)
{
    struct tm tmv;
    std::memset(&tmv, 0, sizeof(tmv));
    // The value lies above 2147483647, the largest signed 32-bit number, so a conversion through
    // such a type would give a wrong date.
    ASSERT_EQ(DRAV_GmTime(4102444800LL, &tmv), 0u);  // 2100-01-01 00:00 UTC
    // tm_year counts from 1900 and tm_mon from 0.
    EXPECT_EQ(tmv.tm_year + 1900, 2100);
    EXPECT_EQ(tmv.tm_mon, 0);
    EXPECT_EQ(tmv.tm_mday, 1);
    // The status alone is checked, since the local fields depend on the machine's time zone.
    EXPECT_EQ(DRAV_LocalTime_S(0, &tmv), 0u);
    EXPECT_NE(DRAV_GmTime(0, nullptr), 0u);
}

// Asks for just two different values among 16 draws, so an occasional repeat does not fail the
// test.
TEST(OsMisc, RandomValuesVary)
{
    std::set<uint32_t> seen;
    for (int i = 0; i < 16; ++i) {
        seen.insert(DRAV_Random());
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST(OsMisc, PidAndErrorText)
{
    EXPECT_NE(DRAV_GetPID(), 0u);
    EXPECT_NE(DRAV_StrError(2), nullptr);
    // The wording is not compared, because it varies with platform and locale.
    EXPECT_GT(std::strlen(DRAV_StrError(2)), 0u);
}

// A name needs more than digits and dots: "123.456" is no valid address, yet it is no domain
// either. Underscores pass, while spaces, slashes, empty text and null give 0.
TEST(OsAddress, IsDomain)
{
    struct Case {
        const char *host;
        uint32_t expect;
    } cases[] = {
        {"meeting.example.com", 1}, {"host_1", 1},    {"10.1.2.3", 0},     {"::1", 0},
        {"fe80::1", 0},             {"", 0},          {nullptr, 0},        {"a b.com", 0},
        {"evil.com/path", 0},       {"123.456", 0},
    };
    for (const Case &c : cases) {
        // Streaming a null char pointer is not allowed, so the null row needs a substitute text.
        EXPECT_EQ(DRAV_IsDomain(c.host), c.expect) << (c.host != nullptr ? c.host : "(null)");
    }
}

TEST(OsAddress, PtonAndNtoaRoundTrip)
{
    uint32_t addr = 0;
    ASSERT_EQ(DRAV_Inet_Pton(AF_INET, "192.168.10.20", &addr), 1);
    // 16 bytes hold the longest dotted address, 15 characters, and its NUL.
    char text[16];
    ASSERT_EQ(DRAV_InetNtoa(addr, text, sizeof(text)), 0u);
    EXPECT_STREQ(text, "192.168.10.20");
    EXPECT_NE(DRAV_InetNtoa(addr, text, 4), 0u) << "too small";
    // Unparsable text and a null pointer both give 0, as inet_pton does for text that is no
    // address.
    EXPECT_EQ(DRAV_Inet_Pton(AF_INET, "not-an-ip", &addr), 0);
    EXPECT_EQ(DRAV_Inet_Pton(AF_INET, nullptr, &addr), 0);
}

// The rows cover one, two and three byte forms. 0xE9 splits into 00011 and 101001, which gives C3
// A9.
TEST(OsUnicode, OneCodeUnitToUtf8)
{
    struct Case {
        uint16_t code;
        const char *utf8;
    } cases[] = {{0x41, "A"}, {0xE9, "\xC3\xA9"}, {0x4E2D, "\xE4\xB8\xAD"}, {0xFFFF, "\xEF\xBF\xBF"}};
    for (const Case &c : cases) {
        char *s = MAV_UnicodeToUtf8(c.code);
        ASSERT_NE(s, nullptr);
        EXPECT_STREQ(s, c.utf8);
        // The caller owns the returned string and releases it through the adapter.
        DRAV_MemFreeD(s);
    }
    // Half of a surrogate pair has no UTF-8 form of its own, so the result is null and there is
    // nothing to free.
    EXPECT_EQ(MAV_UnicodeToUtf8(0xD800), nullptr);
}

namespace {
int g_allocs = 0;
int g_frees = 0;
void OnAlloc(void *, size_t, void *) { ++g_allocs; }
void OnFree(void *, void *) { ++g_frees; }
}  // namespace

// Four allocations, two of them of size 0, and four frees. Freeing null must not be counted, or
// the second total would be 5.
TEST(OsMemory, TestHooksSeeEveryAdapterAllocationAndFree)
{
    DRAV_MemSetTestHooks(OnAlloc, OnFree, nullptr);
    void *a = DRAV_MemMallocS(8);
    void *b = DRAV_MemMallocD(0);
    char *c = DRAV_StrDup("x");
    void *d = DRAV_MemMallocNoZeroD(0);
    DRAV_MemFreeD(a);
    DRAV_MemFreeSetNullD(&b);
    // The length 2 covers the 'x' and its NUL.
    DRAV_MemFreeSecure(c, 2);
    DRAV_MemFreeD(d);
    DRAV_MemFreeD(nullptr);
    DRAV_MemSetTestHooks(nullptr, nullptr, nullptr);
    EXPECT_NE(d, nullptr);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(g_allocs, 4);
    EXPECT_EQ(g_frees, 4);
}

// A block handed on to another thread's free() is refused like any other
// when the failure hook says so, and never seen by the allocation hooks.
TEST(OsMemory, HandedOnBlocksFollowTheFailureHookOnly)
{
    g_allocs = 0;
    DRAV_MemSetTestHooks(OnAlloc, OnFree, nullptr);
    // Refuses exactly 24 bytes, so the request for 16 succeeds while the hook is still in place.
    DRAV_MemSetTestFailHook([](size_t size, void *) { return size == 24 ? 1 : 0; }, nullptr);
    void *refused = DRAV_MemMallocHandedOn(24);
    auto *given = static_cast<unsigned char *>(DRAV_MemMallocHandedOn(16));
    DRAV_MemSetTestFailHook(nullptr, nullptr);
    DRAV_MemSetTestHooks(nullptr, nullptr, nullptr);
    EXPECT_EQ(nullptr, refused);
    ASSERT_NE(nullptr, given);
    for (int i = 0; i < 16; ++i) {
        // The block is handed out zeroed.
        EXPECT_EQ(0, given[i]);
    }
    // Released with plain free(), as the receiving thread would do it, and not through the
    // adapter.
    std::free(given);
    // Still 0 although OnAlloc was installed during both requests.
    EXPECT_EQ(0, g_allocs);
}
