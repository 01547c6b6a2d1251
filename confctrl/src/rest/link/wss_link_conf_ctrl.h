/* The conference-control link (kind 1): every in-conference command, its
 * reply and every server push travel on it. Adds to the base link the
 * addresses of the same site tried after a failure, the per-conference
 * region state, the re-subscription after a reconnection, the heartbeat
 * state report and the hand-over of received texts to the router. Worker
 * thread only. */
#ifndef WSS_LINK_CONF_CTRL_H
#define WSS_LINK_CONF_CTRL_H

#include <stdint.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "confctrl_types_service_link.h"
#include "mav_nettools.h"
#include "solvane_conf_basic.h"
#include "solvane_inbound.h"
#include "wss_link.h"

#define CONFCTRL_WSS_PATH "/v1/mmc/control/websocket/conn"

struct BackupServerEntry {
    std::string addr;
    uint32_t port;
    uint32_t isDomain;
    uint32_t isMainSite;
    uint32_t failed;
};

class WssLinkConfCtrl : public WssLink {
public:
    static WssLinkConfCtrl &GetInstance();

    void ConfigServerParam(const WssLinkServerParam *param) override;
    uint32_t NeedReCreateWss(uint32_t isRetry, uint32_t tokenChanged, uint32_t isForce) override;
    /* The next address of the site or another region (in the region
     * switching's file). */
    void WssLinkCreateFailedProc(const char *requestId, const char *serverAddr) override;
    void EstablishSuccess(const char *requestId, const char *realAddr, uint32_t startTime, uint32_t w2) override;
    void ProcWssMsg(const char *text) override;
    void ProcWssMsgRecord(InboundMsg *msg) override;
    void CloseLinkByServer(const WssCloseInfo *info) override;
    void GenerateSubscribeUrl(char *buffer, uint32_t size) override;
    uint32_t IsLinkParamChanged(uint32_t tokenChanged, uint32_t isForce) override;
    uint32_t GetConnectionType() override { return m_isSwitchedByFaultRegion ? 1 : 0; }
    void SetHeartbeatState(uint32_t state) override;
    /* Counts one heartbeat left unanswered; returns the count before. */
    uint32_t AddHeartbeatTimeoutCount() { return m_heartbeatTimeoutCount++; }

    std::string GetCorrespondMainUrl(const std::string &addr) const;
    uint32_t AttempOtherUrlInTheSameSite(const std::string &mainUrl);
    void SetUrlFailedFlag(const char *addr, uint32_t flag);
    uint32_t IsInBackupServerList(const char *addr) const;
    void AddGuaranteeIp(const std::string &addrs);
    void InitBackupServerList();
    const std::vector<BackupServerEntry> &GetBackupServerList() const { return m_backupServerList; }

    void ClearConfData();
    void ClearBackupUrlMap() { m_mainUrlAndBackupUrlMap.clear(); }
    void GetCurrentRegionName(char out[64]) const;
    /* The current region name for the application's thread: a copy the
     * worker keeps under its own lock. */
    void ReadCurrentRegionNameSnapshot(char out[64]) const;
    /* The current region: the one whose control server is the link's. */
    void ChangeCurrentRegionName();
    /* 1 when the server is that of a region the servers reported faulty. */
    uint32_t CheckFaultRegion(const WssLinkServerParam *param) override;
    void SaveSiteDetectInfo(const std::string &nearbyMediaNodeName, const std::string &detectResultNodeName);
    /* The saved detection: its raw text and the node name taken from it. */
    const std::string &GetSavedNearbyMediaNodeName() const { return m_nearbyMediaNodeName; }
    const std::string &GetSavedDetectResultNodeName() const { return m_detectResultNodeName; }
    void UpdateLeaveConfNeedShutDown(uint32_t flag);
    uint32_t GetLeaveConfNeedShutDown() const { return bLeaveConfNeedShutDown; }

    /* ---- regions (wss_link_conf_ctrl_region.cpp) */
    void ConfigRegionName(const std::string &name);
    void ConfigRelationRegionParam(const char *currentRegionName, const RegionParam *regions, uint16_t count,
                                   uint32_t force);
    uint32_t IsAllRegionsFault(const std::set<std::string> &regions) const;
    uint32_t NeedSwitchRegion(uint32_t *reason);
    void CheckSwitchRegionByFailed();
    /* 1 when the switch went ahead (the link reconfigured, its re-creation
     * posted when postRecreate), 0 when refused. */
    uint32_t SwitchRegion(const char *regionName, uint32_t reason, bool postRecreate);
    uint32_t SwitchRegionByFaultRegions(const std::vector<std::string> &regions, uint32_t reason);
    /* Asks for the control link to move to the other region (reason as the
     * caller's). */
    void SwitchRegionToAnother(uint32_t reason);
    void UpdateInConfSwitchRegion(int32_t retryDuration);
    void UpdateBeforeConfSwitchRegion(uint32_t seconds);
    void UpdateShouldSwitchRegion(uint32_t flag);
    uint32_t GetInConfRetryDuration() const { return m_inConfRetryDuration; }
    const std::vector<std::string> &GetFaultRegions() const { return m_faultRegions; }
    const std::map<std::string, RegionParam> &GetRegionMap() const { return m_regionMap; }
    void SetSupportSwitchRegion(uint32_t support);
    /* Test seam: regions, durations and probe state as at load. */
    void ResetRegionsForTest();

