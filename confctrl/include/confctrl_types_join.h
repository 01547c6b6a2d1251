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
    uint32_t enableRequestAnnotation; /**< 1: annotation requests enabled, else 0 */
    uint32_t enableVqmMos; /**< 1: VQM MOS reporting enabled, else 0 */
    uint32_t enableAnnotatorDynamicBackground; /**< 1: the annotator's dynamic background enabled, else 0 */
    char mediaTransMode[16]; /**< the media transport mode text; empty when not given */
    uint32_t tcp2udpVersionConfig; /**< the TCP-to-UDP version configuration number; 0 when not given */
    uint32_t udpDetectInterval; /**< the UDP detection interval, the server's number; 0 when not given */
} CONFCTRL_S_APP_CONF_CTRL_PARA;

/** Data-conference parameters (body of event CONFCTRL_E_EVT_DATACONF_PARAMS_RESULT, part of a media rejoin).
 * hostKey and participantSecureConfNum are stored decoded; serverIp,
 * userName and confName are decoded from lists of character codes. */
typedef struct {
    char confId[16]; /**< the data conference id */
    char hostKey[32]; /**< the host key (decoded) */
    char cryptKey[64]; /**< the crypt key, as received */
    char siteUrl[256]; /**< the site URL */
    char serverKind[16]; /**< always "vmcu" */
    char serverIp[256]; /**< the data server address */
    char userId[256]; /**< the data user id */
    char userName[256]; /**< the data user name */
    char userUri[256]; /**< the data user URI */
    char confName[256]; /**< the data conference name */
    char accessCode[128]; /**< the access code */
    char participantSecureConfNum[128]; /**< the participant's secure conference number (decoded) */
    char sbcServerAddress[256]; /**< the SBC server address */
    char sbcServerDomain[128]; /**< the SBC server domain */
    char sbcServerAddress2[256]; /**< the SBC server address again */
    uint32_t role; /**< 1 when the server's user role is 0, else 0 */
    uint32_t m; /**< the M site number */
    uint32_t t; /**< the T site number */
    char serverDataCap[384]; /**< the server's data capabilities text */
    char dataCodecVer[16]; /**< the data codec version */
    char serverUdpPortConvergent[32]; /**< convergent UDP port(s), the server's text */
    char serverTcpPortConvergent[32]; /**< convergent TCP port(s), the server's text */
    char serverUdpPortV2[32]; /**< V2 UDP port(s), the server's text */
    char serverTcpPortV2[32]; /**< V2 TCP port(s), the server's text */
    char adnServerUdpPortConvergentV3[32]; /**< ADN convergent V3 UDP port(s), the server's text */
    char adnServerUdpPortV3[32]; /**< ADN V3 UDP port(s), the server's text */
    char adnServerTcpPortV3[32]; /**< ADN V3 TCP port(s), the server's text */
    char serverUdpPortConvergent2[32]; /**< copy of serverUdpPortConvergent */
    char serverTcpPortConvergent2[32]; /**< copy of serverTcpPortConvergent */
    char serverUdpPortV2Copy[32]; /**< copy of serverUdpPortV2 */
    char serverTcpPortV2Copy[32]; /**< copy of serverTcpPortV2 */
    char adnDomain[128]; /**< resolved IPv4 text, or empty */
    uint32_t reqParam; /**< the parameter of the data-conference query this answers */
    uint32_t enableAdnV3; /**< 1: ADN V3 enabled, else 0 (also 0 when the ADN address is refused) */
} CONFCTRL_S_DATACONF_PARAMS;

/** Body of event CONFCTRL_E_EVT_MMR_MEDIA_REJOIN: a media rejoin (the server's command, or a refreshed
 * signature, which leaves the data-conference parameters empty). */
typedef struct {
    char conferenceID[16]; /**< the conference id */
    int32_t reJoinReason; /**< the rejoin reason, as the server sent it */
    int32_t rejoinType; /**< the rejoin type, as the server sent it */
    CONFCTRL_S_RTC_SIGNATURE signature; /**< the new media-server signature */
    /** the new data-conference parameters; empty for a refreshed signature */
    CONFCTRL_S_DATACONF_PARAMS dataConfParams;
} CONFCTRL_S_MMR_REJOIN_INFO;

/** Body of event CONFCTRL_E_EVT_CONFCTRL_PRE_LEAVECONF_RESULT. */
typedef struct {
    char returnDesc[766]; /**< the server's description */
    uint32_t result; /**< the module result code (0 success) */
    char targetConfID[16]; /**< the id of the conference to move to */
    char targetConfPwd[192]; /**< the password of the conference to move to */
} CONFCTRL_S_PRE_LEAVE_CONF_RESULT;

/** Body of event CONFCTRL_E_EVT_JOIN_LANGAGE_CHANNEL_NOTIFY_RESULT. */
typedef struct {
    char returnDesc[766]; /**< the server's description */
    uint32_t result; /**< the module result code (0 success) */
    char listenLanRoomID[64]; /**< the room id of the listening channel */
    char speakLanRoomID[64]; /**< the room id of the speaking channel */
    uint32_t listenLanChannel; /**< the listening language-channel code; 37 none */
    uint32_t speakLanChannel; /**< the speaking language-channel code; 37 none */
    uint32_t listenLanWorking; /**< the listening channel's working value, the server's number; 0 when not given */
} CONFCTRL_S_JOIN_LAN_CHANNEL_RESULT;

/** Body of events CONFCTRL_E_EVT_REFRESH_RTC_SIGNATURE_RESULT and CONFCTRL_E_EVT_APP_REFRESH_MMR_RESULT. */
typedef struct {
    char returnDesc[766]; /**< the server's description */
    uint32_t result; /**< the module result code (0 success) */
    CONFCTRL_S_RTC_SIGNATURE signature; /**< the refreshed media-server signature */
    char faultMmrList[128]; /**< ids each followed by ";" */
    char mmrID[128]; /**< the id of the media server to use */
    uint32_t applyReasonCode; /**< the reason code the refresh was asked with */
} CONFCTRL_S_REFRESH_SIGNATURE_RESULT;

#endif
