/*
 * Drives the management link from probe to established connection and hands its texts on.
 * PreCreateWssLink keeps the request and probes the candidates held in m_connect; the detection
 * callback posts the answer to the worker, where ProcPipelineDetectResult takes over a server that
 * answered and calls CreateWssLink with the kept request. When no probe can be started, the link
 * is created at once. EstablishSuccess and WssLinkCreateFailedProc then report how the attempt
 * ended. Received texts go through ProcWssMsgRecord to two hooks, which solvane_SetMngLinkHooks
 * must have set before a text can reach them.
 */
#include "wss_link_conf_mang.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

#include <safeclib/safe_mem_lib.h>

#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "confctrl_toolbox.h"
#include "mav_commonlib.h"
#include "mav_http.h"
#include "mav_os_adapter.h"
#include "mav_track.h"
#include "mav_websocket.h"
#include "solvane_conf_basic.h"
#include "solvane_settings.h"
#include "solvane_settings_link.h"

namespace {

// Sent with CONF_LIST_BREAK_RESULT when retries run out; the same event with 0 takes the notice
// back once texts flow again.
constexpr uint32_t kErrLinkFailed = 414100008;
/* Retries before the user is asked to log in again: fewer while a
 * conference is in use and media flows. */
constexpr uint32_t kReloginRetriesInConf = 2;
constexpr uint32_t kReloginRetries = 5;
constexpr const char *kProbePath = "v1/usg/wss/websocket";
constexpr uint32_t kProbeEntryTimeout = 20;

// Atomic because the hooks can be set while the worker is delivering a text. Each pointer is
// exchanged by itself, not the two as a pair.
std::atomic<void (*)(uint32_t, InboundMsg *)> g_onManagementText{nullptr};
std::atomic<void (*)(InboundMsg *)> g_onUserMsg{nullptr};

// The ranges are spelled out, so the answer does not depend on the locale as isalnum would. Bytes
// of 0x80 and above are not in them and get encoded.
bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

}  // namespace

// Works byte by byte, so a UTF-8 character becomes one %XX group per byte. A null text counts as
// empty and succeeds; a null out or a zero size fails without writing. The output is never cut: it
// is either complete or empty.
bool solvane_PercentEncode(const char *text, char *out, uint32_t size)
{
    static const char kHex[] = "0123456789ABCDEF";
    if (out == nullptr || size == 0) {
        return false;
    }
    out[0] = '\0';
    if (text == nullptr) {
        return true;
    }
    uint32_t n = 0;
    for (const char *p = text; *p != '\0'; ++p) {
        // Without the unsigned type a byte such as 0xE4 could be negative, and c >> 4 would then
        // index outside kHex.
        unsigned char c = static_cast<unsigned char>(*p);
        uint32_t need = IsUnreserved(c) ? 1 : 3;
        // Using >= keeps one byte for the terminator. "a b" becomes "a%20b", 5 characters, and
        // fits size 6; with size 5 the last step has 4 + 1 >= 5 and fails.
        if (n + need >= size) {
            out[0] = '\0';
            return false;
        }
        if (need == 1) {
            out[n++] = static_cast<char>(c);
        } else {
            out[n++] = '%';
            out[n++] = kHex[c >> 4];
            out[n++] = kHex[c & 0x0f];
        }
    }
    out[n] = '\0';
    return true;
}

// The kind is passed twice: to the base link and to the candidate list, which prints it in its log
// lines.
WssLinkConfMang::WssLinkConfMang() : WssLink(WSS_KIND_CONF_MANAGE, CONFMANG_WSS_PATH)
{
    m_connect.SetWsType(WSS_KIND_CONF_MANAGE);
}

WssLinkConfMang &WssLinkConfMang::GetInstance()
{
    static WssLinkConfMang instance;
    return instance;
}

// Null hooks clear both pointers, after which received texts are dropped. The release stores pair
// with the acquire loads in ProcWssMsgRecord.
void solvane_SetMngLinkHooks(const MngLinkHooks *hooks)
{
    const MngLinkHooks h = hooks != nullptr ? *hooks : MngLinkHooks{};
    g_onManagementText.store(h.onManagementText, std::memory_order_release);
    g_onUserMsg.store(h.onUserMsg, std::memory_order_release);
}

