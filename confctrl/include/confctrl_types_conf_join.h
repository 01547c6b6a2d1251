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
    char password[192];       /**< the conference password (empty: none), or the join random when useRandom is 1 */
    char nickName[256];       /**< the display name; empty: the configured nickname (configuration item 40) */
    char sbcAddress[256];     /**< the SBC address to tell the server; empty: none */
    char userAgent[256];      /**< empty: the module's user agent */
    uint32_t stopConflictConf; /**< non-zero: ask the server to stop a conflicting conference of this user */
    uint32_t mikeState;       /**< the microphone state to join with, sent as given */
    uint32_t isWebinar;       /**< non-zero: join as webinar audience */
    int32_t cameraState;      /**< the camera state to join with, sent as given */
    int32_t joinType;         /**< 0 a plain join; 1, 2 and 3 join from another conference */
    uint32_t serverMultiPic;  /**< server multi-picture mode: 0, 1, 2 or 4 (anything else counts as 0) */
    uint32_t serverCodec;     /**< 1 enables the server-side codec, else 0 */
    int32_t projectionRole;   /**< the projection role, sent as given; 0 normally */
    uint32_t localAuth;       /**< non-zero: the join was authenticated locally */
    uint32_t useRandom;       /**< non-zero: password holds a join random */
} CONFCTRL_S_JOIN_CONF_PARAM;

/** Leave request of mav_confctrl_leave_conf. handle 0 drops every conference record. */
typedef struct {
    uint32_t handle; /**< the conference handle; 0 drops every conference record */
    /** non-zero: an anonymous join; the conference-control link shuts down after the leave */
    uint32_t isAnonymousConf;
    /** non-zero: leaving to rejoin because the current media server failed; the server is marked failed and no
     * leave notice is sent */
    uint32_t isLeaveByRejoin;
    /** non-zero: joined with a temporary token; the conference-control link shuts down after the leave */
    uint32_t isUseTempToken;
} CONFCTRL_S_LEAVE_CONF_PARAM;

/** The application's media state, reported after it joined the media
 * (mav_confctrl_report_joinconf, mav_confctrl_report_join_mmrmedia). */
typedef struct {
    uint32_t mute; /**< the microphone state, sent as "mute" as given */
    uint32_t cameraState; /**< the camera state, sent as "cameraState" as given */
    uint32_t video; /**< the video state, sent as "video" as given */
    int32_t audioState; /**< the audio state, sent as given (only with mav_confctrl_report_joinconf) */
    uint32_t enableCollaborate; /**< the collaboration state, sent as given (only with mav_confctrl_report_joinconf) */
} CONFCTRL_S_JOIN_DEVICE_INFO;

/** Query of the conference information needed to join
 * (mav_confctrl_query_conf_info_for_join). */
typedef struct {
    char conferenceID[16]; /**< required: the conference id, zero-terminated */
    char password[192]; /**< the conference password; empty: none */
    char random[128]; /**< the join random; empty: none */
} CONFCTRL_S_QUERY_CONF_INFO_FOR_JOIN_PARAM;

/** Leave towards a breakout conference. The leading bytes are the
 * application's own; the module does not read them. */
typedef struct {
    char reserved[144]; /**< the application's own bytes; not read */
    char targetBreakoutID[16]; /**< the breakout conference id to move to, zero-terminated text */
    uint32_t leaveType; /**< the leave type, sent as "leaveType" as given */
} CONFCTRL_S_PRE_LEAVE_CONF_PARAM;

/** Acceptance of an incoming conference; the module reads no field of it. */
typedef struct {
    uint32_t reserved[4]; /**< not read */
} CONFCTRL_S_ACCEPT_CONF_PARAM;

/** An incoming invitation (bodies of events CONFCTRL_E_EVT_CONF_INCOMING_IND,
 * CONFCTRL_E_EVT_CONFCTRL_INVITE_INCOMMING and CONFCTRL_E_EVT_SEND_P2P_CONF_RECORD_NOTIFY), and the
 * record the application hands back with its answer. mediaType: bit set,
 * 1 voice, 2 video, 4 HD video, 16 data. confMode: 1 RTC, 5 RTC2, 0 other. */
