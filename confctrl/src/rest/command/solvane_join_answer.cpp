/*
 * Turns the server's join answer into the join result event and keeps the conference record in
 * step with it. OnJoinReply sends a failed code to GetRtcSignatureErrResult and a good one to
 * GetRtcSignatureResultParsed, which checks the ids, has solvane_ParseJoinAnswer fill result and
 * record, and posts the event. Just after a good join come the parameter query (not for webinars)
 * and the heartbeat timer, whose period needs the record already filled. Rejoin answers take a
 * shorter path of their own to the media-rejoin event. Parsing also writes global configuration
 * items, so its order matters.
 */
#include "solvane_join_answer.h"

#include <atomic>
#include <cstring>

#include <json/json.h>
#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "confctrl_toolbox.h"
#include "mav_cfg.h"
#include "mav_commonlib.h"
#include "mav_os_adapter.h"
#include "mav_track.h"
#include "solvane_cmd_frame.h"
#include "solvane_convert.h"
#include "solvane_enum_text.h"
#include "solvane_helper.h"
#include "solvane_inbound.h"
#include "solvane_join_params.h"
#include "wss_link.h"

namespace {

// In kbit/s: the cap on the server's maxBitrateValue, and the value given outright to corporate
// levels 1 and 2 in an H264 conference.
constexpr uint32_t kBitrateMax = 5120;
// In kbit/s: used when the answer has no maxBitrateValue, and the ceiling while collaboration is
// off.
constexpr uint32_t kBitrateDefault = 3072;

/* The heartbeat timers only post; the heartbeat sender answers the message. */
void HeartbeatTimerRtc(uintptr_t handle)
{
    (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_HANDSHAKE_TIMER, static_cast<uint32_t>(handle), 0, 0,
                                    nullptr, 0);
}

// Posts a message of its own so that the worker sends the 3L heartbeat; the handle is the one
// StartHeartbeat gave to DRAV_StartRelTimer.
void HeartbeatTimer3L(uintptr_t handle)
{
    (void)CONFCTRL_MSG_PostToWorker(SOLVANE_E_MSG_TYPE_HANDSHAKE_TIMER_3L, static_cast<uint32_t>(handle), 0, 0,
                                    nullptr, 0);
}

// Gives 0 on success. Callers add the results up, so a field that could not be copied marks the
// answer but does not stop the parsing.
uint32_t Copy(char *dst, uint32_t cap, const Json::Value &obj, const char *key)
{
    return CopyJsonCStringValue(dst, cap, GetJsonMember(obj, key));
}

uint32_t Bool01(const Json::Value &obj, const char *key)
{
    return GetJsonBoolValue(GetJsonMember(obj, key), false) ? 1u : 0u;
}

/* 0 or 1 for a boolean, 2 when absent or of another type. */
uint32_t Bool012(const Json::Value &obj, const char *key)
{
    const Json::Value &v = GetJsonMember(obj, key);
    return v.isBool() ? (GetJsonBoolValue(v, false) ? 1u : 0u) : 2u;
}

// An absent member reads as 0, so the callers' tests for "== 1" and "!= 0" both take it as off.
int32_t Int(const Json::Value &obj, const char *key)
{
    return GetJsonIntValue(GetJsonMember(obj, key), 0);
}

/* The text form of a member: a string as is, a number in decimal, else "". */
std::string TextForm(const Json::Value &v)
{
    if (v.isString()) {
        return GetJsonStdString(v);
    }
    if (v.isBool()) {
        return GetJsonBoolValue(v, false) ? "true" : "false";
    }
    // Tried before the signed form, which is then left with the negative numbers. A real with a
    // whole value counts as an integer here, so 3072.0 gives "3072" while 1.5 gives "1.500000"
    // further down.
    if (v.isUInt64()) {
        return std::to_string(GetJsonUInt64Value(v, 0));
    }
    if (v.isInt64()) {
        return std::to_string(GetJsonInt64Value(v, 0));
    }
    if (v.isDouble()) {
        return std::to_string(GetJsonDoubleValue(v, 0));
    }
    return "";
}

// Shortens by bytes and does not refuse, which bounds what later goes to the number conversion or
// the log.
std::string Cut(std::string s, size_t limit)
{
    if (s.size() > limit) {
        s.resize(limit);
    }
    return s;
}

// Zero, a negative number and a text that is no number all give 0, so "-5" is 0 and does not wrap
// to a huge unsigned value.
uint32_t DecimalU32(const std::string &s)
{
    int v = 0;
    return StringHelper::StringToInt(s, v) && v > 0 ? static_cast<uint32_t>(v) : 0u;
}

/* An id the answer must carry: a non-empty text that fits its field. */
bool UsableId(const Json::Value &v, size_t cap)
{
    // Works on the begin and end pointers and not on a C string, so that an embedded NUL is seen.
    // Such an id would be stored cut at the NUL and name another conference or participant.
    const char *b = nullptr;
    const char *e = nullptr;
    if (!v.isString() || !v.getString(&b, &e) || b == nullptr || e <= b) {
        return false;
    }
    const size_t len = static_cast<size_t>(e - b);
    // Strictly below the field size, which leaves the last byte for the terminator.
    return len < cap && std::memchr(b, '\0', len) == nullptr;
}

void Sensitive(const char *text)
{
    if (text != nullptr && text[0] != '\0') {
        AddSensitiveWord(text, MAV_SENSITIVE_SECRET);
    }
}

/* The maximum bitrate (kbit/s) and the bitrate configuration items. */
uint32_t ParseMaxBitrate(const Json::Value &root, CONFCTRL_S_JOIN_CONF_RESULT *res)
{
    // Tells a value sent by the server from the default; it turns true when maxBitrateValue is
    // present with a non-empty text.
    bool parsed = false;
    uint32_t value = 0;
    const Json::Value &ext = GetJsonMember(root, "confExtendConfig");
    Json::Value cfg;
    // confExtendConfig is a string that itself holds JSON, hence the second parse. If it is absent
    // or unreadable, the items below keep what they had and the default bitrate applies.
    if (ext.isString() && SafeParseJson(GetJsonCStringValue(ext), &cfg) && cfg.isObject()) {
        std::string max = Cut(TextForm(GetJsonMember(cfg, "maxBitrateValue")), 15);
        if (!max.empty()) {
            value = DecimalU32(max);
            // Capped before it is stored, so "8000" is kept as 5120 both in the configuration and
            // in the calculation below.
            if (value > kBitrateMax) {
                value = kBitrateMax;
            }
            (void)MavSetGlobalInt32Cfg(MAV_CFG_ITEM_MAX_BITRATE_VALUE, static_cast<int32_t>(value));
            parsed = true;
            CC_INFO("maxBitrateValue: %u", value);
        }
        // An absent ratio writes nothing, and the item stays at the 0 that solvane_ParseJoinAnswer
        // stored just before the call.
        std::string r264 = Cut(TextForm(GetJsonMember(cfg, "maxEncodeBitrateRatioH264")), 15);
        if (!r264.empty()) {
            (void)MavSetGlobalInt32Cfg(MAV_CFG_ITEM_BITRATE_RATIO_H264, static_cast<int32_t>(DecimalU32(r264)));
            CC_INFO("maxEncodeBitrateRatioH264: %s", r264.c_str());
        }
        std::string r265 = Cut(TextForm(GetJsonMember(cfg, "maxEncodeBitrateRatioH265")), 15);
        if (!r265.empty()) {
            (void)MavSetGlobalInt32Cfg(MAV_CFG_ITEM_BITRATE_RATIO_H265, static_cast<int32_t>(DecimalU32(r265)));
            CC_INFO("maxEncodeBitrateRatioH265: %s", r265.c_str());
        }
        // Compared as text so that the number 1 and the string "1" both switch the feature on.
        res->enableQosBroadcast = TextForm(GetJsonMember(cfg, "enableQosBroadcast")) == "1" ? 1u : 0u;
        res->supportMultiStreamRTCP = TextForm(GetJsonMember(cfg, "supportMultiStreamRTCP")) == "1" ? 1u : 0u;
        int gm = 0;
        std::string gmText = Cut(TextForm(GetJsonMember(cfg, "supportGM")), 15);
        res->gmType = StringHelper::StringToInt(gmText, gm) ? gm : 0;
        // "Q3" stores 0 and everything else stores 1, an absent level included, as long as the
        // configuration text itself could be parsed.
        std::string level = Cut(TextForm(GetJsonMember(cfg, "hmeEncoderQualityLevel")), 15);
        (void)MavSetGlobalInt32Cfg(MAV_CFG_ITEM_ENCODER_QUALITY, level == "Q3" ? 0 : 1);
        if (!level.empty()) {
            CC_INFO("strHmeEncoderQualityLevel: %s", level.c_str());
        }
    }
    if (!parsed) {
        CC_ERR("parse maxBitrateValue error!");
        value = kBitrateDefault;
    }
    const Json::Value &aux = GetJsonMember(root, "enableAuxH264");
    // The type is tested first, so the string "1" or the boolean true does not count as 1.
    bool auxIsOne = aux.isIntegral() && GetJsonIntValue(aux, 0) == 1;
    if (auxIsOne) {
        (void)MavSetGlobalInt32Cfg(MAV_CFG_ITEM_AUX_H264, 1);
    }
    int32_t corpLevel = Int(root, "corpPriorityLevel");
    // The stored item is read as well, so a 1 set earlier makes this an H264 conference even when
    // the answer does not say so.
    bool isH264Conf = auxIsOne || MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_AUX_H264, 0) == 1;
    CC_INFO("corp level: %d, isH264: %d, isH264Conf: %d, localConf: %u", static_cast<int>(corpLevel),
            auxIsOne ? 1 : 0, isH264Conf ? 1 : 0, static_cast<uint32_t>(res->localConf));
    // Without collaboration a server value is limited to the default: 5120 becomes 3072, 2048
    // stays 2048. An unparsed value needs no limit, as it is the default already.
    if (res->enableCollaborate == 0) {
        if (parsed) {
            value = value < kBitrateDefault ? value : kBitrateDefault;
            CC_INFO("dataconf recover to max value(3M), maxBitrateValue: %u", value);
        }
    } else if (isH264Conf && (corpLevel == 1 || corpLevel == 2)) {
        // Replaces the server's value even when that was lower: a level 1 conference sent 2048
        // ends up with 5120.
        CC_INFO("max bitrate: AUX_MAX_BITRATE_VALUE_VIP");
        value = kBitrateMax;
    }
    // Done last, so it can lift the result above the limits applied before: 3072 with an auxMaxBWE
    // of 4000 gives 4000. A smaller auxMaxBWE changes nothing.
    if (MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_CLEAR_SMOOTH_MODE, 0) != 0) {
        uint32_t auxMaxBWE = static_cast<uint32_t>(MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_AUX_MAX_BWE, 0));
        CC_INFO("clear and smooth mode auxMaxBWE: %u, maxBitrateValue: %u", auxMaxBWE, value);
        value = value > auxMaxBWE ? value : auxMaxBWE;
    }
    (void)MavSetGlobalInt32Cfg(MAV_CFG_ITEM_MAX_BITRATE, static_cast<int32_t>(value));
    // This final value is also stored as MAX_BITRATE, whereas MAX_BITRATE_VALUE keeps the server's
    // capped figure from before the adjustments.
    return value;
}

