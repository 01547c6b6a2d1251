// The digital-human, text-to-speech and KVT links: construction, URL, start,
// stop, establishment, received texts and status events. Worker thread.
#include "wss_link_auxiliary.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include <safeclib/safe_mem_lib.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "mav_log.h"
#include "mav_os_adapter.h"
#include "mav_track.h"
#include "solvane_settings.h"

namespace {

/* Columns: kind, class name, status event, whether a failed creation is
 * reported, param2 of a refused authentication, "already start" text,
 * decision text. */
const AuxLinkRow kPantoRow = {
    WSS_KIND_PANTOMORPH, "WssLinkPantomorph", CONFCTRL_E_EVT_PANTO_WEBSOCKT_STATUS_NOTIFY, 1, 0,
    "conf pantomorph websocket has already start, server not change, return",
    "conf pantomorph websocket. isTokenChanged: %d, linkId: %u, m_linkStatus: %s, acServerAddr: %s, server_addr: %s"};
// The link keeps a reference to its row, not a copy, so the rows need static lifetime.
const AuxLinkRow kTtsRow = {
    WSS_KIND_TTS, "WssLinkTTS", CONFCTRL_E_EVT_TTS_WEBSOCKT_STATUS_NOTIFY, 1, 1,
    "conf tts websocket has already start, server not change, return",
    "conf tts websocket. isTokenChanged: %u, linkId: %u, m_linkStatus: %s, acServerAddr: %s, server_addr: %s"};
const AuxLinkRow kKvtRow = {
    WSS_KIND_KVT, "WssLinkKVT", CONFCTRL_E_EVT_KVT_WEBSOCKT_STATUS_NOTIFY, 1, 1,
    "KVT websocket has already start, server not change, return",
    "KVT websocket. isTokenChanged: %d, linkId: %u, m_linkStatus: %s, acServerAddr: %s, server_addr: %s"};

// p1 carries the state: 0 established, 1 creation failed, 4 authentication refused. p2 is 0 except
// for state 4, where the row supplies it.
void PostStatus(const AuxLinkRow &row, uint32_t p1, uint32_t p2)
{
    (void)CONFCTRL_MSG_PostEvent(row.statusEvent, p1, p2, 0, nullptr, 0);
}

// Takes the result of snprintf, which is the length the full text needs without its terminator.
// With size 64, n = 63 just fits and n = 64 has lost its last character. A cut URL could name
// another resource, so the buffer is emptied instead of being left half written.
void FinishUrl(int n, char *buffer, uint32_t size)
{
    if (n < 0 || static_cast<uint32_t>(n) >= size) {
        buffer[0] = '\0';
        CC_ERR("secure func return err: %d", n);
        return;
    }
    CC_LOG_PRIV(MAV_LOG_INFO, "subscribeUrl: %s", buffer);
}

/* The server part shared by the three starts. */
void ConfigServer(WssLink *link, const WssStartParam *p)
{
    // A local copy of the server settings, wiped once the link has taken them over.
    WssLinkServerParam sp{};
    WssLinkTransport::ConstructConfigWsslinkServerParam(&p->mngServer, p->signalProxyFlags.useRegionProxy,
                                               p->signalProxyFlags.useConfCtrlSignalProxy,
                                               p->signalProxyFlags.useWebsocketSignalProxy, &sp, 0);
    sp.skipDomainConfig = 1;
    link->ConfigServerParam(&sp);
    (void)memset_s(&sp, sizeof(sp), 0, sizeof(sp));
}

// The result of the creation is dropped here; the application learns the outcome from the link's
// status event.
void Create(WssLink *link, uint32_t wsType)
{
    WssCreateRequest req{};
    req.reason = WSS_REASON_WORKER;
    req.wsType = wsType;
    (void)link->CreateWssLink(&req);
}

}  // namespace

// Works on bytes, not characters, so a multi-byte UTF-8 letter becomes several escapes: the bytes
// C3 A9 give "%C3%A9". A '%' already in the value is escaped too, so a value must be passed in
// unencoded, and only once.
std::string solvane_PercentEncode(const std::string &value)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // The byte has to be unsigned: with a signed char, values from 0x80 up would be negative and c
    // >> 4 would index before the start of kHex.
    for (unsigned char c : value) {
        // Spelled out as ranges because isalnum depends on the locale and could let other bytes
        // through.
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            // High half first, then the low half: '/' is 0x2F, so 2 and 15 pick '2' and 'F' and
            // give "%2F".
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    return out;
}

// ---- common behaviour

