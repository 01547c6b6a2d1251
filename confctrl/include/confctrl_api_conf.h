/** @file
 * Request exports of the conference lifecycle and of conference management.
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
/** Creates a conference handle (written to *confHandle) and asks for the conference.
 * Posts SOLVANE_E_MSG_TYPE_CREATE_CONF. Returns at once 0 when queued, 414100002 for a null argument.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_create_conf(const CONFCTRL_S_CREATE_CONF_PARAM *param, uint32_t *confHandle);
/** Request: join conf. Posts SOLVANE_E_MSG_TYPE_JOIN_CONF. Returns at once 0 when queued, 414100002 for a null
 * argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_join_conf(const CONFCTRL_S_JOIN_CONF_PARAM *param);
/** Request: query conf info for join. Posts SOLVANE_E_MSG_TYPE_QUERY_CONF_INFO_FOR_JOIN. Returns at once 0 when
 * queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_query_conf_info_for_join(uint32_t confHandle, const CONFCTRL_S_QUERY_CONF_INFO_FOR_JOIN_PARAM *param);
/** Synchronous: returns when the worker has left (or after 6 s).
 * Posts SOLVANE_E_MSG_TYPE_LEAVE_CONF. Returns at once 0 when queued, 414100002 for a null argument. Synchronous. */
