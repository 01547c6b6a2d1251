/** @file
 * Public structures of attendee and chair control, and the conference
 * status the module publishes (events CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND and CONFCTRL_E_EVT_SENSITIVE_WORD_UPDATE_IND). */
#ifndef CONFCTRL_TYPES_CONF_STATUS_H
#define CONFCTRL_TYPES_CONF_STATUS_H

#include <stdint.h>

#include "confctrl_types_conf_manage.h"
#include "confctrl_types_service_events.h"

/* ---- Requests ---- */

/** Invitation of attendees into the running conference. */
typedef struct {
    uint32_t count;
    CONFCTRL_S_ATTENDEE *attendees; /**< count records */
} CONFCTRL_S_ADD_ATTENDEE_PARAM;

/** Invitation of a number with the conference password. type 1: the number
 * belongs to the organisation orgId, which must then be given. */
typedef struct {
    char conferenceID[16];
    char orgId[32];
    char number[128];
    uint32_t type;
    char pwd[192]; /**< the conference password; never logged */
} CONFCTRL_S_ADD_ATTENDEE_WITH_PWD_PARAM;

/** Mute of the whole conference (mav_confctrl_mute_conf). */
typedef struct {
    uint32_t to_mute;
    uint32_t allow_unmute;
} CONFCTRL_S_MUTE_CONF_PARAM;

/** The chair changes a participant's role (mav_confctrl_switch_role_by_chairman). */
typedef struct {
    uint32_t handle;
    char participantID[128];
    int32_t role;
} CONFCTRL_S_SWITCH_ROLE_PARAM;

/** Rename of a site (mav_confctrl_rename_site). The texts are the application's; the export copies them
 * (participant id up to 127 bytes, name up to 255). The low byte of flag
 * comes back as param2 of the rename result. */
typedef struct {
    uint32_t handle;
    const char *participantId;
    const char *name;
    uint32_t flag;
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
    uint32_t result;
    char reason[1024];
    uint32_t isCloseByOther;
    char otherHost[256];
    int32_t projectionEndReason;
} CONFCTRL_S_END_CONF_INFO;

/* ---- Conference status ---- */

/** One attendee of the running conference. state: 3 and above mean not in
 * the conference. role: 0 guest, 1 chair, 2 audience. notify_type: 1 added,
 * 2 changed, 3 removed. The participants and changedParticipants of
 * CONFCTRL_S_CONF_STATUS in CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND. */
typedef struct tagParticipant {
    char pId[128];
    char name[256];
    char number[128];
    uint32_t is_mute;
    uint32_t reserved;
    uint32_t hand_up_status;
    uint32_t is_broadcast;
    uint32_t is_self;
    uint32_t role;
    uint32_t state;
    uint32_t leave_reason;
    uint32_t media_type;
    uint32_t is_anonymous;
    uint32_t m;
    uint32_t t;
    char add_time[32];
    int32_t client_login_type;
    int32_t cameraState;
    uint32_t audioState;
    char org_id[32];
    char account_id[129];
    char real_name_account[129];
    char usg_account[129];
    char rtc_user_id[128];
    uint32_t share;
    char third_account[129];
    uint32_t is_interpreter;
    uint32_t has_confirm;
    uint32_t interpreter_type;
    uint32_t first_language;
    uint32_t second_language;
    uint32_t listen_channel;
    uint32_t speak_channel;
    uint32_t src_lang;
    uint32_t is_cohost;
    char client_capabilities[1024];
    uint32_t role_switch_over;
    uint32_t is_allow_client_record;
    uint32_t server_allow_client_record;
    uint32_t client_record_state;
    uint32_t is_owner;
    uint32_t is_account_number;
    uint32_t is_invite_share;
    uint32_t view_type;
    char view_pid[128];
    uint32_t is_roll_call;
    uint32_t include_original_voice;
    int32_t shareMode;
    uint32_t ar_assist_state;
    uint32_t is_collaborator;
    uint32_t ask_help_status;
    char user_agent[256];
    uint32_t display;
    uint32_t del_type;
    uint32_t has_retrieve_host_permission;
    uint32_t view_priority;
    uint32_t always_lan_channel;
    uint32_t projectionRole;
    char alias_cn[256];
    char alias_en[256];
    char extended_field[2048];
    uint32_t showDigitalMan;
    uint32_t is_broadcast_aux_pic;
    uint32_t third_account_status;
    uint32_t notify_type;
    uint32_t aiAttendeeType;
    uint32_t ringing;
    uint32_t tel_call_status;
} Participant;

/** One entry of the attendee priority list of CONFCTRL_S_CONF_STATUS. */
typedef struct {
    uint32_t index;
    char callNumber[128];
    uint32_t terminalType;
} ConfCtrlAttendeePriority;

