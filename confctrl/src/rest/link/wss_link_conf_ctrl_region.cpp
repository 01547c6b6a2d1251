/* Region switching of the control link: the relation regions the
 * application gives, the faulty regions the servers report, a failed
 * connection moving on to the next address of the site or to another
 * region, and the move of the signalling links there. Worker thread, except
 * the application's direct region calls (the name read from its locked
 * copy, a switch carried to the worker). */
#include <atomic>
#include <cstring>
#include <mutex>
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
#include "mav_os_adapter.h"
#include "mav_track.h"
#include "solvane_conf_basic.h"
#include "wss_link_conf_ctrl.h"

namespace {

// Reasons for a switch: NeedSwitchRegion reports 14 outside a conference and 17 inside one. 16 is
// special in SwitchRegionByFaultRegions, where it allows a switch even though the current region
// is not listed as faulty.
constexpr uint32_t kReasonBeforeConf = 14;
constexpr uint32_t kReasonInConf = 17;
constexpr uint32_t kReasonPushedRegion = 16;

}  // namespace

void WssLinkConfCtrl::ResetRegionsForTest()
{
    m_regionMap.clear();
    m_regionName[0] = '\0';
    SetCurrentRegion("");
    ClearConfData();
    // Both durations are in seconds; NeedSwitchRegion multiplies them by 1000 before comparing
    // them with the clock.
    m_inConfRetryDuration = 3600;
    m_beforeConfRetryDuration = 60;
    // With this flag at 0, failed connections do not lead to another region until
    // UpdateShouldSwitchRegion sets it. Switches by fault regions depend on the other flag, which
    // starts at 1.
    m_shouldSwitchRegion = 0;
    m_bSupportSwitchRegion = 1;
    m_detectUris.clear();
    m_anotherRegionRequestSn.clear();
    m_isAnotherRegionOk = 0;
    m_strAnotherRegionAddr.clear();
    m_strAnotherRegionName.clear();
    m_mainUrlAndBackupUrlMap.clear();
}

// An empty name keeps the earlier one. A name too long for the field leaves it empty rather than
// cut short, because a shortened name could match the wrong region or none in the comparison with
// the map keys.
void WssLinkConfCtrl::ConfigRegionName(const std::string &name)
{
    if (name.empty()) {
        return;
    }
    if (strcpy_s(m_regionName, sizeof(m_regionName), name.c_str()) != 0) {
        m_regionName[0] = '\0';
        CC_ERR("secure func return err:%d", 1);
        return;
    }
    CC_INFO("regionName %s", m_regionName);
}

