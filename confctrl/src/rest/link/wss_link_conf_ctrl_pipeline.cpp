/* Pipeline probing of the control link: before it connects, the detection
 * layer is asked which candidate address of the site answers (and, with two
 * regions, whether the other region does), and the link connects to that
 * one. The probe callbacks run on the detection layer's thread and only post
 * the result; everything else here runs on the worker. */
#include <cstring>
#include <string>

#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "confctrl_toolbox.h"
#include "mav_cfg.h"
#include "mav_websocket.h"
#include "solvane_conf_basic.h"
#include "solvane_settings.h"
#include "wss_link_conf_ctrl.h"

namespace {

constexpr const char *kProbePath = "v1/mmc/control/reliability/probing";
// Sixth value of a probe target: StartPipeLineDetect sends 0 and StartAnotherRegionPipeLineDetect
// sends 2, while both use the same path.
constexpr uint32_t kKindOwnSite = 0;
constexpr uint32_t kKindOtherRegion = 2;
constexpr uint32_t kTargetWord = 20;

// The struct size travels with the result so that the worker handler can refuse a body too short
// to be read as a PipelineDetectResult. A null result posts nothing, so the link gets no answer
// from such a call.
void OnOwnSiteResult(const PipelineDetectResult *result)
{
    if (result != nullptr) {
        (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_CONFCTRL_PIPELINE_DETECT_NOTIFY, 0, 0, 0, result,
                                        sizeof(*result));
    }
}

// Posts under a different message type than OnOwnSiteResult, because the two answers are checked
// against different request numbers: m_anotherRegionRequestSn here, m_requestSn there.
void OnOtherRegionResult(const PipelineDetectResult *result)
{
    if (result != nullptr) {
        (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_CONFCTRL_ANOTHRT_REGION_PIPELINE_DETECT_NOTIFY, 0, 0, 0,
                                        result, sizeof(*result));
    }
}

std::string NewProbeId()
{
    // Zero-filled beforehand, so the buffer is still terminated text if the generator writes
    // nothing; its return value is not looked at.
    char sn[WSS_REQUEST_ID_LEN] = {0};
    (void)mav_websocket_gen_sequence(sn, sizeof(sn));
    return SolvaneFieldText(sn);
}

/* Sends the request with the module's TLS settings; the decrypted copy in
 * the request is wiped whatever the outcome. */
uint32_t SendProbe(PipelineDetectRequest *request)
{
    // Without usable TLS settings the request is not sent at all, and the decryption error becomes
    // the return value. PreCreateWssLink takes a non-zero value from its own probe as the cue to
    // connect directly.
    uint32_t ret = solvane_DecryptStoredTls(&request->tls);
    if (ret != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(ret));
    } else {
        ret = mav_server_state_detect(*request);
    }
    (void)memset_s(&request->tls, sizeof(request->tls), 0, sizeof(request->tls));
    return ret;
}

/* A result body as posted: read within its 324 bytes. */
std::string ResultSn(const PipelineDetectResult *r) { return SolvaneFieldText(r->sn); }
std::string ResultUri(const PipelineDetectResult *r) { return SolvaneFieldText(r->serverUri); }

}  // namespace

// Probing pays off only when there is a choice of address. A signal proxy rules it out first; IPv6
// mode with an IPv6 address gives at least two candidates (IPv6 and IPv4); otherwise it depends on
// whether guarantee addresses exist besides the server address.
bool WssLinkConfCtrl::GetNeedDetectBestAddr() const
{
    if (m_useConfCtrlSignalProxy != 0) {
        CC_INFO("useConfCtrlSignalProxy=%d", m_useConfCtrlSignalProxy);
        return false;
    }
    if (MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_IPV6_MODE, 0) != 0 && m_serverParam.server_addr_ipv6[0] != '\0') {
        return true;
    }
    return !m_guaranteeIps.empty();
}

