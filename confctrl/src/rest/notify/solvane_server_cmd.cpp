/*
 * Takes one command message from the conference link, decides whether it is meant for this client
 * and runs the handler its word selects in g_serverCmdTable. solvane_OnRecvConfCtrlCmd sends
 * messages without a record down the invitation path; otherwise solvane_CheckCmd compares the ids
 * in the message with those in the record, under the rule of the word's row. Handlers run only
 * after that check, so they can rely on a record and a parsed data object. Some turn the data into
 * an event, others pass it to the module that deals with the subject. No state is kept here; what
 * belongs to the conference lives in the record.
 */
#include "solvane_server_cmd.h"

#include <strings.h>

#include <cstring>
#include <string>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_types_server_cmd.h"
#include "solvane_audience_lists.h"
#include "solvane_breakout_notify.h"
#include "solvane_chair_ctrl.h"
#include "solvane_convert.h"
#include "solvane_conf_queries.h"
#include "solvane_conf_server_cmd.h"
#include "solvane_conf_states.h"
#include "solvane_helper.h"
#include "solvane_invite.h"
#include "solvane_subscribe.h"
#include "solvane_subtitle_cmd.h"
#include "wss_opr_type.h"
#include "solvane_custom_trans_notify.h"

namespace {

// As a participant id this word addresses everyone in the conference, so OwnPid accepts it beside
// the client's own id.
constexpr const char *kAllParticipant = "allParticipant";

struct TextValue {
    const char *text;
    uint32_t value;
};

constexpr TextValue kMuteTypes[] = {{"MUTE", 0}, {"ROLLCALL", 1}, {"CHAIR", 2}, {"MUTEALL", 3}};

// Compares the word exactly, row by row: "CHAIR" gives 2, "chair" matches nothing. A word without
// a row gives 0, the same as "MUTE", so an unknown type reaches the event as a plain mute.
uint32_t MuteTypeOf(const Json::Value &v)
{
    const char *text = GetJsonCStringValue(v);
    for (const TextValue &row : kMuteTypes) {
        if (std::strcmp(text, row.text) == 0) {
            return row.value;
        }
    }
    return 0;
}

// Copy failures are counted and logged but stop nothing: the handlers carry on after this call
// with what the copies left in their zeroed buffers.
void LogCopyErrors(uint32_t failed)
{
    if (failed != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(failed));
    }
}

void OnMute(ConfBasic *, const InboundMsg *, const Json::Value &data)
{
    const Json::Value &isMute = GetJsonMember(data, "isMute");
    // Tested before anything is copied: without an unsigned number the command is dropped and no
    // event goes out.
    if (!isMute.isUInt()) {
        CC_ERR("isMute param error");
        return;
    }
    CONFCTRL_S_MUTE_IND ind;
    (void)memset(&ind, 0, sizeof(ind));
    // Passed on as received, not reduced to 0 or 1.
    ind.toMute = GetJsonUIntValue(isMute, 0);
    LogCopyErrors(CopyJsonCStringValue(ind.inviterParticipantID, sizeof(ind.inviterParticipantID),
                                       GetJsonMember(data, "inviterParticipantID")));
    ind.muteType = MuteTypeOf(GetJsonMember(data, "muteType"));
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_MUTE_ATTENDEE, 0, 0, 0, &ind, sizeof(ind));
}

void OnHangUp(ConfBasic *record, const InboundMsg *, const Json::Value &data)
{
    solvane_OnRecvConfCtrlCmdHangUp(record, data);
}

// The new role goes out in three steps: the event, the subscription change, then
// solvane_SwitchRoleResp. Their results are discarded, so a failure in one does not hold up the
// next. Role 1, for example, posts 1 in the event and passes 0 to the subscription.
void OnRoleSwitchOver(ConfBasic *record, const InboundMsg *, const Json::Value &data)
{
    const Json::Value &role = GetJsonMember(data, "role");
    if (!role.isUInt()) {
        CC_ERR("role param error");
        return;
    }
    const uint32_t value = GetJsonUIntValue(role, 0);
    const uint32_t handle = record->uiHandle;
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_SWITCH_ROLE, handle, value, 0, nullptr, 0);
    // Only a speaking audience member (role 2) hears the other speakers.
    (void)solvane_SendSubscribeMsg(handle, value == 2 ? 1u : 0u, "SpeakingAudienceNotify");
    (void)solvane_SwitchRoleResp(handle, value);
}

