/** @file
 * Bodies of the conference-state, layout, query and other conference
 * notification events. None holds a pointer but the application-message
 * list (event CONFCTRL_E_EVT_APP_NOTIFY), whose items go back with mav_confctrl_free_msg_inner_mem. */
#ifndef CONFCTRL_TYPES_CONF_NOTIFY_H
#define CONFCTRL_TYPES_CONF_NOTIFY_H

#include <stdint.h>

#define CONFCTRL_MULTIPIC_MAX_PANES 64

/** Body of event CONFCTRL_E_EVT_CONFERENCE_STATE_NOTIFY. conferenceState: 0 scheduled, 1 created, 2 concluded. */
typedef struct {
    uint32_t conferenceState;
    uint32_t allowAudience;
} CONFCTRL_S_CONFERENCE_STATE_INFO;

/** Body of event CONFCTRL_E_EVT_CONFCTRL_SERVER_MULTIPIC_NOTIFY. */
typedef struct {
    char conferenceID[16];
    int32_t serverMultiPic;
    char serverMultiPicPid[128];
    int32_t vas;
    int32_t share;
} CONFCTRL_S_SERVER_MULTIPIC_INFO;

/** One pane: the participant's number, the pane index, whether it shows a
 * share, the client login type (99 unknown); the picInfos of
 * CONFCTRL_S_CUSTOM_MULTIPIC_INFO. */
typedef struct {
    char id[128];
    uint32_t index;
    int32_t share;
    uint32_t loginType;
} CONFCTRL_S_PIC_INFO;

/** One pane's place in a custom layout (the subPicLayouts of CONFCTRL_S_CUSTOM_MULTIPIC_INFO). */
typedef struct {
    uint32_t id;
    uint32_t left;
    uint32_t top;
    uint32_t xSize;
    uint32_t ySize;
} CONFCTRL_S_SUB_PIC_LAYOUT;

/** Body of events CONFCTRL_E_EVT_CUSTOM_BROADCAST_MULTIPIC_NOTIFY and CONFCTRL_E_EVT_PARTICIPANT_VIEW_NOTIFY. mode: 0 free, 1 fixed, 2 roll call,
 * 3 broadcast. */
typedef struct tagCONFCTRL_S_CUSTOM_MULTIPIC_INFO {
    uint32_t period;
    uint32_t picNum;
    uint32_t picMode;
    int32_t activeIndex;
    int32_t vas;
    uint32_t isChairViewMultiPic;
    uint32_t mode;
    CONFCTRL_S_PIC_INFO picInfos[CONFCTRL_MULTIPIC_MAX_PANES];
    uint32_t picLayoutX;
    uint32_t picLayoutY;
    CONFCTRL_S_SUB_PIC_LAYOUT subPicLayouts[CONFCTRL_MULTIPIC_MAX_PANES];
    char backGroundName[256];
    int32_t lockView;
    char participantId[128];
} CONFCTRL_S_CUSTOM_MULTIPIC_INFO;

/** Body of event CONFCTRL_E_EVT_EXTEND_CONF_NOTIFY. */
typedef struct {
    uint32_t result;
    uint64_t finalEndTime;
    uint64_t createTime;
} CONFCTRL_S_EXTEND_CONF_INFO;

/** Body of event CONFCTRL_E_EVT_CONFCTRL_BC_MOVE_ATTENDEE_NOTIFY. */
typedef struct {
    uint32_t result;
    char name[256];
    char aliasCN[256];
    char aliasEN[256];
    char moveToBCName[256];
} CONFCTRL_S_BC_MOVE_RESULT_INFO;

/** One application message (an item of CONFCTRL_S_APP_NOTIFY_LIST). */
typedef struct {
    char notifyId[128];
    char notifyModule[128];
    char notifyData[128];
} CONFCTRL_S_APP_NOTIFY_ITEM;

/** Body of event CONFCTRL_E_EVT_APP_NOTIFY. */
typedef struct {
    uint32_t count;
    CONFCTRL_S_APP_NOTIFY_ITEM *items; /**< heap, count records, or null */
} CONFCTRL_S_APP_NOTIFY_LIST;

/** Body of event CONFCTRL_E_EVT_REPORT_DEVICE_IND. */
typedef struct {
    char reportUUID[64];
    uint32_t reportType;
} CONFCTRL_S_DEVICE_REPORT_INFO;

/** Body of event CONFCTRL_E_EVT_INTELLIGENT_ASSISTANT_STATE_NOTIFY. state: 0 starting, 1 sleep, 2 wakeup, 3 listen,
 * 4 think, 5 answer, 6 failed, 7 unknown. qaMode: 0 single, 1 multiple,
 * 2 unknown. */
typedef struct {
    uint32_t state;
    uint32_t qaMode;
    uint32_t result;
} CONFCTRL_S_INTELLIGENT_ASSISTANT_STATE;

/** Body of event CONFCTRL_E_EVT_QUERY_CONF_INFO_FOR_JOIN_RESULT. confMode: 0 common, 1 any other. */
typedef struct {
    uint32_t confMode;
    char password[192];
} CONFCTRL_S_QUERY_CONF_INFO_FOR_JOIN_RESULT;

/** Body of events CONFCTRL_E_EVT_QUERY_REGION_CONTROL_INFO_RESULT and CONFCTRL_E_EVT_QUERY_REGION_CONTROL_INFO_EX_RESULT. */
typedef struct {
    char uri[256];
    char conferenceID[16];
    char tmpToken[512];
} CONFCTRL_S_REGION_CONTROL_INFO_RESULT;

#endif
