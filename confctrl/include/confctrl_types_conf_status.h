/** @file
 * Public structures of attendee and chair control, and the conference
 * status the module publishes (events CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND and
 * CONFCTRL_E_EVT_SENSITIVE_WORD_UPDATE_IND). */
#ifndef CONFCTRL_TYPES_CONF_STATUS_H
#define CONFCTRL_TYPES_CONF_STATUS_H

#include <stdint.h>

#include "confctrl_types_conf_manage.h"
#include "confctrl_types_service_events.h"

/* ---- Requests ---- */

/** Invitation of attendees into the running conference. */
typedef struct {
    uint32_t count; /**< required: the number of records at attendees */
    CONFCTRL_S_ATTENDEE *attendees; /**< count records */
} CONFCTRL_S_ADD_ATTENDEE_PARAM;

/** Invitation of a number with the conference password. type 1: the number
 * belongs to the organisation orgId, which must then be given. */
typedef struct {
    char conferenceID[16]; /**< required: the conference id, zero-terminated */
    char orgId[32]; /**< the organisation id; required when type is 1 */
    char number[128]; /**< required: the number to invite, zero-terminated */
    uint32_t type; /**< 1: the number belongs to orgId, else 0 */
    char pwd[192]; /**< the conference password; never logged */
} CONFCTRL_S_ADD_ATTENDEE_WITH_PWD_PARAM;

/** Mute of the whole conference (mav_confctrl_mute_conf). */
typedef struct {
    uint32_t to_mute; /**< 1 mutes the conference, 0 unmutes it; sent as given */
    uint32_t allow_unmute; /**< 1: attendees may unmute themselves, else 0; sent as given */
} CONFCTRL_S_MUTE_CONF_PARAM;

/** The chair changes a participant's role (mav_confctrl_switch_role_by_chairman). */
typedef struct {
    uint32_t handle; /**< the conference handle */
    char participantID[128]; /**< required: the participant id, zero-terminated */
    int32_t role; /**< the new role, sent as given */
} CONFCTRL_S_SWITCH_ROLE_PARAM;

/** Rename of a site (mav_confctrl_rename_site). The texts are the application's; the export copies them
 * (participant id up to 127 bytes, name up to 255). The low byte of flag
 * comes back as param2 of the rename result. */
typedef struct {
    uint32_t handle; /**< the conference handle */
    const char *participantId; /**< the participant id text */
    const char *name; /**< the new name text */
    uint32_t flag; /**< the application's value; its low byte comes back with the result */
} CONFCTRL_S_RENAME_SITE_PARAM;

/* ---- Command results ---- */

/** Body of the results of commands that name a participant (132 bytes):
 * CONFCTRL_E_EVT_MUTE_ATTENDEE_RESULT, CONFCTRL_E_EVT_INIVTE_SHARE_RESULT,
 * CONFCTRL_E_EVT_ANSWER_SHARE_RESULT,
 * CONFCTRL_E_EVT_ALLOW_WAITING_ATTENDEE_ENTER_RESULT,
 * CONFCTRL_E_EVT_CUSTOM_TRANS, CONFCTRL_E_EVT_CONFCTRL_CONTROL_BC_RESULT,
 * CONFCTRL_E_EVT_CONFCTRL_BC_ASK_HELP_RESULT,
 * CONFCTRL_E_EVT_CONFCTRL_BC_ANSWER_HELP_RESULT and
 * CONFCTRL_E_EVT_CONFCTRL_BC_MOVE_ATTENDEE_RESULT. It repeats what was asked;
 * the result is the event's param2. A mute refused before it reached the
 * server comes without a body (null). */
typedef struct {
    /** The request's value: the mute value (1 mute, 0 unmute); the share
     * value requested; the accept value given; for the waiting room 2 x
     * allow-all + the current-meeting flag; 0 for a custom message; the
     * breakout type requested; the help type; the force-move flag. */
    uint32_t value;
    /** Zero-terminated: the participant id of the request (mute, share,
     * waiting room, custom message target); the call number given (ask for
     * help, move); the target given (answer help); empty for breakout
     * control. */
    char participantId[128];
} CONFCTRL_S_PARTICIPANT_CMD_RESULT;

/** Body of CONFCTRL_E_EVT_SET_COHOST_RESULT (136 bytes); the result is the
 * event's param2. */
