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
    /** the control link's other address of the same site, tried after a failure; empty: none */
    char domain_uri[256];
    char signalProxyServerAddr[256];   /**< the signalling proxy's address; empty: none */
    uint16_t signalProxyPort;          /**< the signalling proxy's port; 0 with no proxy */
} ConfServerParam;
#endif

/** Which links go through a proxy; each flag 0 or 1. */
typedef struct {
    uint32_t useRegionProxy;          /**< 1: the management, text-to-speech and digital-human links and the
                                           HTTPS requests skip the HTTP proxy of mav_confctrl_http_set_proxy */
    uint32_t useConfCtrlSignalProxy;  /**< 1: the control link may go through the signalling proxy and skips
                                           the HTTP proxy */
    uint32_t useWebsocketSignalProxy; /**< 1: the links use the WebSocket signalling proxy; the management,
                                           text-to-speech and digital-human links skip the HTTP proxy */
} SignalProxyFlags;

/** One relation region of the control link. */
typedef struct {
    char regionName[64];               /**< the region's name, text up to 63 bytes; names it in currentRegionName */
    ConfServerParam confCtrlServer;    /**< the region's conference-control server */
    ConfServerParam confMngServer;     /**< the region's management server */
    SignalProxyFlags signalProxyFlags; /**< the proxy flags to use after switching to this region */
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
    ConfServerParam reserveServer; /**< not read by the module */
    char nearbyMediaNodeName[64];  /**< the nearest media node's name from the site detection, sent with the
                                        joins; empty: keep the stored one */
    uint8_t reserved1[128];        /**< not read by the module */
    SignalProxyFlags signalProxyFlags; /**< which links go through a proxy */
    char currentRegionName[64];    /**< the region (a regionName of regions) whose control server ctrlServer is */
    uint16_t regionCount;          /**< valid entries of regions, at most CONFCTRL_MAX_REGION_NUM */
    RegionParam regions[CONFCTRL_MAX_REGION_NUM]; /**< the relation regions the control link may switch to */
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
    char *jwtToken; /**< the JWT text, zero-terminated; null when none */
    char *ttsToken; /**< the token of the text-to-speech and KVT links, zero-terminated; null when none */
    uint8_t reserved2[12];       /**< not read by the module */
    uint32_t shouldSwitchRegion; /**< 1: the control link may switch to another region after failures; 0: not */
    uint8_t reserved3[64];       /**< not read by the module */
    char pathSecondId[129];      /**< digital-human link: the last path segment (the chat-command path is
                                      /v1/ pathFirstId /digital-human-chat/chat-command/ pathSecondId) */
    char pathFirstId[129];       /**< digital-human and text-to-speech links: the first path segment
                                      (the text-to-speech path is /v1/ pathFirstId /ttsc/jobs) */
    char conferenceId[129];      /**< KVT link: the conferenceId value of its URL query */
    char appid[129];             /**< KVT link: the appid value of its URL query */
    char userId[129];            /**< KVT link: the userId value of its URL query */
    /** KVT link: the URL before its query (conferenceId, appid and userId); empty: the query alone */
    char urlPrefix[259];
    uint32_t kvtUseProxy;        /**< 1: the KVT link goes through the HTTP proxy; 0: direct */
} WssStartParam;

/** Start parameters of the control link alone (mav_confctrl_start_confctrl_wss). */
typedef struct {
    char token[512];                 /**< the user's access token, zero-terminated; empty: keep the stored one */
    char *jwtToken; /**< the JWT text, copied by the export; null when none (the stored one is kept) */
    char userAgent[256];             /**< the user agent the link announces; empty: keep the stored one */
    ConfServerParam ctrlServer;      /**< the conference-control server; an empty address or port 0 keeps the
                                          stored one */
    char deviceID[128];              /**< this device's id */
    uint32_t useConfCtrlSignalProxy; /**< 1: the control link may go through the signalling proxy */
    char requestId[9];               /**< the application's id of this start, up to 8 characters; may be empty */
    char nearbyMediaNodeName[64];    /**< the nearest media node's name; empty: keep the stored one */
    uint32_t supportSwitchRegion;    /**< 1: the control link may switch region on fault reports; 0: not */
} ConfCtrlWssStartParam;

/** Portal query of the control server (both forms). requestParam comes back
 * as param2 of CONFCTRL_E_EVT_QUERY_REGION_CONTROL_INFO_RESULT or
 * CONFCTRL_E_EVT_QUERY_REGION_CONTROL_INFO_EX_RESULT. */
