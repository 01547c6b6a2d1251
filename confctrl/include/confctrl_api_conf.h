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
 * Asynchronous. The outcome is CONFCTRL_E_EVT_CREATE_CONF_RESULT (param1 the handle, param2 the result: 0
 * success, with a CONFCTRL_S_CREATE_CONF_RESULT body); a failed creation drops the handle. */
CONFCTRL_API uint32_t mav_confctrl_create_conf(const CONFCTRL_S_CREATE_CONF_PARAM *param, uint32_t *confHandle);
/** Asks the server to join the client to param's conference, on param's handle when it is the conference in
 * use, else on a new one. Posts SOLVANE_E_MSG_TYPE_JOIN_CONF. Returns at once 0 when queued, 414100002 for a null
 * argument. Asynchronous. The outcome is CONFCTRL_E_EVT_JOIN_CONF_RESULT (param1 the handle, param2 the result: 0
 * success; body CONFCTRL_S_JOIN_CONF_RESULT); a join that could not be sent ends there too. */
CONFCTRL_API uint32_t mav_confctrl_join_conf(const CONFCTRL_S_JOIN_CONF_PARAM *param);
/** Asks the control server how a conference is to be joined (its mode and password), on confHandle when
 * it is the conference in use, else on a new record. Posts SOLVANE_E_MSG_TYPE_QUERY_CONF_INFO_FOR_JOIN. Returns at
 * once 0 when queued, 414100002 for a null argument. Asynchronous. The outcome is
 * CONFCTRL_E_EVT_QUERY_CONF_INFO_FOR_JOIN_RESULT (param1 the result: 0 success; body
 * CONFCTRL_S_QUERY_CONF_INFO_FOR_JOIN_RESULT on an answer). */
CONFCTRL_API uint32_t mav_confctrl_query_conf_info_for_join(uint32_t confHandle, const CONFCTRL_S_QUERY_CONF_INFO_FOR_JOIN_PARAM *param);
/** Tells the server the client leaves param's conference and drops its record (handle 0: every record).
 * Posts SOLVANE_E_MSG_TYPE_LEAVE_CONF. Synchronous: it waits (at most 6 s) for the worker to leave, and the
 * return value is the outcome: 0 once the worker has handled it, 414100002 at once for a null argument,
 * 414100003 when the worker did not answer within the wait. No event follows. May be called from the event
 * callback. */
CONFCTRL_API uint32_t mav_confctrl_leave_conf(const CONFCTRL_S_LEAVE_CONF_PARAM *param);
/** Asks the server to end the conference for everyone (mode as given) and drops its record.
 * Posts SOLVANE_E_MSG_TYPE_END_CONF. Returns at once 0 when queued. Asynchronous. The outcome is
 * CONFCTRL_E_EVT_END_CONF_RESULT, posted once the command is sent (param1 the handle, param2 the result: 0 sent,
 * an error when there is no such conference or the link is down); the server's own answer is not awaited. */
CONFCTRL_API uint32_t mav_confctrl_end_conf(uint32_t confHandle, uint32_t mode);
/** Accepts an incoming invitation on its handle: the module only checks that the conference exists; bVideo and
 * param are not read (the join's own camera state decides the video). The join itself is mav_confctrl_join_conf.
 * Posts SOLVANE_E_MSG_TYPE_ACCEPT. Returns at once 0 when queued, 414100002 for
 * a null argument. Asynchronous. No event answers it. */
CONFCTRL_API uint32_t mav_confctrl_accept_conf(uint32_t confHandle, uint32_t bVideo, const CONFCTRL_S_ACCEPT_CONF_PARAM *param);
/** Refuses the invitation of the conference on confHandle ("INVITETOJOIN" to the server for an RTC
 * conference); reason is read as whether to drop the record (non-zero: drop it), and the server is told a plain
 * rejection whatever it is. Posts SOLVANE_E_MSG_TYPE_REJECT. Returns at once 0
 * when queued. Asynchronous. No event answers it; the refusal is sent without awaiting an answer. */
CONFCTRL_API uint32_t mav_confctrl_reject_conf(uint32_t confHandle, uint32_t reason);
/** Announces to the server that the client is about to leave the conference (param's leave type) and asks
 * where it goes next. Posts SOLVANE_E_MSG_TYPE_PRE_LEAVE_CONF. Returns at once 0 when queued, 414100002 for a
 * null argument. Asynchronous. The outcome is CONFCTRL_E_EVT_CONFCTRL_PRE_LEAVECONF_RESULT (parameters 0; body
 * CONFCTRL_S_PRE_LEAVE_CONF_RESULT, its result field 0 success). */
