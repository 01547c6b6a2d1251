/*
 * Handles the server commands that move this client in or out of a conference or retune it,
 * turning each parsed data object into record changes, configuration items and events. A hang-up
 * is resolved to a text and a result code, then either reported as a kept heartbeat loss or posted
 * as an end indication, after which the record is destroyed. The two waiting-room handlers mirror
 * each other through bEnterWaitingRoom and the waiting-room subscription, and both leave a record
 * with selfRole 1 alone. Configuration values arrive as strings, so they pass through the number
 * helpers at the top before any range check.
 */
#include "solvane_conf_server_cmd.h"

#include <strings.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <safeclib/safe_str_lib.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_types_server_cmd.h"
#include "mav_cfg.h"
#include "mav_os_adapter.h"
#include "participant_manager.h"
#include "solvane_conf_status.h"
#include "solvane_helper.h"
#include "solvane_join_params.h"
#include "solvane_subscribe.h"

namespace {

// One numeric "confEndReason" with the text and the result code that the end indication carries
// for it.
struct EndReasonRow {
    int32_t confEndReason;
    const char *text;
    uint32_t result;
};

// Consulted before the "reason" text. A number that is not listed here counts as no match, and the
// hang-up falls back to that text.
constexpr EndReasonRow kEndReasons[] = {
    {1, "chair end conf", 414100074u},   {2, "timeover end conf", 414100075u}, {3, "callee refused", 414100076u},
    {4, "callee timeout", 414100077u},   {5, "projection failed", 414100080u}, {6, "projection end", 414100081u},
    {7, "peer hangs up", 414100086u},    {8, "anti harassment", 111072521u},
};
// The one end reason for which "projectionEndReason" is also read and passed on.
constexpr int32_t kProjectionEnd = 6;

// Rows are compared with strcmp, so the text must match in full and in case.
struct ReasonTextRow {
    const char *text;
    uint32_t result;
};

// These results are returned as they stand, while a reason given as a number goes through
// ConfCtrl_MapServerErrCode. Two texts may share a result, as the two 414100044 rows do.
constexpr ReasonTextRow kReasonTexts[] = {
    {"chair hungup", 414100043u},
    {"stop conf hungup", 414100044u},
    {"FORCE_STOP_CONFLICT_CONF", 414100044u},
    {"Session timer expired", 414100041u},
    {"no rtp stream MCU hungup", 414100042u},
    {"wait timeout hungup", 414100061u},
    {"disActive hung up", 414100069u},
    {"force open camera hang up", 414100078u},
    {"terminal not support watermark", 414100090u},
    {"terminal not support forbidden screenshots", 414100091u},
};

// It has no row in kReasonTexts and no leading number, so its result code is 0 when the conference
// does end on it.
constexpr const char *kHeartHangUp = "heart hungup";

/* Leading decimal number of text as a 64-bit value; false when there is
 * none or it does not fit. */
bool LeadingInt64(const char *text, long long *out, bool *clean)
{
    if (text == nullptr) {
        return false;
    }
    // strtoll sets errno on overflow but does not clear it on success, so an ERANGE left by an
    // earlier call would make a good number look out of range.
    errno = 0;
    char *end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    // The end pointer stays at the start when no digits were found, as with "abc" or an empty
    // text. "12abc" passes and yields 12.
    if (end == text || errno == ERANGE) {
        return false;
    }
    *out = v;
    // Written only once a number was found: "80" gives true, "80%" gives false. Callers that
    // accept trailing text pass null.
    if (clean != nullptr) {
        *clean = *end == '\0';
    }
    return true;
}

/* A member of the client configuration: a string shorter than 16
 * characters, else null. */
const char *ConfigText(const Json::Value &cfg, const char *key)
{
    const Json::Value &v = GetJsonMember(cfg, key);
    // A value sent as a JSON number rather than a string is treated as absent.
    if (!v.isString()) {
        return nullptr;
    }
    const char *text = GetJsonCStringValue(v);
    // Texts of up to 15 characters pass. A longer one is dropped without a log line, as if the
    // member were missing.
    return std::strlen(text) < 16 ? text : nullptr;
}

/* The number of a configuration member, logged and skipped when it is none. */
bool ConfigNumber(const Json::Value &cfg, const char *key, int32_t *out)
{
    const char *text = ConfigText(cfg, key);
    if (text == nullptr) {
        return false;
    }
    // Passing null for clean accepts trailing text, so "4096k" counts as 4096. A number too large
    // for 32 bits ends in the same log line as a text without digits.
    if (!solvane_LeadingInt32(text, out, nullptr)) {
        CC_ERR("%s is no number: %s", key, text);
        return false;
    }
    return true;
}

// Posts the bandwidth as the event's first argument when it lies within low and high, both
// included. A value outside is logged and dropped, not pulled to the nearest bound.
void BandwidthEvent(const Json::Value &cfg, const char *key, int32_t low, int32_t high, uint32_t eventId)
{
    int32_t bw = 0;
    if (!ConfigNumber(cfg, key, &bw)) {
        return;
    }
    if (bw < low || bw > high) {
        CC_ERR("%s value error. bandWidth = %d", key, bw);
        return;
    }
    (void)CONFCTRL_MSG_PostEvent(eventId, static_cast<uint32_t>(bw), 0, 0, nullptr, 0);
}

/* The encode bit-rate ratios are stored only as whole decimal numbers. */
void EncodeRatio(const Json::Value &cfg, const char *key, uint32_t item, const char *label)
{
    const char *text = ConfigText(cfg, key);
    if (text == nullptr) {
        return;
    }
    int32_t value = 0;
    bool clean = false;
    // Stricter than ConfigNumber: "150" is stored, while "150x" is refused because clean comes
    // back false.
    if (!solvane_LeadingInt32(text, &value, &clean) || !clean) {
        CC_ERR("strtol error:%s", text);
        return;
    }
    (void)MavSetGlobalInt32Cfg(item, value);
    CC_INFO("%s%s", label, text);
}

}  // namespace

