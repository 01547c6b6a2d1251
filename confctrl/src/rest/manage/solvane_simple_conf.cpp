/*
 * Creates a conference and joins it with one command, or sends a ctd booking by that same command.
 * ProcCreateConf and ProcBookConf read configuration switches to choose between this command and
 * the other creation and booking functions. On this road a command row names the builder, which
 * turns the request held in CmdArgs::ctx into JSON. The reply comes back through
 * solvane_OnRecvConfCtrlInfoStartSimpleConfParsed, which tells the two forms apart by operation
 * type. A creation needs its record before the command is sent, and its join answer goes on only
 * after the creation result was taken.
 */
#include "solvane_simple_conf.h"

#include <atomic>
#include <cstring>

#include <safeclib/safe_mem_lib.h>

#include "confctrl_common.h"
#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "confctrl_toolbox.h"
#include "mav_cfg.h"
#include "solvane_client_caps.h"
#include "solvane_cmd_frame.h"
#include "solvane_conf_booking_body.h"
#include "solvane_conf_lifecycle.h"
#include "solvane_conf_manage_link.h"
#include "solvane_create_conf_result.h"
#include "solvane_enum_text.h"
#include "solvane_helper.h"
#include "solvane_inbound.h"
#include "solvane_settings_link.h"
#include "solvane_wss.h"
#include "solvane_wss_orchestration.h"
#include "wss_link_conf_ctrl.h"
#include "solvane_local_conf_manage.h"

namespace {

// Null until solvane_SetSimpleConfJoinAnswer runs. The release store there pairs with the acquire
// load in the reply handler, so whatever the installer wrote before the store is visible when the
// handler is called.
std::atomic<SimpleConfJoinAnswer> g_joinAnswer{nullptr};

constexpr uint32_t kVoiceOnly = 2;
constexpr uint32_t kChairRole = 1;
constexpr uint32_t kCtdLength = 60;
// The ctd builder passes these two where a plain creation passes the cameraState and mikeState of
// its request.
constexpr int32_t kCtdCameraState = 2;
constexpr uint32_t kCtdMikeState = 1;
constexpr uint32_t kCfgTextSize = 256;

bool CollaborateEnabled()
{
    // Both items must be non-zero. Their defaults differ, 0 and 1, so with neither set the answer
    // is false, and setting the first alone is enough to make it true.
    return MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_COLLABORATE_EXT, 0) != 0 &&
           MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_CAP_COLLABORATE, 1) != 0;
}

void AddProperty(Json::Value *list, const char *key, const Json::Value &value)
{
    // The list grows by one key and value pair per call, and the value keeps its JSON type, so a
    // bool passed in stays a bool and does not become text.
    Json::Value p(Json::objectValue);
    p["propertyKey"] = key;
    p["propertyValue"] = value;
    list->append(p);
}

Json::Value ConfConfigInfo(const CONFCTRL_S_CONF_BASIC_PARAM *basic)
{
    Json::Value cfg(Json::objectValue);
    // A conference that starts at once starts unmuted.
    bool startsNow = basic->immediatelyStart != 0;
    // Only mode 1 mutes. With immediatelyStart 0 and autoMuteMode 1 this is true; with
    // immediatelyStart 1, or with a mode of 0 or 2, it is false. The hard terminal flag follows
    // the same rule from its own mode.
    cfg["isAutoMute"] = !startsNow && basic->autoMuteMode == 1;
    cfg["isHardTerminalAutoMute"] = !startsNow && basic->hardTerminalAutoMuteMode == 1;
    cfg["callInRestriction"] = basic->callInRestriction;
    // Without a guest password the member is left out altogether, not sent as an empty text.
    if (basic->guestPwd[0] != '\0') {
        cfg["guestPwd"] = SolvaneFieldText(basic->guestPwd);
    }
    cfg["enableWaitingRoom"] = basic->isOpenWaitingRoom != 0;
    Json::Value props(Json::arrayValue);
    AddProperty(&props, "supportWatermark", basic->supportWatermark == 1);
    AddProperty(&props, "forbiddenScreenShots", basic->forbiddenScreenShots == 1);
    AddProperty(&props, "supportMultiShare", basic->supportMultiShare == 1);
    AddProperty(&props, "enableDataGuardAudio", basic->enableDataGuardAudio == 1);
    AddProperty(&props, "enableDataGuardVideo", basic->enableDataGuardVideo == 1);
    CC_INFO("create conf extend supportDataGuardAudio : %u", basic->enableDataGuardAudio);
    CC_INFO("create conf extend supportDataGuardVideo : %u", basic->enableDataGuardVideo);
    // Unlike the five properties above, which are sent as true or false, this one is present only
    // when it is on.
    if (CollaborateEnabled()) {
        AddProperty(&props, "enableCollaborate", true);
    }
    cfg["confExtendProperties"] = props;
    return cfg;
}

