// The link base on its own (no worker): kept callbacks replayed after the
// start-up result, stale results, the status after a close, the pending
// operations and their chat blocks, and the link-related settings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "confctrl_error.h"
#include "confctrl_toolbox.h"
#include "mav_http.h"
#include "cfg_reset.h"
#include "mav_cfg.h"
#include "mav_os_adapter.h"
#include "solvane_settings_link.h"
#include "solvane_wss.h"
#include "wss_link.h"

namespace {

// A management-kind link whose start-up state the tests set by hand.
class ProbeLink : public WssLink {
public:
    ProbeLink() : WssLink(WSS_KIND_CONF_MANAGE, "/v1/usg/wss/websocket") {}
    // Notes the call, then runs the base version, so the link still goes through its real
    // establish handling and tests can check the resulting status.
    void EstablishSuccess(const char *requestId, const char *serverAddr, uint32_t w1, uint32_t w2) override
    {
        order.push_back("establish");
        WssLink::EstablishSuccess(requestId, serverAddr, w1, w2);
    }
    // Records the text and does not call the base, so messages in these tests need no meaning to
    // the real handler.
    void ProcWssMsg(const char *text) override { order.push_back(std::string("text:") + text); }
    // A start-up under way, as CreateWssLink leaves it.
    void PretendStarting()
    {
        m_threadRunning = 1;
        // Each pretended start raises the creation number. A test can keep the earlier number and
        // deliver a result that belongs to a start already replaced.
        m_createSn++;
        SetStatus(WEBSOCKET_STATUS_CREATEING);
        m_userOpened = 1;
    }
    // Calls in the order they reached the link, establish and text in one list, so tests can check
    // their sequence relative to each other.
    std::vector<std::string> order;
};

// Puts a ProbeLink in place as the registered management link for each test. Registration, pending
// operations, configuration and link settings live outside the object, so TearDown has to undo
// each of them or the next test would inherit them.
class WssLinkCoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        solvane_InstallWssClientHooks();  // as the wiring does
        // Hands out a plain pointer to link_, which the manager uses to route callbacks by kind.
        // TearDown must take it back before the fixture is destroyed.
        WssLinkRegister(WSS_KIND_CONF_MANAGE, &link_);
    }
    void TearDown() override
    {
        // Shut the link down while it is still registered, then unregister it and clear the shared
        // state.
        link_.ShutdownForUninit(0);
        WssLinkRegister(WSS_KIND_CONF_MANAGE, nullptr);
        WssLink::ClearAllOprParams();
        confctrl_test::ResetGlobalCfg();
        solvane_ResetLinkSettings();
    }
    WS_CREATE_INFO Info()
    {
        WS_CREATE_INFO info{};
        std::strcpy(info.serverAddr, "10.0.0.1");
        std::strcpy(info.host, "10.0.0.1");
        return info;
    }
    ProbeLink link_;
};

// Callbacks can arrive before the start-up result has told the link its own id. Until then they
// are kept, and the result decides which of them belong to the new link.
TEST_F(WssLinkCoreTest, CallbacksBeforeTheStartupResultAreKeptAndReplayedInOrder)
{
    WssLinkManager &m = WssLinkManager::GetInstance();
    link_.PretendStarting();
    WssEstablishInfo est{};
    est.uiWebSocketLinkId = 41;
    est.wsType = WSS_KIND_CONF_MANAGE;
    m.solvane_OnWebSocketEstablish(&est);
    m.solvane_OnWebSocketMsg(41, "{\"a\":1}", WSS_KIND_CONF_MANAGE);
    // Kept like the others, because the link cannot yet tell that 40 is not its id. The replay
    // drops it, so its text is missing from the expected order.
    m.solvane_OnWebSocketMsg(40, "{\"old\":1}", WSS_KIND_CONF_MANAGE);  // an older link of the kind
    EXPECT_EQ(3u, m.KeptCount());
    EXPECT_TRUE(link_.order.empty());

    WS_CREATE_INFO info = Info();
    // The result names link 41 and carries the current creation number. That empties the kept list
    // and replays the establish before the text, in order of arrival.
    EXPECT_EQ(0u, link_.HandleWssResult(0, 41, &info, link_.GetCreateSn()));
    EXPECT_EQ(0u, m.KeptCount());
    EXPECT_EQ((std::vector<std::string>{"establish", "text:{\"a\":1}"}), link_.order);
    EXPECT_EQ(static_cast<uint32_t>(WEBSOCKET_STATUS_SUCCESS), link_.GetLinkStatus());
}

