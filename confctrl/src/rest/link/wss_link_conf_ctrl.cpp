/*
 * Keeps one WebSocket link for conference control aimed at a usable server address and reports its
 * rises and falls as events. ConfigServerParam stores the addresses and rebuilds the ordered
 * candidate list; after a failure SetUrlFailedFlag marks an entry and AttempOtherUrlInTheSameSite
 * moves to the next unmarked one. EstablishSuccess binds the new link id to the conference in use,
 * and received texts then go by that id to hooks kept in atomics. CloseLinkByServer undoes the
 * binding and chooses between retrying and giving up. Addresses of one site are compared through
 * GetCorrespondMainUrl, so a move to a backup does not look like a change of server.
 */
#include "wss_link_conf_ctrl.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include <safeclib/safe_str_lib.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "mav_cfg.h"
#include "mav_commonlib.h"
#include "mav_os_adapter.h"
#include "mav_track.h"
#include "solvane_conf_basic.h"
#include "solvane_settings_link.h"

namespace {

/* Bit 0 of the call-capability mask is the only one this client claims. */
constexpr uint32_t kCallCaps = 1;
/* Close reason of the "leave conf judgment" close. */
constexpr uint32_t kCloseLeaveJudgment = 3;

/* The members of CtrlLinkHooks. */
std::atomic<uint32_t (*)(const char *, uint32_t)> g_reportSiteDetect{nullptr};
// May be empty: EstablishSuccess tests the slot before it calls, so the link also works before the
// hooks are set or after they are cleared.
std::atomic<void (*)(ConfBasic *)> g_resubscribe{nullptr};
std::atomic<void (*)(ConfBasic *, InboundMsg *)> g_routeText{nullptr};
std::atomic<uint32_t (*)(const InboundMsg *)> g_siteDetectAnswer{nullptr};

// Last flag posted by SetHeartbeatState, 1 or 0. It sits outside the link object, so ClearConfData
// does not reset it.
uint32_t g_lastHeartbeatFlag = 0;

// Plain functions around the singleton, because the neighbour table holds ordinary function
// pointers and a member function cannot be stored in one.
uint32_t CtrlLinkId(void) { return WssLinkConfCtrl::GetInstance().GetLinkId(); }
void CtrlClearConfData(void) { WssLinkConfCtrl::GetInstance().ClearConfData(); }
void CtrlConfDestroyed(void) { WssLinkConfCtrl::GetInstance().OnConfDestroyed(); }
// The creations that end with their record.
constexpr uint32_t kCreateOprTypes[] = {WSS_OPR_CREATECONF, WSS_OPR_CREATESIMPLECONF};

// Drops the pending join of this handle and ends its waiting creations with CONFCTRL_ERR_NO_CONF.
// A handle with nothing pending gets no event.
void RemoveJoinPending(uint32_t handle)
{
    WssLink::removeOprType(handle, WSS_OPR_JOIN_RTC_CONF);
    // A creation still waiting for its answer ends here: its answer or its
    // time-out would find no conference to report to.
    for (uint32_t type : kCreateOprTypes) {
        if (WssLink::HasPendingOprType(handle, type) != 0) {
            // Removed before the event is posted, so the entry is already gone when the result is
            // handled.
            WssLink::removeOprType(handle, type);
            (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CREATE_CONF_RESULT, handle, CONFCTRL_ERR_NO_CONF, 0, nullptr,
                                         0);
        }
    }
}
void RemoveConfPending(uint32_t handle)
{
    const size_t removed = WssLink::ClearConfOprParamsOf(handle);
    if (removed != 0) {
        CC_INFO("pending operations of the replaced conference dropped:%zu, uiHandle:%u", removed, handle);
    }
}
// Hands out the token through the caller's buffer. A token that does not fit with its NUL gives an
// empty string, not a cut one; a null buffer or size 0 writes nothing.
void ReadAuthToken(char *out, uint32_t size)
{
    std::string t = solvane_GetAuthToken();
    if (out != nullptr && size != 0 && strcpy_s(out, size, t.c_str()) != 0) {
        out[0] = '\0';
    }
    // The local copy is wiped on every path, also when the copy to the caller failed, so the token
    // does not linger in freed memory.
    solvane_WipeString(&t);
}

}  // namespace