// Rebuilds the region map and the backup addresses from the application's records. It returns
// before touching the map if there is no current region name, or if the call is unforced while a
// conference is in use and a server is already set. A null array counts as zero records and leaves
// the map empty.
void WssLinkConfCtrl::ConfigRelationRegionParam(const char *currentRegionName, const RegionParam *regions,
                                                uint16_t count, uint32_t force)
{
    if (currentRegionName == nullptr || currentRegionName[0] == '\0') {
        CC_INFO("current region name is null");
        return;
    }
    // Replacing the regions under a running conference could pull away the one it is connected to,
    // so that takes force.
    if (force == 0 && solvane_IsConfBasicInUse() != 0 && m_serverParam.server_addr[0] != '\0') {
        CC_WARN("server not config. reason: %d", 14);
        return;
    }
    CC_INFO("current region name: %s", currentRegionName);
    m_regionMap.clear();
    // The start parameters hold ten records: a larger count reads no further.
    uint32_t n = regions != nullptr ? count : 0;
    if (n > CONFCTRL_MAX_REGION_NUM) {
        CC_WARN("region count %u clamped to %u", n, static_cast<uint32_t>(CONFCTRL_MAX_REGION_NUM));
        n = CONFCTRL_MAX_REGION_NUM;
    }
    const bool ipv6 = MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_IPV6_MODE, 0) != 0;
    for (uint32_t i = 0; i < n; ++i) {
        const RegionParam &r = regions[i];
        const ConfServerParam &c = r.confCtrlServer;
        if (r.regionName[0] == '\0') {
            // A record without a name can never be switched to, and would
            // keep every region from counting as faulty.
            continue;
        }
        // Builds one list separated by semicolons, IPv6 addresses first. With IPv6 on the order is
        // backup v6, guarantee v6, backup v4, guarantee v4; with it off only the last two appear.
        // An empty field still leaves its separator, so a reader must cope with empty entries.
        std::string backup;
        if (ipv6) {
            backup =
                SolvaneFieldText(c.backup_server_addr_ipv6) + ";" + SolvaneFieldText(c.guaranteeHttpProxyIpv6) + ";";
        }
        backup += SolvaneFieldText(c.backup_server_addr) + ";" + SolvaneFieldText(c.guaranteeHttpProxyIpv4);
        // Keyed by the region's main server address and not by its name; of two records with the
        // same address, the later one's list stays.
        m_mainUrlAndBackupUrlMap[SolvaneFieldText(c.server_addr)] = backup;
        RegionParam copy = r;
        // The stored copy is always terminated, so code that reads the name as plain text stays
        // inside the field even if the given record fills it completely.
        copy.regionName[sizeof(copy.regionName) - 1] = '\0';
        (void)m_regionMap.emplace(SolvaneFieldText(r.regionName), copy);
        CC_LOG_PRIV(MAV_LOG_INFO,
                    "relation region name: %s, server: %s, backupserver:%s, guaranteeHttpProxyIpv4:%s, "
                    "guaranteeHttpProxyIpv6:%s",
                    SolvaneFieldText(r.regionName).c_str(), SolvaneFieldText(c.server_addr).c_str(),
                    SolvaneFieldText(c.backup_server_addr).c_str(), SolvaneFieldText(c.guaranteeHttpProxyIpv4).c_str(),
                    SolvaneFieldText(c.guaranteeHttpProxyIpv6).c_str());
    }
    // Has to follow the loop, since the connection list is built from the finished map.
    m_connect.InitConnectionByRegions(m_serverParam.server_addr, m_regionMap);
    // The region of the server configured now, until a re-creation says
    // otherwise.
    SetCurrentRegion(currentRegionName);
    ChangeCurrentRegionName();
}

// Returns 1 when no region of the map is missing from the set. For a map of A and B, the set {A}
// gives 0 and {A, B, C} gives 1, as extra names do not matter. An empty map also gives 1.
uint32_t WssLinkConfCtrl::IsAllRegionsFault(const std::set<std::string> &regions) const
{
    for (const auto &kv : m_regionMap) {
        if (regions.count(kv.first) == 0) {
            return 0;
        }
    }
    return 1;
}

// Decides whether failures have lasted long enough to leave the region. The reason is written only
// when the answer is 1 and may be null if the caller does not need it.
uint32_t WssLinkConfCtrl::NeedSwitchRegion(uint32_t *reason)
{
    if (m_shouldSwitchRegion == 0) {
        CC_WARN("should not switch region.");
        return 0;
    }
    const bool inConf = solvane_IsConfBasicInUse() != 0;
    const uint64_t duration = inConf ? m_inConfRetryDuration : m_beforeConfRetryDuration;
    const uint64_t now = DRAV_GetSystemTime();
    // A start time of 0 means no failure is on record. The check that now is not before the start
    // keeps the unsigned difference from wrapping if the clock was set back. With a duration of
    // 60, a start at 1000000 gives 0 at 1059999 and 1 at 1060000.
    if (m_failedStartTime != 0 && now >= m_failedStartTime && now - m_failedStartTime >= duration * 1000u) {
        if (reason != nullptr) {
            *reason = inConf ? kReasonInConf : kReasonBeforeConf;
        }
        CC_WARN("switch region in conf. m_failedStartTime: %llu, nowTime: %llu, needSwitchRegion: %d, "
                "retryDuration: %d, isInConf: %d",
                static_cast<unsigned long long>(m_failedStartTime), static_cast<unsigned long long>(now), 1,
                static_cast<int>(duration), inConf ? 1 : 0);
        return 1;
    }
    return 0;
}

// ---- a failed connection: the next address of the site, or another region

