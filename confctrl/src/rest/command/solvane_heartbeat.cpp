/*
 * Sends the conference heartbeat on timer ticks, reads the replies and moves the link away from
 * regions reported faulty. A tick steps the heartbeat state kept in the shared WssLinkConfCtrl
 * instance and then sends; a reply sets that state back to 0. Both heartbeat kinds step the same
 * state and differ in the command row they send. Region faults come either in a reply, naming one
 * region, or in a notification listing several, and either can lead to SwitchRegionByFaultRegions.
 */
#include "solvane_heartbeat.h"

#include <strings.h>

#include <cstring>
#include <vector>

#include <json/json.h>

#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "mav_cfg.h"
#include "mav_track.h"
#include "solvane_cmd_frame.h"
#include "solvane_conf_basic.h"
#include "solvane_conf_json_data.h"
#include "solvane_helper.h"
#include "solvane_wss.h"
#include "wss_link_conf_ctrl.h"

// Follows the latest heartbeat reply: 1 when its code was not 0, and 0 again after a reply with
// code 0.
uint32_t g_heartBeatFault = 0;

namespace {

constexpr uint32_t kSwitchReasonHeartbeat = 15;
constexpr uint32_t kRegionNameMax = 63;

/* Columns: command, action, operation type, time-out, failed-retry, data
 * base, builder, flags (see CmdRow). The common data is the whole message;
 * neither type has a result row. */
const CmdRow kHandShakeRtc = {WSS_OPR_WORD(CONF_HEART_BEAT), "LocalNotify", WSS_OPR_CONF_HEART_BEAT,
                              CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_CONF, nullptr, 0};
const CmdRow kHandShake3L = {WSS_OPR_WORD(CONF_HEART_BEAT_3L), "LocalNotify", WSS_OPR_CONF_HEART_BEAT_3L,
                             CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_CONF, nullptr, 0};

// Looks the record up itself, since the public senders can be called without the timer handlers'
// check. The participant id is passed as a pointer into the record.
void SendHandShake(uint32_t confHandle, const CmdRow &row)
{
    ConfBasic *record = solvane_GetConfBasicByHandle(confHandle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", confHandle);
        return;
    }
    CmdArgs args{};
    args.handle = confHandle;
    args.pid = record->participantId;
    (void)solvane_SendCmd(&row, &args);
}

// Cuts a text to its first 63 bytes. Names from replies and from notifications both pass through
// here, so the link gets them in the same form.
std::string BoundedName(const Json::Value &v)
{
    std::string s = GetJsonStdString(v);
    return s.size() > kRegionNameMax ? s.substr(0, kRegionNameMax) : s;
}

}  // namespace

void solvane_sendHandShake(uint32_t confHandle) { SendHandShake(confHandle, kHandShakeRtc); }

void solvane_sendHandShake3L(uint32_t confHandle)
{
    SendHandShake(confHandle, kHandShake3L);
}

void solvane_OnRecvConfHeartBeat(uint32_t confHandle, uint32_t code, const std::string &dataText)
{
    Json::Value root = solvane_ParseDataText(dataText.c_str());
    solvane_OnRecvConfHeartBeatParsed(confHandle, code, root);
}

void solvane_OnRecvConfHeartBeatParsed(uint32_t confHandle, uint32_t code, const Json::Value &root)
{
    WssLinkConfCtrl &link = WssLinkConfCtrl::GetInstance();
    // Cleared before code or data is looked at: even a reply with an error or without usable data
    // counts as an answer.
    link.SetHeartbeatState(0);
    uint32_t mgmtFault = 0;
    if (root.isObject()) {
        const Json::Value &mgmt = GetJsonMember(root, "mgmtStatus");
        if (mgmt.isObject()) {
            const Json::Value &status = GetJsonMember(mgmt, "status");
            // Compared without regard to case, so "Fault" gives 1; a missing or non-string status
            // gives 0.
            mgmtFault = status.isString() && strcasecmp(GetJsonCStringValue(status), "FAULT") == 0 ? 1 : 0;
        }
        const Json::Value &regionStatus = GetJsonMember(root, "regionStatus");
        const Json::Value &regionName = GetJsonMember(root, "regionName");
        if (regionStatus.isString() && regionName.isString() &&
            strcasecmp(GetJsonCStringValue(regionStatus), "FAULT") == 0) {
            std::string name = BoundedName(regionName);
            CC_INFO("heartbeat fault region: %s", name.c_str());
            (void)link.SwitchRegionByFaultRegions({name}, kSwitchReasonHeartbeat);
        }
        const Json::Value &retry = GetJsonMember(root, "retryDuration");
        if (retry.isInt()) {
            link.UpdateInConfSwitchRegion(GetJsonIntValue(retry, 0));
        }
    }
    g_heartBeatFault = code != 0 ? 1 : 0;
    // The end is posted first and the record destroyed after it. The return skips the state event,
    // which would otherwise name a conference already gone.
    if (code == HEARTBEAT_CONF_ENDED) {
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_END_CONF_RESULT, confHandle, HEARTBEAT_CONF_ENDED, 0, nullptr, 0);
        (void)solvane_DestoryConfBasic(confHandle);
        return;
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONF_MNG_STATE_NOTIFY, confHandle, mgmtFault, 0, nullptr, 0);
}