/** One text-driven speaker (the textDriverSpeakers of CONFCTRL_S_CONF_STATUS). */
typedef struct {
    char account[128];
    char realNameAccount[128];
} ConfCtrlTextDriverSpeaker;

#define CONFCTRL_MAX_SENSITIVE_WORD_LANGS 31

/** The conference's sensitive words of one language, as a comma-separated list. */
typedef struct {
    uint32_t lanChannel;
    char words[4096];
} CONFCTRL_S_SENSITIVE_WORD_ENTRY;

/** The sensitiveWords block of CONFCTRL_S_CONF_STATUS in CONFCTRL_E_EVT_SENSITIVE_WORD_UPDATE_IND. */
typedef struct {
    uint32_t count; /**< at most CONFCTRL_MAX_SENSITIVE_WORD_LANGS */
    CONFCTRL_S_SENSITIVE_WORD_ENTRY entries[CONFCTRL_MAX_SENSITIVE_WORD_LANGS];
} CONFCTRL_S_SENSITIVE_WORDS;

/** The state of the conference the client is in.
 *
 * Body of event CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND: every pointer of the body is the event's own copy
 * (participants: participantCount records; changedParticipants; the three
 * language lists; textDriverSpeakers: textDriverSpeakerCount entries, at
 * most 500), released by mav_confctrl_free_msg_inner_mem. sensitiveWords,
 * digitalHumans, interpreterGroups and reserved7 are null in it, and the
 * counts of digitalHumans and interpreterGroups are 0 (sensitive words come
 * with event CONFCTRL_E_EVT_SENSITIVE_WORD_UPDATE_IND).
 *
 * Body of event CONFCTRL_E_EVT_SENSITIVE_WORD_UPDATE_IND: the same record whose only pointer is sensitiveWords,
 * the event's own copy of the block. */