typedef struct {
    uint32_t reserved;      /**< not read by the module */
    uint32_t requestParam;  /**< the application's value, given back in the result event */
    char conferenceID[16];  /**< the conference's id, sent as "conferenceID" */
    char password[32];      /**< the conference password, sent as "password" */
} CONFCTRL_S_REGION_CONTROL_QUERY_PARAM;

/** Request of mav_confctrl_http_set_proxy. */
typedef struct {
    uint32_t reserved;       /**< not read by the module */
    char proxyServer[256];   /**< the HTTP proxy's address or domain name */
    uint32_t proxyPort;      /**< the proxy's TCP port (only the low 16 bits are used) */
    char proxyUser[256];     /**< the user name for the proxy; empty: none */
    char proxyPassword[192]; /**< the proxy user's password; the module keeps it only encrypted */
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
    char tlsText1[512];          /**< path of the CA file (PEM); empty: the system store */
    char tlsText2[512];          /**< path of the client certificate; empty: none */
    char tlsText3[512];          /**< path of the client certificate's key; empty: none */
    char tlsText4[192];          /**< the key's password; empty: none */
    uint32_t verify_mode;        /**< 0 or 1: check the certificate chain; 2: skip the check */
    uint32_t verify_server_mode; /**< 0 or 1: check that the certificate names the server; 2: skip it */
} CONFCTRL_S_TLS_PARAM;

/** Request of mav_confctrl_set_terminal_public_param: this terminal's description. Every field is a
 * zero-terminated text; the device report sends the ones so marked, the others are stored and logged only. */
typedef struct {
    char version[16];       /**< the application's version; sent as "terminalVersion" */
    char deviceId[128];     /**< this device's id; sent as "deviceID" */
    char brand[64];         /**< the device's brand */
    char deviceModel[64];   /**< the device's model */
    char cpu[64];           /**< the processor */
    char resolution[32];    /**< the screen resolution */
    char appId[128];        /**< the application's id */
    char language[16];      /**< the user interface's language */
    char osName[16];        /**< the operating system; sent as "systemInfo": osName, a hyphen, osVersion */
    char osVersion[32];     /**< the operating system's version */
    char carrier[16];       /**< the mobile carrier */
    char access[16];        /**< the network access type; sent as "networkType" */
    char accessSubtype[16]; /**< the access subtype */
} CONFCTRL_S_TERMINAL_PUBLIC_PARAM;

/** Request of mav_confctrl_set_terminal_public_sdk_param; zero-terminated texts. */
typedef struct {
    char uuid[129];       /**< stored and logged only */
    char account[129];    /**< the account; sent in the device report as "anonymousAccount" */
    char cloudusgIp[128]; /**< sent in the device report as "domainIP" */
    char sbcIp[128];      /**< sent in the device report as "sbcSignalIP" */
} CONFCTRL_S_TERMINAL_PUBLIC_SDK_PARAM;

/** Request of mav_confctrl_set_terminal_device_param: the devices and network of this client, sent under the
 * same names. All texts are zero-terminated. */
typedef struct {
    char microphoneInfo[512]; /**< the microphone, sent as "microphoneInfo" */
    char speakerInfo[512];    /**< the speaker, sent as "speakerInfo" */
    char cameraInfo[512];     /**< the camera, sent as "cameraInfo" */
    char firewallType[32];    /**< sent as "firewallType" */
    char sbcMediaIP[128];     /**< sent as "sbcMediaIP" */
    char msIP[128];           /**< sent as "msIP" */
    char deviceId[128];       /**< this device's id; replaces the one of CONFCTRL_S_TERMINAL_PUBLIC_PARAM */
    char reportUUID[64];      /**< sent as "reportUUID": the one a CONFCTRL_E_EVT_REPORT_DEVICE_IND gave */
    uint32_t reportType;      /**< sent as "reportType": the one that event gave */
} CONFCTRL_S_TERMINAL_DEVICE_PARAM;

/** Request of mav_confctrl_set_client_capability: what this client supports, each flag non-zero supported, 0 not.
 * Every join tells the server the supported ones as capability numbers (noted at each flag).
 * chipEncryption is set through mav_confctrl_enable_chip_encrypt only; its
 * value in this record is ignored. */
