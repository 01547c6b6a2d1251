/* Request exports: sharing and annotation, documents and projection, the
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
CONFCTRL_API uint32_t mav_confctrl_lock_share(uint32_t confHandle, uint32_t lock, uint32_t cancelCurrentShare, uint32_t isLockShareEx);
CONFCTRL_API uint32_t mav_confctrl_invite_share(uint32_t confHandle, uint32_t share, const char *participantId);
CONFCTRL_API uint32_t mav_confctrl_answer_share(uint32_t confHandle, uint32_t accept, uint32_t rejectReason);
CONFCTRL_API uint32_t mav_confctrl_modify_interrupt_share_permission(uint32_t confHandle, uint32_t permission);
CONFCTRL_API uint32_t mav_confctrl_set_multi_share_type(uint32_t confHandle, uint32_t type);
CONFCTRL_API uint32_t mav_confctrl_report_start_share_failed(uint32_t confHandle);
CONFCTRL_API uint32_t mav_confctrl_request_annotation(uint32_t confHandle, const char *participantId);
CONFCTRL_API uint32_t mav_confctrl_resopnse_annotation(uint32_t confHandle, uint32_t result, const char *participantId);
CONFCTRL_API uint32_t mav_confctrl_set_label_permission(uint32_t confHandle, uint32_t value1, uint32_t value2);
CONFCTRL_API uint32_t mav_confctrl_set_water_mark_enable(uint32_t confHandle, uint32_t enable);
CONFCTRL_API uint32_t mav_confctrl_set_forbidden_screen_shots_enable(uint32_t confHandle, uint32_t enable);
CONFCTRL_API uint32_t mav_confctrl_set_data_guard_audio_enable(uint32_t confHandle, uint32_t enable);
CONFCTRL_API uint32_t mav_confctrl_set_data_guard_video_enable(uint32_t confHandle, uint32_t enable);

/* Documents and projection. */
CONFCTRL_API uint32_t mav_confctrl_create_conf_doc(const CONFCTRL_S_DOC_CREATE_FOLDER_PARAM *param);
CONFCTRL_API uint32_t mav_confctrl_app_doc_query_file_list(const CONFCTRL_S_DOC_QUERY_FILE_LIST_PARAM *param);
CONFCTRL_API uint32_t mav_confctrl_app_doc_delete_folder(const CONFCTRL_S_DOC_DELETE_PARAM *param);
CONFCTRL_API uint32_t mav_confctrl_app_doc_operate_right(uint32_t confHandle, const CONFCTRL_S_DOC_OPERATE_RIGHT_PARAM *param);
CONFCTRL_API uint32_t mav_confctrl_start_projection(const CONFCTRL_S_START_PROJECTION_PARAM *param);
CONFCTRL_API uint32_t mav_confctrl_loacl_projection(const CONFCTRL_S_LOCAL_PROJECTION_PARAM *param);
CONFCTRL_API uint32_t mav_confctrl_switch_projection_to_conf(uint32_t confHandle);

/* Waiting room. */
CONFCTRL_API uint32_t mav_confctrl_move_to_waiting_room(uint32_t confHandle, const char *number);
CONFCTRL_API uint32_t mav_confctrl_allow_waiting_attendee_enter(uint32_t confHandle, const char *participantId, uint32_t is_allow_all, uint32_t is_current_meeting_allow);
/* The attendee array is copied; count must be above 0. */
CONFCTRL_API uint32_t mav_confctrl_remove_waiting_attendee(uint32_t confHandle, const CONFCTRL_S_REMOVE_WAITING_ATTENDEE_PARAM *param);
CONFCTRL_API uint32_t mav_confctrl_open_waiting_room(uint32_t confHandle, uint32_t isOpen);
CONFCTRL_API uint32_t mav_confctrl_set_call_in_restriction(uint32_t confHandle, uint32_t restriction);

/* Webinar audience. */
CONFCTRL_API uint32_t mav_confctrl_allow_audience_speak(uint32_t confHandle, const char *participantId, uint32_t is_allow);
CONFCTRL_API uint32_t mav_confctrl_allow_audience_join(uint32_t confHandle, uint32_t is_allow);
CONFCTRL_API uint32_t mav_confctrl_remove_audience(uint32_t confHandle, const char *participantId);
CONFCTRL_API uint32_t mav_confctrl_set_audience_video_layout(uint32_t confHandle, uint32_t viewMode);
CONFCTRL_API uint32_t mav_confctrl_re_subscribe_audience(uint32_t confHandle);
/* mode 0 or 1. */
CONFCTRL_API uint32_t mav_confctrl_set_qa_mode(uint32_t confHandle, uint32_t mode);

/* Breakout rooms. */
CONFCTRL_API uint32_t mav_confctrl_create_breakout_conf(uint32_t confHandle, const CONFCTRL_S_CREATE_BC_PARAM *param);
CONFCTRL_API uint32_t mav_confctrl_control_breakout_conf(uint32_t confHandle, uint32_t breakoutType, const char *conferenceId);
/* The assignment array is copied; count must be above 0. */
CONFCTRL_API uint32_t mav_confctrl_adjust_BC_attendees(uint32_t confHandle, const CONFCTRL_S_ADJUST_BC_ATTENDEES_PARAM *param);
CONFCTRL_API uint32_t mav_confctrl_add_breakout_subconf(uint32_t confHandle, const CONFCTRL_S_ADD_SUB_BC_PARAM *param);
CONFCTRL_API uint32_t mav_confctrl_modify_breakout_subconf(uint32_t confHandle, const CONFCTRL_S_MODIFY_SUB_BC_PARAM *param);
CONFCTRL_API uint32_t mav_confctrl_delete_breakout_subconf(uint32_t confHandle, const CONFCTRL_S_DELETE_SUB_BC_PARAM *param);
CONFCTRL_API uint32_t mav_confctrl_ask_help(uint32_t confHandle, const CONFCTRL_S_ASK_HELP_INFO *param);
CONFCTRL_API uint32_t mav_confctrl_answer_help(uint32_t confHandle, const CONFCTRL_S_ANSWER_HELP_INFO *param);
CONFCTRL_API uint32_t mav_confctrl_move_bc_attendee(uint32_t confHandle, const CONFCTRL_S_MOVE_BC_ATTENDEE_INFO *param);
CONFCTRL_API uint32_t mav_confctrl_set_bc_pure_setting_info(uint32_t confHandle, const CONFCTRL_S_BC_PURE_SETTING_INFO *param);

CONFCTRL_EXTERN_C_END

#endif