void WssLinkConfCtrl::PostWithRequestId(uint32_t eventId, uint32_t result, const char *requestId)
{
    // A null id is sent as an empty string, so the body always holds at least the NUL: null gives
    // length 1, "abc" gives length 4.
    const char *id = requestId != nullptr ? requestId : "";
    (void)CONFCTRL_MSG_PostEvent(eventId, result, 0, 0, id, static_cast<uint32_t>(std::strlen(id) + 1));
}

WssLinkConfCtrl::WssLinkConfCtrl() : WssLink(WSS_KIND_CONF_CTRL, CONFCTRL_WSS_PATH) {}

WssLinkConfCtrl &WssLinkConfCtrl::GetInstance()
{
    // Built on the first call, and C++ makes that first construction thread-safe. This covers the
    // construction only, not later calls on the object.
    static WssLinkConfCtrl instance;
    return instance;
}

void solvane_FillCtrlLinkNeighbours(ConfBasicNeighbours *n)
{
    // Only these six slots are written. The caller must pass a valid table, as n is not tested.
    n->ctrlLinkId = CtrlLinkId;
    n->ctrlLinkClearConfData = CtrlClearConfData;
    n->ctrlLinkConfDestroyed = CtrlConfDestroyed;
    n->removeJoinPending = RemoveJoinPending;
    n->removeConfPending = RemoveConfPending;
    n->readAuthToken = ReadAuthToken;
}

void solvane_SetCtrlLinkHooks(const CtrlLinkHooks *hooks)
{
    // A null argument becomes an empty set, so it clears all four slots instead of leaving the old
    // hooks in place.
    const CtrlLinkHooks h = hooks != nullptr ? *hooks : CtrlLinkHooks{};
    g_reportSiteDetect.store(h.reportSiteDetect, std::memory_order_release);
    g_resubscribe.store(h.resubscribe, std::memory_order_release);
    g_routeText.store(h.routeText, std::memory_order_release);
    g_siteDetectAnswer.store(h.siteDetectAnswer, std::memory_order_release);
}

// ---- server parameters and the addresses of the site

void WssLinkConfCtrl::ConfigServerParam(const WssLinkServerParam *p)
{
    if (p == nullptr) {
        return;
    }
    // Tested before any field is written, so a refused record leaves the stored parameters
    // untouched. bForce does not override this refusal.
    if (CheckFaultRegion(p) != 0) {
        CC_LOG_PRIV(MAV_LOG_ERROR, "server is fault region :%s, not config.", p->server_addr);
        return;
    }
    // Without force the server stays fixed while a conference is in use. An empty stored address
    // is let through, since there is no working server to protect.
    if (p->bForce == 0 && solvane_IsConfBasicInUse() != 0 && m_serverParam.server_addr[0] != '\0') {
        CC_WARN("server not config. bForce: %d", p->bForce);
        return;
    }
    uint32_t errs = 0;
    const char *name = GetLinkName();
    struct Field {
        const char *given;
        char *stored;
        const char *log;
    };
    // Each row pairs a given text with its stored buffer. The array size is lost through the
    // pointer, so the loop below passes 256 and every buffer listed here must hold that many
    // bytes.
    const Field fields[] = {
        {p->server_addr_ipv6, m_serverParam.server_addr_ipv6, "%s: server server_addr_ipv6 has changed %s"},
        {p->backup_server_addr_ipv6, m_serverParam.backup_server_addr_ipv6,
         "%s: server backup_server_addr_ipv6 has changed %s"},
        {p->domain_uri, m_serverParam.domain_uri, "%s: server domain_uri has changed %s"},
        {p->guaranteeHttpProxyIpv4, m_serverParam.guaranteeHttpProxyIpv4,
         "%s: server guaranteeHttpProxyIpv4 has changed %s"},
        {p->guaranteeHttpProxyIpv6, m_serverParam.guaranteeHttpProxyIpv6,
         "%s: server guaranteeHttpProxyIpv6 has changed %s"},
        {p->signalProxyServerAddr, m_serverParam.signalProxyServerAddr,
         "%s: server signalProxyServerAddr has changed %s"},
    };
    // Another site (another region) brings all its addresses: one it lacks
    // is none, never the previous site's. The same site keeps what a
    // record leaves empty.
    const std::string given = p->server_addr;
    // Must be worked out before the base call below replaces the main address. The stored address
    // may already be a backup chosen by AttempOtherUrlInTheSameSite: with main A and backup B in
    // use, a record giving A is still the same site, because B maps back to A.
    const bool otherSite = !given.empty() && given != m_serverParam.server_addr &&
                           given != GetCorrespondMainUrl(m_serverParam.server_addr);
    for (const Field &f : fields) {
        if (otherSite && f.given[0] == '\0' && f.stored[0] != '\0') {
            CC_LOG_PRIV(MAV_LOG_INFO, f.log, name, "(none)");
            f.stored[0] = '\0';
            continue;
        }
        // Reached for an empty given text only when the site is the same or nothing is stored; the
        // test then keeps the stored value.
        if (f.given[0] != '\0' && IsParamChanged(f.stored, f.given) != 0) {
            if (SolvaneCopyField(f.stored, 256, f.given)) {
                CC_LOG_PRIV(MAV_LOG_INFO, f.log, name, f.stored);
            } else {
                ++errs;
            }
        }
    }
    // Unlike the fields in the table, this one is copied without testing whether the given text is
    // empty or changed.
    if (!SolvaneCopyField(m_serverParam.backup_server_addr, sizeof(m_serverParam.backup_server_addr),
                   p->backup_server_addr)) {
        ++errs;
    }
    // The given port is wider than the stored 16 bits, so the range is tested before the cast: 0
    // and anything above 65535 leave the stored port as it was.
    if (p->signalProxyPort != 0 && p->signalProxyPort <= 0xFFFF && p->signalProxyPort != m_serverParam.signalProxyPort) {
        m_serverParam.signalProxyPort = static_cast<uint16_t>(p->signalProxyPort);
    }
    // Main address, port, proxy flags and candidate list: the base's.
    WssLink::ConfigServerParam(p);
    CC_LOG_PRIV(MAV_LOG_INFO, "%s backup server is %s, main site is %s", name, m_serverParam.backup_server_addr,
                GetCorrespondMainUrl(m_serverParam.server_addr).c_str());
    // Has to follow the base call, because the list is built from the main address and port set
    // there.
    InitBackupServerList();
    // The other regions stay candidates whatever server this one moved to.
    if (!m_regionMap.empty()) {
        m_connect.InitConnectionByRegions(m_serverParam.server_addr, m_regionMap);
    }
    // A failed copy does not stop the configuration; the failures are counted and logged once
    // here.
    if (errs != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(errs));
    }
}