typedef struct {
    uint32_t mediaType; /**< media bit set: 1 voice, 2 video, 4 HD video, 16 data; 0 when the invitation names none */
    char reserved1[128]; /**< left zero */
    char subject[385]; /**< the conference subject, text up to 384 bytes */
    char reserved2[128]; /**< left zero */
    char conferenceID[16]; /**< the conference id */
    char reserved3[15]; /**< left zero */
    uint32_t confMode; /**< 1 RTC, 5 RTC2, 0 other */
    uint32_t reserved4; /**< left zero */
    uint32_t p2p; /**< 1: a point-to-point invitation, else 0 */
    int32_t cameraState; /**< the camera state the inviter asks for; 0 when not given */
    uint32_t immediatelyConfStartMode; /**< the server's immediate-start mode number, 0 when not given */
    char inviteNumber[128]; /**< the number the invitation was sent to */
    char invitor[256]; /**< the inviter's name */
    char invitorAliasCN[256]; /**< the inviter's Chinese alias */
    char invitorAliasEN[256]; /**< the inviter's English alias */
    char invitorExtendedField[2048]; /**< the inviter's extended field, text as the server sent it */
    char vmrConferenceID[16]; /**< the virtual meeting room's conference id */
    char thirdAccount[129]; /**< the inviter's third-party account */
    char scheduler[256]; /**< the scheduler's name */
    char schedulerAliasCN[256]; /**< the scheduler's Chinese alias */
    char schedulerAliasEN[256]; /**< the scheduler's English alias */
    char schedulerExtendedField[2048]; /**< the scheduler's extended field, text as the server sent it */
    char inviteUserId[256]; /**< the user id of the invitee */
    char corpId[64]; /**< the company id */
    int64_t receiveTime; /**< seconds since 1970 */
} ConfCtrlIncomingInfo;

/** The inviter hung up (body of event CONFCTRL_E_EVT_INVITE_HANGUP_INFO, and the record the application
 * hands back). */
typedef struct {
    char conferenceID[16]; /**< the conference id */
    int32_t endCallType; /**< the inviter's end-call type, as the server sent it */
} CONFCTRL_S_INVITE_HANGUP_INFO;

/** Is a participant in a conference (mav_confctrl_participant_in_conf). */
typedef struct {
    char confUuid[129]; /**< required: the conference UUID, zero-terminated */
    char participantId[128]; /**< required: the participant id, zero-terminated */
} CONFCTRL_S_PARTICIPANT_IN_CONF_PARAM;

/** Join random of a conference link. isLogined 1 selects the logged-in query. */
typedef struct {
    char conferenceID[16]; /**< required: the conference id of the link, zero-terminated */
    char password[192]; /**< the conference password of the link; empty: none */
    uint32_t isLogined; /**< 1: the user is logged in (logged-in query), else 0 */
} CONFCTRL_S_LINK_CONF_RANDOM_PARAM;

/** User token of a conference, from the server record given here. noProxy:
 * non-zero sends without the HTTP proxy. */
typedef struct {
    char conferenceID[16]; /**< required: the conference id, zero-terminated */
    char password[192]; /**< the conference password; empty: none */
    char random[128]; /**< the join random; empty: none */
    char loginAccount[129]; /**< the login account; empty: none */
    char name[257]; /**< the display name */
    ConfServerParam server; /**< the management server to ask */
    uint32_t noProxy; /**< non-zero: send without the HTTP proxy */
} CONFCTRL_S_USER_TOKEN_PARAM;

/** Join authentication of a conference link. */
typedef struct {
    char conferenceID[16]; /**< required: the conference id of the link, zero-terminated */
    char password[320]; /**< the conference password of the link; empty: none */
    ConfServerParam server; /**< the management server to ask */
    uint32_t noProxy; /**< non-zero: send without the HTTP proxy */
} CONFCTRL_S_LINK_JOIN_AUTH_PARAM;

/** Body of event CONFCTRL_E_EVT_LINK_CONF_RANDOM_RESULT. errorMsg: heap text, null unless the server returned
 * an error text; it belongs to the event. */
