/** @file
 * Request exports: subtitles and interpretation, the intelligent assistant
 * and chat, digital human, text to speech and KVT, the WebSocket links and
 * subscriptions, settings and network detection. Each checks its arguments,
 * copies them and queues one request; the result (0 queued) is never the
 * operation's, which arrives as an event. A required pointer left null gives
 * 414100002, content that fails a check gives 1. */
#ifndef CONFCTRL_API_SERVICE_H
#define CONFCTRL_API_SERVICE_H

#include <stdint.h>

#include "confctrl_export.h"
#include "confctrl_types.h"

CONFCTRL_EXTERN_C_BEGIN

/* Subtitles, interpretation, assistant and chat. */
/** Turns the conference's real-time subtitles on or off (isOpen 1 or 0). Nothing is sent while they are off and
 * stay off, or while they are on in a conference that is not RTC; a conference without subtitle support, or a
 * refusal on the worker (an unknown handle: 414100030), ends in the result event with the code.
 * Posts SOLVANE_E_MSG_TYPE_OPEN_SUBTITLE. The outcome is CONFCTRL_E_EVT_OPEN_SUBTITLE_RESULT (param1 the handle,
 * param2 the result: 0 success, body the isOpen value as uint32_t), posted when the server refuses the switch or
 * once the subtitle subscription that follows an accepted one is answered; the texts then come as
 * CONFCTRL_E_EVT_REALTIME_SUBTITLE_IND. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_open_subtitle(uint32_t confHandle, uint32_t isOpen);
/** Chooses the language the subtitles are shown in; the argument is read as that language's code (0: none), the
 * conference is the one in use. Nothing is sent when it is the language already chosen.
 * Posts SOLVANE_E_MSG_TYPE_SUBSCRIBE_SUBTITLE_LAN. No event answers it; the server's answer is not reported.
 * Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_subscribe_subtitle_lang(uint32_t confHandle);
/** Asks the server for the listening and speaking interpretation channels of the record (as attendee or as
 * interpreter). Posts SOLVANE_E_MSG_TYPE_SET_LANGUAGE_CHANNEL. The outcome is
 * CONFCTRL_E_EVT_SET_LANGUAGE_CHANNEL_RESULT (param1 the handle, param2 the result: 0 success), or, in an RTC
 * conference whose answer names a room, CONFCTRL_E_EVT_CONFCTRL_MMR_INTERRET_JOINROOM_NOTIFY (body
 * CONFCTRL_S_INTERPRET_JOIN_ROOM_INFO). Returns at once 0 when queued, 414100002 for a null argument, 1 for invalid
 * content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_language_channel(uint32_t confHandle, const CONFCTRL_S_LANGUAGE_CHANNEL_PARAM *param);
/** Accepts (is_accept 1) or declines the interpreter role the server offered.
 * Posts SOLVANE_E_MSG_TYPE_SET_INTERPRETER_CONFIRM. The outcome is CONFCTRL_E_EVT_INTERPRETER_CONFIRM_RESULT (param1
 * the handle, param2 the result: 0 success), or, for an accepted role with a speaking room in an RTC conference,
 * CONFCTRL_E_EVT_CONFCTRL_MMR_INTERRET_JOINROOM_NOTIFY (body CONFCTRL_S_INTERPRET_JOIN_ROOM_INFO). Returns at once 0
 * when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_interpreter_confirm(uint32_t confHandle, uint32_t is_accept);
/** Tells the server which interpretation rooms the client has joined or left.
 * Posts SOLVANE_E_MSG_TYPE_REPORT_JOIN_LAN_CHANNEL_NOTIFY. The outcome is
 * CONFCTRL_E_EVT_JOIN_LANGAGE_CHANNEL_NOTIFY_RESULT (param2 the record's operateType, body
 * CONFCTRL_S_JOIN_LAN_CHANNEL_RESULT whose result is 0 on success). Returns at once 0 when queued, 414100002 for a
 * null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_report_join_lan_channel_notify(uint32_t confHandle, const CONFCTRL_S_JOIN_LAN_CHANNEL_REPORT *param);
/** Asks the server for a new media signature: second is the language channel, 1 (the floor) asking for the media
 * rejoin signature; first is handed back. Posts SOLVANE_E_MSG_TYPE_REFRESG_RTC_SIGNATURE_FOR_INTERPRET. The outcome
 * is CONFCTRL_E_EVT_REFRESH_RTC_SIGNATURE_RESULT (param1 first, body CONFCTRL_S_REFRESH_SIGNATURE_RESULT with the
 * result), for the floor CONFCTRL_E_EVT_MMR_MEDIA_REJOIN (param1 the handle, param2 the result, body
 * CONFCTRL_S_MMR_REJOIN_INFO). Unanswered, the floor's ends in CONFCTRL_E_EVT_MMR_MEDIA_REJOIN with 414100003 at
 * its expiry; any other channel's gives no event. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_refresh_rtc_signature(uint32_t confHandle, uint32_t first, uint32_t second);
/** Sends a subtitle line recognised on this client to the server.
 * Posts SOLVANE_E_MSG_TYPE_REPORT_LOCAL_SUBTITLE. No event answers it; the server's answer is not reported. Returns
 * at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_report_local_subtitle(uint32_t confHandle, const CONFCTRL_S_LOCAL_SUBTITLE *param);
/** Sets the language the server's speech recognition listens for (refused for a webinar audience).
 * Posts SOLVANE_E_MSG_TYPE_SET_ASR_LANGUAGE. No event answers it; the server's answer is not reported. Returns at
 * once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_asr_language(uint32_t confHandle, uint32_t language);
/** Asks the server to add the intelligent assistant to the conference.
 * Posts SOLVANE_E_MSG_TYPE_INVITE_INTELLIGENT_ASSISTANT. The outcome is
 * CONFCTRL_E_EVT_INVITE_INTELLIGENT_ASSISTANT_RESULT (param1 the handle, param2 the result: 0 success), posted at
 * once when the handle names no conference. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_invite_intelligent_assistant(uint32_t confHandle);
/** Wakes (operation 0), interrupts (1) or puts to sleep (2) the intelligent assistant.
 * Posts SOLVANE_E_MSG_TYPE_OPERATE_INTELLIGENT_ASSISTANT. The outcome is
 * CONFCTRL_E_EVT_OPERATE_INTELLIGENT_ASSISTANT_RESULT (param1 the handle, param2 the result: 0 success), posted at
 * once when the handle names no conference. Returns at once 0 when queued, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_operate_intelligent_assistant(uint32_t confHandle, uint32_t operation);
/** Asks a capable chairman, else a capable co-host, to invite the intelligent assistant.
 * Posts SOLVANE_E_MSG_TYPE_REQUEST_INVITE_INTELLIGENT_ASSISTANT. The outcome is
 * CONFCTRL_E_EVT_REQUEST_INVITE_INTELLIGENT_ASSISTANT_RESULT (param1 the handle, param2 the result: 0 success), posted
 * at once when no one can be asked. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_request_invite_intelligent_assistant(uint32_t confHandle);
/** Answers an attendee's request to invite the intelligent assistant (as host).
 * Posts SOLVANE_E_MSG_TYPE_ANSWER_INVITE_INTELLIGENT_ASSISTANT_REQUEST. The outcome is
 * CONFCTRL_E_EVT_ANSWER_INVITE_INTELLIGNET_ASSISTANT_REQUEST (param1 the handle, param2 the result: 0 success).
 * Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_answer_invite_intelligent_assistant_request(uint32_t confHandle, const CONFCTRL_S_CUSTOM_TRANS_ANSWER *answer);
/** Starts or stops AR assistance (value the assistance type) for the own participant.
 * Posts SOLVANE_E_MSG_TYPE_START_AR_ASSIST. The outcome is CONFCTRL_E_EVT_START_AR_ASSIST_RESULT (param1 the handle,
 * param2 the result: 0 success). Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_start_ar_assist(uint32_t confHandle, uint32_t value);
/** Sends a chat message to the conference, its waiting room or private users. The private-user array is copied.
 * Posts SOLVANE_E_MSG_TYPE_SEND_CHAT_MESSAGE. A refused request is answered by
 * CONFCTRL_E_EVT_SEND_CHAT_MESSAGE_RESULT (param1 the handle, param2 the result, body the chat result record).
 * The outcome is that event as well (param2 0 success, body CONFCTRL_S_CHAT_MESSAGE_RESULT with the server's
 * message id). Returns at once 0 when queued, 414100002 for a null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_send_chat_message(uint32_t confHandle, const CONFCTRL_S_CHAT_MESSAGE *message);
/** Asks the server for a page of a channel's chat history. Posts SOLVANE_E_MSG_TYPE_QUERY_CHAT_MESSAGE. A refused
 * request is answered by CONFCTRL_E_EVT_QUERY_CHAT_MESSAGE_RESULT (param1 the handle, param2 the result). The outcome
 * is that event as well (param2 0 success, body CONFCTRL_S_QUERY_CHAT_MESSAGE_RESULT when the answer could be read).
 * Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_query_chat_message(uint32_t confHandle, const CONFCTRL_S_QUERY_CHAT_MESSAGE *query);
/** Sends the application's text as it stands to the controller over the management link.
 * Posts SOLVANE_E_MSG_TYPE_SEND_MSG_TO_CONTROLLER. No event answers it; the controller's own messages come as
 * CONFCTRL_E_EVT_RECV_MSG_FROM_CONTROLLER_NOTIFY. Returns at once 0 when queued, 414100002 for a null argument.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_send_msg_to_controller(const char *msgInfo);

/* Digital human, text to speech and KVT. The start records' token texts are
 * copied. */
