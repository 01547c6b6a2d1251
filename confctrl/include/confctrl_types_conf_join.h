/** @file
 * Public structures of the conference lifecycle: join, leave, invitations,
 * join authentication and tokens, and the join answer. */
#ifndef CONFCTRL_TYPES_CONF_JOIN_H
#define CONFCTRL_TYPES_CONF_JOIN_H

#include <stdint.h>

#include "confctrl_types_service_link.h"

/** Join request. handle 0 (or a handle of no conference) makes the export
 * create a handle first. password: the conference password, or the join
 * random when useRandom is set. */
typedef struct {
    uint32_t handle;          /**< the conference handle; 0 (usual) makes the export create one */
    char confId[16];          /**< required: the conference id, zero-terminated */
    char password[192];       /**< the conference password (empty: none), or the join random when useRandom is 1; never logged */
    char nickName[256];       /**< the display name; empty: the configured nickname (configuration item 40) */
    char sbcAddress[256];     /**< the SBC address to tell the server; empty: none */
    char userAgent[256];      /**< empty: the module's user agent */
    uint32_t stopConflictConf; /**< non-zero: ask the server to stop a conflicting conference of this user */
    uint32_t mikeState;       /**< the microphone state to join with, sent as given */
    uint32_t isWebinar;       /**< non-zero: join as webinar audience */
    int32_t cameraState;      /**< the camera state to join with, sent as given */
    int32_t joinType;         /**< 0 a plain join; 1, 2 and 3 join from another conference (its list is dropped first) */
    uint32_t serverMultiPic;  /**< server multi-picture mode: 0, 1, 2 or 4 (anything else counts as 0) */
    uint32_t serverCodec;     /**< 1 enables the server-side codec, else 0 */
    int32_t projectionRole;   /**< the projection role, sent as given; 0 normally */
    uint32_t localAuth;       /**< non-zero: the join was authenticated locally */
    uint32_t useRandom;       /**< non-zero: password holds a join random */
} CONFCTRL_S_JOIN_CONF_PARAM;

/** Leave request of mav_confctrl_leave_conf. handle 0 drops every conference record. */
typedef struct {
    uint32_t handle;
    uint32_t isAnonymousConf;
    uint32_t isLeaveByRejoin;
    uint32_t isUseTempToken;
} CONFCTRL_S_LEAVE_CONF_PARAM;

/** The application's media state, reported after it joined the media
 * (mav_confctrl_report_joinconf, mav_confctrl_report_join_mmrmedia). */
typedef struct {
    uint32_t mute;
    uint32_t cameraState;
    uint32_t video;
    int32_t audioState;
    uint32_t enableCollaborate;
} CONFCTRL_S_JOIN_DEVICE_INFO;

/** Query of the conference information needed to join
 * (mav_confctrl_query_conf_info_for_join). */
typedef struct {
    char conferenceID[16];
    char password[192];
    char random[128];
} CONFCTRL_S_QUERY_CONF_INFO_FOR_JOIN_PARAM;

/** Leave towards a breakout conference. The leading bytes are the
 * application's own; the module does not read them. */
typedef struct {
    char reserved[144];
    char targetBreakoutID[16];
    uint32_t leaveType;
} CONFCTRL_S_PRE_LEAVE_CONF_PARAM;

/** Acceptance of an incoming conference; the module reads no field of it. */
typedef struct {
    uint32_t reserved[4];
} CONFCTRL_S_ACCEPT_CONF_PARAM;

/** An incoming invitation (bodies of events CONFCTRL_E_EVT_CONF_INCOMING_IND, CONFCTRL_E_EVT_CONFCTRL_INVITE_INCOMMING and CONFCTRL_E_EVT_SEND_P2P_CONF_RECORD_NOTIFY), and the
 * record the application hands back with its answer. mediaType: bit set,
 * 1 voice, 2 video, 4 HD video, 16 data. confMode: 1 RTC, 5 RTC2, 0 other. */