    /* ---- pipeline probing (wss_link_conf_ctrl_pipeline.cpp) */
    uint32_t PreCreateWssLink(const WssCreateRequest *req) override;
    bool GetNeedDetectBestAddr() const;
    uint32_t StartPipeLineDetect();
    void StartAnotherRegionPipeLineDetect();
    uint32_t ProcPipelineDetectResult(const PipelineDetectResult *result);
    uint32_t ProcAnotherRegionPipelineDetectResult(const PipelineDetectResult *result);
    uint32_t LocalSwitchRegion();
    uint32_t GetLinkDetectStatus() const { return m_linkDetectStatus; }
    const std::string &GetRequestSn() const { return m_requestSn; }
    const std::string &GetAnotherRegionRequestSn() const { return m_anotherRegionRequestSn; }
    uint32_t IsAnotherRegionOk() const { return m_isAnotherRegionOk; }

    /* The conference record was destroyed: heartbeat state back to normal. */
    void OnConfDestroyed();

private:
    WssLinkConfCtrl();

    /* The link's failure result, in link-status and break events. */
    static constexpr uint32_t kErrLinkFailed = 414100008;
    /* An event whose body is the request id (with its NUL). */
    static void PostWithRequestId(uint32_t eventId, uint32_t result, const char *requestId);

    void SetCurrentRegion(const std::string &name);

    std::map<std::string, RegionParam> m_regionMap; /* relation regions by name */
    std::string m_currentRegionName;
    std::string m_switchRegionName;
    bool m_isSwitchedByFaultRegion = false;
    std::string m_nearbyMediaNodeName;
    std::string m_detectResultNodeName;
    std::vector<std::string> m_faultRegions;
    uint32_t m_inConfRetryDuration = 3600;
    uint32_t m_beforeConfRetryDuration = 60;
    uint32_t m_shouldSwitchRegion = 0;
    uint32_t m_bSupportSwitchRegion = 1;
    mutable std::mutex m_regionSnapshotMu;
    char m_regionSnapshot[64] = {0};
    struct DetectUri {
        std::string uri;
        uint8_t isMain;
    };
    std::vector<DetectUri> m_detectUris;
    std::string m_anotherRegionRequestSn;
    uint32_t m_isAnotherRegionOk = 0;
    std::string m_strAnotherRegionAddr;
    std::string m_strAnotherRegionName;
    std::vector<std::string> m_guaranteeIps;
    std::map<std::string, std::string> m_mainUrlAndBackupUrlMap;
    std::vector<BackupServerEntry> m_backupServerList;
    uint32_t m_heartbeatTimeoutCount = 0;
};

/* What the control link sets off in the areas above it (subscriptions,
 * reports, the router), filled by the wiring file; a null member is
 * skipped. Worker thread. */
struct CtrlLinkHooks {
    /* Established again: the site detection the server forgot with the old
     * link (the saved nearby media node). */
    uint32_t (*reportSiteDetect)(const char *nearbyMediaNodeName, uint32_t isManual);
    /* Established with a conference bound: what the old session had
     * subscribed is subscribed again. */
    void (*resubscribe)(ConfBasic *record);
    /* Every received message, parsed once: the router, when a conference
     * is bound ... */
    void (*routeText)(ConfBasic *record, InboundMsg *msg);
    /* ... and the site-detection answer, always. */
    uint32_t (*siteDetectAnswer)(const InboundMsg *msg);
};
void solvane_SetCtrlLinkHooks(const CtrlLinkHooks *hooks);

/* Worker handlers of the probe results (CONFCTRL_PIPELINE_DETECT_NOTIFY and
 * CONFCTRL_ANOTHRT_REGION_PIPELINE_DETECT_NOTIFY): 414100002 for a missing
 * or short body, else the result of the link's handling. */
uint32_t solvane_ProcConfctrlPipelineDetectNotify(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t solvane_ProcConfctrlAnotherRegionPipelineDetectNotify(uint32_t p1, uint32_t p2, uint32_t p3, void *body,
                                                               uint32_t bodyLen);

/* CONFIG_SWITCH_REGION_DURATION: without a body p1 is the retry duration
 * before a conference (s); with a body (a region name, NUL inside) the
 * application's switch to that region, whose result the synchronous sender
 * reads back. Returns 0. */
uint32_t solvane_ProcConfigSwitchRegion(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);

/* The application's direct region calls (its own thread): the current
 * region name (0, or 414100002 for a null or small buffer) and the switch
 * to a named region, carried to the worker and waited for (1 when the
 * switch went ahead, 0 when refused). */
uint32_t solvane_QueryRegionName(char *out, uint32_t outSize);
uint32_t solvane_SwitchRegionByName(const char *regionName);

/* The record store's neighbours that the control link provides (its own
 * slots of n set, the others left). */
void solvane_FillCtrlLinkNeighbours(ConfBasicNeighbours *n);

#endif