void WssLinkConfCtrl::WssLinkCreateFailedProc(const char *requestId, const char *serverAddr)
{
    if (requestId == nullptr || serverAddr == nullptr) {
        CC_ERR("invalid params");
        return;
    }
    PostWithRequestId(CONFCTRL_E_EVT_CONFCTRL_WEBSOCKT_LINK_STATUS_NOTIFY, kErrLinkFailed, requestId);
    // The event goes out from a count of 5 on, and the reset then makes the count climb past 4
    // again before the next one. The waiting counter below works the same way from 24 on.
    if (m_retry.retryTimes > 4) {
        CC_WARN("retry times:%u, notify ui to relogin", m_retry.retryTimes);
        m_retry.retryTimes = 0;
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONF_CTRL_BREAK_RESULT, kErrLinkFailed, 0, 0, nullptr, 0);
    }
    if (m_retry.waitingRetryTimes > 23) {
        CC_WARN("waiting retry times:%u, notify ui to leave waiting", m_retry.waitingRetryTimes);
        m_retry.waitingRetryTimes = 0;
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFJOIN_WEBSOCKET_FAILED, 414100063, 0, 0, nullptr, 0);
    }
    m_lastFailedServer = serverAddr;
    SetStatus(WEBSOCKET_STATUS_CONNECT_FAILED);
    track_set_websocket_link_status(0, 0, "connect timeout");
    m_createReason = WSS_REASON_FAILED_SERVER;
    SetUrlFailedFlag(serverAddr, 1);
    // The next address of the site, or, after failures long enough, another
    // region; the creation that follows uses what this left in server_addr.
    CheckSwitchRegionByFailed();
    // Recorded after the switch check, so a first failure still finds 0 there and cannot change
    // the region by itself. Later failures keep this time, which makes the duration run from the
    // first failure and not the latest.
    if (m_failedStartTime == 0) {
        m_failedStartTime = DRAV_GetSystemTime();
    }
}

// Tries the cheaper way out first: another address of the same site. Only if
// AttempOtherUrlInTheSameSite does not return 1, and NeedSwitchRegion agrees, is another region
// chosen.
void WssLinkConfCtrl::CheckSwitchRegionByFailed()
{
    const std::string mainUrl = GetCorrespondMainUrl(m_subWssInfo.oriAddr);
    CC_LOG_PRIV(MAV_LOG_INFO, "WssLinkConfCtrl connect failed, origin url:%s, mainUrl: %s", m_subWssInfo.oriAddr,
                mainUrl.c_str());
    m_connect.UpdateConnectStatusFailed(mainUrl.c_str(), 0, 0);
    if (AttempOtherUrlInTheSameSite(mainUrl) == 1) {
        return;
    }
    uint32_t reason = 0;
    if (NeedSwitchRegion(&reason) == 0) {
        return;
    }
    // The failed site goes to the end before the list is asked for an available address; in the
    // reverse order the answer could be the site that has just failed.
    m_connect.MoveUriInList(mainUrl.c_str(), WSS_URI_MOVE_TO_END);
    char next[256] = {0};
    m_connect.GetAvailableUri(next, sizeof(next));
    CC_LOG_PRIV(MAV_LOG_WARN, "try to change region. old: %s, new: %s", m_serverParam.server_addr, next);
    for (const auto &kv : m_regionMap) {
        // The list gives an address, but SwitchRegion wants a name, so the region is found again
        // by its main server address. With an empty address or no match, nothing is switched. The
        // false passed on means that no re-creation is posted, as the creation after the failure
        // picks up the new parameters.
        if (next[0] != '\0' && SolvaneFieldText(kv.second.confCtrlServer.server_addr) == next) {
            (void)SwitchRegion(kv.first.c_str(), reason, false);
            return;
        }
    }
}