/* "coverPageUri?signature&expire" from the webinar parameters. */
uint32_t ParseCoverPage(const Json::Value &root, CONFCTRL_S_JOIN_CONF_RESULT *res)
{
    const Json::Value &param = GetJsonMember(root, "webinarParam");
    const Json::Value &sig = GetJsonMember(root, "webinarSignature");
    // An answer without cover page data is normal, so these early returns count no error and leave
    // the field empty.
    if (!param.isString() || !sig.isString()) {
        return 0;
    }
    Json::Value obj;
    if (!SafeParseJson(GetJsonCStringValue(param), &obj) || !obj.isObject()) {
        return 0;
    }
    const Json::Value &uri = GetJsonMember(obj, "coverPageUri");
    if (!uri.isString()) {
        return 0;
    }
    // Registered as a secret before the full address is built and logged.
    std::string signature = GetJsonStdString(sig);
    Sensitive(signature.c_str());
    std::string full =
        GetJsonStdString(uri) + "?" + signature + "&" + TextForm(GetJsonMember(root, "webinarExpireTime"));
    // An address too long for the field is one error for the caller's sum; strcpy_s then leaves
    // the field an empty string, not a cut address.
    uint32_t err = strcpy_s(res->coverPageUri, sizeof(res->coverPageUri), full.c_str()) == 0 ? 0 : 1;
    // The signature sits between "?" / "=" and "&": masked before the line.
    std::string logged = LogStream::FilterWithSpecifiedWord(full, signature, MAV_SENSITIVE_SECRET);
    logged = MavMaskText(logged);
    CC_LOG_PRIV(MAV_LOG_INFO, "cover_page_uri: %s", logged.c_str());
    solvane_WipeString(&full);
    solvane_WipeString(&signature);
    return err;
}

