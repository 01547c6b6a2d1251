/** @file
 * Bodies of the events that report what the chair or the server told this
 * client to do inside a conference. */
#ifndef CONFCTRL_TYPES_SERVER_CMD_H
#define CONFCTRL_TYPES_SERVER_CMD_H

#include <stdint.h>

/** Body of event CONFCTRL_E_EVT_MUTE_ATTENDEE: this client is muted or unmuted. muteType: 0 mute,
 * 1 roll call, 2 chair, 3 mute all. */
typedef struct {
    uint32_t toMute;                /**< the server's "isMute": 1 mute, 0 unmute */
    uint32_t reserved;              /**< always 0 */
    uint32_t muteType;              /**< why: 0 mute (also for an unknown or missing type), 1 roll call, 2 chair,
                                         3 mute all */
    char inviterParticipantID[128]; /**< who asked, a participant id; empty when the server gave none */
} CONFCTRL_S_MUTE_IND;

/** Body of event CONFCTRL_E_EVT_ANSWER_SHARE: a participant answered the invitation to share. */
typedef struct {
    uint32_t share;          /**< the answer as sent: 3 accepted, 2 refused (the values this module sends) */
    uint32_t rejectReason;   /**< the refusal's reason as the participant gave it; 0 when absent */
    char participantID[128]; /**< the participant who answered; empty when the server gave none */
} CONFCTRL_S_ANSWER_SHARE_IND;

/** Body of event CONFCTRL_E_EVT_INVITE_OPEN_CAMERA: this client is asked to open its camera (param1 1), or the
 * request is taken back (param1 0). */
typedef struct {
    char inviteReason[766];         /**< the reason text the server gave; empty when none */
    char inviterParticipantID[128]; /**< who asked, a participant id; empty when none */
} CONFCTRL_S_INVITE_OPEN_CAMERA_IND;

/** Body of event CONFCTRL_E_EVT_CONFCTRL_IVR_PLAY: an announcement to play. */
typedef struct {
    char uri[20];       /**< the announcement's id, up to 19 characters */
    uint32_t playType;  /**< the server's play type, passed on unchanged (0 when absent) */
    uint32_t isCycle;   /**< 1: play it in a loop; 0 once (also when absent) */
    uint32_t timeLimit; /**< the server's time limit, passed on unchanged (35 when absent) */
} CONFCTRL_S_IVR_PLAY_INFO;

/** Body of event CONFCTRL_E_EVT_WAITING_JOIN_CONF_IND: this client is let in from the waiting room. */
typedef struct {
    uint32_t allowAll;       /**< 1: everyone in the waiting room is let in; 0 this participant only */
    char participantID[128]; /**< the participant let in; empty when the server gave none */
} CONFCTRL_S_WAITING_ENTER_IND;

/** Body of event CONFCTRL_E_EVT_RECV_POOR_NETWORK_QUALITY: media quality a participant reported. */
typedef struct {
    char from[128];          /**< the reporting participant's id */
    /* The twelve values as that participant sent them (see CONFCTRL_S_MEDIA_QUALITY_STATUS); 0 when absent. */
    int32_t audioPacketLoss; /**< "audioPacketLoss" as sent */
    int32_t audioDelay;      /**< "audioDelay" as sent */
    int32_t audioJitter;     /**< "audioJitter" as sent */
    int32_t audioStatus;     /**< "audioStatus" as sent */
    int32_t videoPacketLoss; /**< "videoPacketLoss" as sent */
    int32_t videoDelay;      /**< "videoDelay" as sent */
    int32_t videoJitter;     /**< "videoJitter" as sent */
    int32_t videoStatus;     /**< "videoStatus" as sent */
    int32_t sharePacketLoss; /**< "sharePacketLoss" as sent */
    int32_t shareDelay;      /**< "shareDelay" as sent */
    int32_t shareJitter;     /**< "shareJitter" as sent */
    int32_t shareStatus;     /**< "shareStatus" as sent */
} CONFCTRL_S_MEDIA_QUALITY_INFO;

/** Body of event CONFCTRL_E_EVT_INCOMING_HANGUP: an answer refusing an invitation (or its time-out)
 * was sent with this code. */
typedef struct {
    char conferenceID[16]; /**< the invitation's conference id */
    uint32_t code;         /**< the answer code sent to the server */
} CONFCTRL_S_AUTO_HANGUP_INFO;

#endif