typedef struct {
    uint32_t isSupportCohosts;                          /**< capability 1 */
    uint32_t isSupportInviteSharing;                    /**< capability 2 */
    uint32_t isSupportSwitchGuestAudience;              /**< capability 3 */
    uint32_t isSupportWaitingRoom;                      /**< capability 4 */
    uint32_t isSupportInviteTurnOnMicrophone;           /**< capability 10 */
    uint32_t isSupportInviteOpenCamera;                 /**< capability 11 */
    uint32_t isSupportPrivateChat;                      /**< capability 7 */
    uint32_t isSupportClientLocalRecording;             /**< capability 8 */
    uint32_t isSupportChairmanCloseCamera;              /**< capability 12 */
    uint32_t isSupportGuestWaiting;                     /**< no capability number: the join sends "guestWaiting" 1 */
    uint32_t isSupportRequestAnnotation;                /**< capability 14 */
    uint32_t isSupportBreakoutConf;                     /**< capability 13 */
    uint32_t isSupportIvrPlay;                          /**< capability 15 */
    uint32_t isSupportWaitingRoomChat;                  /**< capability 17 */
    uint32_t isSupportMmrInterpret;                     /**< capability 16 */
    uint32_t isSupportRequestCloudRecord;               /**< capability 18 */
    uint32_t isSupportRequestLocalRecordAbility;        /**< capability 19 */
    uint32_t isSupportParticipantView;                  /**< capability 20 */
    uint32_t isSupportForbidScreenShot;                 /**< capability 22 */
    uint32_t isSupportConfIM;                           /**< capability 23 */
    uint32_t chipEncryption;                            /**< capability 24; ignored here (see above) */
    uint32_t isSupportForbiddenMobileViewShare;         /**< capability 25 */
    uint32_t isSupportAudienceInterpret;                /**< capability 27 */
    uint32_t isSupportCustomErrorCode;                  /**< capability 28 */
    uint32_t isSupportVoiceCtrlParticipantView;         /**< capability 30 */
    uint32_t isSupportEnableWaterMarkInConf;            /**< capability 32 */
    uint32_t isSupportEnableForbidScreenShotInConf;     /**< capability 33 */
    uint32_t isSupportParticipantCarouselByServer;      /**< capability 34 */
    uint32_t isSupportIntelligentVoiceAssistant;        /**< capability 35 */
    uint32_t isSupportDataGuardAudio;                   /**< capability 38 */
    uint32_t isSupportDataGuardVideo;                   /**< capability 39 */
    uint32_t isSupportModifyCustomInfoInConf;           /**< capability 40 */
    uint32_t isSupportP2pForPstnNotPlayedLocalRingback; /**< capability 41 */
} CONFCTRL_S_CLIENT_CAPABILITIES;

/** Network detection: one address to probe (request of mav_confctrl_detect_single_port, and an item of
 * CONFCTRL_S_DETECT_ADDR_GROUP). */
typedef struct {
    char host[256];    /**< the host's name or address, zero-terminated */
    uint32_t port;     /**< the port to probe (the low 16 bits are used in a group) */
    uint32_t protocol; /**< the detection library's protocol code, passed on unchanged (the low 8 bits in a group) */
} CONFCTRL_S_SINGLE_PORT_DETECT_PARAM;

#define CONFCTRL_DETECT_GROUP_NUM 6
#define CONFCTRL_DETECT_GROUP_ADDR_NUM 3

typedef struct {
    uint32_t addrCount; /**< valid entries of addrs, at most CONFCTRL_DETECT_GROUP_ADDR_NUM */
    CONFCTRL_S_SINGLE_PORT_DETECT_PARAM addrs[CONFCTRL_DETECT_GROUP_ADDR_NUM]; /**< the group's addresses */
} CONFCTRL_S_DETECT_ADDR_GROUP;

/** Request of mav_confctrl_detect_any_port: groups of addresses to probe. */
typedef struct {
    uint32_t groupCount; /**< valid entries of groups, at most CONFCTRL_DETECT_GROUP_NUM */
    CONFCTRL_S_DETECT_ADDR_GROUP groups[CONFCTRL_DETECT_GROUP_NUM]; /**< the groups */
} CONFCTRL_S_ANY_PORT_DETECT_PARAM;

#define CONFCTRL_DETECT_SRV_NUM 6

/** One detection server of CONFCTRL_S_NET_DETECT_SRVS. */
typedef struct {
    uint32_t reserved;  /**< not read by the module */
    char address[256];  /**< the server's address, zero-terminated */
} CONFCTRL_S_NET_DETECT_SRV;

/** Request of mav_confctrl_set_detect_srvs: the servers the network detection probes. */
typedef struct {
    uint32_t srv_num; /**< valid entries of srvs, at most CONFCTRL_DETECT_SRV_NUM */
    CONFCTRL_S_NET_DETECT_SRV srvs[CONFCTRL_DETECT_SRV_NUM]; /**< the servers */
} CONFCTRL_S_NET_DETECT_SRVS;