void ParseMediaLimit(const Json::Value &root, CONFCTRL_S_JOIN_CONF_RESULT *res)
{
    const Json::Value &ml = GetJsonMember(root, "mediaLimit");
    // Without the object the four limits keep the zeros of the cleared result.
    if (!ml.isObject()) {
        return;
    }
    res->resolution = GetResolutionType(GetJsonCStringValue(GetJsonMember(ml, "resolutionRatio")));
    res->bandWidth = GetBandwidthType(GetJsonCStringValue(GetJsonMember(ml, "bandWidth")));
    res->audioCodec = GetAudioCodecType(GetJsonCStringValue(GetJsonMember(ml, "audioCodec")));
    std::string vc = GetJsonStdString(GetJsonMember(ml, "videoCodec"));
    // 2 stands for every other text, and so also for a missing codec.
    res->videoCodec = vc == "H264BP" ? 0u : (vc == "H264HP" ? 1u : 2u);
}

void ParseServerMediaCaps(const Json::Value &root, CONFCTRL_S_JOIN_CONF_RESULT *res)
{
    // This flag is inverted: it starts at 1 and is cleared when the server lists the capability,
    // so a missing list means no virtual background. The other two start at 0 and are set when
    // listed.
    res->noVirtualBackground = 1;
    const Json::Value &caps = GetJsonMember(root, "serverMediaCapList");
    for (Json::ArrayIndex i = 0; i < GetJsonArraySize(caps); ++i) {
        const Json::Value &c = GetJsonArrayItem(caps, i);
        if (!c.isString()) {
            continue;
        }
        std::string s = GetJsonStdString(c);
        if (s == "virtualBackground") {
            res->noVirtualBackground = 0;
        } else if (s == "ainr") {
            res->ainr = 1;
        } else if (s == "pnr") {
            res->pnr = 1;
        }
    }
}

// Joins the ids with a ';' after each one, the last included: "a" and "b" give "a;b;", and an
// empty list gives "".
uint32_t FaultMmrList(CONFCTRL_S_JOIN_CONF_RESULT *res)
{
    std::string list;
    for (const MmrFaultEntry &e : g_vecMmrId) {
        list += e.mmrId;
        list += ";";
    }
    return strcpy_s(res->faultMmrList, sizeof(res->faultMmrList), list.c_str()) == 0 ? 0 : 1;
}

uint32_t CustomProperty(const Json::Value &root, CONFCTRL_S_JOIN_CONF_RESULT *res)
{
    const Json::Value &cp = GetJsonMember(root, "customProperty");
    // A join without this property is complete, so absence is logged and is no error.
    if (!cp.isString()) {
        CC_INFO("customProperty is emptry");
        return 0;
    }
    // The length comes from the pointers, so the bytes after an embedded NUL are copied too; the
    // extra byte allocated below ends the text.
    const char *b = nullptr;
    const char *e = nullptr;
    (void)cp.getString(&b, &e);
    size_t len = (b != nullptr && e > b) ? static_cast<size_t>(e - b) : 0;
    CC_INFO("customProperty. size: %u", static_cast<uint32_t>(len));
    if (len == 0) {
        return 0;
    }
    char *text = static_cast<char *>(DRAV_MemMallocD(len + 1));
    // Running out of memory loses the property but not the join: 0 is returned and the pointer
    // stays null.
    if (text == nullptr) {
        CC_ERR("alloc memory error.");
        return 0;
    }
    (void)memset(text, 0, len + 1);
    errno_t r = memcpy_s(text, len + 1, b, len);
    if (r != 0) {
        CC_ERR("secure fun error: %d", static_cast<int>(r));
        DRAV_MemFreeD(text);
        return 1;
    }
    CC_INFO("param len: %u", static_cast<uint32_t>(len));
    // From here the text belongs to the result and leaves with the event that carries it; on the
    // failed copy above it was freed here instead.
    res->customProperty = text;
    return 0;
}