TEST_F(WssLinkCoreTest, ResultOfAnEarlierCreationChangesNothing)
{
    link_.PretendStarting();
    uint32_t old = link_.GetCreateSn();
    // The second start makes the saved number out of date. A result carrying it must neither set
    // the link id nor end the start-up that is now pending.
    link_.PretendStarting();
    WS_CREATE_INFO info = Info();
    link_.HandleWssResult(0, 77, &info, old);
    EXPECT_EQ(0u, link_.GetLinkId());
    EXPECT_EQ(1u, link_.IsStartupPending());
    EXPECT_EQ(static_cast<uint32_t>(WEBSOCKET_STATUS_CREATEING), link_.GetLinkStatus());
}

// The status a close leaves behind, by close reason.
TEST_F(WssLinkCoreTest, CloseLeavesTheStatusOfItsReason)
{
    struct Case {
        uint32_t reason;
        uint32_t status;
    } cases[] = {
        {0, WEBSOCKET_STATUS_CONNECT_FAILED},
        {1, WEBSOCKET_STATUS_BE_CLOSEED},
        {2, WEBSOCKET_STATUS_HEART_BEAT_TIMEOUT},
        {4, WEBSOCKET_STATUS_AUTH_FAILED},
        {5, WEBSOCKET_STATUS_CONNECT_FAILED},  // refused: never SUCCESS without a link
        {6, WEBSOCKET_STATUS_CONNECT_FAILED},
    };
    WssLinkManager &m = WssLinkManager::GetInstance();
    // Each round uses a new id, starting at 101, so the close matches the link just brought up and
    // no earlier one.
    uint32_t id = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reason);
        link_.PretendStarting();
        WS_CREATE_INFO info = Info();
        // Bring the link up first, so the status checked below comes from closing a live link and
        // not from the previous round.
        link_.HandleWssResult(0, ++id, &info, link_.GetCreateSn());
        WssCloseInfo close{};
        close.uiWebSocketLinkId = id;
        close.wsType = WSS_KIND_CONF_MANAGE;
        close.uiCloseReason = c.reason;
        std::strcpy(close.acServerAddr, "10.0.0.1");
        m.solvane_OnWebSocketClose(&close);
        EXPECT_EQ(c.status, link_.GetLinkStatus());
        EXPECT_EQ(0u, link_.GetLinkId());
    }
}

TEST_F(WssLinkCoreTest, RetryAfterDestroyIsRefused)
{
    (void)link_.DestroyWssLink();
    WssCreateRequest retry{};
    // Marks the request as an automatic retry. After DestroyWssLink such a retry must not bring
    // the link back, and the status stays at its initial value.
    retry.isRetry = 1;
    retry.wsType = WSS_KIND_CONF_MANAGE;
    EXPECT_EQ(static_cast<uint32_t>(WSS_CREATE_USER_CLOSED), link_.CreateWssLink(&retry));
    EXPECT_EQ(static_cast<uint32_t>(WEBSOCKET_STATUS_INIT), link_.GetLinkStatus());
}

TEST_F(WssLinkCoreTest, TokenThatDoesNotFitIsRefused)
{
    // 600 characters are more than the token field takes. Both setters must refuse the token
    // outright, because a shortened one would be stored as if valid. The short token afterwards
    // shows that a refusal does not block later calls.
    std::string longToken(600, 'k');
    EXPECT_EQ(static_cast<uint32_t>(CONFCTRL_ERR_PARAM), link_.ConfigAuthParam(longToken.c_str(), nullptr, "ua", "d"));
    EXPECT_EQ(static_cast<uint32_t>(CONFCTRL_ERR_PARAM), solvane_SetTokenCache(longToken.c_str(), nullptr, nullptr,
                                                                             nullptr));
    EXPECT_EQ(0u, link_.ConfigAuthParam("short-token", nullptr, "ua", "d"));
}