CONFCTRL_API uint32_t mav_confctrl_pre_leaveconf(uint32_t confHandle, const CONFCTRL_S_PRE_LEAVE_CONF_PARAM *param);
/** Answers an invitation pushed by the server: accepted, it makes a conference record for it and tells the
 * server the invitation is taken; refused, it answers busy. Posts SOLVANE_E_MSG_TYPE_ANSWER_INVITE_JOIN_CONF.
 * Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. An accepted invitation is answered
 * by CONFCTRL_E_EVT_CONF_INCOMING_IND (param1 the new handle, param2 serverType for a non-RTC invitation, else 0;
 * body ConfCtrlIncomingInfo); an accepted invitation whose conference already has a record ends in the same event
 * with param1 0 (no handle), param2 the refusal's code and no body (as does any refusal on the worker); a refusal gets no event. */
CONFCTRL_API uint32_t mav_confctrl_answer_invite_join_conf(const ConfCtrlIncomingInfo *incommingInfo, uint32_t isAccept, uint32_t serverType);
/** Ends the invitation the record names (the inviter hung up or it timed out) and drops its conference record.
 * Posts SOLVANE_E_MSG_TYPE_PROCESS_INVITE_HANGUP_INFO. Returns at once 0 when queued, 414100002 for a null
 * argument. Asynchronous. The outcome is CONFCTRL_E_EVT_END_CONF_IND for that conference (param1 its handle);
 * none when no conference has the record's id. */
CONFCTRL_API uint32_t mav_confctrl_process_invite_hangup_info(const CONFCTRL_S_INVITE_HANGUP_INFO *inviteHangupInfo);
/** Sets whether invitations are refused as a plain rejection instead of busy or timed out: the argument is
 * that flag (non-zero: plain rejection), not a handle. Posts SOLVANE_E_MSG_TYPE_CLOSE_AUTO_HANGUP. Returns at
 * once 0 when queued. Asynchronous. Takes effect when the worker reads it; no event. */
CONFCTRL_API uint32_t mav_confctrl_close_auto_hangup(uint32_t confHandle);
/** Reports to the server that the client has joined the conference's media, with its device: "JoinMmrMediaNotify"
 * then "JoinConfNotify". Posts SOLVANE_E_MSG_TYPE_JOINCONF_IND. Returns at once 0 when queued, 414100002 for a null
 * argument. Asynchronous. The outcome is CONFCTRL_E_EVT_REPORT_JOIN_CONF_RESULT (param1 the handle, param2 the
 * result: 0 success). */
CONFCTRL_API uint32_t mav_confctrl_report_joinconf(uint32_t confHandle, const CONFCTRL_S_JOIN_DEVICE_INFO *device_info);
/** Reports to the server that the client has joined the media server ("JoinMmrMediaNotify"), with its device;
 * an audience member sends nothing. Posts SOLVANE_E_MSG_TYPE_JOIN_MMRMEDIA_IND. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. No event answers it; the server's answer is only logged. */
CONFCTRL_API uint32_t mav_confctrl_report_join_mmrmedia(uint32_t confHandle, const CONFCTRL_S_JOIN_DEVICE_INFO *device_info);
/** Reports the client's own microphone state to the server (mute; flag non-zero: changed by itself, 0: by
 * others), sent again while the server's state differs. Posts SOLVANE_E_MSG_TYPE_ATTENDEE_IND. Returns at once 0
 * when queued. Asynchronous. The outcome is CONFCTRL_E_EVT_MUTE_ATTENDEE_RESULT, posted once the report is
 * sent (param1 the handle, param2 the send's result: 0 sent; the body holds the mute value and the own
 * participant id). */
CONFCTRL_API uint32_t mav_confctrl_ind_dev_status(uint32_t confHandle, uint32_t mute, uint32_t flag);
/** Asks the control server for another media server and its signature, for the given reason. Posts
 * SOLVANE_E_MSG_TYPE_APPLY_REFRESH_MMR. Returns at once 0 when queued. Asynchronous. The outcome is
 * CONFCTRL_E_EVT_APP_REFRESH_MMR_RESULT (body CONFCTRL_S_REFRESH_SIGNATURE_RESULT: its result field 0 success,
 * with the reason given). */