typedef struct {
    char siteUrl[256]; /**< the site URL */
    char random[128]; /**< the join random, for CONFCTRL_S_JOIN_CONF_PARAM.password with useRandom 1 */
    char idPrefix[32]; /**< the conference id prefix */
    char subject[385]; /**< the conference subject */
    uint64_t startTime; /**< the start time, the server's number as sent */
    uint32_t length; /**< the duration, the server's number as sent */
    char *errorMsg; /**< the server's error text, or null */
    uint32_t isLiveWebinarAudience; /**< 1: the link joins as live-webinar audience, else 0 */
} CONFCTRL_S_LINK_CONF_RANDOM_RESULT;

/** Media-server signature of a join, carried in CONFCTRL_S_JOIN_CONF_RESULT, CONFCTRL_S_MMR_REJOIN_INFO,
 * CONFCTRL_S_REFRESH_SIGNATURE_RESULT and CONFCTRL_S_INTERPRET_JOIN_ROOM_INFO. */
typedef struct {
    char signature[512]; /**< the media-server signature text */
    char appId[128]; /**< the media application id */
    char roomId[64]; /**< the media room id */
    char userID[256]; /**< the media user id */
    char cTime[32]; /**< the signature's creation time, the server's text */
    uint32_t serverCodec; /**< 1: the server-side codec is enabled, else 0 */
    char effectiveTime[32]; /**< the signature's validity time, the server's text */
    char privateAppId[128]; /**< the private application id */
    char domainUrl[256]; /**< the media server domain URL (IPv6 form in IPv6 mode) */
    char backupIp[70]; /**< the backup IPv4 address */
    char backupIPv6[70]; /**< the backup IPv6 address (IPv6 mode only) */
    char internalBackupIp[70]; /**< the internal backup address (only when the media is not public) */
    char extendPayload[512]; /**< the extend payload text */
    uint32_t port; /**< the media server port */
    char escapeBackupIp[70]; /**< the escape backup IPv4 address */
    char escapeBackupIPv6[70]; /**< the escape backup IPv6 address (IPv6 mode only) */
    char standbyDomainUrl[256]; /**< the standby media server domain URL (IPv6 form in IPv6 mode) */
    char standbyBackupIp[70]; /**< the standby backup IPv4 address */
    char standbyBackupIPv6[70]; /**< the standby backup IPv6 address (IPv6 mode only) */
    char standbyInternalBackupIp[70]; /**< the standby internal backup address */
} CONFCTRL_S_RTC_SIGNATURE;

/** Body of event CONFCTRL_E_EVT_JOIN_CONF_RESULT. customProperty: heap text (or null) that belongs to
 * the event. The conflict fields are filled only in a failure record. */
