/** @file
 * Request exports: sharing and annotation, documents and projection, the
 * waiting room, the webinar audience and breakout rooms. Each checks its
 * arguments, copies them and queues one request; the result (0 queued) is
 * never the operation's, which arrives as an event. A required pointer left
 * null gives 414100002, content that fails a check gives 1. A command to the
 * conference that the server does not answer in time ends its event with
 * 414100003; an answer that arrives after its conference is gone is dropped.
 * The document and projection requests are HTTPS calls the worker waits
 * for. */
#ifndef CONFCTRL_API_SHARE_H
#define CONFCTRL_API_SHARE_H

#include <stdint.h>

#include "confctrl_export.h"
#include "confctrl_types.h"

CONFCTRL_EXTERN_C_BEGIN

/* Sharing, annotation and protection. */
/** Locks (lock 1) or unlocks sharing; cancelCurrentShare 1 also stops the running share. Posts
 * SOLVANE_E_MSG_TYPE_LOCK_SHARE. A refused request is answered by CONFCTRL_E_EVT_LOCK_SHARE_RESULT (param1 the
 * handle, param2 the result, body the request value as a word); CONFCTRL_E_EVT_LOCK_SHARE_EX_RESULT when the
 * extended form is asked. The outcome comes under the same event (param1 the handle, param2 the result: 0
 * success, body lock as a word). Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_lock_share(uint32_t confHandle, uint32_t lock, uint32_t cancelCurrentShare, uint32_t isLockShareEx);
/** Invites an attendee (participantId) to share, share the invitation value. Posts SOLVANE_E_MSG_TYPE_INVITE_SHARE.
 * The outcome is CONFCTRL_E_EVT_INIVTE_SHARE_RESULT (param1 the handle, param2 the result: 0 success, body share as
 * a word then the 128-byte participant id). Returns at once 0 when queued, 414100002 for a null argument.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_invite_share(uint32_t confHandle, uint32_t share, const char *participantId);
/** Answers an invitation to share: accept not 0 accepts, else it is declined with rejectReason. Posts
 * SOLVANE_E_MSG_TYPE_ANSWER_SHARE. The outcome is CONFCTRL_E_EVT_ANSWER_SHARE_RESULT (param1 the handle, param2 the
 * result: 0 success, body accept as a word then this client's 128-byte participant id). Returns at once 0 when
 * queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_answer_share(uint32_t confHandle, uint32_t accept, uint32_t rejectReason);
/** Sets whether attendees may take over a running share (permission 1) or not. Posts
 * SOLVANE_E_MSG_TYPE_MODIFY_INTERRUPT_SHARE_PERMISSION. A refused request is answered by
 * CONFCTRL_E_EVT_MODIFY_INTERRUPT_SHARE_PERMISSION_RESULT (param1 the handle, param2 the result, body 1 when the
 * request value was 1). The outcome is the same event (param1 the handle, param2 the result: 0 success, body 1
 * or 0 as a word). Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_modify_interrupt_share_permission(uint32_t confHandle, uint32_t permission);
/** Sets the conference's multi-share type. Posts SOLVANE_E_MSG_TYPE_SET_MULTI_SHARE_TYPE. No event answers it: the
 * command goes out without waiting for an answer. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_multi_share_type(uint32_t confHandle, uint32_t type);
/** Tells the conference that this client's share did not start. Posts
 * SOLVANE_E_MSG_TYPE_DATACONF_START_SHARE_FAILED. No event answers it. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_report_start_share_failed(uint32_t confHandle);
/** Asks the sharing attendee (participantId) for leave to annotate the share. Posts
 * SOLVANE_E_MSG_TYPE_REQUEST_ANNOTATION. The outcome of the send is CONFCTRL_E_EVT_CUSTOM_TRANS (param1 the
 * handle, param2 the result: 0 success, body a zero word then the 128-byte participant id). Returns at once 0 when
 * queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_request_annotation(uint32_t confHandle, const char *participantId);
/** Answers the annotation request of participantId with result. Posts SOLVANE_E_MSG_TYPE_RESPONSE_ANNOTATION. The
 * outcome of the send is CONFCTRL_E_EVT_CUSTOM_TRANS (param1 the handle, param2 the result: 0 success, body a zero
 * word then the 128-byte participant id). Returns at once 0 when queued, 414100002 for a null argument.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_resopnse_annotation(uint32_t confHandle, uint32_t result, const char *participantId);
/** Sets the annotation permission (value1); value2 not 0 sets it for the whole conference. Posts
 * SOLVANE_E_MSG_TYPE_SET_ANNOTATION_PERMISSION. The outcome is CONFCTRL_E_EVT_SET_ANNOTATION_PERMISSION_RESULT, or
 * CONFCTRL_E_EVT_SET_CONF_ANNOTATION_PERMISSION_RESULT for the conference level (param1 the handle, param2 the
 * result: 0 success). Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_label_permission(uint32_t confHandle, uint32_t value1, uint32_t value2);
/** Turns the watermark on (enable not 0) or off; 2 also hangs up clients that cannot show it. Posts
 * SOLVANE_E_MSG_TYPE_SET_WATER_MARK_ENABLE. The outcome is CONFCTRL_E_EVT_SET_WATER_MARK_ENABLE_RESULT (param1 the
 * result: 0 success, param2 enable). Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_water_mark_enable(uint32_t confHandle, uint32_t enable);
/** Forbids screenshots (enable not 0) or allows them; 2 also hangs up clients that cannot enforce it. Posts
 * SOLVANE_E_MSG_TYPE_SET_FORBIDDEN_SCREEN_SHOTS_ENABLE. The outcome is
 * CONFCTRL_E_EVT_SET_FORBIDDEN_SCREEN_SHOTS_ENABLE_RESULT (param1 the result: 0 success, param2 enable). Returns
 * at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_forbidden_screen_shots_enable(uint32_t confHandle, uint32_t enable);
/** Turns the audio data guard on or off. Posts SOLVANE_E_MSG_TYPE_SET_DATA_GUARD_AUDIO_ENABLE. The outcome is
 * CONFCTRL_E_EVT_SET_DATA_GUARD_AUDIO_ENABLE_RESULT (param1 the result: 0 success, param2 enable). Returns at once
 * 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_data_guard_audio_enable(uint32_t confHandle, uint32_t enable);
/** Turns the video data guard on or off. Posts SOLVANE_E_MSG_TYPE_SET_DATA_GUARD_VIDEO_ENABLE. The outcome is
 * CONFCTRL_E_EVT_SET_DATA_GUARD_VIDEO_ENABLE_RESULT (param1 the result: 0 success, param2 enable). Returns at once
 * 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_data_guard_video_enable(uint32_t confHandle, uint32_t enable);

/* Documents and projection. */
/** Creates a document folder of the conference on the management server. Posts SOLVANE_E_MSG_TYPE_CREATE_FOLDER.
 * The outcome is CONFCTRL_E_EVT_CREATE_FOLDER_RESULT (param1 the result: 0 success, param2 0; on success the body
 * is the folder's guid, a 64-byte text). Returns at once 0 when queued, 414100002 for a null argument.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_create_conf_doc(const CONFCTRL_S_DOC_CREATE_FOLDER_PARAM *param);
/** Lists the files of a document folder. Posts SOLVANE_E_MSG_TYPE_DOC_QUERY_FILE_LIST. The outcome is
 * CONFCTRL_E_EVT_DOC_QUERY_FILE_LIST_RESULT (param1 the result: 0 success, param2 0; on success the body is
 * CONFCTRL_S_DOC_FILE_LIST). Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_app_doc_query_file_list(const CONFCTRL_S_DOC_QUERY_FILE_LIST_PARAM *param);
/** Deletes a document folder (guid). Posts SOLVANE_E_MSG_TYPE_DOC_DELETE_FOLDER. The outcome is
 * CONFCTRL_E_EVT_DOC_DEL_FOLDER_RESULT (param1 the result: 0 success, param2 0). Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_app_doc_delete_folder(const CONFCTRL_S_DOC_DELETE_PARAM *param);
/** Applies for the right to operate the conference's documents. Posts SOLVANE_E_MSG_TYPE_APPLY_DOC_OPERATE_RIGHT.
 * The outcome is CONFCTRL_E_EVT_APPLY_DOC_OPER_RIGHT_RESULT (param1 the result: 0 success, param2 0; on success
 * the body is the access URL, a 256-byte text); an unknown handle ends in it with 414100030 and no body. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_app_doc_operate_right(uint32_t confHandle, const CONFCTRL_S_DOC_OPERATE_RIGHT_PARAM *param);
/** Looks a projection pair code up at the projection service. Posts SOLVANE_E_MSG_TYPE_START_PROJECTION. The
 * outcome is CONFCTRL_E_EVT_START_PROJECTION_RESULT (param1 the result, or the service's result code once its
 * answer is read, param2 0; body CONFCTRL_S_PAIR_CODE_INFO when the answer was read). Returns at once 0 when
 * queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_start_projection(const CONFCTRL_S_START_PROJECTION_PARAM *param);
/** Asks the management server for the conference of a local projection code. Posts
 * SOLVANE_E_MSG_TYPE_LOCAL_PROJECTION. The outcome is CONFCTRL_E_EVT_LOCAL_PROJECTION_RESULT (param1 the result: 0
 * success, param2 0; body CONFCTRL_S_LOCAL_PROJECTION_RESULT once the server has answered). Returns at once 0 when
 * queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_loacl_projection(const CONFCTRL_S_LOCAL_PROJECTION_PARAM *param);
/** Turns the running projection into a conference. Posts SOLVANE_E_MSG_TYPE_SWITCH_PROJECTION_TO_CONF. The outcome
 * is CONFCTRL_E_EVT_SWITCH_PROJECTION_TO_CONF_RESULT (param1 the result: 0 success, param2 0). Returns at once 0
 * when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_switch_projection_to_conf(uint32_t confHandle);

/* Waiting room. */
/** Moves an attendee (number: their participant id) into the waiting room. Posts
 * SOLVANE_E_MSG_TYPE_MOVE_TO_WAITING_ROOM. The outcome is CONFCTRL_E_EVT_MOVE_TO_WAITING_ROOM_RESULT (param1 the
 * handle, param2 the result: 0 success); for an unknown conference or participant it comes at once with param1 0.
 * Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_move_to_waiting_room(uint32_t confHandle, const char *number);
/** Lets a waiting attendee (participantId, empty for none) or, with is_allow_all, everyone waiting into the
 * conference; is_current_meeting_allow admits for this meeting. Posts SOLVANE_E_MSG_TYPE_ALLOW_WAITING_ATTENDEE_ENTER.
 * The outcome is CONFCTRL_E_EVT_ALLOW_WAITING_ATTENDEE_ENTER_RESULT (param1 the handle, param2 the result: 0
 * success, body the word 2 * is_allow_all + is_current_meeting_allow, each as 0 or 1, then the 128-byte
 * participant id). Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_allow_waiting_attendee_enter(uint32_t confHandle, const char *participantId, uint32_t is_allow_all, uint32_t is_current_meeting_allow);
/** Removes attendees from the waiting room. The attendee array is copied; count must be above 0.
 * Posts SOLVANE_E_MSG_TYPE_REMOVE_WAITING_ATTENDEE. A refused request is answered by
 * CONFCTRL_E_EVT_REMOVE_WAITING_ATTENDEE_RESULT (param1 the handle, param2 the result, body the first word of the
 * request). The server's outcome comes under the same event in another order (param1 the result: 0 success,
 * param2 userParam). Returns at once 0 when queued, 414100002 for a null argument, 1 for invalid content.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_remove_waiting_attendee(uint32_t confHandle, const CONFCTRL_S_REMOVE_WAITING_ATTENDEE_PARAM *param);
/** Turns the waiting room on (isOpen not 0) or off. Posts SOLVANE_E_MSG_TYPE_OPEN_WAITING_ROOM. The outcome is
 * CONFCTRL_E_EVT_OPEN_WAITING_ROOM_RESULT (param1 the result: 0 success, param2 isOpen). Returns at once 0 when
 * queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_open_waiting_room(uint32_t confHandle, uint32_t isOpen);
/** Sets who may call into the conference. Posts SOLVANE_E_MSG_TYPE_SET_CALL_IN_RESTRICTION. The outcome is
 * CONFCTRL_E_EVT_SET_CALL_IN_RESTRICTION_RESULT (param1 the result: 0 success, param2 restriction). Returns at once
 * 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_call_in_restriction(uint32_t confHandle, uint32_t restriction);

/* Webinar audience. */
/** Lets an audience member (participantId) speak (is_allow 1) or withdraws it. Posts
 * SOLVANE_E_MSG_TYPE_ALLOW_AUDIENCE_SPEAK. A refused request is answered by CONFCTRL_E_EVT_ALLOW_AUDIENCE_SPEAK_RESULT
 * (param1 the handle, param2 the result, body the request value as a word). The outcome is the same event (param1
 * the handle, param2 the result: 0 success, body is_allow as a word). Returns at once 0 when queued, 414100002 for
 * a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_allow_audience_speak(uint32_t confHandle, const char *participantId, uint32_t is_allow);
/** Opens the webinar to its audience (is_allow 1) or closes it. Posts SOLVANE_E_MSG_TYPE_ALLOW_AUDIENCE_JOIN. A
 * refused request is answered by CONFCTRL_E_EVT_ALLOW_AUDIENCE_JOIN_RESULT (param1 the handle, param2 the result,
 * body the request value as a word). The outcome is the same event (param1 the handle, param2 the result: 0
 * success, body is_allow as a word). Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_allow_audience_join(uint32_t confHandle, uint32_t is_allow);
/** Removes an audience member from the webinar. Posts SOLVANE_E_MSG_TYPE_REMOVE_AUDIENCE. A refused request is
 * answered by CONFCTRL_E_EVT_DEL_ATTENDEE_RESULT (param1 the handle, param2 the result, body the request text). The
 * outcome is the same event (param1 the handle, param2 the result: 0 success, body the participant id text).
 * Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_remove_audience(uint32_t confHandle, const char *participantId);
/** Sets the audience's video layout: viewMode 2 gallery, any other the speaker. Posts
 * SOLVANE_E_MSG_TYPE_SET_AUDIENCE_VIDEO_LAYOUT. A refused request is answered by
 * CONFCTRL_E_EVT_SET_AUDIENCE_VIDEO_LAYOUT_RESULT (param1 the handle, param2 the result, body the request value as
 * a word). The outcome is the same event (param1 the handle, param2 the result: 0 success, body viewMode as a
 * word). Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_audience_video_layout(uint32_t confHandle, uint32_t viewMode);
/** Subscribes again to the audience and the language-channel notifications. Posts
 * SOLVANE_E_MSG_TYPE_RE_SUBSCRIBE_AUDIENCES_NOTIFY. Each of the two subscriptions ends in
 * CONFCTRL_E_EVT_SUBSCRIBE_CONFINFO_RESULT (param1 the handle, param2 the result: 0 success) once it is answered
 * and any retries are over, or with 414100003 when it goes unanswered. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_re_subscribe_audience(uint32_t confHandle);
/** Sets the question-and-answer mode: 0 single, 1 multiple.
 * Posts SOLVANE_E_MSG_TYPE_SET_QA_MODE. The outcome is CONFCTRL_E_EVT_SET_QA_MODE_RESULT (param1 the handle,
 * param2 the result: 0 success), at once with 414100030 for an unknown conference. Returns at once 0 when queued,
 * 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_qa_mode(uint32_t confHandle, uint32_t mode);

/* Breakout rooms. */
/** Creates the breakout sub-conferences (how many, how attendees are assigned, the default name). Posts
 * SOLVANE_E_MSG_TYPE_CREATE_BREAKOUT_CONF. The outcome is CONFCTRL_E_EVT_CONFCTRL_CREATE_BC_RESULT (param1 the
 * result: 0 success, param2 0). Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_create_breakout_conf(uint32_t confHandle, const CONFCTRL_S_CREATE_BC_PARAM *param);
/** Starts or stops (breakoutType) the breakout of conferenceId. Posts SOLVANE_E_MSG_TYPE_CONTROL_BC. The outcome is
 * CONFCTRL_E_EVT_CONFCTRL_CONTROL_BC_RESULT (param1 the handle, param2 the result: 0 success, body breakoutType as
 * a word then 128 zero bytes). Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_control_breakout_conf(uint32_t confHandle, uint32_t breakoutType, const char *conferenceId);
/** Assigns attendees to sub-conferences. The assignment array is copied; count must be above 0.
 * Posts SOLVANE_E_MSG_TYPE_ADJUST_BC_ATTENDEES. The outcome is CONFCTRL_E_EVT_CONFCTRL_ADJUST_BC_ATTENDEES_RESULT
 * (param1 the result: 0 success, param2 0). Returns at once 0 when queued, 414100002 for a null argument, 1 for
 * invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_adjust_BC_attendees(uint32_t confHandle, const CONFCTRL_S_ADJUST_BC_ATTENDEES_PARAM *param);
/** Adds a named sub-conference. Posts SOLVANE_E_MSG_TYPE_ADD_SUB_BC. The outcome is
 * CONFCTRL_E_EVT_CONFCTRL_ADD_SUB_BC_RESULT (param1 the result: 0 success, param2 0). Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_add_breakout_subconf(uint32_t confHandle, const CONFCTRL_S_ADD_SUB_BC_PARAM *param);
/** Renames a sub-conference. Posts SOLVANE_E_MSG_TYPE_MODIFY_SUB_BC. The outcome is
 * CONFCTRL_E_EVT_CONFCTRL_MODIFY_SUB_BC_RESULT (param1 the result: 0 success, param2 0). Returns at once 0 when
 * queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_modify_breakout_subconf(uint32_t confHandle, const CONFCTRL_S_MODIFY_SUB_BC_PARAM *param);
/** Deletes a sub-conference. Posts SOLVANE_E_MSG_TYPE_DELETE_SUB_BC. The outcome is
 * CONFCTRL_E_EVT_CONFCTRL_DELETE_SUB_BC_RESULT (param1 the result: 0 success, param2 0). Returns at once 0 when
 * queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_delete_breakout_subconf(uint32_t confHandle, const CONFCTRL_S_DELETE_SUB_BC_PARAM *param);
/** Asks for help from a sub-conference. Posts SOLVANE_E_MSG_TYPE_ASK_HELP. The outcome is
 * CONFCTRL_E_EVT_CONFCTRL_BC_ASK_HELP_RESULT (param1 the handle, param2 the result: 0 success, body helpType as a
 * word then the 128-byte callNumber). Returns at once 0 when queued, 414100002 for a null argument.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_ask_help(uint32_t confHandle, const CONFCTRL_S_ASK_HELP_INFO *param);
/** Answers a call for help. Posts SOLVANE_E_MSG_TYPE_ANSWER_HELP. The outcome is
 * CONFCTRL_E_EVT_CONFCTRL_BC_ANSWER_HELP_RESULT (param1 the handle, param2 the result: 0 success, body helpType as
 * a word then the 128-byte target). Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_answer_help(uint32_t confHandle, const CONFCTRL_S_ANSWER_HELP_INFO *param);
/** Moves an attendee (callNumber) to the sub-conference moveTo, forceMove as given. Posts
 * SOLVANE_E_MSG_TYPE_MOVE_BC_ATTENDEE. The outcome is CONFCTRL_E_EVT_CONFCTRL_BC_MOVE_ATTENDEE_RESULT (param1 the
 * handle, param2 the result: 0 success, body forceMove as a word then the 128-byte callNumber). Returns at once 0
 * when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_move_bc_attendee(uint32_t confHandle, const CONFCTRL_S_MOVE_BC_ATTENDEE_INFO *param);
/** Sets the breakout rules (duration, free access, return, forced moves, stopping and its countdown). Posts
 * SOLVANE_E_MSG_TYPE_SET_BC_PURE_SETTING_INFO. The outcome is CONFCTRL_E_EVT_CONFCTRL_SET_BC_PURE_RESULT (param1 the
 * result: 0 success, param2 0). Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_bc_pure_setting_info(uint32_t confHandle, const CONFCTRL_S_BC_PURE_SETTING_INFO *param);

CONFCTRL_EXTERN_C_END

#endif