// Either starts a probe or connects at once. A return of 0 does not mean connected: it can also
// mean that a usable link was kept, or that a probe is running and ProcPipelineDetectResult will
// create the link later from m_createRequest.
uint32_t WssLinkConfCtrl::PreCreateWssLink(const WssCreateRequest *req)
{
    if (req == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    const bool needDetect = GetNeedDetectBestAddr();
    CC_INFO("m_linkStatus=%d, isForce=%d, isTokenChanged=%d, m_subWssInfo.uiWebSocketLinkId=%u, needDetect = %d",
            GetLinkStatus(), req->isForce, req->tokenChanged, m_subWssInfo.uiWebSocketLinkId, needDetect ? 1 : 0);
    const bool ipv6 = MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_IPV6_MODE, 0) != 0;
    // A request arriving during a probe starts no second one. Its flags are merged into
    // m_createRequest, which the result handler reads; for example, a stored isForce of 0 and a
    // new one of 1 give 1, and a later 0 does not take that back.
    if (m_linkDetectStatus == WEBSOCKET_DETECT_STATUS_DETECTING || !needDetect) {
        if (m_linkDetectStatus == WEBSOCKET_DETECT_STATUS_DETECTING) {
            // The probe's creation takes the strongest of the requests.
            m_createRequest.isForce = (req->isForce != 0 || m_createRequest.isForce != 0) ? 1 : 0;
            m_createRequest.tokenChanged = (req->tokenChanged != 0 || m_createRequest.tokenChanged != 0) ? 1 : 0;
        }
    } else {
        const uint32_t status = GetLinkStatus();
        const uint32_t linkId = m_subWssInfo.uiWebSocketLinkId;
        // An unforced request leaves a link alone that is up or on its way up, provided its id
        // still belongs to a known conference record. This return comes before tokenChanged is
        // looked at, so a changed token alone does not replace such a link.
        if (req->isForce == 0 && linkId != 0 && solvane_GetConfBasicByLinkId(linkId) != nullptr &&
            (status == WEBSOCKET_STATUS_SUCCESS || status == WEBSOCKET_STATUS_CONNECTING ||
             status == WEBSOCKET_STATUS_CREATEING)) {
            CC_INFO("conf control websocket has connected and inconf, return");
            return 0;
        }
        // Both addresses are mapped to their main site before the comparison, so it is the sites
        // that are compared and not the literal address strings.
        const std::string mainSite = GetCorrespondMainUrl(m_serverParam.server_addr);
        const std::string established = GetCorrespondMainUrl(m_subWssInfo.acServerAddr);
        CC_LOG_PRIV(MAV_LOG_INFO,
                    "mainSite=%s, ipv6addr=%s, establishedAddr=%s, backupIPv6=%s, m_serverParam.server_addr=%s, "
                    "m_serverParam.signalProxyServerAddr=%s, m_serverParam.signalProxyPort=%u, "
                    "m_subWssInfo.acServerAddr=%s",
                    mainSite.c_str(), m_serverParam.server_addr_ipv6, established.c_str(),
                    m_serverParam.backup_server_addr_ipv6, m_serverParam.server_addr,
                    m_serverParam.signalProxyServerAddr, m_serverParam.signalProxyPort, m_subWssInfo.acServerAddr);
        // An existing link is closed before probing when the request is forced, the token changed
        // or the link belongs to another site. The id and status are reset right away, so that the
        // later steps no longer see the old link as current.
        if (linkId != 0 && (req->isForce != 0 || req->tokenChanged != 0 || established != mainSite)) {
            CC_INFO("%s: websocket has already start, destory it", GetLinkName());
            (void)ShutdownLink(linkId, 0);
            m_subWssInfo.uiWebSocketLinkId = 0;
            SetStatus(WEBSOCKET_STATUS_BE_CLOSEED);
        }
        // The candidate list is rebuilt for each probe; entries left over from a previous
        // configuration would otherwise be probed as well.
        m_detectUris.clear();
        const std::string v6 = m_serverParam.server_addr_ipv6;
        const std::string v4 = m_serverParam.server_addr;
        auto add = [&](const std::string &uri) {
            // The main flag follows the address family in use. With IPv6 on and addresses v6, v4
            // and one guarantee address, the flags are 1, 0, 0; with IPv6 off, v6 is not added and
            // v4 gets the 1. The comparison is by text, so a guarantee address equal to the main
            // one is flagged too.
            const bool isMain = ipv6 ? uri == v6 : uri == v4;
            m_detectUris.push_back({uri, static_cast<uint8_t>(isMain ? 1 : 0)});
        };
        if (ipv6 && !v6.empty()) {
            add(v6);
        }
        add(v4);
        for (const std::string &ip : m_guaranteeIps) {
            add(ip);
        }
        // Kept as a copy because the caller's request need not outlive this call, while the link
        // is created only when the probe result arrives.
        m_createRequest = *req;
        // The other region is probed first to give its answer a head start:
        // ProcPipelineDetectResult does not wait for it and uses whatever m_isAnotherRegionOk
        // holds by then. A failure of this probe does not hold up the one for the own site.
        if (MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_MNG_LINK_OFF, -1) == 1 && m_useConfCtrlSignalProxy == 0) {
            StartAnotherRegionPipeLineDetect();
        }
        if (StartPipeLineDetect() == 0) {
            // Setting the state after the send is in time, because the callback merely posts the
            // answer and this worker handles it after the present call returns. If the send fails,
            // control falls through to the direct connection below.
            m_linkDetectStatus = WEBSOCKET_DETECT_STATUS_DETECTING;
            return 0;
        }
    }
    CC_LOG_PRIV(MAV_LOG_INFO,
                "direct connect mainSite=%s, ipv6addr=%s, establishedAddr=%s, backupIPv6=%s, "
                "m_serverParam.server_addr=%s, m_serverParam.signalProxyServerAddr=%s, "
                "m_serverParam.signalProxyPort=%u, m_subWssInfo.acServerAddr=%s",
                GetCorrespondMainUrl(m_serverParam.server_addr).c_str(), m_serverParam.server_addr_ipv6,
                GetCorrespondMainUrl(m_subWssInfo.acServerAddr).c_str(), m_serverParam.backup_server_addr_ipv6,
                m_serverParam.server_addr, m_serverParam.signalProxyServerAddr, m_serverParam.signalProxyPort,
                m_subWssInfo.acServerAddr);
    return CreateWssLink(req);
}