typedef struct {
    uint32_t isCohost;       /**< the request: 1 make co-host, 0 take it back */
    char participantId[128]; /**< the participant of the request, zero-terminated */
    uint32_t reserved;       /**< 0 */
} CONFCTRL_S_COHOST_RESULT;

/** Body of CONFCTRL_E_EVT_END_CONF_RESULT (132 bytes) after
 * mav_confctrl_end_conf; the result is the event's param2. None (null)
 * when a heartbeat answer found the conference ended. */
typedef struct {
    char conferenceID[128]; /**< the conference ended, zero-terminated; empty when there was none */
    uint32_t mode;          /**< the mode argument of mav_confctrl_end_conf */
} CONFCTRL_S_END_CONF_RESULT;

/* ---- The end of the conference ---- */

/** Body of event CONFCTRL_E_EVT_END_CONF_IND (1,292 bytes): why this client's
 * conference ended. result: the reason as a module code (confctrl_errors.h,
 * for instance CONFCTRL_ERR_END_BY_CHAIR) or a server code, 0 when none
 * applies. reason: the reason text, zero-terminated. isCloseByOther: 1 when
 * the conference was closed by another client, else 0. otherHost: that
 * client's host text, zero-terminated. projectionEndReason: the server's
 * reason number when the result is CONFCTRL_ERR_PROJECTION_ENDED, else 0. */
typedef struct {
    uint32_t result; /**< the end reason as a code (see above); 0 when none applies */
    char reason[1024]; /**< the reason text */
    uint32_t isCloseByOther; /**< 1: closed by another client, else 0 */
    char otherHost[256]; /**< that client's host text */
    int32_t projectionEndReason; /**< the server's projection end reason, else 0 */
} CONFCTRL_S_END_CONF_INFO;

/* ---- Conference status ---- */

/** One attendee of the running conference. state: 3 and above mean not in
 * the conference. role: 0 guest, 1 chair, 2 audience. notify_type: 1 added,
 * 2 changed, 3 removed. The participants and changedParticipants of
 * CONFCTRL_S_CONF_STATUS in CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND. */
typedef struct tagParticipant {
    char pId[128]; /**< participant id; the key of the record */
    char name[256]; /**< display name */
    char number[128]; /**< call number */
    uint32_t is_mute; /**< microphone muted */
    uint32_t reserved; /**< not filled */
    uint32_t hand_up_status; /**< hand raised */
    uint32_t is_broadcast; /**< participant is being broadcast */
    uint32_t is_self; /**< 1 for the record of this client's own participant */
    uint32_t role; /**< 0 guest, 1 chair, 2 audience member */
    uint32_t state; /**< participant state; 3 and above mean not in the conference (left, not joined) */
    /** 3 after a hang-up; the invitation result code of its number while not in the conference */
    uint32_t leave_reason;
    uint32_t media_type; /**< 1 without video, 21 with video */
    uint32_t is_anonymous; /**< anonymous participant */
    uint32_t m; /**< site number M */
    uint32_t t; /**< site number T */
    char add_time[32]; /**< time the participant was added */
    int32_t client_login_type; /**< client login type 0 to 11, 99 unknown */
    int32_t cameraState; /**< camera state; 2 by default */
    uint32_t audioState; /**< audio state */
    char org_id[32]; /**< organisation id */
    char account_id[129]; /**< account id (user UUID) */
    char real_name_account[129]; /**< real-name account */
    char usg_account[129]; /**< service account */
    char rtc_user_id[128]; /**< media user id */
    uint32_t share; /**< 1 while sharing */
    char third_account[129]; /**< account in an external account system */
    uint32_t is_interpreter; /**< participant is an interpreter */
    uint32_t has_confirm; /**< interpreter has confirmed */
    uint32_t interpreter_type; /**< 0 for "MANUAL", 1 for "AI" */
    uint32_t first_language; /**< interpreter's first language channel */
    uint32_t second_language; /**< interpreter's second language channel */
    uint32_t listen_channel; /**< language channel listened to */
    uint32_t speak_channel; /**< language channel spoken into */
    uint32_t src_lang; /**< source language channel */
    uint32_t is_cohost; /**< co-host */
    char client_capabilities[1024]; /**< capability list of the participant's client */
    uint32_t role_switch_over; /**< role-switch state */
    uint32_t is_allow_client_record; /**< effective permission to record locally, recomputed before each publication */
    uint32_t server_allow_client_record; /**< the permission as the server sent it */
    uint32_t client_record_state; /**< local recording state */
    uint32_t is_owner; /**< 1 when the account id equals the conference owner's id */
    uint32_t is_account_number; /**< 1 when a booked attendee's number was taken from its account */
    uint32_t is_invite_share; /**< invited to share */
    uint32_t view_type; /**< view type */
    char view_pid[128]; /**< participant whose view this participant follows */
    uint32_t is_roll_call; /**< named in a roll call */
    uint32_t include_original_voice; /**< interpretation mixes in the speaker's own voice */
    int32_t shareMode; /**< share limitation */
    uint32_t ar_assist_state; /**< augmented-reality assistance state */
    uint32_t is_collaborator; /**< booked as collaborator */
    uint32_t ask_help_status; /**< breakout help request state */
    char user_agent[256]; /**< client user agent */
    uint32_t display; /**< the booked attendee's "display" value */
    uint32_t del_type; /**< "delType" of the last hang-up increment */
    uint32_t has_retrieve_host_permission; /**< may take the chair back */
    uint32_t view_priority; /**< view priority */
    uint32_t always_lan_channel; /**< always on a language channel */
    uint32_t projectionRole; /**< projection role */
    char alias_cn[256]; /**< Chinese alias */
    char alias_en[256]; /**< English alias */
    char extended_field[2048]; /**< free extension text */
    uint32_t showDigitalMan; /**< digital human shown */
    uint32_t is_broadcast_aux_pic; /**< auxiliary picture broadcast */
    uint32_t third_account_status; /**< state of that external account */
    /** kind of the record's last change: 1 added, 2 changed, 3 removed (3 only in the copies of removed records in
     * the changed list) */
    uint32_t notify_type;
    uint32_t aiAttendeeType; /**< 0 none, 1 digital-human assistant, 2 voice assistant */
    uint32_t ringing; /**< being rung */
    uint32_t tel_call_status; /**< telephone call state */
} Participant;