/* The application's extra servers, when it gave any. */
void AddAppServers(Json::Value *data, const char (&appAttribute)[2048])
{
    // Only the first byte is tested. An empty attribute is logged but does not stop the command:
    // data stays as it was and the builders still return 0. The parameter is a reference to the
    // whole array, so sizeof below gives 2048 and not the size of a pointer.
    if (appAttribute[0] == '\0') {
        CC_ERR("pstConfInfo->appAttribute is invalid");
        return;
    }
    (void)solvane_BuildConfManageAppServers(data, appAttribute, sizeof(appAttribute));
    // This copy exists for the log line alone. It is masked before it is printed and wiped
    // afterwards, as the attribute can hold secrets.
    std::string text = SolvaneFieldText(appAttribute);
    CC_INFO("create conf app Json pcData :%s", ConfCtrl_MaskSecretJson(text.c_str(), text.size()).c_str());
    solvane_WipeString(&text);
}

uint32_t BuildStartSimpleConf(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    // The request that solvane_CreateSimpleConf put in ctx, already checked for null there. The
    // conference description goes under its own member, while the join members and the
    // application's servers are added to data itself.
    const auto *body = static_cast<const CONFCTRL_S_CREATE_CONF_PARAM *>(args->ctx);
    solvane_BuildSimpleConfCreateInfo(data, &body->basic);
    solvane_BuildSimpleConfJoinParams(data, &body->basic, body->cameraState, body->mikeState);
    AddAppServers(data, body->appAttribute);
    return 0;
}

/* The ctd booking (ctx: the booking), built for no conference record. */
uint32_t BuildStartSimpleConfCtd(const ConfBasic *, const CmdArgs *args, Json::Value *data)
{
    const auto *body = static_cast<const CONFCTRL_S_BOOK_CONF_PARAM *>(args->ctx);
    Json::Value &d = *data;
    // These four members are found only in the ctd form. The size comes from the booking, but the
    // length is 60 whatever the booking asks for.
    d["ctd"] = true;
    CC_INFO("conference is ctd");
    d["size"] = body->size;
    d["length"] = kCtdLength;
    d["confType"] = "FUTURE";
    solvane_BuildSimpleConfCreateInfo(data, &body->basic);
    solvane_BuildSimpleConfJoinParams(data, &body->basic, kCtdCameraState, kCtdMikeState);
    AddAppServers(data, body->appAttribute);
    return 0;
}

/* Columns as in CmdRow: word, action, operation type, time-out, failed
 * retry, data base, builder, flags. The ctd form has no record. */
const CmdRow kStartSimpleConf = {WSS_OPR_WORD(START_SIMPLE_CONF), "ConfControl", WSS_OPR_CREATESIMPLECONF,
                                 CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY, BuildStartSimpleConf, 0};
// Word and action equal those of the row above, so the operation type is what separates the two
// replies: the reply handler compares op->oprType with SIMPLE_CONF_OPR_CTD. Giving both rows one
// type would send booking answers down the creation path.
const CmdRow kStartSimpleConfCtd = {WSS_OPR_WORD(START_SIMPLE_CONF), "ConfControl", SIMPLE_CONF_OPR_CTD,
                                    CMD_TIMEOUT_DEFAULT, 0, CMD_DATA_EMPTY, BuildStartSimpleConfCtd,
                                    CMD_F_NO_CONF | CMD_F_NO_OPR_HANDLE};

/* The road a creation or booking cannot take in this client: the
 * management link's. */