/* Starts (creating once) the record's heartbeat timer, then the link's
 * heartbeat state. */
void StartHeartbeat(ConfBasic *record, const OprParam *op, bool isWebinar)
{
    // The two kinds of heartbeat have separate timer ids in the record, so each timer is created
    // and reused independently of the other.
    uint32_t *timerId = isWebinar ? &record->handShakeTimer3LId : &record->handShakeTimerId;
    // A later join answer finds the id set and starts the same timer again, with the period of the
    // new answer. A failed creation leaves the id at 0, so the next answer tries again.
    if (*timerId == 0) {
        *timerId = DRAV_CreateRelTimerM(isWebinar ? HeartbeatTimer3L : HeartbeatTimerRtc, DRAV_TIMER_PERIODIC,
                                        isWebinar ? "HandShakeTimeOutFunc3L" : "HandShakeTimeOutFunc");
        if (*timerId == 0) {
            CC_ERR("DRAV_CreateRelTimer fail");
            return;
        }
    }
    // Reads the interval that solvane_ParseJoinAnswer put into the record, so the answer must have
    // been parsed before this call.
    uint32_t period = isWebinar ? solvane_Heartbeat3LPeriodMs(record->webinar3LHeartBeatInterval)
                                : solvane_RtcHeartbeatPeriodMs();
    // The operation's handle goes first when there is one. The timer hands this value back, and
    // the worker message carries it as its first parameter.
    uint32_t handle = op != nullptr ? op->uiHandle : record->uiHandle;
    CC_INFO("callback %u", period);
    uint32_t ret = DRAV_StartRelTimer(*timerId, period, handle);
    if (ret != 0) {
        CC_ERR("DRAV_StartRelTimer fail[%d]", static_cast<int>(ret));
        return;
    }
    // The timer is already running here: neither a missing link nor one that is down stops the
    // heartbeat messages.
    WssLink *link = WssLinkGet(WSS_KIND_CONF_CTRL);
    if (link == nullptr) {
        return;
    }
    // Just a link that is up gets state 0; any other status gets 2 and a warning.
    uint32_t status = link->GetLinkStatus();
    if (status == WEBSOCKET_STATUS_SUCCESS) {
        link->SetHeartbeatState(0);
    } else {
        link->SetHeartbeatState(2);
        CC_WARN("confctrl link state: %d", static_cast<int>(status));
    }
}

void OnJoinReply(ConfBasic *record, const OprParam *op, uint32_t code, const std::string &returnDesc,
                 const Json::Value &data, bool isWebinar)
{
    if (record == nullptr) {
        return;
    }
    // The error event is posted by the called function, and neither the query nor the heartbeat is
    // started for a failed join.
    if (code != 0) {
        CC_WARN("get rtc signature failed:%u", code);
        (void)GetRtcSignatureErrResult(record, returnDesc, code);
        return;
    }
    if (GetRtcSignatureResultParsed(record, data) != 0) {
        // Already reported as a failed join: no heartbeat, no query.
        return;
    }
    // Sent after the join event has been posted and just for the RTC kind. Its result is ignored,
    // so a failed query does not keep the heartbeat from starting.
    if (!isWebinar) {
        (void)QueryAppConfCtrlParam(record);
    }
    StartHeartbeat(record, op, isWebinar);
}

}  // namespace

namespace {
// 0 means that no override is set. Relaxed access is enough, as no other data depends on this
// value.
std::atomic<uint32_t> g_rtcHeartbeatMs{0};
}  // namespace

uint32_t solvane_RtcHeartbeatPeriodMs(void)
{
    // Loaded once, so the value tested is the value returned even if it is changed in between.
    uint32_t ms = g_rtcHeartbeatMs.load(std::memory_order_relaxed);
    return ms != 0 ? ms : JOIN_HEARTBEAT_RTC_MS;
}

// Passing 0 brings back the default period.
void solvane_SetRtcHeartbeatPeriodForTest(uint32_t ms) { g_rtcHeartbeatMs.store(ms, std::memory_order_relaxed); }

uint32_t solvane_Heartbeat3LPeriodMs(int32_t intervalSeconds)
{
    // Zero, which is also what an absent interval is read as, and negative numbers fall back to
    // the RTC period instead of the 3L minimum.
    if (intervalSeconds <= 0) {
        return solvane_RtcHeartbeatPeriodMs();
    }
    // Limited on both sides while still in seconds, then changed to milliseconds; an interval of
    // 30, if within the limits, gives 30000.
    int32_t s = intervalSeconds < JOIN_HEARTBEAT_3L_MIN_S ? JOIN_HEARTBEAT_3L_MIN_S : intervalSeconds;
    s = s > JOIN_HEARTBEAT_3L_MAX_S ? JOIN_HEARTBEAT_3L_MAX_S : s;
    return static_cast<uint32_t>(s) * 1000u;
}

void solvane_OnRecvConfCtrlInfoJoinRtcConf(ConfBasic *record, const OprParam *op, uint32_t code,
                                           const std::string &returnDesc, const std::string &dataText)
{
    // The tree is made here and therefore wiped here once the reply is handled. A text that is no
    // JSON object ends in GetRtcSignatureResultParsed as a failed join.
    Json::Value data = solvane_ParseDataText(dataText.c_str());
    OnJoinReply(record, op, code, returnDesc, data, false);
    WipeJsonSecrets(&data);
}

