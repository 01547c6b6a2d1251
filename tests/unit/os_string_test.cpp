#include <gtest/gtest.h>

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
    EXPECT_EQ(DRAV_StrToInt32("2147483647"), 2147483647);
    EXPECT_EQ(DRAV_StrToInt32("2147483648"), 0);
    EXPECT_EQ(DRAV_StrToInt32("-12x"), -12);
    EXPECT_EQ(DRAV_StrToInt32("abc"), 0);
}