// Builds a chat operation with a heap block of its own. Saving hands the block over to the record,
// so the caller must not free it afterwards.
OprParam ChatOp(uint32_t timeout)
{
    OprParam op{};
    op.oprType = WSS_OPR_SEND_MESSAGE;
    op.uiTimeout = timeout;
    op.pChatBody = DRAV_MemMallocS(OPR_CHAT_BODY_SIZE);
    return op;
}

// Chat blocks belong to their record: every way out frees them (the leak
// checker of the sanitiser build sees any that is not).
TEST_F(WssLinkCoreTest, PendingRecordsOwnTheirChatBlocks)
{
    OprParam a = ChatOp(3);
    ASSERT_EQ(0u, WssLink::saveOprType("seq00001", &a));
    // Saving under a pending sequence is refused. The test does not free the block of dup itself,
    // so the refusing call has to release it.
    OprParam dup = ChatOp(3);
    EXPECT_EQ(static_cast<uint32_t>(CONFCTRL_ERR_PARAM), WssLink::saveOprType("seq00001", &dup))
        << "a pending record is never overwritten";
    OprParam b = ChatOp(1);
    ASSERT_EQ(0u, WssLink::saveOprType("seq00002", &b));
    // A timeout of 0 does not mean at once: this record is still there after the tick below.
    OprParam c = ChatOp(0);
    c.oprType = 1;
    ASSERT_EQ(0u, WssLink::saveOprType("seq00003", &c));
    OprParam d = ChatOp(5);
    d.bFailedRetry = 1;
    ASSERT_EQ(0u, WssLink::saveOprType("seq00004", &d));
    // A chat record may come without a block; it must expire like the others, with nothing to
    // free.
    OprParam nullBlock{};
    nullBlock.oprType = WSS_OPR_SEND_MESSAGE;
    nullBlock.uiTimeout = 1;
    ASSERT_EQ(0u, WssLink::saveOprType("seq00005", &nullBlock));
    EXPECT_EQ(1u, WssLink::HasPendingOprType(0, 1));

    // One tick ends the two records with timeout 1. Those with timeouts 3, 0 and 5 remain, hence
    // the count of three.
    WssLink::DetectMessageTimeoutProc();  // seq00002 and seq00005 expire
    EXPECT_EQ(3u, WssLink::PendingOprCount());
    WssLink::removeOprType(0, 1);  // seq00003
    EXPECT_EQ(0u, WssLink::HasPendingOprType(0, 1));

    OprParam out{};
    // Taking a record out passes its chat block to the caller, who must free it. The sequence is
    // gone after that, so a second lookup finds nothing.
    ASSERT_EQ(1u, WssLink::FindOprParamAndErase("seq00001", &out));
    EXPECT_NE(nullptr, out.pChatBody);
    DRAV_MemFreeD(out.pChatBody);
    EXPECT_EQ(0u, WssLink::FindOprParamAndErase("seq00001", &out));
    WssLink::ClearConfOprParams();  // seq00004 (not a management type)
    EXPECT_EQ(0u, WssLink::PendingOprCount());
}

TEST_F(WssLinkCoreTest, RecordExpiresOnTheTickOfItsTimeout)
{
    struct Case {
        uint32_t timeout;
        // Ticks the record should last. A timeout of 0 falls back to 10 ticks; other values are
        // taken as they are.
        uint32_t ticks;
    } cases[] = {{1, 1}, {0, 10}, {30, 30}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.timeout);
        OprParam op{};
        op.oprType = 16;
        op.uiTimeout = c.timeout;
        // The same sequence is saved in each round, which works only because the round before let
        // its record expire; a pending one would be refused.
        ASSERT_EQ(0u, WssLink::saveOprType("seqtick1", &op));
        // Runs one tick fewer than the limit, 29 for a timeout of 30. The record must still be
        // pending then and disappear on the very next tick.
        for (uint32_t i = 1; i < c.ticks; ++i) {
            WssLink::DetectMessageTimeoutProc();
        }
        EXPECT_EQ(1u, WssLink::PendingOprCount());
        WssLink::DetectMessageTimeoutProc();
        EXPECT_EQ(0u, WssLink::PendingOprCount());
    }
}

