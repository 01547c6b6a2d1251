/* Records of the document, projection, waiting-room and breakout requests. */
#ifndef CONFCTRL_TYPES_SERVICE_SHARE_H
#define CONFCTRL_TYPES_SERVICE_SHARE_H

#include <stdint.h>

/* Documents. */
typedef struct {
    uint32_t appType;
    char confId[16];
    uint32_t requesterIdentity;
} CONFCTRL_S_DOC_OPERATE_RIGHT_PARAM;

typedef struct {
    char confId[16];
    uint32_t permission;
    char name[256];
} CONFCTRL_S_DOC_CREATE_FOLDER_PARAM;

/* type: 0 none, 1 updated, 2 created, 3 shared. */
typedef struct {
    char guid[256];
    uint32_t limit;
    int64_t lastTimestamp;
    uint32_t type;
} CONFCTRL_S_DOC_QUERY_FILE_LIST_PARAM;

typedef struct {
    char guid[260];
} CONFCTRL_S_DOC_DELETE_PARAM;

/* Projection. */
typedef struct {
    char PairCode[128];
    char IPAddress[64];
    char UniCode[64];
    char type[256];
    char random[128];
    char verify_code[32];
} CONFCTRL_S_START_PROJECTION_PARAM;

typedef struct {
    char projection_code[128];
    char user_id[256];
    char agent[256];
    char temp_key[128];
} CONFCTRL_S_LOCAL_PROJECTION_PARAM;

/* Waiting room: one attendee to remove. */
typedef struct {
    char number[128];
    char participantID[128];
} CONFCTRL_S_WAITING_ATTENDEE_ITEM;

/* userParam comes back as the third parameter of the failure event. The
 * export copies the array; the application keeps its own. */
typedef struct {
    uint32_t userParam;
    uint32_t count;
    CONFCTRL_S_WAITING_ATTENDEE_ITEM *attendees;
} CONFCTRL_S_REMOVE_WAITING_ATTENDEE_PARAM;

/* Breakout. */
typedef struct {
    char conferenceID[16];
    uint32_t number; /* how many sub-conferences */
    uint32_t createType;
    char defaultBreakoutName[256];
} CONFCTRL_S_CREATE_BC_PARAM;

typedef struct {
    char conferenceID[16];
    char breakoutName[264];
} CONFCTRL_S_ADD_SUB_BC_PARAM;

typedef struct {
    char conferenceID[16];
    char breakoutID[16];
    char breakoutName[248];
} CONFCTRL_S_MODIFY_SUB_BC_PARAM;

typedef struct {
    char conferenceID[16];
    char breakoutID[264];
} CONFCTRL_S_DELETE_SUB_BC_PARAM;

/* One assignment of an attendee to a sub-conference. */
typedef struct {
    char callNumber[128];
    char userAgent[256];
    char targetBC[16];
} CONFCTRL_S_BC_ATTENDEE_ASSIGN;

/* The export copies the array; the application keeps its own. */
typedef struct {
    uint32_t count;
    CONFCTRL_S_BC_ATTENDEE_ASSIGN *items;
} CONFCTRL_S_ADJUST_BC_ATTENDEES_PARAM;

typedef struct {
    char conferenceID[16];
    uint32_t helpType;
    char callNumber[128];
    char userAgent[256];
    char askFrom[16];
    char askerName[256];
    char askerAliasCN[256];
    char askerAliasEN[256];
    char askFromBreakoutName[256];
} CONFCTRL_S_ASK_HELP_INFO;

typedef struct {
    char conferenceID[16];
    uint32_t helpType;
    char callNumber[128];
    char userAgent[256];
    char target[16];
} CONFCTRL_S_ANSWER_HELP_INFO;

typedef struct {
    char callNumber[128];
    char userAgent[256];
    uint32_t forceMove;
    char moveTo[16];
    char operatorName[256]; /* who moved the attendee */
    char moveToBCName[256];
} CONFCTRL_S_MOVE_BC_ATTENDEE_INFO;

typedef struct {
    uint32_t duration;
    uint32_t freeAccess;
    uint32_t allowReturn;
    uint32_t forceMove;
    uint32_t autoStop;
    uint32_t stopConfirm;
    uint32_t stopCountdown;
    uint32_t countdownSeconds;
    char setBy[256];
} CONFCTRL_S_BC_PURE_SETTING_INFO;

/* Body of the file-list result: count entries (freed after delivery). */
typedef struct {
    int64_t id;
    char guid[64];
    char name[64];
    int64_t parentId;
} CONFCTRL_S_DOC_FILE_INFO;

typedef struct {
    uint32_t count;
    CONFCTRL_S_DOC_FILE_INFO *entries;
} CONFCTRL_S_DOC_FILE_LIST;

/* A missed PSTN call to report; given back with a failed report. */
typedef struct {
    char callType[32];
    char callerName[256];
    char callerUserId[256];
    char callNumber[128];
    char calledName[256];
    char calledUserId[384];
    char calledTime[32];
    uint32_t failReason;
} CONFCTRL_S_PSTN_MISS_CALL_INFO;

/* The vote service's start answer and the nonce answer. */
typedef struct {
    char errorMsg[512];
    int32_t errorCode;
    uint32_t isExistVote;
    uint32_t enabled;
    char h5Url[256];
} CONFCTRL_S_VOTE_SERVICE_INFO;

typedef struct {
    char nonce[128];
    char errorMsg[512];
    int32_t errorCode;
    uint32_t reserved;
} CONFCTRL_S_VOTE_NONCE_INFO;

/* The projection gateway's answer to a pair code, and the local
 * projection's conference. */
typedef struct {
    char ipAddress[64];
    char tmpKey[128];
    char terminalNumber[128];
    uint32_t resultCode;
    char random[128];
    char deviceType[256];
    char agent[256];
    char userId[256];
} CONFCTRL_S_PAIR_CODE_INFO;

typedef struct {
    uint32_t reserved;
    char confId[128];
    char password[192];
    char regionName[64];
} CONFCTRL_S_LOCAL_PROJECTION_RESULT;

#endif