/** One entry of the attendee priority list of CONFCTRL_S_CONF_STATUS. */
typedef struct {
    uint32_t index; /**< the priority index; 0 when not given */
    char callNumber[128]; /**< the attendee's call number */
    uint32_t terminalType; /**< the terminal type, as sent; 0 when not given */
} ConfCtrlAttendeePriority;

/** One text-driven speaker (the textDriverSpeakers of CONFCTRL_S_CONF_STATUS). */
typedef struct {
    char account[128]; /**< the speaker's account */
    char realNameAccount[128]; /**< the speaker's real-name account */
} ConfCtrlTextDriverSpeaker;

#define CONFCTRL_MAX_SENSITIVE_WORD_LANGS 31

/** The conference's sensitive words of one language, as a comma-separated list. */
typedef struct {
    uint32_t lanChannel; /**< the language-channel code */
    char words[4096]; /**< the words, comma-separated */
} CONFCTRL_S_SENSITIVE_WORD_ENTRY;

/** The sensitiveWords block of CONFCTRL_S_CONF_STATUS in CONFCTRL_E_EVT_SENSITIVE_WORD_UPDATE_IND. */
typedef struct {
    uint32_t count; /**< at most CONFCTRL_MAX_SENSITIVE_WORD_LANGS */
    /** one entry per language; the first count are used */
    CONFCTRL_S_SENSITIVE_WORD_ENTRY entries[CONFCTRL_MAX_SENSITIVE_WORD_LANGS];
} CONFCTRL_S_SENSITIVE_WORDS;

/** The state of the conference the client is in.
 *
 * Body of event CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND: participants
 * (participantCount records) is a read-only snapshot of the list as it was
 * published: the module changes a copy while the event holds it, so it never
 * changes under the application, and the event's release lets go of it (the
 * last holder wipes and frees it); every other pointer of the body is the
 * event's own copy (changedParticipants; the three language lists;
 * textDriverSpeakers: textDriverSpeakerCount entries, at most 500). All are
 * released by mav_confctrl_free_msg_inner_mem, once per body. sensitiveWords,
 * digitalHumans, interpreterGroups and reserved7 are null in it, and the
 * counts of digitalHumans and interpreterGroups are 0 (sensitive words come
 * with event CONFCTRL_E_EVT_SENSITIVE_WORD_UPDATE_IND).
 *
 * Body of event CONFCTRL_E_EVT_SENSITIVE_WORD_UPDATE_IND: the same record whose only pointer is sensitiveWords,
 * the event's own copy of the block. */