typedef struct tagCONFCTRL_S_CONF_STATUS {
    uint32_t reserved1;
    uint32_t recState;
    uint32_t recType;
    uint32_t lock;
    uint32_t lockSharing;
    uint32_t freeShare;
    uint32_t mute;
    char confID[16];
    char owner[256];
    char ownerID[129];
    char title[385];
    uint32_t media;
    uint32_t state;
    uint32_t publishType; /**< 0 conference information, 1 attendee list */
    uint32_t participantCount;
    uint32_t participantCapacity;
    Participant *participants;
    char reserved2[516];
    char chairPwd[192];
    char generalPwd[192];
    char otherRolePwd[192];
    uint32_t canUnmute;
    uint32_t multiPicMode;
    uint32_t lockView;
    char reserved3[8716];
    ConfCtrlAttendeePriority attendeePriorityList[10];
    uint32_t attendeePriorityCount;
    uint32_t aiRecState;
    char orgID[32];
    char guestJoinUri[256];
    char audienceJoinUri[256];
    char startTime[32];
    char endTime[32];
    uint32_t selfState;
    char confIMGroupId[24];
    int32_t chatPermission;
    uint32_t audienceTotalCount;
    uint32_t webinar;
    uint32_t vas;
    int32_t realTimeSubtitleSupport;
    uint32_t realTimeSubtitleState;
    uint32_t srcLanguageCount;
    uint32_t dstLanguageCount;
    CONFCTRL_S_LANGUAGE_CHANNEL *srcLanguages;
    CONFCTRL_S_LANGUAGE_CHANNEL *dstLanguages;
    uint32_t allowAudience;
    uint32_t pause;
    uint32_t supportWatermark;
    uint32_t forceWatermark;
    uint32_t corpEnableWatermark;
    int32_t watermarkState;
    uint32_t simultaneousInterpretationState;
    uint32_t mmrInterpretationState;
    uint32_t simultaneousInterpretation;
    uint32_t mmrInterpretation;
    CONFCTRL_S_LANGUAGE_CHANNEL *lanChannels;
    uint32_t lanChannelCount; /**< at most 31 */
    char audienceVideoLayout[64];
    uint32_t recOccurred;
    uint32_t supportCohost;
    uint32_t supportClientRecord;
    uint32_t clientRecState;
    uint32_t clientRecMode;
    uint32_t showAudienceMode;
    uint32_t audienceCountReal;
    uint32_t audienceCountMultiple;
    uint32_t supportWaitingRoom;
    uint32_t waitingRoomState;
    uint32_t callInRestriction;
    uint32_t inviteShareSwitch;
    int32_t forbiddenScreenShots;
    uint32_t commercialStatus;
    uint32_t inviteMic;
    uint32_t supportForceCloseCamera;
    uint32_t enableAllowOpenCamera;
    uint32_t allowOpenCamera;
    uint32_t enableOriginVoice;
    uint32_t allowRename;
    uint32_t enableCancelShare;
    uint32_t supportInviteMic;
    uint32_t supportInviteCamera;
    uint32_t supportVote;
    char confUuid[129];
    CONFCTRL_S_SENSITIVE_WORDS *sensitiveWords;
    uint32_t supportLabelPermission;
    int32_t labelPermission;
    int32_t confLabelPermission;
    uint32_t joinStatus;
    int32_t arAssistState;
    uint32_t vmrMaxDuration;
    uint32_t scheduleDuration;
    uint32_t liveState;
    char liveRoomAddress[256];
    uint32_t breakoutConfStatus;
    uint32_t supportBreakoutConf;
    uint32_t breakoutSubConf;
    char breakoutID[16];
    int32_t breakoutConfLimit;
    char host[256];
    char recordLiveType[10];
    uint32_t recordState;
    uint32_t audienceListLimit;
    char openCustomPara[2048];
    uint32_t mediaStatus;
    uint32_t cameraPermission;
    uint32_t imType;
    char cimGroupId[192];
    uint32_t immediatelyConfStartMode;
    uint32_t reserved4;
    uint32_t enableQosBroadcast;
    char reserved5[8];
    uint32_t supportMobileViewShare;
    uint32_t supportForbiddenScreenShots;
    uint32_t corpEnableForbidScreenShots;
    int32_t mobileViewShare;
    uint32_t isAudioSiteImage;
    uint32_t supportSummary;
    uint32_t defaultSummaryState;
    uint32_t summaryState;
    uint32_t isAutoMute;
    uint32_t isHardTerminalAutoMute;
    uint32_t isInviteMobileAutoMute;
    uint32_t simultaneousInterpretationType;
    uint32_t speakerSpeechRecognitionMode;
    uint32_t digitalHumanCount;
    void *digitalHumans; /**< room records; worker-owned, null in event bodies */
    uint32_t interpreterGroupCount;
    void *interpreterGroups; /**< group records; worker-owned, null in event bodies */
    uint32_t reserved6;
    void *reserved7;
    uint32_t textDriverSpeakerCount;
    ConfCtrlTextDriverSpeaker *textDriverSpeakers; /**< the event's own copy in CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, null in CONFCTRL_E_EVT_SENSITIVE_WORD_UPDATE_IND */
    uint32_t supportMultiShare;
    uint32_t multiShareType;
    uint32_t supportGuestInviteAttendee;
    uint32_t supportWebinarGallery;
    uint32_t audienceSupportMaxSpeaker;
    uint32_t audienceSupportSubtitles;
    uint32_t changedParticipantCount;
    Participant *changedParticipants;
    int32_t intelligentVoiceAssistantState;
    uint32_t enableIntelligentVoiceAssistant;
    uint32_t includeOriginalVoice;
    uint32_t corpEnableDataGuardAudio;
    uint32_t corpEnableDataGuardVideo;
    int32_t enableDataGuardAudio;
    int32_t enableDataGuardVideo;
    uint32_t liveType;
    uint32_t enableInviteMobileAutoMuteControl;
} CONFCTRL_S_CONF_STATUS;

/** Outcome of one invitation. result: 0, or the server's code as a module
 * code. An item of CONFCTRL_S_INVITE_RESULT_LIST. */
typedef struct {
    char callNumber[128];
    char thirdAccount[129];
    uint32_t result;
    char extendedField[2048];
    char corpId[64];
} CONFCTRL_S_INVITE_RESULT;

/** Body of event CONFCTRL_E_EVT_ASYN_ADD_ATTENDEE_RESULT. */
typedef struct {
    uint32_t count;
    CONFCTRL_S_INVITE_RESULT *items; /**< heap, count records, or null */
} CONFCTRL_S_INVITE_RESULT_LIST;

#define CONFCTRL_FLOOR_SPEAKER_MAX 5u
/** One speaker of a floor report (the speakers of CONFCTRL_S_FLOOR_SPEAKERS). */
typedef struct {
    char number[128];
    char participantId[128];
    uint32_t clientLoginType;
    uint32_t isSpeaking; /**< always 1 */
    uint32_t volume;
} CONFCTRL_S_FLOOR_SPEAKER;

/** Body of event CONFCTRL_E_EVT_FLOOR_ATTENDEE_IND: the loudest speakers of the floor report, loudest
 * first (at most two are reported). */
typedef struct {
    uint32_t count;
    CONFCTRL_S_FLOOR_SPEAKER speakers[CONFCTRL_FLOOR_SPEAKER_MAX];
} CONFCTRL_S_FLOOR_SPEAKERS;

#endif
