/** @file
 * Records of the link start, server, proxy, TLS, terminal and detection
 * requests. */
#ifndef CONFCTRL_TYPES_SERVICE_LINK_H
#define CONFCTRL_TYPES_SERVICE_LINK_H

#include <stdint.h>

/* One server as the application gives it. The u16 port sits directly before
 * domain_uri: the record has no padding. */
#ifndef CONFCTRL_HAVE_CONF_SERVER_PARAM
#define CONFCTRL_HAVE_CONF_SERVER_PARAM
typedef struct {
    char server_addr[256];             /**< required: the server's address or domain name, zero-terminated */
    char backup_server_addr[256];      /**< a second IPv4 address to try; empty: none */
    char server_addr_ipv6[256];        /**< the IPv6 address; empty: none */
    char backup_server_addr_ipv6[256]; /**< a second IPv6 address; empty: none */
    char guaranteeHttpProxyIpv4[256];  /**< the guarantee HTTP proxy's IPv4 address; empty: none */
    char guaranteeHttpProxyIpv6[256];  /**< the same, IPv6; empty: none */
    uint16_t port;                     /**< required: the TCP port (HTTPS and WebSocket over TLS) */
    char domain_uri[256];              /**< the control link's other address of the same site, tried after a failure; empty: none */
    char signalProxyServerAddr[256];   /**< the signalling proxy's address; empty: none */
    uint16_t signalProxyPort;          /**< the signalling proxy's port; 0 with no proxy */
} ConfServerParam;
#endif

typedef struct {
    uint32_t useRegionProxy;
    uint32_t useConfCtrlSignalProxy;
    uint32_t useWebsocketSignalProxy;
} SignalProxyFlags;

/** One relation region of the control link. */
typedef struct {
    char regionName[64];
    ConfServerParam confCtrlServer;
    ConfServerParam confMngServer;
    SignalProxyFlags signalProxyFlags;
} RegionParam;

#define CONFCTRL_MAX_REGION_NUM 10

/** Start parameters of the management and control links and of the
 * digital-human, text-to-speech and KVT links (mav_confctrl_start_wss and
 * the three auxiliary starts). The two token pointers are
 * copied by the export; the application keeps its own texts. */
typedef struct {
    char token[512];             /**< required: the user's access token, zero-terminated; never logged */
    char userAgent[256];         /**< the user agent the links announce; empty: the module's */
    ConfServerParam mngServer;   /**< the management server (bookings, conference lists) */
    ConfServerParam ctrlServer;  /**< the conference-control server (joins and everything in a conference) */
    ConfServerParam websocketUri; /**< server_addr: addresses separated by ';' */
    ConfServerParam reserveServer;
    char nearbyMediaNodeName[64];
    uint8_t reserved1[128];
    SignalProxyFlags signalProxyFlags;
    char currentRegionName[64];
    uint16_t regionCount; /**< at most CONFCTRL_MAX_REGION_NUM */
    RegionParam regions[CONFCTRL_MAX_REGION_NUM];
    /** Servers to treat as changed even when their address and port are the
     * ones already stored: bit 0 the management server, bit 1 the control
     * server; 0 normally. The module adds the servers whose address or
     * port differ, and (re)opens the link of each changed server. */
    uint32_t changeMask;
    char deviceID[128];          /**< this device's id, sent with the joins; empty: none */
    /** 1 when the application means to join a conference over these links:
     * a changed control server's link is opened even if one is up, and
     * CONFCTRL_E_EVT_CONFCTRL_STATUS_CHANGE (0, 0) is posted at once; 0 to
     * set the links up without joining. */
    uint32_t needJoinConf;
    char *jwtToken; /**< null when none */
    char *ttsToken; /**< null when none */
    uint8_t reserved2[12];
    uint32_t shouldSwitchRegion;
    uint8_t reserved3[64];
    char pathSecondId[129];
    char pathFirstId[129];
    char conferenceId[129];
    char appid[129];
    char userId[129];
    char urlPrefix[259];
    uint32_t kvtUseProxy;
} WssStartParam;

/** Start parameters of the control link alone (mav_confctrl_start_confctrl_wss). */
typedef struct {
    char token[512];
    char *jwtToken; /**< copied by the export; null when none */
    char userAgent[256];
    ConfServerParam ctrlServer;
    char deviceID[128];
    uint32_t useConfCtrlSignalProxy;
    char requestId[9];
    char nearbyMediaNodeName[64];
    uint32_t supportSwitchRegion;
} ConfCtrlWssStartParam;

