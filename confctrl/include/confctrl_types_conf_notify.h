/** @file
 * Bodies of the conference-state, layout, query and other conference
 * notification events. None holds a pointer but the application-message
 * list (event CONFCTRL_E_EVT_APP_NOTIFY), whose items go back with
 * mav_confctrl_free_msg_inner_mem. */
#ifndef CONFCTRL_TYPES_CONF_NOTIFY_H
#define CONFCTRL_TYPES_CONF_NOTIFY_H

#include <stdint.h>

#define CONFCTRL_MULTIPIC_MAX_PANES 64

/** Body of event CONFCTRL_E_EVT_CONFERENCE_STATE_NOTIFY. conferenceState: 0 scheduled, 1 created, 2 concluded. */
typedef struct {
    uint32_t conferenceState; /**< 0 scheduled (also for an unknown or missing state), 1 created, 2 concluded */
    uint32_t allowAudience; /**< 1: audience allowed, else 0 */
} CONFCTRL_S_CONFERENCE_STATE_INFO;

/** Body of event CONFCTRL_E_EVT_CONFCTRL_SERVER_MULTIPIC_NOTIFY. */
typedef struct {
    char conferenceID[16]; /**< the conference id */
    int32_t serverMultiPic; /**< the server multi-picture mode, as sent */
    char serverMultiPicPid[128]; /**< the participant id the server names */
    int32_t vas; /**< the voice-activated switching value, as sent */
    int32_t share; /**< the share value, as sent */
} CONFCTRL_S_SERVER_MULTIPIC_INFO;

/** One pane: the participant's number, the pane index, whether it shows a
 * share, the client login type (99 unknown); the picInfos of
 * CONFCTRL_S_CUSTOM_MULTIPIC_INFO. */
typedef struct {
    char id[128]; /**< the participant's number */
    uint32_t index; /**< the pane index */
    int32_t share; /**< 1: the pane shows a share */
    uint32_t loginType; /**< the client login type: 0 to 11, 99 unknown */
} CONFCTRL_S_PIC_INFO;

/** One pane's place in a custom layout (the subPicLayouts of CONFCTRL_S_CUSTOM_MULTIPIC_INFO). */
typedef struct {
    uint32_t id; /**< the pane id */
    uint32_t left; /**< the pane's left edge, as sent */
    uint32_t top; /**< the pane's top edge, as sent */
    uint32_t xSize; /**< the pane's width, as sent */
    uint32_t ySize; /**< the pane's height, as sent */
} CONFCTRL_S_SUB_PIC_LAYOUT;

/** Body of events CONFCTRL_E_EVT_CUSTOM_BROADCAST_MULTIPIC_NOTIFY and
 * CONFCTRL_E_EVT_PARTICIPANT_VIEW_NOTIFY. mode: 0 free, 1 fixed, 2 roll call, 3 broadcast. */
typedef struct tagCONFCTRL_S_CUSTOM_MULTIPIC_INFO {
    uint32_t period; /**< the switching period, as sent */
    uint32_t picNum; /**< the number of panes, 1 to 64 for a usable layout */
    uint32_t picMode; /**< the pane arrangement, as sent */
    int32_t activeIndex; /**< the active speaker's pane when voice-activated switching is on, else 0 */
    int32_t vas; /**< the voice-activated switching value the message carried, else 0 */
    uint32_t isChairViewMultiPic; /**< 1: the chair's view (custom multi-picture only) */
    uint32_t mode; /**< the multi-picture mode (see above) */
    CONFCTRL_S_PIC_INFO picInfos[CONFCTRL_MULTIPIC_MAX_PANES]; /**< the panes; unused entries are zero */
    uint32_t picLayoutX; /**< the layout's "x", as sent */
    uint32_t picLayoutY; /**< the layout's "y", as sent */
    /** the panes' places; unused entries are zero */
    CONFCTRL_S_SUB_PIC_LAYOUT subPicLayouts[CONFCTRL_MULTIPIC_MAX_PANES];
    char backGroundName[256]; /**< the background name; empty: none */
    int32_t lockView; /**< the view lock (participant view only) */
    char participantId[128]; /**< the participant whose view this is (participant view only) */
} CONFCTRL_S_CUSTOM_MULTIPIC_INFO;

/** Body of event CONFCTRL_E_EVT_EXTEND_CONF_NOTIFY. */
typedef struct {
    uint32_t result; /**< the module result code (0 success) */
    uint64_t finalEndTime; /**< the new end time, the server's number; 0 when not given */
    uint64_t createTime; /**< the conference's creation time, the server's number; 0 when not given */
} CONFCTRL_S_EXTEND_CONF_INFO;

/** Body of event CONFCTRL_E_EVT_CONFCTRL_BC_MOVE_ATTENDEE_NOTIFY. */
typedef struct {
    uint32_t result; /**< the module result code (0 success) */
    char name[256]; /**< the moved attendee's name */
    char aliasCN[256]; /**< the moved attendee's Chinese alias */
    char aliasEN[256]; /**< the moved attendee's English alias */
    char moveToBCName[256]; /**< the name of the breakout conference moved to */
} CONFCTRL_S_BC_MOVE_RESULT_INFO;

/** One application message (an item of CONFCTRL_S_APP_NOTIFY_LIST). */
typedef struct {
    char notifyId[128]; /**< the message id */
    char notifyModule[128]; /**< the module the message is for */
    char notifyData[128]; /**< the message data text */
} CONFCTRL_S_APP_NOTIFY_ITEM;

/** Body of event CONFCTRL_E_EVT_APP_NOTIFY. */
typedef struct {
    uint32_t count; /**< the number of records at items */
    CONFCTRL_S_APP_NOTIFY_ITEM *items; /**< heap, count records, or null */
} CONFCTRL_S_APP_NOTIFY_LIST;

/** Body of event CONFCTRL_E_EVT_REPORT_DEVICE_IND. */
typedef struct {
    char reportUUID[64]; /**< the report's UUID */
    uint32_t reportType; /**< the report type, as sent */
} CONFCTRL_S_DEVICE_REPORT_INFO;

/** Body of event CONFCTRL_E_EVT_INTELLIGENT_ASSISTANT_STATE_NOTIFY. state: 0 starting, 1 sleep,
 * 2 wakeup, 3 listen,
 * 4 think, 5 answer, 6 failed, 7 unknown. qaMode: 0 single, 1 multiple,
 * 2 unknown. */
typedef struct {
    uint32_t state; /**< the assistant state (see above) */
    uint32_t qaMode; /**< the question mode (see above) */
    uint32_t result; /**< the module result code (0 success) */
} CONFCTRL_S_INTELLIGENT_ASSISTANT_STATE;

/** Body of event CONFCTRL_E_EVT_QUERY_CONF_INFO_FOR_JOIN_RESULT. confMode: 0 common, 1 any other. */
typedef struct {
    uint32_t confMode;
    char password[192]; /**< the conference password; empty when not given */
} CONFCTRL_S_QUERY_CONF_INFO_FOR_JOIN_RESULT;

/** Body of events CONFCTRL_E_EVT_QUERY_REGION_CONTROL_INFO_RESULT and
 * CONFCTRL_E_EVT_QUERY_REGION_CONTROL_INFO_EX_RESULT. */
typedef struct {
    char uri[256]; /**< the URI of the region to join */
    char conferenceID[16]; /**< the conference id */
    char tmpToken[512]; /**< the temporary token */
} CONFCTRL_S_REGION_CONTROL_INFO_RESULT;

#endif