/** Opens the digital-human link with the record's server, path ids and tokens.
 * Posts SOLVANE_E_MSG_TYPE_START_PANTOMORPH_WSS. The outcome is CONFCTRL_E_EVT_PANTO_WEBSOCKT_STATUS_NOTIFY (param1
 * 0 when the link is up, 1 when its creation failed, 4 when its authentication is refused). Returns at once 0
 * when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_start_pantomorph_wss(const WssStartParam *param);
/** Closes the digital-human link. Posts SOLVANE_E_MSG_TYPE_STOP_PANTOMORPH_WSS. Takes effect at once; no event.
 * Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_stop_pantomorph_wss(void);
/** Sends one piece of text (isLast on the final one) for the digital human to speak; direct sends it past the
 * link's queue. Posts SOLVANE_E_MSG_TYPE_PANTOMORPH_TEXT_DRIVE. The link's acknowledgement is only logged; the
 * speech is followed by CONFCTRL_E_EVT_PANTOMORPH_START_SPEAKING and CONFCTRL_E_EVT_PANTOMORPH_STOP_SPEAKING.
 * Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_pantomorph_text_drive(uint32_t isLast, const CONFCTRL_S_PANTO_CHAT_CMD *cmd, uint32_t direct);
/** Sends the record's command on the digital-human link, as used to start a chat or keep it alive.
 * Posts SOLVANE_E_MSG_TYPE_PANTOMORPH_PING_ALIVE. A chat start is answered by
 * CONFCTRL_E_EVT_PANTOMORPH_START_CHAT_RESULT (body CONFCTRL_S_PANTO_CHAT_START); other answers are only logged.
 * Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_pantomorph_ping_alive(const CONFCTRL_S_PANTO_CHAT_CMD *cmd);
/** Asks the server for the access tokens of a digital-human room.
 * Posts SOLVANE_E_MSG_TYPE_GET_PANTOMORPH_ROOMTOKEN. The outcome is CONFCTRL_E_EVT_GET_PANTOMORPH_ROOMTOKEN (param1
 * the result: 0 success, body CONFCTRL_S_PANTO_ROOM_TOKEN); a request the server never answers gives no event.
 * Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_get_pantomorph_roomtoken(uint32_t confHandle, const CONFCTRL_S_PANTO_ROOM_INFO *room);
/** Asks the server for a text-to-speech token for a digital-human room.
 * Posts SOLVANE_E_MSG_TYPE_GET_PANTOMORPH_TTS_TOKEN. The outcome is CONFCTRL_E_EVT_GET_PANTOMORPH_TTS_TOKEN (param1
 * the result: 0 success, body CONFCTRL_S_PANTO_TTS_TOKEN); a request the server never answers gives no event.
 * Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_get_pantomorph_tts_token(uint32_t confHandle, const CONFCTRL_S_PANTO_ROOM_INFO *room);
/** Tells the server the state of a digital-human drive job.
 * Posts SOLVANE_E_MSG_TYPE_START_PANTO_MORPH_TASK_DRIVE. No event answers it; the server's answer is not reported.
 * Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_report_panto_job_state(uint32_t confHandle, const CONFCTRL_S_PANTO_TASK_DRIVE *job);
/** Reports the own participant's speaking status to the server. Posts SOLVANE_E_MSG_TYPE_SET_SPEAKING_STATUS. No event
 * answers it; the server's answer is not reported. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_speaking_status(uint32_t confHandle, uint32_t status);
/** Pauses or resumes AI interpretation (refused unless the conference's interpretation is AI).
 * Posts SOLVANE_E_MSG_TYPE_SET_PAUSE_STATE. No event answers it; the server's answer is not reported. Returns at
 * once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_pause_state(uint32_t confHandle, uint32_t state);
/** Keeps and reports to the server whether this participant shows its digital human (not sent for a webinar
 * audience). Posts SOLVANE_E_MSG_TYPE_SHOW_DIGITAL_MAN. No event answers it; the server's answer is not reported.
 * Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_show_digital_man(uint32_t confHandle, uint32_t show);
/** Opens the text-to-speech link with the record's server, path ids and tokens.
 * Posts SOLVANE_E_MSG_TYPE_START_TTS_WSS. The outcome is CONFCTRL_E_EVT_TTS_WEBSOCKT_STATUS_NOTIFY (param1 0 when
 * the link is up, 1 when an attempt failed, 4 when its authentication is refused). Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_start_tts_wss(const WssStartParam *param);
/** Sends a text to be spoken on the text-to-speech link; direct sends it past the link's queue.
 * Posts SOLVANE_E_MSG_TYPE_TTS_TEXT_DRIVE. The speech comes as CONFCTRL_E_EVT_GET_PANTOMORPH_TTS_VOICE_DATA (body
 * CONFCTRL_S_TTS_VOICE_DATA, its error_code set on failure), one event per piece; a text that cannot be sent (the
 * link down) ends in one such event with error_code set, isEnd 1 and its job_id. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_tts_text_drive(const CONFCTRL_S_TTS_JOB *job, uint32_t direct);
/** Closes the text-to-speech link. Posts SOLVANE_E_MSG_TYPE_STOP_TTS_WSS. Takes effect at once; no event. Returns
 * at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_stop_tts_wss(void);
/** Opens the KVT (translated speech text) link for the record's conference and user.
 * Posts SOLVANE_E_MSG_TYPE_START_KVT_WSS. The outcome is CONFCTRL_E_EVT_KVT_WEBSOCKT_STATUS_NOTIFY (param1 0 when
 * the link is up, 1 when an attempt failed, 4 when its authentication is refused); the texts then come as
 * CONFCTRL_E_EVT_RECV_ZEL_TEXT_NOTIFY. Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_start_kvt_wss(const WssStartParam *param);
/** Closes the KVT link. Posts SOLVANE_E_MSG_TYPE_STOP_KVT_WSS. Takes effect at once; no event. Returns at once 0
 * when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_stop_kvt_wss(void);

/* WebSocket links and subscriptions. */
/** Configures the servers and tokens of the control and management links and (re)creates the links whose
 * settings changed. Posts SOLVANE_E_MSG_TYPE_START_WSS. The control link reports through
 * CONFCTRL_E_EVT_CONFCTRL_WEBSOCKT_LINK_STATUS_NOTIFY (param1 0 when up, else the failure code; body the creation's
 * request id text), the management link through CONFCTRL_E_EVT_USG_MNG_LINK_STATUS_CHANGE when it is up. Returns at
 * once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_start_wss(const WssStartParam *param);
/** Configures the control link's server, tokens and proxy use and (re)creates it.
 * Posts SOLVANE_E_MSG_TYPE_START_CONFCTRL_WSS. The outcome is CONFCTRL_E_EVT_CONFCTRL_WEBSOCKT_LINK_STATUS_NOTIFY
 * (param1 0 when up, else the failure code; body the creation's request id text). Returns at once 0 when queued,
 * 414100002 for a null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_start_confctrl_wss(const ConfCtrlWssStartParam *param);
/** Creates the control link again unless it is being created or is up.
 * Posts SOLVANE_E_MSG_TYPE_WEBSOCKET_RECREATE_WSS_PROC. The outcome is
 * CONFCTRL_E_EVT_CONFCTRL_WEBSOCKT_LINK_STATUS_NOTIFY (param1 0 when up, else the failure code); no event when the
 * link is left alone. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_create_wss_link(void);
/** Closes the control and the management links. Posts SOLVANE_E_MSG_TYPE_DESTROY_WEBSOCKET. Takes effect at once;
 * no event. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_destroy_websocket(void);
/** Closes the control and the management links (which ends the conference list subscription).
 * Posts SOLVANE_E_MSG_TYPE_DESTROY_WEBSOCKET. Takes effect at once; no event. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_unsubscribe_conf_list(void);
/** Closes every link and resets their states. Posts SOLVANE_E_MSG_TYPE_RESET_WSS. Takes effect at once; no event.
 * Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_destory_wss_and_set_status(void);
/** Subscribes the conference's notifications (the main topic set). Posts SOLVANE_E_MSG_TYPE_SUBSCRIBE_CONF_INFO.
 * The outcome is CONFCTRL_E_EVT_SUBSCRIBE_CONFINFO_RESULT (param1 the handle, param2 the result: 0 success), after
 * the module's own retries, or 414100003 when it goes unanswered. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_subscribe_conf_info(uint32_t confHandle);
/** Subscribes (subscribe 1) or cancels the topic set of a webinar audience.
 * Posts SOLVANE_E_MSG_TYPE_SUBSCRIBE_CONF_INFO_FOR_3L_AUDIENCE. A subscription's outcome is
 * CONFCTRL_E_EVT_SUBSCRIBE_CONFINFO_RESULT (param1 the handle, param2 the result: 0 success), after the module's own
 * retries, or 414100003 when it goes unanswered; a cancel gives no event. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_subscribe_conf_info_for_3L_audience(uint32_t confHandle, uint32_t subscribe);
/** Subscribes (subscribe 1) or cancels the conference-state topic of a conference not yet started.
 * Posts SOLVANE_E_MSG_TYPE_SUBSCRIBE_PRECONF_INFO. A subscription's outcome is
 * CONFCTRL_E_EVT_CONFCTRL_SUBSCRIBE_CONF_NOTIFYS_RESULT (param1 the handle, param2 the result: 0 success, body 1 as
 * uint32_t); a cancel gives no event. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_subscribe_pre_conf_info(uint32_t confHandle, uint32_t subscribe);
/** Subscribes (value2 1) or cancels the breakout attendee topic; bit 0 of value1 selects it, without it no topic is
 * named. Posts SOLVANE_E_MSG_TYPE_SUBSCRIBE_NOTIFYS. A subscription's outcome is
 * CONFCTRL_E_EVT_CONFCTRL_SUBSCRIBE_CONF_NOTIFYS_RESULT (param1 the handle, param2 the result: 0 success, body value2
 * as uint32_t); a cancel gives no event. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_subscribe_conf_notifys(uint32_t confHandle, uint32_t value1, uint32_t value2);
/** Subscribes (subscribe 1) or cancels the comma-separated topics named in topic.
 * Posts SOLVANE_E_MSG_TYPE_SUBSCRIBE_BY_MSG. A subscription's outcome is CONFCTRL_E_EVT_SUBSCRIBE_CONFINFO_RESULT
 * (param1 the handle, param2 the result: 0 success), after the module's own retries, or 414100003 when it goes
 * unanswered; a cancel gives no event. Returns at once 0 when queued, 414100002 for a null argument.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_subscribe_by_msg(uint32_t confHandle, uint32_t subscribe, const char *topic);
/** Sets how long the control link waits before it switches to another region.
 * Posts SOLVANE_E_MSG_TYPE_CONFIG_SWITCH_REGION_DURATION. Takes effect at once; no event. Returns at once 0 when
 * queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_config_switch_region_duration(uint32_t value);
/** Request: query region control info; the answer's body is a CONFCTRL_S_REGION_CONTROL_INFO_RESULT record
 * under CONFCTRL_E_EVT_QUERY_REGION_CONTROL_INFO_RESULT. Posts SOLVANE_E_MSG_TYPE_QUERY_REGION_CONTROL_INFO.
 * The event's param1 is the result (0 success), param2 the query's requestParam; the body comes with success only.
 * Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_conctrl_query_region_control_info(const CONFCTRL_S_REGION_CONTROL_QUERY_PARAM *query);
/** Request: query region control info, extended form; answered under
 * CONFCTRL_E_EVT_QUERY_REGION_CONTROL_INFO_EX_RESULT. Posts SOLVANE_E_MSG_TYPE_QUERY_REGION_CONTROL_INFO_EX.
 * The event's param1 is the result (0 success), param2 the query's requestParam, its body with success a
 * CONFCTRL_S_REGION_CONTROL_INFO_RESULT record. Returns at once 0 when queued, 414100002 for a null argument.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_conctrl_query_region_control_info_ex(const CONFCTRL_S_REGION_CONTROL_QUERY_PARAM *query);
/** Sets the management server's name and resolves its addresses. serverName holds at most length bytes; the name
 * ends at the first NUL or at length.
 * Posts SOLVANE_E_MSG_TYPE_SET_USG_SERVER. Takes effect at once; no event. Returns at once 0 when queued, 414100002
 * for a null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_usg_server(const char *serverName, uint32_t length);
/** Tells the module the network address changed (value the conference handle): the pending subscription and link
 * retries are stopped. Posts SOLVANE_E_MSG_TYPE_IP_CHANGED_NOTIFY. Takes effect at once; no event. Returns at once
 * 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_ip_changed(uint32_t value);
/** Tells the module whether no media stream arrives (value kept as given).
 * Posts SOLVANE_E_MSG_TYPE_NOSTREAM_NOTIFY. Takes effect at once; no event. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_nostream_notify(uint32_t value);

/* Settings. */
/** Sets the HTTP proxy the module's requests use. Posts SOLVANE_E_MSG_TYPE_SET_HTTP_PROXY. Takes effect at once; no
 * event. Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_http_set_proxy(const CONFCTRL_S_PROXY_PARAM *proxyParam);
/** Sets the CA, the client certificate and the verification modes of the module's TLS connections.
 * Posts SOLVANE_E_MSG_TYPE_SET_TLS_PARAM. Takes effect at once; no event. Returns at once 0 when queued, 414100002
 * for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_tls_param(const CONFCTRL_S_TLS_PARAM *param);
/** Sets the terminal's identity (device, version, language, ...) the module sends to servers.
 * Posts SOLVANE_E_MSG_TYPE_SET_TERMINAL_PUBLIC_PARAM. Takes effect at once; no event. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_terminal_public_param(const CONFCTRL_S_TERMINAL_PUBLIC_PARAM *public_info);
/** Sets the SDK part of the terminal's identity. Posts SOLVANE_E_MSG_TYPE_SET_TERMINAL_PUBLIC_SDK_PARAM. Takes
 * effect at once; no event. Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_terminal_public_sdk_param(const CONFCTRL_S_TERMINAL_PUBLIC_SDK_PARAM *param);
/** Keeps the terminal's devices and addresses and reports them to the conference's server.
 * Posts SOLVANE_E_MSG_TYPE_SET_TERMINAL_DEVICE_PARAM. No event answers it; the server's answer is only logged.
 * Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_terminal_device_param(uint32_t confHandle, const CONFCTRL_S_TERMINAL_DEVICE_PARAM *public_info);
/** Declares what this client supports; later subscriptions tell the server.
 * Posts SOLVANE_E_MSG_TYPE_SET_CLIENT_CAPABILITIES. Takes effect at once; no event. Returns at once 0 when queued,
 * 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_client_capability(const CONFCTRL_S_CLIENT_CAPABILITIES *capabilities);
/** Sets the path of the middle gateway. Posts SOLVANE_E_MSG_TYPE_SET_MID_GATEWAY_PATH. Takes effect at once; no
 * event. Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_mid_gateway_path(const char *path);
/** Sets the terminal's access text. Posts SOLVANE_E_MSG_TYPE_UPDATE_GLOBAL_ACCESS. Takes effect at once; no event.
 * Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_update_global_access(const char *access);
/** Sets whether the module starts the vote service for conferences that support it.
 * Posts SOLVANE_E_MSG_TYPE_SET_VOTE_ENABLE. Takes effect at once; no event. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_enable_vote(uint32_t enable);
/** Starts the vote service again after a role change, when voting is enabled and the conference supports it.
 * Posts SOLVANE_E_MSG_TYPE_INIT_VOTE_AFTER_SWITCH_ROLE. The outcome is CONFCTRL_E_EVT_CONFERENCE_VOTE_ENABLED_NOTIF
 * (param1 the result: 0 success, body CONFCTRL_S_VOTE_SERVICE_INFO); no event when nothing is started. Returns at
 * once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_init_vote_after_switch_role(uint32_t confHandle);
/** Asks the vote gateway for a nonce of nonceType for the conference.
 * Posts SOLVANE_E_MSG_TYPE_QUERY_VOTE_NONCE. The outcome is CONFCTRL_E_EVT_CONFERENCE_QUERY_NONCE_BY_TYPE_RESULT
 * (param1 the result: 0 success, body CONFCTRL_S_VOTE_NONCE_INFO, its nonce empty on failure). Returns at once 0 when
 * queued, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_query_vote_nonce(const char *confUuid, uint32_t nonceType);
/** Sets whether the client runs as a workspace. Posts SOLVANE_E_MSG_TYPE_SET_IS_WORKSPACE. Takes effect at once; no
 * event. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_is_workspace(uint32_t value);
/** Sets whether media encryption uses the chip. Posts SOLVANE_E_MSG_TYPE_ENABLE_CHIP_ENCRYPTION. Takes effect at
 * once; no event. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_enable_chip_encrypt(uint32_t enable);
/** Sends the conference notice (survey) report to the management server.
 * Posts SOLVANE_E_MSG_TYPE_SUBMIT_CONF_NOTICE_INFO. No event answers it; the report expects no answer. Returns at
 * once 0 when queued, 414100002 for a null argument or a text that does not end inside its field (nothing is
 * posted). Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_submit_conf_notice_info(const CONFCTRL_S_CONF_NOTICE_INFO *submitSurveypara);

/* Network detection. */
/** Measures the network towards the detection servers (sn numbers the run).
 * Posts SOLVANE_E_MSG_TYPE_DETECT_NET. The outcome is CONFCTRL_E_EVT_DETECT_NET_RESULT (param1 sn, body
 * CONFCTRL_S_NET_DETECT_RESULT), for each report the detector marks as reportable. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_detect_net(uint32_t sn);
/** Probes one host and port. Posts SOLVANE_E_MSG_TYPE_DETECT_SINGLE_PORT. The outcome is
 * CONFCTRL_E_EVT_DETECT_SINGLE_PORT_RESULT (param1 sn, body CONFCTRL_S_NET_DETECT_RESULT). Returns at once 0 when
 * queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_detect_single_port(uint32_t sn, const CONFCTRL_S_SINGLE_PORT_DETECT_PARAM *detect_param);
/** Probes groups of addresses for any open port. Posts SOLVANE_E_MSG_TYPE_DETECT_ANY_PORT. The outcome is
 * CONFCTRL_E_EVT_DETECT_ANY_PORT_RESULT (param1 sn, body CONFCTRL_S_ANY_PORT_DETECT_RESULT). Returns at once 0 when
 * queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_detect_any_port(uint32_t sn, const CONFCTRL_S_ANY_PORT_DETECT_PARAM *detect_param);
/** Sets the servers network detection measures against. Posts SOLVANE_E_MSG_TYPE_SET_NET_DETECT_SRVS. Takes effect
 * at once; no event. Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_detect_srvs(const CONFCTRL_S_NET_DETECT_SRVS *srvsParam);
/** Asks a management server whether its site is at fault. Posts SOLVANE_E_MSG_TYPE_CONF_MNG_DETECT. The outcome is
 * CONFCTRL_E_EVT_CONF_MNG_DETECT_RESULT (body CONFCTRL_S_CONF_MNG_DETECT_RESULT: result 0 success, isFault, the
 * request id). Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_conf_mng_detect(const CONFCTRL_S_CONF_MNG_DETECT_PARAM *param);
/** Tells the listed participants of the conference in use that echo was heard from echoParticipantId.
 * length: the record's bytes, covering targetCount ids.
 * Posts SOLVANE_E_MSG_TYPE_ECHO_DETECTION. No event answers it; the server's answer is not reported. Returns at once
 * 0 when queued, 414100002 for a null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_echo_detection(const CONFCTRL_S_ECHO_DETECTION_PARAM *param, uint32_t length);
/** Reports the nearest media node found by site detection; nothing is sent when it is the node reported last.
 * Posts SOLVANE_E_MSG_TYPE_REPORT_SITE_DETECT_RESULT. The outcome is CONFCTRL_E_EVT_REPORT_SITE_DETECT_RESULT
 * (param1 the result: 0 success). Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_report_site_detect_result(const char *nearbyMediaNodeName);
/** Reports this client's poor media quality to the server.
 * Posts SOLVANE_E_MSG_TYPE_REPORT_POOR_NETWPRK_QUALITY. No event answers it; the server's answer is not reported.
 * Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_report_poor_network_quality(uint32_t confHandle, const CONFCTRL_S_MEDIA_QUALITY_STATUS *statusInfo);

CONFCTRL_EXTERN_C_END

#endif