/** Portal query of the control server (both forms). requestParam comes back
 * as param2 of CONFCTRL_E_EVT_QUERY_REGION_CONTROL_INFO_RESULT or
 * CONFCTRL_E_EVT_QUERY_REGION_CONTROL_INFO_EX_RESULT. */
typedef struct {
    uint32_t reserved;
    uint32_t requestParam;
    char conferenceID[16];
    char password[32];
} CONFCTRL_S_REGION_CONTROL_QUERY_PARAM;

/** Request of mav_confctrl_http_set_proxy. */
typedef struct {
    uint32_t reserved;
    char proxyServer[256];
    uint32_t proxyPort;
    char proxyUser[256];
    char proxyPassword[192];
} CONFCTRL_S_PROXY_PARAM;

/** TLS settings of every HTTPS request and WebSocket link
 * (mav_confctrl_set_tls_param). tlsText1: path of the CA file (PEM) to
 * trust, empty for the system store; tlsText2..4: path of the client
 * certificate, path of its key and the key's password (all empty without a
 * client certificate). verify_mode: 0 or 1 check the server's certificate
 * chain, 2 skip the check; verify_server_mode: 0 or 1 check that the
 * certificate names the server, 2 skip that check. Leave both 0: 2 is for
 * test set-ups only (every skip is logged) and makes the link open to
 * interception. */
typedef struct {
    char tlsText1[512];
    char tlsText2[512];
    char tlsText3[512];
    char tlsText4[192];
    uint32_t verify_mode;
    uint32_t verify_server_mode;
} CONFCTRL_S_TLS_PARAM;

typedef struct {
    char version[16];
    char deviceId[128];
    char brand[64];
    char deviceModel[64];
    char cpu[64];
    char resolution[32];
    char appId[128];
    char language[16];
    char osName[16];
    char osVersion[32];
    char carrier[16];
    char access[16];
    char accessSubtype[16];
} CONFCTRL_S_TERMINAL_PUBLIC_PARAM;

typedef struct {
    char uuid[129];
    char account[129];
    char cloudusgIp[128];
    char sbcIp[128];
} CONFCTRL_S_TERMINAL_PUBLIC_SDK_PARAM;

typedef struct {
    char microphoneInfo[512];
    char speakerInfo[512];
    char cameraInfo[512];
    char firewallType[32];
    char sbcMediaIP[128];
    char msIP[128];
    char deviceId[128];
    char reportUUID[64];
    uint32_t reportType;
} CONFCTRL_S_TERMINAL_DEVICE_PARAM;

/** chipEncryption is set through mav_confctrl_enable_chip_encrypt only; its
 * value in this record is ignored. */
typedef struct {
    uint32_t isSupportCohosts;
    uint32_t isSupportInviteSharing;
    uint32_t isSupportSwitchGuestAudience;
    uint32_t isSupportWaitingRoom;
    uint32_t isSupportInviteTurnOnMicrophone;
    uint32_t isSupportInviteOpenCamera;
    uint32_t isSupportPrivateChat;
    uint32_t isSupportClientLocalRecording;
    uint32_t isSupportChairmanCloseCamera;
    uint32_t isSupportGuestWaiting;
    uint32_t isSupportRequestAnnotation;
    uint32_t isSupportBreakoutConf;
    uint32_t isSupportIvrPlay;
    uint32_t isSupportWaitingRoomChat;
    uint32_t isSupportMmrInterpret;
    uint32_t isSupportRequestCloudRecord;
    uint32_t isSupportRequestLocalRecordAbility;
    uint32_t isSupportParticipantView;
    uint32_t isSupportForbidScreenShot;
    uint32_t isSupportConfIM;
    uint32_t chipEncryption;
    uint32_t isSupportForbiddenMobileViewShare;
    uint32_t isSupportAudienceInterpret;
    uint32_t isSupportCustomErrorCode;
    uint32_t isSupportVoiceCtrlParticipantView;
    uint32_t isSupportEnableWaterMarkInConf;
    uint32_t isSupportEnableForbidScreenShotInConf;
    uint32_t isSupportParticipantCarouselByServer;
    uint32_t isSupportIntelligentVoiceAssistant;
    uint32_t isSupportDataGuardAudio;
    uint32_t isSupportDataGuardVideo;
    uint32_t isSupportModifyCustomInfoInConf;
    uint32_t isSupportP2pForPstnNotPlayedLocalRingback;
} CONFCTRL_S_CLIENT_CAPABILITIES;

