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
    /** the attendee's number (sent as "phone"; from "participantID" in answers); should not be empty in a request */
    char number[128];
    char userUUID[256]; /**< the attendee's user UUID; empty: none */
    char name[256]; /**< the display name */
    char email[256]; /**< the e-mail address; empty: none */
    char sms[128]; /**< the number for text messages; empty: none */
    char accountId[129]; /**< the attendee's account id; empty: none */
    uint32_t isMute; /**< request only: 1 joins the attendee muted, else 0 */
    /** the auto-invite setting, sent as given (left out when the conference uses the server's auto-invite) */
    int32_t isAutoInvite;
    int32_t role; /**< 1 chair, 0 ordinary attendee */
    uint32_t attendeeType; /**< the attendee type (enumeration) */
    char appId[129]; /**< request only: the id of the external app the attendee belongs to; empty: none */
    char thirdAccount[129]; /**< the attendee's account in that app; with appId it makes an app attendee */
    uint32_t isCollaborator; /**< answer only: 1 a collaborator, else 0 */
    /** request only: the user agent to invite by (point-to-point transfer with inviteByUserAgent) */
    char userAgent[256];
    uint32_t userAgentFlag; /**< request only: non-zero marks an HD client */
    uint32_t inviteByUserAgent; /**< request only: non-zero invites by userAgent in a point-to-point transfer */
    char aliasCN[256]; /**< the Chinese alias */
    char aliasEN[256]; /**< the English alias */
    char extendedField[2048]; /**< request only: extended field text, sent when not empty */
    int32_t inviteMediaType; /**< request only: the invitation media type, sent as given */
    char corpId[64]; /**< the company id */
} CONFCTRL_S_ATTENDEE;

/** The conference description embedded in every create, book and modify
 * request. A switch counts as on when it is exactly 1. mediaTypes: bit set,
 * 1 voice, 2 video, 4 HD video, 16 data. language: 0 zh-CN, 1 en-US. */
typedef struct {
    char subject[385]; /**< the conference subject */
    char groupUri[128]; /**< the group URI; empty: none */
    uint32_t welcomeVoiceEnable; /**< the welcome voice setting, sent as given */
    uint32_t enterPrompt; /**< 1..4 */
    uint32_t leavePrompt; /**< 1..4 */
    uint32_t confFilter; /**< only logged */
    uint32_t recordFlag; /**< non-zero: record automatically */
    uint32_t multiStreamFlag; /**< the multi-stream flag, sent as given */
    uint32_t reserved1; /**< not read */
    uint32_t mediaTypes; /**< media bit set: 1 voice, 2 video, 4 HD video, 16 data (other bits ignored) */
    uint32_t language; /**< 0 zh-CN, 1 en-US (other values: zh-CN) */
    uint32_t confEncryptMode; /**< only logged */
    uint32_t userType; /**< only logged */
    uint32_t attendeeCount; /**< the number of records at attendees */
    CONFCTRL_S_ATTENDEE *attendees; /**< attendeeCount records, or null */
    char timeZone[32]; /**< empty: "56" */
    uint32_t reserved2[4]; /**< not read */
    uint32_t mediaxConfType; /**< only logged */
    uint32_t recordType; /**< the record type, sent as given */
    uint32_t recordAuxStream; /**< the auxiliary-stream recording setting, sent as given */
    uint32_t vmrFlag; /**< the virtual-meeting-room flag, sent as given */
    char vmrID[128]; /**< the virtual meeting room id; empty: none */
    uint32_t vmrIdType; /**< the virtual-meeting-room id type, sent as given */
    char guestPwd[192]; /**< the guest password; empty: none sent */
    char audiencePwd[192]; /**< the audience password; empty: none sent */
    uint32_t reserved3[4]; /**< not read */
    uint32_t isGuestFreePwd; /**< non-zero: guests join without password */
    uint32_t isSendNotify; /**< non-zero: send notifications */
    uint32_t isSendSms; /**< non-zero: send text messages */
    uint32_t isSendCalendar; /**< non-zero: send calendar invitations */
    uint32_t reserved4; /**< not read */
    int32_t callInRestriction; /**< the call-in restriction, sent as given */
    uint32_t supportTerminal; /**< the terminal support setting, sent as given */
    uint32_t isOpenWaitingRoom; /**< non-zero: open the waiting room */
    uint32_t allowGuestStartConf; /**< 1: guests may start the conference (not sent for a create) */
    /** the join-before-host time, sent only with allowGuestStartConf 1 (not for a create) */
    int32_t joinBeforeHostTime;
    uint32_t reserved5; /**< not read */
    uint32_t forbiddenScreenShots; /**< 1: screenshots forbidden */
    uint32_t reserved6[4]; /**< not read */
    uint32_t supportMultiShare; /**< 1: several may share at once */
    uint32_t supportWatermark; /**< 1: watermark on */
    uint32_t enableDataGuardAudio; /**< 1: audio data guard on */
    uint32_t enableDataGuardVideo; /**< 1: video data guard on */
    uint32_t autoPublishSummary; /**< 1: publish the summary automatically */
    /** the conference server type; non-zero makes a created conference RTC unless supportTerminal is set */
    uint32_t confServerType;
    uint32_t isUseServerAutoInvite; /**< non-zero: the server decides auto-invites (attendees' isAutoInvite not sent) */
    uint32_t length; /**< minutes */
    uint32_t isExperienceConf; /**< non-zero: an experience conference */
    char openCustomPara[2048]; /**< custom parameter text, line feeds sent as spaces; empty: none */
    uint32_t immediatelyStart; /**< non-zero: start immediately */
    uint32_t concurrentParticipants; /**< the number of concurrent participants, sent as given */
    uint32_t isSupportE2E; /**< non-zero: end-to-end encryption */
    uint32_t confResType; /**< the conference resource type, sent as given */
    uint32_t supportSummary; /**< the summary support setting, sent as given */
    uint32_t defaultSummaryState; /**< the default summary state, sent as given */
    uint32_t autoMuteMode; /**< 1 on, 2 off */
    uint32_t hardTerminalAutoMuteMode; /**< 1 on, 2 off */
    uint32_t simpleConfType; /**< 2 voice only */
    char ownerID[128]; /**< create only: the owner's id; empty: none */
} CONFCTRL_S_CONF_BASIC_PARAM;