// Returns 1 when the link has to be created, 0 when it can stay as it is. A running link is kept
// as long as its server is the configured one, even if the token changed: tokenChanged only
// reaches the log here.
uint32_t WssLinkConfMang::NeedReCreateWss(uint32_t, uint32_t tokenChanged, uint32_t)
{
    // Without a server nothing is started (and so nothing retried): the
    // start with a server set creates the link.
    if (m_serverParam.server_addr[0] == '\0') {
        CC_WARN("server_addr is null");
        return 0;
    }
    uint32_t status = GetLinkStatus();
    bool running = status == WEBSOCKET_STATUS_CREATEING || status == WEBSOCKET_STATUS_CONNECTING ||
                   status == WEBSOCKET_STATUS_SUCCESS;
    // Both conditions are needed: a link that failed or was closed is created again on the same
    // server, and a running one is replaced when the server differs.
    if (running && std::strncmp(m_subWssInfo.acServerAddr, m_serverParam.server_addr,
                                sizeof(m_subWssInfo.acServerAddr)) == 0) {
        CC_INFO("conf manager websocket has already start, server not change, return");
        return 0;
    }
    CC_LOG_PRIV(MAV_LOG_INFO,
                "conf manager websocket. isTokenChanged: %d, linkId: %u, m_linkStatus: %s, acServerAddr: %s, "
                "server_addr: %s",
                tokenChanged, m_subWssInfo.uiWebSocketLinkId, WssLinkStatusName(status).c_str(),
                m_subWssInfo.acServerAddr, m_serverParam.server_addr);
    return 1;
}

void WssLinkConfMang::GenerateSubscribeUrl(char *buffer, uint32_t size)
{
    if (buffer == nullptr || size == 0) {
        return;
    }
    // The agent text is the application's: blanks, slashes and the like
    // must not break the query.
    char agent[sizeof(m_userAgent) * 3] = {0};
    // Encoding at most triples the text, so a terminated m_userAgent fits this buffer. An agent
    // "Ab 1" gives "?agent=Ab%201" after the path.
    bool fits = solvane_PercentEncode(m_userAgent, agent, sizeof(agent));
    int n = std::snprintf(buffer, size, "%s?agent=%s", m_urlPath.c_str(), agent);
    // snprintf returns the length it wanted to write, so n equal to size already means a cut text.
    // The caller then gets an empty URL instead of a partial one.
    if (!fits || n < 0 || static_cast<uint32_t>(n) >= size) {
        buffer[0] = '\0';
        CC_ERR("secure func return err:%d", n);
    }
}

// Returns 0 when a probe is under way, and the link is then created later by
// ProcPipelineDetectResult. While a probe runs, a second request is turned away with 1 unless
// isForce is set; a forced one starts a new probe. If the probe cannot start, the result is that
// of CreateWssLink.
uint32_t WssLinkConfMang::PreCreateWssLink(const WssCreateRequest *req)
{
    if (req == nullptr) {
        CC_ERR("pstParam is null");
        return 1;
    }
    if (req->isForce == 0 && m_linkDetectStatus == WEBSOCKET_DETECT_STATUS_DETECTING) {
        CC_INFO("is detecting, return.");
        return 1;
    }
    // Kept before the probe starts, because the result handler has no other source for the request
    // it completes.
    m_createRequest = *req;
    if (StartPipeLineDetect() == 0) {
        m_linkDetectStatus = WEBSOCKET_DETECT_STATUS_DETECTING;
        return 0;
    }
    return CreateWssLink(req);
}