// For a caller that has parsed the data already: the tree is taken as const and stays the
// caller's, wiping included.
void solvane_OnRecvConfCtrlInfoJoinRtcConfParsed(ConfBasic *record, const OprParam *op, uint32_t code,
                                                 const std::string &returnDesc, const Json::Value &data)
{
    OnJoinReply(record, op, code, returnDesc, data, false);
}

void solvane_OnRecvConfCtrlInfoJoinLiveWebinar(ConfBasic *record, const OprParam *op, uint32_t code,
                                               const std::string &returnDesc, const std::string &dataText)
{
    Json::Value data = solvane_ParseDataText(dataText.c_str());
    // The last argument selects the 3L timer with the interval from the answer, and leaves out the
    // parameter query.
    OnJoinReply(record, op, code, returnDesc, data, true);
    WipeJsonSecrets(&data);
}

void solvane_OnRecvConfCtrlInfoJoinLiveWebinarParsed(ConfBasic *record, const OprParam *op, uint32_t code,
                                                     const std::string &returnDesc, const Json::Value &data)
{
    OnJoinReply(record, op, code, returnDesc, data, true);
}

// Fills the result, which the caller must have cleared since absent members often leave a field
// untouched, and mirrors into the record what is needed after the event. Returns the number of
// failed copies, 0 when all fitted; parsing goes on after a failure.
uint32_t solvane_ParseJoinAnswer(ConfBasic *record, const Json::Value &root, CONFCTRL_S_JOIN_CONF_RESULT *res)
{
    uint32_t err = 0;
    const Json::Value &sigInfo = GetJsonMember(root, "signatureInfo");
    // Parsed first because the log line further down prints the backup addresses from it.
    if (sigInfo.isObject()) {
        Solvane_ParseSignatureInfo(&res->signature, sigInfo);
    }

    res->webinar = Bool01(root, "webinar");
    const Json::Value &hb3 = GetJsonMember(root, "webinar3LHeartBeatInterval");
    res->webinar3LHeartBeatInterval = GetJsonIntValue(hb3, 0);
    if (hb3.isIntegral()) {
        CC_INFO("confHeartBeat3L: %d", static_cast<int>(res->webinar3LHeartBeatInterval));
    }
    // Kept in the record because the result is wiped after posting, while StartHeartbeat reads the
    // interval later.
    record->bIsWebinar = res->webinar;
    record->webinar3LHeartBeatInterval = res->webinar3LHeartBeatInterval;

    res->needMute = Bool012(root, "needMute");
    res->needCameraState = Bool012(root, "needCameraState");
    const Json::Value &vs = GetJsonMember(root, "viewShare");
    // Inverted against the server: 0 gives 1, any other integer gives 0, and a missing or
    // non-integer member gives -1 for unknown.
    res->viewShare = vs.isIntegral() ? (GetJsonIntValue(vs, 1) == 0 ? 1 : 0) : -1;
    (void)MavSetGlobalInt32Cfg(MAV_CFG_ITEM_VIEW_SHARE, res->viewShare);
    CC_LOG_PRIV(MAV_LOG_INFO, "joinConfResult need_mute: %d, backupIp: %s, internalBackupIp: %s, viewShare: %d",
                static_cast<int>(res->needMute), res->signature.backupIp, res->signature.internalBackupIp,
                static_cast<int>(res->viewShare));

    std::string role = GetJsonStdString(GetJsonMember(root, "role"));
    // The server sends the role as text. Anything but "0" and "1" becomes 2, a missing role
    // included.
    res->role = role == "0" ? 0u : (role == "1" ? 1u : 2u);
    // Just role 2 is written to the record; for the other roles selfRole keeps its former value.
    if (res->role == 2) {
        record->selfRole = 2;
    }
    ParseMediaLimit(root, res);

    res->isVideoConf = Bool01(root, "isVideoConf");
    int32_t mediaMode = Int(root, "mediaMode");
    // Mode 1 sets the media types directly and mode 2 leaves them at 0. For other modes, and when
    // the mode is absent, they come from the mediaType text.
    if (mediaMode == 1) {
        res->mediaTypes = 1;
    } else if (mediaMode != 2) {
        res->mediaTypes = solvane_ConvMediaTypesToValue(GetJsonStdString(GetJsonMember(root, "mediaType")));
    }

    err += Copy(res->subject, sizeof(res->subject), root, "subject");
    const Json::Value &confId = GetJsonMember(root, "conferenceID");
    // Copied to the result for the event and to the record for later use; each copy has its own
    // field size and so its own error.
    if (confId.isString()) {
        err += CopyJsonCStringValue(res->conferenceID, sizeof(res->conferenceID), confId);
        err += CopyJsonCStringValue(record->confId, sizeof(record->confId), confId);
    }
    err += Copy(res->webinar3LVideoUrl, sizeof(res->webinar3LVideoUrl), root, "webinar3LVideoUrl");
    err += Copy(record->webinar3LVideoUrl, sizeof(record->webinar3LVideoUrl), root, "webinar3LVideoUrl");
    err += Copy(res->webinar3LAuxUrl, sizeof(res->webinar3LAuxUrl), root, "webinar3LAuxUrl");
    err += Copy(record->webinar3LAuxUrl, sizeof(record->webinar3LAuxUrl), root, "webinar3LAuxUrl");
    err += Copy(res->webinar3LToken, sizeof(res->webinar3LToken), root, "webinar3LToken");
    err += Copy(record->webinar3LToken, sizeof(record->webinar3LToken), root, "webinar3LToken");
    // Registered as a secret once it is stored; an empty token is skipped by Sensitive.
    Sensitive(res->webinar3LToken);
    err += Copy(res->orgID, sizeof(res->orgID), root, "orgID");
    err += Copy(record->orgId, sizeof(record->orgId), root, "orgID");
    err += Copy(res->displayConferenceID, sizeof(res->displayConferenceID), root, "displayConferenceID");

    const Json::Value &pid = GetJsonMember(root, "participantID");
    if (pid.isString()) {
        err += CopyJsonCStringValue(res->participantID, sizeof(res->participantID), pid);
        err += CopyJsonCStringValue(record->participantId, sizeof(record->participantId), pid);
        // Reads the record's copy, so it has to follow the copying above.
        track_set_self_participant_id(record->participantId);
        record->bRecvPartId = 1;
    }
    // The id sits inside signatureInfo, not at the top level of the answer.
    const Json::Value &mmr = GetJsonMember(sigInfo, "mmrID");
    if (mmr.isString()) {
        err += CopyJsonCStringValue(record->curMmr.mmrId, sizeof(record->curMmr.mmrId), mmr);
        err += CopyJsonCStringValue(res->mmrID, sizeof(res->mmrID), mmr);
        // Stamped with the time of this answer when the current id is taken over, not with the
        // time of a failure.
        record->curMmr.failedTime = DRAV_GetSystemTime() / 1000u;
    }
    err += FaultMmrList(res);

    // Just the exact text "Scheduled" gives 0; every other state, or none, gives 1.
    res->conferenceState = GetJsonStdString(GetJsonMember(root, "conferenceState")) == "Scheduled" ? 0u : 1u;
    // The webinar fields repeat the subject here and the conference id below, so both sets of
    // fields are filled whatever the kind of conference.
    err += Copy(res->webinarSubject, sizeof(res->webinarSubject), root, "subject");
    err += Copy(res->startTime, sizeof(res->startTime), root, "confStartTime");
    err += Copy(res->endTime, sizeof(res->endTime), root, "confEndTime");
    err += Copy(res->serverTime, sizeof(res->serverTime), root, "serverCurrentTime");
    err += Copy(res->scheduler, sizeof(res->scheduler), root, "scheduler");
    if (confId.isString()) {
        err += CopyJsonCStringValue(res->webinarConferenceID, sizeof(res->webinarConferenceID), confId);
    }
    err += Copy(res->audiencePassword, sizeof(res->audiencePassword), root, "audiencePWD");
    Sensitive(res->audiencePassword);
    err += Copy(res->audienceJoinUri, sizeof(res->audienceJoinUri), root, "audienceJoinUri");

    err += CustomProperty(root, res);
    JsonParseSdkCustomProperty(GetJsonMember(root, "sdkCustomProperty"), res);
    std::string simType = Cut(GetJsonStdString(GetJsonMember(root, "simultaneousInterpretationType")), 63);
    // Set after the SDK property has been parsed into the same result, so for "AI" the 16000
    // stands whatever rate was there before.
    if (simType == "AI") {
        res->audioSamplingRate = 16000;
    }
    CC_INFO("joinConfResult IFrameSendFrequency = %d, audioSampleRate = %d, pcSimInterType:%s",
            static_cast<int>(res->iFrameSendFrequency), static_cast<int>(res->audioSamplingRate), simType.c_str());
    err += ParseCoverPage(root, res);

    res->allowAudience = Bool01(root, "allowAudience");
    res->pause = Bool01(root, "pause");
    res->enterWaitingRoom = Bool01(root, "enterWaitingRoom");
    // These flags are mirrored so that the record starts with the same state the event reports.
    record->status.allowAudience = res->allowAudience;
    record->status.pause = res->pause;
    record->bEnterWaitingRoom = res->enterWaitingRoom;
    // Exactly 1 switches this on, while the screenshot flag below takes any non-zero number: a 2
    // is off here and on there.
    res->allowGuestStartConf = Int(root, "allowGuestStartConf") == 1 ? 1u : 0u;
    res->forbiddenScreenShots = Int(root, "forbiddenScreenShots") != 0 ? 1u : 0u;
    record->status.forbiddenScreenShots = static_cast<int32_t>(res->forbiddenScreenShots);
    res->joinBeforeHostTime = Int(root, "joinBeforeHostTime");
    res->joinReason = Int(root, "joinReason");
    res->highResolutionMode = Int(root, "highResolutionMode") == 1 ? 1u : 0u;
    res->defaultViewSharePolicy = Int(root, "defaultViewSharePolicy");
    CC_INFO("allowGuestStartConf: %d, joinBeforeHostTime: %d, joinReason: %d, isHighResolution = %d",
            static_cast<int>(res->allowGuestStartConf), static_cast<int>(res->joinBeforeHostTime),
            static_cast<int>(res->joinReason), static_cast<int>(res->highResolutionMode));

    // First a status worked out from the flags. The waiting room wins with 4. Role 2 gets 1 when
    // the audience is not allowed, 2 when it is allowed but paused, else 0; the other roles get 0.
    // So role 2 with allowAudience 1 and pause 1 gives 2.
    if (res->enterWaitingRoom != 0) {
        res->joinStatus = 4;
    } else if (res->role == 2) {
        res->joinStatus = res->allowAudience == 0 ? 1u : (res->pause != 0 ? 2u : 0u);
    } else {
        res->joinStatus = 0;
    }
    CC_INFO("old JoinStaus: %d", static_cast<int>(res->joinStatus));
    const Json::Value &js = GetJsonMember(root, "joinStatus");
    // An integer joinStatus from the server replaces the derived one, even when it is 0.
    if (js.isIntegral()) {
        res->joinStatus = static_cast<uint32_t>(GetJsonIntValue(js, 0));
        CC_INFO("new JoinStaus: %d", static_cast<int>(res->joinStatus));
    }
    // Comes after both steps, so that the record and the event hold the same final status.
    record->status.joinStatus = res->joinStatus;

    const Json::Value &ims = GetJsonMember(root, "immediatelyConfStartMode");
    if (ims.isIntegral()) {
        // Mode 3 is the one marked as P2P. Without the member the flag stays 0, and the mode
        // itself is read as 0 below.
        res->isP2PConf = GetJsonIntValue(ims, 0) == 3 ? 1u : 0u;
        CC_INFO("isP2PConf: %d", static_cast<int>(res->isP2PConf));
    }
    res->immediatelyConfStartMode = GetJsonIntValue(ims, 0);

    res->hostGetMode = Int(root, "hostGetMode");
    res->enableAdnV3 = Bool01(root, "enableAdnV3");
    res->onlyAllowOpenCamera = Bool01(root, "onlyAllowOpenCamera");
    res->ctd = Bool01(root, "ctd");
    // ParseMaxBitrate reads this from the result, so it must be set before that call.
    res->enableCollaborate = Int(root, "enableCollaborate");
    res->forbiddenOpenCamera = Int(root, "forbiddenOpenCamera") != 0 ? 1u : 0u;
    res->shareState = Int(root, "shareState");
    res->mmrInterpretation = Int(root, "mmrInterpretation");
    const Json::Value &e2e = GetJsonMember(root, "e2EEncryptType");
    // The server's flag counts just when e2EEncryptType is the integer 1; with type 2 the result
    // is 0 even if supportE2EEncrypt is true.
    res->supportE2EEncrypt = (e2e.isIntegral() && GetJsonIntValue(e2e, 0) == 1) ? Bool01(root, "supportE2EEncrypt") : 0u;

    res->enableDataGuardAudio = Int(root, "enableDataGuardAudio");
    res->enableDataGuardVideo = Int(root, "enableDataGuardVideo");
    CC_INFO("enableDataGuardAudio: %d, enableDataGuardVideo: %d", static_cast<int>(res->enableDataGuardAudio),
            static_cast<int>(res->enableDataGuardVideo));
    (void)MavSetGlobalInt32Cfg(MAV_CFG_ITEM_DATA_GUARD_AUDIO, res->enableDataGuardAudio);
    (void)MavSetGlobalInt32Cfg(MAV_CFG_ITEM_DATA_GUARD_VIDEO, res->enableDataGuardVideo);

    (void)MavSetGlobalInt32Cfg(MAV_CFG_ITEM_MAX_BITRATE_VALUE, 0);
    (void)MavSetGlobalInt32Cfg(MAV_CFG_ITEM_BITRATE_RATIO_H264, 0);
    (void)MavSetGlobalInt32Cfg(MAV_CFG_ITEM_BITRATE_RATIO_H265, 0);
    res->localConf = Int(root, "localConf");

    // Must follow the three resets to 0 above: it writes those items just when the answer carries
    // them, so values of an earlier conference would otherwise stay in force. It also needs
    // enableCollaborate and localConf already in the result.
    res->maxBitrate = ParseMaxBitrate(root, res);
    ParseServerMediaCaps(root, res);

    res->enableH265 = Int(root, "enableH265") != 0 ? 1u : 0u;
    res->shareLimit = Int(root, "shareLimit");
    res->enableSecondaryDialing = Int(root, "enableSecondaryDialing");
    return err;
}

