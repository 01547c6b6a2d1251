/** @file
 * Public structures of conference management: attendees, the conference
 * description of create, book and modify requests, the requests themselves
 * and the management answers (conference information, lists, history,
 * virtual meeting rooms).
 *
 * Records are plain C structures in natural alignment. A pointer inside a
 * request record points to the application's own array: the export copies
 * it and never keeps or frees the application's memory. A pointer inside an
 * event body points to a heap array that belongs to the event; release it
 * with mav_confctrl_free_msg_inner_mem once read. */
#ifndef CONFCTRL_TYPES_CONF_MANAGE_H
#define CONFCTRL_TYPES_CONF_MANAGE_H

#include <stdint.h>

/** One attendee: filled by the application in bookings and invitations, by
 * the module in conference details and history answers (the attendees of
 * CONFCTRL_S_CONF_INFO_RESULT and CONFCTRL_S_HISTORY_CONF_ATTENDEE_RESULT). */
typedef struct {
    char number[128];
    char userUUID[256];
    char name[256];
    char email[256];
    char sms[128];
    char accountId[129];
    uint32_t isMute;
    int32_t isAutoInvite;
    int32_t role; /**< 1 chair, 0 ordinary attendee */
    uint32_t attendeeType;
    char appId[129];
    char thirdAccount[129];
    uint32_t isCollaborator;
    char userAgent[256];
    uint32_t userAgentFlag;
    uint32_t inviteByUserAgent;
    char aliasCN[256];
    char aliasEN[256];
    char extendedField[2048];
    int32_t inviteMediaType;
    char corpId[64];
} CONFCTRL_S_ATTENDEE;

/** The conference description embedded in every create, book and modify
 * request. A switch counts as on when it is exactly 1. mediaTypes: bit set,
 * 1 voice, 2 video, 4 HD video, 16 data. language: 0 zh-CN, 1 en-US. */
typedef struct {
    char subject[385];
    char groupUri[128];
    uint32_t welcomeVoiceEnable;
    uint32_t enterPrompt; /**< 1..4 */
    uint32_t leavePrompt; /**< 1..4 */
    uint32_t confFilter;
    uint32_t recordFlag;
    uint32_t multiStreamFlag;
    uint32_t reserved1;
    uint32_t mediaTypes;
    uint32_t language;
    uint32_t confEncryptMode;
    uint32_t userType;
    uint32_t attendeeCount;
    CONFCTRL_S_ATTENDEE *attendees; /**< attendeeCount records, or null */
    char timeZone[32]; /**< empty: "56" */
    uint32_t reserved2[4];
    uint32_t mediaxConfType;
    uint32_t recordType;
    uint32_t recordAuxStream;
    uint32_t vmrFlag;
    char vmrID[128];
    uint32_t vmrIdType;
    char guestPwd[192];
    char audiencePwd[192];
    uint32_t reserved3[4];
    uint32_t isGuestFreePwd;
    uint32_t isSendNotify;
    uint32_t isSendSms;
    uint32_t isSendCalendar;
    uint32_t reserved4;
    int32_t callInRestriction;
    uint32_t supportTerminal;
    uint32_t isOpenWaitingRoom;
    uint32_t allowGuestStartConf;
    int32_t joinBeforeHostTime;
    uint32_t reserved5;
    uint32_t forbiddenScreenShots;
    uint32_t reserved6[4];
    uint32_t supportMultiShare;
    uint32_t supportWatermark;
    uint32_t enableDataGuardAudio;
    uint32_t enableDataGuardVideo;
    uint32_t autoPublishSummary;
    uint32_t confServerType;
    uint32_t isUseServerAutoInvite;
    uint32_t length; /**< minutes */
    uint32_t isExperienceConf;
    char openCustomPara[2048];
    uint32_t immediatelyStart;
    uint32_t concurrentParticipants;
    uint32_t isSupportE2E;
    uint32_t confResType;
    uint32_t supportSummary;
    uint32_t defaultSummaryState;
    uint32_t autoMuteMode; /**< 1 on, 2 off */
    uint32_t hardTerminalAutoMuteMode; /**< 1 on, 2 off */
    uint32_t simpleConfType; /**< 2 voice only */
    char ownerID[128];
} CONFCTRL_S_CONF_BASIC_PARAM;

