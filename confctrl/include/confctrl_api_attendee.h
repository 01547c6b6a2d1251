/** @file
 * Request exports of attendee, chair and recording control in a running
 * conference. The first parameter is the conference handle where there is
 * one. Each checks its arguments (a null required pointer gives 414100002,
 * invalid content 1) and queues the command; the result is that of
 * queueing, the outcome comes later as the command's result event. A server
 * that does not answer in time ends the same event with 414100003; an answer
 * that arrives after its conference is gone is dropped. */
#ifndef CONFCTRL_API_ATTENDEE_H
#define CONFCTRL_API_ATTENDEE_H

#include <stdint.h>

#include "confctrl_export.h"
#include "confctrl_types.h"

CONFCTRL_EXTERN_C_BEGIN

/* ---- Attendees ---- */
/** Invites the listed attendees into the conference. Posts SOLVANE_E_MSG_TYPE_ADD_ATTENDEE. A refused request is
 * answered by CONFCTRL_E_EVT_ADD_ATTENDEE_RESULT (param1 the handle, param2 the result). The outcome is the same
 * event (param1 the handle, param2 the result: 0 success). Returns at once 0 when queued, 414100002 for a null
 * argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_add_attendee(uint32_t confHandle, const CONFCTRL_S_ADD_ATTENDEE_PARAM *add_attendee_info);
/** Invites a number into a password-protected conference through the control server's HTTPS interface; the
 * worker waits for the answer. Posts SOLVANE_E_MSG_TYPE_ADD_ATTENDEE_WITH_PWD. The outcome is
 * CONFCTRL_E_EVT_ADD_ATTENDEE_WITH_PWD_RESULT (param1 the result: 0 success, param2 0). Returns at once 0 when
 * queued, 414100002 for a null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_add_attendee_with_pwd(const CONFCTRL_S_ADD_ATTENDEE_WITH_PWD_PARAM *param);
/** Removes an attendee from the conference. number and participantId: at most 127 characters each.
 * Posts SOLVANE_E_MSG_TYPE_REMOVE_ATTENDEE. A refused request is answered by CONFCTRL_E_EVT_DEL_ATTENDEE_RESULT
 * (param1 the handle, param2 the result, body the request text). The outcome is the same event (param1 the
 * handle, param2 the result, body an empty text). Returns at once 0 when queued, 414100002 for a null argument,
 * 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_remove_attendee(uint32_t confHandle, const char *number, const char *participantId);
/** Ends the call of an attendee (participant id). Posts SOLVANE_E_MSG_TYPE_HANGUP_ATTENDEE. A refused request is
 * answered by CONFCTRL_E_EVT_HANGUP_ATTENDEE_RESULT (param1 the handle, param2 the result, body the request text).
 * The outcome is the same event (param1 the handle, param2 the result, body the participant id text). Returns at
 * once 0 when queued, 414100002 for a null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_hang_up_attendee(uint32_t confHandle, const char *attendee);
/** Mutes (bMute 1) or unmutes an attendee; for this client's own participant id it sets the own microphone,
 * re-sent until the server holds the wanted value. Posts SOLVANE_E_MSG_TYPE_MUTE_ATTENNEE. A refused request is
 * answered by CONFCTRL_E_EVT_MUTE_ATTENDEE_RESULT (param1 the handle, param2 the result). The outcome is the same
 * event (param1 the handle, param2 the result, body the mute value as a word then the 128-byte participant id);
 * for the own id it follows every answer of the re-sent report. Returns at once 0 when queued, 414100002 for a
 * null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_mute_attendee(uint32_t confHandle, const char *attendee, uint32_t bMute);
/** Mutes or unmutes every attendee (to_mute) and says whether they may unmute themselves (allow_unmute). Posts
 * SOLVANE_E_MSG_TYPE_MUTE_CONF. A refused request is answered by CONFCTRL_E_EVT_MUTE_CONF_RESULT (param1 the
 * handle, param2 the result, body the first word of the request). The outcome is the same event (param1 the
 * handle, param2 the result: 0 success, body to_mute as a word). Returns at once 0 when queued, 414100002 for a
 * null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_mute_conf(uint32_t confHandle, const CONFCTRL_S_MUTE_CONF_PARAM *mute_info);
/** Sets whether attendees may unmute themselves (switchType). Posts SOLVANE_E_MSG_TYPE_MODIFY_UNMUTE. A refused
 * request is answered by CONFCTRL_E_EVT_MODIFY_UNMUTE_RESULT (param1 the result, param2 the request value). The
 * outcome is the same event (param1 the result: 0 success, param2 switchType). Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_modify_ummute(uint32_t confHandle, uint32_t switchType);
/** Raises (handUp 1) or lowers a hand: the attendee's, or this client's own when attendee is empty. Posts
 * SOLVANE_E_MSG_TYPE_HANDUP. A refused request is answered by CONFCTRL_E_EVT_HANDUP_RESULT (param1 the handle,
 * param2 the result, body the request value as a word). The outcome is the same event (param1 the handle, param2
 * the result: 0 success, body handUp as a word). Returns at once 0 when queued, 414100002 for a null argument, 1
 * for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_handup(uint32_t confHandle, uint32_t handUp, const char *attendee);
/** Broadcasts an attendee's video to the whole conference (broadcast not 0) or ends the broadcast. Posts
 * SOLVANE_E_MSG_TYPE_BOARDCAST_ATTENDEE. The outcome is CONFCTRL_E_EVT_BROADCAST_ATTENDEE_RESULT for a broadcast,
 * CONFCTRL_E_EVT_CANCEL_BROADCAST_ATTENDEE_RESULT for its end (param1 1 or 0, param2 the result). Returns at once
 * 0 when queued, 414100002 for a null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_broadcast_attendee(uint32_t confHandle, const char *attendee, uint32_t broadcast);
/** Broadcasts an attendee's auxiliary (shared content) stream (broadcast not 0) or ends it. Posts
 * SOLVANE_E_MSG_TYPE_BROADCAST_AUX_PIC. The outcome is CONFCTRL_E_EVT_BROADCAST_AUX_PIC_RESULT for a broadcast,
 * CONFCTRL_E_EVT_CANCEL_BROADCAST_AUX_PIC_RESULT for its end (param1 1 or 0, param2 the result). Returns at once
 * 0 when queued, 414100002 for a null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_broadcast_aux_pic(uint32_t confHandle, const char *attendee, uint32_t broadcast);
/** Sets the conference's multi-picture display (value1 the image type, value2 the switch mode). Posts
 * SOLVANE_E_MSG_TYPE_BROADCAST_MULTI_PICTURE. No event answers it; the server's answer is not reported. Returns at
 * once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_broadcast_multi_picture(uint32_t confHandle, uint32_t value1, uint32_t value2);
/** Asks the server to roll-call an attendee (participant id). Posts SOLVANE_E_MSG_TYPE_ROLL_CALL_ATTENDEE. No event
 * answers it; the server's answer is not reported. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_roll_call_attendee(uint32_t confHandle, const char *attendee);
/** Sends a dial key to an attendee's call (value 0-9 the digit, 10 '*', 11 '#'). Posts
 * SOLVANE_E_MSG_TYPE_CALL_SECONDARY_DIALING. The outcome is CONFCTRL_E_EVT_CALL_SECONDARY_DIALING_RESULT (param1
 * the handle, param2 the result: 0 success). Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_call_secondary_dialing(uint32_t confHandle, const char *attendee, uint32_t value);
/** Tells the server this client's phone-call state. Posts SOLVANE_E_MSG_TYPE_REPORT_TELCALL_STATUS. No event
 * answers it. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_report_telcall_state(uint32_t confHandle, uint32_t state);
/** Tells the server this client's audio state; the module keeps it and sends it again after each subscription. Posts
 * SOLVANE_E_MSG_TYPE_REPORT_AUDIO_STATE. No event answers it. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_report_audio_state(uint32_t confHandle, uint32_t state);
/** Asks an attendee (pid) to open their camera; value 0 goes out as status 1, any other as status 0.
 * Posts SOLVANE_E_MSG_TYPE_INVITE_OPEN_CAMERA. The outcome is CONFCTRL_E_EVT_INVITE_OPEN_CAMERA_RESULT (param1 the
 * result: 0 success, param2 0). Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_invite_open_camera(uint32_t confHandle, const char *pid, uint32_t value);
/** Declines the invitation of inviter_pid to open this client's camera. Posts SOLVANE_E_MSG_TYPE_REFUSE_OPEN_CAMERA.
 * The outcome is CONFCTRL_E_EVT_REFUSE_OPEN_CAMERA_RESULT (param1 the result: 0 success, param2 0). Returns at once
 * 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_refuse_open_camera(uint32_t confHandle, const char *inviter_pid);
/** Declines the invitation of inviter_pid to unmute this client. Posts SOLVANE_E_MSG_TYPE_REFUSE_OPEN_MIC. The
 * outcome is CONFCTRL_E_EVT_REFUSE_OPEN_MIC_RESULT (param1 the result: 0 success, param2 0). Returns at once 0 when
 * queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_refuse_open_mic(uint32_t confHandle, const char *inviter_pid);
/** Sets the conference's camera permission. Posts SOLVANE_E_MSG_TYPE_SET_CAMERA_PERMISSION. The outcome is
 * CONFCTRL_E_EVT_SET_CAMERA_PERMISSION_RESULT (param1 the handle, param2 the result: 0 success, body permission as
 * a word). Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_camera_permission(uint32_t confHandle, uint32_t permission);
/** Sets whether attendees may open their cameras themselves. Posts SOLVANE_E_MSG_TYPE_ALLOW_ATTENDEE_OPEN_CAMERA.
 * The outcome is CONFCTRL_E_EVT_ALLOW_ATTENDEE_OPEN_CAMERA_RESULT (param1 the result: 0 success, param2 0). Returns
 * at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_allow_attendee_open_camera(uint32_t confHandle, uint32_t allow);
/** Tells the server this client's camera state, re-sent until the server holds it (an audience member sends
 * nothing). Posts SOLVANE_E_MSG_TYPE_NOTICE_CAMERA_STATE. A refused request is answered by
 * CONFCTRL_E_EVT_NOTICE_CAMERA_STATE_RESULT (param1 the result, param2 0). No event answers a sent report; the
 * server's answers only drive the re-sending. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_notice_camera_state(uint32_t confHandle, uint32_t switchType);
/** Asks the server for the data conference's parameters; value comes back in the answer's record. Posts
 * SOLVANE_E_MSG_TYPE_REQUEST_DATA_CONF_PARAM. The outcome is CONFCTRL_E_EVT_DATACONF_PARAMS_RESULT: on success
 * param1 0 and body CONFCTRL_S_DATACONF_PARAMS (its reqParam is value); on a failure or time-out param1 the
 * handle, param2 the result, no body (none when the server reports the conference ended). Returns at once 0
 * when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_get_data_conf_param(uint32_t confHandle, uint32_t value);

/* ---- Conference settings ---- */
/** Locks (lock 1) or unlocks the conference against new attendees. Posts SOLVANE_E_MSG_TYPE_LOCK_CONF. A refused
 * request is answered by CONFCTRL_E_EVT_LOCK_CONF_RESULT (param1 the handle, param2 the result, body the request
 * value as a word). The outcome is the same event (param1 the handle, param2 the result: 0 success, body lock as a
 * word). Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_lockconf(uint32_t confHandle, uint32_t lock);
/** Sets the conference's chat permission (bMute the permission value). Posts SOLVANE_E_MSG_TYPE_SET_CHAT_PERMISSION.
 * A refused request is answered by CONFCTRL_E_EVT_SET_CHAT_PERMISSION_RESULT (param1 the handle, param2 the
 * result, body the request value as a word). The outcome is the same event (param1 the handle, param2 the result:
 * 0 success, body bMute as a word). Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_chat_permission(uint32_t confHandle, uint32_t bMute);
/** Turns one auto-mute rule on or off (value): type 0 attendees on joining, 1 hardware terminals, 2 invited
 * mobiles. Posts SOLVANE_E_MSG_TYPE_SET_AUTO_MUTE. The outcome is CONFCTRL_E_EVT_SET_AUTOMUTE_RESULT (param1 the
 * result: 0 success, param2 0). Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_auto_mute(uint32_t confHandle, uint32_t type, uint32_t value);
/** Pauses (pause 1) or resumes the conference. Posts SOLVANE_E_MSG_TYPE_PAUSE_CONF. A refused request is answered
 * by CONFCTRL_E_EVT_PAUSE_CONF_RESULT (param1 the handle, param2 the result, body the request value as a word).
 * The outcome is the same event (param1 the handle, param2 the result: 0 success, body pause as a word). Returns
 * at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_pause_conf(uint32_t confHandle, uint32_t pause);
/** Extends the conference's duration (value1 sent as "auto", value2 as "duration"). Posts
 * SOLVANE_E_MSG_TYPE_EXTEND_CONF_DURATION. The outcome is CONFCTRL_E_EVT_SET_EXTEND_CONF_DURATION_RESULT (param1
 * the handle, param2 the result: 0 success). Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_extend_conf_duration(uint32_t confHandle, uint32_t value1, uint32_t value2);
/** Turns the conference's music mode on or off. Posts SOLVANE_E_MSG_TYPE_SET_MUSIC_MODE. A refused request is
 * answered by CONFCTRL_E_EVT_SET_MUSIC_MODE (param1 the handle, param2 the result, body the request value as a
 * word). The outcome is the same event (param1 the handle, param2 the result: 0 success, body enable as a word).
 * Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_music_mode(uint32_t confHandle, uint32_t enable);
/** Sets the conference's custom parameter text. customInfo: required, at most 2047 bytes.
 * Posts SOLVANE_E_MSG_TYPE_SET_CUSTOM_INFO. The outcome is CONFCTRL_E_EVT_SET_CUSTOM_INFO_RESULT (param1 the
 * result: 0 success, param2 0). Returns at once 0 when queued, 414100002 for a null argument, 1 for invalid
 * content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_custom_info(uint32_t confHandle, const char *customInfo);

/* ---- Chair and roles ---- */
/** Asks for the chair with the chair password. password at most 191 characters, participantId at most 127.
 * Posts SOLVANE_E_MSG_TYPE_REQUEST_CHAIRMAN. The outcome is CONFCTRL_E_EVT_REQ_CHAIRMAN_RESULT (param1 the handle,
 * param2 the result: 0 success), posted at once when the conference or participant is unknown. Returns at once 0
 * when queued, 414100002 for a null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_request_chairman(uint32_t confHandle, const char *password, const char *participantId);
/** Gives up the chair. Posts SOLVANE_E_MSG_TYPE_RELEASE_CHAIRMAN. The outcome is
 * CONFCTRL_E_EVT_REALSE_CHAIRMAN_RESULT (param1 the handle, param2 the result: 0 success), posted at once when the
 * conference or participant is unknown. Returns at once 0 when queued, 414100002 for a null argument, 1 for
 * invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_release_chairman(uint32_t confHandle, const char *number);
/** Hands the chair to another attendee. Posts SOLVANE_E_MSG_TYPE_TRANSFER_CHAIRMAN. The outcome is
 * CONFCTRL_E_EVT_TRANSFER_CHAIRMAN_RESULT (param1 the handle, param2 the result: 0 success), posted at once when the
 * conference or participant is unknown. Returns at once 0 when queued, 414100002 for a null argument, 1 for
 * invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_transfer_chairman(uint32_t confHandle, const char *attendee);
/** Takes the chair back. Posts SOLVANE_E_MSG_TYPE_RETRIEVE_CHAIRMAN. The outcome is
 * CONFCTRL_E_EVT_RETRIEVE_CHAIRMAN_RESULT (param1 the handle, param2 the result: 0 success), posted at once when
 * the conference or participant is unknown. Returns at once 0 when queued, 414100002 for a null argument, 1 for
 * invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_retrieve_chairman(uint32_t confHandle, const char *attendee);
/** Makes an attendee co-host (is_set_cohost not 0) or ends it. Posts SOLVANE_E_MSG_TYPE_SET_COHOST. The outcome is
 * CONFCTRL_E_EVT_SET_COHOST_RESULT (param1 the handle, param2 the result: 0 success, body the flag as a word, the
 * 128-byte participant id and a reserved word), posted at once when the command cannot be sent. Returns at once 0
 * when queued, 414100002 for a null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_cohost(uint32_t confHandle, const char *attendee, uint32_t is_set_cohost);
/** Gives an attendee another role (participantID, role). Posts SOLVANE_E_MSG_TYPE_SWITCH_ROLE_BY_CHAIRMAN. A
 * refused request is answered by CONFCTRL_E_EVT_SWITCH_ROLE_BY_CHAIRMAN_RESULT (param1 the handle, param2 the
 * result, body the request record). The outcome is the same event (param1 the handle, param2 the result: 0
 * success, body the 128-byte participant id then the role as a word). Returns at once 0 when queued, 414100002
 * for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_switch_role_by_chairman(uint32_t confHandle, const CONFCTRL_S_SWITCH_ROLE_PARAM *infoParam);
/** Renames a participant (flag 1: the participant id is sent unchecked). Posts SOLVANE_E_MSG_TYPE_RENAME_SITE. A
 * refused request is answered by CONFCTRL_E_EVT_RENAME_SITE_RESULT (param1 the result, param2 the last word of the
 * request). The outcome is the same event (param1 the result: 0 success, param2 the low byte of flag; the server
 * is sent flag whole). Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_rename_site(const CONFCTRL_S_RENAME_SITE_PARAM *param);
/** The chair renames an attendee. participantId at most 127 characters, name at most 255.
 * Posts SOLVANE_E_MSG_TYPE_CHAIRMAN_RENAME. A refused request is answered by CONFCTRL_E_EVT_CHAIRMAN_RENAME_RESULT
 * (param1 the result, param2 the last word of the request). The outcome is the same event (param1 the result: 0
 * success, param2 the low byte of flag). Returns at once 0 when queued, 414100002 for a null argument.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_chairman_rename(uint32_t confHandle, const char *participantId, const char *name, uint32_t flag);
/** Sets whether attendees may rename themselves. Posts SOLVANE_E_MSG_TYPE_IS_ALLOW_RENAME. A refused request is
 * answered by CONFCTRL_E_EVT_ALLOW_ATTENDEE_RENAME_RESULT (param1 the result, param2 0). The outcome is the same
 * event (param1 the result: 0 success, param2 isAllow). Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_allow_attendee_rename(uint32_t confHandle, uint32_t isAllow);

/* ---- Recording and live streaming ---- */
/** Starts or stops the conference's recording. Only the low byte of switchType is used; reason is only logged.
 * Posts SOLVANE_E_MSG_TYPE_SET_VIDEO_RECORD. A refused request is answered by CONFCTRL_E_EVT_RECORD_CONF_RESULT
 * (param1 the result, param2 the request value). The outcome is the same event (param1 the result: 0 success,
 * param2 switchType). Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_record_broadcast(uint32_t confHandle, uint8_t switchType, uint32_t reason);
/** Starts or stops the media server's recording (switchType the record type, value whether a summary is made;
 * reason is only logged). Posts SOLVANE_E_MSG_TYPE_SET_RTC_VIDEO_RECORD. A refused request is answered by
 * CONFCTRL_E_EVT_RECORD_CONF_RESULT (param1 the result, param2 the request value). The outcome is the same event
 * (param1 the result: 0 success, param2 switchType). Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_rtc_record_broadcast(uint32_t confHandle, uint32_t switchType, uint32_t reason, uint32_t value);
/** Starts or stops the AI recording of the conference. Posts SOLVANE_E_MSG_TYPE_SET_AI_CONF_RECORD. A refused
 * request is answered by CONFCTRL_E_EVT_AI_CONF_RECORD_RESULT (param1 the handle, param2 the result, body the
 * request value as a word). The outcome is the same event (param1 the handle, param2 the result: 0 success, body
 * switchType as a word). Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_ai_conf_record(uint32_t confHandle, uint8_t switchType);
/** Starts or stops the conference's live stream (switchType the live state). Posts
 * SOLVANE_E_MSG_TYPE_SET_VIDEO_MMR_LIVE. The outcome is CONFCTRL_E_EVT_MMR_LIVE_RESULT (param1 the result: 0
 * success, param2 switchType). Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_mmr_live(uint32_t confHandle, uint32_t switchType);
/** Allows an attendee to record locally (value 1) or withdraws it. Posts SOLVANE_E_MSG_TYPE_SET_ALLOW_CLIENT_RECORD.
 * A refused request is answered by CONFCTRL_E_EVT_ALLOW_ATTENDEE_RECORD_RESULT (param1 the handle, param2 the
 * result, body the request value as a word). The outcome is the same event (param1 the handle, param2 the result:
 * 0 success, body the 128-byte participant id then value as a word). Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_allow_attendee_record(uint32_t confHandle, const char *attendee, uint32_t value);
/** Sets the conference's local recording mode. Posts SOLVANE_E_MSG_TYPE_SET_CLIENT_RECORD_MODE. A refused request
 * is answered by CONFCTRL_E_EVT_SET_CLIENT_REC_MODE_RESULT (param1 the result, param2 the request value). The
 * outcome is the same event (param1 the result: 0 success, param2 mode). Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_client_record_mode(uint32_t confHandle, uint32_t mode);
/** Tells the server this client's local recording state (an audience member sends nothing). Posts
 * SOLVANE_E_MSG_TYPE_REPORT_CLIENT_RECORD_STATE. No event answers it. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_report_client_record_status(uint32_t confHandle, uint32_t state);
/** Asks the chair, or else a co-host, whose client supports it for permission to record locally. Posts
 * SOLVANE_E_MSG_TYPE_REQUEST_LOCAL_RECORD_PERMISSION. The outcome of the send is
 * CONFCTRL_E_EVT_REQUEST_LOCAL_RECORD_PERMISSION (param1 the handle, param2 the result: 0 success); when there is
 * no one to ask, CONFCTRL_E_EVT_REQUEST_LOCAL_RECORD_PERMISSION_PARAM_RESULT comes at once (param1 the code,
 * param2 0). Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_request_local_record_permission(uint32_t confHandle);
/** Asks the chair, or else a co-host, whose client supports it to start the cloud recording. Posts
 * SOLVANE_E_MSG_TYPE_REQUEST_START_CLOUD_RECORD. The outcome of the send is CONFCTRL_E_EVT_REQUEST_START_CLOUD_RECORD
 * (param1 the handle, param2 the result: 0 success); when there is no one to ask,
 * CONFCTRL_E_EVT_REQUEST_START_CLOUD_RECORD_PARAM_RESULT comes at once (param1 the code, param2 0). Returns at
 * once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_request_start_cloud_record(uint32_t confHandle);
/** Answers an attendee's request to record locally (participantID, answerType). Posts
 * SOLVANE_E_MSG_TYPE_ANSWER_LOCAL_RECORD_PERMISSION_REQUEST. The outcome is
 * CONFCTRL_E_EVT_HANDLE_ANSWER_LOCAL_RECORD_PERMISSION_REQUEST (param1 the handle, param2 the result: 0 success).
 * Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_answer_local_record_permission_request(uint32_t confHandle, const CONFCTRL_S_CUSTOM_TRANS_ANSWER *param);
/** Answers an attendee's request to start the cloud recording (participantID, answerType). Posts
 * SOLVANE_E_MSG_TYPE_ANSWER_START_CLOUD_RECORD_REQUEST. The outcome is
 * CONFCTRL_E_EVT_HANDLE_ANSWER_START_CLOUD_RECORD_REQUEST (param1 the handle, param2 the result: 0 success).
 * Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_answer_start_cloud_record_request(uint32_t confHandle, const CONFCTRL_S_CUSTOM_TRANS_ANSWER *param);

CONFCTRL_EXTERN_C_END

#endif