typedef struct {
    CONFCTRL_S_RTC_SIGNATURE signature; /**< the media-server signature; empty when the answer has none */
    char subject[385]; /**< the conference subject */
    uint32_t mediaTypes; /**< media bit set: 1 voice, 2 video, 4 HD video, 16 data */
    char conferenceID[16]; /**< the conference id */
    char displayConferenceID[16]; /**< the conference id to show */
    char faultMmrList[128]; /**< the media servers marked failed, ids each followed by ";"; empty: none */
    char mmrID[128]; /**< the id of the media server to use */
    uint32_t supportE2EEncrypt; /**< 1: end-to-end encryption supported, else 0 */
    uint32_t bandWidth; /**< the bandwidth class (enumeration) */
    uint32_t audioCodec; /**< the audio codec (enumeration) */
    uint32_t videoCodec; /**< 0 H264BP, 1 H264HP, 2 other */
    uint32_t resolution; /**< the resolution (enumeration) */
    uint32_t isVideoConf; /**< 1: a video conference, else 0 */
    uint32_t webinar; /**< 1: a webinar, else 0 */
    uint32_t role; /**< 0 guest, 1 chair, 2 audience */
    char participantID[128]; /**< this client's participant id */
    uint32_t conferenceState; /**< 0 scheduled, 1 otherwise */
    char webinarSubject[385]; /**< the subject again, for a webinar */
    char startTime[32]; /**< the conference start, the server's text */
    char endTime[32]; /**< the conference end, the server's text */
    char serverTime[32]; /**< the server's current time, the server's text */
    char scheduler[256]; /**< the scheduler's name */
    char webinarConferenceID[16]; /**< the conference id again, for a webinar */
    char audiencePassword[192]; /**< the audience password */
    char audienceJoinUri[256]; /**< the audience join URI */
    char coverPageUri[256]; /**< the webinar cover page URI */
    uint32_t allowAudience; /**< 1: audience allowed, else 0 */
    uint32_t pause; /**< 1: the conference is paused, else 0 */
    char conflictConfID[16]; /**< failure only: the id of the conflicting conference */
    char conflictConfSubject[385]; /**< failure only: the subject of the conflicting conference */
    char conflictConfOwnerName[128]; /**< failure only: the owner of the conflicting conference */
    uint32_t isConflictConfOwner; /**< failure only: 1 when this user owns the conflicting conference */
    uint32_t enterWaitingRoom; /**< 1: the client enters the waiting room, else 0 */
    uint32_t needMute; /**< 0 or 1 as the server says; 2 when the server does not say */
    uint32_t joinStatus; /**< the join status the module works out from the answer */
    uint32_t allowGuestStartConf; /**< 1: guests may start the conference, else 0 */
    uint32_t forbiddenScreenShots; /**< 1: screenshots forbidden, else 0 */
    int32_t joinBeforeHostTime; /**< the server's join-before-host setting, as sent */
    int32_t joinReason; /**< the server's join reason, as sent */
    char *customProperty; /**< the server's custom property text, or null */
    int32_t iFrameSendFrequency; /**< the I-frame send frequency; -1 when the server sent no custom SDK properties */
    int32_t audioSamplingRate; /**< the audio sampling rate in Hz (16000 with AI interpretation) */
    int32_t audioCodecSample; /**< the audio codec sample setting, as sent */
    uint32_t needCameraState; /**< 0 or 1 as the server says; 2 when the server does not say */
    int32_t hostGetMode; /**< the host get mode, as sent */
    uint32_t highResolutionMode; /**< 1: high resolution mode, else 0 */
    int32_t pingWaitMode; /**< the ping wait mode, as sent */
    uint32_t isP2PConf; /**< 1: a point-to-point conference, else 0 */
    uint32_t onlyAllowOpenCamera; /**< 1: participants may only open the camera, else 0 */
    uint32_t ctd; /**< 1: a click-to-dial conference, else 0 */
    int32_t mmrInterpretation; /**< the media-server interpretation setting, as sent */
    int32_t enableCollaborate; /**< the collaboration setting, as sent */
    int32_t viewShare; /**< 1 when the server sent 0, 0 when it sent another number, -1 when it sent none */
    uint32_t maxBitrate; /**< kbit/s */
    uint32_t enableQosBroadcast; /**< 1: QoS broadcast enabled, else 0 */
    uint32_t supportMultiStreamRTCP; /**< 1: multi-stream RTCP supported, else 0 */
    int32_t gmType; /**< the GM support type number; 0 when not given */
    int32_t immediatelyConfStartMode; /**< the server's immediate-start mode number; 3 is a point-to-point conference */
    int32_t shareState; /**< the share state, as sent */
    uint32_t enableAdnV3; /**< 1: ADN V3 enabled, else 0 */
    uint32_t noVirtualBackground; /**< 1: the server does not offer virtual backgrounds, else 0 */
    uint32_t enableH265; /**< 1: H.265 enabled, else 0 */
    int32_t defaultViewSharePolicy; /**< the default view-share policy, as sent */
    char orgID[32]; /**< the organisation id */
    int32_t webinar3LHeartBeatInterval; /**< seconds */
    char webinar3LVideoUrl[256]; /**< the third-level webinar video URL */
    char webinar3LAuxUrl[256]; /**< the third-level webinar auxiliary-stream URL */
    char webinar3LToken[512]; /**< the third-level webinar token */
    uint32_t forbiddenOpenCamera; /**< 1: opening the camera forbidden, else 0 */
    uint32_t pnr; /**< 1: the server offers pnr noise reduction, else 0 */
    uint32_t ainr; /**< 1: the server offers ainr noise reduction, else 0 */
    int32_t enableDataGuardAudio; /**< the audio data-guard setting, as sent */
    int32_t enableDataGuardVideo; /**< the video data-guard setting, as sent */
    int32_t localConf; /**< the local-conference setting, as sent */
    int32_t shareLimit; /**< the share limit, as sent */
    int32_t enableSecondaryDialing; /**< the secondary-dialing setting, as sent */
} CONFCTRL_S_JOIN_CONF_RESULT;