typedef struct {
    uint32_t mediaType;
    char reserved1[128];
    char subject[385];
    char reserved2[128];
    char conferenceID[16];
    char reserved3[15];
    uint32_t confMode;
    uint32_t reserved4;
    uint32_t p2p;
    int32_t cameraState;
    uint32_t immediatelyConfStartMode;
    char inviteNumber[128];
    char invitor[256];
    char invitorAliasCN[256];
    char invitorAliasEN[256];
    char invitorExtendedField[2048];
    char vmrConferenceID[16];
    char thirdAccount[129];
    char scheduler[256];
    char schedulerAliasCN[256];
    char schedulerAliasEN[256];
    char schedulerExtendedField[2048];
    char inviteUserId[256];
    char corpId[64];
    int64_t receiveTime; /**< seconds since 1970 */
} ConfCtrlIncomingInfo;

/** The inviter hung up (body of event CONFCTRL_E_EVT_INVITE_HANGUP_INFO, and the record the application
 * hands back). */
typedef struct {
    char conferenceID[16];
    int32_t endCallType;
} CONFCTRL_S_INVITE_HANGUP_INFO;

/** Is a participant in a conference (mav_confctrl_participant_in_conf). */
typedef struct {
    char confUuid[129];
    char participantId[128];
} CONFCTRL_S_PARTICIPANT_IN_CONF_PARAM;

/** Join random of a conference link. isLogined 1 selects the logged-in query. */
typedef struct {
    char conferenceID[16];
    char password[192];
    uint32_t isLogined;
} CONFCTRL_S_LINK_CONF_RANDOM_PARAM;

/** User token of a conference, from the server record given here. noProxy:
 * non-zero sends without the HTTP proxy. */
typedef struct {
    char conferenceID[16];
    char password[192];
    char random[128];
    char loginAccount[129];
    char name[257];
    ConfServerParam server;
    uint32_t noProxy;
} CONFCTRL_S_USER_TOKEN_PARAM;

/** Join authentication of a conference link. */
typedef struct {
    char conferenceID[16];
    char password[320];
    ConfServerParam server;
    uint32_t noProxy;
} CONFCTRL_S_LINK_JOIN_AUTH_PARAM;

/** Body of event CONFCTRL_E_EVT_LINK_CONF_RANDOM_RESULT. errorMsg: heap text, null unless the server returned
 * an error text; it belongs to the event. */
typedef struct {
    char siteUrl[256];
    char random[128];
    char idPrefix[32];
    char subject[385];
    uint64_t startTime;
    uint32_t length;
    char *errorMsg;
    uint32_t isLiveWebinarAudience;
} CONFCTRL_S_LINK_CONF_RANDOM_RESULT;

/** Media-server signature of a join, carried in CONFCTRL_S_JOIN_CONF_RESULT, CONFCTRL_S_MMR_REJOIN_INFO,
 * CONFCTRL_S_REFRESH_SIGNATURE_RESULT and CONFCTRL_S_INTERPRET_JOIN_ROOM_INFO. */
typedef struct {
    char signature[512];
    char appId[128];
    char roomId[64];
    char userID[256];
    char cTime[32];
    uint32_t serverCodec;
    char effectiveTime[32];
    char privateAppId[128];
    char domainUrl[256];
    char backupIp[70];
    char backupIPv6[70];
    char internalBackupIp[70];
    char extendPayload[512];
    uint32_t port;
    char escapeBackupIp[70];
    char escapeBackupIPv6[70];
    char standbyDomainUrl[256];
    char standbyBackupIp[70];
    char standbyBackupIPv6[70];
    char standbyInternalBackupIp[70];
} CONFCTRL_S_RTC_SIGNATURE;

/** Body of event CONFCTRL_E_EVT_JOIN_CONF_RESULT. customProperty: heap text (or null) that belongs to
 * the event. The conflict fields are filled only in a failure record. */
