/* Request exports of the conference lifecycle and of conference management.
 * Each checks its arguments (a null required pointer gives 414100002,
 * invalid content 1), copies them and queues the request; the result is
 * that of queueing (0 queued), the outcome comes later as an event. */
#ifndef CONFCTRL_API_CONF_H
#define CONFCTRL_API_CONF_H

#include <stdint.h>

#include "confctrl_export.h"
#include "confctrl_types.h"

CONFCTRL_EXTERN_C_BEGIN

/* ---- Lifecycle ---- */
/* Creates a conference handle (written to *confHandle) and asks for the conference. */
CONFCTRL_API uint32_t mav_confctrl_create_conf(const CONFCTRL_S_CREATE_CONF_PARAM *param, uint32_t *confHandle);
CONFCTRL_API uint32_t mav_confctrl_join_conf(const CONFCTRL_S_JOIN_CONF_PARAM *param);
CONFCTRL_API uint32_t mav_confctrl_query_conf_info_for_join(uint32_t confHandle, const CONFCTRL_S_QUERY_CONF_INFO_FOR_JOIN_PARAM *param);
/* Synchronous: returns when the worker has left (or after 6 s). */
CONFCTRL_API uint32_t mav_confctrl_leave_conf(const CONFCTRL_S_LEAVE_CONF_PARAM *param);
CONFCTRL_API uint32_t mav_confctrl_end_conf(uint32_t confHandle, uint32_t mode);
CONFCTRL_API uint32_t mav_confctrl_accept_conf(uint32_t confHandle, uint32_t bVideo, const CONFCTRL_S_ACCEPT_CONF_PARAM *param);
CONFCTRL_API uint32_t mav_confctrl_reject_conf(uint32_t confHandle, uint32_t reason);
CONFCTRL_API uint32_t mav_confctrl_pre_leaveconf(uint32_t confHandle, const CONFCTRL_S_PRE_LEAVE_CONF_PARAM *param);
CONFCTRL_API uint32_t mav_confctrl_answer_invite_join_conf(const ConfCtrlIncomingInfo *incommingInfo, uint32_t isAccept, uint32_t serverType);
CONFCTRL_API uint32_t mav_confctrl_process_invite_hangup_info(const CONFCTRL_S_INVITE_HANGUP_INFO *inviteHangupInfo);
CONFCTRL_API uint32_t mav_confctrl_close_auto_hangup(uint32_t confHandle);
CONFCTRL_API uint32_t mav_confctrl_report_joinconf(uint32_t confHandle, const CONFCTRL_S_JOIN_DEVICE_INFO *device_info);
CONFCTRL_API uint32_t mav_confctrl_report_join_mmrmedia(uint32_t confHandle, const CONFCTRL_S_JOIN_DEVICE_INFO *device_info);
CONFCTRL_API uint32_t mav_confctrl_ind_dev_status(uint32_t confHandle, uint32_t mute, uint32_t flag);
CONFCTRL_API uint32_t mav_confctrl_Apply_Refresh_Mmr(uint32_t confHandle, uint32_t reason);
CONFCTRL_API uint32_t mav_confctrl_set_local_confname(const char *conf_name);
CONFCTRL_API uint32_t mav_confctrl_participant_in_conf(const CONFCTRL_S_PARTICIPANT_IN_CONF_PARAM *param);
CONFCTRL_API uint32_t mav_confctrl_link_join_auth_conf(const CONFCTRL_S_LINK_JOIN_AUTH_PARAM *param);
CONFCTRL_API uint32_t mav_confctrl_get_link_conf_random(const CONFCTRL_S_LINK_CONF_RANDOM_PARAM *info_param);
CONFCTRL_API uint32_t mav_confctrl_query_user_token(const CONFCTRL_S_USER_TOKEN_PARAM *param);
CONFCTRL_API uint32_t mav_confctrl_clean_token(void);
CONFCTRL_API uint32_t mav_confctrl_set_anonymous_server_params(const ConfServerParam *param);

/* ---- Management ---- */
CONFCTRL_API uint32_t mav_confctrl_book_conf(const CONFCTRL_S_BOOK_CONF_PARAM *book_conf_info);
CONFCTRL_API uint32_t mav_confctrl_book_cycle_conf(const CONFCTRL_S_BOOK_CYCLE_CONF_PARAM *book_param);
CONFCTRL_API uint32_t mav_confctrl_modify_conf(const CONFCTRL_S_MODIFY_CONF_PARAM *modify_conf_info);
CONFCTRL_API uint32_t mav_confctrl_modify_cycle_conf(const CONFCTRL_S_MODIFY_CYCLE_CONF_PARAM *modify_param);
CONFCTRL_API uint32_t mav_confctrl_modify_sub_cycle_conf(const CONFCTRL_S_MODIFY_SUB_CYCLE_CONF_PARAM *modify_param);
CONFCTRL_API uint32_t mav_confctrl_cancel_cycle_conf(const CONFCTRL_S_CANCEL_CYCLE_CONF_PARAM *cancel_param);
CONFCTRL_API uint32_t mav_confctrl_cancel_sub_cycle_conf(const CONFCTRL_S_CANCEL_SUB_CYCLE_CONF_PARAM *cancel_param);
/* conferenceId: at most 15 characters. */
CONFCTRL_API uint32_t mav_confctrl_delete_conf(const char *id, uint32_t type);
/* pageSize at most 400. */
CONFCTRL_API uint32_t mav_confctrl_get_conf_info(const CONFCTRL_S_GET_CONF_INFO_PARAM *get_conf_info);
/* conferenceId at most 15 characters, password at most 191. */
CONFCTRL_API uint32_t mav_confctrl_get_conf_authinfo(const char *conferenceId, uint32_t reserved, const char *password);
/* conferenceId at most 127 characters, password at most 191. */
CONFCTRL_API uint32_t mav_confctrl_query_basic_conf_info(const char *conferenceId, const char *password);
CONFCTRL_API uint32_t mav_confctrl_query_history_conflist(uint64_t begin_time, uint64_t end_time);
CONFCTRL_API uint32_t mav_confctrl_query_history_conf_attendee(const char *confUuid);
CONFCTRL_API uint32_t mav_confctrl_query_history_conf_record_file(const char *confUuid);
CONFCTRL_API uint32_t mav_confctrl_get_vmr_list(const CONFCTRL_S_GET_VMR_LIST_PARAM *get_vmr_list);
CONFCTRL_API uint32_t mav_confctrl_change_vmr_info(const CONFCTRL_S_CHANGE_VMR_INFO_PARAM *param);

CONFCTRL_EXTERN_C_END

#endif