CONFCTRL_API uint32_t mav_confctrl_Apply_Refresh_Mmr(uint32_t confHandle, uint32_t reason);
/** Renames the client's own site in the conference in use to conf_name (nothing is sent without one). Posts
 * SOLVANE_E_MSG_TYPE_SET_CONF_NAME. Returns at once 0 when queued, 414100002 for a null argument, 1 for invalid
 * content. Asynchronous. The outcome is CONFCTRL_E_EVT_RENAME_SITE_RESULT (param1 the result: 0 success, param2
 * 0). */
CONFCTRL_API uint32_t mav_confctrl_set_local_confname(const char *conf_name);
/** Asks the management server (HTTPS) whether a participant is in an online conference. Posts
 * SOLVANE_E_MSG_TYPE_PARTICIPANT_IN_CONF. Returns at once 0 when queued, 414100002 for a null argument.
 * Asynchronous. The outcome is CONFCTRL_E_EVT_PARTICIPANT_IN_CONF_RESULT (param1 the result: 0 success; body
 * CONFCTRL_S_PARTICIPANT_IN_CONF once the request went out). */
CONFCTRL_API uint32_t mav_confctrl_participant_in_conf(const CONFCTRL_S_PARTICIPANT_IN_CONF_PARAM *param);
/** Asks the server (HTTPS) to authenticate a join by link with the conference's password. Posts
 * SOLVANE_E_MSG_TYPE_LINK_JOIN_AUTH_CONF. Returns at once 0 when queued, 414100002 for a null argument.
 * Asynchronous. The outcome is CONFCTRL_E_EVT_LINK_JOIN_AUTH_CONF_RESULT (param1 the result: 0 success; body
 * CONFCTRL_S_LINK_JOIN_AUTH_RESULT once the server answered). */
CONFCTRL_API uint32_t mav_confctrl_link_join_auth_conf(const CONFCTRL_S_LINK_JOIN_AUTH_PARAM *param);
/** Asks the anonymous server (HTTPS) for a conference's join random and details, given its id and password.
 * Posts SOLVANE_E_MSG_TYPE_GET_LINK_CONF_RANDOM. Returns at once 0 when queued, 414100002 for a null argument.
 * Asynchronous. The outcome is CONFCTRL_E_EVT_LINK_CONF_RANDOM_RESULT (param1 the result: 0 success; body
 * CONFCTRL_S_LINK_CONF_RANDOM_RESULT once the server answered). */
CONFCTRL_API uint32_t mav_confctrl_get_link_conf_random(const CONFCTRL_S_LINK_CONF_RANDOM_PARAM *info_param);
/** Asks the given server (HTTPS) for a user token for the conference, with the user's name, password, account
 * and random. Posts SOLVANE_E_MSG_TYPE_QUERY_USER_TOKEN. Returns at once 0 when queued, 414100002 for a null
 * argument. Asynchronous. The outcome is CONFCTRL_E_EVT_QUERY_USER_TOKEN_RESULT (param1 the result: 0 success;
 * body CONFCTRL_S_USER_TOKEN_RESULT once the server answered). */
CONFCTRL_API uint32_t mav_confctrl_query_user_token(const CONFCTRL_S_USER_TOKEN_PARAM *param);
/** Forgets the stored tokens and both links' server addresses. Posts SOLVANE_E_MSG_TYPE_CLEAN_TOKEN. Returns at
 * once 0 when queued. Asynchronous. Takes effect when the worker reads it; no event. */
CONFCTRL_API uint32_t mav_confctrl_clean_token(void);
/** Sets the server that anonymous joins ask (address and port). Posts SOLVANE_E_MSG_TYPE_ANONYMOUSE_SET_SERVER_PARAM.
 * Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. Takes effect when the worker reads
 * it; no event. */
CONFCTRL_API uint32_t mav_confctrl_set_anonymous_server_params(const ConfServerParam *param);

/* ---- Management ---- */
/** Asks the management server to book a conference (a click-to-dial one may go through the control link).
 * Posts SOLVANE_E_MSG_TYPE_BOOK_CONF. Returns at once 0 when queued, 414100002 for a null argument. Asynchronous.
 * The outcome is CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT (param1 the result: 0 success, param2 1 for a
 * click-to-dial booking; body CONFCTRL_S_CONF_INFO on success). */