// Points the link, and the management link where it applies, at the named region. Returns 0 if the
// region is unknown, has no server or is the one already used, and 1 once the new parameters are
// set or the work is handed on. With postRecreate false the caller has to see to the reconnection.
uint32_t WssLinkConfCtrl::SwitchRegion(const char *regionName, uint32_t reason, bool postRecreate)
{
    const std::string name = regionName != nullptr ? regionName : "";
    m_switchRegionName = name;
    auto it = m_regionMap.find(name);
    if (it == m_regionMap.end() || it->second.confCtrlServer.server_addr[0] == '\0') {
        CC_ERR("region name not exist: %s", name.c_str());
        return 0;
    }
    const RegionParam &region = it->second;
    const std::string ctrlServer = SolvaneFieldText(region.confCtrlServer.server_addr);
    const std::string oriAddr = SolvaneFieldText(m_subWssInfo.oriAddr);
    CC_LOG_PRIV(MAV_LOG_INFO,
                "start switch to region: %s, server: %s; old region: %s, server: %s,         confctrl server: %s, "
                "confctrl origin addr: %s        current signal proxy: %d, switch signal proxy: %d",
                name.c_str(), ctrlServer.c_str(), m_currentRegionName.c_str(),
                SolvaneFieldText(region.confMngServer.server_addr).c_str(), m_subWssInfo.acServerAddr, oriAddr.c_str(),
                m_useConfCtrlSignalProxy, region.signalProxyFlags.useConfCtrlSignalProxy);
    // With the management link switched off, the link's original address may be the region's
    // signal proxy. If so, a switch would lead back to the same server and is refused.
    if (MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_MNG_LINK_OFF, -1) == 1 &&
        SolvaneFieldText(region.confCtrlServer.signalProxyServerAddr) == oriAddr) {
        CC_INFO("proxy server addr is same. not switch region");
        return 0;
    }
    if (ctrlServer == oriAddr) {
        CC_INFO("server addr is same. not switch region");
        return 0;
    }
    MavSetGlobalInt32Cfg(MAV_CFG_ITEM_SIGNAL_PROXY_ONCE, 1);
    const SignalProxyFlags &f = region.signalProxyFlags;
    // A change of proxy use affects more than this link, so the whole region record is posted and
    // the re-creation of all the websockets is left to that message. The method returns before
    // setting any parameters here, and neither reason nor postRecreate plays a part on this path.
    if (m_useConfCtrlSignalProxy != f.useConfCtrlSignalProxy) {
        CC_INFO("recreate all websocket");
        RegionParam copy = region;
        (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_RECREATE_WEBSOCKET_BY_PROXY_CHANGE, 0, 0, 0, &copy,
                                        sizeof(copy));
        return 1;
    }
    WssLinkServerParam sp{};
    ConstructConfigWsslinkServerParam(&region.confCtrlServer, f.useRegionProxy, f.useConfCtrlSignalProxy,
                                      f.useWebsocketSignalProxy, &sp, 1);
    ConfigServerParam(&sp);
    // The management link moves with it, when it is in use and the region
    // names a management server.
    WssLink *mng = WssLinkGet(WSS_KIND_CONF_MANAGE);
    // Worked out once and used twice, for the parameters and for the posted request, so the
    // management link is not re-created without having been given the new region's server.
    const bool moveMng = mng != nullptr && mng != this && mng->GetLinkStatus() != WEBSOCKET_STATUS_INIT &&
                         region.confMngServer.server_addr[0] != '\0';
    if (moveMng) {
        WssLinkServerParam msp{};
        ConstructConfigWsslinkServerParam(&region.confMngServer, f.useRegionProxy, f.useConfCtrlSignalProxy,
                                          f.useWebsocketSignalProxy, &msp, 1);
        mng->ConfigServerParam(&msp);
    }
    if (postRecreate) {
        WssCreateRequest req{};
        req.isRetry = 1;
        // Forced, because PreCreateWssLink would otherwise keep a link that is still up and return
        // without moving it.
        req.isForce = 1;
        req.reason = reason;
        req.wsType = WSS_KIND_CONF_CTRL;
        (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_RECREATE_WEBSOCKET, WSS_KIND_CONF_CTRL, 1, 1, &req,
                                        sizeof(req));
        if (moveMng) {
            // The same request is used again with just the link kind changed, so both links carry
            // the same reason and flags.
            req.wsType = WSS_KIND_CONF_MANAGE;
            (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_RECREATE_WEBSOCKET, WSS_KIND_CONF_MANAGE, 1, 1, &req,
                                            sizeof(req));
        }
    }
    return 1;
}

