// The global configuration store.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "cfg_reset.h"
#include "mav_cfg.h"

namespace {

// Values are stored under numeric ids and read back as integers or texts, with callbacks
// registered per id. The store is global to the process, so it is reset before and after each
// test; otherwise an id set in one test would no longer read as unset in another.
class CfgStore : public ::testing::Test {
protected:
    void SetUp() override { confctrl_test::ResetGlobalCfg(); }
    void TearDown() override { confctrl_test::ResetGlobalCfg(); }
};

TEST_F(CfgStore, IntegersWithDefaults)
{
    EXPECT_EQ(MavGetGlobalInt32CfgWithDefVal(89, -1), -1);
    ASSERT_EQ(MavSetGlobalInt32Cfg(89, 1), 0u);
    EXPECT_EQ(MavGetGlobalInt32CfgWithDefVal(89, -1), 1);
    const char text[] = "a longer text";
    // The size counts the terminator, 14 bytes here. An item that holds such a text gives the
    // caller's default and not a number made from its first bytes.
    ASSERT_EQ(MavSetGlobalCfg(90, text, sizeof(text)), 0u);
    EXPECT_EQ(MavGetGlobalInt32CfgWithDefVal(90, 7), 7) << "a text is not an integer";
}

TEST_F(CfgStore, TextsAreCopiedWithinTheBuffer)
{
    const char token[] = "user-token-value";
    ASSERT_EQ(MavSetGlobalCfg(55, token, sizeof(token)), 0u);
    char buf[512];
    // Filled with x, the buffer has no terminator of its own, so the comparison holds only if the
    // store copied one.
    std::memset(buf, 'x', sizeof(buf));
    ASSERT_EQ(MavGetGlobalCfg(55, buf, sizeof(buf)), 0u);
    EXPECT_STREQ(buf, token);
    char small[4];
    // The 17 bytes of the token do not fit into 4, and the call fails instead of returning a cut
    // text.
    EXPECT_NE(MavGetGlobalCfg(55, small, sizeof(small)), 0u) << "does not fit";
    EXPECT_NE(MavGetGlobalCfg(56, buf, sizeof(buf)), 0u) << "unset";
    EXPECT_NE(MavGetGlobalCfg(55, nullptr, 10), 0u);
    EXPECT_NE(MavSetGlobalCfg(55, nullptr, 4), 0u);
    // Replaced values are gone.
    ASSERT_EQ(MavSetGlobalCfg(55, "b", 2), 0u);
    ASSERT_EQ(MavGetGlobalCfg(55, buf, sizeof(buf)), 0u);
    EXPECT_STREQ(buf, "b");
}

// Setting nothing forgets an item: texts read as unset, integers as their
// default again (an empty value must not read as a zero-length text).
TEST_F(CfgStore, EmptyValueForgetsTheItem)
{
    ASSERT_EQ(MavSetGlobalCfg(MAV_CFG_ITEM_NICKNAME, "n", 2), 0u);
    ASSERT_EQ(MavSetGlobalInt32Cfg(MAV_CFG_ITEM_LOCAL_TAKEOVER, 1), 0u);
    ASSERT_EQ(MavSetGlobalCfg(MAV_CFG_ITEM_NICKNAME, nullptr, 0), 0u);
    // A length of 0 is what forgets the item, even with a valid pointer and an item set as an
    // integer.
    ASSERT_EQ(MavSetGlobalCfg(MAV_CFG_ITEM_LOCAL_TAKEOVER, "x", 0), 0u);
    char buf[8];
    EXPECT_NE(MavGetGlobalCfg(MAV_CFG_ITEM_NICKNAME, buf, sizeof(buf)), 0u);
    EXPECT_EQ(MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_LOCAL_TAKEOVER, 0), 0);
    EXPECT_EQ(MavSetGlobalCfg(MAV_CFG_ITEM_NICKNAME, nullptr, 0), 0u) << "forgetting an unset item";
}

// The callback is a plain function without a context argument, so it leaves what it saw in
// globals.
uint32_t g_seenId = 0;
uint32_t g_seenLen = 0;
void Callback(uint32_t id, const void *, uint32_t len)
{
    g_seenId = id;
    g_seenLen = len;
}

TEST_F(CfgStore, CallbacksRunWhenRegistered)
{
    EXPECT_EQ(MavRunGlobalCfgCallback(129, nullptr, 0), 0u) << "none registered: nothing";
    ASSERT_EQ(MavRegGlobalCfgCallback(129, Callback), 0u);
    unsigned char record[908] = {0};
    MavRunGlobalCfgCallback(129, record, sizeof(record));
    EXPECT_EQ(g_seenId, 129u);
    EXPECT_EQ(g_seenLen, 908u);
}

TEST_F(CfgStore, ConcurrentReadersAndWriters)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 500; ++i) {
                // Thread t writes id t and reads the id of its neighbour, so each id has one
                // writer and one reader at the same time. With a single writer per id, the last
                // value is surely 499.
                MavSetGlobalInt32Cfg(static_cast<uint32_t>(t), i);
                (void)MavGetGlobalInt32CfgWithDefVal(static_cast<uint32_t>((t + 1) % 4), 0);
            }
        });
    }
    for (auto &th : threads) {
        th.join();
    }
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(MavGetGlobalInt32CfgWithDefVal(static_cast<uint32_t>(t), -1), 499);
    }
}

}  // namespace