// Rebuilds the candidates in the order they will be tried, since AttempOtherUrlInTheSameSite takes
// the first unmarked entry. With IPv6 on and everything set, that is main IPv6, main, guarantee
// IPv6, guarantee IPv4, domain, backup IPv6, backup. All failure marks are lost, as each entry
// starts with failed at 0.
void WssLinkConfCtrl::InitBackupServerList()
{
    m_backupServerList.clear();
    m_guaranteeIps.clear();
    m_serverParam.preferIpv6 = 1;
    bool ipv6 = MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_IPV6_MODE, 0) != 0;
    uint32_t port = m_serverParam.port;
    auto add = [&](const char *addr, uint32_t isDomain, uint32_t isMain) {
        m_backupServerList.push_back({addr, port, isDomain, isMain, 0});
    };
    if (ipv6 && m_serverParam.server_addr_ipv6[0] != '\0') {
        add(m_serverParam.server_addr_ipv6, 0, 1);
    }
    add(m_serverParam.server_addr, 0, 1);
    if (ipv6) {
        AddGuaranteeIp(m_serverParam.guaranteeHttpProxyIpv6);
    }
    AddGuaranteeIp(m_serverParam.guaranteeHttpProxyIpv4);
    if (m_serverParam.domain_uri[0] != '\0') {
        add(m_serverParam.domain_uri, 1, 0);
    }
    if (ipv6 && m_serverParam.backup_server_addr_ipv6[0] != '\0') {
        add(m_serverParam.backup_server_addr_ipv6, 0, 0);
    }
    if (m_serverParam.backup_server_addr[0] != '\0') {
        add(m_serverParam.backup_server_addr, 0, 0);
    }
}