void solvane_ParseHeartBeatInfo(const char *text, std::set<std::string> *down)
{
    if (text == nullptr) {
        CC_ERR("pcMsg is null");
        return;
    }
    InboundMsg msg;
    (void)solvane_ParseInbound(text, &msg);
    solvane_ParseHeartBeatInfoMsg(&msg, down);
}

// Adds to *down without clearing it, and leaves it unchanged when the message is unusable. A
// region listed twice as down is held once.
void solvane_ParseHeartBeatInfoMsg(const InboundMsg *msg, std::set<std::string> *down)
{
    if (msg == nullptr || down == nullptr) {
        CC_ERR("pcMsg is null");
        return;
    }
    if (!msg->parsed || !msg->hasData || !msg->DataIsObject()) {
        CC_ERR("json parse failed");
        return;
    }
    const Json::Value &data = msg->data;
    const Json::Value &list = GetJsonMember(data, "regionStatusInfo");
    if (!list.isArray() || list.empty()) {
        CC_ERR("get regionStatusInfo faied");
        return;
    }
    for (Json::ArrayIndex i = 0; i < GetJsonArraySize(list); ++i) {
        const Json::Value &item = GetJsonArrayItem(list, i);
        std::string name = BoundedName(GetJsonMember(item, "regionName"));
        std::string status = BoundedName(GetJsonMember(item, "regionStatus"));
        // An exact match, unlike the "FAULT" tests of a reply: "down" would not count.
        if (status == "DOWN") {
            CC_INFO("DownRegion:%s", name.c_str());
            down->insert(name);
        }
    }
}

void solvane_OnRecvHeartBeatNotify(const char *text)
{
    InboundMsg msg;
    (void)solvane_ParseInbound(text, &msg);
    solvane_OnRecvHeartBeatNotifyMsg(&msg);
}

void solvane_OnRecvHeartBeatNotifyMsg(const InboundMsg *msg)
{
    std::set<std::string> down;
    solvane_ParseHeartBeatInfoMsg(msg, &down);
    if (down.empty()) {
        return;
    }
    WssLinkConfCtrl &link = WssLinkConfCtrl::GetInstance();
    // With every region down there is none left to switch to, so this path returns without a
    // switch. The event goes out only if the setting is 1; when unset it reads as -1 and nothing
    // is posted.
    if (link.IsAllRegionsFault(down) != 0) {
        CC_ERR("all regions are fault,need relogin");
        if (MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_MNG_LINK_OFF, -1) == 1) {
            (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_SWITCH_DEPLOY_MODE_NOTIFY, 0, 1, 0, nullptr, 0);
        }
        return;
    }
    std::vector<std::string> names(down.begin(), down.end());
    (void)link.SwitchRegionByFaultRegions(names, kSwitchReasonHeartbeat);
}

namespace {

/* Before each heartbeat: 1 marks one sent and not yet answered; finding it
 * still 1 at the next tick means the answer was lost. */
void StepHeartbeatState()
{
    WssLinkConfCtrl &link = WssLinkConfCtrl::GetInstance();
    // While the link is not up, no answer can be expected, so the state becomes 2 and no time-out
    // is counted.
    if (link.GetLinkStatus() != WEBSOCKET_STATUS_SUCCESS) {
        link.SetHeartbeatState(2);
        return;
    }
    // 0 (answered) and 2 (link down or answer lost) both lead to 1. With no answers at all, ticks
    // therefore go 1, 2, 1, 2, and each second one counts a loss.
    if (link.GetHeartbeatState() != 1) {
        link.SetHeartbeatState(1);
        return;
    }
    // Each loss is counted, but it is tracked only while the returned value is below 3.
    if (link.AddHeartbeatTimeoutCount() < 3) {
        track_websocket_heartbeat_timeout(link.GetLinkName());
    }
    link.SetHeartbeatState(2);
}

}  // namespace

// A tick its timer posted just before a leave or an end stopped it belongs
// to no conference: it steps nothing and sends nothing.
uint32_t ProcHandShakeTimer(uint32_t p1, uint32_t, uint32_t, void *, uint32_t)
{
    if (solvane_GetConfBasicByHandle(p1) == nullptr) {
        return 0;
    }
    // The step has to come before the send: it judges the previous heartbeat and then marks the
    // one about to go out.
    StepHeartbeatState();
    solvane_sendHandShake(p1);
    return 0;
}

uint32_t ProcHandShakeTimer3L(uint32_t p1, uint32_t, uint32_t, void *, uint32_t)
{
    if (solvane_GetConfBasicByHandle(p1) == nullptr) {
        return 0;
    }
    StepHeartbeatState();
    solvane_sendHandShake3L(p1);
    return 0;
}
