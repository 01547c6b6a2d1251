// The public event names against the numbers their posters use, the trace
// labels against the header, and the release rows against the body records
// the event list names.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "confctrl_event_release.h"
#include "confctrl_notify.h"
#include "mav_confctrl.h"

namespace {

// Ties each event name to a literal number, and is the row type of two tables that one test walks
// from end to end. The remaining tests take their rows elsewhere: one expands the event list
// through a macro and compares constant, id and trace label, another reads the release rows by
// index and compares their body sizes with those recorded for the event. The event id is the key
// throughout, for labels as well as for sizes. The tables are constant and no test leaves anything
// behind for the next, so the tests can run in any order.
struct IdCase {
    // Holds what the event name evaluates to when this test is compiled, so this side follows the
    // header when an event is renumbered. Brace initialisation takes only constants that fit into
    // 32 unsigned bits here; a negative one would be rejected as a narrowing conversion.
    uint32_t constant;
    // Written out as a literal so that it does not move with the header. If
    // CONFCTRL_E_EVT_END_CONF_IND slipped from 1022 to 1023, this side would still say 1022 and
    // the row would fail. Changing it therefore means changing the number expected on the wire
    // between poster and receiver, not just adjusting a test.
    uint32_t posted;
    // Takes no part in the comparison and is only streamed into the failure message. The
    // expression printed by the test framework is the same for each row, so this text is what
    // leads from a failure back to the event.
    const char *what;
};

// The number each poster uses, with the event it posts under it.
const IdCase kPosted[] = {
    {CONFCTRL_E_EVT_END_CONF_IND, 1022, "delayed leave, end indication"},
    {CONFCTRL_E_EVT_FLOOR_ATTENDEE_IND, 1024, "loudest speakers"},
    {CONFCTRL_E_EVT_ATTENDEE_LIST_UPDATE_IND, 1025, "conference status published"},
    {CONFCTRL_E_EVT_CREATE_CONF_RESULT, 1026, "conference created"},
    {CONFCTRL_E_EVT_END_CONF_RESULT, 1030, "conference ended"},
    {CONFCTRL_E_EVT_MUTE_ATTENDEE_RESULT, 1039, "own mute result"},
    {CONFCTRL_E_EVT_CONF_CTRL_BREAK_RESULT, 1047, "control link failed"},
    {CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT, 1053, "booking result"},
    {CONFCTRL_E_EVT_JOIN_CONF_RESULT, 1109, "join result"},
    {CONFCTRL_E_EVT_SUBSCRIBE_CONFINFO_RESULT, 1110, "subscription result"},
    {CONFCTRL_E_EVT_OPEN_SUBTITLE_RESULT, 1117, "subtitle result"},
    {CONFCTRL_E_EVT_REPORT_SITE_DETECT_RESULT, 1149, "site detection report"},
    {CONFCTRL_E_EVT_SENSITIVE_WORD_UPDATE_IND, 1171, "sensitive words"},
    {CONFCTRL_E_EVT_CONFJOIN_WEBSOCKET_FAILED, 1183, "join link failed"},
    {CONFCTRL_E_EVT_CONF_OPERATE_TIMEOUT, 1184, "operation time-out"},
    {CONFCTRL_E_EVT_CONFCTRL_STATUS_CHANGE, 1185, "control link status"},
    {CONFCTRL_E_EVT_HANDLE_REQUEST_ANNOTATION, 1198, "annotation request received"},
    {CONFCTRL_E_EVT_HANDLE_REQUEST_LOCAL_RECORD_PERMISSION, 1199, "local-record request received"},
    {CONFCTRL_E_EVT_HANDLE_REQUEST_START_CLOUD_RECORD, 1200, "cloud-record request received"},
    {CONFCTRL_E_EVT_ANSWER_LOCAL_RECORD_PERMISSION_REQUEST, 1201, "answer to own local-record request"},
    {CONFCTRL_E_EVT_ANSWER_START_CLOUD_RECORD_REQUEST, 1202, "answer to own cloud-record request"},
    {CONFCTRL_E_EVT_HANDLE_ANSWER_LOCAL_RECORD_PERMISSION_REQUEST, 1203, "own local-record answer sent"},
    {CONFCTRL_E_EVT_HANDLE_ANSWER_START_CLOUD_RECORD_REQUEST, 1204, "own cloud-record answer sent"},
    {CONFCTRL_E_EVT_APP_CONF_CTRL_PARA, 1206, "conference control parameters"},
    {CONFCTRL_E_EVT_CONFCTRL_SUBSCRIBE_CONF_NOTIFYS_RESULT, 1223, "notification subscription"},
    {CONFCTRL_E_EVT_MMR_MEDIA_REJOIN, 1240, "media rejoin"},
    {CONFCTRL_E_EVT_INCOMING_HANGUP, 1242, "automatic hang-up"},
    {CONFCTRL_E_EVT_CONFCTRL_WEBSOCKT_LINK_STATUS_NOTIFY, 1245, "control link start-up"},
    {CONFCTRL_E_EVT_QUERY_REGION_CONTROL_INFO_RESULT, 1252, "portal query"},
    {CONFCTRL_E_EVT_CONF_MNG_STATE_NOTIFY, 1253, "heartbeat answer, management state"},
    {CONFCTRL_E_EVT_SCAN_JOIN_CONF_BY_PROXY_RESULT, 1254, "scan to join"},
    {CONFCTRL_E_EVT_OPERATE_NETWORK_ERROR_NOTIFY, 1255, "operation result 11076040"},
    {CONFCTRL_E_EVT_APP_REFRESH_MMR_RESULT, 1257, "media signature refresh"},
    {CONFCTRL_E_EVT_TRANSFER_CHAIRMAN_NOTIFY, 1258, "chair transferred"},
    {CONFCTRL_E_EVT_RECV_MSG_FROM_CONTROLLER_NOTIFY, 1259, "peer-to-peer and pairing messages"},
    {CONFCTRL_E_EVT_IMAGE_AUDIT_RESULT_NOTIFY, 1260, "image audit"},
    {CONFCTRL_E_EVT_CONF_IM_NOTIFY, 1261, "conference chat"},
    {CONFCTRL_E_EVT_WAITING_ROOM_IM_NOTIFY, 1262, "waiting-room chat"},
    {CONFCTRL_E_EVT_BROADCAST_IM_NOTIFY, 1263, "broadcast chat"},
    {CONFCTRL_E_EVT_SEND_CHAT_MESSAGE_RESULT, 1264, "chat sent"},
    {CONFCTRL_E_EVT_QUERY_CHAT_MESSAGE_RESULT, 1265, "chat queried"},
    {CONFCTRL_E_EVT_RE_QUERY_CHAT_MESSAGE_NOTIFY, 1267, "chat to be queried again"},
    {CONFCTRL_E_EVT_PUBLIC_MEDIA_RESULT_NOTIFY, 1268, "public media flag"},
    {CONFCTRL_E_EVT_HEARTBEAT_NOTIFY, 1269, "heartbeat state"},
    {CONFCTRL_E_EVT_CONFCTRL_WEBSOCKT_CREATE_INFO_NOTIFY, 1270, "link creation"},
    {CONFCTRL_E_EVT_CONFCTRL_JOIN_CONF_ACTION_NOTIFY, 1271, "join-type command or request"},
    {CONFCTRL_E_EVT_VIDEO_MAX_RECV_BANDWIDTH_NOTIFY, 1272, "video receive bandwidth"},
    {CONFCTRL_E_EVT_DATA_MAX_RECV_BANDWIDTH_NOTIFY, 1273, "data receive bandwidth"},
    {CONFCTRL_E_EVT_START_PROJECTION_RESULT, 1274, "projection pair code"},
    {CONFCTRL_E_EVT_LOCAL_PROJECTION_RESULT, 1275, "local projection"},
    {CONFCTRL_E_EVT_SWITCH_PROJECTION_TO_CONF_RESULT, 1276, "projection to conference"},
    {CONFCTRL_E_EVT_PARTICIPANT_IN_CONF_RESULT, 1279, "participant presence"},
    {CONFCTRL_E_EVT_USG_MNG_LINK_STATUS_CHANGE, 1280, "management link up"},
    {CONFCTRL_E_EVT_SET_AUTOMUTE_RESULT, 1281, "automatic mute"},
    {CONFCTRL_E_EVT_CONFCTRL_MEDIA_NET_NOTIFY, 1282, "media network"},
    {CONFCTRL_E_EVT_PANTOMORPH_START_CHAT_RESULT, 1283, "digital human chat start"},
    {CONFCTRL_E_EVT_PANTOMORPH_START_SPEAKING, 1284, "digital human speaking"},
    {CONFCTRL_E_EVT_PANTOMORPH_STOP_SPEAKING, 1285, "digital human silent"},
    {CONFCTRL_E_EVT_PANTO_MORPH_ROOMINFO_LIST, 1286, "digital human rooms"},
    {CONFCTRL_E_EVT_INTERPRETER_GROUP_NOTIFY, 1287, "interpreter groups"},
    {CONFCTRL_E_EVT_GET_PANTOMORPH_ROOMTOKEN, 1288, "room token"},
    {CONFCTRL_E_EVT_VIRTUAL_HUMAN_DRIVE_INFO, 1289, "drive list"},
    {CONFCTRL_E_EVT_SPEAKER_SPEECH_CONTENT_RESULT, 1290, "speaker speech content"},
    {CONFCTRL_E_EVT_WEBINAR_STATES_RESULT, 1291, "webinar audience pause"},
    {CONFCTRL_E_EVT_SPEAKER_CHANGE_RESULT, 1292, "active speaker changed"},
    {CONFCTRL_E_EVT_GET_PANTOMORPH_TTS_TOKEN, 1293, "text-to-speech token"},
    {CONFCTRL_E_EVT_GET_PANTOMORPH_TTS_VOICE_DATA, 1294, "text-to-speech voice data"},
    {CONFCTRL_E_EVT_SET_EXTEND_FIELD_RESULT, 1295, "extended field"},
    {CONFCTRL_E_EVT_RECV_ZEL_TEXT_NOTIFY, 1296, "KVT text"},
    {CONFCTRL_E_EVT_KVT_WEBSOCKT_STATUS_NOTIFY, 1297, "KVT link status"},
    {CONFCTRL_E_EVT_RECV_ZEL_MSG_NOTIFY, 1298, "KVT connected, error or close message"},
    {CONFCTRL_E_EVT_TTS_WEBSOCKT_STATUS_NOTIFY, 1299, "text-to-speech link status"},
    {CONFCTRL_E_EVT_PANTO_WEBSOCKT_STATUS_NOTIFY, 1300, "digital human link status"},
    {CONFCTRL_E_EVT_CLEAR_AND_SMOOTH_CHANGE_NOTIFY, 1301, "clear-and-smooth mode"},
    {CONFCTRL_E_EVT_BROADCAST_AUX_PIC_RESULT, 1302, "auxiliary picture broadcast"},
    {CONFCTRL_E_EVT_CANCEL_BROADCAST_AUX_PIC_RESULT, 1303, "auxiliary picture broadcast ended"},
    {CONFCTRL_E_EVT_RESPONSE_ANNOTATION_NOTIFY, 1304, "answer to own annotation request"},
    {CONFCTRL_E_EVT_CONFCTRL_BC_MOVE_ATTENDEE_NOTIFY, 1305, "breakout attendee moved"},
    {CONFCTRL_E_EVT_RESET_PANTO_DRIVE_NOTIFY, 1306, "digital human drive reset"},
    {CONFCTRL_E_EVT_MODIFY_PANTO_INFO_NOTIFY, 1307, "digital human settings"},
    {CONFCTRL_E_EVT_HEART_HANGUP, 1308, "heartbeat hang-up"},
    {CONFCTRL_E_EVT_HANGUP_ATTENDEE_RESULT_NO_CONF, 1309, "hang-up without a conference"},
    {CONFCTRL_E_EVT_QUERY_REGION_CONTROL_INFO_EX_RESULT, 1310, "extended portal query"},
    {CONFCTRL_E_EVT_SWITCH_DEPLOY_MODE_NOTIFY, 1314, "all regions down, sink mode"},
    {CONFCTRL_E_EVT_REPORT_SIMCALL_STATUS_CONFRECONNECT, 1327, "control link re-established"},
    {CONFCTRL_E_EVT_END, 1331, "end of the stream"},
};

// The other events the handlers post, by the number the event list gives
// them (where the list's name is the header's).
const IdCase kListed[] = {
    {CONFCTRL_E_EVT_BROADCAST_ATTENDEE_RESULT, 1011, "broadcast attendee result"},
    {CONFCTRL_E_EVT_CANCEL_BROADCAST_ATTENDEE_RESULT, 1012, "cancel broadcast attendee result"},
    {CONFCTRL_E_EVT_CONF_INCOMING_IND, 1019, "conf incoming ind"},
    {CONFCTRL_E_EVT_CONF_INFO_IND, 1021, "conf info ind"},
    {CONFCTRL_E_EVT_DETECT_SINGLE_PORT_RESULT, 1027, "detect single port result"},
    {CONFCTRL_E_EVT_DETECT_ANY_PORT_RESULT, 1028, "detect any port result"},
    {CONFCTRL_E_EVT_DETECT_NET_RESULT, 1029, "detect net result"},
    {CONFCTRL_E_EVT_ADD_ATTENDEE_RESULT, 1031, "add attendee result"},
    {CONFCTRL_E_EVT_DEL_ATTENDEE_RESULT, 1032, "del attendee result"},
    {CONFCTRL_E_EVT_HANGUP_ATTENDEE_RESULT, 1034, "hangup attendee result"},
    {CONFCTRL_E_EVT_REQ_CHAIRMAN_RESULT, 1035, "req chairman result"},
    {CONFCTRL_E_EVT_REALSE_CHAIRMAN_RESULT, 1036, "realse chairman result"},
    {CONFCTRL_E_EVT_MUTE_CONF_RESULT, 1038, "mute conf result"},
    {CONFCTRL_E_EVT_ALLOW_AUDIENCE_SPEAK_RESULT, 1040, "allow audience speak result"},
    {CONFCTRL_E_EVT_ALLOW_AUDIENCE_JOIN_RESULT, 1041, "allow audience join result"},
    {CONFCTRL_E_EVT_SET_MUSIC_MODE, 1042, "set music mode"},
    {CONFCTRL_E_EVT_HANDUP_RESULT, 1043, "handup result"},
    {CONFCTRL_E_EVT_LOCK_CONF_RESULT, 1048, "lock conf result"},
    {CONFCTRL_E_EVT_GET_CONF_LIST_RESULT, 1049, "get conf list result"},
    {CONFCTRL_E_EVT_GET_CONF_INFO_RESULT, 1050, "get conf info result"},
    {CONFCTRL_E_EVT_GET_VMR_LIST_RESULT, 1052, "get vmr list result"},
    {CONFCTRL_E_EVT_DATACONF_PARAMS_RESULT, 1059, "dataconf params result"},
    {CONFCTRL_E_EVT_SVC_WATCH_IND, 1065, "svc watch ind"},
    {CONFCTRL_E_EVT_CONF_AUTHINFO, 1080, "conf authinfo"},
    {CONFCTRL_E_EVT_TRANSFER_CHAIRMAN_RESULT, 1085, "transfer chairman result"},
    {CONFCTRL_E_EVT_CONF_LIST_BREAK_RESULT, 1086, "conf list break result"},
    {CONFCTRL_E_EVT_DELETE_CONF_RESULT, 1095, "delete conf result"},
    {CONFCTRL_E_EVT_RECORD_CONF_RESULT, 1096, "record conf result"},
    {CONFCTRL_E_EVT_RENAME_SITE_RESULT, 1097, "rename site result"},
    {CONFCTRL_E_EVT_MODIFY_UNMUTE_RESULT, 1098, "modify unmute result"},
    {CONFCTRL_E_EVT_ADD_ATTENDEE_WITH_PWD_RESULT, 1099, "add attendee with pwd result"},
    {CONFCTRL_E_EVT_CHANGE_VMR_INFO_RESULT, 1100, "change vmr info result"},
    {CONFCTRL_E_EVT_MODIFY_CONF_RESULT, 1101, "modify conf result"},
    {CONFCTRL_E_EVT_LOCK_SHARE_RESULT, 1102, "lock share result"},
    {CONFCTRL_E_EVT_LOCK_SHARE_EX_RESULT, 1103, "lock share ex result"},
    {CONFCTRL_E_EVT_MODIFY_INTERRUPT_SHARE_PERMISSION_RESULT, 1104, "modify interrupt share permission result"},
    {CONFCTRL_E_EVT_AI_CONF_RECORD_RESULT, 1105, "ai conf record result"},
    {CONFCTRL_E_EVT_REPORT_DEVICE_IND, 1106, "report device ind"},
    {CONFCTRL_E_EVT_NOTICE_CAMERA_STATE_RESULT, 1107, "notice camera state result"},
    {CONFCTRL_E_EVT_MUTE_ATTENDEE, 1108, "mute attendee"},
    {CONFCTRL_E_EVT_REPORT_JOIN_CONF_RESULT, 1111, "report join conf result"},
    {CONFCTRL_E_EVT_SET_CHAT_PERMISSION_RESULT, 1112, "set chat permission result"},
    {CONFCTRL_E_EVT_CUSTOM_BROADCAST_MULTIPIC_NOTIFY, 1113, "custom broadcast multipic notify"},
    {CONFCTRL_E_EVT_AUDIENCE_LIST_UPDATE_IND, 1114, "audience list update ind"},
    {CONFCTRL_E_EVT_CONFERENCE_STATE_NOTIFY, 1115, "conference state notify"},
    {CONFCTRL_E_EVT_PAUSE_CONF_RESULT, 1116, "pause conf result"},
    {CONFCTRL_E_EVT_REALTIME_SUBTITLE_IND, 1118, "realtime subtitle ind"},
    {CONFCTRL_E_EVT_PUSH_USER_MSG_RESULT, 1119, "push user msg result"},
    {CONFCTRL_E_EVT_SET_LANGUAGE_CHANNEL_RESULT, 1120, "set language channel result"},
    {CONFCTRL_E_EVT_INTERPRETER_CONFIRM_RESULT, 1121, "interpreter confirm result"},
    {CONFCTRL_E_EVT_JOIN_LANGAGE_CHANNEL_NOTIFY_RESULT, 1122, "join langage channel notify result"},
    {CONFCTRL_E_EVT_REFRESH_RTC_SIGNATURE_RESULT, 1123, "refresh rtc signature result"},
    {CONFCTRL_E_EVT_LINK_CONF_RANDOM_RESULT, 1124, "link conf random result"},
    {CONFCTRL_E_EVT_SET_AUDIENCE_VIDEO_LAYOUT_RESULT, 1125, "set audience video layout result"},
    {CONFCTRL_E_EVT_ASYN_ADD_ATTENDEE_RESULT, 1126, "asyn add attendee result"},
    {CONFCTRL_E_EVT_CHAIRMAN_RENAME_RESULT, 1127, "chairman rename result"},
    {CONFCTRL_E_EVT_SET_COHOST_RESULT, 1128, "set cohost result"},
    {CONFCTRL_E_EVT_SWITCH_ROLE_BY_CHAIRMAN_RESULT, 1129, "switch role by chairman result"},
    {CONFCTRL_E_EVT_SWITCH_ROLE, 1130, "switch role"},
    {CONFCTRL_E_EVT_ALLOW_ATTENDEE_RECORD_RESULT, 1131, "allow attendee record result"},
    {CONFCTRL_E_EVT_SET_CLIENT_REC_MODE_RESULT, 1132, "set client rec mode result"},
    {CONFCTRL_E_EVT_QUERY_HISTORY_CONFLIST_RESULT, 1133, "query history conflist result"},
    {CONFCTRL_E_EVT_HISTORY_CONF_ATTENDEE_RESULT, 1134, "history conf attendee result"},
    {CONFCTRL_E_EVT_HISTORY_RECORD_FILE_RESULT, 1135, "history record file result"},
    {CONFCTRL_E_EVT_INIVTE_SHARE, 1136, "inivte share"},
    {CONFCTRL_E_EVT_ANSWER_SHARE, 1137, "answer share"},
    {CONFCTRL_E_EVT_INIVTE_SHARE_RESULT, 1138, "inivte share result"},
    {CONFCTRL_E_EVT_ANSWER_SHARE_RESULT, 1139, "answer share result"},
    {CONFCTRL_E_EVT_ALLOW_WAITING_ATTENDEE_ENTER_RESULT, 1140, "allow waiting attendee enter result"},
    {CONFCTRL_E_EVT_MOVE_TO_WAITING_ROOM_RESULT, 1141, "move to waiting room result"},
    {CONFCTRL_E_EVT_OPEN_WAITING_ROOM_RESULT, 1142, "open waiting room result"},
    {CONFCTRL_E_EVT_SET_CALL_IN_RESTRICTION_RESULT, 1143, "set call in restriction result"},
    {CONFCTRL_E_EVT_REMOVE_WAITING_ATTENDEE_RESULT, 1144, "remove waiting attendee result"},
    {CONFCTRL_E_EVT_WAITING_LIST_UPDATE_IND, 1145, "waiting list update ind"},
    {CONFCTRL_E_EVT_WAITING_ROOM_INFO_IND, 1146, "waiting room info ind"},
    {CONFCTRL_E_EVT_WAITING_JOIN_CONF_IND, 1147, "waiting join conf ind"},
    {CONFCTRL_E_EVT_MOVE_TO_WAITING_ROOM_IND, 1148, "move to waiting room ind"},
    {CONFCTRL_E_EVT_REFUSE_OPEN_MIC_RESULT, 1150, "refuse open mic result"},
    {CONFCTRL_E_EVT_REFUSE_OPEN_MIC, 1151, "refuse open mic"},
    {CONFCTRL_E_EVT_INVITE_OPEN_CAMERA_RESULT, 1152, "invite open camera result"},
    {CONFCTRL_E_EVT_INVITE_OPEN_CAMERA, 1153, "invite open camera"},
    {CONFCTRL_E_EVT_REFUSE_OPEN_CAMERA_RESULT, 1154, "refuse open camera result"},
    {CONFCTRL_E_EVT_REFUSE_OPEN_CAMERA, 1155, "refuse open camera"},
    {CONFCTRL_E_EVT_SET_CAMERA_PERMISSION_RESULT, 1156, "set camera permission result"},
    {CONFCTRL_E_EVT_ALLOW_ATTENDEE_OPEN_CAMERA_RESULT, 1157, "allow attendee open camera result"},
    {CONFCTRL_E_EVT_MUTE_ALL, 1158, "mute all"},
    {CONFCTRL_E_EVT_LOGINED_GET_CONF_RESULT, 1159, "logined get conf result"},
    {CONFCTRL_E_EVT_BOOK_CYCLE_CONF_RESULT, 1160, "book cycle conf result"},
    {CONFCTRL_E_EVT_MODIFY_CYCLE_CONF_RESULT, 1161, "modify cycle conf result"},
    {CONFCTRL_E_EVT_MODIFY_SUB_CYCLE_CONF_RESULT, 1162, "modify sub cycle conf result"},
    {CONFCTRL_E_EVT_CANCEL_CYCLE_CONF_RESULT, 1163, "cancel cycle conf result"},
    {CONFCTRL_E_EVT_CANCEL_SUB_CYCLE_CONF_RESULT, 1164, "cancel sub cycle conf result"},
    {CONFCTRL_E_EVT_ALLOW_ATTENDEE_RENAME_RESULT, 1165, "allow attendee rename result"},
    {CONFCTRL_E_EVT_WSS_RECONNER_WITH_REFRESH_TOKEN, 1166, "wss reconner with refresh token"},
    {CONFCTRL_E_EVT_PUSH_USER_MSG_INVITATION_SETTING, 1167, "push user msg invitation setting"},
    {CONFCTRL_E_EVT_SHARE_VMR_EVENT, 1168, "share vmr event"},
    {CONFCTRL_E_EVT_CONFERENCE_VOTE_ENABLED_NOTIF, 1169, "conference vote enabled notif"},
    {CONFCTRL_E_EVT_CONFERENCE_QUERY_NONCE_BY_TYPE_RESULT, 1170, "conference query nonce by type result"},
    {CONFCTRL_E_EVT_EXTEND_CONF_NOTIFY, 1172, "extend conf notify"},
    {CONFCTRL_E_EVT_RECORD_ERR_CONF_NOTIFY, 1173, "record err conf notify"},
    {CONFCTRL_E_EVT_PARTICIPANT_REACH_MAX_NUM_CONF_NOTIFY, 1174, "participant reach max num conf notify"},
    {CONFCTRL_E_EVT_SET_EXTEND_CONF_DURATION_RESULT, 1175, "set extend conf duration result"},
    {CONFCTRL_E_EVT_DETECT_NETWORK, 1177, "detect network"},
    {CONFCTRL_E_EVT_SET_ANNOTATION_PERMISSION_RESULT, 1178, "set annotation permission result"},
    {CONFCTRL_E_EVT_SET_CONF_ANNOTATION_PERMISSION_RESULT, 1179, "set conf annotation permission result"},
    {CONFCTRL_E_EVT_PUSH_USER_MSG_CORP_PARA_CHANGE, 1180, "push user msg corp para change"},
    {CONFCTRL_E_EVT_PUSH_CORP_PARA_REAL_TIME_NOTIFY, 1181, "push corp para real time notify"},
    {CONFCTRL_E_EVT_PUSH_USER_MSG_SERVER_DOMAIN_STRATEGY_CHANGE, 1182, "push user msg server domain strategy change"},
    {CONFCTRL_E_EVT_START_AR_ASSIST_RESULT, 1186, "start ar assist result"},
    {CONFCTRL_E_EVT_APPLY_DOC_OPER_RIGHT_RESULT, 1187, "apply doc oper right result"},
    {CONFCTRL_E_EVT_UPLOAD_PSTN_MISS_CALL_INFO_RESULT, 1188, "upload pstn miss call info result"},
    {CONFCTRL_E_EVT_CREATE_FOLDER_RESULT, 1189, "create folder result"},
    {CONFCTRL_E_EVT_DOC_QUERY_FILE_LIST_RESULT, 1190, "doc query file list result"},
    {CONFCTRL_E_EVT_DOC_DEL_FOLDER_RESULT, 1191, "doc del folder result"},
    {CONFCTRL_E_EVT_APPLICATIONS_NOTIFY, 1192, "applications notify"},
    {CONFCTRL_E_EVT_CUSTOM_TRANS, 1193, "custom trans"},
    {CONFCTRL_E_EVT_REQUEST_LOCAL_RECORD_PERMISSION, 1194, "request local record permission"},
    {CONFCTRL_E_EVT_REQUEST_LOCAL_RECORD_PERMISSION_PARAM_RESULT, 1195, "request local record permission param result"},
    {CONFCTRL_E_EVT_REQUEST_START_CLOUD_RECORD, 1196, "request start cloud record"},
    {CONFCTRL_E_EVT_REQUEST_START_CLOUD_RECORD_PARAM_RESULT, 1197, "request start cloud record param result"},
    {CONFCTRL_E_EVT_CORP_EVENT_UPDATE_CORP_TYPE, 1205, "corp event update corp type"},
    {CONFCTRL_E_EVT_MMR_LIVE_RESULT, 1207, "mmr live result"},
    {CONFCTRL_E_EVT_CONFCTRL_CREATE_BC_RESULT, 1208, "confctrl create bc result"},
    {CONFCTRL_E_EVT_CONFCTRL_CONTROL_BC_RESULT, 1209, "confctrl control bc result"},
    {CONFCTRL_E_EVT_CONFCTRL_ADJUST_BC_ATTENDEES_RESULT, 1210, "confctrl adjust bc attendees result"},
    {CONFCTRL_E_EVT_CONFCTRL_ADD_SUB_BC_RESULT, 1211, "confctrl add sub bc result"},
    {CONFCTRL_E_EVT_CONFCTRL_MODIFY_SUB_BC_RESULT, 1212, "confctrl modify sub bc result"},
    {CONFCTRL_E_EVT_CONFCTRL_DELETE_SUB_BC_RESULT, 1213, "confctrl delete sub bc result"},
    {CONFCTRL_E_EVT_CONFCTRL_BC_ASK_HELP_RESULT, 1214, "confctrl bc ask help result"},
    {CONFCTRL_E_EVT_CONFCTRL_BC_ANSWER_HELP_RESULT, 1215, "confctrl bc answer help result"},
    {CONFCTRL_E_EVT_CONFCTRL_BC_MOVE_ATTENDEE_RESULT, 1216, "confctrl bc move attendee result"},
    {CONFCTRL_E_EVT_CONFCTRL_PRE_LEAVECONF_RESULT, 1217, "confctrl pre leaveconf result"},
    {CONFCTRL_E_EVT_CONFCTRL_SET_BC_PURE_RESULT, 1218, "confctrl set bc pure result"},
    {CONFCTRL_E_EVT_BC_SETTING_NOTIFY, 1219, "bc setting notify"},
    {CONFCTRL_E_EVT_ALL_BC_ATTENDEE_NOTIFY, 1220, "all bc attendee notify"},
    {CONFCTRL_E_EVT_DYNAMIC_BC_SUBCONF_NOTIFY, 1221, "dynamic bc subconf notify"},
    {CONFCTRL_E_EVT_DYNAMIC_BC_ATTENDEES_NOTIFY, 1222, "dynamic bc attendees notify"},
    {CONFCTRL_E_EVT_CONFCTRL_BC_MOVE_ATTENDEE, 1224, "confctrl bc move attendee"},
    {CONFCTRL_E_EVT_CONFCTRL_ASK_HELP, 1225, "confctrl ask help"},
    {CONFCTRL_E_EVT_CONFCTRL_ANSWER_HELP, 1226, "confctrl answer help"},
    {CONFCTRL_E_EVT_CONFCTRL_BC_STOPPED, 1227, "confctrl bc stopped"},
    {CONFCTRL_E_EVT_CONFCTRL_INVITE_INCOMMING, 1228, "confctrl invite incomming"},
    {CONFCTRL_E_EVT_CONFCTRL_IVR_PLAY, 1229, "confctrl ivr play"},
    {CONFCTRL_E_EVT_CONFCTRL_SERVER_MULTIPIC_NOTIFY, 1230, "confctrl server multipic notify"},
    {CONFCTRL_E_EVT_CONFCTRL_WAITINGROOM_DYNAMIC_INF, 1231, "confctrl waitingroom dynamic inf"},
    {CONFCTRL_E_EVT_CONFCTRL_WAITINGROOM_MANGER_LIST, 1232, "confctrl waitingroom manger list"},
    {CONFCTRL_E_EVT_CONFCTRL_MMR_INTERRET_JOINROOM_NOTIFY, 1233, "confctrl mmr interret joinroom notify"},
    {CONFCTRL_E_EVT_CONFCTRL_MMR_DYNAMIC_LAN_CHANNEL, 1234, "confctrl mmr dynamic lan channel"},
    {CONFCTRL_E_EVT_RETRIEVE_CHAIRMAN_RESULT, 1235, "retrieve chairman result"},
    {CONFCTRL_E_EVT_WEBSOCKET_AUTH_FAIL, 1236, "websocket auth fail"},
    {CONFCTRL_E_EVT_REJOIN_CONF_RESULT, 1237, "rejoin conf result"},
    {CONFCTRL_E_EVT_ECHO_DETECTION, 1241, "echo detection"},
    {CONFCTRL_E_EVT_QUERY_CONF_INFO_FOR_JOIN_RESULT, 1243, "query conf info for join result"},
    {CONFCTRL_E_EVT_QUERY_USER_TOKEN_RESULT, 1244, "query user token result"},
    {CONFCTRL_E_EVT_CONF_MNG_DETECT_RESULT, 1246, "conf mng detect result"},
    {CONFCTRL_E_EVT_PARTICIPANT_VIEW_NOTIFY, 1247, "participant view notify"},
    {CONFCTRL_E_EVT_RECV_POOR_NETWORK_QUALITY, 1248, "recv poor network quality"},
    {CONFCTRL_E_EVT_WAITING_STATE_RESET_IND, 1249, "waiting state reset ind"},
    {CONFCTRL_E_EVT_WAITING_ROOM_SELF_UPDATE_IND, 1250, "waiting room self update ind"},
    {CONFCTRL_E_EVT_LINK_JOIN_AUTH_CONF_RESULT, 1251, "link join auth conf result"},
    {CONFCTRL_E_EVT_APP_NOTIFY, 1266, "app notify"},
    {CONFCTRL_E_EVT_SET_WATER_MARK_ENABLE_RESULT, 1311, "set water mark enable result"},
    {CONFCTRL_E_EVT_SET_FORBIDDEN_SCREEN_SHOTS_ENABLE_RESULT, 1312, "set forbidden screen shots enable result"},
    {CONFCTRL_E_EVT_RECV_CORP_SERVICE_TP_CHANGE, 1313, "recv corp service tp change"},
    {CONFCTRL_E_EVT_INTELLIGENT_ASSISTANT_STATE_NOTIFY, 1315, "intelligent assistant state notify"},
    {CONFCTRL_E_EVT_SET_QA_MODE_RESULT, 1316, "set qa mode result"},
    {CONFCTRL_E_EVT_INVITE_INTELLIGENT_ASSISTANT_RESULT, 1317, "invite intelligent assistant result"},
    {CONFCTRL_E_EVT_OPERATE_INTELLIGENT_ASSISTANT_RESULT, 1318, "operate intelligent assistant result"},
    {CONFCTRL_E_EVT_REQUEST_INVITE_INTELLIGENT_ASSISTANT_RESULT, 1319, "request invite intelligent assistant result"},
    {CONFCTRL_E_EVT_HANDLE_REQUEST_INVITE_INTELLIGENT_ASSISTANT, 1320, "handle request invite intelligent assistant"},
    {CONFCTRL_E_EVT_ANSWER_INVITE_INTELLIGNET_ASSISTANT_REQUEST, 1321, "answer invite intellignet assistant request"},
    {CONFCTRL_E_EVT_HANDLE_INVITE_INTELLIGNET_ASSISTANT_REQUEST, 1322, "handle invite intellignet assistant request"},
    {CONFCTRL_E_EVT_SET_CUSTOM_INFO_RESULT, 1323, "set custom info result"},
    {CONFCTRL_E_EVT_SET_DATA_GUARD_AUDIO_ENABLE_RESULT, 1324, "set data guard audio enable result"},
    {CONFCTRL_E_EVT_SET_DATA_GUARD_VIDEO_ENABLE_RESULT, 1325, "set data guard video enable result"},
    {CONFCTRL_E_EVT_INVITE_HANGUP_INFO, 1326, "invite hangup info"},
    {CONFCTRL_E_EVT_SEND_P2P_CONF_RECORD_NOTIFY, 1328, "send p2p conf record notify"},
    {CONFCTRL_E_EVT_CALL_SECONDARY_DIALING_RESULT, 1329, "call secondary dialing result"},
    {CONFCTRL_E_EVT_UT_EVENT_ADD_ARGS, 1330, "ut event add args"},
};

// Each row is judged on its own by comparing its two numbers, so the rows need no particular order
// and gaps between ids are fine: the first table goes from 1022 straight to 1024. Uniqueness of
// ids is not part of this check, and an event that stands in neither table is not covered by it. A
// new event needs a row in one of the two tables to have its number fixed here.
TEST(EventIds, EachNameIsTheNumberItsPosterUses)
{
    for (const IdCase &c : kPosted) {
        // A mismatch is recorded and the loop goes on. That matters when an id is inserted in the
        // middle of a numbered sequence: all the shifted events are then reported in one run, and
        // the first of them shows where the shift began. A check that ended the test would show
        // only that first one.
        EXPECT_EQ(c.constant, c.posted) << c.what;
    }
    // The second table goes through the same comparison and differs only in where its numbers come
    // from. Its description is the event name in lower case without the common prefix, so "lock
    // conf result" in a failure leads to CONFCTRL_E_EVT_LOCK_CONF_RESULT with 1048.
    for (const IdCase &c : kListed) {
        EXPECT_EQ(c.constant, c.posted) << c.what;
    }
}

// Ids nothing is posted under carry no other event's name.
TEST(EventIds, UnpostedIdsAreReserved)
{
    // The number in a reserved name has to be its value as well. 1256 lies between 1255 and 1257,
    // both of which have rows in the first table, so a shift in this stretch of ids would show up
    // here and there together.
    EXPECT_EQ(CONFCTRL_E_EVT_RESERVED_1256, 1256);
    // 1277 and 1278 fill the gap between the projection event 1276 and the participant presence
    // event 1279. Giving one of them to a real event means renaming the constant, which makes this
    // line stop compiling until the test is updated too.
    EXPECT_EQ(CONFCTRL_E_EVT_RESERVED_1277, 1277);
    EXPECT_EQ(CONFCTRL_E_EVT_RESERVED_1278, 1278);
    // A reserved id still has a trace label of its own. The lookup has to return the full constant
    // name, prefix included, and neither an empty text nor the label of a neighbouring event.
    EXPECT_STREQ(CONFCTRL_EVT_GetLabel(1277), "CONFCTRL_E_EVT_RESERVED_1277");
}

// Expands the whole event list into rows and checks three things against each other: the value of
// the constant, the id column of the list, and the label returned for that id. Since the rows come
// from the list itself, an event added there is covered without touching this test, unlike the
// hand-written tables above.
TEST(EventIds, EachTraceLabelIsTheHeaderName)
{
    // Keeps the constant and the list's id apart although they should be equal, because their
    // equality is one of the things being tested.
    struct Row {
        // The constant itself, reached by joining the common prefix and the list's short name.
        uint32_t value;
        // The number in the list's id column. It is also the key for the label lookup, so the
        // label is tested under the listed number even if the constant should differ.
        uint32_t id;
        // The constant's name as text, made by the preprocessor from the same token that produces
        // the value, so the spelling in this field cannot drift from the constant used in the row.
        const char *header;
    };
// With name END and id 1331 this yields {CONFCTRL_E_EVT_END, 1331, "CONFCTRL_E_EVT_" "END"}, and
// the compiler joins the two adjacent literals into one. A short name without a matching constant
// stops the build. The last five parameters are not used but must be there, because a list entry
// passes eight arguments; a column added to the list needs a parameter here too. The comma at the
// end separates the rows and is allowed after the last one.
#define ROW_OF(name, id, body, when, param1, param2, content) {CONFCTRL_E_EVT_##name, id, "CONFCTRL_E_EVT_" #name},
    // The list calls the macro it is given once per entry, so the macro has to be defined at this
    // point and can be dropped right after it. The array takes its length from the expansion,
    // which leaves no count to maintain.
    const Row rows[] = {CONFCTRL_EVENT_LIST(ROW_OF)};
#undef ROW_OF
    for (const Row &r : rows) {
        // For the entry named END both sides should be 1331. If they differ, the next check still
        // runs and tells whether the label belongs to the listed id, which helps to find out which
        // of the two is out of step.
        EXPECT_EQ(r.value, r.id) << r.header;
        // The characters are compared, not the addresses: the label and the row's text are
        // separate strings, and comparing pointers could fail for equal texts. Id 1331 has to give
        // "CONFCTRL_E_EVT_END". No extra message is needed, as both strings are printed on a
        // failure.
        EXPECT_STREQ(CONFCTRL_EVT_GetLabel(r.id), r.header);
    }
}

// A release function reads the body as the record its event carries.
TEST(EventIds, EachReleaseRowReadsItsEventsBody)
{
    // The count is read once and serves three times: for the fixed total, as the bound of the
    // loop, and as the first index that must be refused.
    const uint32_t n = CONFCTRL_MSG_EvtFreeRowCount();
    // Adding or removing a release row requires this number to change with it, so the size of the
    // table cannot change unnoticed. A wrong total ends the test here, before any row is read. The
    // unsigned suffix keeps both sides of the comparison unsigned.
    ASSERT_EQ(n, 35u);
    // Valid row indexes start at 0, so with 35 rows the last one read is 34.
    for (uint32_t i = 0; i < n; ++i) {
        // Both outputs are declared inside the loop and start at zero, so a row cannot inherit the
        // id or size of the row before it.
        uint32_t id = 0;
        uint32_t size = 0;
        // This ends the test instead of merely recording a failure, because the checks below
        // depend on the two values filled in here. Going on after a refused row would compare the
        // sizes of an event that was never read.
        ASSERT_TRUE(CONFCTRL_MSG_EvtFreeRowAt(i, &id, &size));
        // The release table and the event list each record a body size, and both must agree for
        // the same id. Releasing a body through a differently laid out record would look for its
        // members at the wrong offsets. The comparison is by size, so it notices a changed or
        // exchanged record when its size differs; the label in the message names the event.
        EXPECT_EQ(size, CONFCTRL_EVT_GetBodySize(id)) << CONFCTRL_EVT_GetLabel(id);
        // Only the conference information indication has no fixed record.
        EXPECT_EQ(size == 0, id == CONFCTRL_E_EVT_CONF_INFO_IND) << CONFCTRL_EVT_GetLabel(id);
    }
    // New variables are needed because those of the loop ended with its body.
    uint32_t id = 0;
    uint32_t size = 0;
    // With 35 rows the index 35 is the first one past the end, the usual place for an off-by-one
    // error in a bounds check. Only the refusal is tested: what the two outputs hold after it is
    // left open, so callers should look at the return value first.
    EXPECT_FALSE(CONFCTRL_MSG_EvtFreeRowAt(n, &id, &size));
    // The loop compares two recorded sizes with each other; this line compares one with the real
    // record as the compiler lays it out. The size thus has to follow when a member is added to
    // CONFCTRL_S_TTS_VOICE_DATA.
    EXPECT_EQ(CONFCTRL_EVT_GetBodySize(CONFCTRL_E_EVT_GET_PANTOMORPH_TTS_VOICE_DATA), sizeof(CONFCTRL_S_TTS_VOICE_DATA));
    // The closing event reports size 0. That is the same answer a conference information row gives
    // in the loop, so 0 has to be read as having no fixed record, not as an unknown id.
    EXPECT_EQ(CONFCTRL_EVT_GetBodySize(CONFCTRL_E_EVT_END), 0u);
}

}  // namespace