void OnInviteToJoin(ConfBasic *record, const InboundMsg *, const Json::Value &data)
{
    solvane_OnInviteToJoinCmd(record, data);
}

void OnInviteShare(ConfBasic *, const InboundMsg *, const Json::Value &data)
{
    CC_INFO("INVITE_SHARE receive");
    const Json::Value &share = GetJsonMember(data, "share");
    if (!share.isUInt()) {
        CC_ERR("share param error");
        return;
    }
    // The payload is this single number; unlike the mute and camera invitations it carries no
    // inviter id.
    uint32_t value = GetJsonUIntValue(share, 0);
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_INIVTE_SHARE, 0, 0, 0, &value, sizeof(value));
}

void OnAnswerShare(ConfBasic *, const InboundMsg *, const Json::Value &data)
{
    CC_INFO("ANSWER_SHARE receive");
    CONFCTRL_S_ANSWER_SHARE_IND ind;
    (void)memset(&ind, 0, sizeof(ind));
    LogCopyErrors(CopyJsonCStringValue(ind.participantID, sizeof(ind.participantID),
                                       GetJsonMember(data, "participantID")));
    ind.rejectReason = GetJsonUIntValue(GetJsonMember(data, "rejectReason"), 0);
    // This key decides whether the answer counts: if it is no unsigned number, the id and reason
    // already copied are given up and nothing is posted. A missing rejectReason is no obstacle and
    // falls back to 0.
    const Json::Value &share = GetJsonMember(data, "share");
    if (!share.isUInt()) {
        CC_ERR("answerShare param error");
        return;
    }
    ind.share = GetJsonUIntValue(share, 0);
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_ANSWER_SHARE, 0, 0, 0, &ind, sizeof(ind));
}

void OnAllowWaitingEnter(ConfBasic *record, const InboundMsg *, const Json::Value &data)
{
    (void)solvane_OnRecvConfCtrlCmdAllowWaitingEnter(record, data);
}

void OnMoveToWaitingRoom(ConfBasic *record, const InboundMsg *, const Json::Value &data)
{
    (void)solvane_OnRecvConfCtrlCmdMoveToWaitingRoom(record, data);
}

/* A participant refused to open the microphone (1151) or the camera (1155). */
template <uint32_t EventId>
void OnRefuse(ConfBasic *, const InboundMsg *, const Json::Value &data)
{
    // Zeroed because all 128 bytes go out as the payload, however short the id is; otherwise stale
    // stack bytes would travel with it.
    char pid[128] = {0};
    LogCopyErrors(CopyJsonCStringValue(pid, sizeof(pid), GetJsonMember(data, "participantID")));
    // Only the integer 1 is reported as a refusal. 0, another number or a text such as "1" posts
    // nothing.
    const Json::Value &answer = GetJsonMember(data, "answer");
    if (answer.isInt() && GetJsonIntValue(answer, 0) == 1) {
        (void)CONFCTRL_MSG_PostEvent(EventId, 0, 0, 0, pid, sizeof(pid));
    }
}

void OnInviteOpenCamera(ConfBasic *, const InboundMsg *, const Json::Value &data)
{
    const Json::Value &status = GetJsonMember(data, "status");
    if (!status.isUInt()) {
        CC_ERR("status param error");
        return;
    }
    CONFCTRL_S_INVITE_OPEN_CAMERA_IND ind;
    (void)memset(&ind, 0, sizeof(ind));
    uint32_t failed = CopyJsonCStringValue(ind.inviteReason, sizeof(ind.inviteReason), GetJsonMember(data, "inviteReason"));
    failed += CopyJsonCStringValue(ind.inviterParticipantID, sizeof(ind.inviterParticipantID),
                                   GetJsonMember(data, "inviterParticipantID"));
    LogCopyErrors(failed);
    // The sense is turned round: status 0 becomes open 1, and any other number, say 1 or 2,
    // becomes open 0. The event carries it as its first parameter, outside the ind structure.
    const uint32_t open = GetJsonUIntValue(status, 1) == 0 ? 1u : 0u;
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_INVITE_OPEN_CAMERA, open, 0, 0, &ind, sizeof(ind));
}

