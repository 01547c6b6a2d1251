// Terminal description and feature switches set through the exports: what
// the worker stores, what it refuses, and what it never cuts.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "confctrl_api_conf.h"
#include "confctrl_api_service.h"
#include "confctrl_api_setup.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "solvane_client_caps.h"
#include "solvane_settings_link.h"
#include "solvane_settings_terminal.h"

namespace {

// Returns once the worker handled everything posted before.
void WaitWorker()
{
    (void)solvane_SynSend(SOLVANE_E_MSG_TYPE_DELAY_CREATE_IDO, 0, 0, 0, nullptr, 0, nullptr, 0, nullptr);
}

// The width comes from the array type, so it cannot be given wrongly, and a plain pointer does not
// compile. Clearing first removes the tail of a longer old text, and the last byte stays NUL.
template <size_t N>
void Put(char (&field)[N], const char *text)
{
    std::memset(field, 0, N);
    std::strncpy(field, text, N - 1);
}

// The module is started once for the whole suite, so its settings carry over from test to test and
// are reset before each one.
class SettingsTerminalTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(mav_confctrl_init(), 0u); }
    static void TearDownTestSuite() { (void)mav_confctrl_uninit(); }
    void SetUp() override
    {
        // The wait has to come before the resets. A message still queued from the test before
        // could otherwise be handled after them and bring an old value back.
        WaitWorker();
        solvane_ResetTerminalSettings();
        solvane_ResetLinkSettings();
    }
};

// Uses both ways into the store: the export, which goes through the worker, and the setter itself,
// whose return value shows what was refused.
TEST_F(SettingsTerminalTest, PublicParamStoresEveryFieldAndRefusesUnterminated)
{
    CONFCTRL_S_TERMINAL_PUBLIC_PARAM p{};
    Put(p.version, "9.1.0");
    Put(p.deviceId, "dev-1");
    Put(p.osName, "Linux");
    Put(p.osVersion, "6.1");
    Put(p.access, "wifi");
    ASSERT_EQ(mav_confctrl_set_terminal_public_param(&p), 0u);
    // The export hands the record to the worker, so the store is read only once everything posted
    // has been handled.
    WaitWorker();
    CONFCTRL_S_TERMINAL_PUBLIC_PARAM got{};
    solvane_GetTerminalPublicParam(&got);
    EXPECT_STREQ(got.version, "9.1.0");
    EXPECT_STREQ(got.deviceId, "dev-1");
    EXPECT_STREQ(got.osName, "Linux");
    EXPECT_STREQ(got.access, "wifi");
    EXPECT_STREQ(got.brand, "");

    // Empty fields are copied too; a field filling its width without a NUL
    // is refused whole, never cut, and the rest is still stored.
    CONFCTRL_S_TERMINAL_PUBLIC_PARAM q{};
    // Only the version and an unterminated osName are filled in. The other fields are empty, and
    // the stored "dev-1" is therefore replaced by an empty text while "Linux" stays.
    Put(q.version, "9.2.0");
    std::memset(q.osName, 'x', sizeof(q.osName));
    // The error does not mean that nothing changed: it reports the one refused field, and the new
    // version is already stored.
    EXPECT_EQ(solvane_SetTerminalPublicParam(&q), 414100025u);
    solvane_GetTerminalPublicParam(&got);
    EXPECT_STREQ(got.version, "9.2.0");
    EXPECT_STREQ(got.deviceId, "");
    EXPECT_STREQ(got.osName, "Linux");
    // A null record is accepted and returns 0.
    EXPECT_EQ(solvane_SetTerminalPublicParam(nullptr), 0u);
}

// This setter merges, unlike the one above: an empty field means "keep what is stored". The second
// call carries nothing but sbcIp, and the other three values of the first call remain.
TEST_F(SettingsTerminalTest, SdkParamKeepsStoredValueForEmptyFields)
{
    CONFCTRL_S_TERMINAL_PUBLIC_SDK_PARAM p{};
    Put(p.uuid, "u-1");
    Put(p.account, "alice");
    Put(p.cloudusgIp, "10.0.0.1");
    Put(p.sbcIp, "10.0.0.2");
    ASSERT_EQ(mav_confctrl_set_terminal_public_sdk_param(&p), 0u);
    WaitWorker();
    CONFCTRL_S_TERMINAL_PUBLIC_SDK_PARAM q{};
    Put(q.sbcIp, "10.0.0.9");
    ASSERT_EQ(mav_confctrl_set_terminal_public_sdk_param(&q), 0u);
    WaitWorker();
    CONFCTRL_S_TERMINAL_PUBLIC_SDK_PARAM got{};
    solvane_GetTerminalPublicParamSdk(&got);
    EXPECT_STREQ(got.uuid, "u-1");
    EXPECT_STREQ(got.account, "alice");
    EXPECT_STREQ(got.cloudusgIp, "10.0.0.1");
    EXPECT_STREQ(got.sbcIp, "10.0.0.9");

    CONFCTRL_S_TERMINAL_PUBLIC_SDK_PARAM bad{};
    // Filled to its last byte without a NUL, the address is refused and the stored one stays.
    std::memset(bad.cloudusgIp, '1', sizeof(bad.cloudusgIp));
    EXPECT_EQ(solvane_SetTerminalPublicParamSdk(&bad), 414100025u);
    solvane_GetTerminalPublicParamSdk(&got);
    EXPECT_STREQ(got.cloudusgIp, "10.0.0.1");
}