// The range is checked on the 64-bit value before it is narrowed, so "3000000000" returns false
// instead of wrapping to a negative number. On failure *out keeps its old value, though *clean may
// already be written.
bool solvane_LeadingInt32(const char *text, int32_t *out, bool *clean)
{
    long long v = 0;
    if (!LeadingInt64(text, &v, clean) || v < INT32_MIN || v > INT32_MAX) {
        return false;
    }
    *out = static_cast<int32_t>(v);
    return true;
}

// Tries the known texts first and then a leading number, which is mapped to a client code. Null, a
// text without a number and a number beyond 32 bits all give 0.
uint32_t solvane_HangUpReasonCode(const char *reason)
{
    if (reason == nullptr) {
        return 0;
    }
    for (const ReasonTextRow &row : kReasonTexts) {
        if (std::strcmp(reason, row.text) == 0) {
            return row.result;
        }
    }
    long long n = 0;
    if (!LeadingInt64(reason, &n, nullptr)) {
        return 0;
    }
    // A 32-bit code, read as the unsigned value the server means.
    if (n < INT32_MIN || n > static_cast<long long>(UINT32_MAX)) {
        // The accepted span covers both signed and unsigned spellings of a 32-bit code;
        // "4294967296" is the first positive number refused.
        CC_WARN("hang-up reason code out of range");
        return 0;
    }
    // A negative spelling wraps to its unsigned twin: "-1" becomes 4294967295.
    const uint32_t code = static_cast<uint32_t>(n);
    // A code of 0 skips the mapping and stays 0, the answer this method gives for no reason.
    return code != 0 ? ConfCtrl_MapServerErrCode(code, CONFCTRL_SERVER_ERR_BASE) : 0;
}

