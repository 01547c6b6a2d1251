/** @file
 * Records of the document, projection, waiting-room and breakout requests,
 * and the bodies of the events that answer them or report breakout help and
 * moves, missed-call reports, votes and projection. */
#ifndef CONFCTRL_TYPES_SERVICE_SHARE_H
#define CONFCTRL_TYPES_SERVICE_SHARE_H

#include <stdint.h>

/* Documents. */
/** Request of mav_confctrl_app_doc_operate_right. */
typedef struct {
    uint32_t appType;           /**< the application type, sent as the decimal text "appType" */
    char confId[16];            /**< the conference's id */
    uint32_t requesterIdentity; /**< the requester's identity, sent as the decimal text "requesterIdentity" */
} CONFCTRL_S_DOC_OPERATE_RIGHT_PARAM;

/** Request of mav_confctrl_create_conf_doc. */
typedef struct {
    char confId[16];     /**< the conference's id */
    uint32_t permission; /**< the folder's permission, sent as the decimal text "permission" */
    char name[256];      /**< the folder's name; inserted into the request as it stands */
} CONFCTRL_S_DOC_CREATE_FOLDER_PARAM;

/** Request of mav_confctrl_app_doc_query_file_list. type: 0 none, 1 updated, 2 created, 3 shared. */
typedef struct {
    char guid[256];        /**< required: the folder's guid, sent as "guid" */
    uint32_t limit;        /**< sent as "limit" when not 0 */
    int64_t lastTimestamp; /**< sent as "lastTimestamp" when greater than 0 */
    uint32_t type;         /**< 0 none (not sent), 1 "updated", 2 "created", 3 "shared" */
} CONFCTRL_S_DOC_QUERY_FILE_LIST_PARAM;

/** Request of mav_confctrl_app_doc_delete_folder. */
typedef struct {
    char guid[260]; /**< required: the guid of the file or folder to delete */
} CONFCTRL_S_DOC_DELETE_PARAM;

/* Projection. */
/** Request of mav_confctrl_start_projection. */
typedef struct {
    char PairCode[128];   /**< required: the pair code shown by the projection device, sent as "PairCode" */
    char IPAddress[64];   /**< sent as "IPAddress" */
    char UniCode[64];     /**< sent as "UniCode" */
    char type[256];       /**< sent as "type" */
    char random[128];     /**< sent as "random" */
    char verify_code[32]; /**< sent as "verify_code" */
} CONFCTRL_S_START_PROJECTION_PARAM;

/** Request of mav_confctrl_loacl_projection. */
typedef struct {
    char projection_code[128]; /**< the projection code, sent as "projection_code" */
    char user_id[256];         /**< sent as "user_id" */
    char agent[256];           /**< sent as "agent" */
    char temp_key[128];        /**< sent as "temp_key" */
} CONFCTRL_S_LOCAL_PROJECTION_PARAM;

/** Waiting room: one attendee to remove (an entry of CONFCTRL_S_REMOVE_WAITING_ATTENDEE_PARAM). */
typedef struct {
    char number[128];        /**< the attendee's number, sent as "number" */
    char participantID[128]; /**< the attendee's participant id, sent as "participantID" */
} CONFCTRL_S_WAITING_ATTENDEE_ITEM;

/** Request of mav_confctrl_remove_waiting_attendee. userParam comes back in
 * CONFCTRL_E_EVT_REMOVE_WAITING_ATTENDEE_RESULT: as param2 of the server's
 * answer, as the body word of a refused request. The export copies the array;
 * the application keeps its own. */
typedef struct {
    uint32_t userParam;                          /**< the application's value, given back in the event */
    uint32_t count;                              /**< records at attendees */
    CONFCTRL_S_WAITING_ATTENDEE_ITEM *attendees; /**< the attendees to remove */
} CONFCTRL_S_REMOVE_WAITING_ATTENDEE_PARAM;

/* Breakout. */
/** Request of mav_confctrl_create_breakout_conf. */
typedef struct {
    char conferenceID[16];         /**< the main conference's id */
    uint32_t number; /**< how many sub-conferences */
    uint32_t createType;           /**< sent as "createType" */
    char defaultBreakoutName[256]; /**< the sub-conferences' default name, sent as "defaultBreakoutName" */
} CONFCTRL_S_CREATE_BC_PARAM;