uint32_t GetRtcSignatureResult(ConfBasic *record, const std::string &dataText)
{
    Json::Value root = solvane_ParseDataText(dataText.c_str());
    // The call posts the event before it returns, so the tree can be wiped straight afterwards.
    uint32_t ret = GetRtcSignatureResultParsed(record, root);
    WipeJsonSecrets(&root);
    return ret;
}

// 0 means a successful join event was posted. Any other code with a record means a failed one was
// posted already, so the caller must not report again; with a null record nothing is posted.
uint32_t GetRtcSignatureResultParsed(ConfBasic *record, const Json::Value &root)
{
    CONFCTRL_S_JOIN_CONF_RESULT res;
    (void)memset(&res, 0, sizeof(res));
    if (record == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    if (!root.isObject()) {
        // A join must end in a result: unreadable answers are a failed join.
        CC_ERR("join answer is not a JSON object, handle:%u", record->uiHandle);
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_JOIN_CONF_RESULT, record->uiHandle, CONFCTRL_ERR_JSON_PARSE, 0, nullptr,
                                     0);
        return CONFCTRL_ERR_JSON_PARSE;
    }
    // Tested before solvane_ParseJoinAnswer runs, so that a refused answer changes neither the
    // record nor the global configuration.
    if (!UsableId(GetJsonMember(root, "conferenceID"), sizeof(res.conferenceID)) ||
        !UsableId(GetJsonMember(root, "participantID"), sizeof(res.participantID))) {
        // Without both ids the client is in no conference it could name.
        CC_ERR("join answer lacks a usable conference or participant id, handle:%u", record->uiHandle);
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_JOIN_CONF_RESULT, record->uiHandle, CONFCTRL_ERR_JSON_PARSE, 0, nullptr,
                                     0);
        return CONFCTRL_ERR_JSON_PARSE;
    }
    // Copy failures do not fail the join: the event goes out as success and they are just logged
    // afterwards, since both ids were found to fit.
    uint32_t err = solvane_ParseJoinAnswer(record, root, &res);
    // The body's custom-property text passes to the event (released with it).
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_JOIN_CONF_RESULT, record->uiHandle, 0, 0, &res, sizeof(res));
    if (err != 0) {
        CC_ERR("secure function return error.");
    }
    (void)memset_s(&res, sizeof(res), 0, sizeof(res));
    return 0;
}