// The records are kept by the kind of link they went out on, not by the
// object registered for it, and one sequence is pending once whichever link
// holds it.
TEST_F(WssLinkCoreTest, PendingRecordsAreKeptByTheKindTheyWentOutOn)
{
    // uiSentOn holds the link kind plus one, which leaves 0 free to mean that the operation went
    // out on no link.
    auto rec = [](uint32_t sentOn) {
        OprParam op{};
        op.oprType = WSS_OPR_MUTEALL;
        op.uiSentOn = sentOn;
        return op;
    };
    const OprParam onCtrl = rec(WSS_KIND_CONF_CTRL + 1);
    const OprParam onMng = rec(WSS_KIND_CONF_MANAGE + 1);
    const OprParam unsent = rec(0);
    ASSERT_EQ(0u, WssLink::saveOprType("kind0001", &onCtrl));
    EXPECT_EQ(static_cast<uint32_t>(CONFCTRL_ERR_PARAM), WssLink::saveOprType("kind0001", &onMng))
        << "a sequence pending on one link is refused on another";
    ASSERT_EQ(0u, WssLink::saveOprType("kind0002", &onMng));
    ASSERT_EQ(0u, WssLink::saveOprType("kind0003", &unsent));

    // Returns how many records it ended: here just kind0001, since the management and unsent
    // records do not match.
    EXPECT_EQ(1u, WssLink::EndOprParamsOfLink(WSS_KIND_CONF_CTRL));
    // The record went out while link_ stood for its kind; the base object
    // that stands for it now ends it with its link.
    WssLinkRegister(WSS_KIND_CONF_MANAGE, nullptr);
    EXPECT_EQ(1u, WssLink::EndOprParamsOfLink(WSS_KIND_CONF_MANAGE));
    // A repeated call finds nothing left of that kind, so ending a link twice is harmless to the
    // count.
    EXPECT_EQ(0u, WssLink::EndOprParamsOfLink(WSS_KIND_CONF_MANAGE));
    OprParam out{};
    EXPECT_EQ(1u, WssLink::FindOprParamAndErase("kind0003", &out)) << "no link loss ends what went out on none";
    EXPECT_EQ(0u, WssLink::PendingOprCount());
}

WssProxyErrorRecord g_proxyRecord;
// The callback is a plain function without a context pointer, so it leaves its results in these
// globals. The test zeroes the counter before it triggers a report.
uint32_t g_proxyCalls = 0;
void OnProxyError(uint32_t, const void *data, uint32_t len)
{
    g_proxyCalls++;
    // Copies only a payload of exactly the record's size. Any other length leaves the record
    // unfilled, so the field checks fail without reading past the data.
    if (len == sizeof(g_proxyRecord)) {
        std::memcpy(&g_proxyRecord, data, len);
    }
}

// The proxy-failure report names the link and the user, never the password.
TEST_F(WssLinkCoreTest, ProxyFailureReportCarriesNoPassword)
{
    ASSERT_EQ(0u, MavRegGlobalCfgCallback(129, &OnProxyError));
    HTTP_S_PROXY_PARAM plain{};
    std::strcpy(plain.server, "127.0.0.1");
    plain.port = 3128;
    std::strcpy(plain.user, "proxyuser");
    std::strcpy(plain.password, "Pr0xy-Secret");
    HTTP_S_ENC_PROXY_PARAM enc{};
    // The link is given the encrypted form of the proxy settings, not the plain struct.
    ASSERT_EQ(0u, mav_http_encrypt_proxy_param(&plain, &enc));
    link_.CacheProxyInfo(&enc);
    g_proxyCalls = 0;
    // Reason 5 must produce no report, while reason 6 must produce exactly one.
    link_.HandleNetworkProxyError(5);
    EXPECT_EQ(0u, g_proxyCalls);
    link_.HandleNetworkProxyError(6);
    ASSERT_EQ(1u, g_proxyCalls);
    EXPECT_EQ(1u, g_proxyRecord.linkType);
    EXPECT_STREQ("/v1/usg/wss/websocket", g_proxyRecord.urlPath);
    EXPECT_STREQ("proxyuser", g_proxyRecord.proxyUser);
    // The mask is six stars although the password has twelve characters, so the report does not
    // give away its length either.
    EXPECT_STREQ("******", g_proxyRecord.proxyPassword);
    EXPECT_EQ(6u, g_proxyRecord.reason);
}

