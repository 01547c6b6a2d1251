/* Request exports: subtitles and interpretation, the intelligent assistant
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
CONFCTRL_API uint32_t mav_confctrl_open_subtitle(uint32_t confHandle, uint32_t isOpen);
CONFCTRL_API uint32_t mav_confctrl_subscribe_subtitle_lang(uint32_t confHandle);
CONFCTRL_API uint32_t mav_confctrl_set_language_channel(uint32_t confHandle, const CONFCTRL_S_LANGUAGE_CHANNEL_PARAM *param);
CONFCTRL_API uint32_t mav_confctrl_interpreter_confirm(uint32_t confHandle, uint32_t is_accept);
CONFCTRL_API uint32_t mav_confctrl_report_join_lan_channel_notify(uint32_t confHandle, const CONFCTRL_S_JOIN_LAN_CHANNEL_REPORT *param);
CONFCTRL_API uint32_t mav_confctrl_refresh_rtc_signature(uint32_t confHandle, uint32_t first, uint32_t second);
CONFCTRL_API uint32_t mav_confctrl_report_local_subtitle(uint32_t confHandle, const CONFCTRL_S_LOCAL_SUBTITLE *param);
CONFCTRL_API uint32_t mav_confctrl_set_asr_language(uint32_t confHandle, uint32_t language);
CONFCTRL_API uint32_t mav_confctrl_invite_intelligent_assistant(uint32_t confHandle);
/* operation 0 to 2. */
CONFCTRL_API uint32_t mav_confctrl_operate_intelligent_assistant(uint32_t confHandle, uint32_t operation);
CONFCTRL_API uint32_t mav_confctrl_request_invite_intelligent_assistant(uint32_t confHandle);
CONFCTRL_API uint32_t mav_confctrl_answer_invite_intelligent_assistant_request(uint32_t confHandle, const CONFCTRL_S_CUSTOM_TRANS_ANSWER *answer);
CONFCTRL_API uint32_t mav_confctrl_start_ar_assist(uint32_t confHandle, uint32_t value);
/* The private-user array is copied. */
CONFCTRL_API uint32_t mav_confctrl_send_chat_message(uint32_t confHandle, const CONFCTRL_S_CHAT_MESSAGE *message);
CONFCTRL_API uint32_t mav_confctrl_query_chat_message(uint32_t confHandle, const CONFCTRL_S_QUERY_CHAT_MESSAGE *query);
CONFCTRL_API uint32_t mav_confctrl_send_msg_to_controller(const char *msgInfo);

/* Digital human, text to speech and KVT. The start records' token texts are
 * copied. */
CONFCTRL_API uint32_t mav_confctrl_start_pantomorph_wss(const WssStartParam *param);
CONFCTRL_API uint32_t mav_confctrl_stop_pantomorph_wss(void);
CONFCTRL_API uint32_t mav_confctrl_pantomorph_text_drive(uint32_t isLast, const CONFCTRL_S_PANTO_CHAT_CMD *cmd, uint32_t direct);
CONFCTRL_API uint32_t mav_confctrl_pantomorph_ping_alive(const CONFCTRL_S_PANTO_CHAT_CMD *cmd);
CONFCTRL_API uint32_t mav_confctrl_get_pantomorph_roomtoken(uint32_t confHandle, const CONFCTRL_S_PANTO_ROOM_INFO *room);
CONFCTRL_API uint32_t mav_confctrl_get_pantomorph_tts_token(uint32_t confHandle, const CONFCTRL_S_PANTO_ROOM_INFO *room);
CONFCTRL_API uint32_t mav_confctrl_report_panto_job_state(uint32_t confHandle, const CONFCTRL_S_PANTO_TASK_DRIVE *job);
CONFCTRL_API uint32_t mav_confctrl_speaking_status(uint32_t confHandle, uint32_t status);
CONFCTRL_API uint32_t mav_confctrl_pause_state(uint32_t confHandle, uint32_t state);
CONFCTRL_API uint32_t mav_confctrl_show_digital_man(uint32_t confHandle, uint32_t show);
CONFCTRL_API uint32_t mav_confctrl_start_tts_wss(const WssStartParam *param);
CONFCTRL_API uint32_t mav_confctrl_tts_text_drive(const CONFCTRL_S_TTS_JOB *job, uint32_t direct);
CONFCTRL_API uint32_t mav_confctrl_stop_tts_wss(void);
CONFCTRL_API uint32_t mav_confctrl_start_kvt_wss(const WssStartParam *param);
CONFCTRL_API uint32_t mav_confctrl_stop_kvt_wss(void);