// Sends one request holding all the candidates of m_detectUris, so that list must be filled first.
// Returns 0 once the request is handed over; the answer comes back through OnOwnSiteResult.
uint32_t WssLinkConfCtrl::StartPipeLineDetect()
{
    CC_INFO("In");
    PipelineDetectRequest request;
    request.callback = OnOwnSiteResult;
    for (const DetectUri &u : m_detectUris) {
        request.targets.push_back({u.uri, m_serverParam.port, m_useConfCtrlSignalProxy, u.isMain, kProbePath,
                                   kKindOwnSite, kTargetWord});
    }
    // The new number replaces the old one before the send, which makes ProcPipelineDetectResult
    // drop answers that still belong to an earlier probe.
    m_requestSn = NewProbeId();
    request.sn = m_requestSn;
    return SendProbe(&request);
}

// Probes the other of exactly two regions; with one, three or more there is no single counterpart
// and nothing is sent. The region name found here is kept in m_strAnotherRegionName, where
// LocalSwitchRegion looks it up.
void WssLinkConfCtrl::StartAnotherRegionPipeLineDetect()
{
    CC_INFO("In");
    if (m_regionMap.size() != 2) {
        return;
    }
    const std::string own = SolvaneFieldText(m_regionName);
    const RegionParam *other = nullptr;
    for (const auto &kv : m_regionMap) {
        if (kv.first != own) {
            other = &kv.second;
            m_strAnotherRegionName = kv.first;
            break;
        }
    }
    if (other == nullptr) {
        return;
    }
    const ConfServerParam &c = other->confCtrlServer;
    const bool ipv6 = MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_IPV6_MODE, 0) != 0;
    PipelineDetectRequest request;
    request.callback = OnOtherRegionResult;
    // The region's own port when it names one: its servers need not listen
    // where this site's do.
    const uint32_t port = c.port != 0 ? c.port : m_serverParam.port;
    auto add = [&](const std::string &uri, uint32_t isMain) {
        request.targets.push_back({uri, port, m_useConfCtrlSignalProxy, isMain, kProbePath, kKindOtherRegion,
                                   kTargetWord});
    };
    // IPv6 takes the main flag only if the mode is on and the region has such an address. With all
    // four addresses set the order is IPv6 (1), IPv4 (0), IPv6 guarantee (0), IPv4 guarantee (0);
    // with the mode off it is IPv4 (1), IPv4 guarantee (0).
    const bool v6 = ipv6 && c.server_addr_ipv6[0] != '\0';
    if (v6) {
        add(SolvaneFieldText(c.server_addr_ipv6), 1);
    }
    add(SolvaneFieldText(c.server_addr), v6 ? 0 : 1);
    if (ipv6 && c.guaranteeHttpProxyIpv6[0] != '\0') {
        add(SolvaneFieldText(c.guaranteeHttpProxyIpv6), 0);
    }
    add(SolvaneFieldText(c.guaranteeHttpProxyIpv4), 0);
    CC_INFO("list size: %u", static_cast<uint32_t>(request.targets.size()));
    // The previous outcome is forgotten before the new probe goes out. Otherwise an old success
    // could send the link to the other region while the new answer is still pending.
    m_isAnotherRegionOk = 0;
    m_strAnotherRegionAddr.clear();
    m_anotherRegionRequestSn = NewProbeId();
    request.sn = m_anotherRegionRequestSn;
    (void)SendProbe(&request);
}