// Leaves the current region if it is among the faulty ones, for the first region of the map that
// is not. With regions A, B and C, current A and faults A and B, it switches to C; with all three
// faulty it returns 0. A 1 from a switch branch says that SwitchRegion was called, not that it
// accepted the region.
uint32_t WssLinkConfCtrl::SwitchRegionByFaultRegions(const std::vector<std::string> &regions, uint32_t reason)
{
    if (m_bSupportSwitchRegion == 0) {
        CC_WARN("not support switch region. m_bSupportSwitchRegion: %u", m_bSupportSwitchRegion);
        return 0;
    }
    // The faulty regions are remembered only while a conference is in use; outside one, the member
    // ends up empty whatever was passed.
    m_faultRegions.clear();
    if (solvane_IsConfBasicInUse() != 0) {
        m_faultRegions = regions;
    }
    auto isFault = [&regions](const std::string &name) {
        for (const std::string &r : regions) {
            if (r == name) {
                return true;
            }
        }
        return false;
    };
    if (!isFault(m_currentRegionName)) {
        CC_INFO("switch region failed. not in fault region, current region: %s", m_currentRegionName.c_str());
        // A current region that is not faulty is normally kept. Reason 16 overrides this and takes
        // the first region other than the current one, without checking that one against the fault
        // list.
        if (reason != kReasonPushedRegion) {
            return 0;
        }
        for (const auto &kv : m_regionMap) {
            if (kv.first == m_currentRegionName) {
                CC_INFO("region in fault region, relation region: %s", kv.first.c_str());
                continue;
            }
            CC_INFO("start to switch relation region: %s", kv.first.c_str());
            m_isSwitchedByFaultRegion = true;
            (void)SwitchRegion(kv.first.c_str(), kReasonPushedRegion, true);
            return 1;
        }
        return 1;
    }
    for (const auto &kv : m_regionMap) {
        if (isFault(kv.first)) {
            CC_INFO("region in fault region, relation region: %s", kv.first.c_str());
            continue;
        }
        CC_INFO("start to switch relation region: %s", kv.first.c_str());
        m_isSwitchedByFaultRegion = true;
        (void)SwitchRegion(kv.first.c_str(), reason, true);
        return 1;
    }
    CC_ERR("switch region failed.");
    return 0;
}

// Passes an empty fault list, so the current region does not count as faulty and only reason 16
// gets as far as a switch. The call also empties m_faultRegions, unless switching is not
// supported.
void WssLinkConfCtrl::SwitchRegionToAnother(uint32_t reason)
{
    const std::string current = m_currentRegionName;
    CC_INFO("switch region to another, current region: %s, reason: %d", current.c_str(), static_cast<int>(reason));
    (void)SwitchRegionByFaultRegions({}, reason);
}

void WssLinkConfCtrl::UpdateInConfSwitchRegion(int32_t retryDuration)
{
    // A negative duration from the server never reaches the switch decision
    // as a huge unsigned value; 0 leaves the duration as it is.
    if (retryDuration <= 0 || static_cast<uint32_t>(retryDuration) == m_inConfRetryDuration) {
        return;
    }
    CC_INFO("update retry duration. retryDuration: %d", retryDuration);
    m_inConfRetryDuration = static_cast<uint32_t>(retryDuration);
}

// Unlike the duration inside a conference, 0 is accepted here: NeedSwitchRegion then agrees as
// soon as a failure start is on record and switching is enabled.
void WssLinkConfCtrl::UpdateBeforeConfSwitchRegion(uint32_t seconds)
{
    if (seconds == m_beforeConfRetryDuration) {
        return;
    }
    CC_INFO("update should switch region before conf: %d", static_cast<int>(seconds));
    m_beforeConfRetryDuration = seconds;
}

// Gate for switches after failed connections, read by NeedSwitchRegion. It has no influence on
// SwitchRegionByFaultRegions.
void WssLinkConfCtrl::UpdateShouldSwitchRegion(uint32_t flag)
{
    if (flag == m_shouldSwitchRegion) {
        return;
    }
    CC_INFO("update should switch region: %d", static_cast<int>(flag));
    m_shouldSwitchRegion = flag;
}

// Gate for switches by fault regions. Failed connections do not look at it; they go by
// m_shouldSwitchRegion.
void WssLinkConfCtrl::SetSupportSwitchRegion(uint32_t support)
{
    CC_INFO("m_bSupportSwitchRegion: %u, bSupport: %u", m_bSupportSwitchRegion, support);
    m_bSupportSwitchRegion = support;
}