/** Request of mav_confctrl_add_breakout_subconf. */
typedef struct {
    char conferenceID[16];  /**< the main conference's id */
    char breakoutName[264]; /**< the new sub-conference's name */
} CONFCTRL_S_ADD_SUB_BC_PARAM;

/** Request of mav_confctrl_modify_breakout_subconf. */
typedef struct {
    char conferenceID[16];  /**< the main conference's id */
    char breakoutID[16];    /**< the sub-conference to rename */
    char breakoutName[248]; /**< its new name */
} CONFCTRL_S_MODIFY_SUB_BC_PARAM;

/** Request of mav_confctrl_delete_breakout_subconf. */
typedef struct {
    char conferenceID[16]; /**< the main conference's id */
    char breakoutID[264];  /**< the sub-conference to delete */
} CONFCTRL_S_DELETE_SUB_BC_PARAM;

/** One assignment of an attendee to a sub-conference (an entry of CONFCTRL_S_ADJUST_BC_ATTENDEES_PARAM). */
typedef struct {
    char callNumber[128]; /**< the attendee's call number */
    char userAgent[256];  /**< the attendee's user agent */
    char targetBC[16];    /**< the breakout id to assign the attendee to */
} CONFCTRL_S_BC_ATTENDEE_ASSIGN;

/** Request of mav_confctrl_adjust_BC_attendees. The export copies the array; the application keeps its own. */
typedef struct {
    uint32_t count;                       /**< records at items; must not be 0 */
    CONFCTRL_S_BC_ATTENDEE_ASSIGN *items; /**< the assignments, sent in this order */
} CONFCTRL_S_ADJUST_BC_ATTENDEES_PARAM;

/** Request of mav_confctrl_ask_help, and the body of event CONFCTRL_E_EVT_CONFCTRL_ASK_HELP: an attendee in a
 * sub-conference asks for help. */
typedef struct {
    char conferenceID[16];         /**< the conference's id (in events) */
    uint32_t helpType;             /**< the kind of help, sent as "helpType" */
    char callNumber[128];          /**< the asker's call number; comes back in the result */
    char userAgent[256];           /**< the asker's user agent (in events) */
    char askFrom[16];              /**< the breakout id asked from, sent as "askFrom" */
    char askerName[256];           /**< the asker's name (in events) */
    char askerAliasCN[256];        /**< the asker's Chinese alias (in events) */
    char askerAliasEN[256];        /**< the asker's English alias (in events) */
    char askFromBreakoutName[256]; /**< the name of the sub-conference asked from (in events) */
} CONFCTRL_S_ASK_HELP_INFO;

/** Request of mav_confctrl_answer_help, and the body of event CONFCTRL_E_EVT_CONFCTRL_ANSWER_HELP: a call for
 * help was answered. */
typedef struct {
    char conferenceID[16]; /**< the conference's id (in events) */
    uint32_t helpType;     /**< the kind of help, sent as "helpType" */
    char callNumber[128];  /**< the answerer's call number (in events) */
    char userAgent[256];   /**< the answerer's user agent (in events) */
    char target[16];       /**< the breakout id answered to: sent as "answerTo", filled from "moveTo" in events */
} CONFCTRL_S_ANSWER_HELP_INFO;

/** Request of mav_confctrl_move_bc_attendee, and the body of event CONFCTRL_E_EVT_CONFCTRL_BC_MOVE_ATTENDEE: an
 * attendee is moved to another sub-conference. */
typedef struct {
    char callNumber[128];   /**< the attendee's call number */
    char userAgent[256];    /**< the attendee's user agent */
    uint32_t forceMove;     /**< sent as "forceMove"; comes back in the result's body */
    char moveTo[16];        /**< the target breakout id */
    char operatorName[256]; /**< who moved the attendee */
    char moveToBCName[256]; /**< the target sub-conference's name */
} CONFCTRL_S_MOVE_BC_ATTENDEE_INFO;

/** Request of mav_confctrl_set_bc_pure_setting_info: the breakout rules. */
typedef struct {
    uint32_t duration;         /**< sent as "duration" */
    uint32_t freeAccess;       /**< sent as "freeAccess" */
    uint32_t allowReturn;      /**< sent as "allowReturn" */
    uint32_t forceMove;        /**< sent as "forceMove" */
    uint32_t autoStop;         /**< sent as "autoStop" */
    uint32_t stopConfirm;      /**< sent as "stopConfirm" */
    uint32_t stopCountdown;    /**< sent as "stopCountdown" */
    uint32_t countdownSeconds; /**< the countdown before the stop, in seconds; sent as "countdownSeconds" */
    char setBy[256];           /**< who set the rules, sent as "setBy" */
} CONFCTRL_S_BC_PURE_SETTING_INFO;