// Picks the text and result from "confEndReason" if its number is listed, else from "reason", else
// leaves them empty and 0. Unless the heartbeat case returns early, the record is gone when this
// returns, so the caller must not use it afterwards.
void solvane_OnRecvConfCtrlCmdHangUp(ConfBasic *record, const Json::Value &data)
{
    if (record == nullptr) {
        return;
    }
    ConfBasicEndInfo info;
    (void)memset(&info, 0, sizeof(info));
    const char *text = "";
    const Json::Value &endReason = GetJsonMember(data, "confEndReason");
    const EndReasonRow *fixed = nullptr;
    if (endReason.isInt()) {
        const int32_t n = GetJsonIntValue(endReason, 0);
        for (const EndReasonRow &row : kEndReasons) {
            // The loop runs through the whole table and keeps the match; the numbers in it are
            // unique, so at most one row is taken.
            fixed = row.confEndReason == n ? &row : fixed;
        }
    }
    if (fixed != nullptr) {
        text = fixed->text;
        info.result = fixed->result;
        const Json::Value &pr = GetJsonMember(data, "projectionEndReason");
        // For any other end reason the field keeps the 0 from the memset, even if the server sent
        // a value.
        if (fixed->confEndReason == kProjectionEnd && pr.isInt()) {
            info.projectionEndReason = GetJsonIntValue(pr, 0);
        }
    } else if (GetJsonMember(data, "reason").isString()) {
        text = GetJsonCStringValue(GetJsonMember(data, "reason"));
        info.result = solvane_HangUpReasonCode(text);
    }
    errno_t copied = strcpy_s(info.reason, sizeof(info.reason), text);
    // A text that does not fit the field is reported as empty rather than cut. The result code was
    // worked out from the full text and still goes out.
    if (copied != 0) {
        info.reason[0] = '\0';
    }
    // With the item set to 1 the heartbeat loss is only announced: no end indication is posted and
    // the record lives on. The default of 0 lets the conference end. The comparison uses the full
    // text, not the copy in info.
    if (std::strcmp(text, kHeartHangUp) == 0 &&
        MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_HEART_HANGUP_KEEP, 0) == 1) {
        CC_INFO("reason:%s", text);
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_HEART_HANGUP, record->uiHandle, record->endIndParam, 0, nullptr, 0);
        return;
    }
    const Json::Value &closed = GetJsonMember(data, "isCloseByOther");
    // Any nonzero integer counts as 1; a missing member or another type gives 0.
    info.isCloseByOther = closed.isInt() && GetJsonIntValue(closed, 0) != 0 ? 1u : 0u;
    uint32_t failed = CopyJsonCStringValue(info.otherHost, sizeof(info.otherHost), GetJsonMember(data, "otherHost"));
    CC_INFO("reason:%s isCloseByOther:%u result:%u", info.reason, info.isCloseByOther, info.result);
    // The handle is saved and the event posted, with endIndParam read from the record, before the
    // destroy call. After that call only locals are used.
    const uint32_t handle = record->uiHandle;
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_END_CONF_IND, handle, record->endIndParam, 0, &info, sizeof(info));
    (void)solvane_DestoryConfBasic(handle);
    failed += copied != 0 ? 1u : 0u;
    if (failed != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(failed));
    }
}

// Returns 1 only when there is no record. A client with selfRole 1 gets 0 with nothing changed and
// no event.
uint32_t solvane_OnRecvConfCtrlCmdAllowWaitingEnter(ConfBasic *record, const Json::Value &data)
{
    if (record == nullptr) {
        return 1;
    }
    if (record->selfRole == 1) {
        return 0;
    }
    CONFCTRL_S_WAITING_ENTER_IND ind;
    (void)memset(&ind, 0, sizeof(ind));
    // A failed copy is logged but does not stop the entry; the subscription and the event still
    // follow.
    if (CopyJsonCStringValue(ind.participantID, sizeof(ind.participantID), GetJsonMember(data, "participantID")) != 0) {
        CC_ERR("secure func return err:%d", 1);
    }
    const Json::Value &all = GetJsonMember(data, "allowAll");
    // Only a JSON true sets it. A number or a string such as "true" gives 0.
    ind.allowAll = all.isBool() && GetJsonBoolValue(all, false) ? 1u : 0u;
    // Undoes what the move to the waiting room set up: the flag is cleared, then the waiting-room
    // subscription is cancelled with 0.
    record->bEnterWaitingRoom = 0;
    (void)solvane_SubscribeWaitingRoomInfo(record->uiHandle, 0);
    if (record->bUserOpenSubtitle != 0) {
        CC_INFO("reset user open subtitle");
        record->bUserOpenSubtitle = 0;
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_WAITING_JOIN_CONF_IND, 0, 0, 0, &ind, sizeof(ind));
    return 0;
}

uint32_t solvane_OnRecvConfCtrlCmdMoveToWaitingRoom(ConfBasic *record, const Json::Value &)
{
    if (record == nullptr || record->selfRole == 1) {
        return 0;
    }
    // The lookup by conference id may find nothing, in which case the clean-up is skipped while
    // the move itself, done on the record passed in, still goes ahead.
    ConfBasic *found = solvane_GetConfBasicByConfId(record->confId);
    if (found != nullptr) {
        found->bCmsInviteJoin = 0;
        // Clearing the lock matters for later layout messages, because the custom layout
        // notification is ignored while lockView is set.
        found->status.lockView = 0;
        ParticipantManager::GetInstance().ReleaseAllParticipants(&found->status);
        CC_INFO("remove all attendee");
    }
    // Publishing comes after the participants are released, so the status sent out no longer lists
    // them. The conference subscription is then dropped before the waiting-room one is opened.
    const uint32_t handle = record->uiHandle;
    (void)solvan_PublishConfStatus(handle, 0);
    (void)solvane_UnSubscribeConfInfo(handle);
    record->bEnterWaitingRoom = 1;
    (void)solvane_SubscribeWaitingRoomInfo(handle, 1);
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_MOVE_TO_WAITING_ROOM_IND, 0, 0, 0, nullptr, 0);
    return 0;
}