typedef struct tagCONFCTRL_S_CONF_STATUS {
    uint32_t reserved1; /**< reserved */
    uint32_t recState; /**< recording state */
    uint32_t recType; /**< recording type */
    uint32_t lock; /**< conference locked */
    uint32_t lockSharing; /**< sharing locked */
    uint32_t freeShare; /**< 1 when the server sent "freeShare" 1: others may take over a running share */
    uint32_t mute; /**< conference-wide mute */
    char confID[16]; /**< conference id */
    char owner[256]; /**< name of the conference owner */
    char ownerID[129]; /**< owner's account id */
    char title[385]; /**< subject */
    uint32_t media; /**< media kind: 1, or 21 for any other value the server sends */
    uint32_t state; /**< conference state: 0 "Schedule", 1 "Creating", 2 "Created", 3 any other text */
    uint32_t publishType; /**< 0 conference information, 1 attendee list */
    uint32_t participantCount; /**< number of attendees at participants */
    uint32_t participantCapacity; /**< number of Participant records allocated at participants */
    Participant *participants; /**< the attendees, participantCount records; read-only (see above) */
    char reserved2[516]; /**< reserved */
    char chairPwd[192]; /**< password of the "pwds" entry whose "role" is "chair" */
    char generalPwd[192]; /**< password of the entry whose "role" is "general" */
    char otherRolePwd[192]; /**< password of an entry with any other "role" */
    uint32_t canUnmute; /**< attendees may unmute themselves */
    /** multi-picture mode: 0 "FREE" (and any other word), 1 "FIXED", 2 "ROLLCALL", 3 "BROADCAST" */
    uint32_t multiPicMode;
    /** the chair has locked this client's view; while it is not 0, custom multi-picture pushes are ignored */
    uint32_t lockView;
    char reserved3[8716]; /**< reserved */
    ConfCtrlAttendeePriority attendeePriorityList[10]; /**< attendee priority list */
    uint32_t attendeePriorityCount; /**< entries used, 0 to 10 */
    uint32_t aiRecState; /**< AI recording state */
    char orgID[32]; /**< organisation id */
    char guestJoinUri[256]; /**< guest join link */
    char audienceJoinUri[256]; /**< audience join link */
    char startTime[32]; /**< start time text as sent */
    char endTime[32]; /**< end time text as sent */
    /** the client's own participant state as last reported ("STATE" of its own participant); filled only in a
     * published copy */
    uint32_t selfState;
    char confIMGroupId[24]; /**< conference chat group id */
    int32_t chatPermission; /**< chat permission */
    uint32_t audienceTotalCount; /**< webinar audience total */
    uint32_t webinar; /**< the conference is a webinar */
    uint32_t vas; /**< voice-activated switching, 1 when on */
    int32_t realTimeSubtitleSupport; /**< subtitle support as the server sends it: 0 none, 1 or 2 */
    uint32_t realTimeSubtitleState; /**< subtitles are switched on in the conference */
    uint32_t srcLanguageCount; /**< entries at srcLanguages */
    uint32_t dstLanguageCount; /**< entries at dstLanguages */
    CONFCTRL_S_LANGUAGE_CHANNEL *srcLanguages; /**< speech-recognition (source) languages, srcLanguageCount entries */
    CONFCTRL_S_LANGUAGE_CHANNEL *dstLanguages; /**< subtitle (target) languages, dstLanguageCount entries */
    uint32_t allowAudience; /**< the webinar admits its audience */
    uint32_t pause; /**< the webinar is paused for the audience */
    uint32_t supportWatermark; /**< watermark supported */
    uint32_t forceWatermark; /**< watermark forced */
    uint32_t corpEnableWatermark; /**< watermark enabled for the enterprise */
    int32_t watermarkState; /**< watermark on */
    uint32_t simultaneousInterpretationState; /**< simultaneous interpretation running */
    /** media-server interpretation running (only while the application declared the capability) */
    uint32_t mmrInterpretationState;
    uint32_t simultaneousInterpretation; /**< simultaneous interpretation supported */
    /** media-server interpretation supported (only while the application declared the capability) */
    uint32_t mmrInterpretation;
    CONFCTRL_S_LANGUAGE_CHANNEL *lanChannels; /**< interpretation language channels, lanChannelCount entries */
    uint32_t lanChannelCount; /**< at most 31 */
    char audienceVideoLayout[64]; /**< audience video layout */
    uint32_t recOccurred; /**< a recording has taken place */
    uint32_t supportCohost; /**< co-hosts supported */
    uint32_t supportClientRecord; /**< local (client) recording supported */
    uint32_t clientRecState; /**< local recording state */
    /** local recording mode: 1 every attendee may record, 0 only the chair and co-hosts, any other value leaves it
     * to each attendee's own permission */
    uint32_t clientRecMode;
    uint32_t showAudienceMode; /**< how the audience count is shown */
    uint32_t audienceCountReal; /**< real audience count */
    uint32_t audienceCountMultiple; /**< multiplier of the shown audience count */
    uint32_t supportWaitingRoom; /**< waiting room supported */
    uint32_t waitingRoomState; /**< waiting room on */
    uint32_t callInRestriction; /**< who may join */
    uint32_t inviteShareSwitch; /**< invitation to share supported */
    int32_t forbiddenScreenShots; /**< screenshots forbidden */
    /** commercial status; 1 in a new record and whenever a dynamic information lacks the key */
    uint32_t commercialStatus;
    uint32_t inviteMic; /**< invitation to open the microphone supported */
    uint32_t supportForceCloseCamera; /**< the chair may close cameras */
    uint32_t enableAllowOpenCamera; /**< the allow-open-camera switch is offered */
    uint32_t allowOpenCamera; /**< attendees may open their cameras */
    uint32_t enableOriginVoice; /**< the speaker's untranslated voice is offered */
    uint32_t allowRename; /**< attendees may rename themselves */
    uint32_t enableCancelShare; /**< sharing may be cancelled by the chair */
    uint32_t supportInviteMic; /**< microphone invitations supported */
    uint32_t supportInviteCamera; /**< camera invitations supported */
    uint32_t supportVote; /**< voting supported */
    char confUuid[129]; /**< conference UUID */
    CONFCTRL_S_SENSITIVE_WORDS *sensitiveWords; /**< the conference's sensitive words (see the event notes above) */
    uint32_t supportLabelPermission; /**< annotation permission supported */
    int32_t labelPermission; /**< annotation permission */
    int32_t confLabelPermission; /**< conference-level annotation permission */
    uint32_t joinStatus; /**< the client's join status derived from the join answer */
    int32_t arAssistState; /**< AR assistance state */
    uint32_t vmrMaxDuration; /**< maximum duration of a meeting-room conference */
    uint32_t scheduleDuration; /**< scheduled duration */
    uint32_t liveState; /**< live streaming state */
    char liveRoomAddress[256]; /**< live room address */
    uint32_t breakoutConfStatus; /**< breakout state */
    uint32_t supportBreakoutConf; /**< breakout supported */
    uint32_t breakoutSubConf; /**< this conference is a breakout sub-conference */
    char breakoutID[16]; /**< breakout id */
    int32_t breakoutConfLimit; /**< breakout limit */
    char host[256]; /**< host */
    char recordLiveType[10]; /**< recording and live type text */
    uint32_t recordState; /**< recording state */
    uint32_t audienceListLimit; /**< audience list limit */
    char openCustomPara[2048]; /**< custom conference parameters, a JSON text */
    uint32_t mediaStatus; /**< 1 when "mediaStatus" inside openCustomPara is "open" */
    uint32_t cameraPermission; /**< camera permission: 0, 1, 2 or 3 */
    uint32_t imType; /**< 1 when "imType" is "CIM" */
    char cimGroupId[192]; /**< chat group id of that chat system */
    uint32_t immediatelyConfStartMode; /**< immediate start mode */
    uint32_t reserved4; /**< reserved */
    uint32_t enableQosBroadcast; /**< "enableQosBroadcast" in "confExtendConfig" is "1" */
    char reserved5[8]; /**< reserved */
    uint32_t supportMobileViewShare; /**< mobile view sharing supported */
    uint32_t supportForbiddenScreenShots; /**< screenshot ban supported */
    uint32_t corpEnableForbidScreenShots; /**< screenshot ban enabled for the enterprise */
    int32_t mobileViewShare; /**< mobile view sharing: 0 or 1, -1 when the last dynamic information did not say */
    uint32_t isAudioSiteImage; /**< audio sites shown as images */
    uint32_t supportSummary; /**< conference summary supported */
    uint32_t defaultSummaryState; /**< default summary state */
    uint32_t summaryState; /**< summary state */
    uint32_t isAutoMute; /**< attendees are muted on joining */
    uint32_t isHardTerminalAutoMute; /**< hardware terminals are muted on joining */
    uint32_t isInviteMobileAutoMute; /**< invited mobile phones are muted on joining */
    uint32_t simultaneousInterpretationType; /**< 1 when "simultaneousInterpretationType" is "AI" */
    uint32_t speakerSpeechRecognitionMode; /**< 0 "ASR", 1 "TEXT" */
    uint32_t digitalHumanCount; /**< entries at digitalHumans */
    void *digitalHumans; /**< room records; worker-owned, null in event bodies */
    uint32_t interpreterGroupCount; /**< entries at interpreterGroups */
    void *interpreterGroups; /**< group records; worker-owned, null in event bodies */
    uint32_t reserved6; /**< reserved */
    void *reserved7; /**< reserved; null */
    uint32_t textDriverSpeakerCount; /**< entries used at textDriverSpeakers */
    /** the event's own copy in CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, null in
     * CONFCTRL_E_EVT_SENSITIVE_WORD_UPDATE_IND */
    ConfCtrlTextDriverSpeaker *textDriverSpeakers;
    uint32_t supportMultiShare; /**< several simultaneous shares supported */
    uint32_t multiShareType; /**< multi-share type */
    uint32_t supportGuestInviteAttendee; /**< guests may invite attendees */
    uint32_t supportWebinarGallery; /**< 1 when the server's "supportWebinarGallery" is 0 */
    uint32_t audienceSupportMaxSpeaker; /**< 1 when the server's "audienceSupportMaxSpeaker" is 0 */
    uint32_t audienceSupportSubtitles; /**< 1 when the server's "audienceSupportSubtitles" is 0 */
    uint32_t changedParticipantCount; /**< entries at changedParticipants */
    /** the attendees added, changed or removed since the last publication (see notify_type) */
    Participant *changedParticipants;
    int32_t intelligentVoiceAssistantState; /**< intelligent voice assistant state */
    uint32_t enableIntelligentVoiceAssistant; /**< intelligent voice assistant enabled */
    uint32_t includeOriginalVoice; /**< interpretation includes the speaker's untranslated voice */
    uint32_t corpEnableDataGuardAudio; /**< audio data guard enabled for the enterprise */
    uint32_t corpEnableDataGuardVideo; /**< video data guard enabled for the enterprise */
    int32_t enableDataGuardAudio; /**< audio data guard on */
    int32_t enableDataGuardVideo; /**< video data guard on */
    uint32_t liveType; /**< live streaming type */
    uint32_t enableInviteMobileAutoMuteControl; /**< the auto-mute switch for invited mobiles is offered */
} CONFCTRL_S_CONF_STATUS;