// Stores the outcome and does not switch by itself; ProcPipelineDetectResult decides when the own
// site's answer is in. An answer that arrives after that decision has no effect on it.
uint32_t WssLinkConfCtrl::ProcAnotherRegionPipelineDetectResult(const PipelineDetectResult *result)
{
    if (result == nullptr) {
        CC_ERR("pstParam is null");
        return 1;
    }
    if (m_anotherRegionRequestSn.empty() || ResultSn(result) != m_anotherRegionRequestSn) {
        CC_WARN("ignore unmatched sn");
        return 1;
    }
    m_isAnotherRegionOk = result->server_is_ok != 0 ? 1 : 0;
    m_strAnotherRegionAddr = ResultUri(result);
    CC_LOG_PRIV(MAV_LOG_INFO, "result: %u, m_strAnotherRegionAddr:%s", m_isAnotherRegionOk,
                m_strAnotherRegionAddr.c_str());
    return 0;
}

// Ends the probe in flight: takes over the address that answered, tries the other region if the
// own site is down, and otherwise creates the link with the stored request. Returns 1 for a null
// or unmatched result, and the creation's code when it connects.
uint32_t WssLinkConfCtrl::ProcPipelineDetectResult(const PipelineDetectResult *result)
{
    if (result == nullptr) {
        CC_ERR("pstParam is null");
        return 1;
    }
    const std::string sn = ResultSn(result);
    const std::string uri = ResultUri(result);
    CC_LOG_PRIV(MAV_LOG_INFO, "confctrl: requestId=%s, serverUri=%s, isForce=%d, isTokenChanged=%d", sn.c_str(),
                uri.c_str(), m_createRequest.isForce, m_createRequest.tokenChanged);
    // Only the answer to the probe in flight may end it: a late answer of an
    // older probe (or of one the link forgot when it was destroyed) is
    // dropped before it touches the probing state.
    if (m_requestSn.empty() || sn != m_requestSn) {
        CC_WARN("ignore unmatched sn");
        return 1;
    }
    // A number is good for one answer. Once cleared, a repeated answer to the same probe fails the
    // check above instead of creating the link twice.
    m_requestSn.clear();
    // The link may have come up while the probe was running. With neither a forced request nor a
    // new token among the merged ones, it is kept and just the status change is reported.
    if (GetLinkStatus() == WEBSOCKET_STATUS_SUCCESS && m_createRequest.isForce == 0 &&
        m_createRequest.tokenChanged == 0) {
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFCTRL_STATUS_CHANGE, 0, 0, 0, nullptr, 0);
        m_linkDetectStatus = WEBSOCKET_DETECT_STATUS_NONE;
        CC_INFO("link established, no need rerecreate");
        return 0;
    }
    m_linkDetectStatus = WEBSOCKET_DETECT_STATUS_DETECT_FINISH;
    if (!uri.empty() && m_useConfCtrlSignalProxy == 0) {
        // The answering address is adopted only if IsInBackupServerList finds it; otherwise
        // server_addr stays as configured and the connection below uses that.
        const uint32_t hasFound = IsInBackupServerList(uri.c_str());
        CC_INFO("hasFound=%d, m_useConfCtrlSignalProxy=%d", hasFound, m_useConfCtrlSignalProxy);
        if (hasFound != 0) {
            if (strcpy_s(m_serverParam.server_addr, sizeof(m_serverParam.server_addr), uri.c_str()) != 0) {
                CC_ERR("secure func return err:%d", 1);
            }
            m_serverParam.preferIpv6 = 0;
        }
    }
    CC_INFO("server_is_ok=%d, m_isAnotherRegionOk=%u", result->server_is_ok, m_isAnotherRegionOk);
    // The order of the conditions matters, as LocalSwitchRegion acts and does not just test. It
    // runs only if the own site failed and the other region answered. On 1 it has already called
    // CreateWssLink, so returning here avoids a second creation; on 0 the own site is tried in
    // spite of the failed probe.
    if (result->server_is_ok == 0 && m_isAnotherRegionOk == 1 && LocalSwitchRegion() == 1) {
        CC_INFO("switch success");
        return 0;
    }
    // Reopens the gate that SwitchRegionByFaultRegions checks first. The return after a successful
    // local switch does not come past here.
    SetSupportSwitchRegion(1);
    const uint32_t ret = CreateWssLink(&m_createRequest);
    if (m_createRequest.isForce != 0) {
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFCTRL_STATUS_CHANGE, 0, 0, 0, nullptr, 0);
    }
    return ret;
}