// Reports a join the server refused. The server's code travels in the event's second parameter;
// the return value is 0 whenever there is a record and says nothing about the join.
uint32_t GetRtcSignatureErrResult(ConfBasic *record, const std::string &returnDesc, uint32_t result)
{
    if (record == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    CONFCTRL_S_JOIN_CONF_RESULT res;
    (void)memset(&res, 0, sizeof(res));
    Json::Value desc;
    // The description may be JSON about a conflicting conference; then the event carries a result
    // with those fields. Any other text is just logged, and the event has no body.
    if (SafeParseJson(returnDesc.c_str(), &desc) && desc.isObject()) {
        uint32_t err = 0;
        err += Copy(res.conflictConfID, sizeof(res.conflictConfID), desc, "conflictConfID");
        err += Copy(res.conflictConfSubject, sizeof(res.conflictConfSubject), desc, "conflictConfSubject");
        err += Copy(res.conflictConfOwnerName, sizeof(res.conflictConfOwnerName), desc, "conflictConfOwnerName");
        const Json::Value &owner = GetJsonMember(desc, "isConflictConfOwner");
        // A value that is no boolean leaves the field at 0, so the user is not taken for the
        // owner.
        if (owner.isBool()) {
            res.isConflictConfOwner = GetJsonBoolValue(owner, false) ? 1u : 0u;
        }
        if (err != 0) {
            CC_ERR("secure function return error.");
        }
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_JOIN_CONF_RESULT, record->uiHandle, result, 0, &res, sizeof(res));
        return 0;
    }
    // Free text from the server, so it is masked before it goes into the log.
    std::string masked = MavMaskText(returnDesc);
    CC_ERR("errcode:%u, reason:%s", result, masked.c_str());
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_JOIN_CONF_RESULT, record->uiHandle, result, 0, nullptr, 0);
    return 0;
}