void OnMuteAll(ConfBasic *, const InboundMsg *, const Json::Value &data)
{
    // A negative or non-integer value is no mute state: ignored.
    const Json::Value &isMute = GetJsonMember(data, "isMute");
    if (!isMute.isUInt()) {
        return;
    }
    char pid[128] = {0};
    LogCopyErrors(CopyJsonCStringValue(pid, sizeof(pid), GetJsonMember(data, "inviterParticipantID")));
    CC_LOG_PRIV(MAV_LOG_INFO, "inviter_pid:%s", pid);
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_MUTE_ALL, GetJsonUIntValue(isMute, 0), 0, 0, pid, sizeof(pid));
}

void OnStartBreakout(ConfBasic *, const InboundMsg *, const Json::Value &data)
{
    // Only type 0 is acted on, and it posts the stopped event; a missing breakoutType falls back
    // to 0 and does the same. Other types, 1 for instance, are ignored here.
    if (GetJsonIntValue(GetJsonMember(data, "breakoutType"), 0) == 0) {
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFCTRL_BC_STOPPED, 0, 0, 0, nullptr, 0);
    }
}

void OnMoveBcAttendee(ConfBasic *record, const InboundMsg *, const Json::Value &data)
{
    solvane_OnRecvMoveBreakoutConfAttendeeNotify(record, &data);
}

void OnAskHelp(ConfBasic *record, const InboundMsg *, const Json::Value &data)
{
    solvane_OnRecvAskHelpNotify(record, &data);
}

void OnAnswerHelp(ConfBasic *record, const InboundMsg *, const Json::Value &data)
{
    solvane_OnRecvAnswerHelpNotify(record, &data);
}

void OnWaitingRoomDynamicInfo(ConfBasic *, const InboundMsg *, const Json::Value &data)
{
    (void)solvane_OnRecvWaitingRoomDynamicInfo(data);
}

// The server sets this attendee's language channels: the client sends the
// attendee channel command it asked for; that command's result follows.
void OnLanChannelCmd(ConfBasic *record, const InboundMsg *, const Json::Value &data)
{
    if (record == nullptr) {
        return;
    }
    CONFCTRL_S_LANGUAGE_CHANNEL_PARAM req{};
    // Both channels go into one request: a command that names just one still sends a code for the
    // other, whatever the lookup gives for a missing name.
    req.listenLanChannel = solvane_GetLanChannelByName(GetJsonCStringValue(GetJsonMember(data, "listenLanChannel")));
    req.speakLanChannel = solvane_GetLanChannelByName(GetJsonCStringValue(GetJsonMember(data, "speakLanChannel")));
    req.includeOriginalVoice =
        static_cast<uint32_t>(GetJsonIntValue(GetJsonMember(data, "includeOriginalVoice"), 0));
    (void)solvane_SetLanguageChannel(record->uiHandle, &req);
}

// The data-conference parameters the server hands this client.
void OnJoinData(ConfBasic *record, const InboundMsg *msg, const Json::Value &data)
{
    // The message is needed besides its data, because its type is handed on with the parameters.
    // The record is needed because dataConfReqParam belongs to it.
    if (record == nullptr || msg == nullptr || !msg->hasData) {
        CC_ERR("can not find data pcType:%s", msg != nullptr ? msg->type.c_str() : "");
        return;
    }
    solvane_OnRecvDataConfParam(data, msg->type, record->dataConfReqParam);
}

void OnServerMultiPic(ConfBasic *record, const InboundMsg *, const Json::Value &data)
{
    (void)solvane_OnServerMultiPicNotify(record, data, 0);
}

void OnParticipantView(ConfBasic *record, const InboundMsg *, const Json::Value &data)
{
    solvane_OnRecvParticipantViewPicNotify(record, data);
}