void WssLinkConfCtrl::AddGuaranteeIp(const std::string &addrs)
{
    if (addrs.empty()) {
        return;
    }
    CC_LOG_PRIV(MAV_LOG_INFO, "m_mainUrlAndBackupUrlMap IN m_serverParam.server_addr=%s,  addrs=%s",
                m_serverParam.server_addr, addrs.c_str());
    // Filed under the current main address, which must therefore be set first.
    // GetCorrespondMainUrl reads this map to lead a guarantee address back to its site.
    m_mainUrlAndBackupUrlMap[m_serverParam.server_addr] = addrs;
    std::vector<std::string> parts;
    size_t start = 0;
    // The "<=" lets the piece after the last ';' be taken even when it is empty, and start then
    // passes the size and ends the loop. "a;" has size 2: the pieces are "a" at 0 and "" at 2,
    // then start is 3. Empty pieces are dropped further down, though the logged size counts them.
    while (start <= addrs.size()) {
        size_t end = addrs.find(';', start);
        if (end == std::string::npos) {
            end = addrs.size();
        }
        parts.push_back(addrs.substr(start, end - start));
        start = end + 1;
    }
    CC_INFO("m_backupServerList size=%d", static_cast<int>(parts.size()));
    for (const std::string &part : parts) {
        if (!part.empty()) {
            m_backupServerList.push_back({part, m_serverParam.port, 0, 0, 0});
            m_guaranteeIps.push_back(part);
        }
    }
}

// Returns the main address of the site that addr belongs to, or addr itself when no site is known
// for it. Callers can therefore compare two results directly, but cannot tell from the result
// whether a site was found.
std::string WssLinkConfCtrl::GetCorrespondMainUrl(const std::string &addr) const
{
    if (m_mainUrlAndBackupUrlMap.count(addr) != 0) {
        CC_DBG("find serverAddr");
        return addr;
    }
    // The backup text lists addresses separated by ';': an address belongs
    // to a site only when it is one of them, not a part of one.
    for (const auto &kv : m_mainUrlAndBackupUrlMap) {
        if (addr.empty()) {
            break;
        }
        size_t start = 0;
        while (start <= kv.second.size()) {
            size_t end = kv.second.find(';', start);
            if (end == std::string::npos) {
                end = kv.second.size();
            }
            // Compares the whole piece: in the list "abc;d", "d" matches the second piece, while
            // "ab" matches nothing.
            if (kv.second.compare(start, end - start, addr) == 0) {
                CC_DBG("find serverAddr");
                return kv.first;
            }
            start = end + 1;
        }
    }
    CC_DBG("not find serverAddr");
    return addr;
}

// Returns 1 when another address was chosen for the next attempt, else 0. With A and B listed and
// A marked, B goes into server_addr and the result is 1; once B is marked too, all marks are
// cleared, server_addr goes back to mainUrl and the result is 0, so a later round starts from the
// top.
uint32_t WssLinkConfCtrl::AttempOtherUrlInTheSameSite(const std::string &mainUrl)
{
    BackupServerEntry *idle = nullptr;
    for (BackupServerEntry &e : m_backupServerList) {
        if (e.failed == 0) {
            idle = &e;
            break;
        }
    }
    CC_LOG_PRIV(MAV_LOG_INFO, "idleElement addr: %s", idle != nullptr ? idle->addr.c_str() : "");
    if (idle != nullptr) {
        // With the signal proxy in use no address is switched here, and the marks stay as they
        // are.
        if (m_useConfCtrlSignalProxy != 0) {
            return 0;
        }
        if (idle->isDomain != 0) {
            // A domain entry is only flagged for use and server_addr keeps its value; an IP entry
            // replaces server_addr and clears the flag.
            m_useDomainUri = 1;
            CC_LOG_PRIV(MAV_LOG_INFO, "use %s attempt create confctrl wss", m_serverParam.domain_uri);
        } else {
            m_useDomainUri = 0;
            if (!SolvaneCopyField(m_serverParam.server_addr, sizeof(m_serverParam.server_addr), idle->addr.c_str())) {
                CC_ERR("secure func return err:%d", 1);
            }
            CC_LOG_PRIV(MAV_LOG_INFO, "use %s attempt create confctrl wss", m_serverParam.server_addr);
        }
        return 1;
    }
    for (BackupServerEntry &e : m_backupServerList) {
        e.failed = 0;
    }
    if (!mainUrl.empty() && !SolvaneCopyField(m_serverParam.server_addr, sizeof(m_serverParam.server_addr), mainUrl.c_str())) {
        CC_ERR("secure func return err:%d", 1);
    }
    return 0;
}

void WssLinkConfCtrl::SetUrlFailedFlag(const char *addr, uint32_t flag)
{
    if (addr == nullptr) {
        return;
    }
    // Marks each entry with exactly this text, so an address listed twice is marked in both
    // places. An unlisted address changes nothing.
    for (BackupServerEntry &e : m_backupServerList) {
        if (e.addr == addr) {
            e.failed = flag;
        }
    }
}

