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
/** Request: open subtitle. Posts SOLVANE_E_MSG_TYPE_OPEN_SUBTITLE. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_open_subtitle(uint32_t confHandle, uint32_t isOpen);
/** Request: subscribe subtitle lang. Posts SOLVANE_E_MSG_TYPE_SUBSCRIBE_SUBTITLE_LAN. Returns at once 0 when
 * queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_subscribe_subtitle_lang(uint32_t confHandle);
/** Request: set language channel. Posts SOLVANE_E_MSG_TYPE_SET_LANGUAGE_CHANNEL. Returns at once 0 when queued,
 * 414100002 for a null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_language_channel(uint32_t confHandle, const CONFCTRL_S_LANGUAGE_CHANNEL_PARAM *param);
/** Request: interpreter confirm. Posts SOLVANE_E_MSG_TYPE_SET_INTERPRETER_CONFIRM. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_interpreter_confirm(uint32_t confHandle, uint32_t is_accept);
/** Request: report join lan channel notify. Posts SOLVANE_E_MSG_TYPE_REPORT_JOIN_LAN_CHANNEL_NOTIFY. Returns at
 * once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_report_join_lan_channel_notify(uint32_t confHandle, const CONFCTRL_S_JOIN_LAN_CHANNEL_REPORT *param);
/** Request: refresh rtc signature. Posts SOLVANE_E_MSG_TYPE_REFRESG_RTC_SIGNATURE_FOR_INTERPRET. Returns at once 0
 * when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_refresh_rtc_signature(uint32_t confHandle, uint32_t first, uint32_t second);
/** Request: report local subtitle. Posts SOLVANE_E_MSG_TYPE_REPORT_LOCAL_SUBTITLE. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_report_local_subtitle(uint32_t confHandle, const CONFCTRL_S_LOCAL_SUBTITLE *param);
/** Request: set asr language. Posts SOLVANE_E_MSG_TYPE_SET_ASR_LANGUAGE. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_asr_language(uint32_t confHandle, uint32_t language);
/** Request: invite intelligent assistant. Posts SOLVANE_E_MSG_TYPE_INVITE_INTELLIGENT_ASSISTANT. Returns at once 0
 * when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_invite_intelligent_assistant(uint32_t confHandle);
/** operation 0 to 2.
 * Posts SOLVANE_E_MSG_TYPE_OPERATE_INTELLIGENT_ASSISTANT. Returns at once 0 when queued, 1 for invalid content.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_operate_intelligent_assistant(uint32_t confHandle, uint32_t operation);
/** Request: request invite intelligent assistant. Posts SOLVANE_E_MSG_TYPE_REQUEST_INVITE_INTELLIGENT_ASSISTANT.
 * Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_request_invite_intelligent_assistant(uint32_t confHandle);
/** Request: answer invite intelligent assistant request. Posts
 * SOLVANE_E_MSG_TYPE_ANSWER_INVITE_INTELLIGENT_ASSISTANT_REQUEST. Returns at once 0 when queued, 414100002 for a
 * null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_answer_invite_intelligent_assistant_request(uint32_t confHandle, const CONFCTRL_S_CUSTOM_TRANS_ANSWER *answer);
/** Request: start ar assist. Posts SOLVANE_E_MSG_TYPE_START_AR_ASSIST. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_start_ar_assist(uint32_t confHandle, uint32_t value);
/** The private-user array is copied.
 * Posts SOLVANE_E_MSG_TYPE_SEND_CHAT_MESSAGE. A refused request is answered by
 * CONFCTRL_E_EVT_SEND_CHAT_MESSAGE_RESULT (param1 the handle, param2 the result, body the chat result record).
 * Returns at once 0 when queued, 414100002 for a null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_send_chat_message(uint32_t confHandle, const CONFCTRL_S_CHAT_MESSAGE *message);
/** Request: query chat message. Posts SOLVANE_E_MSG_TYPE_QUERY_CHAT_MESSAGE. A refused request is answered by
 * CONFCTRL_E_EVT_QUERY_CHAT_MESSAGE_RESULT (param1 the handle, param2 the result). Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_query_chat_message(uint32_t confHandle, const CONFCTRL_S_QUERY_CHAT_MESSAGE *query);
/** Request: send msg to controller. Posts SOLVANE_E_MSG_TYPE_SEND_MSG_TO_CONTROLLER. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_send_msg_to_controller(const char *msgInfo);

/* Digital human, text to speech and KVT. The start records' token texts are
 * copied. */