/** One file or folder of CONFCTRL_S_DOC_FILE_LIST. */
typedef struct {
    int64_t id;       /**< the server's id of the entry */
    char guid[64];    /**< the entry's guid */
    char name[64];    /**< the file's or folder's name */
    int64_t parentId; /**< the id of the folder holding it */
} CONFCTRL_S_DOC_FILE_INFO;

/** Body of event CONFCTRL_E_EVT_DOC_QUERY_FILE_LIST_RESULT on success: count entries in a heap array that
 * belongs to the event; release it with mav_confctrl_free_msg_inner_mem once read. */
typedef struct {
    uint32_t count;                    /**< records at entries */
    CONFCTRL_S_DOC_FILE_INFO *entries; /**< the files and folders */
} CONFCTRL_S_DOC_FILE_LIST;

/** A missed PSTN call to report; given back as the body of event CONFCTRL_E_EVT_UPLOAD_PSTN_MISS_CALL_INFO_RESULT
 * (param1 the code) when the report fails. A report that succeeds posts no event. */
typedef struct {
    char callType[32];      /**< sent as "callType" */
    char callerName[256];   /**< the caller's name, sent as "callerName" */
    char callerUserId[256]; /**< the caller's user id, sent as "callerUserId" */
    char callNumber[128];   /**< sent as "callNumber" */
    char calledName[256];   /**< the called party's name, sent as "calledName" */
    char calledUserId[384]; /**< the called party's user id, sent as "calledUserId" */
    char calledTime[32];    /**< when the call was made, a text sent unchanged as "calledTime" */
    uint32_t failReason;    /**< why the call failed, sent as a decimal text "failReason" */
} CONFCTRL_S_PSTN_MISS_CALL_INFO;

/** Body of event CONFCTRL_E_EVT_CONFERENCE_VOTE_ENABLED_NOTIF (param1 the result): the vote service's start
 * answer (zeroed when no answer was read). */
typedef struct {
    char errorMsg[512];   /**< the service's "error_msg" */
    int32_t errorCode;    /**< the service's error code */
    uint32_t isExistVote; /**< 1 when "is_exist_vote" was true, else 0 */
    uint32_t enabled;     /**< 1 when the service answered, 0 without an answer */
    char h5Url[256];      /**< the vote page's URL ("h5_url") */
} CONFCTRL_S_VOTE_SERVICE_INFO;

/** Body of event CONFCTRL_E_EVT_CONFERENCE_QUERY_NONCE_BY_TYPE_RESULT (param1 the result): the nonce answer,
 * with an empty nonce on a failure. */
typedef struct {
    char nonce[128];    /**< the nonce ("nonce"); empty on a failure */
    char errorMsg[512]; /**< the service's "error_msg" */
    int32_t errorCode;  /**< the service's error code */
    uint32_t reserved;  /**< always 0 */
} CONFCTRL_S_VOTE_NONCE_INFO;

/** Body of event CONFCTRL_E_EVT_START_PROJECTION_RESULT: the projection service's answer to a pair code
 * (param1 its resultCode). */
typedef struct {
    char ipAddress[64];       /**< the device's "IPAddress" */
    char tmpKey[128];         /**< the temporary key, base64-decoded from "tmpKey" */
    char terminalNumber[128]; /**< the device's "terminalNumber" */
    uint32_t resultCode;      /**< the service's "resultCode" */
    char random[128];         /**< the service's "random" */
    char deviceType[256];     /**< the device's "deviceType" */
    char agent[256];          /**< the service's "agent" */
    char userId[256];         /**< the service's "userId" */
} CONFCTRL_S_PAIR_CODE_INFO;

/** Body of event CONFCTRL_E_EVT_LOCAL_PROJECTION_RESULT: the local projection's conference. */
typedef struct {
    uint32_t reserved;   /**< always 0 */
    char confId[128];    /**< the conference to join ("conf_id") */
    char password[192];  /**< its password ("password") */
    char regionName[64]; /**< its region ("region_name") */
} CONFCTRL_S_LOCAL_PROJECTION_RESULT;

#endif