/* WebSocket links and subscriptions. */
CONFCTRL_API uint32_t mav_confctrl_start_wss(const WssStartParam *param);
CONFCTRL_API uint32_t mav_confctrl_start_confctrl_wss(const ConfCtrlWssStartParam *param);
CONFCTRL_API uint32_t mav_confctrl_create_wss_link(void);
CONFCTRL_API uint32_t mav_confctrl_destroy_websocket(void);
CONFCTRL_API uint32_t mav_confctrl_unsubscribe_conf_list(void);
CONFCTRL_API uint32_t mav_confctrl_destory_wss_and_set_status(void);
CONFCTRL_API uint32_t mav_confctrl_subscribe_conf_info(uint32_t confHandle);
CONFCTRL_API uint32_t mav_confctrl_subscribe_conf_info_for_3L_audience(uint32_t confHandle, uint32_t subscribe);
CONFCTRL_API uint32_t mav_confctrl_subscribe_pre_conf_info(uint32_t confHandle, uint32_t subscribe);
CONFCTRL_API uint32_t mav_confctrl_subscribe_conf_notifys(uint32_t confHandle, uint32_t value1, uint32_t value2);
CONFCTRL_API uint32_t mav_confctrl_subscribe_by_msg(uint32_t confHandle, uint32_t subscribe, const char *topic);
CONFCTRL_API uint32_t mav_confctrl_config_switch_region_duration(uint32_t value);
CONFCTRL_API uint32_t mav_conctrl_query_region_control_info(const CONFCTRL_S_REGION_CONTROL_QUERY_PARAM *query);
CONFCTRL_API uint32_t mav_conctrl_query_region_control_info_ex(const CONFCTRL_S_REGION_CONTROL_QUERY_PARAM *query);
/* serverName holds at most length bytes; the name ends at the first NUL or
 * at length. */
CONFCTRL_API uint32_t mav_confctrl_set_usg_server(const char *serverName, uint32_t length);
CONFCTRL_API uint32_t mav_confctrl_ip_changed(uint32_t value);
CONFCTRL_API uint32_t mav_confctrl_nostream_notify(uint32_t value);

/* Settings. */
CONFCTRL_API uint32_t mav_confctrl_http_set_proxy(const CONFCTRL_S_PROXY_PARAM *proxyParam);
CONFCTRL_API uint32_t mav_confctrl_set_tls_param(const CONFCTRL_S_TLS_PARAM *param);
CONFCTRL_API uint32_t mav_confctrl_set_terminal_public_param(const CONFCTRL_S_TERMINAL_PUBLIC_PARAM *public_info);
CONFCTRL_API uint32_t mav_confctrl_set_terminal_public_sdk_param(const CONFCTRL_S_TERMINAL_PUBLIC_SDK_PARAM *param);
CONFCTRL_API uint32_t mav_confctrl_set_terminal_device_param(uint32_t confHandle, const CONFCTRL_S_TERMINAL_DEVICE_PARAM *public_info);
CONFCTRL_API uint32_t mav_confctrl_set_client_capability(const CONFCTRL_S_CLIENT_CAPABILITIES *capabilities);
CONFCTRL_API uint32_t mav_confctrl_set_mid_gateway_path(const char *path);
CONFCTRL_API uint32_t mav_confctrl_update_global_access(const char *access);
CONFCTRL_API uint32_t mav_confctrl_set_enable_vote(uint32_t enable);
CONFCTRL_API uint32_t mav_confctrl_init_vote_after_switch_role(uint32_t confHandle);
CONFCTRL_API uint32_t mav_confctrl_query_vote_nonce(const char *confUuid, uint32_t nonceType);
CONFCTRL_API uint32_t mav_confctrl_set_is_workspace(uint32_t value);
CONFCTRL_API uint32_t mav_confctrl_enable_chip_encrypt(uint32_t enable);
CONFCTRL_API uint32_t mav_confctrl_submit_conf_notice_info(const CONFCTRL_S_CONF_NOTICE_INFO *submitSurveypara);

/* Network detection. */
CONFCTRL_API uint32_t mav_confctrl_detect_net(uint32_t sn);
CONFCTRL_API uint32_t mav_confctrl_detect_single_port(uint32_t sn, const CONFCTRL_S_SINGLE_PORT_DETECT_PARAM *detect_param);
CONFCTRL_API uint32_t mav_confctrl_detect_any_port(uint32_t sn, const CONFCTRL_S_ANY_PORT_DETECT_PARAM *detect_param);
CONFCTRL_API uint32_t mav_confctrl_set_detect_srvs(const CONFCTRL_S_NET_DETECT_SRVS *srvsParam);
CONFCTRL_API uint32_t mav_confctrl_conf_mng_detect(const CONFCTRL_S_CONF_MNG_DETECT_PARAM *param);
/* length: the record's bytes, covering targetCount ids. */
CONFCTRL_API uint32_t mav_confctrl_echo_detection(const CONFCTRL_S_ECHO_DETECTION_PARAM *param, uint32_t length);
CONFCTRL_API uint32_t mav_confctrl_report_site_detect_result(const char *nearbyMediaNodeName);
CONFCTRL_API uint32_t mav_confctrl_report_poor_network_quality(uint32_t confHandle, const CONFCTRL_S_MEDIA_QUALITY_STATUS *statusInfo);

CONFCTRL_EXTERN_C_END

#endif