uint32_t WssLinkConfCtrl::IsInBackupServerList(const char *addr) const
{
    if (addr == nullptr) {
        return 0;
    }
    for (const BackupServerEntry &e : m_backupServerList) {
        if (e.addr == addr) {
            return 1;
        }
    }
    return 0;
}

// ---- the status machine's hooks

uint32_t WssLinkConfCtrl::NeedReCreateWss(uint32_t, uint32_t tokenChanged, uint32_t isForce)
{
    if (m_serverParam.server_addr[0] == '\0') {
        CC_WARN("server_addr is null");
        return 0;
    }
    // Cleared before the tests below, so a pending wish to shut down on leaving ends here even
    // when the link is kept.
    bLeaveConfNeedShutDown = 0;
    uint32_t status = GetLinkStatus();
    bool busy = status == WEBSOCKET_STATUS_SUCCESS || status == WEBSOCKET_STATUS_CONNECTING ||
                status == WEBSOCKET_STATUS_CREATEING || m_linkDetectStatus == WEBSOCKET_DETECT_STATUS_DETECTING;
    uint32_t linkId = m_subWssInfo.uiWebSocketLinkId;
    // A link that carries a conference is kept even when the token changed; only force gets past
    // this test.
    if (isForce == 0 && linkId != 0 && busy && solvane_GetConfBasicByLinkId(linkId) != nullptr) {
        CC_INFO("conf control websocket has connected and inconf, return");
        return 0;
    }
    std::string mainSite = GetCorrespondMainUrl(m_serverParam.server_addr);
    std::string established = GetCorrespondMainUrl(m_subWssInfo.acServerAddr);
    // Compares sites, not addresses, so a link running on a backup of the same site is not
    // rebuilt. isForce is not looked at here.
    if (tokenChanged == 0 && busy && mainSite == established) {
        CC_LOG_PRIV(MAV_LOG_INFO,
                    "conf control websocket has already start, server not change, return, mainSite : %s, "
                    "establishedAddr : %s",
                    mainSite.c_str(), established.c_str());
        return 0;
    }
    CC_LOG_PRIV(MAV_LOG_INFO,
                "bForce: %d, isTokenChanged: %d, uiWebSocketLinkId: %d, g_confCtrlStatus: %s, m_linkDetectStatus: %s, "
                "acServerAddr: %s, server_addr: %s",
                isForce, tokenChanged, linkId, WssLinkStatusName(status).c_str(),
                WssLinkDetectStatusName(m_linkDetectStatus).c_str(), m_subWssInfo.acServerAddr, m_serverParam.server_addr);
    ChangeCurrentRegionName();
    return 1;
}

uint32_t WssLinkConfCtrl::IsLinkParamChanged(uint32_t tokenChanged, uint32_t isForce)
{
    if (tokenChanged != 0 || isForce != 0) {
        return 1;
    }
    // Compares the plain addresses, not the sites: a move from the main address to a backup counts
    // as a change here, although NeedReCreateWss sees the same site.
    return std::strncmp(m_subWssInfo.acServerAddr, m_serverParam.server_addr, sizeof(m_subWssInfo.acServerAddr)) != 0
               ? 1
               : 0;
}