WssLinkAux::WssLinkAux(const AuxLinkRow &row, const char *urlPath) : WssLink(row.kind, urlPath), m_row(row) {}

// Answers 1 when the link has to be created anew. The retry and force arguments are ignored; only
// the configured server, the link state and the token flag decide.
uint32_t WssLinkAux::NeedReCreateWss(uint32_t, uint32_t tokenChanged, uint32_t)
{
    // Without a configured server there is nothing to connect to, so even a changed token gives 0.
    if (m_serverParam.server_addr[0] == '\0') {
        CC_WARN("server_addr is null");
        return 0;
    }
    uint32_t status = GetLinkStatus();
    // A link still being created or connecting counts as running, so a second start does not tear
    // down an attempt under way.
    bool busy = status == WEBSOCKET_STATUS_CREATEING || status == WEBSOCKET_STATUS_CONNECTING ||
                status == WEBSOCKET_STATUS_SUCCESS;
    // All three conditions must hold to keep the link: same token, running, same server. A changed
    // token or another address gives 1 even on an established link, and so does a link that is
    // down with nothing changed.
    if (tokenChanged == 0 && busy &&
        std::strncmp(m_subWssInfo.acServerAddr, m_serverParam.server_addr, sizeof(m_subWssInfo.acServerAddr)) == 0) {
        CC_INFO("%s", m_row.alreadyStartText);
        return 0;
    }
    // The row's text is the format string, so each row must keep its five placeholders in the
    // order of these arguments.
    CC_LOG_PRIV(MAV_LOG_INFO, m_row.decisionText, tokenChanged, m_subWssInfo.uiWebSocketLinkId,
                WssLinkStatusName(status).c_str(), m_subWssInfo.acServerAddr, m_serverParam.server_addr);
    return 1;
}

// The shared failure handling runs first, then the application is told with (1, 0) if the row asks
// for it.
void WssLinkAux::WssLinkCreateFailedProc(const char *requestId, const char *serverAddr)
{
    WssLinkCreateFailedProcCommon(requestId, serverAddr, m_row.kind);
    if (m_row.reportsCreateFailure != 0) {
        PostStatus(m_row, 1, 0);
    }
}

// Closes the retry phase and reports the link as up. The order matters: the tracking call reads
// the failure start time before it is cleared, and the status event goes out last, when the link's
// own state is already up to date.
void WssLinkAux::EstablishSuccess(const char *, const char *serverAddr, uint32_t, uint32_t)
{
    // Destroyed while it started: it stays down, and nobody hears it was up.
    if (EndIfDestroyed()) {
        return;
    }
    // The address is used several times below as a C string, so null is replaced by an empty text
    // once.
    const char *addr = serverAddr != nullptr ? serverAddr : "";
    IntelligentAnalyseNextStep(GetLinkName());
    CC_INFO("%s established, linkId: %u", m_row.className, m_subWssInfo.uiWebSocketLinkId);
    IntelligentAnalyseDoStubToLog("confctrl", GetLinkName(), MAV_LOG_INFO, "WSClient established. uiWebSocketLinkId: %u",
                                  m_subWssInfo.uiWebSocketLinkId);
    track_set_websocket_link_status(m_row.kind, WEBSOCKET_STATUS_SUCCESS, nullptr);
    track_websocket_link_connect(GetLinkName(), addr, "", m_createReason, "success", m_failedStartTime,
                                 m_lastFailedServer.c_str(), 0);
    StopNoRspRetryTimer(0);
    StopRspRetryTimer();
    m_connect.UpdateConnectStatusSuccess(addr);
    (void)CheckReCreateWss(WEBSOCKET_STATUS_SUCCESS, 1);
    // Cleared only after the tracking call above has used it, so a later failure phase does not
    // start from an old time.
    m_failedStartTime = 0;
    PostStatus(m_row, 0, 0);
}

// Any text shows that the other side answers, so running retries are stopped before the reader is
// looked up, and hence also when no reader is installed.
void WssLinkAux::ProcWssMsg(const char *text)
{
    if (text == nullptr) {
        return;
    }
    if (m_retry.retryTimes != 0) {
        StopNoRspRetryTimer(0);
        StopRspRetryTimer();
    }
    AuxLinkTextHandler handler = solvane_GetAuxLinkTextHandler(m_row.kind);
    if (handler == nullptr) {
        CC_DBG("%s: text of %zu bytes, no reader", GetLinkName(), std::strlen(text));
        return;
    }
    // The text is only lent to the reader for this call; a reader that needs it longer must copy
    // it.
    handler(m_subWssInfo.uiWebSocketLinkId, text);
}