// Moves this link to the other region at the address its probe found, and creates the link
// directly instead of posting a request as SwitchRegion can. Returns 0 with nothing changed if the
// region is unknown, a proxy is in use or no address was found; 1 means the switch was made,
// whatever CreateWssLink returned.
uint32_t WssLinkConfCtrl::LocalSwitchRegion()
{
    CC_LOG_PRIV(MAV_LOG_INFO, "current region:%s , targetAddr: %s anotherRegion: %s", m_currentRegionName.c_str(),
                m_strAnotherRegionAddr.c_str(), m_strAnotherRegionName.c_str());
    auto it = m_regionMap.find(m_strAnotherRegionName);
    if (it == m_regionMap.end() || it->second.confCtrlServer.server_addr[0] == '\0') {
        CC_ERR("region name not exist: %s", m_strAnotherRegionName.c_str());
        return 0;
    }
    if (m_useConfCtrlSignalProxy != 0 || m_strAnotherRegionAddr.empty()) {
        CC_WARN("dont need switch!");
        return 0;
    }
    const RegionParam &region = it->second;
    const SignalProxyFlags &f = region.signalProxyFlags;
    WssLinkServerParam sp{};
    ConstructConfigWsslinkServerParam(&region.confCtrlServer, f.useRegionProxy, f.useConfCtrlSignalProxy,
                                      f.useWebsocketSignalProxy, &sp, 0);
    // The order is essential: the region's whole parameter set goes in first, then the probed
    // address is written over server_addr. The other way round, the configuration call could
    // replace the address that is known to answer.
    ConfigServerParam(&sp);
    SetCurrentRegion(m_strAnotherRegionName);
    if (strcpy_s(m_serverParam.server_addr, sizeof(m_serverParam.server_addr), m_strAnotherRegionAddr.c_str()) != 0) {
        CC_ERR("secure func return err:%d", 1);
    }
    m_serverParam.preferIpv6 = 0;
    CC_INFO("switch success!");
    (void)CreateWssLink(&m_createRequest);
    if (m_createRequest.isForce != 0) {
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFCTRL_STATUS_CHANGE, 0, 0, 0, nullptr, 0);
    }
    return 1;
}

// ---- worker handlers of the probe results

uint32_t solvane_ProcConfctrlPipelineDetectNotify(uint32_t, uint32_t, uint32_t, void *body, uint32_t bodyLen)
{
    // The body is read as a struct, so a message shorter than that is refused before the cast.
    // Longer ones are accepted and the rest is ignored.
    if (body == nullptr || bodyLen < sizeof(PipelineDetectResult)) {
        CC_ERR("msginfo is null");
        return CONFCTRL_ERR_PARAM;
    }
    return WssLinkConfCtrl::GetInstance().ProcPipelineDetectResult(static_cast<const PipelineDetectResult *>(body));
}

uint32_t solvane_ProcConfctrlAnotherRegionPipelineDetectNotify(uint32_t, uint32_t, uint32_t, void *body,
                                                               uint32_t bodyLen)
{
    // Same size rule as for the own site's answer, since this body is cast to the same struct.
    if (body == nullptr || bodyLen < sizeof(PipelineDetectResult)) {
        CC_ERR("msginfo is null");
        return CONFCTRL_ERR_PARAM;
    }
    return WssLinkConfCtrl::GetInstance().ProcAnotherRegionPipelineDetectResult(
        static_cast<const PipelineDetectResult *>(body));
}