uint32_t WssLinkConfMang::StartPipeLineDetect()
{
    std::vector<std::string> uris;
    m_connect.GetUriList(uris);
    PipelineDetectRequest probe;
    // One flag for the whole probe: either proxy setting sends the candidates through the signal
    // proxy.
    const uint32_t useProxy = (m_useWebsocketSignalProxy != 0 || m_useRegionProxy != 0) ? 1 : 0;
    std::string line;
    for (const std::string &addr : uris) {
        PipelineDetectTarget t;
        t.addr = addr;
        t.port = m_serverParam.port;
        t.useSignalProxy = useProxy;
        t.isMain = solvane_IsInConfiguredAddrList(addr) ? 1 : 0;
        t.path = kProbePath;
        t.kind = 0;
        t.timeout = kProbeEntryTimeout;
        line += addr + ":" + std::to_string(t.port) + " ,is first priority address " + std::to_string(t.isMain) +
                "; ";
        probe.targets.push_back(t);
    }
    CC_LOG_PRIV(MAV_LOG_INFO, "detect addrs: %s", line.c_str());
    char sn[WSS_REQUEST_ID_LEN] = {0};
    (void)mav_websocket_gen_sequence(sn, sizeof(sn));
    probe.sn = sn;
    // Remembering only the newest sequence makes the answer of an earlier probe fail the
    // comparison in ProcPipelineDetectResult.
    m_requestSn = sn;
    probe.callback = UsgMngPipelineDetectCallback;
    HTTP_S_ENC_TLS_PARAM enc{};
    solvane_GetEncryptedTls(&enc);
    if (enc.isSet != 0) {
        (void)mav_http_decrypt_tls_param(&enc, &probe.tls);
    }
    // The probe carries decrypted TLS parameters, so both copies are wiped right after the
    // detection layer has taken the request, whether it accepted it or not.
    uint32_t ret = mav_server_state_detect(probe);
    (void)memset_s(&probe.tls, sizeof(probe.tls), 0, sizeof(probe.tls));
    (void)memset_s(&enc, sizeof(enc), 0, sizeof(enc));
    return ret;
}

// A null result still creates the link, on the address configured so far. A result that matches
// the running request does the same, after switching to the server found if there is one.
void WssLinkConfMang::ProcPipelineDetectResult(const PipelineDetectResult *result)
{
    m_linkDetectStatus = WEBSOCKET_DETECT_STATUS_DETECT_FINISH;
    if (result == nullptr) {
        CC_WARN("params is null! ");
        (void)CreateWssLink(&m_createRequest);
        track_usg_websocket_detect_result(0, "");
        return;
    }
    // One byte longer than the source arrays and zeroed, so the copies end in a terminator even
    // when the fields are filled to the last byte.
    char sn[sizeof(result->sn) + 1] = {0};
    char uri[sizeof(result->serverUri) + 1] = {0};
    std::memcpy(sn, result->sn, sizeof(result->sn));
    std::memcpy(uri, result->serverUri, sizeof(result->serverUri));
    CC_LOG_PRIV(MAV_LOG_INFO,
                "usgMng: requestId=%s, serverUri=%s, isForce=%d, isTokenChanged=%d, isOk=%d, m_requestSn=%s, "
                "m_useWebsocketSignalProxy=%d",
                sn, uri, m_createRequest.isForce, m_createRequest.tokenChanged, result->server_is_ok,
                m_requestSn.c_str(), m_useWebsocketSignalProxy);
    // An answer to a superseded probe must neither change the server nor start a second link.
    if (m_requestSn != sn) {
        CC_WARN("ignore unmatched sn");
        return;
    }
    track_usg_websocket_detect_result(result->server_is_ok, uri);
    // A failed probe leaves server_addr alone, and the link is still tried on it.
    if (result->server_is_ok != 0 && uri[0] != '\0') {
        (void)SolvaneCopyField(m_serverParam.server_addr, uri);
    }
    (void)CreateWssLink(&m_createRequest);
}

uint32_t WssLinkConfMang::CheckDetectNetwork()
{
    CC_INFO("start, series failed count: %u", m_connect.GetFailedTimes());
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_DETECT_NETWORK, 0, 0, 0, nullptr, 0);
    return 1;
}