/** Recurrence of a cycle booking. cycleType: 0 day, 1 week, 2 month. */
typedef struct {
    char startDate[32]; /**< the first date, the server's text form, sent unchanged */
    char endDate[32]; /**< the last date, the server's text form, sent unchanged */
    uint32_t cycleType; /**< 0 day, 1 week, 2 month (other values send no cycle) */
    uint32_t interval; /**< the number of cycleType units between occurrences, sent as given */
    uint32_t pointCount; /**< the number of entries at points */
    uint32_t *points; /**< pointCount numbers, or null */
    uint32_t preRemindDays; /**< days of advance reminder, sent as given */
} CONFCTRL_S_CYCLE_CONF_PARAM;

/** Creation request of mav_confctrl_create_conf. */
typedef struct {
    char appAttribute[2048]; /**< JSON array text of extra servers, may be empty */
    uint32_t accountId; /**< not sent */
    CONFCTRL_S_CONF_BASIC_PARAM basic; /**< subject, media, attendees and the conference's settings */
    int32_t cameraState; /**< the creator's camera state, sent as given when created and joined in one step */
    uint32_t mikeState; /**< the creator's microphone state, sent as given when created and joined in one step */
    char reserved1[256]; /**< not read */
    char reserved2[256]; /**< not read */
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
    CONFCTRL_S_BOOK_CONF_PARAM book; /**< the booking (its size is not sent) */
    CONFCTRL_S_CYCLE_CONF_PARAM cycle; /**< the recurrence */
} CONFCTRL_S_BOOK_CYCLE_CONF_PARAM;

/** Change request of mav_confctrl_modify_conf. */
typedef struct {
    char conferenceID[16]; /**< required: the conference id, zero-terminated */
    uint32_t size; /**< the conference's participant places */
    int32_t confType; /**< only logged */
    char startTime[32]; /**< the start, the server's text form, sent unchanged (as in CONFCTRL_S_BOOK_CONF_PARAM) */
    uint32_t length; /**< the duration in minutes */
    uint32_t reserved1; /**< not read */
    uint32_t reserved2; /**< not read */
    CONFCTRL_S_CONF_BASIC_PARAM basic; /**< subject, media, attendees and the conference's settings */
    char appAttribute[2048]; /**< JSON array text of the applications; empty: none */
} CONFCTRL_S_MODIFY_CONF_PARAM;