bool SimpleCreation(bool ctdBooking)
{
    // The defaults 0, -1 and 0 make each of the three tests false, so a client with none of these
    // items set takes the management link.
    int32_t localTakeover = MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_LOCAL_TAKEOVER, 0);
    int32_t noMngLink = MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_MNG_LINK_OFF, -1);
    int32_t simple = MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_SIMPLE_CREATE, 0);
    // A ctd booking takes any non-zero item 92, a creation only 1.
    bool simpleItem = ctdBooking ? simple != 0 : simple == 1;
    // One reason is enough. For example, a simple item of 2 with the other two unset gives true
    // for a ctd booking and false for a creation.
    return noMngLink == 1 || simpleItem || localTakeover != 0;
}

}  // namespace

void solvane_BuildSimpleConfCreateInfo(Json::Value *data, const CONFCTRL_S_CONF_BASIC_PARAM *basic)
{
    // Filled locally and stored in data in one go at the end, which keeps these members apart from
    // the join members that sit beside simpleConfInfo.
    Json::Value info(Json::objectValue);
    info["subject"] = SolvaneFieldText(basic->subject);
    // Any language other than 1 is sent as Chinese, including values that are not known here.
    info["language"] = basic->language == 1 ? "en-US" : "zh-CN";
    info["highResolutionMode"] = 0;
    info["simpleConfType"] = basic->simpleConfType;
    info["isGuestFreePwd"] = basic->isGuestFreePwd != 0;
    if (basic->openCustomPara[0] != '\0') {
        info["openCustomPara"] = SolvaneFieldText(basic->openCustomPara);
    }
    Json::Value attendees;
    solvane_BuildConfManageBasicInfoAttendees(basic, &attendees, 1, 0);
    info["attendeeInfo"] = attendees;
    info["confResType"] = basic->confResType;
    info["vmrFlag"] = basic->vmrFlag;
    info["vmrID"] = SolvaneFieldText(basic->vmrID);
    info["vmrIDType"] = basic->vmrIdType;
    // For type 2 the media and recording wishes of the request are ignored: a recordFlag of 1
    // still gives isAutoRecord 0 and media "Voice". For other types any non-zero recordFlag is
    // brought down to 1.
    if (basic->simpleConfType != kVoiceOnly) {
        info["isAutoRecord"] = basic->recordFlag != 0 ? 1 : 0;
        info["mediaTypes"] = solvane_ConvMediaTypesToStr(basic->mediaTypes);
        info["recordType"] = basic->recordType;
    } else {
        info["mediaTypes"] = "Voice";
        info["isAutoRecord"] = 0;
        info["recordType"] = 0;
    }
    info["ownerID"] = SolvaneFieldText(basic->ownerID);
    info["confConfigInfo"] = ConfConfigInfo(basic);
    (*data)["simpleConfInfo"] = info;
}

void solvane_BuildSimpleConfJoinParams(Json::Value *data, const CONFCTRL_S_CONF_BASIC_PARAM *basic,
                                       int32_t cameraState, uint32_t mikeState)
{
    Json::Value &d = *data;
    // The nickname is that of the first attendee with the chair role: with roles 0, 1, 1 the
    // second entry's name is used. Without a list, or without a chair in it, nickName is left out.
    // The pointer is tested because attendeeCount alone does not prove there is a list.
    if (basic->attendees != nullptr) {
        for (uint32_t i = 0; i < basic->attendeeCount; ++i) {
            if (basic->attendees[i].role == static_cast<int32_t>(kChairRole)) {
                d["nickName"] = SolvaneFieldText(basic->attendees[i].name);
                break;
            }
        }
    }
    d["clientCapabilities"] = dealClientCapabilities();
    d["mikeState"] = mikeState;
    d["cameraState"] = cameraState;
    solvane_AddNearbyMediaNode(&d);
    // One text serves both the configuration item and the command, so the two agree. The stored
    // length is one more than the text's size to take in the closing null.
    std::string agent = solvane_GetUserAgent();
    (void)MavSetGlobalCfg(MAV_CFG_ITEM_USER_AGENT, agent.c_str(), static_cast<uint32_t>(agent.size() + 1));
    d["userAgent"] = agent;
    d["enableImAbility"] = true;
    d["supportExtendPayload"] = true;
    d["serverMediaCapList"] = solvane_ServerMediaCapList();
    // Sent only when supported; there is no member with 0 for the other case.
    if (solvane_IsSupportGuestWaiting() == 1) {
        d["guestWaiting"] = 1;
    }
    d["enableRtn"] = false;
    d["joinType"] = 0;
    // A single configuration item feeds both serverMultiPic and serverCodec, so changing it
    // changes both.
    int32_t multiPic = MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_SERVER_MULTIPIC, 0);
    d["serverMultiPic"] = multiPic;
    d["serverCodec"] = multiPic;
    d["projectionRole"] = 0;
    d["aliasCN"] = solvane_CfgText(MAV_CFG_ITEM_ALIAS_CN, kCfgTextSize);
    d["aliasEN"] = solvane_CfgText(MAV_CFG_ITEM_ALIAS_EN, kCfgTextSize);
}