// Ends a failure run: stops the retry timers, announces the new status and credits the server in
// the candidate list. The destroyed check has to come first, before anything is reported.
void WssLinkConfMang::EstablishSuccess(const char *, const char *serverAddr, uint32_t, uint32_t)
{
    // Destroyed while it started: it stays down, and nobody hears it was up.
    if (EndIfDestroyed()) {
        return;
    }
    const char *addr = serverAddr != nullptr ? serverAddr : "";
    IntelligentAnalyseNextStep(GetLinkName());
    CC_INFO("WssLinkConfMang established, linkId: %d", m_subWssInfo.uiWebSocketLinkId);
    track_set_websocket_link_status(1, WEBSOCKET_STATUS_SUCCESS, nullptr);
    track_websocket_link_connect(GetLinkName(), addr, "", m_createReason, "success", m_failedStartTime,
                                 m_lastFailedServer.c_str(), 0);
    StopNoRspRetryTimer(0);
    StopRspRetryTimer();
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_USG_MNG_LINK_STATUS_CHANGE, 0, 0, 0, nullptr, 0);
    // The probe may have chosen a candidate further down; this moves it to the head and zeroes the
    // count that CheckDetectNetwork logs.
    m_connect.UpdateConnectStatusSuccess(m_serverParam.server_addr);
    (void)CheckReCreateWss(WEBSOCKET_STATUS_SUCCESS, 1);
    // Cleared last, because the connect report above still sends it.
    m_failedStartTime = 0;
}

void WssLinkConfMang::WssLinkCreateFailedProc(const char *requestId, const char *serverAddr)
{
    if (requestId == nullptr || serverAddr == nullptr) {
        CC_ERR("invalid params");
        return;
    }
    bool inConf = solvane_GetUsedConfBasic() != nullptr;
    // With a conference in use and m_noStream 0, a retryTimes of 2 is enough; otherwise it takes
    // 5. The counter is set back to 0 with the notice, so the next notice needs a full run again.
    if ((m_noStream == 0 && m_retry.retryTimes >= kReloginRetriesInConf && inConf) || m_retry.retryTimes >= kReloginRetries) {
        CC_WARN("retry times:%u, notify ui to relogin", m_retry.retryTimes);
        m_retry.retryTimes = 0;
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONF_LIST_BREAK_RESULT, kErrLinkFailed, 0, 0, nullptr, 0);
        (void)CheckDetectNetwork();
    }
    SetStatus(WEBSOCKET_STATUS_CONNECT_FAILED);
    track_set_websocket_link_status(1, 0, "connect timeout");
    // Behind a proxy the address stays: the proxy picks the server.
    MoveOnFromFailedServer(serverAddr, m_useRegionProxy == 0 && m_useWebsocketSignalProxy == 0);
}

// The parse result is not looked at: ProcWssMsgRecord drops a record without text. The record
// lives in this frame, so a hook must not keep the pointer after it returns.
void WssLinkConfMang::ProcWssMsg(const char *text)
{
    if (text == nullptr) {
        return;
    }
    InboundMsg msg;
    (void)solvane_ParseInbound(text, &msg);
    ProcWssMsgRecord(&msg);
}

void WssLinkConfMang::ProcWssMsgRecord(InboundMsg *msg)
{
    if (msg == nullptr || msg->text == nullptr) {
        return;
    }
    if (m_retry.retryTimes != 0) {
        // Texts flow again after failures: the application may stop asking
        // the user to log in.
        StopNoRspRetryTimer(0);
        StopRspRetryTimer();
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONF_LIST_BREAK_RESULT, 0, 0, 0, nullptr, 0);
    }
    // Each pointer is loaded once into a local, so the one tested is the one called even if the
    // hooks are changed in between. Both hooks get the same record, the management one first.
    auto onMng = g_onManagementText.load(std::memory_order_acquire);
    if (onMng != nullptr) {
        onMng(m_subWssInfo.uiWebSocketLinkId, msg);
    }
    auto onUser = g_onUserMsg.load(std::memory_order_acquire);
    if (onUser != nullptr) {
        onUser(msg);
    }
}

// Touches no link state, because it does not run on the worker; the posted message brings the
// result there.
void UsgMngPipelineDetectCallback(const PipelineDetectResult *result)
{
    if (result == nullptr) {
        return;
    }
    (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_USG_MNG_PIPELINE_DETECT_NOTIFY, 0, 0, 0, result,
                                    sizeof(*result));
}

uint32_t ProcUsgMngPipelineDetectNotify(uint32_t, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    // A body too short for the record is treated as no result, so the link is created without a
    // probed server.
    const auto *result = bodyLen >= sizeof(PipelineDetectResult) ? static_cast<const PipelineDetectResult *>(body)
                                                                  : nullptr;
    WssLinkConfMang::GetInstance().ProcPipelineDetectResult(result);
    return 0;
}
