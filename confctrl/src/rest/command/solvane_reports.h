/* Facts the client reports about itself: audio, local-recording and
 * telephone-call state, speaking and pause state, devices and network, the
 * nearest media node, poor media quality and a presented conference notice.
 * Worker thread only. */
#ifndef SOLVANE_REPORTS_H
#define SOLVANE_REPORTS_H

#include <stdint.h>

#include <string>

#include "confctrl_types_service_ai.h"
#include "confctrl_types_service_link.h"
#include "solvane_inbound.h"

/* Returned when a report is refused for the caller's role or the
 * conference's kind (nothing sent). */
#define REPORT_REFUSED 1u

uint32_t solvane_ReportAudioState(uint32_t handle, uint32_t state);
uint32_t solvane_ReportClientRecordState(uint32_t handle, uint32_t state);
uint32_t solvane_ReportTelCallState(uint32_t handle, uint32_t state);
uint32_t solvane_SetSpeakingStatus(uint32_t handle, uint32_t status);
uint32_t solvane_SetPauseState(uint32_t handle, uint32_t pause);
uint32_t solvane_SetTerminalDeviceParam(uint32_t handle, const CONFCTRL_S_TERMINAL_DEVICE_PARAM *param);
/* isNew 1: a new detection, sent only when its node name changed and then
 * saved on the control link; 0: the saved one sent again as it is (the
 * control link after each establishment). */
uint32_t solvane_ReportSiteDetectResult(const char *text, uint32_t isNew);
/* Every text of the control link is offered here: the answer to the
 * detection report ends its pending operation and posts 1149 with its
 * result, which it returns; 414100001 for any other text. */
uint32_t solvaneOnRecvReportSiteDetectResultMsg(const char *text);
/* The same for a text the link has parsed. */
uint32_t solvane_OnRecvSiteDetectAnswer(const InboundMsg *msg);
uint32_t solvane_reportPoorNetworkQuality(uint32_t handle, const CONFCTRL_S_MEDIA_QUALITY_STATUS *status);
uint32_t solvane_SubmitConfNotice(const CONFCTRL_S_CONF_NOTICE_INFO *info);

/* The nearby media-node name of a detection result: the part after
 * "rtc_detect:" up to "::" when it holds "rtc_detect:", else the text. */
std::string solvane_ReportNearbyName(const char *text);

/* Worker handlers. */
uint32_t ProcReportAudioState(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);        /* 178 */
uint32_t ProcReportClientRecordState(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen); /* 90 */
uint32_t ProcReportTelCallState(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);      /* 229 */
uint32_t ProcSetSpeakingStatus(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);       /* 205 */
uint32_t ProcSetPauseState(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);           /* 206 */
uint32_t ProcSetTerminalDeviceParam(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);  /* 50 */
uint32_t ProcReportSiteDetectResult(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);  /* 107 */
uint32_t ProcReportPoorNetworkQuality(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen); /* 170 */
uint32_t ProcSubmitConfNoticeInfo(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);    /* 121 */

#endif
