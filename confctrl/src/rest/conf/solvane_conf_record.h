/* The layout of the conference record and of the hooks its store calls,
 * apart from the store itself: the code that releases a record needs the
 * layout, not the store. */
#ifndef SOLVANE_CONF_RECORD_H
#define SOLVANE_CONF_RECORD_H

#include <stdint.h>

#include "confctrl_types_conf_status.h"

/* A media server that failed, and when (seconds since 1970). */
struct MmrFaultEntry {
    uint64_t failedTime;
    char mmrId[128];
};

/* The end indication a delayed leave posts (event 1022), the public body. */
using ConfBasicEndInfo = CONFCTRL_S_END_CONF_INFO;

/* One watched video site of a multi-stream conference. */
struct ConfBasicWatchItem {
    uint32_t m;
    uint32_t t;
};

/* The conference record. Fields written by one subsystem only say so; the
 * rest are the record store's. */
struct ConfBasic {
    /* Identity */
    uint32_t used;           /* 1 while the slot holds a conference */
    uint32_t uiHandle;       /* handle given out at creation */
    uint32_t endIndParam;    /* param2 of the end indication (notifications) */
    uint32_t callId;         /* notifications, two-party-call conversion */
    char referNumber[256];   /* hard terminal the conference is referred to */
    char confId[16];
    char accessNumber[128];  /* of a created conference */

    /* Conference state published to the application */
    CONFCTRL_S_CONF_STATUS status;

    /* Control link and own identity */
    uint32_t mediaTypes;         /* media-type bits of a created conference */
    uint32_t uiWebSocketLinkId;  /* control-link id at creation */
    char confToken[512];         /* sent as "Basic " + token */
    char participantId[128];     /* own participant id (join answer) */

    /* Relative timers of the os adapter, 0 when absent; every one is stopped
     * and freed on destroy. */
    uint32_t reservedTimer1;
    uint32_t refreshTokenTimer;   /* half the token's lifetime */
    uint32_t handShakeTimerId;    /* conference heartbeat */
    uint32_t handShakeTimer3LId;  /* webinar audience heartbeat */
    uint32_t reservedTimer5;
    uint32_t reservedTimer6;
    uint32_t subscribeRetryTimer;
    uint32_t confCtrlCmsInviteJoinTimer; /* invitation answer */

    /* Session values */
    uint32_t tokenExpire;        /* seconds; 1800 at creation */
    uint32_t selfRole;           /* 0 guest, 1 chair, 2 audience */
    uint32_t selfState;          /* copied into every published status */
    uint32_t bIsRtc;             /* creation argument */
    uint32_t cameraUserSetValue; /* camera state the user set; NONE when none */
    uint32_t cameraServerValue;  /* camera state last reported/confirmed */
    uint32_t cameraFailedTimes;
    uint32_t micUserSetValue;    /* mute state the user set; NONE when none */
    uint32_t micServerValue;     /* mute state last reported/confirmed */
    uint32_t micFailedTimes;
    uint32_t audioState;         /* audio state last reported */
    uint32_t bIsWebinar;         /* "webinar" of the join answer */
    uint32_t bUserOpenSubtitle;  /* the user opened subtitles */
    uint32_t waitingRoomSubscribed;
    uint32_t uiMcuSubRetryTimes; /* subscription retries so far */
    uint32_t uiRetryIndex;       /* 0..4 into g_subRetryIntervals */
    uint32_t bSubscribeSent;     /* a main/audience/waiting-room subscription went out */
    uint32_t bSubscribed;        /* the main subscription succeeded */
    uint32_t bCmsInviteJoin;     /* record made for an accepted invitation; sent as "isInvited" */

    /* End information (delayed leave) */
    ConfBasicEndInfo endInfo;

    /* Participants and sharing */
    uint32_t bRecvPartId;        /* own participant id received */
    uint32_t bEnterWaitingRoom;  /* the server holds the client in the waiting room */
    char acShareParticipantID[128];
    uint32_t watchRequestCount;
    ConfBasicWatchItem *watchRequestList; /* adapter heap, freed on destroy */

    /* Media server */
    MmrFaultEntry curMmr;        /* media server in use, and when it failed */
    uint32_t isP2PHd;            /* the created conference has an HD attendee */
    uint32_t bJoinConfNotified;  /* JoinConfNotify sent */
    uint32_t dataConfReqParam;   /* handed back with the data-conference parameters */
    int32_t showDigitalMan;      /* digital-human display state */
    char orgId[32];              /* "orgID" of the join answer */

    /* Webinar */
    uint32_t isLiveWebinarJoin;  /* joined as a third-level webinar audience member */
    int32_t webinar3LHeartBeatInterval; /* seconds */
    char webinar3LVideoUrl[256];
    char webinar3LAuxUrl[256];
    char webinar3LToken[512];
    uint32_t bHasProcFullInviteResult;
};

/* What the store needs of its neighbours (the conference-control link, the
 * pending operations, the participant manager, the owners of the status
 * block's lists). Each is registered by its owner; a null member is skipped.
 * All run on the worker thread. */
struct ConfBasicNeighbours {
    /* Id of the conference-control link now. */
    uint32_t (*ctrlLinkId)(void);
    /* The control link drops what it keeps for the conference. */
    void (*ctrlLinkClearConfData)(void);
    /* The record was destroyed: the control link resets its heartbeat state
     * and its per-conference word. */
    void (*ctrlLinkConfDestroyed)(void);
    /* Removes the pending join of this handle (its first one), and ends a
     * creation of it still pending. */
    void (*removeJoinPending)(uint32_t handle);
    /* Removes every pending conference record of this handle (management
     * ones excepted): a record replaced by a new one takes them along, so a
     * late reply cannot be applied to the new conference. */
    void (*removeConfPending)(uint32_t handle);
    /* Releases the participant list of the status block and its maps. */
    void (*releaseParticipants)(CONFCTRL_S_CONF_STATUS *status);
    /* Releases what hangs inside the status block's own lists (digital
     * humans, interpreter groups) before the store frees the lists. */
    void (*releaseStatusLists)(CONFCTRL_S_CONF_STATUS *status);
    /* The user token (the settings' solvane_GetAuthToken); without it the
     * store reads configuration item 55. */
    void (*readAuthToken)(char *out, uint32_t size);
    /* A join into another conference: drops the previous conference's
     * participants and floor speakers kept for the record. */
    void (*clearForChangeConf)(ConfBasic *record);
};

#endif