TEST_F(WssLinkCoreTest, TracedTextsHaveTheirSecretsMasked)
{
    // The token sits in JSON that is itself a string inside the outer JSON, so its quotes are
    // escaped. Masking must find it in that form too, while the action name stays readable for
    // tracing.
    const std::string text =
        "{\"action\":\"ConfControl\",\"data\":\"{\\\"token\\\":\\\"s3cr3t-t0ken\\\"}\",\"type\":\"X\"}";
    std::string traced = WssMaskedTraceText(text);
    EXPECT_EQ(std::string::npos, traced.find("s3cr3t-t0ken")) << traced;
    EXPECT_NE(std::string::npos, traced.find("ConfControl"));
}

TEST(WssLinkSettingsTest, MidGatewayPathComparesWholeStrings)
{
    solvane_ResetLinkSettings();
    // Stores the longer path first. A comparison limited to the length of the new path would take
    // the next one for the same value and keep the old.
    EXPECT_EQ(0u, solvane_SetMidGatewayPath("/v1/meeting/magw"));
    EXPECT_EQ(0u, solvane_SetMidGatewayPath("/v1/meeting"));
    EXPECT_EQ("/v1/meeting", solvane_GetMidGatewayPath()) << "a prefix of the stored path is a new path";
    // An empty path is accepted and clears the stored one.
    EXPECT_EQ(0u, solvane_SetMidGatewayPath(""));
    EXPECT_EQ("", solvane_GetMidGatewayPath());
    solvane_ResetLinkSettings();
}

TEST(WssLinkSettingsTest, CleanTokenWipesTheStoredTokens)
{
    solvane_ResetLinkSettings();
    ASSERT_EQ(0u, solvane_SetTokenCache("user-token-abc", "jwt-abc", "ua/1", "dev"));
    EXPECT_EQ("user-token-abc", solvane_GetAuthToken());
    ConfCtrlHttpExHeader ex{};
    // Backs the header's text: the value stays readable after the stored tokens are wiped, so
    // holder has to live as long as ex is used.
    std::string holder;
    ASSERT_EQ(0u, solvane_InitHttpHeaderEx(&ex, 1, &holder));
    EXPECT_STREQ("jwt-abc", ex.value);
    EXPECT_EQ(0u, solvane_CleanToken());
    EXPECT_EQ("", solvane_GetAuthToken());
    EXPECT_EQ("", solvane_GetJwtToken());
    EXPECT_STREQ("jwt-abc", ex.value) << "the header kept its own copy";
    // Wiped only after the last read of ex.value, because holder still carries a copy of the
    // token.
    solvane_WipeString(&holder);
    // Cleaning removes the tokens alone; the user agent set in the same call stays.
    EXPECT_EQ("ua/1", solvane_GetUserAgent());
    solvane_ResetLinkSettings();
}

TEST(WssLinkSettingsTest, ConfiguredAddressListMatchesWholeEntries)
{
    solvane_ResetLinkSettings();
    ASSERT_EQ(0u, solvane_SetConfiguredAddrList("10.0.0.1;10.0.0.2"));
    EXPECT_TRUE(solvane_IsInConfiguredAddrList("10.0.0.2"));
    // "10.0.0" begins both entries, so a plain substring search would wrongly accept it. An empty
    // address must not match either.
    EXPECT_FALSE(solvane_IsInConfiguredAddrList("10.0.0"));
    EXPECT_FALSE(solvane_IsInConfiguredAddrList(""));
    solvane_ResetLinkSettings();
}

}  // namespace