/** Outcome of one invitation. result: 0, or the server's code as a module
 * code. An item of CONFCTRL_S_INVITE_RESULT_LIST. */
typedef struct {
    char callNumber[128]; /**< the invited number */
    char thirdAccount[129]; /**< the invited third-party account */
    uint32_t result; /**< the outcome (see above) */
    char extendedField[2048]; /**< the extended field text */
    char corpId[64]; /**< the company id */
} CONFCTRL_S_INVITE_RESULT;

/** Body of event CONFCTRL_E_EVT_ASYN_ADD_ATTENDEE_RESULT. */
typedef struct {
    uint32_t count; /**< the number of records at items */
    CONFCTRL_S_INVITE_RESULT *items; /**< heap, count records, or null */
} CONFCTRL_S_INVITE_RESULT_LIST;

#define CONFCTRL_FLOOR_SPEAKER_MAX 5u
/** One speaker of a floor report (the speakers of CONFCTRL_S_FLOOR_SPEAKERS). */
typedef struct {
    char number[128]; /**< the participant's number */
    char participantId[128]; /**< the participant id */
    uint32_t clientLoginType; /**< the client login type: 0 to 11, 99 unknown */
    uint32_t isSpeaking; /**< always 1 */
    uint32_t volume; /**< the volume, as the server reports it */
} CONFCTRL_S_FLOOR_SPEAKER;

/** Body of event CONFCTRL_E_EVT_FLOOR_ATTENDEE_IND: the loudest speakers of the floor report, loudest
 * first (at most two are reported). */
typedef struct {
    uint32_t count; /**< the number of entries used in speakers */
    CONFCTRL_S_FLOOR_SPEAKER speakers[CONFCTRL_FLOOR_SPEAKER_MAX]; /**< the speakers, loudest first */
} CONFCTRL_S_FLOOR_SPEAKERS;

#endif