/** Change request of mav_confctrl_modify_cycle_conf. */
typedef struct {
    CONFCTRL_S_MODIFY_CONF_PARAM modify; /**< the change */
    CONFCTRL_S_CYCLE_CONF_PARAM cycle; /**< the recurrence */
} CONFCTRL_S_MODIFY_CYCLE_CONF_PARAM;

/** Change of one occurrence, for mav_confctrl_modify_sub_cycle_conf. */
typedef struct {
    char conferenceID[16]; /**< required: the cycle conference id, zero-terminated */
    char subConfID[129]; /**< required: the occurrence id, zero-terminated */
    uint32_t mediaTypes; /**< media bit set: 1 voice, 2 video, 4 HD video, 16 data */
    int64_t startTime; /**< seconds, local time */
    int64_t startTimeUtc; /**< seconds, UTC; used when greater than 0 */
    uint32_t length; /**< the duration in minutes */
    uint32_t isAutoRecord; /**< the auto-record setting, sent as given */
    uint32_t recordAuthType; /**< the record authentication type, sent as given */
    int32_t callInRestriction; /**< the call-in restriction, sent as given */
    uint32_t allowGuestStartConf; /**< 1: guests may start the conference */
    int32_t joinBeforeHostTime; /**< the join-before-host time, sent as given */
} CONFCTRL_S_MODIFY_SUB_CYCLE_CONF_PARAM;

/** Cancellation request of mav_confctrl_cancel_cycle_conf. */
typedef struct {
    char conferenceID[16]; /**< required: the cycle conference id, zero-terminated */
    uint32_t end_online_conf; /**< sent as the cancellation's "type" as given */
} CONFCTRL_S_CANCEL_CYCLE_CONF_PARAM;

/** Cancellation of one occurrence, for mav_confctrl_cancel_sub_cycle_conf. */
typedef struct {
    char conferenceID[16]; /**< required: the cycle conference id, zero-terminated */
    char subConfID[129]; /**< required: the occurrence id, zero-terminated */
    uint32_t end_online_conf; /**< sent as the cancellation's "type" as given */
} CONFCTRL_S_CANCEL_SUB_CYCLE_CONF_PARAM;

/** Cancellation request, filled by mav_confctrl_delete_conf from its
 * arguments. type: sent to the management server unchanged as the
 * cancellation's "type"; the module does not read it (0 in the examples). */
typedef struct {
    uint32_t type; /**< the cancellation type */
    char conferenceID[16]; /**< the conference id */
} CONFCTRL_S_DELETE_CONF_PARAM;

/** Query of mav_confctrl_get_conf_info. pageSize: at most 400. */
typedef struct {
    char conferenceID[16]; /**< required: the conference id, zero-terminated */
    uint32_t pageIndex; /**< the attendee page; not sent over the management link */
    uint32_t pageSize; /**< the attendees per page, at most 400; not sent over the management link */
    char subConfID[16]; /**< the occurrence id of a cycle conference; not sent over the management link */
    uint32_t isQueryBySDK; /**< passed back as param2 of the result */
} CONFCTRL_S_GET_CONF_INFO_PARAM;

/** Authentication query, filled by mav_confctrl_get_conf_authinfo from its arguments. */
typedef struct {
    char conferenceID[16]; /**< the conference id */
    char password[192]; /**< the conference password; empty: none */
} CONFCTRL_S_CONF_AUTH_PARAM;

/** Query of the virtual meeting rooms (mav_confctrl_get_vmr_list); the module sends no field of it. */
typedef struct {
    uint32_t reserved; /**< not read */
} CONFCTRL_S_GET_VMR_LIST_PARAM;