typedef struct {
    CONFCTRL_S_RTC_SIGNATURE signature;
    char subject[385];
    uint32_t mediaTypes;
    char conferenceID[16];
    char displayConferenceID[16];
    char faultMmrList[128];
    char mmrID[128];
    uint32_t supportE2EEncrypt;
    uint32_t bandWidth;
    uint32_t audioCodec;
    uint32_t videoCodec;
    uint32_t resolution;
    uint32_t isVideoConf;
    uint32_t webinar;
    uint32_t role; /**< 0 guest, 1 chair, 2 audience */
    char participantID[128];
    uint32_t conferenceState;
    char webinarSubject[385];
    char startTime[32];
    char endTime[32];
    char serverTime[32];
    char scheduler[256];
    char webinarConferenceID[16];
    char audiencePassword[192];
    char audienceJoinUri[256];
    char coverPageUri[256];
    uint32_t allowAudience;
    uint32_t pause;
    char conflictConfID[16];
    char conflictConfSubject[385];
    char conflictConfOwnerName[128];
    uint32_t isConflictConfOwner;
    uint32_t enterWaitingRoom;
    uint32_t needMute;
    uint32_t joinStatus;
    uint32_t allowGuestStartConf;
    uint32_t forbiddenScreenShots;
    int32_t joinBeforeHostTime;
    int32_t joinReason;
    char *customProperty;
    int32_t iFrameSendFrequency;
    int32_t audioSamplingRate;
    int32_t audioCodecSample;
    uint32_t needCameraState;
    int32_t hostGetMode;
    uint32_t highResolutionMode;
    int32_t pingWaitMode;
    uint32_t isP2PConf;
    uint32_t onlyAllowOpenCamera;
    uint32_t ctd;
    int32_t mmrInterpretation;
    int32_t enableCollaborate;
    int32_t viewShare;
    uint32_t maxBitrate; /**< kbit/s */
    uint32_t enableQosBroadcast;
    uint32_t supportMultiStreamRTCP;
    int32_t gmType;
    int32_t immediatelyConfStartMode;
    int32_t shareState;
    uint32_t enableAdnV3;
    uint32_t noVirtualBackground;
    uint32_t enableH265;
    int32_t defaultViewSharePolicy;
    char orgID[32];
    int32_t webinar3LHeartBeatInterval; /**< seconds */
    char webinar3LVideoUrl[256];
    char webinar3LAuxUrl[256];
    char webinar3LToken[512];
    uint32_t forbiddenOpenCamera;
    uint32_t pnr;
    uint32_t ainr;
    int32_t enableDataGuardAudio;
    int32_t enableDataGuardVideo;
    int32_t localConf;
    int32_t shareLimit;
    int32_t enableSecondaryDialing;
} CONFCTRL_S_JOIN_CONF_RESULT;

/** Body of event CONFCTRL_E_EVT_PARTICIPANT_IN_CONF_RESULT: whether the participant is in the
 * conference (in_conf as sent). */
typedef struct {
    uint32_t inConf;
    char confId[16];
    char subject[385];
} CONFCTRL_S_PARTICIPANT_IN_CONF;

/** Body of event CONFCTRL_E_EVT_LOGINED_GET_CONF_RESULT: the client parameters of a logged-in join, filled
 * by position from the server's XML answer, with the cached subject and
 * times of the join query. */
typedef struct {
    char item1[128];
    char item2[16];
    char item3[192];
    char item4[16];
    uint32_t mediaTypes;
    char item6[1024];
    char impu[256];
    char impi[256];
    uint8_t item7_3;
    char passwd[192];
    char domain[256];
    char item7_6[128];
    char item7_7[16];
    char item7_8[192];
    uint32_t item8;
    uint32_t item9;
    uint32_t item10;
    char item11[16];
    uint32_t item12;
    char vmrConfId[16];
    char subject[385];
    uint64_t startTime;
    uint32_t length;
} CONFCTRL_S_LOGINED_CONF_INFO;

/** Body of event CONFCTRL_E_EVT_QUERY_USER_TOKEN_RESULT: the user token answer (tokens and password). */
typedef struct {
    char returnDesc[766];
    char wssToken[512];
    uint32_t confModeNotCommon;
    char tmpUserID[256];
    char orgID[32];
    char tmpAccountID[129];
    char tmpName[256];
    char spID[128];
    char tmpLoginAccount[129];
    char opsAddress[256];
    char password[192];
} CONFCTRL_S_USER_TOKEN_RESULT;

/** Body of event CONFCTRL_E_EVT_LINK_JOIN_AUTH_CONF_RESULT: the join authentication of a conference link. */
typedef struct {
    char siteUrl[256];
    char random[128];
    char idPrefix[32];
    char confID[16];
} CONFCTRL_S_LINK_JOIN_AUTH_RESULT;

#endif
