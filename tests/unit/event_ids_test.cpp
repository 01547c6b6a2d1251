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

struct IdCase {
    uint32_t constant;
    uint32_t posted;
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

TEST(EventIds, EachNameIsTheNumberItsPosterUses)
{
    for (const IdCase &c : kPosted) {
        EXPECT_EQ(c.constant, c.posted) << c.what;
    }
}

// Ids nothing is posted under carry no other event's name.
TEST(EventIds, UnpostedIdsAreReserved)
{
    EXPECT_EQ(CONFCTRL_E_EVT_RESERVED_1256, 1256);
    EXPECT_EQ(CONFCTRL_E_EVT_RESERVED_1277, 1277);
    EXPECT_EQ(CONFCTRL_E_EVT_RESERVED_1278, 1278);
    EXPECT_STREQ(CONFCTRL_EVT_GetLabel(1277), "CONFCTRL_E_EVT_RESERVED_1277");
}

TEST(EventIds, EachTraceLabelIsTheHeaderName)
{
    struct Row {
        uint32_t value;
        uint32_t id;
        const char *header;
    };
#define ROW_OF(name, id, body, when, param1, param2, content) {CONFCTRL_E_EVT_##name, id, "CONFCTRL_E_EVT_" #name},
    const Row rows[] = {CONFCTRL_EVENT_LIST(ROW_OF)};
#undef ROW_OF
    for (const Row &r : rows) {
        EXPECT_EQ(r.value, r.id) << r.header;
        EXPECT_STREQ(CONFCTRL_EVT_GetLabel(r.id), r.header);
    }
}

// A release function reads the body as the record its event carries.
TEST(EventIds, EachReleaseRowReadsItsEventsBody)
{
    const uint32_t n = CONFCTRL_MSG_EvtFreeRowCount();
    ASSERT_EQ(n, 35u);
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t id = 0;
        uint32_t size = 0;
        ASSERT_TRUE(CONFCTRL_MSG_EvtFreeRowAt(i, &id, &size));
        EXPECT_EQ(size, CONFCTRL_EVT_GetBodySize(id)) << CONFCTRL_EVT_GetLabel(id);
        // Only the conference information indication has no fixed record.
        EXPECT_EQ(size == 0, id == CONFCTRL_E_EVT_CONF_INFO_IND) << CONFCTRL_EVT_GetLabel(id);
    }
    uint32_t id = 0;
    uint32_t size = 0;
    EXPECT_FALSE(CONFCTRL_MSG_EvtFreeRowAt(n, &id, &size));
    EXPECT_EQ(CONFCTRL_EVT_GetBodySize(CONFCTRL_E_EVT_GET_PANTOMORPH_TTS_VOICE_DATA), sizeof(CONFCTRL_S_TTS_VOICE_DATA));
    EXPECT_EQ(CONFCTRL_EVT_GetBodySize(CONFCTRL_E_EVT_END), 0u);
}

}  // namespace