void OnIvrPlay(ConfBasic *record, const InboundMsg *, const Json::Value &data)
{
    CC_ERR("ivr play notify isRtc:%d", static_cast<int>(record->bIsRtc));
    // The event is for conferences with bIsRtc set; for the others the command ends here, before
    // its data is read.
    if (record->bIsRtc == 0) {
        return;
    }
    CONFCTRL_S_IVR_PLAY_INFO info;
    (void)memset(&info, 0, sizeof(info));
    const Json::Value &v2 = GetJsonMember(data, "uri_v2");
    // uri_v2 takes precedence, but only as a text; when it is absent or of another type, uri is
    // used.
    const Json::Value &uri = v2.isString() ? v2 : GetJsonMember(data, "uri");
    uint32_t failed = CopyJsonCStringValue(info.uri, sizeof(info.uri), uri);
    // A text that leaves the field empty is logged, and the event still goes out, with the empty
    // uri.
    if (uri.isString() && info.uri[0] == '\0') {
        CC_ERR("uri length error");
    }
    (void)failed;
    // Negative numbers are no play type, cycle flag or limit: the defaults.
    info.playType = GetJsonUIntValue(GetJsonMember(data, "playType"), 0);
    info.timeLimit = GetJsonUIntValue(GetJsonMember(data, "timeLimit"), 35);
    info.isCycle = GetJsonUIntValue(GetJsonMember(data, "isCycle"), 0);
    CC_INFO("uri=%s, playType=%u, isCycle=%u, timeLimit=%u", info.uri, info.playType, info.isCycle, info.timeLimit);
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFCTRL_IVR_PLAY, 0, 0, 0, &info, sizeof(info));
}

void OnRejoin(ConfBasic *record, const InboundMsg *, const Json::Value &data)
{
    solvane_OnMMRMediaRejoinConf(record, data);
}

void OnMediaStatus(ConfBasic *, const InboundMsg *, const Json::Value &data)
{
    (void)solvane_OnRecvPoorNetworkQuality(data);
}

void OnSetClientConfig(ConfBasic *, const InboundMsg *, const Json::Value &data)
{
    solvane_OnRecvSetClientConfigNotify(data);
}

void OnCustomTrans(ConfBasic *record, const InboundMsg *, const Json::Value &data)
{
    (void)solvane_OnCustomTransMsg(record, data);
}

void OnSwitchMediaNet(ConfBasic *record, const InboundMsg *, const Json::Value &data)
{
    solvane_OnRecvSwitchConfMediaNetNotify(record, data);
}

constexpr ServerCmdCheck FULL = SERVER_CMD_CHECK_FULL;
constexpr ServerCmdCheck TARGET = SERVER_CMD_CHECK_TARGET;
constexpr ServerCmdCheck CONF = SERVER_CMD_CHECK_CONF;
constexpr ServerCmdCheck INVITE = SERVER_CMD_CHECK_INVITE;
constexpr ServerCmdCheck TARGET_ANYCASE = SERVER_CMD_CHECK_TARGET_ANYCASE;

/* Every word names the conference it is meant for, and is dropped for any
 * other. Words aimed at this client name it too (FULL), or may (TARGET);
 * words whose participant ids name the participant who answered, muted or
 * reported (CONF) are checked for the conference only. */
const ServerCmdEntry g_serverCmdTable[] = {
    {"MUTE", FULL, OnMute},
    {"HANGUP", FULL, OnHangUp},
    {"JoinData", FULL, OnJoinData},
    {"ROLESWITCHOVER", FULL, OnRoleSwitchOver},
    {"INVITETOJOIN", INVITE, OnInviteToJoin},
    {"INVITE_SHARE", TARGET, OnInviteShare},
    {"ANSWER_SHARE", CONF, OnAnswerShare},
    {"ALLOWWAITINGPARTICIPANT", FULL, OnAllowWaitingEnter},
    {"MOVETOWAITINGROOM", FULL, OnMoveToWaitingRoom},
    {"ANSWER_MUTE", CONF, OnRefuse<CONFCTRL_E_EVT_REFUSE_OPEN_MIC>},
    {"VIDEO", FULL, OnInviteOpenCamera},
    {"ANSWER_VIDEO", CONF, OnRefuse<CONFCTRL_E_EVT_REFUSE_OPEN_CAMERA>},
    {"MUTEALL", CONF, OnMuteAll},
    {"CUSTOM_TRANS", CONF, OnCustomTrans},
    {"MOVE_BC_ATTENDEE", FULL, OnMoveBcAttendee},
    {"ASK_HELP", FULL, OnAskHelp},
    {"ANSWER_HELP", FULL, OnAnswerHelp},
    {"START_BREAKOUT", FULL, OnStartBreakout},
    {"WAITINGROOMDYNAMICINFO", FULL, OnWaitingRoomDynamicInfo},
    {"IvrPlayNotify", TARGET, OnIvrPlay},
    {"SERVER_MULTIPIC", TARGET, OnServerMultiPic},
    {"ATTENDEELANCHANNEL", FULL, OnLanChannelCmd},
    {"REJOIN_CONF", TARGET, OnRejoin},
    {"PARTICIPANTVIEW", TARGET, OnParticipantView},
    {"MEDIA_STATUS", CONF, OnMediaStatus},
    {"SETCIENTCONFIG", TARGET, OnSetClientConfig},
    {"SWITCHCONFMEDIANET_V3", TARGET_ANYCASE, OnSwitchMediaNet},
    // The server reports the share's transfer; the client has nothing to do.
    {"TRANSFER_SHARE_STATUS", TARGET, nullptr},
};