void solvane_OnMMRMediaRejoinConf(ConfBasic *record, const Json::Value &data)
{
    if (record == nullptr) {
        return;
    }
    const Json::Value &confId = GetJsonMember(data, "conferenceID");
    // Nothing switches for a rejoin meant for another conference.
    if (confId.isString() && std::strcmp(GetJsonCStringValue(confId), record->confId) != 0) {
        CC_WARN("rejoin for another conference dropped");
        return;
    }
    CONFCTRL_S_MMR_REJOIN_INFO info;
    (void)memset(&info, 0, sizeof(info));
    uint32_t failed = CopyJsonCStringValue(info.conferenceID, sizeof(info.conferenceID), confId);
    const Json::Value &sig = GetJsonMember(data, "signatureInfo");
    const Json::Value &mmrId = GetJsonMember(sig, "mmrID");
    if (mmrId.isString()) {
        // failedTime is stamped only if the id was stored, so the time belongs to the server named
        // in curMmr. On a failed copy the old time stays.
        if (CopyJsonCStringValue(record->curMmr.mmrId, sizeof(record->curMmr.mmrId), mmrId) == 0) {
            record->curMmr.failedTime = DRAV_GetSystemTime() / 1000u;
        } else {
            ++failed;
        }
    }
    info.reJoinReason = GetJsonIntValue(GetJsonMember(data, "reJoinReason"), 0);
    info.rejoinType = GetJsonIntValue(GetJsonMember(data, "rejoinType"), 0);
    // Without a signature object info.signature keeps its zeros, and the rejoin event is still
    // posted.
    if (sig.isObject()) {
        Solvane_ParseSignatureInfo(&info.signature, sig);
    }
    Solvane_ParseBigDataParam(&info.dataConfParams, GetJsonMember(data, "dataConfParam"));
    CC_INFO("solvane_OnMMRMediaRejoinConf:: rejoinReason:%d, rejoinType:%d", info.reJoinReason, info.rejoinType);
    if (failed != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(failed));
    }
    (void)MavSetGlobalInt32Cfg(MAV_CFG_ITEM_REJOIN_SIGNATURE, 1);
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_MMR_MEDIA_REJOIN, record->uiHandle, 0, 0, &info, sizeof(info));
    (void)memset(&info, 0, sizeof(info));
}

uint32_t solvane_OnRecvPoorNetworkQuality(const Json::Value &data)
{
    // "msg" is a string that itself holds JSON text, so it needs a second parse. An empty one
    // returns 0 without an event, while a text that is no object returns 1.
    const char *text = GetJsonCStringValue(GetJsonMember(data, "msg"));
    if (text[0] == '\0') {
        CC_ERR("msg is empty");
        return 0;
    }
    Json::Value msg;
    if (!SafeParseJson(text, &msg) || !msg.isObject()) {
        CC_ERR("json parse failed");
        return 1;
    }
    CONFCTRL_S_MEDIA_QUALITY_INFO q;
    (void)memset(&q, 0, sizeof(q));
    // Pairs a JSON key with the place in q that receives it, so that one loop can read all the
    // figures.
    struct Field {
        const char *key;
        int32_t *dst;
    };
    const Field fields[] = {
        {"audioStatus", &q.audioStatus},         {"audioPacketLoss", &q.audioPacketLoss},
        {"audioDelay", &q.audioDelay},           {"audioJitter", &q.audioJitter},
        {"videoStatus", &q.videoStatus},         {"videoPacketLoss", &q.videoPacketLoss},
        {"videoDelay", &q.videoDelay},           {"videoJitter", &q.videoJitter},
        {"shareStatus", &q.shareStatus},         {"sharePacketLoss", &q.sharePacketLoss},
        {"shareDelay", &q.shareDelay},           {"shareJitter", &q.shareJitter},
    };
    // A figure missing from the message goes out as 0, so the receiver cannot tell it from a
    // measured 0.
    for (const Field &f : fields) {
        *f.dst = GetJsonIntValue(GetJsonMember(msg, f.key), 0);
    }
    // The sender is taken from the outer data object, not from the parsed "msg".
    if (CopyJsonCStringValue(q.from, sizeof(q.from), GetJsonMember(data, "from")) != 0) {
        CC_ERR("secure func return err:%d", 1);
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_RECV_POOR_NETWORK_QUALITY, 0, 0, 0, &q, sizeof(q));
    return 0;
}

