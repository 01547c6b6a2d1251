/* The conference-management link (kind 0): account-level management
 * commands go out on it and the service pushes conference lists and
 * management answers on it. Adds to the base link the probe of its
 * candidate servers before it connects, the request to log in again after
 * repeated failures and the hand-over of received texts to the management
 * side. Worker thread only, except the probe callback, which only posts. */
#ifndef WSS_LINK_CONF_MANG_H
#define WSS_LINK_CONF_MANG_H

#include <stdint.h>

#include <string>

#include "mav_nettools.h"
#include "solvane_inbound.h"
#include "wss_link.h"

#define CONFMANG_WSS_PATH "/v1/usg/wss/websocket"

class WssLinkConfMang : public WssLink {
public:
    static WssLinkConfMang &GetInstance();

    uint32_t NeedReCreateWss(uint32_t isRetry, uint32_t tokenChanged, uint32_t isForce) override;
    void WssLinkCreateFailedProc(const char *requestId, const char *serverAddr) override;
    void EstablishSuccess(const char *requestId, const char *serverAddr, uint32_t w1, uint32_t w2) override;
    void ProcWssMsg(const char *text) override;
    void ProcWssMsgRecord(InboundMsg *msg) override;
    void GenerateSubscribeUrl(char *buffer, uint32_t size) override;
    uint32_t PreCreateWssLink(const WssCreateRequest *req) override;

    void NoStreamNotify(uint32_t value) { m_noStream = value; }
    uint32_t GetNoStream() const { return m_noStream; }
    /* 0 when the detection layer took the probe. */
    uint32_t StartPipeLineDetect();
    /* Ends a probe (null: none came back) and creates the link. */
    void ProcPipelineDetectResult(const PipelineDetectResult *result);
    /* Posts event 1177; returns 1. */
    uint32_t CheckDetectNetwork();
    uint32_t GetDetectStatus() const { return m_linkDetectStatus; }
    const std::string &GetRequestSn() const { return m_requestSn; }

private:
    WssLinkConfMang();

    uint32_t m_noStream = 0;
};

/* What the management link hands its texts to, filled by the wiring file;
 * a null member is skipped. Worker thread. */
struct MngLinkHooks {
    /* Management answers and conference-list pushes. */
    void (*onManagementText)(uint32_t linkId, InboundMsg *msg);
    /* Account-level notices. */
    void (*onUserMsg)(InboundMsg *msg);
};
void solvane_SetMngLinkHooks(const MngLinkHooks *hooks);

/* The detection layer's completion callback: posts
 * USG_MNG_PIPELINE_DETECT_NOTIFY with the result as it stands. */
void UsgMngPipelineDetectCallback(const PipelineDetectResult *result);

/* The user agent as a query value: unreserved bytes as they are, every other
 * byte as %XX. False (out empty) when it does not fit size. */
bool solvane_PercentEncode(const char *text, char *out, uint32_t size);

/* Worker handler of USG_MNG_PIPELINE_DETECT_NOTIFY (196). */
uint32_t ProcUsgMngPipelineDetectNotify(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);

#endif