/** Request of mav_confctrl_conf_mng_detect: ask a management site whether it is in fault. */
typedef struct {
    ConfServerParam server; /**< the site: server_addr and port are used */
    uint32_t noProxy;       /**< 1: skip the HTTP proxy; 0: use it when one is set */
    char requestId[33];     /**< the application's request id, up to 32 characters; sent with the request and
                                 given back in CONFCTRL_S_CONF_MNG_DETECT_RESULT */
} CONFCTRL_S_CONF_MNG_DETECT_PARAM;

/** Body of events CONFCTRL_E_EVT_DETECT_SINGLE_PORT_RESULT and
 * CONFCTRL_E_EVT_DETECT_NET_RESULT; num is the request's sn. */
typedef struct {
    uint32_t num;           /**< the request's sn */
    uint32_t current_state; /**< the detection library's progress value, passed on unchanged */
    uint32_t total_state;   /**< the library's total of progress values, passed on unchanged */
    uint32_t result;        /**< the library's result, passed on unchanged */
    uint32_t average_delay; /**< the average delay the library measured */
    uint32_t max_delay;     /**< the largest delay */
    uint32_t min_delay;     /**< the smallest delay */
    uint32_t discard;       /**< the library's loss figure, passed on unchanged */
} CONFCTRL_S_NET_DETECT_RESULT;

/** The results of one group of CONFCTRL_S_ANY_PORT_DETECT_RESULT. */
typedef struct {
    uint32_t groupId;     /**< the group's id from the detection library */
    uint32_t resultCount; /**< valid entries of detectResult */
    uint32_t detectResult[CONFCTRL_DETECT_GROUP_ADDR_NUM]; /**< one library result per address, unchanged */
} CONFCTRL_S_ANY_PORT_DETECT_GROUP_RESULT;

/** Body of event CONFCTRL_E_EVT_DETECT_ANY_PORT_RESULT; num is the request's
 * sn. */
typedef struct {
    uint32_t num;        /**< the request's sn */
    uint32_t groupCount; /**< valid entries of groups */
    CONFCTRL_S_ANY_PORT_DETECT_GROUP_RESULT groups[CONFCTRL_DETECT_GROUP_NUM]; /**< the groups' results */
} CONFCTRL_S_ANY_PORT_DETECT_RESULT;

/** Body of event CONFCTRL_E_EVT_CONF_MNG_DETECT_RESULT. */
typedef struct {
    uint32_t result;    /**< 0 when the site answered, else the module's error code */
    uint32_t isFault;   /**< 1: the site's answer had "status" "fault"; 0 otherwise */
    char requestId[33]; /**< the request's id */
} CONFCTRL_S_CONF_MNG_DETECT_RESULT;

/** One report of the media quality, twelve values (request of
 * mav_confctrl_report_poor_network_quality). */
typedef struct {
    uint32_t audioPacketLoss; /**< sent as "audioPacketLoss" */
    uint32_t audioDelay;      /**< sent as "audioDelay" */
    uint32_t audioJitter;     /**< sent as "audioJitter" */
    uint32_t audioStatus;     /**< sent as "audioStatus" (a signed integer on the wire) */
    uint32_t videoPacketLoss; /**< sent as "videoPacketLoss" */
    uint32_t videoDelay;      /**< sent as "videoDelay" */
    uint32_t videoJitter;     /**< sent as "videoJitter" */
    uint32_t videoStatus;     /**< sent as "videoStatus" (a signed integer on the wire) */
    uint32_t sharePacketLoss; /**< sent as "sharePacketLoss" */
    uint32_t shareDelay;      /**< sent as "shareDelay" */
    uint32_t shareJitter;     /**< sent as "shareJitter" */
    uint32_t shareStatus;     /**< sent as "shareStatus" (a signed integer on the wire) */
} CONFCTRL_S_MEDIA_QUALITY_STATUS;

/** Echo detection: targetCount participant ids follow the header directly;
 * the export is given the record's whole length. */
#define CONFCTRL_ECHO_ID_LEN 128
typedef struct {
    char echoParticipantId[CONFCTRL_ECHO_ID_LEN]; /**< the participant whose echo was detected */
    uint32_t targetCount;                         /**< how many ids follow in targetIds */
    char targetIds[1][CONFCTRL_ECHO_ID_LEN];      /**< the participants the message goes to, targetCount of them */
} CONFCTRL_S_ECHO_DETECTION_PARAM;

#endif