/** Change of one virtual meeting room (mav_confctrl_change_vmr_info); confId must not be empty. */
typedef struct {
    char confId[128]; /**< required: the virtual meeting room id, zero-terminated */
    char vmrName[256]; /**< the new room name; empty: unchanged */
    char gustPwd[192]; /**< the guest password (sent also when empty) */
    char chairPwd[192]; /**< the chair password; empty: unchanged */
    uint32_t allowGustFirst; /**< non-zero: sent as "allowGustFirst" true */
    uint32_t supportWaitingRoom; /**< non-zero: waiting room on */
    int32_t callInRestriction; /**< the call-in restriction, sent as given */
} CONFCTRL_S_CHANGE_VMR_INFO_PARAM;

/* ---- Management answers (event bodies) ---- */

/** Recurrence of a cycle conference. cycle: 0 day, 1 week, 2 month
 * (the cycleParams of CONFCTRL_S_CONF_INFO). */
typedef struct {
    char startDate[32]; /**< the first date, the server's text */
    char endDate[32]; /**< the last date, the server's text */
    uint32_t cycle; /**< the cycle unit (see above) */
    int32_t interval; /**< the number of cycle units between occurrences */
    uint32_t pointCount; /**< the number of entries at points */
    uint32_t *points; /**< heap, pointCount numbers, or null */
    int32_t preRemindDays; /**< days of advance reminder */
} CONFCTRL_S_CYCLE_CONF_INFO;

/** One occurrence of a cycle conference (the subConfs of CONFCTRL_S_CONF_INFO). */
typedef struct {
    char cycleSubConfID[129]; /**< the occurrence id */
    uint32_t mediaType; /**< media bit set: 1 voice, 2 video, 4 HD video, 16 data */
    char startTime[32]; /**< the start, the server's text */
    char endTime[32]; /**< the end, the server's text */
    int32_t isAutoRecord; /**< the auto-record setting, as sent */
    uint32_t recordAuthType; /**< the record authentication type */
    int32_t callInRestriction; /**< the call-in restriction, as sent */
    uint32_t allowGuestStartConf; /**< 1: guests may start the conference, else 0 */
    int32_t joinBeforeHostTime; /**< the join-before-host time, as sent */
} CONFCTRL_S_SUB_CYCLE_CONF_INFO;

/** One conference as the management server describes it (bodies of events
 * CONFCTRL_E_EVT_GET_CONF_LIST_RESULT (in a list), CONFCTRL_E_EVT_GET_CONF_INFO_RESULT,
 * CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT, CONFCTRL_E_EVT_MODIFY_CONF_RESULT and
 * CONFCTRL_E_EVT_BOOK_CYCLE_CONF_RESULT). Texts are empty when the server did not send them. */