TEST_F(SettingsTerminalTest, GlobalAccessReplacesOrRefuses)
{
    // An empty text is a valid value here and clears the access, whereas the SDK record treats it
    // as "keep".
    struct Case {
        const char *access;
        uint32_t result;
        const char *stored;
    } cases[] = {
        {"4g", 0, "4g"},
        {"", 0, ""},
        {"0123456789abcdef", 414100025u, "wired"},  // 16 characters: no room for the NUL
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.access);
        // Every row starts from "wired", so a refused value can be told from a stored one.
        ASSERT_EQ(solvane_UpdateGlobalAccess("wired"), 0u);
        // The length passed to the handler counts the terminating NUL, hence the 1 added to the
        // text's length.
        EXPECT_EQ(ProcUpdateGlobalAccess(0, 0, 0, const_cast<char *>(c.access),
                                         static_cast<uint32_t>(std::strlen(c.access) + 1)),
                  c.result);
        CONFCTRL_S_TERMINAL_PUBLIC_PARAM got{};
        solvane_GetTerminalPublicParam(&got);
        EXPECT_STREQ(got.access, c.stored);
    }
    // Through the export and the worker.
    ASSERT_EQ(mav_confctrl_update_global_access("5g"), 0u);
    WaitWorker();
    CONFCTRL_S_TERMINAL_PUBLIC_PARAM got{};
    solvane_GetTerminalPublicParam(&got);
    EXPECT_STREQ(got.access, "5g");
}

// The handlers get a body and its length. They have to find a NUL within that length before they
// use the body as text, or they would read past the four bytes.
TEST_F(SettingsTerminalTest, TextBodyWithoutNulIsRefused)
{
    char raw[4] = {'w', 'i', 'f', 'i'};
    EXPECT_EQ(ProcUpdateGlobalAccess(0, 0, 0, raw, sizeof(raw)), 414100002u);
    EXPECT_EQ(ProcSetMidGateWayPath(0, 0, 0, raw, sizeof(raw)), 414100002u);
    // A missing body gets the same code as an unterminated one, and after all three calls the path
    // is still empty.
    EXPECT_EQ(ProcSetMidGateWayPath(0, 0, 0, nullptr, 0), 414100002u);
    EXPECT_EQ(solvane_GetMidGatewayPath(), "");
}

TEST_F(SettingsTerminalTest, SwitchesThroughTheWorker)
{
    // The calls are all posted first and one wait at the end covers them, as the worker has
    // handled everything posted before it.
    ASSERT_EQ(mav_confctrl_set_enable_vote(1), 0u);
    ASSERT_EQ(mav_confctrl_set_is_workspace(1), 0u);
    ASSERT_EQ(mav_confctrl_nostream_notify(3), 0u);
    ASSERT_EQ(mav_confctrl_enable_chip_encrypt(1), 0u);
    ASSERT_EQ(mav_confctrl_set_mid_gateway_path("/gw/v1"), 0u);
    WaitWorker();
    EXPECT_EQ(solvane_GetVoteEnable(), 1u);
    EXPECT_EQ(solvane_GetIsWorkspace(), 1u);
    // The value is kept as a number and not reduced to on or off, so 3 comes back as 3.
    EXPECT_EQ(solvane_GetNoStream(), 3u);
    EXPECT_EQ(solvane_GetMidGatewayPath(), "/gw/v1");
    CONFCTRL_S_CLIENT_CAPABILITIES caps{};
    solvane_GetClientCapabilities(&caps);
    EXPECT_EQ(caps.chipEncryption, 1u);

    // The application's capability record never sets chip encryption.
    CONFCTRL_S_CLIENT_CAPABILITIES given{};
    given.chipEncryption = 0;
    ASSERT_EQ(mav_confctrl_set_client_capability(&given), 0u);
    ASSERT_EQ(mav_confctrl_enable_chip_encrypt(0), 0u);
    WaitWorker();
    solvane_GetClientCapabilities(&caps);
    EXPECT_EQ(caps.chipEncryption, 0u);
}

TEST_F(SettingsTerminalTest, CleanTokenRowReachesTheStore)
{
    // The token goes straight into the store and is cleared through the export, so only the
    // clean-up has to pass through the worker.
    ASSERT_EQ(solvane_SetTokenCache("tok-1", nullptr, nullptr, nullptr), 0u);
    ASSERT_EQ(mav_confctrl_clean_token(), 0u);
    WaitWorker();
    // The row runs the store's clean-up, which wipes the cached token.
    EXPECT_EQ(solvane_GetAuthToken().find("tok-1"), std::string::npos);
}

}  // namespace
