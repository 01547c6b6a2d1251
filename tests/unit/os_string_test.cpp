/*
 * Checks how the string helpers answer null and how the integer parser handles signs, blanks,
 * trailing text and values beyond int32_t, with 0 as the result when no number can be given.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "mav_os_adapter.h"

TEST(OsString, NullTextsCountAsEmpty)
{
    EXPECT_EQ(DRAV_StrLen(nullptr), 0u);
    EXPECT_EQ(DRAV_StrCmp(nullptr, ""), 0);
    EXPECT_EQ(DRAV_StrDup(nullptr), nullptr);
    EXPECT_EQ(DRAV_StrToInt32(nullptr), 0);
}

TEST(OsString, StrToInt32RefusesOutOfRange)
{
    // The largest int32_t is still returned, while one more gives 0 instead of a clamped or
    // wrapped value.
    EXPECT_EQ(DRAV_StrToInt32("2147483647"), 2147483647);
    EXPECT_EQ(DRAV_StrToInt32("2147483648"), 0);
    EXPECT_EQ(DRAV_StrToInt32("-12x"), -12);
    EXPECT_EQ(DRAV_StrToInt32("abc"), 0);
}

// Short plain digits take a quicker road than other texts: both give what
// the full parse gives.
TEST(OsString, StrToInt32ReadsEveryFormAsTheFullParse)
{
    // Nine digits always fit in int32_t, ten may not: 1234567890 is returned, 9999999999 gives 0.
    const struct {
        const char *text;
        int32_t value;
    } cases[] = {
        {"0", 0},
        {"7", 7},
        {"000000012", 12},
        {"123456789", 123456789},
        {"1234567890", 1234567890},
        {"2147483647", 2147483647},
        {"9999999999", 0},
        {"0000000000000042", 42},
        {"12 ", 12},
        {" 12", 12},
        {"+12", 12},
        {"-0", 0},
        {"", 0},
        {"1x", 1},
        {"-2147483648", INT32_MIN},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DRAV_StrToInt32(c.text), c.value) << '"' << c.text << '"';
    }
}
