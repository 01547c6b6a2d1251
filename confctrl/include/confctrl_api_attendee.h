/** @file
 * Request exports of attendee, chair and recording control in a running
 * conference. The first parameter is the conference handle where there is
 * one. Each checks its arguments (a null required pointer gives 414100002,
 * invalid content 1) and queues the command; the result is that of
 * queueing, the outcome comes later as the command's result event. */
#ifndef CONFCTRL_API_ATTENDEE_H
#define CONFCTRL_API_ATTENDEE_H

#include <stdint.h>

#include "confctrl_export.h"
#include "confctrl_types.h"

CONFCTRL_EXTERN_C_BEGIN

/* ---- Attendees ---- */
/** Request: add attendee. Posts SOLVANE_E_MSG_TYPE_ADD_ATTENDEE. A refused request is answered by
 * CONFCTRL_E_EVT_ADD_ATTENDEE_RESULT (param1 the handle, param2 the result). Returns at once 0 when queued,
 * 414100002 for a null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_add_attendee(uint32_t confHandle, const CONFCTRL_S_ADD_ATTENDEE_PARAM *add_attendee_info);
/** Request: add attendee with pwd. Posts SOLVANE_E_MSG_TYPE_ADD_ATTENDEE_WITH_PWD. Returns at once 0 when queued,
 * 414100002 for a null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_add_attendee_with_pwd(const CONFCTRL_S_ADD_ATTENDEE_WITH_PWD_PARAM *param);
/** number and participantId: at most 127 characters each.
 * Posts SOLVANE_E_MSG_TYPE_REMOVE_ATTENDEE. A refused request is answered by CONFCTRL_E_EVT_DEL_ATTENDEE_RESULT
 * (param1 the handle, param2 the result, body the request text). Returns at once 0 when queued, 414100002 for a
 * null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_remove_attendee(uint32_t confHandle, const char *number, const char *participantId);
/** Request: hang up attendee. Posts SOLVANE_E_MSG_TYPE_HANGUP_ATTENDEE. A refused request is answered by
 * CONFCTRL_E_EVT_HANGUP_ATTENDEE_RESULT (param1 the handle, param2 the result, body the request text). Returns at
 * once 0 when queued, 414100002 for a null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_hang_up_attendee(uint32_t confHandle, const char *attendee);
/** Request: mute attendee. Posts SOLVANE_E_MSG_TYPE_MUTE_ATTENNEE. A refused request is answered by
 * CONFCTRL_E_EVT_MUTE_ATTENDEE_RESULT (param1 the handle, param2 the result). Returns at once 0 when queued,
 * 414100002 for a null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_mute_attendee(uint32_t confHandle, const char *attendee, uint32_t bMute);
/** Request: mute conf. Posts SOLVANE_E_MSG_TYPE_MUTE_CONF. A refused request is answered by
 * CONFCTRL_E_EVT_MUTE_CONF_RESULT (param1 the handle, param2 the result, body the first word of the request).
 * Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_mute_conf(uint32_t confHandle, const CONFCTRL_S_MUTE_CONF_PARAM *mute_info);
/** Request: modify ummute. Posts SOLVANE_E_MSG_TYPE_MODIFY_UNMUTE. A refused request is answered by
 * CONFCTRL_E_EVT_MODIFY_UNMUTE_RESULT (param1 the result, param2 the request value). Returns at once 0 when
 * queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_modify_ummute(uint32_t confHandle, uint32_t switchType);
/** Request: handup. Posts SOLVANE_E_MSG_TYPE_HANDUP. A refused request is answered by CONFCTRL_E_EVT_HANDUP_RESULT
 * (param1 the handle, param2 the result, body the request value as a word). Returns at once 0 when queued,
 * 414100002 for a null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_handup(uint32_t confHandle, uint32_t handUp, const char *attendee);
/** Request: broadcast attendee. Posts SOLVANE_E_MSG_TYPE_BOARDCAST_ATTENDEE. Returns at once 0 when queued,
 * 414100002 for a null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_broadcast_attendee(uint32_t confHandle, const char *attendee, uint32_t broadcast);
/** Request: broadcast aux pic. Posts SOLVANE_E_MSG_TYPE_BROADCAST_AUX_PIC. Returns at once 0 when queued, 414100002
 * for a null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_broadcast_aux_pic(uint32_t confHandle, const char *attendee, uint32_t broadcast);
/** Request: broadcast multi picture. Posts SOLVANE_E_MSG_TYPE_BROADCAST_MULTI_PICTURE. Returns at once 0 when
 * queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_broadcast_multi_picture(uint32_t confHandle, uint32_t value1, uint32_t value2);
/** Request: roll call attendee. Posts SOLVANE_E_MSG_TYPE_ROLL_CALL_ATTENDEE. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_roll_call_attendee(uint32_t confHandle, const char *attendee);
/** Request: call secondary dialing. Posts SOLVANE_E_MSG_TYPE_CALL_SECONDARY_DIALING. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_call_secondary_dialing(uint32_t confHandle, const char *attendee, uint32_t value);
/** Request: report telcall state. Posts SOLVANE_E_MSG_TYPE_REPORT_TELCALL_STATUS. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_report_telcall_state(uint32_t confHandle, uint32_t state);
/** Request: report audio state. Posts SOLVANE_E_MSG_TYPE_REPORT_AUDIO_STATE. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_report_audio_state(uint32_t confHandle, uint32_t state);
/** Request: invite open camera. Posts SOLVANE_E_MSG_TYPE_INVITE_OPEN_CAMERA. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_invite_open_camera(uint32_t confHandle, const char *pid, uint32_t value);
/** Request: refuse open camera. Posts SOLVANE_E_MSG_TYPE_REFUSE_OPEN_CAMERA. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_refuse_open_camera(uint32_t confHandle, const char *inviter_pid);
/** Request: refuse open mic. Posts SOLVANE_E_MSG_TYPE_REFUSE_OPEN_MIC. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_refuse_open_mic(uint32_t confHandle, const char *inviter_pid);
/** Request: set camera permission. Posts SOLVANE_E_MSG_TYPE_SET_CAMERA_PERMISSION. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_camera_permission(uint32_t confHandle, uint32_t permission);
/** Request: allow attendee open camera. Posts SOLVANE_E_MSG_TYPE_ALLOW_ATTENDEE_OPEN_CAMERA. Returns at once 0 when
 * queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_allow_attendee_open_camera(uint32_t confHandle, uint32_t allow);
/** Request: notice camera state. Posts SOLVANE_E_MSG_TYPE_NOTICE_CAMERA_STATE. A refused request is answered by
 * CONFCTRL_E_EVT_NOTICE_CAMERA_STATE_RESULT (param1 the result, param2 0). Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_notice_camera_state(uint32_t confHandle, uint32_t switchType);
/** Request: get data conf param. Posts SOLVANE_E_MSG_TYPE_REQUEST_DATA_CONF_PARAM. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_get_data_conf_param(uint32_t confHandle, uint32_t value);

/* ---- Conference settings ---- */
/** Request: lockconf. Posts SOLVANE_E_MSG_TYPE_LOCK_CONF. A refused request is answered by
 * CONFCTRL_E_EVT_LOCK_CONF_RESULT (param1 the handle, param2 the result, body the request value as a word).
 * Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_lockconf(uint32_t confHandle, uint32_t lock);
/** Request: set chat permission. Posts SOLVANE_E_MSG_TYPE_SET_CHAT_PERMISSION. A refused request is answered by
 * CONFCTRL_E_EVT_SET_CHAT_PERMISSION_RESULT (param1 the handle, param2 the result, body the request value as a
 * word). Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_chat_permission(uint32_t confHandle, uint32_t bMute);
/** Request: set auto mute. Posts SOLVANE_E_MSG_TYPE_SET_AUTO_MUTE. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_auto_mute(uint32_t confHandle, uint32_t type, uint32_t value);
/** Request: pause conf. Posts SOLVANE_E_MSG_TYPE_PAUSE_CONF. A refused request is answered by
 * CONFCTRL_E_EVT_PAUSE_CONF_RESULT (param1 the handle, param2 the result, body the request value as a word).
 * Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_pause_conf(uint32_t confHandle, uint32_t pause);
/** Request: set extend conf duration. Posts SOLVANE_E_MSG_TYPE_EXTEND_CONF_DURATION. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_extend_conf_duration(uint32_t confHandle, uint32_t value1, uint32_t value2);
/** Request: set music mode. Posts SOLVANE_E_MSG_TYPE_SET_MUSIC_MODE. A refused request is answered by
 * CONFCTRL_E_EVT_SET_MUSIC_MODE (param1 the handle, param2 the result, body the request value as a word). Returns
 * at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_music_mode(uint32_t confHandle, uint32_t enable);
/** customInfo: required, at most 2047 bytes.
 * Posts SOLVANE_E_MSG_TYPE_SET_CUSTOM_INFO. Returns at once 0 when queued, 414100002 for a null argument, 1 for
 * invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_custom_info(uint32_t confHandle, const char *customInfo);

/* ---- Chair and roles ---- */
/** password at most 191 characters, participantId at most 127.
 * Posts SOLVANE_E_MSG_TYPE_REQUEST_CHAIRMAN. Returns at once 0 when queued, 414100002 for a null argument, 1 for
 * invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_request_chairman(uint32_t confHandle, const char *password, const char *participantId);
/** Request: release chairman. Posts SOLVANE_E_MSG_TYPE_RELEASE_CHAIRMAN. Returns at once 0 when queued, 414100002
 * for a null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_release_chairman(uint32_t confHandle, const char *number);
/** Request: transfer chairman. Posts SOLVANE_E_MSG_TYPE_TRANSFER_CHAIRMAN. Returns at once 0 when queued, 414100002
 * for a null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_transfer_chairman(uint32_t confHandle, const char *attendee);
/** Request: retrieve chairman. Posts SOLVANE_E_MSG_TYPE_RETRIEVE_CHAIRMAN. Returns at once 0 when queued, 414100002
 * for a null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_retrieve_chairman(uint32_t confHandle, const char *attendee);
/** Request: set cohost. Posts SOLVANE_E_MSG_TYPE_SET_COHOST. Returns at once 0 when queued, 414100002 for a null
 * argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_cohost(uint32_t confHandle, const char *attendee, uint32_t is_set_cohost);
/** Request: switch role by chairman. Posts SOLVANE_E_MSG_TYPE_SWITCH_ROLE_BY_CHAIRMAN. A refused request is
 * answered by CONFCTRL_E_EVT_SWITCH_ROLE_BY_CHAIRMAN_RESULT (param1 the handle, param2 the result, body the
 * request record). Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_switch_role_by_chairman(uint32_t confHandle, const CONFCTRL_S_SWITCH_ROLE_PARAM *infoParam);
/** Request: rename site. Posts SOLVANE_E_MSG_TYPE_RENAME_SITE. A refused request is answered by
 * CONFCTRL_E_EVT_RENAME_SITE_RESULT (param1 the result, param2 the last word of the request). Returns at once 0
 * when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_rename_site(const CONFCTRL_S_RENAME_SITE_PARAM *param);
/** participantId at most 127 characters, name at most 255.
 * Posts SOLVANE_E_MSG_TYPE_CHAIRMAN_RENAME. A refused request is answered by CONFCTRL_E_EVT_CHAIRMAN_RENAME_RESULT
 * (param1 the result, param2 the last word of the request). Returns at once 0 when queued, 414100002 for a null
 * argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_chairman_rename(uint32_t confHandle, const char *participantId, const char *name, uint32_t flag);
/** Request: allow attendee rename. Posts SOLVANE_E_MSG_TYPE_IS_ALLOW_RENAME. A refused request is answered by
 * CONFCTRL_E_EVT_ALLOW_ATTENDEE_RENAME_RESULT (param1 the result, param2 0). Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_allow_attendee_rename(uint32_t confHandle, uint32_t isAllow);

/* ---- Recording and live streaming ---- */
/** Only the low byte of switchType is used; reason is only logged.
 * Posts SOLVANE_E_MSG_TYPE_SET_VIDEO_RECORD. A refused request is answered by CONFCTRL_E_EVT_RECORD_CONF_RESULT
 * (param1 the result, param2 the request value). Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_record_broadcast(uint32_t confHandle, uint8_t switchType, uint32_t reason);
/** Request: rtc record broadcast. Posts SOLVANE_E_MSG_TYPE_SET_RTC_VIDEO_RECORD. A refused request is answered by
 * CONFCTRL_E_EVT_RECORD_CONF_RESULT (param1 the result, param2 the request value). Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_rtc_record_broadcast(uint32_t confHandle, uint32_t switchType, uint32_t reason, uint32_t value);
/** Request: set ai conf record. Posts SOLVANE_E_MSG_TYPE_SET_AI_CONF_RECORD. A refused request is answered by
 * CONFCTRL_E_EVT_AI_CONF_RECORD_RESULT (param1 the handle, param2 the result, body the request value as a word).
 * Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_ai_conf_record(uint32_t confHandle, uint8_t switchType);
/** Request: mmr live. Posts SOLVANE_E_MSG_TYPE_SET_VIDEO_MMR_LIVE. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_mmr_live(uint32_t confHandle, uint32_t switchType);
/** Request: allow attendee record. Posts SOLVANE_E_MSG_TYPE_SET_ALLOW_CLIENT_RECORD. A refused request is answered
 * by CONFCTRL_E_EVT_ALLOW_ATTENDEE_RECORD_RESULT (param1 the handle, param2 the result, body the request value as
 * a word). Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_allow_attendee_record(uint32_t confHandle, const char *attendee, uint32_t value);
/** Request: set client record mode. Posts SOLVANE_E_MSG_TYPE_SET_CLIENT_RECORD_MODE. A refused request is answered
 * by CONFCTRL_E_EVT_SET_CLIENT_REC_MODE_RESULT (param1 the result, param2 the request value). Returns at once 0
 * when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_client_record_mode(uint32_t confHandle, uint32_t mode);
/** Request: report client record status. Posts SOLVANE_E_MSG_TYPE_REPORT_CLIENT_RECORD_STATE. Returns at once 0
 * when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_report_client_record_status(uint32_t confHandle, uint32_t state);
/** Request: request local record permission. Posts SOLVANE_E_MSG_TYPE_REQUEST_LOCAL_RECORD_PERMISSION. Returns at
 * once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_request_local_record_permission(uint32_t confHandle);
/** Request: request start cloud record. Posts SOLVANE_E_MSG_TYPE_REQUEST_START_CLOUD_RECORD. Returns at once 0 when
 * queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_request_start_cloud_record(uint32_t confHandle);
/** Request: answer local record permission request. Posts
 * SOLVANE_E_MSG_TYPE_ANSWER_LOCAL_RECORD_PERMISSION_REQUEST. Returns at once 0 when queued, 414100002 for a null
 * argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_answer_local_record_permission_request(uint32_t confHandle, const CONFCTRL_S_CUSTOM_TRANS_ANSWER *param);
/** Request: answer start cloud record request. Posts SOLVANE_E_MSG_TYPE_ANSWER_START_CLOUD_RECORD_REQUEST. Returns
 * at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_answer_start_cloud_record_request(uint32_t confHandle, const CONFCTRL_S_CUSTOM_TRANS_ANSWER *param);

CONFCTRL_EXTERN_C_END

#endif