/** Recurrence of a cycle booking. cycleType: 0 day, 1 week, 2 month. */
typedef struct {
    char startDate[32];
    char endDate[32];
    uint32_t cycleType;
    uint32_t interval;
    uint32_t pointCount;
    uint32_t *points; /**< pointCount numbers, or null */
    uint32_t preRemindDays;
} CONFCTRL_S_CYCLE_CONF_PARAM;

/** Creation request of mav_confctrl_create_conf. */
typedef struct {
    char appAttribute[2048]; /**< JSON array text of extra servers, may be empty */
    uint32_t accountId;
    CONFCTRL_S_CONF_BASIC_PARAM basic;
    int32_t cameraState;
    uint32_t mikeState;
    char reserved1[256];
    char reserved2[256];
} CONFCTRL_S_CREATE_CONF_PARAM;

/** Booking request of mav_confctrl_book_conf. The result is
 * CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT (param1). */
typedef struct {
    uint32_t size;      /**< required: the conference's participant places */
    int32_t confType;   /**< only logged: a booking is always sent as a future conference */
    /** Required: the start, zero-terminated, in the management server's
     * text form; the module sends it unchanged and reads no format of its
     * own. The examples and the test server use "YYYY-MM-DD HH:MM"
     * ("2027-01-05 09:00"). */
    char startTime[32];
    uint32_t length;    /**< required: the duration in minutes */
    uint32_t reserved1; /**< not read */
    uint32_t reserved2; /**< not read */
    CONFCTRL_S_CONF_BASIC_PARAM basic; /**< subject, media, attendees and the conference's settings */
    uint32_t isCtd;     /**< 1 for a click-to-dial booking (comes back as param2 of the result), else 0 */
    char appAttribute[2048]; /**< the applications' attribute text; empty: none */
} CONFCTRL_S_BOOK_CONF_PARAM;

/** Recurring booking request of mav_confctrl_book_cycle_conf. */
typedef struct {
    CONFCTRL_S_BOOK_CONF_PARAM book;
    CONFCTRL_S_CYCLE_CONF_PARAM cycle;
} CONFCTRL_S_BOOK_CYCLE_CONF_PARAM;

/** Change request of mav_confctrl_modify_conf. */
typedef struct {
    char conferenceID[16];
    uint32_t size;
    int32_t confType;
    char startTime[32];
    uint32_t length;
    uint32_t reserved1;
    uint32_t reserved2;
    CONFCTRL_S_CONF_BASIC_PARAM basic;
    char appAttribute[2048];
} CONFCTRL_S_MODIFY_CONF_PARAM;

/** Change request of mav_confctrl_modify_cycle_conf. */
typedef struct {
    CONFCTRL_S_MODIFY_CONF_PARAM modify;
    CONFCTRL_S_CYCLE_CONF_PARAM cycle;
} CONFCTRL_S_MODIFY_CYCLE_CONF_PARAM;

/** Change of one occurrence, for mav_confctrl_modify_sub_cycle_conf. */
typedef struct {
    char conferenceID[16];
    char subConfID[129];
    uint32_t mediaTypes;
    int64_t startTime; /**< seconds, local time */
    int64_t startTimeUtc; /**< seconds, UTC; used when greater than 0 */
    uint32_t length;
    uint32_t isAutoRecord;
    uint32_t recordAuthType;
    int32_t callInRestriction;
    uint32_t allowGuestStartConf;
    int32_t joinBeforeHostTime;
} CONFCTRL_S_MODIFY_SUB_CYCLE_CONF_PARAM;

/** Cancellation request of mav_confctrl_cancel_cycle_conf. */
typedef struct {
    char conferenceID[16];
    uint32_t end_online_conf;
} CONFCTRL_S_CANCEL_CYCLE_CONF_PARAM;