typedef struct {
    uint32_t size; /**< the participant places (filled only in a conference list) */
    char conferenceID[32]; /**< the conference id (at most 15 characters) */
    char subject[385]; /**< the conference subject */
    char accessNumber[128]; /**< the access number */
    char chairPassword[192]; /**< the chair password */
    char guestPassword[192]; /**< the guest password */
    char audiencePassword[192]; /**< the password of another role (audience) */
    char startTime[32]; /**< the start, the server's text */
    char endTime[32]; /**< the end, the server's text */
    char timeZoneID[32]; /**< the time zone id, the server's text */
    uint32_t mediaTypes; /**< media bit set: 1 voice, 2 video, 4 HD video, 16 data */
    uint32_t conferenceState; /**< 0 schedule, 1 creating, 2 created, 3 other */
    char userUUID[128]; /**< the scheduler's user UUID */
    char scheduserName[512]; /**< the scheduler's name (at most 255 characters) */
    char token[512]; /**< the conference token */
    char chairJoinUri[256]; /**< the chair join URI */
    char guestJoinUri[256]; /**< the guest join URI */
    char audienceJoinUri[256]; /**< the audience join URI */
    char reserved1[512]; /**< zero */
    char scheduserUUID[256]; /**< the scheduler's user UUID again (marks the chair among the attendees) */
    char vmrID[128]; /**< the virtual meeting room id */
    char vmrConferenceID[128]; /**< the virtual meeting room's conference id */
    uint32_t vmrIDType; /**< the virtual-meeting-room id type */
    int32_t recordType; /**< the record type, as sent */
    int32_t recordAuxStream; /**< the auxiliary-stream recording setting, as sent */
    int32_t vmrFlag; /**< the virtual-meeting-room flag, as sent */
    uint32_t reserved2[11]; /**< zero */
    int32_t videoConfMode; /**< the video conference mode, as sent */
    int32_t inviteMode; /**< the invite mode, as sent */
    int32_t prolongLength; /**< the prolong length, as sent */
    int32_t dispatchMode; /**< the dispatch mode, as sent */
    uint32_t isGuestFreePwd; /**< 1: guests join without password */
    uint32_t isSendNotify; /**< 1: notifications sent */
    uint32_t isSendSms; /**< 1: text messages sent */
    uint32_t isSendCalendar; /**< 1: calendar invitations sent */
    uint32_t isAutoMute; /**< 1: auto mute */
    int32_t callInRestriction; /**< the call-in restriction, as sent */
    int32_t supportTerminal; /**< the terminal support setting, as sent */
    uint32_t enableWaitingRoom; /**< 1: waiting room on */
    uint32_t allowGuestStartConf; /**< 1: guests may start the conference */
    int32_t joinBeforeHostTime; /**< the join-before-host time, as sent */
    uint32_t isExperienceConf; /**< 1: an experience conference */
    uint32_t forbiddenScreenShots; /**< 1: screenshots forbidden */
    char openCustomPara[2048]; /**< the custom parameter text */
    uint32_t supportSummary; /**< 1: summary supported */
    uint32_t defaultSummaryState; /**< the default summary state, as sent */
    uint32_t autoMuteMode; /**< the auto mute setting again */
    uint32_t hardTerminalAutoMuteMode; /**< 1: hardware terminals muted automatically */
    uint32_t supportMultiShare; /**< 1: several may share at once */
    uint32_t supportWatermark; /**< 1: watermark on */
    uint32_t enableDataGuardAudio; /**< 1: audio data guard on */
    uint32_t enableDataGuardVideo; /**< 1: video data guard on */
    uint32_t autoPublishSummary; /**< 1: summary published automatically */
    uint32_t confMode; /**< 1 RTC, 5 RTC2, 0 other */
    uint32_t webinar; /**< 1: a webinar */
    uint32_t role; /**< 1 chair, 0 general, 2 other */
    int32_t isAutoRecord; /**< the auto-record setting, as sent */
    uint32_t reserved3; /**< zero */
    CONFCTRL_S_CYCLE_CONF_INFO cycleParams; /**< the recurrence of a cycle conference */
    uint32_t subConfCount; /**< the number of records at subConfs */
    CONFCTRL_S_SUB_CYCLE_CONF_INFO *subConfs; /**< heap, subConfCount records, or null */
    uint32_t confType; /**< 1 recurring */
    char applications[2048]; /**< the applications, JSON text */
    uint32_t concurrentParticipants; /**< the number of concurrent participants; 0 when not given */
} CONFCTRL_S_CONF_INFO;

/** Body of event CONFCTRL_E_EVT_GET_CONF_INFO_RESULT: the conference and its attendees. */
typedef struct {
    CONFCTRL_S_CONF_INFO confInfo; /**< the conference */
    uint32_t attendeeCount; /**< the attendee count the server gave */
    CONFCTRL_S_ATTENDEE *attendees; /**< heap, attendeeCount records, or null */
} CONFCTRL_S_CONF_INFO_RESULT;

/** Body of event CONFCTRL_E_EVT_GET_CONF_LIST_RESULT. */
typedef struct {
    uint32_t reserved; /**< zero */
    uint32_t count; /**< the number of records at confInfos */
    int32_t type; /**< the server's list "type" number; 0 when not given */
    CONFCTRL_S_CONF_INFO *confInfos; /**< heap, count records, or null */
} CONFCTRL_S_CONF_LIST_RESULT;

