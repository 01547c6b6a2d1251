/* Request exports of attendee, chair and recording control in a running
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
CONFCTRL_API uint32_t mav_confctrl_add_attendee(uint32_t confHandle, const CONFCTRL_S_ADD_ATTENDEE_PARAM *add_attendee_info);
CONFCTRL_API uint32_t mav_confctrl_add_attendee_with_pwd(const CONFCTRL_S_ADD_ATTENDEE_WITH_PWD_PARAM *param);
/* number and participantId: at most 127 characters each. */
CONFCTRL_API uint32_t mav_confctrl_remove_attendee(uint32_t confHandle, const char *number, const char *participantId);
CONFCTRL_API uint32_t mav_confctrl_hang_up_attendee(uint32_t confHandle, const char *attendee);
CONFCTRL_API uint32_t mav_confctrl_mute_attendee(uint32_t confHandle, const char *attendee, uint32_t bMute);
CONFCTRL_API uint32_t mav_confctrl_mute_conf(uint32_t confHandle, const CONFCTRL_S_MUTE_CONF_PARAM *mute_info);
CONFCTRL_API uint32_t mav_confctrl_modify_ummute(uint32_t confHandle, uint32_t switchType);
CONFCTRL_API uint32_t mav_confctrl_handup(uint32_t confHandle, uint32_t handUp, const char *attendee);
CONFCTRL_API uint32_t mav_confctrl_broadcast_attendee(uint32_t confHandle, const char *attendee, uint32_t broadcast);
CONFCTRL_API uint32_t mav_confctrl_broadcast_aux_pic(uint32_t confHandle, const char *attendee, uint32_t broadcast);
CONFCTRL_API uint32_t mav_confctrl_broadcast_multi_picture(uint32_t confHandle, uint32_t value1, uint32_t value2);
CONFCTRL_API uint32_t mav_confctrl_roll_call_attendee(uint32_t confHandle, const char *attendee);
CONFCTRL_API uint32_t mav_confctrl_call_secondary_dialing(uint32_t confHandle, const char *attendee, uint32_t value);
CONFCTRL_API uint32_t mav_confctrl_report_telcall_state(uint32_t confHandle, uint32_t state);
CONFCTRL_API uint32_t mav_confctrl_report_audio_state(uint32_t confHandle, uint32_t state);
CONFCTRL_API uint32_t mav_confctrl_invite_open_camera(uint32_t confHandle, const char *pid, uint32_t value);
CONFCTRL_API uint32_t mav_confctrl_refuse_open_camera(uint32_t confHandle, const char *inviter_pid);
CONFCTRL_API uint32_t mav_confctrl_refuse_open_mic(uint32_t confHandle, const char *inviter_pid);
CONFCTRL_API uint32_t mav_confctrl_set_camera_permission(uint32_t confHandle, uint32_t permission);
CONFCTRL_API uint32_t mav_confctrl_allow_attendee_open_camera(uint32_t confHandle, uint32_t allow);
CONFCTRL_API uint32_t mav_confctrl_notice_camera_state(uint32_t confHandle, uint32_t switchType);
CONFCTRL_API uint32_t mav_confctrl_get_data_conf_param(uint32_t confHandle, uint32_t value);

/* ---- Conference settings ---- */
CONFCTRL_API uint32_t mav_confctrl_lockconf(uint32_t confHandle, uint32_t lock);
CONFCTRL_API uint32_t mav_confctrl_set_chat_permission(uint32_t confHandle, uint32_t bMute);
CONFCTRL_API uint32_t mav_confctrl_set_auto_mute(uint32_t confHandle, uint32_t type, uint32_t value);
CONFCTRL_API uint32_t mav_confctrl_pause_conf(uint32_t confHandle, uint32_t pause);
CONFCTRL_API uint32_t mav_confctrl_set_extend_conf_duration(uint32_t confHandle, uint32_t value1, uint32_t value2);
CONFCTRL_API uint32_t mav_confctrl_set_music_mode(uint32_t confHandle, uint32_t enable);
/* customInfo: required, at most 2047 bytes. */
CONFCTRL_API uint32_t mav_confctrl_set_custom_info(uint32_t confHandle, const char *customInfo);

/* ---- Chair and roles ---- */
/* password at most 191 characters, participantId at most 127. */
CONFCTRL_API uint32_t mav_confctrl_request_chairman(uint32_t confHandle, const char *password, const char *participantId);
CONFCTRL_API uint32_t mav_confctrl_release_chairman(uint32_t confHandle, const char *number);
CONFCTRL_API uint32_t mav_confctrl_transfer_chairman(uint32_t confHandle, const char *attendee);
CONFCTRL_API uint32_t mav_confctrl_retrieve_chairman(uint32_t confHandle, const char *attendee);
CONFCTRL_API uint32_t mav_confctrl_set_cohost(uint32_t confHandle, const char *attendee, uint32_t is_set_cohost);
CONFCTRL_API uint32_t mav_confctrl_switch_role_by_chairman(uint32_t confHandle, const CONFCTRL_S_SWITCH_ROLE_PARAM *infoParam);
CONFCTRL_API uint32_t mav_confctrl_rename_site(const CONFCTRL_S_RENAME_SITE_PARAM *param);
/* participantId at most 127 characters, name at most 255. */
CONFCTRL_API uint32_t mav_confctrl_chairman_rename(uint32_t confHandle, const char *participantId, const char *name, uint32_t flag);
CONFCTRL_API uint32_t mav_confctrl_allow_attendee_rename(uint32_t confHandle, uint32_t isAllow);

/* ---- Recording and live streaming ---- */
/* Only the low byte of switchType is used; reason is only logged. */
CONFCTRL_API uint32_t mav_confctrl_record_broadcast(uint32_t confHandle, uint8_t switchType, uint32_t reason);
CONFCTRL_API uint32_t mav_confctrl_rtc_record_broadcast(uint32_t confHandle, uint32_t switchType, uint32_t reason, uint32_t value);
CONFCTRL_API uint32_t mav_confctrl_set_ai_conf_record(uint32_t confHandle, uint8_t switchType);
CONFCTRL_API uint32_t mav_confctrl_mmr_live(uint32_t confHandle, uint32_t switchType);
CONFCTRL_API uint32_t mav_confctrl_allow_attendee_record(uint32_t confHandle, const char *attendee, uint32_t value);
CONFCTRL_API uint32_t mav_confctrl_set_client_record_mode(uint32_t confHandle, uint32_t mode);
CONFCTRL_API uint32_t mav_confctrl_report_client_record_status(uint32_t confHandle, uint32_t state);
CONFCTRL_API uint32_t mav_confctrl_request_local_record_permission(uint32_t confHandle);
CONFCTRL_API uint32_t mav_confctrl_request_start_cloud_record(uint32_t confHandle);
CONFCTRL_API uint32_t mav_confctrl_answer_local_record_permission_request(uint32_t confHandle, const CONFCTRL_S_CUSTOM_TRANS_ANSWER *param);
CONFCTRL_API uint32_t mav_confctrl_answer_start_cloud_record_request(uint32_t confHandle, const CONFCTRL_S_CUSTOM_TRANS_ANSWER *param);

CONFCTRL_EXTERN_C_END

#endif