/** Body of event CONFCTRL_E_EVT_PARTICIPANT_IN_CONF_RESULT: whether the participant is in the
 * conference (in_conf as sent). */
typedef struct {
    uint32_t inConf; /**< the server's in-conference value (1 in, 0 not); 0 when not given */
    char confId[16]; /**< the conference id */
    char subject[385]; /**< the conference subject */
} CONFCTRL_S_PARTICIPANT_IN_CONF;

/** Body of event CONFCTRL_E_EVT_LOGINED_GET_CONF_RESULT: the client parameters of a logged-in join, filled
 * by position from the server's XML answer, with the cached subject and
 * times of the join query. */
typedef struct {
    char item1[128]; /**< text of the answer's first element */
    char item2[16]; /**< text of the second element */
    char item3[192]; /**< text of the third element */
    char item4[16]; /**< text of the fourth element */
    uint32_t mediaTypes; /**< media bit set: 1 voice, 2 video, 4 HD video, 16 data */
    char item6[1024]; /**< text of the sixth element */
    char impu[256]; /**< text of the seventh element's first child */
    char impi[256]; /**< text of the seventh element's second child */
    uint8_t item7_3; /**< the third value of the seventh element */
    char passwd[192]; /**< the password */
    char domain[256]; /**< the domain */
    char item7_6[128]; /**< the sixth text of the seventh element */
    char item7_7[16]; /**< the seventh text of the seventh element */
    char item7_8[192]; /**< the eighth text of the seventh element */
    uint32_t item8; /**< value of the eighth element */
    uint32_t item9; /**< value of the ninth element */
    uint32_t item10; /**< value of the tenth element */
    char item11[16]; /**< text of the eleventh element */
    uint32_t item12; /**< value of the twelfth element */
    char vmrConfId[16]; /**< the virtual meeting room's conference id */
    char subject[385]; /**< the subject of the last logged-in join query */
    uint64_t startTime; /**< the start time of the last logged-in join query, the server's number */
    uint32_t length; /**< the duration of the last logged-in join query, the server's number */
} CONFCTRL_S_LOGINED_CONF_INFO;

/** Body of event CONFCTRL_E_EVT_QUERY_USER_TOKEN_RESULT: the user token answer (tokens and password). */
typedef struct {
    char returnDesc[766]; /**< the server's description of a refusal; empty on success */
    char wssToken[512]; /**< the token of the conference-control link */
    uint32_t confModeNotCommon; /**< the server's flag, 0 or 1 */
    char tmpUserID[256]; /**< the temporary user id */
    char orgID[32]; /**< the organisation id */
    char tmpAccountID[129]; /**< the temporary account id */
    char tmpName[256]; /**< the temporary name */
    char spID[128]; /**< the service provider id */
    char tmpLoginAccount[129]; /**< the temporary login account */
    char opsAddress[256]; /**< the OPS address the server gave */
    char password[192]; /**< the conference password; never logged */
} CONFCTRL_S_USER_TOKEN_RESULT;

/** Body of event CONFCTRL_E_EVT_LINK_JOIN_AUTH_CONF_RESULT: the join authentication of a conference link. */
typedef struct {
    char siteUrl[256]; /**< the site URL */
    char random[128]; /**< the join random */
    char idPrefix[32]; /**< the conference id prefix */
    char confID[16]; /**< the conference id */
} CONFCTRL_S_LINK_JOIN_AUTH_RESULT;

#endif