CONFCTRL_API uint32_t mav_confctrl_leave_conf(const CONFCTRL_S_LEAVE_CONF_PARAM *param);
/** Request: end conf. Posts SOLVANE_E_MSG_TYPE_END_CONF. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_end_conf(uint32_t confHandle, uint32_t mode);
/** Request: accept conf. Posts SOLVANE_E_MSG_TYPE_ACCEPT. Returns at once 0 when queued, 414100002 for a null
 * argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_accept_conf(uint32_t confHandle, uint32_t bVideo, const CONFCTRL_S_ACCEPT_CONF_PARAM *param);
/** Request: reject conf. Posts SOLVANE_E_MSG_TYPE_REJECT. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_reject_conf(uint32_t confHandle, uint32_t reason);
/** Request: pre leaveconf. Posts SOLVANE_E_MSG_TYPE_PRE_LEAVE_CONF. Returns at once 0 when queued, 414100002 for a
 * null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_pre_leaveconf(uint32_t confHandle, const CONFCTRL_S_PRE_LEAVE_CONF_PARAM *param);
/** Request: answer invite join conf. Posts SOLVANE_E_MSG_TYPE_ANSWER_INVITE_JOIN_CONF. Returns at once 0 when
 * queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_answer_invite_join_conf(const ConfCtrlIncomingInfo *incommingInfo, uint32_t isAccept, uint32_t serverType);
/** Request: process invite hangup info. Posts SOLVANE_E_MSG_TYPE_PROCESS_INVITE_HANGUP_INFO. Returns at once 0 when
 * queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_process_invite_hangup_info(const CONFCTRL_S_INVITE_HANGUP_INFO *inviteHangupInfo);
/** Request: close auto hangup. Posts SOLVANE_E_MSG_TYPE_CLOSE_AUTO_HANGUP. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_close_auto_hangup(uint32_t confHandle);
/** Request: report joinconf. Posts SOLVANE_E_MSG_TYPE_JOINCONF_IND. Returns at once 0 when queued, 414100002 for a
 * null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_report_joinconf(uint32_t confHandle, const CONFCTRL_S_JOIN_DEVICE_INFO *device_info);
/** Request: report join mmrmedia. Posts SOLVANE_E_MSG_TYPE_JOIN_MMRMEDIA_IND. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_report_join_mmrmedia(uint32_t confHandle, const CONFCTRL_S_JOIN_DEVICE_INFO *device_info);
/** Request: ind dev status. Posts SOLVANE_E_MSG_TYPE_ATTENDEE_IND. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_ind_dev_status(uint32_t confHandle, uint32_t mute, uint32_t flag);
/** Request: Apply Refresh Mmr. Posts SOLVANE_E_MSG_TYPE_APPLY_REFRESH_MMR. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_Apply_Refresh_Mmr(uint32_t confHandle, uint32_t reason);
/** Request: set local confname. Posts SOLVANE_E_MSG_TYPE_SET_CONF_NAME. Returns at once 0 when queued, 414100002
 * for a null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_local_confname(const char *conf_name);
/** Request: participant in conf. Posts SOLVANE_E_MSG_TYPE_PARTICIPANT_IN_CONF. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_participant_in_conf(const CONFCTRL_S_PARTICIPANT_IN_CONF_PARAM *param);
/** Request: link join auth conf. Posts SOLVANE_E_MSG_TYPE_LINK_JOIN_AUTH_CONF. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_link_join_auth_conf(const CONFCTRL_S_LINK_JOIN_AUTH_PARAM *param);
/** Request: get link conf random. Posts SOLVANE_E_MSG_TYPE_GET_LINK_CONF_RANDOM. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_get_link_conf_random(const CONFCTRL_S_LINK_CONF_RANDOM_PARAM *info_param);
/** Request: query user token. Posts SOLVANE_E_MSG_TYPE_QUERY_USER_TOKEN. Returns at once 0 when queued, 414100002
 * for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_query_user_token(const CONFCTRL_S_USER_TOKEN_PARAM *param);
/** Request: clean token. Posts SOLVANE_E_MSG_TYPE_CLEAN_TOKEN. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_clean_token(void);
/** Request: set anonymous server params. Posts SOLVANE_E_MSG_TYPE_ANONYMOUSE_SET_SERVER_PARAM. Returns at once 0
 * when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_anonymous_server_params(const ConfServerParam *param);

/* ---- Management ---- */
/** Request: book conf. Posts SOLVANE_E_MSG_TYPE_BOOK_CONF. Returns at once 0 when queued, 414100002 for a null
 * argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_book_conf(const CONFCTRL_S_BOOK_CONF_PARAM *book_conf_info);
/** Request: book cycle conf. Posts SOLVANE_E_MSG_TYPE_BOOK_CYCLE_CONF. Returns at once 0 when queued, 414100002 for
 * a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_book_cycle_conf(const CONFCTRL_S_BOOK_CYCLE_CONF_PARAM *book_param);
/** Request: modify conf. Posts SOLVANE_E_MSG_TYPE_MODIFY_CONF. Returns at once 0 when queued, 414100002 for a null
 * argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_modify_conf(const CONFCTRL_S_MODIFY_CONF_PARAM *modify_conf_info);
/** Request: modify cycle conf. Posts SOLVANE_E_MSG_TYPE_MODIFY_CYCLE_CONF. Returns at once 0 when queued, 414100002
 * for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_modify_cycle_conf(const CONFCTRL_S_MODIFY_CYCLE_CONF_PARAM *modify_param);
/** Request: modify sub cycle conf. Posts SOLVANE_E_MSG_TYPE_MODIFY_SUB_CYCLE_CONF. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_modify_sub_cycle_conf(const CONFCTRL_S_MODIFY_SUB_CYCLE_CONF_PARAM *modify_param);
/** Request: cancel cycle conf. Posts SOLVANE_E_MSG_TYPE_CANCEL_CYCLE_CONF. Returns at once 0 when queued, 414100002
 * for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_cancel_cycle_conf(const CONFCTRL_S_CANCEL_CYCLE_CONF_PARAM *cancel_param);
/** Request: cancel sub cycle conf. Posts SOLVANE_E_MSG_TYPE_CANCEL_SUB_CYCLE_CONF. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_cancel_sub_cycle_conf(const CONFCTRL_S_CANCEL_SUB_CYCLE_CONF_PARAM *cancel_param);
/** conferenceId: at most 15 characters.
 * Posts SOLVANE_E_MSG_TYPE_SET_DELETE_CONF. Returns at once 0 when queued, 414100002 for a null argument, 1 for
 * invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_delete_conf(const char *id, uint32_t type);
/** pageSize at most 400.
 * Posts SOLVANE_E_MSG_TYPE_GET_CONF_INFO. Returns at once 0 when queued, 414100002 for a null argument, 1 for
 * invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_get_conf_info(const CONFCTRL_S_GET_CONF_INFO_PARAM *get_conf_info);
/** conferenceId at most 15 characters, password at most 191.
 * Posts SOLVANE_E_MSG_TYPE_GET_CONF_AUTHTYPE. Returns at once 0 when queued, 414100002 for a null argument, 1 for
 * invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_get_conf_authinfo(const char *conferenceId, uint32_t reserved, const char *password);
/** conferenceId at most 127 characters, password at most 191.
 * Posts SOLVANE_E_MSG_TYPE_QUERY_BASIC_CONF_INFO. Returns at once 0 when queued, 414100002 for a null argument, 1
 * for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_query_basic_conf_info(const char *conferenceId, const char *password);
/** Request: query history conflist. Posts SOLVANE_E_MSG_TYPE_QUERY_HISTORY_CONFLIST. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_query_history_conflist(uint64_t begin_time, uint64_t end_time);
/** Request: query history conf attendee. Posts SOLVANE_E_MSG_TYPE_QUERY_HISTORY_CONF_ATTENDEE. Returns at once 0
 * when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_query_history_conf_attendee(const char *confUuid);
/** Request: query history conf record file. Posts SOLVANE_E_MSG_TYPE_QUERY_HISTORY_CONF_RECORD_FILE. Returns at
 * once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_query_history_conf_record_file(const char *confUuid);
/** Request: get vmr list. Posts SOLVANE_E_MSG_TYPE_GET_VMR_LIST. Returns at once 0 when queued, 414100002 for a
 * null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_get_vmr_list(const CONFCTRL_S_GET_VMR_LIST_PARAM *get_vmr_list);
/** Request: change vmr info. Posts SOLVANE_E_MSG_TYPE_CHANGE_VMR_INFO. Returns at once 0 when queued, 414100002 for
 * a null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_change_vmr_info(const CONFCTRL_S_CHANGE_VMR_INFO_PARAM *param);

CONFCTRL_EXTERN_C_END

#endif