CONFCTRL_API uint32_t mav_confctrl_book_conf(const CONFCTRL_S_BOOK_CONF_PARAM *book_conf_info);
/** Asks the management server to book a recurring conference. Posts SOLVANE_E_MSG_TYPE_BOOK_CYCLE_CONF. Returns
 * at once 0 when queued, 414100002 for a null argument. Asynchronous. The outcome is
 * CONFCTRL_E_EVT_BOOK_CYCLE_CONF_RESULT (param1 the result: 0 success; body CONFCTRL_S_CONF_INFO on success). */
CONFCTRL_API uint32_t mav_confctrl_book_cycle_conf(const CONFCTRL_S_BOOK_CYCLE_CONF_PARAM *book_param);
/** Asks the management server to change a booked conference. Posts SOLVANE_E_MSG_TYPE_MODIFY_CONF. Returns at once
 * 0 when queued, 414100002 for a null argument. Asynchronous. The outcome is CONFCTRL_E_EVT_MODIFY_CONF_RESULT
 * (param1 the result: 0 success; body CONFCTRL_S_CONF_INFO on success). */
CONFCTRL_API uint32_t mav_confctrl_modify_conf(const CONFCTRL_S_MODIFY_CONF_PARAM *modify_conf_info);
/** Asks the management server to change a recurring conference as a whole. Posts
 * SOLVANE_E_MSG_TYPE_MODIFY_CYCLE_CONF. Returns at once 0 when queued, 414100002 for a null argument.
 * Asynchronous. The outcome is CONFCTRL_E_EVT_MODIFY_CYCLE_CONF_RESULT (param1 the result: 0 success). */
CONFCTRL_API uint32_t mav_confctrl_modify_cycle_conf(const CONFCTRL_S_MODIFY_CYCLE_CONF_PARAM *modify_param);
/** Asks the management server to change one occurrence of a recurring conference. Posts
 * SOLVANE_E_MSG_TYPE_MODIFY_SUB_CYCLE_CONF. Returns at once 0 when queued, 414100002 for a null argument.
 * Asynchronous. The outcome is CONFCTRL_E_EVT_MODIFY_SUB_CYCLE_CONF_RESULT (param1 the result: 0 success). */
CONFCTRL_API uint32_t mav_confctrl_modify_sub_cycle_conf(const CONFCTRL_S_MODIFY_SUB_CYCLE_CONF_PARAM *modify_param);
/** Asks the management server to cancel a recurring conference. Posts SOLVANE_E_MSG_TYPE_CANCEL_CYCLE_CONF.
 * Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. The outcome is
 * CONFCTRL_E_EVT_CANCEL_CYCLE_CONF_RESULT (param1 the result: 0 success). */
CONFCTRL_API uint32_t mav_confctrl_cancel_cycle_conf(const CONFCTRL_S_CANCEL_CYCLE_CONF_PARAM *cancel_param);
/** Asks the management server to cancel one occurrence of a recurring conference. Posts
 * SOLVANE_E_MSG_TYPE_CANCEL_SUB_CYCLE_CONF. Returns at once 0 when queued, 414100002 for a null argument.
 * Asynchronous. The outcome is CONFCTRL_E_EVT_CANCEL_SUB_CYCLE_CONF_RESULT (param1 the result: 0 success). */
CONFCTRL_API uint32_t mav_confctrl_cancel_sub_cycle_conf(const CONFCTRL_S_CANCEL_SUB_CYCLE_CONF_PARAM *cancel_param);
/** Asks the management server to cancel the conference id (at most 15 characters). type goes to the server
 * unchanged as the cancellation's "type" (the module does not read it; 0 in the examples).
 * Posts SOLVANE_E_MSG_TYPE_SET_DELETE_CONF. Returns at once 0 when queued, 414100002 for a null argument, 1 for
 * invalid content. Asynchronous. The outcome is CONFCTRL_E_EVT_DELETE_CONF_RESULT (param1 the result: 0 success;
 * body CONFCTRL_S_DELETE_CONF_RESULT). */
CONFCTRL_API uint32_t mav_confctrl_delete_conf(const char *id, uint32_t type);
/** Asks the management server for a conference's details and one page of its attendees. pageSize at most 400.
 * Posts SOLVANE_E_MSG_TYPE_GET_CONF_INFO. Returns at once 0 when queued, 414100002 for a null argument, 1 for
 * invalid content. Asynchronous. The outcome is CONFCTRL_E_EVT_GET_CONF_INFO_RESULT (param1 the result: 0
 * success, param2 the request's isQueryBySDK; body CONFCTRL_S_CONF_INFO_RESULT on success). */
