/** @file
 * Request exports: sharing and annotation, documents and projection, the
 * waiting room, the webinar audience and breakout rooms. Each checks its
 * arguments, copies them and queues one request; the result (0 queued) is
 * never the operation's, which arrives as an event. A required pointer left
 * null gives 414100002, content that fails a check gives 1. */
#ifndef CONFCTRL_API_SHARE_H
#define CONFCTRL_API_SHARE_H

#include <stdint.h>

#include "confctrl_export.h"
#include "confctrl_types.h"

CONFCTRL_EXTERN_C_BEGIN

/* Sharing, annotation and protection. */
/** Request: lock share. Posts SOLVANE_E_MSG_TYPE_LOCK_SHARE. A refused request is answered by
 * CONFCTRL_E_EVT_LOCK_SHARE_RESULT (param1 the handle, param2 the result, body the request value as a word);
 * CONFCTRL_E_EVT_LOCK_SHARE_EX_RESULT when the extended form is asked. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_lock_share(uint32_t confHandle, uint32_t lock, uint32_t cancelCurrentShare, uint32_t isLockShareEx);
/** Request: invite share. Posts SOLVANE_E_MSG_TYPE_INVITE_SHARE. Returns at once 0 when queued, 414100002 for a
 * null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_invite_share(uint32_t confHandle, uint32_t share, const char *participantId);
/** Request: answer share. Posts SOLVANE_E_MSG_TYPE_ANSWER_SHARE. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_answer_share(uint32_t confHandle, uint32_t accept, uint32_t rejectReason);
/** Request: modify interrupt share permission. Posts SOLVANE_E_MSG_TYPE_MODIFY_INTERRUPT_SHARE_PERMISSION. A
 * refused request is answered by CONFCTRL_E_EVT_MODIFY_INTERRUPT_SHARE_PERMISSION_RESULT (param1 the handle,
 * param2 the result, body 1 when the request value was 1). Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_modify_interrupt_share_permission(uint32_t confHandle, uint32_t permission);
/** Request: set multi share type. Posts SOLVANE_E_MSG_TYPE_SET_MULTI_SHARE_TYPE. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_multi_share_type(uint32_t confHandle, uint32_t type);
/** Request: report start share failed. Posts SOLVANE_E_MSG_TYPE_DATACONF_START_SHARE_FAILED. Returns at once 0 when
 * queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_report_start_share_failed(uint32_t confHandle);
/** Request: request annotation. Posts SOLVANE_E_MSG_TYPE_REQUEST_ANNOTATION. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_request_annotation(uint32_t confHandle, const char *participantId);
/** Request: resopnse annotation. Posts SOLVANE_E_MSG_TYPE_RESPONSE_ANNOTATION. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_resopnse_annotation(uint32_t confHandle, uint32_t result, const char *participantId);
/** Request: set label permission. Posts SOLVANE_E_MSG_TYPE_SET_ANNOTATION_PERMISSION. Returns at once 0 when
 * queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_label_permission(uint32_t confHandle, uint32_t value1, uint32_t value2);
/** Request: set water mark enable. Posts SOLVANE_E_MSG_TYPE_SET_WATER_MARK_ENABLE. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_water_mark_enable(uint32_t confHandle, uint32_t enable);
/** Request: set forbidden screen shots enable. Posts SOLVANE_E_MSG_TYPE_SET_FORBIDDEN_SCREEN_SHOTS_ENABLE. Returns
 * at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_forbidden_screen_shots_enable(uint32_t confHandle, uint32_t enable);
/** Request: set data guard audio enable. Posts SOLVANE_E_MSG_TYPE_SET_DATA_GUARD_AUDIO_ENABLE. Returns at once 0
 * when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_data_guard_audio_enable(uint32_t confHandle, uint32_t enable);
/** Request: set data guard video enable. Posts SOLVANE_E_MSG_TYPE_SET_DATA_GUARD_VIDEO_ENABLE. Returns at once 0
 * when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_data_guard_video_enable(uint32_t confHandle, uint32_t enable);

/* Documents and projection. */
/** Request: create conf doc. Posts SOLVANE_E_MSG_TYPE_CREATE_FOLDER. Returns at once 0 when queued, 414100002 for a
 * null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_create_conf_doc(const CONFCTRL_S_DOC_CREATE_FOLDER_PARAM *param);
/** Request: app doc query file list. Posts SOLVANE_E_MSG_TYPE_DOC_QUERY_FILE_LIST. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_app_doc_query_file_list(const CONFCTRL_S_DOC_QUERY_FILE_LIST_PARAM *param);
/** Request: app doc delete folder. Posts SOLVANE_E_MSG_TYPE_DOC_DELETE_FOLDER. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_app_doc_delete_folder(const CONFCTRL_S_DOC_DELETE_PARAM *param);
/** Request: app doc operate right. Posts SOLVANE_E_MSG_TYPE_APPLY_DOC_OPERATE_RIGHT. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_app_doc_operate_right(uint32_t confHandle, const CONFCTRL_S_DOC_OPERATE_RIGHT_PARAM *param);
/** Request: start projection. Posts SOLVANE_E_MSG_TYPE_START_PROJECTION. Returns at once 0 when queued, 414100002
 * for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_start_projection(const CONFCTRL_S_START_PROJECTION_PARAM *param);
/** Request: loacl projection. Posts SOLVANE_E_MSG_TYPE_LOCAL_PROJECTION. Returns at once 0 when queued, 414100002
 * for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_loacl_projection(const CONFCTRL_S_LOCAL_PROJECTION_PARAM *param);
/** Request: switch projection to conf. Posts SOLVANE_E_MSG_TYPE_SWITCH_PROJECTION_TO_CONF. Returns at once 0 when
 * queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_switch_projection_to_conf(uint32_t confHandle);

/* Waiting room. */
/** Request: move to waiting room. Posts SOLVANE_E_MSG_TYPE_MOVE_TO_WAITING_ROOM. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_move_to_waiting_room(uint32_t confHandle, const char *number);
/** Request: allow waiting attendee enter. Posts SOLVANE_E_MSG_TYPE_ALLOW_WAITING_ATTENDEE_ENTER. Returns at once 0
 * when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_allow_waiting_attendee_enter(uint32_t confHandle, const char *participantId, uint32_t is_allow_all, uint32_t is_current_meeting_allow);
/** The attendee array is copied; count must be above 0.
 * Posts SOLVANE_E_MSG_TYPE_REMOVE_WAITING_ATTENDEE. A refused request is answered by
 * CONFCTRL_E_EVT_REMOVE_WAITING_ATTENDEE_RESULT (param1 the handle, param2 the result, body the first word of the
 * request). Returns at once 0 when queued, 414100002 for a null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_remove_waiting_attendee(uint32_t confHandle, const CONFCTRL_S_REMOVE_WAITING_ATTENDEE_PARAM *param);
/** Request: open waiting room. Posts SOLVANE_E_MSG_TYPE_OPEN_WAITING_ROOM. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_open_waiting_room(uint32_t confHandle, uint32_t isOpen);
/** Request: set call in restriction. Posts SOLVANE_E_MSG_TYPE_SET_CALL_IN_RESTRICTION. Returns at once 0 when
 * queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_call_in_restriction(uint32_t confHandle, uint32_t restriction);

/* Webinar audience. */
/** Request: allow audience speak. Posts SOLVANE_E_MSG_TYPE_ALLOW_AUDIENCE_SPEAK. A refused request is answered by
 * CONFCTRL_E_EVT_ALLOW_AUDIENCE_SPEAK_RESULT (param1 the handle, param2 the result, body the request value as a
 * word). Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_allow_audience_speak(uint32_t confHandle, const char *participantId, uint32_t is_allow);
/** Request: allow audience join. Posts SOLVANE_E_MSG_TYPE_ALLOW_AUDIENCE_JOIN. A refused request is answered by
 * CONFCTRL_E_EVT_ALLOW_AUDIENCE_JOIN_RESULT (param1 the handle, param2 the result, body the request value as a
 * word). Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_allow_audience_join(uint32_t confHandle, uint32_t is_allow);
/** Request: remove audience. Posts SOLVANE_E_MSG_TYPE_REMOVE_AUDIENCE. A refused request is answered by
 * CONFCTRL_E_EVT_DEL_ATTENDEE_RESULT (param1 the handle, param2 the result, body the request text). Returns at
 * once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_remove_audience(uint32_t confHandle, const char *participantId);
/** Request: set audience video layout. Posts SOLVANE_E_MSG_TYPE_SET_AUDIENCE_VIDEO_LAYOUT. A refused request is
 * answered by CONFCTRL_E_EVT_SET_AUDIENCE_VIDEO_LAYOUT_RESULT (param1 the handle, param2 the result, body the
 * request value as a word). Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_audience_video_layout(uint32_t confHandle, uint32_t viewMode);
/** Request: re subscribe audience. Posts SOLVANE_E_MSG_TYPE_RE_SUBSCRIBE_AUDIENCES_NOTIFY. Returns at once 0 when
 * queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_re_subscribe_audience(uint32_t confHandle);
/** mode 0 or 1.
 * Posts SOLVANE_E_MSG_TYPE_SET_QA_MODE. Returns at once 0 when queued, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_qa_mode(uint32_t confHandle, uint32_t mode);

/* Breakout rooms. */
/** Request: create breakout conf. Posts SOLVANE_E_MSG_TYPE_CREATE_BREAKOUT_CONF. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_create_breakout_conf(uint32_t confHandle, const CONFCTRL_S_CREATE_BC_PARAM *param);
/** Request: control breakout conf. Posts SOLVANE_E_MSG_TYPE_CONTROL_BC. Returns at once 0 when queued, 414100002
 * for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_control_breakout_conf(uint32_t confHandle, uint32_t breakoutType, const char *conferenceId);
/** The assignment array is copied; count must be above 0.
 * Posts SOLVANE_E_MSG_TYPE_ADJUST_BC_ATTENDEES. Returns at once 0 when queued, 414100002 for a null argument, 1
 * for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_adjust_BC_attendees(uint32_t confHandle, const CONFCTRL_S_ADJUST_BC_ATTENDEES_PARAM *param);
/** Request: add breakout subconf. Posts SOLVANE_E_MSG_TYPE_ADD_SUB_BC. Returns at once 0 when queued, 414100002 for
 * a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_add_breakout_subconf(uint32_t confHandle, const CONFCTRL_S_ADD_SUB_BC_PARAM *param);
/** Request: modify breakout subconf. Posts SOLVANE_E_MSG_TYPE_MODIFY_SUB_BC. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_modify_breakout_subconf(uint32_t confHandle, const CONFCTRL_S_MODIFY_SUB_BC_PARAM *param);
/** Request: delete breakout subconf. Posts SOLVANE_E_MSG_TYPE_DELETE_SUB_BC. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_delete_breakout_subconf(uint32_t confHandle, const CONFCTRL_S_DELETE_SUB_BC_PARAM *param);
/** Request: ask help. Posts SOLVANE_E_MSG_TYPE_ASK_HELP. Returns at once 0 when queued, 414100002 for a null
 * argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_ask_help(uint32_t confHandle, const CONFCTRL_S_ASK_HELP_INFO *param);
/** Request: answer help. Posts SOLVANE_E_MSG_TYPE_ANSWER_HELP. Returns at once 0 when queued, 414100002 for a null
 * argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_answer_help(uint32_t confHandle, const CONFCTRL_S_ANSWER_HELP_INFO *param);
/** Request: move bc attendee. Posts SOLVANE_E_MSG_TYPE_MOVE_BC_ATTENDEE. Returns at once 0 when queued, 414100002
 * for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_move_bc_attendee(uint32_t confHandle, const CONFCTRL_S_MOVE_BC_ATTENDEE_INFO *param);
/** Request: set bc pure setting info. Posts SOLVANE_E_MSG_TYPE_SET_BC_PURE_SETTING_INFO. Returns at once 0 when
 * queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_bc_pure_setting_info(uint32_t confHandle, const CONFCTRL_S_BC_PURE_SETTING_INFO *param);

CONFCTRL_EXTERN_C_END

#endif