/** Body of event CONFCTRL_E_EVT_CREATE_CONF_RESULT. */
typedef struct {
    uint32_t hasChairPwd; /**< 1: chairPassword holds the chair password, else 0 */
    char conferenceID[16]; /**< the conference id */
    char vmrConferenceID[16]; /**< the virtual meeting room's conference id */
    char chairPassword[192]; /**< the chair password */
    uint32_t mediaTypes; /**< media bit set: 1 voice, 2 video, 4 HD video, 16 data */
    uint32_t confMode; /**< 1 RTC, 5 RTC2, 0 other */
    char accessNumber[128]; /**< the access number */
    char guestJoinUri[256]; /**< the guest join URI */
    char chairJoinUri[256]; /**< the chair join URI */
    char subject[385]; /**< the conference subject */
    char guestPassword[192]; /**< the guest password */
    char startTime[32]; /**< the start, the server's text */
    char endTime[32]; /**< the end, the server's text */
    char scheduserName[256]; /**< the scheduler's name */
    uint32_t isImmediatelyStart; /**< 1: the server's immediate-start mode is 3, else 0 */
    uint32_t concurrentParticipants; /**< the number of concurrent participants; 0 when not given */
    int32_t immediatelyConfStartMode; /**< the server's immediate-start mode number; 0 when not given */
    uint32_t isSimpleConf; /**< 1: created and joined in one step */
} CONFCTRL_S_CREATE_CONF_RESULT;

/** One past conference: an entry of CONFCTRL_S_HISTORY_CONF_LIST_RESULT. */
typedef struct {
    char conferenceID[16]; /**< the conference id */
    char confUUID[129]; /**< the conference UUID */
    char subject[385]; /**< the conference subject */
    char startTime[32]; /**< the start, the server's text */
    char timeZoneID[32]; /**< the time zone id, the server's text */
    uint32_t mediaTypes; /**< media bit set: 1 voice, 2 video, 4 HD video, 16 data */
    char vmrConferenceID[128]; /**< the virtual meeting room's conference id */
    char userUUID[129]; /**< the scheduler's user UUID */
    char scheduserName[256]; /**< the scheduler's name */
    uint32_t isHasRecordFile; /**< 1: a recording exists, else 0 */
    int32_t recordAuthType; /**< the record authentication type, as sent */
    int32_t videoConfMode; /**< the video conference mode, as sent */
    int32_t inviteMode; /**< the invite mode, as sent */
    int32_t prolongLength; /**< the prolong length, as sent */
    int32_t dispatchMode; /**< the dispatch mode, as sent */
    uint32_t isGuestFreePwd; /**< 1: guests joined without password */
    uint32_t isSendNotify; /**< 1: notifications sent */
    uint32_t isSendSms; /**< 1: text messages sent */
    uint32_t isSendCalendar; /**< 1: calendar invitations sent */
    uint32_t isAutoMute; /**< 1: auto mute */
    int32_t callInRestriction; /**< the call-in restriction, as sent */
    int32_t supportTerminal; /**< the terminal support setting, as sent */
    char reserved[2104]; /**< zero */
    int32_t immediatelyConfStartMode; /**< the server's immediate-start mode number */
    uint32_t isHasSummaryFile; /**< 1: a summary exists, else 0 */
} CONFCTRL_S_HISTORY_CONF_INFO;

/** Body of event CONFCTRL_E_EVT_QUERY_HISTORY_CONFLIST_RESULT. */
typedef struct {
    CONFCTRL_S_HISTORY_CONF_INFO *confs; /**< heap, count records, or null */
    uint32_t count; /**< the number of records at confs */
} CONFCTRL_S_HISTORY_CONF_LIST_RESULT;

/** Body of event CONFCTRL_E_EVT_HISTORY_CONF_ATTENDEE_RESULT. */
typedef struct {
    uint32_t attendeeCount; /**< the number of records at attendees */
    CONFCTRL_S_ATTENDEE *attendees; /**< heap, attendeeCount records, or null */
    char applications[2048]; /**< the applications, JSON text */
} CONFCTRL_S_HISTORY_CONF_ATTENDEE_RESULT;

/** Body of event CONFCTRL_E_EVT_DELETE_CONF_RESULT: the cancelled conference and the result (the same as
 * param1). None (null) after a time-out or an HTTP failure. */
typedef struct {
    char conferenceID[16]; /**< the cancelled conference id */
    uint32_t result; /**< the module result code (0 success) */
} CONFCTRL_S_DELETE_CONF_RESULT;