/** Network detection. */
typedef struct {
    char host[256];
    uint32_t port;
    uint32_t protocol;
} CONFCTRL_S_SINGLE_PORT_DETECT_PARAM;

#define CONFCTRL_DETECT_GROUP_NUM 6
#define CONFCTRL_DETECT_GROUP_ADDR_NUM 3

typedef struct {
    uint32_t addrCount;
    CONFCTRL_S_SINGLE_PORT_DETECT_PARAM addrs[CONFCTRL_DETECT_GROUP_ADDR_NUM];
} CONFCTRL_S_DETECT_ADDR_GROUP;

typedef struct {
    uint32_t groupCount;
    CONFCTRL_S_DETECT_ADDR_GROUP groups[CONFCTRL_DETECT_GROUP_NUM];
} CONFCTRL_S_ANY_PORT_DETECT_PARAM;

#define CONFCTRL_DETECT_SRV_NUM 6

typedef struct {
    uint32_t reserved;
    char address[256];
} CONFCTRL_S_NET_DETECT_SRV;

typedef struct {
    uint32_t srv_num;
    CONFCTRL_S_NET_DETECT_SRV srvs[CONFCTRL_DETECT_SRV_NUM];
} CONFCTRL_S_NET_DETECT_SRVS;

typedef struct {
    ConfServerParam server;
    uint32_t noProxy;
    char requestId[33];
} CONFCTRL_S_CONF_MNG_DETECT_PARAM;

/** Body of events CONFCTRL_E_EVT_DETECT_SINGLE_PORT_RESULT and
 * CONFCTRL_E_EVT_DETECT_NET_RESULT; num is the request's sn. */
typedef struct {
    uint32_t num;
    uint32_t current_state;
    uint32_t total_state;
    uint32_t result;
    uint32_t average_delay;
    uint32_t max_delay;
    uint32_t min_delay;
    uint32_t discard;
} CONFCTRL_S_NET_DETECT_RESULT;

typedef struct {
    uint32_t groupId;
    uint32_t resultCount;
    uint32_t detectResult[CONFCTRL_DETECT_GROUP_ADDR_NUM];
} CONFCTRL_S_ANY_PORT_DETECT_GROUP_RESULT;

/** Body of event CONFCTRL_E_EVT_DETECT_ANY_PORT_RESULT; num is the request's
 * sn. */
typedef struct {
    uint32_t num;
    uint32_t groupCount;
    CONFCTRL_S_ANY_PORT_DETECT_GROUP_RESULT groups[CONFCTRL_DETECT_GROUP_NUM];
} CONFCTRL_S_ANY_PORT_DETECT_RESULT;

/** Body of event CONFCTRL_E_EVT_CONF_MNG_DETECT_RESULT. */
typedef struct {
    uint32_t result;
    uint32_t isFault;
    char requestId[33];
} CONFCTRL_S_CONF_MNG_DETECT_RESULT;

/** One report of the media quality, twelve values (request of
 * mav_confctrl_report_poor_network_quality). */
typedef struct {
    uint32_t audioPacketLoss;
    uint32_t audioDelay;
    uint32_t audioJitter;
    uint32_t audioStatus;
    uint32_t videoPacketLoss;
    uint32_t videoDelay;
    uint32_t videoJitter;
    uint32_t videoStatus;
    uint32_t sharePacketLoss;
    uint32_t shareDelay;
    uint32_t shareJitter;
    uint32_t shareStatus;
} CONFCTRL_S_MEDIA_QUALITY_STATUS;

/** Echo detection: targetCount participant ids follow the header directly;
 * the export is given the record's whole length. */
#define CONFCTRL_ECHO_ID_LEN 128
typedef struct {
    char echoParticipantId[CONFCTRL_ECHO_ID_LEN];
    uint32_t targetCount;
    char targetIds[1][CONFCTRL_ECHO_ID_LEN];
} CONFCTRL_S_ECHO_DETECTION_PARAM;

#endif