void WssLinkConfCtrl::EstablishSuccess(const char *requestId, const char *realAddr, uint32_t startTime, uint32_t)
{
    // Destroyed while it started: it stays down, and nobody hears it was up.
    if (EndIfDestroyed()) {
        return;
    }
    const char *addr = realAddr != nullptr ? realAddr : "";
    std::string mainUrl = GetCorrespondMainUrl(m_serverParam.server_addr);
    // The address that really worked is usable again, so its earlier failure mark goes.
    SetUrlFailedFlag(addr, 0);
    CC_LOG_PRIV(MAV_LOG_INFO, "WssLinkConfCtrl established, linkId: %d, mainUrl: %s, server: %s, real use address: %s",
                m_subWssInfo.uiWebSocketLinkId, mainUrl.c_str(), m_serverParam.server_addr, addr);
    uint64_t now = DRAV_GetSysRunTimeEx();
    (void)startTime;
    (void)now;
    track_set_websocket_link_status(0, WEBSOCKET_STATUS_SUCCESS, nullptr);
    m_lastFailedServer.clear();
    StopNoRspRetryTimer(0);
    StopRspRetryTimer();
    m_connect.UpdateConnectStatusSuccess(mainUrl.c_str());
    PostWithRequestId(CONFCTRL_E_EVT_CONFCTRL_WEBSOCKT_LINK_STATUS_NOTIFY, 0, requestId);
    // When the link is to be created anew, the steps below are left to the next success: nothing
    // is bound or subscribed on a link about to be replaced.
    if (CheckReCreateWss(WEBSOCKET_STATUS_SUCCESS, 1) != 0) {
        return;
    }
    // The server forgets the site detection with the link: tell it again.
    auto report = g_reportSiteDetect.load(std::memory_order_acquire);
    if (report != nullptr) {
        (void)report(GetSavedNearbyMediaNodeName().c_str(), 0);
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFCTRL_STATUS_CHANGE, 0, 0, 0, nullptr, 0);
    m_failedStartTime = 0;
    ConfBasic *record = solvane_GetUsedConfBasic();
    if (record == nullptr) {
        return;
    }
    // Set before the subscriptions are sent, because ProcWssMsgRecord looks the conference up by
    // link id when their answers arrive.
    record->uiWebSocketLinkId = m_subWssInfo.uiWebSocketLinkId;
    // A new link is a new session for the server: what was subscribed on the
    // old one is subscribed again.
    auto resubscribe = g_resubscribe.load(std::memory_order_acquire);
    if (resubscribe != nullptr) {
        resubscribe(record);
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_REPORT_SIMCALL_STATUS_CONFRECONNECT, 0, 0, 0, nullptr, 0);
}

void WssLinkConfCtrl::ProcWssMsg(const char *text)
{
    if (text == nullptr) {
        return;
    }
    // Lives only for this call, so the hooks must not keep the pointer they are given.
    InboundMsg msg;
    (void)solvane_ParseInbound(text, &msg);
    ProcWssMsgRecord(&msg);
}

void WssLinkConfCtrl::ProcWssMsgRecord(InboundMsg *msg)
{
    if (msg == nullptr || msg->text == nullptr) {
        return;
    }
    ConfBasic *record = solvane_GetConfBasicByLinkId(m_subWssInfo.uiWebSocketLinkId);
    // Loaded once into a local, so the pointer tested is the pointer called. The record may be
    // null here, and the router must cope with that.
    auto route = g_routeText.load(std::memory_order_acquire);
    // The router decides what it reads without a bound conference.
    if (route != nullptr) {
        route(record, msg);
    }
    auto siteDetect = g_siteDetectAnswer.load(std::memory_order_acquire);
    if (siteDetect != nullptr) {
        (void)siteDetect(msg);
    }
}