/** Body of event CONFCTRL_E_EVT_CONF_AUTHINFO: how a conference is joined. authType is the low byte
 * of the server's number; returnDesc is filled only on a refusal. */
typedef struct {
    uint32_t hasAccessNumber; /**< 1: the conference has an access number, else 0 */
    char accessNumber[128]; /**< the access number */
    uint32_t needPassword; /**< 1: the join needs a password, else 0 */
    uint8_t authType; /**< the authentication type */
    uint32_t isVideoConf; /**< 1: a video conference, else 0 */
    char returnDesc[766]; /**< the server's description of a refusal */
    uint32_t confMode; /**< 0 MCU, 1 RTC, 5 RTC2 */
    char confCompanyID[64]; /**< the conference's company id */
    char regionName[64]; /**< the region name */
    uint32_t isLiveWebinarAudience; /**< 1: the join is as live-webinar audience, else 0 */
} CONFCTRL_S_CONF_AUTH_INFO;

/** One room of a virtual-meeting-room list (the spec_vmr_info of CONFCTRL_S_VMR_INFO). */
typedef struct {
    char vmrName[385]; /**< the room name */
    char id[128]; /**< the room id */
    char vmrConfId[16]; /**< the room's conference id */
    char hostpwd[192]; /**< the host password */
    char guestpwd[192]; /**< the guest password */
    char hostUrl[256]; /**< the host join URL */
    char guestUrl[256]; /**< the guest join URL */
    uint32_t maxParties; /**< the maximum number of participants; 400 when not given */
    uint32_t duration; /**< the duration, the server's number */
    uint32_t without_host_enable; /**< 1: may start without the host, else 0 */
    char userName[256]; /**< the owner's user name */
    char userAccount[129]; /**< the owner's account */
    uint32_t conference_right; /**< the server's conference right value; 1 when not given */
    uint32_t status; /**< the room status, as sent */
    uint64_t remainingHours; /**< the remaining hours */
    uint64_t expireDate; /**< the expiry date, the server's number */
    uint32_t vmrType; /**< the room type, as sent */
    uint32_t license; /**< the license value, as sent */
    uint32_t callInRestriction; /**< the call-in restriction, as sent */
    uint32_t supportWaitingRoom; /**< 1: waiting room on, else 0 */
} CONFCTRL_S_SPEC_VMR_INFO;

/** Body of event CONFCTRL_E_EVT_GET_VMR_LIST_RESULT. */
typedef struct {
    char vmrName[385]; /**< the room name */
    char vmrAccessNumber[128]; /**< the room access number */
    char id[128]; /**< the room id */
    char vmrConfId[16]; /**< the room's conference id */
    char hostpwd[192]; /**< the host password */
    char guestpwd[192]; /**< the guest password */
    char hostUrl[256]; /**< the host join URL */
    char guestUrl[256]; /**< the guest join URL */
    uint32_t maxParties; /**< the maximum number of participants; 400 when not given */
    uint32_t duration; /**< the duration, the server's number */
    char vmrOwner[128]; /**< the room owner */
    char vmrDescription[766]; /**< the room description */
    uint32_t without_host_enable; /**< 1: may start without the host, else 0 */
    char userName[256]; /**< the owner's user name */
    char userAccount[129]; /**< the owner's account */
    uint32_t conference_right; /**< the server's conference right value; 1 when not given */
    uint32_t reserved; /**< zero */
    uint32_t vmr_status; /**< the room status, 0 or 1 */
    uint32_t specVmrNum; /**< the number of records at spec_vmr_info */
    CONFCTRL_S_SPEC_VMR_INFO *spec_vmr_info; /**< heap, specVmrNum records, or null */
    uint64_t remainingHours; /**< the remaining hours */
    uint64_t expireDate; /**< the expiry date, the server's number */
    uint32_t vmrType; /**< the room type, as sent */
    uint32_t license; /**< the license value, as sent */
    uint32_t callInRestriction; /**< the call-in restriction, as sent */
    uint32_t supportWaitingRoom; /**< 1: waiting room on, else 0 */
    uint32_t enable_share_vmr; /**< 1: room sharing on, else 0 */
    uint32_t corp_type; /**< the company type, as sent */
} CONFCTRL_S_VMR_INFO;

#endif
