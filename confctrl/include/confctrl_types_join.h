/** @file
 * Public structures of the join answer's parameter blocks and of the result
 * events that carry them: application conference-control parameters,
 * data-conference parameters, the media rejoin record, and the result
 * records of pre-leave, language-channel joins and signature refreshes. */
#ifndef CONFCTRL_TYPES_JOIN_H
#define CONFCTRL_TYPES_JOIN_H

#include <stdint.h>

#include "confctrl_types_conf_join.h"

/** Body of event CONFCTRL_E_EVT_APP_CONF_CTRL_PARA. */
typedef struct {
    uint32_t enableRequestAnnotation;
    uint32_t enableVqmMos;
    uint32_t enableAnnotatorDynamicBackground;
    char mediaTransMode[16];
    uint32_t tcp2udpVersionConfig;
    uint32_t udpDetectInterval;
} CONFCTRL_S_APP_CONF_CTRL_PARA;

/** Data-conference parameters (body of event CONFCTRL_E_EVT_DATACONF_PARAMS_RESULT, part of a media rejoin).
 * hostKey and participantSecureConfNum are stored decoded; serverIp,
 * userName and confName are decoded from lists of character codes. */
typedef struct {
    char confId[16];
    char hostKey[32];
    char cryptKey[64];
    char siteUrl[256];
    char serverKind[16]; /**< always "vmcu" */
    char serverIp[256];
    char userId[256];
    char userName[256];
    char userUri[256];
    char confName[256];
    char accessCode[128];
    char participantSecureConfNum[128];
    char sbcServerAddress[256];
    char sbcServerDomain[128];
    char sbcServerAddress2[256];
    uint32_t role;
    uint32_t m;
    uint32_t t;
    char serverDataCap[384];
    char dataCodecVer[16];
    char serverUdpPortConvergent[32];
    char serverTcpPortConvergent[32];
    char serverUdpPortV2[32];
    char serverTcpPortV2[32];
    char adnServerUdpPortConvergentV3[32];
    char adnServerUdpPortV3[32];
    char adnServerTcpPortV3[32];
    char serverUdpPortConvergent2[32];
    char serverTcpPortConvergent2[32];
    char serverUdpPortV2Copy[32];
    char serverTcpPortV2Copy[32];
    char adnDomain[128]; /**< resolved IPv4 text, or empty */
    uint32_t reqParam;
    uint32_t enableAdnV3;
} CONFCTRL_S_DATACONF_PARAMS;

/** Body of event CONFCTRL_E_EVT_MMR_MEDIA_REJOIN: a media rejoin (the server's command, or a refreshed
 * signature, which leaves the data-conference parameters empty). */
typedef struct {
    char conferenceID[16];
    int32_t reJoinReason;
    int32_t rejoinType;
    CONFCTRL_S_RTC_SIGNATURE signature;
    CONFCTRL_S_DATACONF_PARAMS dataConfParams;
} CONFCTRL_S_MMR_REJOIN_INFO;

/** Body of event CONFCTRL_E_EVT_CONFCTRL_PRE_LEAVECONF_RESULT. */
typedef struct {
    char returnDesc[766];
    uint32_t result;
    char targetConfID[16];
    char targetConfPwd[192];
} CONFCTRL_S_PRE_LEAVE_CONF_RESULT;

/** Body of event CONFCTRL_E_EVT_JOIN_LANGAGE_CHANNEL_NOTIFY_RESULT. */
typedef struct {
    char returnDesc[766];
    uint32_t result;
    char listenLanRoomID[64];
    char speakLanRoomID[64];
    uint32_t listenLanChannel;
    uint32_t speakLanChannel;
    uint32_t listenLanWorking;
} CONFCTRL_S_JOIN_LAN_CHANNEL_RESULT;

/** Body of events CONFCTRL_E_EVT_REFRESH_RTC_SIGNATURE_RESULT and CONFCTRL_E_EVT_APP_REFRESH_MMR_RESULT. */
typedef struct {
    char returnDesc[766];
    uint32_t result;
    CONFCTRL_S_RTC_SIGNATURE signature;
    char faultMmrList[128]; /**< ids each followed by ";" */
    char mmrID[128];
    uint32_t applyReasonCode;
} CONFCTRL_S_REFRESH_SIGNATURE_RESULT;

#endif