// Matches the exact word from the top of the table and gives null for an unknown one.
// solvane_CheckCmd and the dispatcher both look words up here, so the check and the handler come
// from the same row. The table is constant, so the returned pointer stays valid.
const ServerCmdEntry *FindCmd(const std::string &word)
{
    for (const ServerCmdEntry &row : g_serverCmdTable) {
        if (word == row.word) {
            return &row;
        }
    }
    return nullptr;
}

/* The ids a command names: the participant in "participantID", the
 * conference in "confId", "conferenceId", "conferenceID" (the last string
 * wins), both overridden by those of a "dataConfParam" object. */
void TargetOf(const Json::Value &data, std::string *confId, std::string *pid)
{
    // Neither output is touched unless a string is found, so the caller passes empty strings and
    // reads an empty result as "not named".
    const Json::Value &p = GetJsonMember(data, "participantID");
    if (p.isString()) {
        *pid = GetJsonStdString(p);
    }
    // The order of this list is part of the rule: with confId "100" and conferenceID "200" in one
    // message the result is "200".
    for (const char *key : {"confId", "conferenceId", "conferenceID"}) {
        const Json::Value &c = GetJsonMember(data, key);
        if (c.isString()) {
            *confId = GetJsonStdString(c);
        }
    }
    const Json::Value &param = GetJsonMember(data, "dataConfParam");
    // Read last so that the nested ids win: with participantID "a" outside and "b" inside, "b" is
    // what gets checked. An id the object lacks leaves the outer one standing.
    if (param.isObject()) {
        const Json::Value &c = GetJsonMember(param, "confId");
        if (c.isString()) {
            *confId = GetJsonStdString(c);
        }
        const Json::Value &pp = GetJsonMember(param, "participantID");
        if (pp.isString()) {
            *pid = GetJsonStdString(pp);
        }
    }
}

// Letter case counts unless anyCase is set: "ab12" and "AB12" are one conference for
// SWITCHCONFMEDIANET_V3 and two different ones for the other words.
bool SameConf(const ConfBasic *record, const std::string &confId, bool anyCase = false)
{
    const bool same = anyCase ? strcasecmp(confId.c_str(), record->confId) == 0 : confId == record->confId;
    if (!same) {
        CC_INFO("solvane_CheckCmd confid in cb [%s] is not the same as msg[%s]", record->confId, confId.c_str());
        return false;
    }
    return true;
}

// Compares exactly, and treats an empty pid like any other text. The caller therefore deals with a
// missing id first: FULL drops the command, the two TARGET rules skip this call.
bool OwnPid(const ConfBasic *record, const std::string &pid)
{
    if (pid != record->participantId && pid != kAllParticipant) {
        CC_LOG_PRIV(MAV_LOG_INFO, "solvane_CheckCmd ParticipantID in cb [%s] is not the same as msg[%s]",
                    record->participantId, pid.c_str());
        return false;
    }
    return true;
}

/* An invitation names the conference it invites to. Its hang-up (optType
 * 1) ends this conference, so it must name this one. */
