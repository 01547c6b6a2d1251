// The worker's message table. One row per message type, in type order; the
// columns are described above ConfCtrlMsgMapEntry.
#include "confctrl_dispatch_table.h"

#include <atomic>
#include <cstddef>
#include <cstring>

#include <safeclib/safe_mem_lib.h>

#include "confctrl_events.h"
#include "confctrl_msg_types.h"
#include "confctrl_request_release.h"
#include "confctrl_request_release_service.h"
#include "confctrl_types_service_ai.h"
#include "solvane_client_caps.h"
#include "solvane_conf_lifecycle.h"
#include "solvane_floor_speakers.h"
#include "solvane_heartbeat.h"
#include "solvane_media_refresh.h"
#include "solvane_opr_result.h"
#include "solvane_own_state.h"
#include "solvane_reports.h"
#include "solvane_settings.h"
#include "solvane_simple_conf.h"
#include "solvane_subscribe.h"
#include "solvane_settings_link.h"
#include "solvane_settings_terminal.h"
#include "solvane_wss_handlers.h"
#include "wss_link.h"
#include "solvane_wss_orchestration.h"
#include "mav_os_adapter.h"
#include "solvane_invite.h"
#include "solvane_breakout.h"
#include "solvane_chat.h"
#include "solvane_subtitle_cmd.h"
#include "solvane_attendee_ctrl.h"
#include "solvane_chair_ctrl.h"
#include "solvane_conf_wide_ctrl.h"
#include "solvane_invite_with_pwd.h"
#include "solvane_waiting_share_ctrl.h"
#include "solvane_net_detect.h"
#include "wss_link_conf_ctrl.h"
#include "solvane_conf_setting_cmds.h"
#include "solvane_conf_queries.h"
#include "solvane_p2p_trans_conf.h"
#include "wss_link_conf_mang.h"
#include "solvane_conf_manage_link.h"
#include "solvane_conf_doc.h"
#include "solvane_miss_call_report.h"
#include "solvane_vote_service.h"
#include "solvane_presence_query.h"
#include "solvane_projection.h"
#include "solvane_join_auth.h"
#include "confctrl_request_bodies.h"
#include "wss_link_auxiliary.h"
#include "solvane_pantomorph.h"
#include "solvane_custom_trans.h"
#include "solvane_local_conf_manage.h"
#include "solvane_vmr.h"