/** Cancellation of one occurrence, for mav_confctrl_cancel_sub_cycle_conf. */
typedef struct {
    char conferenceID[16];
    char subConfID[129];
    uint32_t end_online_conf;
} CONFCTRL_S_CANCEL_SUB_CYCLE_CONF_PARAM;

/** Cancellation request, filled by mav_confctrl_delete_conf from its
 * arguments. type: sent to the management server unchanged as the
 * cancellation's "type"; the module does not read it (0 in the examples). */
typedef struct {
    uint32_t type;
    char conferenceID[16];
} CONFCTRL_S_DELETE_CONF_PARAM;

/** Query of mav_confctrl_get_conf_info. pageSize: at most 400. */
typedef struct {
    char conferenceID[16];
    uint32_t pageIndex;
    uint32_t pageSize;
    char subConfID[16];
    uint32_t isQueryBySDK;
} CONFCTRL_S_GET_CONF_INFO_PARAM;

/** Authentication query, filled by mav_confctrl_get_conf_authinfo from its arguments. */
typedef struct {
    char conferenceID[16];
    char password[192];
} CONFCTRL_S_CONF_AUTH_PARAM;

/** Query of the virtual meeting rooms (mav_confctrl_get_vmr_list); the module sends no field of it. */
typedef struct {
    uint32_t reserved;
} CONFCTRL_S_GET_VMR_LIST_PARAM;

/** Change of one virtual meeting room (mav_confctrl_change_vmr_info); confId must not be empty. */
typedef struct {
    char confId[128];
    char vmrName[256];
    char gustPwd[192];
    char chairPwd[192];
    uint32_t allowGustFirst;
    uint32_t supportWaitingRoom;
    int32_t callInRestriction;
} CONFCTRL_S_CHANGE_VMR_INFO_PARAM;

/* ---- Management answers (event bodies) ---- */

/** Recurrence of a cycle conference. cycle: 0 day, 1 week, 2 month
 * (the cycleParams of CONFCTRL_S_CONF_INFO). */
typedef struct {
    char startDate[32];
    char endDate[32];
    uint32_t cycle;
    int32_t interval;
    uint32_t pointCount;
    uint32_t *points; /**< heap, pointCount numbers, or null */
    int32_t preRemindDays;
} CONFCTRL_S_CYCLE_CONF_INFO;

/** One occurrence of a cycle conference (the subConfs of CONFCTRL_S_CONF_INFO). */
typedef struct {
    char cycleSubConfID[129];
    uint32_t mediaType;
    char startTime[32];
    char endTime[32];
    int32_t isAutoRecord;
    uint32_t recordAuthType;
    int32_t callInRestriction;
    uint32_t allowGuestStartConf;
    int32_t joinBeforeHostTime;
} CONFCTRL_S_SUB_CYCLE_CONF_INFO;

/** One conference as the management server describes it (bodies of events
 * CONFCTRL_E_EVT_GET_CONF_LIST_RESULT (in a list), CONFCTRL_E_EVT_GET_CONF_INFO_RESULT, CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT, CONFCTRL_E_EVT_MODIFY_CONF_RESULT and CONFCTRL_E_EVT_BOOK_CYCLE_CONF_RESULT). */