uint32_t GetIsP2PHd(const CONFCTRL_S_CONF_BASIC_PARAM *basic)
{
    // A missing attendee list logs an error and counts as 0, even when attendeeCount is 0 as well.
    // It does not stop the creation that asks.
    if (basic == nullptr || basic->attendees == nullptr) {
        CC_ERR("param is null");
        return 0;
    }
    uint32_t hd = 0;
    for (uint32_t i = 0; i < basic->attendeeCount; ++i) {
        if (basic->attendees[i].userAgentFlag != 0) {
            hd = 1;
            break;
        }
    }
    CC_INFO("isHdClient = %d", static_cast<int>(hd));
    return hd;
}

uint32_t solvane_CreateSimpleConf(uint32_t handle, const CONFCTRL_S_CREATE_CONF_PARAM *body)
{
    // The record must have been made before this call. A null body is reported in the same way as
    // a missing record, with the event and the same code.
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    if (record == nullptr || body == nullptr) {
        CC_ERR("get conf basic failed handle:%u", handle);
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CREATE_CONF_RESULT, handle, CONFCTRL_ERR_NO_CONF, 0, nullptr, 0);
        return CONFCTRL_ERR_NO_CONF;
    }
    // Kept before the command goes out, since the reply handler works on the pending creation: it
    // erases this entry when the server refuses. The two record fields below are also set before
    // sending, so no reply can find them unset.
    solvane_BuildCreateConfTmpInfo(handle, body);
    record->isP2PHd = GetIsP2PHd(&body->basic);
    record->bHasProcFullInviteResult = body->basic.vmrID[0] != '\0' ? 1u : 0u;
    CmdArgs args{};
    args.handle = handle;
    args.ctx = body;
    // Whatever the link does with it, the kept operation ends in its reply
    // or its time-out.
    (void)solvane_SendCmd(&kStartSimpleConf, &args);
    return 0;
}