/** Request: start pantomorph wss. Posts SOLVANE_E_MSG_TYPE_START_PANTOMORPH_WSS. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_start_pantomorph_wss(const WssStartParam *param);
/** Request: stop pantomorph wss. Posts SOLVANE_E_MSG_TYPE_STOP_PANTOMORPH_WSS. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_stop_pantomorph_wss(void);
/** Request: pantomorph text drive. Posts SOLVANE_E_MSG_TYPE_PANTOMORPH_TEXT_DRIVE. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_pantomorph_text_drive(uint32_t isLast, const CONFCTRL_S_PANTO_CHAT_CMD *cmd, uint32_t direct);
/** Request: pantomorph ping alive. Posts SOLVANE_E_MSG_TYPE_PANTOMORPH_PING_ALIVE. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_pantomorph_ping_alive(const CONFCTRL_S_PANTO_CHAT_CMD *cmd);
/** Request: get pantomorph roomtoken. Posts SOLVANE_E_MSG_TYPE_GET_PANTOMORPH_ROOMTOKEN. Returns at once 0 when
 * queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_get_pantomorph_roomtoken(uint32_t confHandle, const CONFCTRL_S_PANTO_ROOM_INFO *room);
/** Request: get pantomorph tts token. Posts SOLVANE_E_MSG_TYPE_GET_PANTOMORPH_TTS_TOKEN. Returns at once 0 when
 * queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_get_pantomorph_tts_token(uint32_t confHandle, const CONFCTRL_S_PANTO_ROOM_INFO *room);
/** Request: report panto job state. Posts SOLVANE_E_MSG_TYPE_START_PANTO_MORPH_TASK_DRIVE. Returns at once 0 when
 * queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_report_panto_job_state(uint32_t confHandle, const CONFCTRL_S_PANTO_TASK_DRIVE *job);
/** Request: speaking status. Posts SOLVANE_E_MSG_TYPE_SET_SPEAKING_STATUS. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_speaking_status(uint32_t confHandle, uint32_t status);
/** Request: pause state. Posts SOLVANE_E_MSG_TYPE_SET_PAUSE_STATE. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_pause_state(uint32_t confHandle, uint32_t state);
/** Request: show digital man. Posts SOLVANE_E_MSG_TYPE_SHOW_DIGITAL_MAN. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_show_digital_man(uint32_t confHandle, uint32_t show);
/** Request: start tts wss. Posts SOLVANE_E_MSG_TYPE_START_TTS_WSS. Returns at once 0 when queued, 414100002 for a
 * null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_start_tts_wss(const WssStartParam *param);
/** Request: tts text drive. Posts SOLVANE_E_MSG_TYPE_TTS_TEXT_DRIVE. Returns at once 0 when queued, 414100002 for a
 * null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_tts_text_drive(const CONFCTRL_S_TTS_JOB *job, uint32_t direct);
/** Request: stop tts wss. Posts SOLVANE_E_MSG_TYPE_STOP_TTS_WSS. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_stop_tts_wss(void);
/** Request: start kvt wss. Posts SOLVANE_E_MSG_TYPE_START_KVT_WSS. Returns at once 0 when queued, 414100002 for a
 * null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_start_kvt_wss(const WssStartParam *param);
/** Request: stop kvt wss. Posts SOLVANE_E_MSG_TYPE_STOP_KVT_WSS. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_stop_kvt_wss(void);

/* WebSocket links and subscriptions. */
/** Request: start wss. Posts SOLVANE_E_MSG_TYPE_START_WSS. Returns at once 0 when queued, 414100002 for a null
 * argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_start_wss(const WssStartParam *param);
/** Request: start confctrl wss. Posts SOLVANE_E_MSG_TYPE_START_CONFCTRL_WSS. Returns at once 0 when queued,
 * 414100002 for a null argument, 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_start_confctrl_wss(const ConfCtrlWssStartParam *param);
/** Request: create wss link. Posts SOLVANE_E_MSG_TYPE_WEBSOCKET_RECREATE_WSS_PROC. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_create_wss_link(void);
/** Request: destroy websocket. Posts SOLVANE_E_MSG_TYPE_DESTROY_WEBSOCKET. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_destroy_websocket(void);
/** Request: unsubscribe conf list. Posts SOLVANE_E_MSG_TYPE_DESTROY_WEBSOCKET. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_unsubscribe_conf_list(void);
/** Request: destory wss and set status. Posts SOLVANE_E_MSG_TYPE_RESET_WSS. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_destory_wss_and_set_status(void);
/** Request: subscribe conf info. Posts SOLVANE_E_MSG_TYPE_SUBSCRIBE_CONF_INFO. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_subscribe_conf_info(uint32_t confHandle);
/** Request: subscribe conf info for 3L audience. Posts SOLVANE_E_MSG_TYPE_SUBSCRIBE_CONF_INFO_FOR_3L_AUDIENCE.
 * Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_subscribe_conf_info_for_3L_audience(uint32_t confHandle, uint32_t subscribe);
/** Request: subscribe pre conf info. Posts SOLVANE_E_MSG_TYPE_SUBSCRIBE_PRECONF_INFO. Returns at once 0 when
 * queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_subscribe_pre_conf_info(uint32_t confHandle, uint32_t subscribe);
/** Request: subscribe conf notifys. Posts SOLVANE_E_MSG_TYPE_SUBSCRIBE_NOTIFYS. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_subscribe_conf_notifys(uint32_t confHandle, uint32_t value1, uint32_t value2);
/** Request: subscribe by msg. Posts SOLVANE_E_MSG_TYPE_SUBSCRIBE_BY_MSG. Returns at once 0 when queued, 414100002
 * for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_subscribe_by_msg(uint32_t confHandle, uint32_t subscribe, const char *topic);
/** Request: config switch region duration. Posts SOLVANE_E_MSG_TYPE_CONFIG_SWITCH_REGION_DURATION. Returns at once
 * 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_config_switch_region_duration(uint32_t value);
/** Request: query region control info; the answer's body is a CONFCTRL_S_REGION_CONTROL_INFO_RESULT record
 * under CONFCTRL_E_EVT_QUERY_REGION_CONTROL_INFO_RESULT. Posts SOLVANE_E_MSG_TYPE_QUERY_REGION_CONTROL_INFO.
 * Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_conctrl_query_region_control_info(const CONFCTRL_S_REGION_CONTROL_QUERY_PARAM *query);
/** Request: query region control info, extended form; answered under
 * CONFCTRL_E_EVT_QUERY_REGION_CONTROL_INFO_EX_RESULT. Posts SOLVANE_E_MSG_TYPE_QUERY_REGION_CONTROL_INFO_EX.
 * Returns at once 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_conctrl_query_region_control_info_ex(const CONFCTRL_S_REGION_CONTROL_QUERY_PARAM *query);
/** serverName holds at most length bytes; the name ends at the first NUL or
 * at length.
 * Posts SOLVANE_E_MSG_TYPE_SET_USG_SERVER. Returns at once 0 when queued, 414100002 for a null argument, 1 for
 * invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_usg_server(const char *serverName, uint32_t length);
/** Request: ip changed. Posts SOLVANE_E_MSG_TYPE_IP_CHANGED_NOTIFY. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_ip_changed(uint32_t value);
/** Request: nostream notify. Posts SOLVANE_E_MSG_TYPE_NOSTREAM_NOTIFY. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_nostream_notify(uint32_t value);

/* Settings. */
/** Request: http set proxy. Posts SOLVANE_E_MSG_TYPE_SET_HTTP_PROXY. Returns at once 0 when queued, 414100002 for a
 * null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_http_set_proxy(const CONFCTRL_S_PROXY_PARAM *proxyParam);
/** Request: set tls param. Posts SOLVANE_E_MSG_TYPE_SET_TLS_PARAM. Returns at once 0 when queued, 414100002 for a
 * null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_tls_param(const CONFCTRL_S_TLS_PARAM *param);
/** Request: set terminal public param. Posts SOLVANE_E_MSG_TYPE_SET_TERMINAL_PUBLIC_PARAM. Returns at once 0 when
 * queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_terminal_public_param(const CONFCTRL_S_TERMINAL_PUBLIC_PARAM *public_info);
/** Request: set terminal public sdk param. Posts SOLVANE_E_MSG_TYPE_SET_TERMINAL_PUBLIC_SDK_PARAM. Returns at once
 * 0 when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_terminal_public_sdk_param(const CONFCTRL_S_TERMINAL_PUBLIC_SDK_PARAM *param);
/** Request: set terminal device param. Posts SOLVANE_E_MSG_TYPE_SET_TERMINAL_DEVICE_PARAM. Returns at once 0 when
 * queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_terminal_device_param(uint32_t confHandle, const CONFCTRL_S_TERMINAL_DEVICE_PARAM *public_info);
/** Request: set client capability. Posts SOLVANE_E_MSG_TYPE_SET_CLIENT_CAPABILITIES. Returns at once 0 when queued,
 * 1 for invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_client_capability(const CONFCTRL_S_CLIENT_CAPABILITIES *capabilities);
/** Request: set mid gateway path. Posts SOLVANE_E_MSG_TYPE_SET_MID_GATEWAY_PATH. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_mid_gateway_path(const char *path);
/** Request: update global access. Posts SOLVANE_E_MSG_TYPE_UPDATE_GLOBAL_ACCESS. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_update_global_access(const char *access);
/** Request: set enable vote. Posts SOLVANE_E_MSG_TYPE_SET_VOTE_ENABLE. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_enable_vote(uint32_t enable);
/** Request: init vote after switch role. Posts SOLVANE_E_MSG_TYPE_INIT_VOTE_AFTER_SWITCH_ROLE. Returns at once 0
 * when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_init_vote_after_switch_role(uint32_t confHandle);
/** Request: query vote nonce. Posts SOLVANE_E_MSG_TYPE_QUERY_VOTE_NONCE. Returns at once 0 when queued, 1 for
 * invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_query_vote_nonce(const char *confUuid, uint32_t nonceType);
/** Request: set is workspace. Posts SOLVANE_E_MSG_TYPE_SET_IS_WORKSPACE. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_is_workspace(uint32_t value);
/** Request: enable chip encrypt. Posts SOLVANE_E_MSG_TYPE_ENABLE_CHIP_ENCRYPTION. Returns at once 0 when queued.
 * Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_enable_chip_encrypt(uint32_t enable);
/** Request: submit conf notice info. Posts SOLVANE_E_MSG_TYPE_SUBMIT_CONF_NOTICE_INFO. Returns at once 0 when
 * queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_submit_conf_notice_info(const CONFCTRL_S_CONF_NOTICE_INFO *submitSurveypara);

/* Network detection. */
/** Request: detect net. Posts SOLVANE_E_MSG_TYPE_DETECT_NET. Returns at once 0 when queued. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_detect_net(uint32_t sn);
/** Request: detect single port. Posts SOLVANE_E_MSG_TYPE_DETECT_SINGLE_PORT. Returns at once 0 when queued,
 * 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_detect_single_port(uint32_t sn, const CONFCTRL_S_SINGLE_PORT_DETECT_PARAM *detect_param);
/** Request: detect any port. Posts SOLVANE_E_MSG_TYPE_DETECT_ANY_PORT. Returns at once 0 when queued, 414100002 for
 * a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_detect_any_port(uint32_t sn, const CONFCTRL_S_ANY_PORT_DETECT_PARAM *detect_param);
/** Request: set detect srvs. Posts SOLVANE_E_MSG_TYPE_SET_NET_DETECT_SRVS. Returns at once 0 when queued, 414100002
 * for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_set_detect_srvs(const CONFCTRL_S_NET_DETECT_SRVS *srvsParam);
/** Request: conf mng detect. Posts SOLVANE_E_MSG_TYPE_CONF_MNG_DETECT. Returns at once 0 when queued, 414100002 for
 * a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_conf_mng_detect(const CONFCTRL_S_CONF_MNG_DETECT_PARAM *param);
/** length: the record's bytes, covering targetCount ids.
 * Posts SOLVANE_E_MSG_TYPE_ECHO_DETECTION. Returns at once 0 when queued, 414100002 for a null argument, 1 for
 * invalid content. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_echo_detection(const CONFCTRL_S_ECHO_DETECTION_PARAM *param, uint32_t length);
/** Request: report site detect result. Posts SOLVANE_E_MSG_TYPE_REPORT_SITE_DETECT_RESULT. Returns at once 0 when
 * queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_report_site_detect_result(const char *nearbyMediaNodeName);
/** Request: report poor network quality. Posts SOLVANE_E_MSG_TYPE_REPORT_POOR_NETWPRK_QUALITY. Returns at once 0
 * when queued, 414100002 for a null argument. Asynchronous. */
CONFCTRL_API uint32_t mav_confctrl_report_poor_network_quality(uint32_t confHandle, const CONFCTRL_S_MEDIA_QUALITY_STATUS *statusInfo);

CONFCTRL_EXTERN_C_END

#endif