// The settings come as JSON text inside "confExtendConfig". Each is handled on its own, so a
// missing or bad one does not hold back the rest.
void solvane_OnRecvSetClientConfigNotify(const Json::Value &data)
{
    Json::Value cfg;
    const Json::Value &text = GetJsonMember(data, "confExtendConfig");
    if (!text.isString() || !SafeParseJson(GetJsonCStringValue(text), &cfg) || !cfg.isObject()) {
        return;
    }
    BandwidthEvent(cfg, "adjustAppVideoMaxRecvBw", 4096, 122880, CONFCTRL_E_EVT_VIDEO_MAX_RECV_BANDWIDTH_NOTIFY);
    BandwidthEvent(cfg, "adjustAppDataMaxRecvBw", 2048, 8192, CONFCTRL_E_EVT_DATA_MAX_RECV_BANDWIDTH_NOTIFY);

    int32_t value = 0;
    if (ConfigNumber(cfg, "auxMaxBwe", &value)) {
        uint32_t aux = static_cast<uint32_t>(value);
        CC_INFO("auxMaxBwe = %u", aux);
        // The check is unsigned, so a negative number fails it too: -1 reads as 4294967295 and is
        // above 8192.
        if (aux >= 2048u && aux <= 8192u) {
            // Values from 8001 to 8192 are accepted but stored as 8000; 8193 is refused. The item
            // is written only if the stored value differs.
            aux = aux > 8000u ? 8000u : aux;
            if (static_cast<int32_t>(aux) != MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_AUX_MAX_BWE, 0)) {
                (void)MavSetGlobalInt32Cfg(MAV_CFG_ITEM_AUX_MAX_BWE, static_cast<int32_t>(aux));
            }
        } else {
            CC_ERR("auxMaxBwe value error. auxMaxBwe = %u", aux);
        }
    }
    if (ConfigNumber(cfg, "clearAndSmoothMode", &value)) {
        CC_INFO("clearAndSmoothMode = %u", static_cast<uint32_t>(value));
        // Both the write and the event happen only on a change, so a repeated notification stays
        // silent. An unset item reads as 0, so a first value of 0 does nothing either.
        if (value != MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_CLEAR_SMOOTH_MODE, 0)) {
            (void)MavSetGlobalInt32Cfg(MAV_CFG_ITEM_CLEAR_SMOOTH_MODE, value);
            (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CLEAR_AND_SMOOTH_CHANGE_NOTIFY, static_cast<uint32_t>(value), 0,
                                         0, nullptr, 0);
        }
    }
    EncodeRatio(cfg, "maxEncodeBitrateRatioH264", MAV_CFG_ITEM_BITRATE_RATIO_H264, "maxEncodeBitrateRatioH264: ");
    EncodeRatio(cfg, "maxEncodeBitrateRatioH265", MAV_CFG_ITEM_BITRATE_RATIO_H265, "maxEncodeBitrateRatioH265: ");
}

void solvane_OnRecvSwitchConfMediaNetNotify(ConfBasic *record, const Json::Value &data)
{
    if (record == nullptr) {
        return;
    }
    char confId[16] = {0};
    if (CopyJsonCStringValue(confId, sizeof(confId), GetJsonMember(data, "conferenceID")) != 0) {
        CC_ERR("secure func return err:%u", 1u);
    }
    // Here the id is required and compared without regard to case, while the rejoin handler
    // tolerates a missing id and compares exactly.
    if (confId[0] == '\0' || strcasecmp(confId, record->confId) != 0) {
        CC_ERR("not same conf: %s", confId);
        return;
    }
    const char *net = GetJsonCStringValue(GetJsonMember(data, "mediaNet"));
    // "ADN" in any case gives 1; every other text, or none, gives 0.
    const uint32_t code = strcasecmp(net, "ADN") == 0 ? 1u : 0u;
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_CONFCTRL_MEDIA_NET_NOTIFY, code, 0, 0, nullptr, 0);
}