void WssLinkConfCtrl::CloseLinkByServer(const WssCloseInfo *info)
{
    if (info == nullptr) {
        return;
    }
    const char *desc = info->pcDesc != nullptr ? info->pcDesc : "";
    const uint32_t reason = info->uiCloseReason;
    CC_LOG_PRIV(MAV_LOG_INFO, "%s: CloseLinkByServer. closeResason:%s, addr: %s", GetLinkName(), desc,
                info->acServerAddr);
    // While the link is being created and has no id yet, there is no current link this close could
    // belong to.
    if (GetLinkStatus() == WEBSOCKET_STATUS_CREATEING && m_subWssInfo.uiWebSocketLinkId == 0) {
        CC_INFO("m_linkStatus is connecting");
        return;
    }
    if (reason == kCloseLeaveJudgment && std::strcmp(desc, "leave conf judgment") == 0) {
        CC_INFO("LeaveConfNeedShutDown: %d", bLeaveConfNeedShutDown);
        // An expected close: whatever ShutdownLink answers, no break event is posted and no retry
        // starts. The flag is cleared only when the shutdown succeeded.
        if (bLeaveConfNeedShutDown != 0) {
            uint32_t closed = info->uiWebSocketLinkId;
            if (ShutdownLink(closed, 1) == 0) {
                CC_INFO("shutdown, linkId: %u, m_subWssInfo.uiWebSocketLinkId: %u, reason:%u", closed,
                        m_subWssInfo.uiWebSocketLinkId, reason);
                CloseWssLinkLog(reason, desc, info->acServerAddr);
                m_subWssInfo.uiWebSocketLinkId = 0;
                bLeaveConfNeedShutDown = 0;
            } else {
                CC_WARN("no need shutdown, uiLinkId: %u, m_subWssInfo.uiWebSocketLinkId: %u", closed,
                        m_subWssInfo.uiWebSocketLinkId);
            }
            return;
        }
        // The module did not ask to leave: the connection is gone all the
        // same and is retried like any other lost link.
    }
    if (reason == MAV_WS_CLOSE_REFUSED || reason == MAV_WS_CLOSE_PROXY_FAILED) {
        // For these two reasons the base handling takes the place of the shutdown, break event and
        // timer steps below.
        WssLink::CloseLinkByServer(info);
        if (info->acServerAddr[0] != '\0') {
            SetUrlFailedFlag(info->acServerAddr, 1);
        }
        // A refused upgrade or a proxy that refused the tunnel is a failed
        // link now, not once the response timer retries it.
        PostWithRequestId(CONFCTRL_E_EVT_CONFCTRL_WEBSOCKT_LINK_STATUS_NOTIFY, kErrLinkFailed, info->requestId);
        return;
    }
    // The manager hands over closes of the current link only: it is gone
    // whether or not the client still had anything to release.
    if (ShutdownLink(m_subWssInfo.uiWebSocketLinkId, 1) != 0) {
        CC_WARN("no need shutdown, uiLinkId: %u, m_subWssInfo.uiWebSocketLinkId: %u", info->uiWebSocketLinkId,
                m_subWssInfo.uiWebSocketLinkId);
    }
    CC_LOG_PRIV(MAV_LOG_INFO, "shutdown, linkId: %u, m_subWssInfo.uiWebSocketLinkId: %u, reason:%u, requestId:%s, "
                "addr:%s", info->uiWebSocketLinkId, m_subWssInfo.uiWebSocketLinkId, reason, info->requestId,
                info->acServerAddr);
    CloseWssLinkLog(reason, desc, info->acServerAddr);
    if (solvane_IsConfBasicInUse() != 0) {
        // The server forgot the subscriptions with the link.
        ConfBasic *record = solvane_GetUsedConfBasic();
        if (record != nullptr) {
            record->bSubscribed = 0;
        }
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONF_CTRL_BREAK_RESULT, kErrLinkFailed, 1, 0, nullptr, 0);
    }
    // Cleared only now, as the shutdown and the logs above still need the id. With 0,
    // NeedReCreateWss no longer takes the link for one that carries a conference.
    m_subWssInfo.uiWebSocketLinkId = 0;
    if (reason == MAV_WS_CLOSE_AUTH_FAILED) {
        // Refused credentials are not retried: the application must act.
        // The start-up's no-response timer would start the link again with
        // the same credentials, so it goes too (its counters stay).
        StopRetryTimer();
        StopNoRspRetryTimer(1);
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_WEBSOCKET_AUTH_FAIL, m_linkType, 0, 0, nullptr, 0);
    } else {
        StopNoRspRetryTimer(1);
        StartRetryTimer();
    }
    WssLinkCreateFailedProc(info->requestId, info->acServerAddr);
    if (info->acServerAddr[0] != '\0') {
        SetUrlFailedFlag(info->acServerAddr, 1);
    }
}

void WssLinkConfCtrl::GenerateSubscribeUrl(char *buffer, uint32_t size)
{
    if (buffer == nullptr || size == 0) {
        return;
    }
    int n = std::snprintf(buffer, size, "%s?callCaps=%u", m_urlPath.c_str(), kCallCaps);
    // snprintf returns the full length without the NUL, so a length equal to size is already cut.
    // An empty text is left instead of a shortened address.
    if (n < 0 || static_cast<uint32_t>(n) >= size) {
        buffer[0] = '\0';
        CC_ERR("secure func return err:%d", n);
    }
}

void WssLinkConfCtrl::SetHeartbeatState(uint32_t state)
{
    if (state == m_heartbeatState) {
        return;
    }
    CC_INFO("heartbeat %d to %d", m_heartbeatState, state);
    m_heartbeatState = state;
    // State 2 gives flag 0, any other state gives 1.
    uint32_t flag = state != 2 ? 1 : 0;
    // Changes between states with the same flag are not repeated: from 2 to 1 posts flag 1, from 1
    // to 3 posts nothing, from 3 back to 2 posts 0. While the last flag is 0, each state change is
    // posted.
    if (g_lastHeartbeatFlag == 0 || g_lastHeartbeatFlag != flag) {
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_HEARTBEAT_NOTIFY, flag, 0, 0, nullptr, 0);
        g_lastHeartbeatFlag = flag;
    }
}