typedef struct {
    uint32_t size;
    char conferenceID[32];
    char subject[385];
    char accessNumber[128];
    char chairPassword[192];
    char guestPassword[192];
    char audiencePassword[192];
    char startTime[32];
    char endTime[32];
    char timeZoneID[32];
    uint32_t mediaTypes;
    uint32_t conferenceState; /**< 0 schedule, 1 creating, 2 created, 3 other */
    char userUUID[128];
    char scheduserName[512];
    char token[512];
    char chairJoinUri[256];
    char guestJoinUri[256];
    char audienceJoinUri[256];
    char reserved1[512];
    char scheduserUUID[256];
    char vmrID[128];
    char vmrConferenceID[128];
    uint32_t vmrIDType;
    int32_t recordType;
    int32_t recordAuxStream;
    int32_t vmrFlag;
    uint32_t reserved2[11];
    int32_t videoConfMode;
    int32_t inviteMode;
    int32_t prolongLength;
    int32_t dispatchMode;
    uint32_t isGuestFreePwd;
    uint32_t isSendNotify;
    uint32_t isSendSms;
    uint32_t isSendCalendar;
    uint32_t isAutoMute;
    int32_t callInRestriction;
    int32_t supportTerminal;
    uint32_t enableWaitingRoom;
    uint32_t allowGuestStartConf;
    int32_t joinBeforeHostTime;
    uint32_t isExperienceConf;
    uint32_t forbiddenScreenShots;
    char openCustomPara[2048];
    uint32_t supportSummary;
    uint32_t defaultSummaryState;
    uint32_t autoMuteMode;
    uint32_t hardTerminalAutoMuteMode;
    uint32_t supportMultiShare;
    uint32_t supportWatermark;
    uint32_t enableDataGuardAudio;
    uint32_t enableDataGuardVideo;
    uint32_t autoPublishSummary;
    uint32_t confMode; /**< 1 RTC, 5 RTC2, 0 other */
    uint32_t webinar;
    uint32_t role; /**< 1 chair, 0 general, 2 other */
    int32_t isAutoRecord;
    uint32_t reserved3;
    CONFCTRL_S_CYCLE_CONF_INFO cycleParams;
    uint32_t subConfCount;
    CONFCTRL_S_SUB_CYCLE_CONF_INFO *subConfs; /**< heap, subConfCount records, or null */
    uint32_t confType; /**< 1 recurring */
    char applications[2048];
    uint32_t concurrentParticipants;
} CONFCTRL_S_CONF_INFO;

/** Body of event CONFCTRL_E_EVT_GET_CONF_INFO_RESULT: the conference and its attendees. */
typedef struct {
    CONFCTRL_S_CONF_INFO confInfo;
    uint32_t attendeeCount;
    CONFCTRL_S_ATTENDEE *attendees; /**< heap, attendeeCount records, or null */
} CONFCTRL_S_CONF_INFO_RESULT;

/** Body of event CONFCTRL_E_EVT_GET_CONF_LIST_RESULT. */
typedef struct {
    uint32_t reserved;
    uint32_t count;
    int32_t type;
    CONFCTRL_S_CONF_INFO *confInfos; /**< heap, count records, or null */
} CONFCTRL_S_CONF_LIST_RESULT;

/** Body of event CONFCTRL_E_EVT_CREATE_CONF_RESULT. */
typedef struct {
    uint32_t hasChairPwd;
    char conferenceID[16];
    char vmrConferenceID[16];
    char chairPassword[192];
    uint32_t mediaTypes;
    uint32_t confMode;
    char accessNumber[128];
    char guestJoinUri[256];
    char chairJoinUri[256];
    char subject[385];
    char guestPassword[192];
    char startTime[32];
    char endTime[32];
    char scheduserName[256];
    uint32_t isImmediatelyStart;
    uint32_t concurrentParticipants;
    int32_t immediatelyConfStartMode;
    uint32_t isSimpleConf; /**< 1: created and joined in one step */
} CONFCTRL_S_CREATE_CONF_RESULT;

/** One past conference: an entry of CONFCTRL_S_HISTORY_CONF_LIST_RESULT. */
typedef struct {
    char conferenceID[16];
    char confUUID[129];
    char subject[385];
    char startTime[32];
    char timeZoneID[32];
    uint32_t mediaTypes;
    char vmrConferenceID[128];
    char userUUID[129];
    char scheduserName[256];
    uint32_t isHasRecordFile;
    int32_t recordAuthType;
    int32_t videoConfMode;
    int32_t inviteMode;
    int32_t prolongLength;
    int32_t dispatchMode;
    uint32_t isGuestFreePwd;
    uint32_t isSendNotify;
    uint32_t isSendSms;
    uint32_t isSendCalendar;
    uint32_t isAutoMute;
    int32_t callInRestriction;
    int32_t supportTerminal;
    char reserved[2104];
    int32_t immediatelyConfStartMode;
    uint32_t isHasSummaryFile;
} CONFCTRL_S_HISTORY_CONF_INFO;