uint32_t solvane_CreateSimpleConf_Ctd(const CONFCTRL_S_BOOK_CONF_PARAM *body)
{
    // Refused without an event, so the caller learns of it from the return code alone. Past this
    // point the result is 0 whatever the send gives.
    if (body == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    CmdArgs args{};
    args.ctx = body;
    (void)solvane_SendCmd(&kStartSimpleConfCtd, &args);
    return 0;
}

void solvane_OnRecvConfCtrlInfoStartSimpleConf(ConfBasic *record, const OprParam *op, uint32_t code,
                                               const std::string &returnDesc, const std::string &dataText)
{
    // The parsed tree lives only for this call and is wiped after the handler returns. A join
    // answer handler must therefore copy whatever it wants to keep from the data it is given.
    Json::Value data = solvane_ParseDataText(dataText.c_str());
    solvane_OnRecvConfCtrlInfoStartSimpleConfParsed(record, op, code, returnDesc, data);
    WipeJsonSecrets(&data);
}

void solvane_OnRecvConfCtrlInfoStartSimpleConfParsed(ConfBasic *, const OprParam *op, uint32_t code,
                                                     const std::string &returnDesc, const Json::Value &data)
{
    if (op == nullptr) {
        return;
    }
    // Tested before the handle is used, because a ctd operation belongs to no conference. Its
    // failure event carries the code first and then a 1, whereas the creation's event carries the
    // handle first and then the code.
    if (op->oprType == SIMPLE_CONF_OPR_CTD) {
        // A ctd answer that reaches a link bound to a conference: it is the
        // booking's, never that conference's.
        if (code != 0) {
            CC_ERR("start simple conf failed:%u", code);
            (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT, code, 1, 0, nullptr, 0);
        } else {
            (void)getCreateCtdSimpleConfResultParsed(data);
        }
        return;
    }
    uint32_t handle = op->uiHandle;
    // The order is pending entry, event, record: the event is posted with a handle whose record is
    // removed just after, so whoever receives it must not count on finding that record.
    if (code != 0) {
        CC_ERR("start simple conf failed:%u", code);
        // No answer follows a refused creation: its pending record goes too.
        solvane_EraseCreateConfTmpInfo(handle);
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CREATE_CONF_RESULT, handle, code, 0, nullptr, 0);
        (void)solvane_DestoryConfBasic(handle);
        return;
    }
    if (getCreateSimpleConfResultParsed(handle, data) != 0) {
        // The application heard (or, without a pending create, already
        // heard) that the creation failed: no join follows it.
        (void)solvane_DestoryConfBasic(handle);
        return;
    }
    // The record of the operation's handle: the one the creation filled.
    ConfBasic *record = solvane_GetConfBasicByHandle(handle);
    // Looked up only after the creation result was handled. If the record is gone by then, or the
    // data is no object that could hold a join answer, the creation stands but no join is passed
    // on.
    if (record == nullptr || !data.isObject()) {
        return;
    }
    // Loaded once into a local, so a handler replaced by null between the test and the call cannot
    // lead to a call through null.
    SimpleConfJoinAnswer answer = g_joinAnswer.load(std::memory_order_acquire);
    if (answer != nullptr) {
        // The code is a plain 0 because failures have returned above; the join's own outcome has
        // to be read from joinRtcConfRsp.
        answer(record, op, 0, returnDesc, GetJsonMember(data, "joinRtcConfRsp"));
    } else {
        CC_WARN("no join answer handler");
    }
}

void solvane_SetSimpleConfJoinAnswer(SimpleConfJoinAnswer handler)
{
    g_joinAnswer.store(handler, std::memory_order_release);
}

// ---- worker handlers

uint32_t ProcCreateConf(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t)
{
    const auto *req = static_cast<const CONFCTRL_S_CREATE_CONF_PARAM *>(body);
    uint32_t ret = 0;
    // Both roads work on the record of handle p1, which must exist already.
    if (SimpleCreation(false)) {
        ret = solvane_CreateSimpleConf(p1, req);
    } else {
        ret = solvane_CreateConf(p1, req, 0);
    }
    // A non-zero result ends the record. On the simple road that happens only for a missing record
    // or a null request: a failed send returns 0 there, and the record stays until the operation
    // ends.
    if (ret != 0) {
        (void)solvane_DestoryConfBasic(p1);
    }
    return ret;
}

uint32_t ProcBookConf(uint32_t, uint32_t, uint32_t, void *body, uint32_t)
{
    // The request is read at once for the log line, so body must not be null.
    const auto *req = static_cast<const CONFCTRL_S_BOOK_CONF_PARAM *>(body);
    CC_INFO("SOLVANE_E_MSG_TYPE_BOOK_CONF notify = %d, sms = %d, calendar = %d",
            static_cast<int>(req->basic.isSendNotify), static_cast<int>(req->basic.isSendSms),
            static_cast<int>(req->basic.isSendCalendar));
    // The simple road is tried before the local one, and the order matters because local takeover
    // also makes SimpleCreation true. With takeover 1, a ctd booking goes out as START_SIMPLE_CONF
    // and any other booking is made locally. With takeover 0, whatever was not sent here goes to
    // solvane_BookConf.
    if (req->isCtd != 0 && SimpleCreation(true)) {
        return solvane_CreateSimpleConf_Ctd(req);
    }
    if (MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_LOCAL_TAKEOVER, 0) == 0) {
        return solvane_BookConf(req);
    }
    return solvane_LocalBookConf(req);
}