// ---- the application's direct calls

namespace {

// Includes the terminator, so a region name may have up to 63 characters.
constexpr uint32_t kRegionNameLen = 64;
/* The worker's answer to the one switch in flight: its number in the high
 * word, its result in the low one. */
std::atomic<uint64_t> g_switchAnswer{0};
// Held from taking the number until the answer has been read. It guards the plain counter below
// and keeps a second caller's answer from overwriting the single slot before the first caller has
// read it.
std::mutex g_switchMu;
uint32_t g_switchSeq = 0;

}  // namespace

// One message serves two purposes. Without a body, p1 is the new duration for use before a
// conference; with one, the body is a region name to switch to and p2 is the number under which
// the waiting caller expects the answer.
uint32_t solvane_ProcConfigSwitchRegion(uint32_t p1, uint32_t p2, uint32_t, void *body, uint32_t bodyLen)
{
    WssLinkConfCtrl &link = WssLinkConfCtrl::GetInstance();
    if (body == nullptr) {
        link.UpdateBeforeConfSwitchRegion(p1);
        return 0;
    }
    const char *text = static_cast<const char *>(body);
    const size_t n = strnlen(text, bodyLen);
    uint32_t result = 0;
    // The terminator must lie within the body, otherwise the name would be read past its end. For
    // a body without one the result stays 0 but is still stored, so the caller gets a plain
    // refusal.
    if (n < bodyLen) {
        result = link.SwitchRegion(text, 3, true);
    } else {
        CC_ERR("region name is not a text");
    }
    // Number and result share one 64-bit value, so a reader cannot see the number of one switch
    // with the result of another. Number 7 with result 1 is stored as 0x0000000700000001.
    g_switchAnswer.store((static_cast<uint64_t>(p2) << 32) | result, std::memory_order_release);
    return 0;
}

uint32_t solvane_QueryRegionName(char *out, uint32_t outSize)
{
    // ReadCurrentRegionNameSnapshot is given no size, so the room for a full name has to be
    // checked here.
    if (out == nullptr || outSize < kRegionNameLen) {
        return CONFCTRL_ERR_PARAM;
    }
    WssLinkConfCtrl::GetInstance().ReadCurrentRegionNameSnapshot(out);
    return 0;
}

// Callable outside the worker: sends the name there and turns the stored answer into the return
// value. 1 means that SwitchRegion accepted the region; 0 covers a null or overlong name, a failed
// send and a refused switch alike.
uint32_t solvane_SwitchRegionByName(const char *regionName)
{
    if (regionName == nullptr) {
        return 0;
    }
    const size_t n = strnlen(regionName, kRegionNameLen);
    // No terminator within 64 bytes. The log prints at most 63 characters, as the text may not end
    // where it should.
    if (n == kRegionNameLen) {
        CC_ERR("region name not exist: %.*s", static_cast<int>(kRegionNameLen - 1), regionName);
        return 0;
    }
    // One switch at a time: the worker's answer is matched by its number.
    std::lock_guard<std::mutex> g(g_switchMu);
    // Counting up before use makes the first number 1, which cannot be confused with the slot's
    // initial 0.
    const uint32_t seq = ++g_switchSeq;
    // The length sent is n + 1 so that the terminator goes along; the handler refuses a text
    // without one.
    const uint32_t ret = solvane_SynSend(SOLVANE_E_MSG_TYPE_CONFIG_SWITCH_REGION_DURATION, 0, seq, 0, regionName,
                                         static_cast<uint32_t>(n + 1), nullptr, 0, nullptr);
    const uint64_t answer = g_switchAnswer.load(std::memory_order_acquire);
    // The slot keeps its last value, so the number shows whether this switch was handled. If
    // number 8 was sent and the slot still holds 7, the result in it belongs to the previous call
    // and must not be returned.
    if (ret != 0 || static_cast<uint32_t>(answer >> 32) != seq) {
        CC_ERR("switch region not handled: %u", ret);
        return 0;
    }
    return static_cast<uint32_t>(answer & 0xFFFFFFFFu);
}