// ---- conference state

void WssLinkConfCtrl::ClearConfData()
{
    // The current region, the saved site detection and the address lists outlive the conference;
    // only the fault and switch state goes.
    CC_INFO("clear conf data");
    m_faultRegions.clear();
    m_switchRegionName.clear();
    m_isSwitchedByFaultRegion = false;
    // Lost heartbeats are reported to telemetry a few times per conference.
    m_heartbeatTimeoutCount = 0;
}

void WssLinkConfCtrl::OnConfDestroyed()
{
    ClearConfData();
    // State 2 posts flag 0, unless the link was already in that state.
    SetHeartbeatState(2);
}

void WssLinkConfCtrl::GetCurrentRegionName(char out[64]) const
{
    // The array size in the parameter is not enforced by the language: the caller must supply 64
    // bytes. A name longer than 63 characters comes back empty.
    if (strcpy_s(out, 64, m_currentRegionName.c_str()) != 0) {
        out[0] = '\0';
        CC_ERR("secure func return err:%d", 1);
    }
}

void WssLinkConfCtrl::SetCurrentRegion(const std::string &name)
{
    m_currentRegionName = name;
    // The lock guards only the snapshot, which the application's thread reads. m_currentRegionName
    // belongs to the worker and is written without it, so other threads must not read it.
    std::lock_guard<std::mutex> g(m_regionSnapshotMu);
    if (strcpy_s(m_regionSnapshot, sizeof(m_regionSnapshot), name.c_str()) != 0) {
        m_regionSnapshot[0] = '\0';
        CC_ERR("secure func return err:%d", 1);
    }
}

void WssLinkConfCtrl::ReadCurrentRegionNameSnapshot(char out[64]) const
{
    std::lock_guard<std::mutex> g(m_regionSnapshotMu);
    // Copies all 64 bytes. The text always ends in a NUL, because the buffer starts zeroed and
    // SetCurrentRegion empties it when a name does not fit.
    std::memcpy(out, m_regionSnapshot, sizeof(m_regionSnapshot));
}

void WssLinkConfCtrl::ChangeCurrentRegionName()
{
    const std::string server = m_serverParam.server_addr;
    const std::string mainUrl = GetCorrespondMainUrl(server);
    for (const auto &kv : m_regionMap) {
        const std::string addr = SolvaneFieldText(kv.second.confCtrlServer.server_addr);
        // The link may be running on a guarantee address that no region lists, so the site's main
        // address is accepted too. The first match in name order wins; without a match the former
        // name stays.
        if (addr == server || (!mainUrl.empty() && addr == mainUrl)) {
            SetCurrentRegion(kv.first);
            CC_LOG_PRIV(MAV_LOG_INFO, "current region name: %s, server: %s", kv.first.c_str(), server.c_str());
            return;
        }
    }
    CC_INFO("no region name");
}

uint32_t WssLinkConfCtrl::CheckFaultRegion(const WssLinkServerParam *param)
{
    if (param == nullptr) {
        return 0;
    }
    const std::string addr = SolvaneFieldText(param->server_addr);
    for (const auto &kv : m_regionMap) {
        if (SolvaneFieldText(kv.second.confCtrlServer.server_addr) != addr) {
            // The search goes on after a region that is not faulty, since several regions may
            // share one address and any faulty one among them is enough.
            continue;
        }
        for (const std::string &f : m_faultRegions) {
            if (f == kv.first) {
                CC_ERR("region is fault. fault region: %s", kv.first.c_str());
                return 1;
            }
        }
    }
    return 0;
}

void WssLinkConfCtrl::SaveSiteDetectInfo(const std::string &nearby, const std::string &detect)
{
    // Kept beyond this link, as EstablishSuccess sends the nearby text to the server again after
    // each reconnection.
    m_nearbyMediaNodeName = nearby;
    m_detectResultNodeName = detect;
}

void WssLinkConfCtrl::UpdateLeaveConfNeedShutDown(uint32_t flag)
{
    CC_INFO("update bLeaveConfNeedShutDown: %d", flag);
    // Holds until CloseLinkByServer has shut the link down on leaving or NeedReCreateWss runs with
    // a server address set.
    bLeaveConfNeedShutDown = flag;
}