/** Body of event CONFCTRL_E_EVT_QUERY_HISTORY_CONFLIST_RESULT. */
typedef struct {
    CONFCTRL_S_HISTORY_CONF_INFO *confs; /**< heap, count records, or null */
    uint32_t count;
} CONFCTRL_S_HISTORY_CONF_LIST_RESULT;

/** Body of event CONFCTRL_E_EVT_HISTORY_CONF_ATTENDEE_RESULT. */
typedef struct {
    uint32_t attendeeCount;
    CONFCTRL_S_ATTENDEE *attendees; /**< heap, attendeeCount records, or null */
    char applications[2048];
} CONFCTRL_S_HISTORY_CONF_ATTENDEE_RESULT;

/** Body of event CONFCTRL_E_EVT_DELETE_CONF_RESULT: the cancelled conference and the result (the same as
 * param1). None (null) after a time-out or an HTTP failure. */
typedef struct {
    char conferenceID[16];
    uint32_t result;
} CONFCTRL_S_DELETE_CONF_RESULT;

/** Body of event CONFCTRL_E_EVT_CONF_AUTHINFO: how a conference is joined. authType is the low byte
 * of the server's number; returnDesc is filled only on a refusal. */
typedef struct {
    uint32_t hasAccessNumber;
    char accessNumber[128];
    uint32_t needPassword;
    uint8_t authType;
    uint32_t isVideoConf;
    char returnDesc[766];
    uint32_t confMode; /**< 0 MCU, 1 RTC, 5 RTC2 */
    char confCompanyID[64];
    char regionName[64];
    uint32_t isLiveWebinarAudience;
} CONFCTRL_S_CONF_AUTH_INFO;

/** One room of a virtual-meeting-room list (the spec_vmr_info of CONFCTRL_S_VMR_INFO). */
typedef struct {
    char vmrName[385];
    char id[128];
    char vmrConfId[16];
    char hostpwd[192];
    char guestpwd[192];
    char hostUrl[256];
    char guestUrl[256];
    uint32_t maxParties;
    uint32_t duration;
    uint32_t without_host_enable;
    char userName[256];
    char userAccount[129];
    uint32_t conference_right;
    uint32_t status;
    uint64_t remainingHours;
    uint64_t expireDate;
    uint32_t vmrType;
    uint32_t license;
    uint32_t callInRestriction;
    uint32_t supportWaitingRoom;
} CONFCTRL_S_SPEC_VMR_INFO;

/** Body of event CONFCTRL_E_EVT_GET_VMR_LIST_RESULT. */
typedef struct {
    char vmrName[385];
    char vmrAccessNumber[128];
    char id[128];
    char vmrConfId[16];
    char hostpwd[192];
    char guestpwd[192];
    char hostUrl[256];
    char guestUrl[256];
    uint32_t maxParties;
    uint32_t duration;
    char vmrOwner[128];
    char vmrDescription[766];
    uint32_t without_host_enable;
    char userName[256];
    char userAccount[129];
    uint32_t conference_right;
    uint32_t reserved;
    uint32_t vmr_status;
    uint32_t specVmrNum;
    CONFCTRL_S_SPEC_VMR_INFO *spec_vmr_info; /**< heap, specVmrNum records, or null */
    uint64_t remainingHours;
    uint64_t expireDate;
    uint32_t vmrType;
    uint32_t license;
    uint32_t callInRestriction;
    uint32_t supportWaitingRoom;
    uint32_t enable_share_vmr;
    uint32_t corp_type;
} CONFCTRL_S_VMR_INFO;

#endif