CONFCTRL_API uint32_t mav_confctrl_get_conf_info(const CONFCTRL_S_GET_CONF_INFO_PARAM *get_conf_info);
/** Asks the management server how a conference authenticates its joiners. conferenceId at most 15 characters,
 * password at most 191.
 * Posts SOLVANE_E_MSG_TYPE_GET_CONF_AUTHTYPE. Returns at once 0 when queued, 414100002 for a null argument, 1 for
 * invalid content. Asynchronous. The outcome is CONFCTRL_E_EVT_CONF_AUTHINFO (param1 the result: 0 success; body
 * CONFCTRL_S_CONF_AUTH_INFO when the server answered). */
CONFCTRL_API uint32_t mav_confctrl_get_conf_authinfo(const char *conferenceId, uint32_t reserved, const char *password);
/** Asks the management server (HTTPS) for a conference's join random, then its basic details, for a logged-in
 * user. conferenceId at most 127 characters, password at most 191.
 * Posts SOLVANE_E_MSG_TYPE_QUERY_BASIC_CONF_INFO. Returns at once 0 when queued, 414100002 for a null argument, 1
 * for invalid content. Asynchronous. The outcome is CONFCTRL_E_EVT_LOGINED_GET_CONF_RESULT (param1 the result: 0
 * success; body CONFCTRL_S_LOGINED_CONF_INFO on success). */
CONFCTRL_API uint32_t mav_confctrl_query_basic_conf_info(const char *conferenceId, const char *password);
/** Asks the management server for the past conferences between begin_time and end_time. Posts
 * SOLVANE_E_MSG_TYPE_QUERY_HISTORY_CONFLIST. Returns at once 0 when queued. Asynchronous. The outcome is
 * CONFCTRL_E_EVT_QUERY_HISTORY_CONFLIST_RESULT (param1 the result: 0 success; body
 * CONFCTRL_S_HISTORY_CONF_LIST_RESULT on success). */
CONFCTRL_API uint32_t mav_confctrl_query_history_conflist(uint64_t begin_time, uint64_t end_time);
/** Asks the management server for a past conference's details and attendees. Posts
 * SOLVANE_E_MSG_TYPE_QUERY_HISTORY_CONF_ATTENDEE. Returns at once 0 when queued, 1 for a null or empty id.
 * Asynchronous. The outcome is CONFCTRL_E_EVT_HISTORY_CONF_ATTENDEE_RESULT (param1 the result: 0 success; body
 * CONFCTRL_S_HISTORY_CONF_ATTENDEE_RESULT on success). */
CONFCTRL_API uint32_t mav_confctrl_query_history_conf_attendee(const char *confUuid);
/** Asks the management server where a past conference's recording is. Posts
 * SOLVANE_E_MSG_TYPE_QUERY_HISTORY_CONF_RECORD_FILE. Returns at once 0 when queued, 1 for a null or empty id.
 * Asynchronous. The outcome is CONFCTRL_E_EVT_HISTORY_RECORD_FILE_RESULT (param1 the result: 0 success; on
 * success param2 the address's length and the body the address text). */
CONFCTRL_API uint32_t mav_confctrl_query_history_conf_record_file(const char *confUuid);
/** Asks the management server (HTTPS) for the user's virtual meeting rooms. Posts SOLVANE_E_MSG_TYPE_GET_VMR_LIST.
 * Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. The outcome is
 * CONFCTRL_E_EVT_GET_VMR_LIST_RESULT (param1 the result: 0 success; body CONFCTRL_S_VMR_INFO once the request
 * went out). */
CONFCTRL_API uint32_t mav_confctrl_get_vmr_list(const CONFCTRL_S_GET_VMR_LIST_PARAM *get_vmr_list);
/** Asks the management server (HTTPS) to change a virtual meeting room's name, passwords and entry settings.
 * Posts SOLVANE_E_MSG_TYPE_CHANGE_VMR_INFO. Returns at once 0 when queued, 414100002 for a null argument, 1 for
 * invalid content. Asynchronous. The outcome is CONFCTRL_E_EVT_CHANGE_VMR_INFO_RESULT (param1 the result: 0
 * success). */
CONFCTRL_API uint32_t mav_confctrl_change_vmr_info(const CONFCTRL_S_CHANGE_VMR_INFO_PARAM *param);

CONFCTRL_EXTERN_C_END

#endif