void WssLinkAux::NotifyLinkStatus() { PostStatus(m_row, 4, m_row.authFailedParam2); }

// A failed direct send is logged and its code returned, with no retry here. Null gives
// CONFCTRL_ERR_PARAM and a failed allocation CONFCTRL_ERR_MALLOC, in both cases before anything is
// sent.
uint32_t WssLinkAux::SendAuxMsg(const char *text, uint32_t direct)
{
    if (text == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    if (direct == 0) {
        return SendWssData(text);
    }
    size_t n = std::strlen(text);
    // One byte more than the length, so that the copy below takes the terminator along.
    char *copy = static_cast<char *>(DRAV_MemMallocD(n + 1));
    if (copy == nullptr) {
        return CONFCTRL_ERR_MALLOC;
    }
    std::memcpy(copy, text, n + 1);
    // The copy is wiped and freed right after this call whatever it returns, so the client must
    // not hold on to the pointer.
    uint32_t ret = m_websocket->mav_websocket_send_msg(copy, m_subWssInfo.uiWebSocketLinkId, m_linkType);
    (void)memset_s(copy, n + 1, 0, n + 1);
    DRAV_MemFreeD(copy);
    if (ret != 0) {
        CC_WARN("%s: direct send failed %u, linkId: %u", GetLinkName(), ret, m_subWssInfo.uiWebSocketLinkId);
    }
    return ret;
}

// ---- the three links

WssLinkPantomorph::WssLinkPantomorph() : WssLinkAux(kPantoRow, PANTOMORPH_WSS_PATH) {}

// The object is built on the first call, and the private constructor keeps this the way to reach
// it. Settings therefore persist from one start to the next until they are set again.
WssLinkPantomorph &WssLinkPantomorph::GetInstance()
{
    static WssLinkPantomorph link;
    return link;
}

// PANTOMORPH_WSS_PATH serves as the format and takes the first id, then the second: "p1" and "c/2"
// give "/v1/p1/digital-human-chat/chat-command/c%2F2". The encoded temporaries live until the end
// of the statement, so their c_str() stays valid for snprintf.
void WssLinkPantomorph::GenerateSubscribeUrl(char *buffer, uint32_t size)
{
    if (buffer == nullptr || size == 0) {
        CC_ERR("subscribeUrl is null");
        return;
    }
    int n = std::snprintf(buffer, size, PANTOMORPH_WSS_PATH, solvane_PercentEncode(m_firstPathId).c_str(),
                          solvane_PercentEncode(m_secondPathId).c_str());
    FinishUrl(n, buffer, size);
}

WssLinkTTS::WssLinkTTS() : WssLinkAux(kTtsRow, TTS_WSS_PATH) {}

WssLinkTTS &WssLinkTTS::GetInstance()
{
    static WssLinkTTS link;
    return link;
}

void WssLinkTTS::GenerateSubscribeUrl(char *buffer, uint32_t size)
{
    if (buffer == nullptr || size == 0) {
        CC_ERR("subscribeUrl is null");
        return;
    }
    // Only the first path id goes into this URL: "p1" gives "/v1/p1/ttsc/jobs".
    int n = std::snprintf(buffer, size, TTS_WSS_PATH, solvane_PercentEncode(m_firstPathId).c_str());
    FinishUrl(n, buffer, size);
}

WssLinkKVT::WssLinkKVT() : WssLinkAux(kKvtRow, KVT_WSS_QUERY) {}

WssLinkKVT &WssLinkKVT::GetInstance()
{
    static WssLinkKVT link;
    return link;
}

// The prefix comes first, then the three values in the order of KVT_WSS_QUERY. Prefix "/k" with
// "7", "a b" and "u" gives "/k?conferenceId=7&appid=a%20b&userId=u".
void WssLinkKVT::GenerateSubscribeUrl(char *buffer, uint32_t size)
{
    if (buffer == nullptr || size == 0) {
        CC_ERR("subscribeUrl is null");
        return;
    }
    // The prefix is the service's path as configured; only the values are
    // the caller's.
    int n = std::snprintf(buffer, size, "%s" KVT_WSS_QUERY, m_urlPrefix.c_str(),
                          solvane_PercentEncode(m_conferenceId).c_str(), solvane_PercentEncode(m_appid).c_str(),
                          solvane_PercentEncode(m_userId).c_str());
    FinishUrl(n, buffer, size);
}

// Without a proxy the zeroed record is still handed to the cache instead of skipping the call, so
// that a start without proxy does not go by the setting of an earlier one.
void WssLinkKVT::ApplyProxy(uint32_t useProxy)
{
    HTTP_S_ENC_PROXY_PARAM proxy{};
    if (useProxy != 0) {
        solvane_GetEncryptedProxy(&proxy);
    }
    CacheProxyInfo(&proxy);
    (void)ApplyCreateInfo(useProxy);
    (void)memset_s(&proxy, sizeof(proxy), 0, sizeof(proxy));
}

// ---- starts and stops

uint32_t solvane_StartPantomorphWebsocket(const WssStartParam *p)
{
    if (p == nullptr) {
        CC_ERR("param is null");
        return 1;
    }
    WssLinkPantomorph &link = WssLinkPantomorph::GetInstance();
    // The setter copies into a std::string, so the temporary text may end with this statement.
    link.SetFirstPathId(SolvaneFieldText(p->pathFirstId).c_str());
    link.SetSecondPathId(SolvaneFieldText(p->pathSecondId).c_str());
    (void)link.ConfigAuthParam(p->token, p->jwtToken, p->userAgent, p->deviceID);
    ConfigServer(&link, p);
    // Creation comes last, since ids, tokens and server must be in place by then.
    Create(&link, WSS_KIND_PANTOMORPH);
    // 0 means only that the start was carried out, not that the link is up; that is reported later
    // by the status event.
    return 0;
}

uint32_t solvane_StartTTSWebsocket(const WssStartParam *p)
{
    if (p == nullptr) {
        CC_ERR("param is null");
        return 1;
    }
    WssLinkTTS &link = WssLinkTTS::GetInstance();
    link.SetFirstPathId(SolvaneFieldText(p->pathFirstId).c_str());
    link.SetSecondPathId(SolvaneFieldText(p->pathSecondId).c_str());
    (void)link.ConfigAuthParam(p->token, p->jwtToken, p->userAgent, p->deviceID);
    (void)link.ConfigTtsToken(p->ttsToken);
    ConfigServer(&link, p);
    Create(&link, WSS_KIND_TTS);
    return 0;
}

uint32_t solvane_StartKVTWebsocket(const WssStartParam *p)
{
    if (p == nullptr) {
        CC_ERR("param is null");
        return 1;
    }
    WssLinkKVT &link = WssLinkKVT::GetInstance();
    // Proxy and TLS settings have to reach the client before the link is created at the end. Of
    // the three starts here, this one applies them itself, from its own kvtUseProxy flag.
    link.ApplyProxy(p->kvtUseProxy);
    link.SetConferenceId(SolvaneFieldText(p->conferenceId).c_str());
    link.SetAppid(SolvaneFieldText(p->appid).c_str());
    link.SetUrlPrefix(SolvaneFieldText(p->urlPrefix).c_str());
    link.SetUserId(SolvaneFieldText(p->userId).c_str());
    (void)link.ConfigAuthParam(p->token, p->jwtToken, p->userAgent, p->deviceID);
    (void)link.ConfigTtsToken(p->ttsToken);
    ConfigServer(&link, p);
    Create(&link, 0);
    return 0;
}

// The comma operator drops whatever the destruction yields, so a stop reports 0 in every case.
// Stopping a link that was never started first builds its object.
uint32_t solvane_StopPantomorphWebsocket(void) { return WssLinkPantomorph::GetInstance().DestroyWssLink(), 0; }
uint32_t solvane_StopTTSWebsocket(void) { return WssLinkTTS::GetInstance().DestroyWssLink(), 0; }
uint32_t solvane_StopKVTWebsocket(void) { return WssLinkKVT::GetInstance().DestroyWssLink(), 0; }

// The body is read as a whole WssStartParam and its length is not looked at, so the sender must
// post the full structure. A null body ends in the start's own check and returns 1.
uint32_t ProcStartPantomorphWss(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    return solvane_StartPantomorphWebsocket(static_cast<const WssStartParam *>(body));
}
uint32_t ProcStopPantomorphWss(uint32_t, uint32_t, uint32_t, void *, uint32_t) { return solvane_StopPantomorphWebsocket(); }
uint32_t ProcStartTtsWss(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    return solvane_StartTTSWebsocket(static_cast<const WssStartParam *>(body));
}
uint32_t ProcStopTtsWss(uint32_t, uint32_t, uint32_t, void *, uint32_t) { return solvane_StopTTSWebsocket(); }
uint32_t ProcStartKvtWss(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    return solvane_StartKVTWebsocket(static_cast<const WssStartParam *>(body));
}
uint32_t ProcStopKvtWss(uint32_t, uint32_t, uint32_t, void *, uint32_t) { return solvane_StopKVTWebsocket(); }