uint32_t QueryAppConfCtrlParam(ConfBasic *record)
{
    if (record == nullptr) {
        return CONFCTRL_ERR_NO_CONF;
    }
    // Cleared first, so that the arguments other than the handle are zero.
    CmdArgs args;
    (void)memset(&args, 0, sizeof(args));
    args.handle = record->uiHandle;
    return solvane_SendCmdById(CMD_APP_CONF_CTRL_PARA, &args);
}

void GetRefreshRtcSignatureForRejoin(ConfBasic *record, const OprParam *op, uint32_t code,
                                     const std::string &dataText)
{
    Json::Value root = solvane_ParseDataText(dataText.c_str());
    GetRefreshRtcSignatureForRejoinParsed(record, op, code, root);
    // The answer can hold a new signature, so the tree parsed here is wiped once the event is
    // posted.
    WipeJsonSecrets(&root);
}

void GetRefreshRtcSignatureForRejoinParsed(ConfBasic *record, const OprParam *, uint32_t code,
                                           const Json::Value &root)
{
    if (record == nullptr) {
        return;
    }
    CONFCTRL_S_MMR_REJOIN_INFO info;
    (void)memset(&info, 0, sizeof(info));
    info.rejoinType = 1;
    // Both tests are needed: the code can be 0 with unreadable data, and a failed code can still
    // come with a readable object.
    bool parsed = root.isObject();
    if (!parsed || code != 0) {
        // A rejoin waits for this answer: a failed one is reported as failed.
        uint32_t result = code != 0 ? code : CONFCTRL_ERR_JSON_PARSE;
        if (!parsed) {
            CC_ERR("json parse failed");
        }
        CC_ERR("refresh signature for rejoin failed:%u", result);
        // Even a failed answer names its conference when it can, so that the receiver knows which
        // rejoin failed. The signature part stays zero.
        if (parsed) {
            (void)Copy(info.conferenceID, sizeof(info.conferenceID), root, "conferenceID");
        }
        (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_MMR_MEDIA_REJOIN, record->uiHandle, result, 0, &info, sizeof(info));
        return;
    }
    uint32_t err = Copy(info.conferenceID, sizeof(info.conferenceID), root, "conferenceID");
    const Json::Value &sigInfo = GetJsonMember(root, "signatureInfo");
    const Json::Value &mmr = GetJsonMember(sigInfo, "mmrID");
    // The record moves to the newly assigned id, stamped with the present time; without an id in
    // the answer the old one stays.
    if (mmr.isString()) {
        err += CopyJsonCStringValue(record->curMmr.mmrId, sizeof(record->curMmr.mmrId), mmr);
        record->curMmr.failedTime = DRAV_GetSystemTime() / 1000u;
    }
    if (sigInfo.isObject()) {
        Solvane_ParseSignatureInfo(&info.signature, sigInfo);
    }
    CC_INFO("rejoinReason:%d, rejoinType:%d", static_cast<int>(info.reJoinReason), static_cast<int>(info.rejoinType));
    // A failed copy is logged and the rejoin still goes on as successful. REJOIN_SIGNATURE is
    // stored ahead of the post, so that whoever handles the event finds it set.
    if (err != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(err));
    }
    (void)MavSetGlobalInt32Cfg(MAV_CFG_ITEM_REJOIN_SIGNATURE, 1);
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_MMR_MEDIA_REJOIN, record->uiHandle, 0, 0, &info, sizeof(info));
    (void)memset_s(&info, sizeof(info), 0, sizeof(info));
}