bool CheckInvite(const ConfBasic *record, const Json::Value &data)
{
    // Only the spelling conferenceID is read here; confId and conferenceId, which TargetOf also
    // accepts, do not count for an invitation.
    const char *confId = GetJsonCStringValue(GetJsonMember(data, "conferenceID"));
    if (confId[0] == '\0') {
        CC_INFO("no confid or ParticipantID");
        return false;
    }
    const Json::Value &opt = GetJsonMember(data, "optType");
    // In conference "100", an invitation naming "200" passes with optType 0, since it points
    // elsewhere, and is dropped with optType 1. A missing optType falls back to 0.
    if (GetJsonUIntOrBoolValue(opt, 0) == 1 && !SameConf(record, confId)) {
        return false;
    }
    return true;
}

}  // namespace

// Goes from the general to the specific: the shape of the message, the invitation rule, the
// conference and last the participant. The first failure returns, so a participant mismatch is
// logged only for a message that named the right conference.
uint32_t solvane_CheckCmd(const ConfBasic *record, const InboundMsg *msg)
{
    if (record == nullptr || msg == nullptr) {
        return 1;
    }
    if (!msg->hasData || !GetJsonMember(msg->root, "type").isString()) {
        CC_INFO("data is not String");
        return 1;
    }
    const Json::Value &data = msg->data;
    if (!data.isObject()) {
        CC_ERR("json parse failed");
        return 1;
    }
    const ServerCmdEntry *row = FindCmd(msg->type);
    // An unknown word gets the strictest check. Passing it leads nowhere, as the dispatcher finds
    // no row for the word either.
    const ServerCmdCheck check = row != nullptr ? row->check : SERVER_CMD_CHECK_FULL;
    // Decided before TargetOf, because an invitation may name a conference other than the
    // record's, which SameConf below would turn away.
    if (check == SERVER_CMD_CHECK_INVITE) {
        return CheckInvite(record, data) ? 0u : 1u;
    }
    std::string confId;
    std::string pid;
    TargetOf(data, &confId, &pid);
    // Each remaining rule needs a conference id, but only FULL needs a participant id:
    // ANSWER_SHARE without participantID goes on, MUTE without it is dropped.
    if (confId.empty() || (check == SERVER_CMD_CHECK_FULL && pid.empty())) {
        CC_INFO("no confid or ParticipantID");
        return 1;
    }
    if (!SameConf(record, confId, check == SERVER_CMD_CHECK_TARGET_ANYCASE)) {
        return 1;
    }
    // Under the two TARGET rules the participant is optional but binding once given: INVITE_SHARE
    // without participantID passes, with someone else's it is dropped.
    const bool target = check == SERVER_CMD_CHECK_TARGET || check == SERVER_CMD_CHECK_TARGET_ANYCASE;
    if (check == SERVER_CMD_CHECK_FULL || (target && !pid.empty())) {
        return OwnPid(record, pid) ? 0u : 1u;
    }
    // Reached by the CONF words and by TARGET words that name no participant. A MUTEALL whose
    // participantID is not this client's is therefore obeyed, where a MUTE would have been dropped
    // above.
    return 0;
}

void solvane_OnRecvConfCtrlCmd(ConfBasic *record, InboundMsg *msg)
{
    if (msg == nullptr) {
        return;
    }
    // An invitation can arrive before there is a conference, so a missing record is no error.
    // Nothing further down may run then, since handlers such as OnIvrPlay read the record without
    // testing it.
    if (record == nullptr) {
        solvane_OnRecvInviteWithoutConf(msg);
        return;
    }
    CC_INFO("solvane_OnRecvConfCtrlCmd enter, basic is %u", record->uiHandle);
    // The handlers in the table do not compare these ids again before acting, so a command for
    // another conference has to stop here.
    if (solvane_CheckCmd(record, msg) != 0) {
        CC_INFO("solvane_OnRecvConfCtrlCmd check cmd failed");
        return;
    }
    CC_INFO("recv confctrl cmd type is %s", msg->type.c_str());
    const ServerCmdEntry *row = FindCmd(msg->type);
    // A word can pass the check without having a row; it ends here with no further log line.
    if (row == nullptr) {
        return;
    }
    if (row->handler == nullptr) {
        CC_INFO("confctrl cmd %s not handled", row->word);
        return;
    }
    // The data is the message's own object, passed separately so that most handlers can ignore the
    // message itself.
    row->handler(record, msg, msg->data);
}