namespace {

// DELAY_CREATE_IDO: kept for other senders on the bus; nothing to do.
uint32_t ProcDelayCreateIdo(uint32_t, uint32_t, uint32_t, void *, uint32_t) { return 0; }

// SET_HTTP_PROXY and SET_TLS_PARAM: the application's records, stored in the
// HTTP library's encrypted form. The proxy answer is always success.
uint32_t ProcSetHttpProxy(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    (void)solvane_HttpSetProxy(static_cast<const CONFCTRL_S_PROXY_PARAM *>(body));
    // The result of solvane_HttpSetProxy ends here, so a failed store is not visible to the
    // dispatcher. The SET_HTTP_PROXY row names no result event either. Code that needs to know
    // whether the proxy was accepted cannot read it from this 0.
    return 0;
}

// Unlike the proxy handler above, this one hands its result on. The parameters left unnamed, the
// message type, p1 to p3 and the body length, play no part in the outcome; the body alone decides
// it.
uint32_t ProcSetTlsParam(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    // The cast reads the body in place as one CONFCTRL_S_TLS_PARAM, and the length is not looked
    // at here. The SET_TLS_PARAM row states the size of the same struct in its minLen column, so a
    // change of the body type has to be made in both places.
    return solvane_SetTlsParam(static_cast<const CONFCTRL_S_TLS_PARAM *>(body));
}

// Short names for the flag column, local to this file, so that a row stays readable on one line.
// In the table below a nonzero minLen and a release function occur only in rows that carry B; a
// new row that has either should carry it too.
constexpr uint32_t B = CC_MSG_BODY;
// Joined to B with a bitwise or, as in the ADD_ATTENDEE and MUTE_ATTENNEE rows. No row uses NE
// without B, so it qualifies a row that takes a body and does not stand for a kind of message by
// itself.
constexpr uint32_t NE = CC_MSG_NULL_EVT;
// The rows with S have no minimum length, no result event and no release function.
// CREATE_CONF_HANDLE is the one of them whose handler is null, because ProcessSyncFun serves it;
// UNINIT_WEBSOCKET and LEAVE_CONF name a handler like other rows.
constexpr uint32_t S = CC_MSG_SYNC;

// Builds the enumerator and the text from one word, so the two cannot drift apart: ROW(LOCK_CONF,
// ...) yields SOLVANE_E_MSG_TYPE_LOCK_CONF and the string "SOLVANE_E_MSG_TYPE_LOCK_CONF". A
// misspelt word fails to compile, since no such enumerator exists. The values fill
// ConfCtrlMsgMapEntry by position, so a change in the order of its members must be mirrored here.
// The cast lets the minLen column take plain numbers and sizeof results alike.
#define ROW(name, handler, flags, minLen, evtId, evtAltId, order, release) \
    {SOLVANE_E_MSG_TYPE_##name, "SOLVANE_E_MSG_TYPE_" #name, handler, flags, static_cast<uint32_t>(minLen), \
     evtId, evtAltId, order, release}

// type, handler, flags, minLen, evtId, evtAltId, evtOrder, release
constexpr ConfCtrlMsgMapEntry kMsgTable[] = {
    ROW(BOOK_CONF, ProcBookConf, B, sizeof(CONFCTRL_S_BOOK_CONF_PARAM), CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT, 0, CC_EVT_RES_ZERO, ReleaseBookConfBody),
    ROW(CREATE_CONF_HANDLE, nullptr, S, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(RECREATE_WEBSOCKET, ProcRecreateWebsocket, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(DESTROY_WEBSOCKET, ProcDestroyWebsocket, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(UNINIT_WEBSOCKET, ProcUninitWebsocket, S, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(CREATE_CONF, ProcCreateConf, B, sizeof(CONFCTRL_S_CREATE_CONF_PARAM), CONFCTRL_E_EVT_CREATE_CONF_RESULT, 0, CC_EVT_P1_RES, ReleaseCreateConfBody),
    ROW(ADD_ATTENDEE, ProcAddAttendee, B|NE, 0, CONFCTRL_E_EVT_ADD_ATTENDEE_RESULT, 0, CC_EVT_P1_RES, ReleaseAddAttendeeBody),
    ROW(REMOVE_ATTENDEE, ProcRemoveAttendee, B, 0, CONFCTRL_E_EVT_DEL_ATTENDEE_RESULT, 0, CC_EVT_P1_RES_TEXT, nullptr),
    ROW(MUTE_ATTENNEE, ProcMuteAttendee, B|NE, 0, CONFCTRL_E_EVT_MUTE_ATTENDEE_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(HANGUP_ATTENDEE, ProcHangUpAttendee, B, 0, CONFCTRL_E_EVT_HANGUP_ATTENDEE_RESULT, 0, CC_EVT_P1_RES_TEXT, nullptr),
    ROW(ACCEPT, ProcAcceptConf, B, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(REJECT, ProcRejectConf, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(MUTE_CONF, ProcMuteConf, B, 4, CONFCTRL_E_EVT_MUTE_CONF_RESULT, 0, CC_EVT_P1_RES_FIRSTWORD, nullptr),
    ROW(LEAVE_CONF, ProcLeaveConf, S, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(END_CONF, ProcEndConf, 0, 0, CONFCTRL_E_EVT_END_CONF_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(REQUEST_CHAIRMAN, ProcRequestChairman, B, 0, CONFCTRL_E_EVT_REQ_CHAIRMAN_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(RELEASE_CHAIRMAN, ProcReleaseChairman, B, 0, CONFCTRL_E_EVT_REALSE_CHAIRMAN_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(LOCK_CONF, ProcLockConf, 0, 0, CONFCTRL_E_EVT_LOCK_CONF_RESULT, 0, CC_EVT_P1_RES_P2, nullptr),
    ROW(MODIFY_INTERRUPT_SHARE_PERMISSION, ProcModifyInterruptSharePermission, 0, 0, CONFCTRL_E_EVT_MODIFY_INTERRUPT_SHARE_PERMISSION_RESULT, 0, CC_EVT_P1_RES_P2IS1, nullptr),
    ROW(HANDUP, ProcHandUp, B, 0, CONFCTRL_E_EVT_HANDUP_RESULT, 0, CC_EVT_P1_RES_P2, nullptr),
    ROW(P2P_TRANS_TO_CONF, ProcP2PTransToConf, B, sizeof(CONFCTRL_S_CREATE_CONF_PARAM), 0, 0, CC_EVT_NONE, ReleaseCreateConfBody),
    ROW(GET_CONF_INFO, ProcGetConfInfo, B, sizeof(CONFCTRL_S_GET_CONF_INFO_PARAM), CONFCTRL_E_EVT_GET_CONF_INFO_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(BOARDCAST_ATTENDEE, ProcBroadcastAttendee, 0, 0, CONFCTRL_E_EVT_BROADCAST_ATTENDEE_RESULT, CONFCTRL_E_EVT_CANCEL_BROADCAST_ATTENDEE_RESULT, CC_EVT_FLAG_RES, nullptr),
    ROW(WEBSOCKET_MSG, ProcWebsocketMsg, B, sizeof(char *), 0, 0, CC_EVT_NONE, ReleaseWebsocketMsgText),
    ROW(WEBSOCKET_CLOSE_MSG, ProcWebsocketCloseMsg, B, sizeof(WssCloseInfo), 0, 0, CC_EVT_NONE, nullptr),
    ROW(GET_VMR_LIST, ProcGetVmrList, B, sizeof(CONFCTRL_S_GET_VMR_LIST_PARAM), CONFCTRL_E_EVT_GET_VMR_LIST_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(GET_CONF_AUTHTYPE, ProcGetConfAuthType, B, sizeof(CONFCTRL_S_CONF_AUTH_PARAM), CONFCTRL_E_EVT_CONF_AUTHINFO, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(SET_CONF_NAME, ProcSetConfName, B, 0, CONFCTRL_E_EVT_RENAME_SITE_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(SET_DELETE_CONF, ProcDeleteConf, B, sizeof(CONFCTRL_S_DELETE_CONF_PARAM), CONFCTRL_E_EVT_DELETE_CONF_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(TRANSFER_CHAIRMAN, ProcTransferChairman, B, 0, CONFCTRL_E_EVT_TRANSFER_CHAIRMAN_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(START_REFRESH_TOKEN_TIMER, ProcStartRefreshTokenTimer, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(SVC_WATCH_VIDEO_IND, ProcSvcWatchVideoInd, B, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(SET_VIDEO_RECORD, ProcSetVideoRecord, 0, 0, CONFCTRL_E_EVT_RECORD_CONF_RESULT, 0, CC_EVT_RES_P2, nullptr),
    ROW(RENAME_SITE, ProcRenameSite, B, 4, CONFCTRL_E_EVT_RENAME_SITE_RESULT, 0, CC_EVT_RES_LASTWORD, nullptr),
    ROW(MODIFY_UNMUTE, ProcModifyUnmute, 0, 0, CONFCTRL_E_EVT_MODIFY_UNMUTE_RESULT, 0, CC_EVT_RES_P2, nullptr),
    ROW(ADD_ATTENDEE_WITH_PWD, ProcAddAttendeeWithPwd, B, 0, CONFCTRL_E_EVT_ADD_ATTENDEE_WITH_PWD_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(CHANGE_VMR_INFO, ProcChangeVmrInfo, B, sizeof(CONFCTRL_S_CHANGE_VMR_INFO_PARAM), CONFCTRL_E_EVT_CHANGE_VMR_INFO_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(FLOOR_IND, ProcFloorInd, B, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(CONF_OPR_TIMEOUT, ProcConfOprTimeout, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(SET_TLS_PARAM, ProcSetTlsParam, B, sizeof(CONFCTRL_S_TLS_PARAM), 0, 0, CC_EVT_NONE, nullptr),
    ROW(MODIFY_CONF, ProcModifyConf, B, sizeof(CONFCTRL_S_MODIFY_CONF_PARAM), CONFCTRL_E_EVT_MODIFY_CONF_RESULT, 0, CC_EVT_RES_ZERO, ReleaseModifyConfBody),
    ROW(LOCK_SHARE, ProcLockShare, B, 1, CONFCTRL_E_EVT_LOCK_SHARE_RESULT, CONFCTRL_E_EVT_LOCK_SHARE_EX_RESULT, CC_EVT_LOCK_SHARE, nullptr),
    ROW(SET_ATTENDEE_PRIORITY, ProcSetAttendeePriority, B, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(SET_AI_CONF_RECORD, ProcSetAIConfRecord, 0, 0, CONFCTRL_E_EVT_AI_CONF_RECORD_RESULT, 0, CC_EVT_P1_RES_P2, nullptr),
    ROW(SET_TERMINAL_PUBLIC_PARAM, ProcSetTerminalParam, B, sizeof(CONFCTRL_S_TERMINAL_PUBLIC_PARAM), 0, 0, CC_EVT_NONE, nullptr),
    ROW(SET_TERMINAL_PUBLIC_SDK_PARAM, ProcSetTerminalSDKParam, B, sizeof(CONFCTRL_S_TERMINAL_PUBLIC_SDK_PARAM), 0, 0, CC_EVT_NONE, nullptr),
    ROW(SET_TERMINAL_DEVICE_PARAM, ProcSetTerminalDeviceParam, B, sizeof(CONFCTRL_S_TERMINAL_DEVICE_PARAM), 0, 0, CC_EVT_NONE, nullptr),
    ROW(NOTICE_CAMERA_STATE, ProcNoticeCameraState, 0, 0, CONFCTRL_E_EVT_NOTICE_CAMERA_STATE_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(DELAY_CREATE_IDO, ProcDelayCreateIdo, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(DETECT_SINGLE_PORT, ProcDetectSinglePort, B, sizeof(CONFCTRL_S_SINGLE_PORT_DETECT_PARAM), 0, 0, CC_EVT_NONE, nullptr),
    ROW(DETECT_ANY_PORT, ProcDetectAnyPort, B, sizeof(CONFCTRL_S_ANY_PORT_DETECT_PARAM), 0, 0, CC_EVT_NONE, nullptr),
    ROW(DETECT_NET, ProcDetectNet, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(SET_NET_DETECT_SRVS, ProcSetNetDetectSrvs, B, sizeof(CONFCTRL_S_NET_DETECT_SRVS), 0, 0, CC_EVT_NONE, nullptr),
    ROW(SET_HTTP_PROXY, ProcSetHttpProxy, B, sizeof(CONFCTRL_S_PROXY_PARAM), 0, 0, CC_EVT_NONE, nullptr),
    ROW(ATTENDEE_IND, ProcAttendeeInd, 0, 0, CONFCTRL_E_EVT_MUTE_ATTENDEE_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(JOIN_CONF, ProcJoinConf, B, sizeof(CONFCTRL_S_JOIN_CONF_PARAM), CONFCTRL_E_EVT_JOIN_CONF_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(HANDSHAKE_TIMER, ProcHandShakeTimer, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(HANDSHAKE_TIMER_3L, ProcHandShakeTimer3L, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(JOINCONF_IND, ProcJoinConfInd, B, sizeof(CONFCTRL_S_JOIN_DEVICE_INFO), CONFCTRL_E_EVT_REPORT_JOIN_CONF_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(REQUEST_DATA_CONF_PARAM, ProcRequestDataConfParam, 0, 0, CONFCTRL_E_EVT_DATACONF_PARAMS_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(SUBSCRIBE_CONF_INFO, ProcSubscribeConfInfo, 0, 0, CONFCTRL_E_EVT_SUBSCRIBE_CONFINFO_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(SUBSCRIBE_CONF_INFO_FOR_3L_AUDIENCE, ProcSubscribeConfInfoFor3LAudience, 0, 0, CONFCTRL_E_EVT_SUBSCRIBE_CONFINFO_RESULT, 0, CC_EVT_P1_RES_IF_P2, nullptr),
    ROW(SET_CHAT_PERMISSION, ProcSetChatPermission, 0, 0, CONFCTRL_E_EVT_SET_CHAT_PERMISSION_RESULT, 0, CC_EVT_P1_RES_P2, nullptr),
    ROW(OPER_RETRY, ProcOperRetry, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(WEBSOCKET_ESTABLISH_MSG, ProcWebsocketEstablish, B, sizeof(WssEstablishInfo), 0, 0, CC_EVT_NONE, nullptr),
    ROW(ANONYMOUSE_SET_SERVER_PARAM, ProcAnonymouseSetServerParam, B, sizeof(ConfServerParam), 0, 0, CC_EVT_NONE, nullptr),
    ROW(DELAY_LEAVE_CONF, ProcDelayLeaveConf, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(ALLOW_AUDIENCE_SPEAK, ProcAllowAudienceSpeak, B|NE, 0, CONFCTRL_E_EVT_ALLOW_AUDIENCE_SPEAK_RESULT, 0, CC_EVT_P1_RES_P2, nullptr),
    ROW(SUBSCRIBE_PRECONF_INFO, ProcSubscribePreConfInfo, 0, 0, CONFCTRL_E_EVT_CONFCTRL_SUBSCRIBE_CONF_NOTIFYS_RESULT, 0, CC_EVT_P1_RES_P2_IF_P2, nullptr),
    ROW(PAUSE_CONF, ProcPauseConf, 0, 0, CONFCTRL_E_EVT_PAUSE_CONF_RESULT, 0, CC_EVT_P1_RES_P2, nullptr),
    ROW(ALLOW_AUDIENCE_JOIN, ProcAllowAudienceJoin, 0, 0, CONFCTRL_E_EVT_ALLOW_AUDIENCE_JOIN_RESULT, 0, CC_EVT_P1_RES_P2, nullptr),
    ROW(SET_MUSIC_MODE, ProcSetMusicMode, 0, 0, CONFCTRL_E_EVT_SET_MUSIC_MODE, 0, CC_EVT_P1_RES_P2, nullptr),
    ROW(OPEN_SUBTITLE, ProcOpenSubtitle, 0, 0, CONFCTRL_E_EVT_OPEN_SUBTITLE_RESULT, 0, CC_EVT_P1_RES_P2, nullptr),
    ROW(SET_LANGUAGE_CHANNEL, ProcSetLanguageChannel, B, sizeof(CONFCTRL_S_LANGUAGE_CHANNEL_PARAM), CONFCTRL_E_EVT_SET_LANGUAGE_CHANNEL_RESULT, CONFCTRL_E_EVT_CONFCTRL_MMR_INTERRET_JOINROOM_NOTIFY, CC_EVT_P1_RES, nullptr),
    ROW(SET_INTERPRETER_CONFIRM, ProcSetInterpreterConfirm, 0, 0, CONFCTRL_E_EVT_INTERPRETER_CONFIRM_RESULT, CONFCTRL_E_EVT_CONFCTRL_MMR_INTERRET_JOINROOM_NOTIFY, CC_EVT_P1_RES, nullptr),
    ROW(GET_LINK_CONF_RANDOM, ProcGetLinkConfRandom, B, sizeof(CONFCTRL_S_LINK_CONF_RANDOM_PARAM), CONFCTRL_E_EVT_LINK_CONF_RANDOM_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(SET_AUDIENCE_VIDEO_LAYOUT, ProcSetAudienceVideoLayout, 0, 0, CONFCTRL_E_EVT_SET_AUDIENCE_VIDEO_LAYOUT_RESULT, 0, CC_EVT_P1_RES_P2, nullptr),
    ROW(CHAIRMAN_RENAME, ProcChairmanRename, B, 4, CONFCTRL_E_EVT_CHAIRMAN_RENAME_RESULT, 0, CC_EVT_RES_LASTWORD, nullptr),
    ROW(SET_COHOST, ProcSetCoHost, B, 0, CONFCTRL_E_EVT_SET_COHOST_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(SWITCH_ROLE_BY_CHAIRMAN, ProcSwitchRoleByChairman, B, 0, CONFCTRL_E_EVT_SWITCH_ROLE_BY_CHAIRMAN_RESULT, 0, CC_EVT_P1_RES_BODY, nullptr),
    ROW(SET_ALLOW_CLIENT_RECORD, ProcAllowAttendeeRecord, B|NE, 0, CONFCTRL_E_EVT_ALLOW_ATTENDEE_RECORD_RESULT, 0, CC_EVT_P1_RES_P2, nullptr),
    ROW(SET_CLIENT_RECORD_MODE, ProcSetClientRecordMode, 0, 0, CONFCTRL_E_EVT_SET_CLIENT_REC_MODE_RESULT, 0, CC_EVT_RES_P2, nullptr),
    ROW(REPORT_CLIENT_RECORD_STATE, ProcReportClientRecordState, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(QUERY_HISTORY_CONFLIST, ProcQueryHistoryConfList, B, sizeof(ConfCtrlHistoryRangeBody), CONFCTRL_E_EVT_QUERY_HISTORY_CONFLIST_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(QUERY_HISTORY_CONF_ATTENDEE, ProcQueryHistoryConfAttendee, B, 1, CONFCTRL_E_EVT_HISTORY_CONF_ATTENDEE_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(QUERY_HISTORY_CONF_RECORD_FILE, ProcQueryHistoryConfRecordFile, B, 1, CONFCTRL_E_EVT_HISTORY_RECORD_FILE_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(RE_SUBSCRIBE_AUDIENCES_NOTIFY, ProcReSubscribeAudiences, 0, 0, CONFCTRL_E_EVT_SUBSCRIBE_CONFINFO_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(REMOVE_AUDIENCE, ProcRemoveAudience, B, 0, CONFCTRL_E_EVT_DEL_ATTENDEE_RESULT, 0, CC_EVT_P1_RES_TEXT, nullptr),
    ROW(CMS_INVITE_JOIN_TIMER, ProcCmsInviteJoinTimer, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(INVITE_SHARE, ProcInviteShare, B, 0, CONFCTRL_E_EVT_INIVTE_SHARE_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(ANSWER_SHARE, ProcAnswerShare, 0, 0, CONFCTRL_E_EVT_ANSWER_SHARE_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(ALLOW_WAITING_ATTENDEE_ENTER, ProcAllowWaitingAttendeeEnter, B, 0, CONFCTRL_E_EVT_ALLOW_WAITING_ATTENDEE_ENTER_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(MOVE_TO_WAITING_ROOM, ProcMoveToWaitingRoom, B, 0, CONFCTRL_E_EVT_MOVE_TO_WAITING_ROOM_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(OPEN_WAITING_ROOM, ProcOpenWaitingRoom, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(SET_CALL_IN_RESTRICTION, ProcSetCallInRestriction, 0, 0, CONFCTRL_E_EVT_SET_CALL_IN_RESTRICTION_RESULT, 0, CC_EVT_RES_P2, nullptr),
    ROW(SUBSCRIBE_BY_MSG, ProcSubscribeByMsg, B, 0, CONFCTRL_E_EVT_SUBSCRIBE_CONFINFO_RESULT, 0, CC_EVT_P1_RES_IF_P2, nullptr),
    ROW(REMOVE_WAITING_ATTENDEE, ProcRemoveWaitingAttendee, B, 4, CONFCTRL_E_EVT_REMOVE_WAITING_ATTENDEE_RESULT, 0, CC_EVT_P1_RES_FIRSTWORD, ReleaseRemoveWaitingAttendeeBody),
    ROW(SET_CLIENT_CAPABILITIES, ProcSetClientCapabilities, B, sizeof(CONFCTRL_S_CLIENT_CAPABILITIES), 0, 0, CC_EVT_NONE, nullptr),
    ROW(SET_RTC_VIDEO_RECORD, ProcSetRtcVideoRecord, 0, 0, CONFCTRL_E_EVT_RECORD_CONF_RESULT, 0, CC_EVT_RES_P2, nullptr),
    ROW(REPORT_SITE_DETECT_RESULT, ProcReportSiteDetectResult, B, 0, CONFCTRL_E_EVT_REPORT_SITE_DETECT_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(REFUSE_OPEN_MIC, ProcRefuseOpenMic, 0, 0, CONFCTRL_E_EVT_REFUSE_OPEN_MIC_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(INVITE_OPEN_CAMERA, ProcInviteOpenCamera, 0, 0, CONFCTRL_E_EVT_INVITE_OPEN_CAMERA_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(REFUSE_OPEN_CAMERA, ProcRefuseOpenCamera, 0, 0, CONFCTRL_E_EVT_REFUSE_OPEN_CAMERA_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(SET_CAMERA_PERMISSION, ProcSetCameraPermission, 0, 0, CONFCTRL_E_EVT_SET_CAMERA_PERMISSION_RESULT, 0, CC_EVT_P1_RES_P2, nullptr),
    ROW(ALLOW_ATTENDEE_OPEN_CAMERA, ProcAllowAttendeeOpenCamera, 0, 0, CONFCTRL_E_EVT_ALLOW_ATTENDEE_OPEN_CAMERA_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(BOOK_CYCLE_CONF, ProcBookCycleConf, B, sizeof(CONFCTRL_S_BOOK_CYCLE_CONF_PARAM), CONFCTRL_E_EVT_BOOK_CYCLE_CONF_RESULT, 0, CC_EVT_RES_ZERO, ReleaseBookCycleConfBody),
    ROW(MODIFY_CYCLE_CONF, ProcModifyCycleConf, B, sizeof(CONFCTRL_S_MODIFY_CYCLE_CONF_PARAM), CONFCTRL_E_EVT_MODIFY_CYCLE_CONF_RESULT, 0, CC_EVT_RES_ZERO, ReleaseModifyCycleConfBody),
    ROW(MODIFY_SUB_CYCLE_CONF, ProcModifySubCycleConf, B, sizeof(CONFCTRL_S_MODIFY_SUB_CYCLE_CONF_PARAM), CONFCTRL_E_EVT_MODIFY_SUB_CYCLE_CONF_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(CANCEL_CYCLE_CONF, ProcCancelCycleConf, B, sizeof(CONFCTRL_S_CANCEL_CYCLE_CONF_PARAM), CONFCTRL_E_EVT_CANCEL_CYCLE_CONF_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(CANCEL_SUB_CYCLE_CONF, ProcCancelSubCycleConf, B, sizeof(CONFCTRL_S_CANCEL_SUB_CYCLE_CONF_PARAM), CONFCTRL_E_EVT_CANCEL_SUB_CYCLE_CONF_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(QUERY_BASIC_CONF_INFO, ProcQueryBasicInfo, B, sizeof(ConfCtrlQueryBasicConfInfoBody), CONFCTRL_E_EVT_LOGINED_GET_CONF_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(SUBSCRIBE_SUBTITLE_LAN, ProcSubscribeSubtitleLan, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(SUBMIT_CONF_NOTICE_INFO, ProcSubmitConfNoticeInfo, B, sizeof(CONFCTRL_S_CONF_NOTICE_INFO), 0, 0, CC_EVT_NONE, nullptr),
    ROW(IS_ALLOW_RENAME, ProcIsAllowRename, B, 0, CONFCTRL_E_EVT_ALLOW_ATTENDEE_RENAME_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(UPDATE_GLOBAL_ACCESS, ProcUpdateGlobalAccess, B, 1, 0, 0, CC_EVT_NONE, nullptr),
    ROW(QUERY_VOTE_NONCE, ProcQueryVoteNonce, B, 0, CONFCTRL_E_EVT_CONFERENCE_QUERY_NONCE_BY_TYPE_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(EXTEND_CONF_DURATION, ProcExtendConfDuration, 0, 0, CONFCTRL_E_EVT_SET_EXTEND_CONF_DURATION_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(SET_MID_GATEWAY_PATH, ProcSetMidGateWayPath, B, 1, 0, 0, CC_EVT_NONE, nullptr),
    ROW(START_WSS, ProcStartWss, B, sizeof(WssStartParam), CONFCTRL_E_EVT_CONFCTRL_WEBSOCKT_LINK_STATUS_NOTIFY, 0, CC_EVT_RES_ZERO, ReleaseStartWssBody),
    ROW(RESET_WSS, ProcResetWss, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(NOSTREAM_NOTIFY, ProcNoStreamNotify, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(SET_VOTE_ENABLE, ProcSetVoteEnable, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(INIT_VOTE_AFTER_SWITCH_ROLE, ProcInitVoteAfterSwitchRole, 0, 0, CONFCTRL_E_EVT_CONFERENCE_VOTE_ENABLED_NOTIF, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(SET_ANNOTATION_PERMISSION, ProcSetAnnotationPermission, 0, 0, CONFCTRL_E_EVT_SET_ANNOTATION_PERMISSION_RESULT, CONFCTRL_E_EVT_SET_CONF_ANNOTATION_PERMISSION_RESULT, CC_EVT_P1_RES_P3_ALT, nullptr),
    ROW(START_AR_ASSIST, ProcStartArAssist, 0, 0, CONFCTRL_E_EVT_START_AR_ASSIST_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(WEBSOCKET_NORSP_PROC, ProcWssLinkNoRsp, B, sizeof(WssLinkTimerParam), 0, 0, CC_EVT_NONE, nullptr),
    ROW(APPLY_DOC_OPERATE_RIGHT, ProcApplyDocOperRight, B, sizeof(CONFCTRL_S_DOC_OPERATE_RIGHT_PARAM), CONFCTRL_E_EVT_APPLY_DOC_OPER_RIGHT_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(CREATE_FOLDER, ProcCreateFolder, B, sizeof(CONFCTRL_S_DOC_CREATE_FOLDER_PARAM), CONFCTRL_E_EVT_CREATE_FOLDER_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(DOC_QUERY_FILE_LIST, ProcDocQueryFileList, B, sizeof(CONFCTRL_S_DOC_QUERY_FILE_LIST_PARAM), CONFCTRL_E_EVT_DOC_QUERY_FILE_LIST_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(DOC_DELETE_FOLDER, ProcDocDeleteFolder, B, sizeof(CONFCTRL_S_DOC_DELETE_PARAM), CONFCTRL_E_EVT_DOC_DEL_FOLDER_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(REQUEST_ANNOTATION, ProcRequestAnnotation, B, 0, CONFCTRL_E_EVT_CUSTOM_TRANS, 0, CC_EVT_P1_RES, nullptr),
    ROW(REQUEST_LOCAL_RECORD_PERMISSION, ProcRequestLocalRecordPermission, 0, 0, CONFCTRL_E_EVT_REQUEST_LOCAL_RECORD_PERMISSION, CONFCTRL_E_EVT_REQUEST_LOCAL_RECORD_PERMISSION_PARAM_RESULT, CC_EVT_P1_RES, nullptr),
    ROW(REQUEST_START_CLOUD_RECORD, ProcRequestStartCloudRecord, 0, 0, CONFCTRL_E_EVT_REQUEST_START_CLOUD_RECORD, CONFCTRL_E_EVT_REQUEST_START_CLOUD_RECORD_PARAM_RESULT, CC_EVT_P1_RES, nullptr),
    ROW(ANSWER_LOCAL_RECORD_PERMISSION_REQUEST, ProcAnswerLocalRecordPermission, B, 0, CONFCTRL_E_EVT_HANDLE_ANSWER_LOCAL_RECORD_PERMISSION_REQUEST, 0, CC_EVT_P1_RES, nullptr),
    ROW(ANSWER_START_CLOUD_RECORD_REQUEST, ProcAnswerStartCloudRecord, B, 0, CONFCTRL_E_EVT_HANDLE_ANSWER_START_CLOUD_RECORD_REQUEST, 0, CC_EVT_P1_RES, nullptr),
    ROW(SET_VIDEO_MMR_LIVE, ProcMmrLive, 0, 0, CONFCTRL_E_EVT_MMR_LIVE_RESULT, 0, CC_EVT_RES_P2, nullptr),
    ROW(ANSWER_INVITE_JOIN_CONF, ProcAnswerInviteJoinConf, B, sizeof(ConfCtrlIncomingInfo), CONFCTRL_E_EVT_CONF_INCOMING_IND, 0, CC_EVT_ZERO_RES_IF_P1, nullptr),
    ROW(CREATE_BREAKOUT_CONF, ProcCreateBreakoutConf, B, sizeof(CONFCTRL_S_CREATE_BC_PARAM), CONFCTRL_E_EVT_CONFCTRL_CREATE_BC_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(SET_BC_PURE_SETTING_INFO, ProcSetBcPureSettingInfo, B, sizeof(CONFCTRL_S_BC_PURE_SETTING_INFO), CONFCTRL_E_EVT_CONFCTRL_SET_BC_PURE_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(CONTROL_BC, ProcControlBreakoutConf, B, 0, CONFCTRL_E_EVT_CONFCTRL_CONTROL_BC_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(ADJUST_BC_ATTENDEES, ProcAdjustBcAttendees, B, sizeof(CONFCTRL_S_ADJUST_BC_ATTENDEES_PARAM), CONFCTRL_E_EVT_CONFCTRL_ADJUST_BC_ATTENDEES_RESULT, 0, CC_EVT_RES_ZERO, ReleaseAdjustBcAttendeesBody),
    ROW(ADD_SUB_BC, ProcAddSubBc, B, sizeof(CONFCTRL_S_ADD_SUB_BC_PARAM), CONFCTRL_E_EVT_CONFCTRL_ADD_SUB_BC_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(MODIFY_SUB_BC, ProcModifySubBc, B, sizeof(CONFCTRL_S_MODIFY_SUB_BC_PARAM), CONFCTRL_E_EVT_CONFCTRL_MODIFY_SUB_BC_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(DELETE_SUB_BC, ProcDeleteSubBc, B, sizeof(CONFCTRL_S_DELETE_SUB_BC_PARAM), CONFCTRL_E_EVT_CONFCTRL_DELETE_SUB_BC_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(ASK_HELP, ProcAskHelp, B, sizeof(CONFCTRL_S_ASK_HELP_INFO), CONFCTRL_E_EVT_CONFCTRL_BC_ASK_HELP_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(ANSWER_HELP, ProcAnswerHelp, B, sizeof(CONFCTRL_S_ANSWER_HELP_INFO), CONFCTRL_E_EVT_CONFCTRL_BC_ANSWER_HELP_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(MOVE_BC_ATTENDEE, ProcMoveBcAttendee, B, sizeof(CONFCTRL_S_MOVE_BC_ATTENDEE_INFO), CONFCTRL_E_EVT_CONFCTRL_BC_MOVE_ATTENDEE_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(SUBSCRIBE_NOTIFYS, ProcSubscribeNotifys, 0, 0, CONFCTRL_E_EVT_CONFCTRL_SUBSCRIBE_CONF_NOTIFYS_RESULT, 0, CC_EVT_P1_RES_P3_IF_P3, nullptr),
    ROW(PRE_LEAVE_CONF, ProcPreLeaveConf, 0, 0, CONFCTRL_E_EVT_CONFCTRL_PRE_LEAVECONF_RESULT, 0, CC_EVT_PRE_LEAVE, nullptr),
    ROW(RECREATE_WEBSOCKET_BY_PROXY_CHANGE, ProcReCreateWebsocketByProxy, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(REPORT_JOIN_LAN_CHANNEL_NOTIFY, ProcReportJoinLanChannel, B, sizeof(CONFCTRL_S_JOIN_LAN_CHANNEL_REPORT), CONFCTRL_E_EVT_JOIN_LANGAGE_CHANNEL_NOTIFY_RESULT, 0, CC_EVT_JOIN_LAN, nullptr),
    ROW(REFRESG_RTC_SIGNATURE_FOR_INTERPRET, ProcRefreshRtcSignature, 0, 0, CONFCTRL_E_EVT_REFRESH_RTC_SIGNATURE_RESULT, CONFCTRL_E_EVT_MMR_MEDIA_REJOIN, CC_EVT_REFRESH_SIG, nullptr),
    ROW(RETRIEVE_CHAIRMAN, ProcRetrieveChairman, B, 0, CONFCTRL_E_EVT_RETRIEVE_CHAIRMAN_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(WEBSOCKET_RSP_PROC, ProcWssLinkRsp, B, sizeof(WssLinkTimerParam), 0, 0, CC_EVT_NONE, nullptr),
    ROW(WEBSOCKET_RECREATE_WSS_PROC, ProcWssRecreateProc, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(DESTROY_CONFBASIC, ProcDestroyConfBasic, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(NOTIFY_CONFOPR, ProcNotifyConfOpr, B, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(IP_CHANGED_NOTIFY, ProcIpChangedNotify, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(JOIN_MMRMEDIA_IND, ProcJoinMmrMediaInd, B, sizeof(CONFCTRL_S_JOIN_DEVICE_INFO), 0, 0, CC_EVT_NONE, nullptr),
    ROW(ECHO_DETECTION, ProcEchoDetection, B, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(CLOSE_AUTO_HANGUP, ProcCloseAutoHangUp, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(REPORT_POOR_NETWPRK_QUALITY, ProcReportPoorNetworkQuality, B, sizeof(CONFCTRL_S_MEDIA_QUALITY_STATUS), 0, 0, CC_EVT_NONE, nullptr),
    ROW(QUERY_CONF_INFO_FOR_JOIN, ProcQueryConfInfoForJoin, B, 0, CONFCTRL_E_EVT_QUERY_CONF_INFO_FOR_JOIN_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(QUERY_USER_TOKEN, ProcQueryUserToken, B, 0, CONFCTRL_E_EVT_QUERY_USER_TOKEN_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(START_CONFCTRL_WSS, ProcStartConfctrlWss, B, sizeof(ConfCtrlWssStartParam), CONFCTRL_E_EVT_CONFCTRL_WEBSOCKT_LINK_STATUS_NOTIFY, 0, CC_EVT_RES_ZERO, ReleaseStartConfctrlWssBody),
    ROW(CONF_MNG_DETECT, ProcConfMngDetect, B, sizeof(CONFCTRL_S_CONF_MNG_DETECT_PARAM), 0, 0, CC_EVT_NONE, nullptr),
    ROW(UPLOAD_PSTN_MISS_CALL_INFO, ProcUploadPstnMissCallInfo, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(LINK_JOIN_AUTH_CONF, ProcLinkJoinAuthConf, B, 0, CONFCTRL_E_EVT_LINK_JOIN_AUTH_CONF_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(QUERY_REGION_CONTROL_INFO, ProcQueryRegionControlInfo, B, 0, CONFCTRL_E_EVT_QUERY_REGION_CONTROL_INFO_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(REPORT_AUDIO_STATE, ProcReportAudioState, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(HANDLE_WSS_RESULT, ProcHandleWssResult, B, sizeof(WssStartupResult), 0, 0, CC_EVT_NONE, nullptr),
    ROW(SET_IS_WORKSPACE, ProcSetIsWorkspace, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(APPLY_REFRESH_MMR, ProcApplyRefreshMmr, 0, 0, CONFCTRL_E_EVT_APP_REFRESH_MMR_RESULT, 0, CC_EVT_RES_P2, nullptr),
    ROW(CLEAN_TOKEN, ProcCleanToken, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(SEND_MSG_TO_CONTROLLER, ProcSendMsgToController, B, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(CONFIG_SWITCH_REGION_DURATION, solvane_ProcConfigSwitchRegion, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(SEND_CHAT_MESSAGE, ProcSendChatMessage, B, sizeof(CONFCTRL_S_CHAT_MESSAGE), CONFCTRL_E_EVT_SEND_CHAT_MESSAGE_RESULT, 0, CC_EVT_CHAT_RESULT, ReleaseSendChatMessageBody),
    ROW(QUERY_CHAT_MESSAGE, ProcQueryChatMessage, B, sizeof(CONFCTRL_S_QUERY_CHAT_MESSAGE), CONFCTRL_E_EVT_QUERY_CHAT_MESSAGE_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(SEND_CHAT_MESSAGE_TIMEOUT, ProcSendChatMessageTimeout, B, sizeof(CONFCTRL_S_CHAT_MESSAGE_RESULT), 0, 0, CC_EVT_NONE, nullptr),
    ROW(ENABLE_CHIP_ENCRYPTION, ProcEnableChipEncryption, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(START_PROJECTION, ProcStartProjection, B, sizeof(CONFCTRL_S_START_PROJECTION_PARAM), CONFCTRL_E_EVT_START_PROJECTION_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(LOCAL_PROJECTION, ProcLocalProjection, B, sizeof(CONFCTRL_S_LOCAL_PROJECTION_PARAM), CONFCTRL_E_EVT_LOCAL_PROJECTION_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(SWITCH_PROJECTION_TO_CONF, ProcSwitchProjectionToConf, 0, 0, CONFCTRL_E_EVT_SWITCH_PROJECTION_TO_CONF_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(CONFCTRL_PIPELINE_DETECT_NOTIFY, solvane_ProcConfctrlPipelineDetectNotify, B, sizeof(PipelineDetectResult), 0, 0, CC_EVT_NONE, nullptr),
    ROW(DATACONF_START_SHARE_FAILED, ProcStartShareFailed, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(PARTICIPANT_IN_CONF, ProcParticipantInConf, B, sizeof(CONFCTRL_S_PARTICIPANT_IN_CONF_PARAM), CONFCTRL_E_EVT_PARTICIPANT_IN_CONF_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(USG_MNG_PIPELINE_DETECT_NOTIFY, ProcUsgMngPipelineDetectNotify, B, sizeof(PipelineDetectResult), 0, 0, CC_EVT_NONE, nullptr),
    ROW(SET_AUTO_MUTE, ProcSetAutoMute, 0, 0, CONFCTRL_E_EVT_SET_AUTOMUTE_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(START_PANTOMORPH_WSS, ProcStartPantomorphWss, B, 0, 0, 0, CC_EVT_NONE, ReleaseStartPantomorphWssBody),
    ROW(STOP_PANTOMORPH_WSS, ProcStopPantomorphWss, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(PANTOMORPH_TEXT_DRIVE, ProcPantomorphTextDrive, B, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(PANTOMORPH_PING_ALIVE, ProcPantomorphPingAlive, B, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(GET_PANTOMORPH_ROOMTOKEN, ProcGetPantomorphRoomToken, B, 0, CONFCTRL_E_EVT_GET_PANTOMORPH_ROOMTOKEN, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(START_PANTO_MORPH_TASK_DRIVE, ProcStartPantomorphTaskDrive, B, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(SET_ASR_LANGUAGE, ProcSetAsrLanguage, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(SET_SPEAKING_STATUS, ProcSetSpeakingStatus, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(SET_PAUSE_STATE, ProcSetPauseState, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(SHOW_DIGITAL_MAN, ProcShowDigitalMan, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(START_TTS_WSS, ProcStartTtsWss, B, 0, 0, 0, CC_EVT_NONE, ReleaseStartTtsWssBody),
    ROW(TTS_TEXT_DRIVE, ProcTtsTextDrive, B, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(STOP_TTS_WSS, ProcStopTtsWss, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(GET_PANTOMORPH_TTS_TOKEN, ProcGetPantomorphTtsToken, B, 0, CONFCTRL_E_EVT_GET_PANTOMORPH_TTS_TOKEN, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(START_KVT_WSS, ProcStartKvtWss, B, 0, 0, 0, CC_EVT_NONE, ReleaseStartKvtWssBody),
    ROW(STOP_KVT_WSS, ProcStopKvtWss, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(SET_MULTI_SHARE_TYPE, ProcSetMultiShareType, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(BROADCAST_AUX_PIC, ProcBroadcastAuxPic, 0, 0, CONFCTRL_E_EVT_BROADCAST_AUX_PIC_RESULT, CONFCTRL_E_EVT_CANCEL_BROADCAST_AUX_PIC_RESULT, CC_EVT_FLAG_RES, nullptr),
    ROW(SET_USG_SERVER, ProcSetUsgServer, B, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(RESPONSE_ANNOTATION, ProcResponseAnnotation, B, 0, CONFCTRL_E_EVT_CUSTOM_TRANS, 0, CC_EVT_P1_RES, nullptr),
    ROW(REPORT_LOCAL_SUBTITLE, ProcReportLocalSubtitle, B, sizeof(CONFCTRL_S_LOCAL_SUBTITLE), 0, 0, CC_EVT_NONE, nullptr),
    ROW(QUERY_REGION_CONTROL_INFO_EX, ProcQueryRegionControlInfoEx, B, 0, CONFCTRL_E_EVT_QUERY_REGION_CONTROL_INFO_EX_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(SET_FORBIDDEN_SCREEN_SHOTS_ENABLE, ProcSetForbiddenScreenShotsEnable, 0, 0, CONFCTRL_E_EVT_SET_FORBIDDEN_SCREEN_SHOTS_ENABLE_RESULT, 0, CC_EVT_RES_P2, nullptr),
    ROW(SET_WATER_MARK_ENABLE, ProcSetWaterMarkEnable, 0, 0, CONFCTRL_E_EVT_SET_WATER_MARK_ENABLE_RESULT, 0, CC_EVT_RES_P2, nullptr),
    ROW(SET_QA_MODE, ProcSetQAMode, 0, 0, CONFCTRL_E_EVT_SET_QA_MODE_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(INVITE_INTELLIGENT_ASSISTANT, ProcInviteIntelligentAssistant, 0, 0, CONFCTRL_E_EVT_INVITE_INTELLIGENT_ASSISTANT_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(OPERATE_INTELLIGENT_ASSISTANT, ProcOperateIntelligentAssistant, 0, 0, CONFCTRL_E_EVT_OPERATE_INTELLIGENT_ASSISTANT_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(REQUEST_INVITE_INTELLIGENT_ASSISTANT, ProcRequestInviteAssistant, 0, 0, CONFCTRL_E_EVT_REQUEST_INVITE_INTELLIGENT_ASSISTANT_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(ANSWER_INVITE_INTELLIGENT_ASSISTANT_REQUEST, ProcAnswerInviteAssistant, B, 0, CONFCTRL_E_EVT_ANSWER_INVITE_INTELLIGNET_ASSISTANT_REQUEST, 0, CC_EVT_P1_RES, nullptr),
    ROW(ROLL_CALL_ATTENDEE, ProcRollCallAttendee, B, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(BROADCAST_MULTI_PICTURE, ProcBroadcastMultiPicture, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(REPORT_TELCALL_STATUS, ProcReportTelCallState, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
    ROW(SET_CUSTOM_INFO, ProcSetCustomInfo, B, 0, CONFCTRL_E_EVT_SET_CUSTOM_INFO_RESULT, 0, CC_EVT_RES_ZERO, nullptr),
    ROW(SET_DATA_GUARD_AUDIO_ENABLE, ProcSetDataGuardAudioEnable, 0, 0, CONFCTRL_E_EVT_SET_DATA_GUARD_AUDIO_ENABLE_RESULT, 0, CC_EVT_RES_P2, nullptr),
    ROW(SET_DATA_GUARD_VIDEO_ENABLE, ProcSetDataGuardVideoEnable, 0, 0, CONFCTRL_E_EVT_SET_DATA_GUARD_VIDEO_ENABLE_RESULT, 0, CC_EVT_RES_P2, nullptr),
    ROW(PROCESS_INVITE_HANGUP_INFO, ProcProcessInviteHangupInfo, B, sizeof(CONFCTRL_S_INVITE_HANGUP_INFO), 0, 0, CC_EVT_NONE, nullptr),
    ROW(CALL_SECONDARY_DIALING, ProcCallSecondaryDialing, 0, 0, CONFCTRL_E_EVT_CALL_SECONDARY_DIALING_RESULT, 0, CC_EVT_P1_RES, nullptr),
    ROW(CONFCTRL_ANOTHRT_REGION_PIPELINE_DETECT_NOTIFY, solvane_ProcConfctrlAnotherRegionPipelineDetectNotify, B, sizeof(PipelineDetectResult), 0, 0, CC_EVT_NONE, nullptr),
    ROW(LOCAL_GET_CONF_LIST, ProcLocalGetConfInfoList, 0, 0, 0, 0, CC_EVT_NONE, nullptr),
};

#undef ROW

// Taken from the array itself, so it follows the table when rows come or go. The index, the order
// check and CONFCTRL_MSG_GetTable all use this value, and no second count has to be kept in step
// for them.
constexpr uint32_t kRowCount = sizeof(kMsgTable) / sizeof(kMsgTable[0]);
// Makes a change in the number of rows a conscious step. Adding one row gives 228 and stops the
// build until the number here is raised as well. A row deleted by accident is caught in the same
// way; otherwise it would show only at run time, as a null from CONFCTRL_MSG_FindEntry.
static_assert(kRowCount == 227, "one row per worker message type");

// Marks a type without a row in the index. It is the highest value of a uint8_t, which keeps 0
// free as a real row number; 0 is the row of BOOK_CONF.
constexpr uint8_t kNoRow = 0xFF;
// The real row numbers run from 0 to kRowCount - 1, at present 0 to 226, and must never reach 255,
// the mark for no row. Up to 254 rows pass this check. A larger table needs a wider element type
// in RowIndex, a wider kNoRow and a wider cast in BuildIndex.
static_assert(kRowCount < kNoRow, "row numbers fit the index");

// type -> row number, built at compile time; also proves the rows are in
// strictly rising type order (so no type occurs twice) and below the bound.
struct RowIndex {
    // The message type itself is the subscript, so a lookup costs one read however long the table
    // grows. The bound is exclusive: the highest type that has a slot is CONFCTRL_MSG_TYPE_BOUND -
    // 1. A slot holds either a row number below kRowCount or kNoRow, and nothing else.
    uint8_t row[CONFCTRL_MSG_TYPE_BOUND];
};

// Works in two passes: every slot is first marked as having no row, then each row writes its own
// position into the slot of its type. With CREATE_CONF_HANDLE as the second row, the slot of that
// type ends up as 1. The function does not look for duplicate types itself; it relies on
// RowsInOrder for that.
constexpr RowIndex BuildIndex()
{
    // The braces are needed because, before C++20, a constexpr function may not leave a local
    // variable without an initial value. The zeros they give are not a usable start for lookups,
    // since 0 would send every type without a row to BOOK_CONF.
    RowIndex idx{};
    // This pass has to finish before the rows are entered. Run afterwards, it would wipe the row
    // numbers and leave every type unknown.
    for (uint32_t t = 0; t < CONFCTRL_MSG_TYPE_BOUND; ++t) {
        idx.row[t] = kNoRow;
    }
    // Walks the table by position, because the position is the value to store. The types may have
    // gaps between them; the slots in a gap keep the kNoRow of the first pass.
    for (uint32_t i = 0; i < kRowCount; ++i) {
        // The cast loses nothing, as the assertion above keeps i below 255; the last row,
        // LOCAL_GET_CONF_LIST, is stored as 226. If two rows shared a type, the later one would
        // silently replace the earlier. A type at or above the bound would write outside the
        // array, which the compiler rejects while it evaluates a constant.
        idx.row[kMsgTable[i].msgType] = static_cast<uint8_t>(i);
    }
    return idx;
}

// Checks the hand-written table for the properties the index depends on and gives false at the
// first row that breaks one. It is constexpr so that the assertion below can run it during the
// build; nothing is checked at start-up.
constexpr bool RowsInOrder()
{
    for (uint32_t i = 0; i < kRowCount; ++i) {
        // Every type with a row must have a slot in RowIndex, hence >= and not >: a type equal to
        // the bound is already one too far. The closing type is refused so that
        // CONFCTRL_MSG_FindEntry gives null for it and it can never be taken for a message with an
        // entry of its own.
        if (kMsgTable[i].msgType == SOLVANE_E_MSG_TYPE_CLOSE_QUEUE || kMsgTable[i].msgType >= CONFCTRL_MSG_TYPE_BOUND) {
            return false;
        }
        // Comparing neighbours is enough, because a sequence that rises at each step cannot repeat
        // a value anywhere. Types 5, 7, 7 fail on 7 <= 7, and 5, 9, 7 fail on 7 <= 9. The test i >
        // 0 must stand first: for row 0 the unsigned i - 1 would wrap round to 4294967295 and the
        // read would fall outside the table.
        if (i > 0 && kMsgTable[i].msgType <= kMsgTable[i - 1].msgType) {
            return false;
        }
    }
    return true;
}
// When this fails, the message does not tell which row is at fault; look at the rows touched last
// and compare each type with the one above it. As it stands ahead of kIndex, the readable text is
// reported before any trouble from building the index.
static_assert(RowsInOrder(), "rows in rising type order, each type once, the closing type without a row");

// Being constexpr, the index is finished when the program is built. It needs no set-up call, does
// not depend on the order in which static objects are initialised, and can be read from several
// threads without a lock, because nothing writes to it.
constexpr RowIndex kIndex = BuildIndex();

// Keeps the array and its length behind one pointer, so that a single atomic store publishes both.
// With two separate globals a lookup could pair the new rows with the old count.
struct TestTable {
    // Borrowed, not copied. The array has to stay alive and unchanged while it is installed, and
    // beyond that for as long as anyone holds an entry from CONFCTRL_MSG_FindEntry, because those
    // entries point straight into it.
    const ConfCtrlMsgMapEntry *rows;
    // Zero is allowed together with a non-null array and makes every type unknown, which differs
    // from having no test table installed.
    uint32_t count;
};
// Null means that the built-in table is in force, which is also the state at program start. It is
// atomic so that one thread may switch tables while another does the lookups; the release stores
// in CONFCTRL_DispatchUseTableForTest pair with the acquire load in CONFCTRL_MSG_FindEntry.
std::atomic<const TestTable *> g_testTable{nullptr};
// The only object g_testTable ever points to. Its static lifetime keeps the pointer valid without
// allocation or clean-up, and since there is just one, a second installation overwrites the first;
// test tables do not stack.
TestTable g_testTableSlot;

}  // namespace

// Answers from the test table when one is installed, otherwise from the built-in table through
// kIndex. The result is a pointer into the table and not a copy, so the caller must not free it.
// Null means that the type has no row. A non-null entry does not promise a handler: the one for
// CREATE_CONF_HANDLE carries a null handler, which callers have to test before they call it.
const ConfCtrlMsgMapEntry *CONFCTRL_MSG_FindEntry(uint32_t msgType)
{
    // Loaded once into a local, so that the null test and the loop see the same table. Reading the
    // global again could give null after the test had passed, if the table was removed in between.
    // The acquire order ensures that whoever sees the pointer also sees the rows and count written
    // before it was published.
    const TestTable *test = g_testTable.load(std::memory_order_acquire);
    if (test != nullptr) {
        // A plain scan, because a test table does not go through the compile-time checks. Its rows
        // may stand in any order and may use types at or above CONFCTRL_MSG_TYPE_BOUND. If a type
        // occurs twice, the first row wins.
        for (uint32_t i = 0; i < test->count; ++i) {
            if (test->rows[i].msgType == msgType) {
                return &test->rows[i];
            }
        }
        // A test table replaces the built-in one and does not extend it. With a test table that
        // holds only LOCK_CONF, a lookup of END_CONF ends here with null, although the built-in
        // table has a row for it.
        return nullptr;
    }
    // The bound must be tested first: the short circuit keeps a type outside the range, such as
    // 0xFFFFFFFF, from being used as a subscript. As msgType is unsigned, no lower limit is
    // needed. The second test catches types that lie within the range but have no row.
    if (msgType >= CONFCTRL_MSG_TYPE_BOUND || kIndex.row[msgType] == kNoRow) {
        return nullptr;
    }
    // The stored number is known to be below kRowCount here, since a slot holds either a valid
    // position or the kNoRow just ruled out. For CREATE_CONF_HANDLE the slot holds 1, which gives
    // the second row.
    return &kMsgTable[kIndex.row[msgType]];
}

// For walking all the rows, where CONFCTRL_MSG_FindEntry finds a single one. It hands out the
// built-in table even while a test table is installed, so during such a test the two functions can
// disagree. The rows come in rising type order, as RowsInOrder guarantees.
const ConfCtrlMsgMapEntry *CONFCTRL_MSG_GetTable(uint32_t *count)
{
    // The count is optional, and a caller that already knows it may pass null. The table has no
    // end marker, so a caller that walks it needs the count to know where to stop.
    if (count != nullptr) {
        *count = kRowCount;
    }
    // Constant data with static lifetime: the pointer stays valid for the whole run, and there is
    // nothing to release.
    return kMsgTable;
}

// Switches the lookups of CONFCTRL_MSG_FindEntry to the given rows, or back to the built-in table
// when rows is null. The array is not copied and its contents are not checked. Because the single
// slot is rewritten in place, the call needs a moment when no other thread is in the middle of a
// lookup or of a second call to this function.
void CONFCTRL_DispatchUseTableForTest(const ConfCtrlMsgMapEntry *rows, uint32_t count)
{
    // Null rows is the way to undo an installation; count is ignored in that case. A test that
    // leaves its table installed passes it on to whatever runs next in the same process.
    if (rows == nullptr) {
        // Clearing the pointer is enough. The slot keeps its old rows and count, but a lookup that
        // finds null here never reaches them.
        g_testTable.store(nullptr, std::memory_order_release);
        return;
    }
    // Takes the former table out of use before the slot changes, so that a lookup starting between
    // here and the last store uses the built-in table and not a half-written slot. When no test
    // table was installed, this store changes nothing.
    g_testTable.store(nullptr, std::memory_order_release);
    g_testTableSlot.rows = rows;
    g_testTableSlot.count = count;
    // Must come last. The release order makes the two writes above visible to any thread that sees
    // the new pointer. Published earlier, a new array of 2 rows could be read with a former count
    // of 5, and the scan would run 3 rows past its end.
    g_testTable.store(&g_testTableSlot, std::memory_order_release);
}
