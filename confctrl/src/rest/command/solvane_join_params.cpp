/*
 * Turns the JSON blocks of service answers into fixed-size C records. String members go through
 * bounded copies whose failures are summed and logged at the end; a failed copy does not stop a
 * parse, so a record can be partly filled. Secrets are registered for masking as soon as they are
 * copied, ahead of the log lines that follow. Besides filling records, the parsers touch shared
 * state: they post events, write one global configuration item, and read the IPv6 mode and the ADN
 * blacklist from the global configuration. The text entry points parse first and pass the result
 * to the variants that take a parsed value.
 */
#include "solvane_join_params.h"

#include <cstring>

#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_toolbox.h"
#include "confctrl_msg.h"
#include "mav_cfg.h"
#include "mav_commonlib.h"
#include "mav_os_adapter.h"
#include "mav_track.h"
#include "solvane_helper.h"
#include "solvane_inbound.h"
#include "solvane_string_util.h"

namespace {

/* Bounded copy of a string member; the failures are summed by the caller. */
uint32_t Copy(char *dst, uint32_t cap, const Json::Value &obj, const char *key)
{
    // Non-zero means the copy failed. The callers here only add it up or log it and carry on with
    // the next member.
    return CopyJsonCStringValue(dst, cap, GetJsonMember(obj, key));
}

/* A member's text when a string, cut to limit characters. */
std::string TextOf(const Json::Value &obj, const char *key, size_t limit)
{
    std::string s = GetJsonStdString(GetJsonMember(obj, key));
    if (s.size() > limit) {
        s.resize(limit);
    }
    return s;
}

/* Secrets of a parsed block are masked in every later log line. */
void Sensitive(const char *text)
{
    // An empty field holds nothing to mask, so it is not registered.
    if (text != nullptr && text[0] != '\0') {
        AddSensitiveWord(text, MAV_SENSITIVE_SECRET);
    }
}

/* Comma-separated character codes to UTF-8 text. */
uint32_t DecodeCharCodes(const std::string &codes, char *dst, uint32_t cap)
{
    // The result is built in a local string and copied out only at the end, so a bad code anywhere
    // in the list leaves dst empty, not half decoded. For example "72,105" gives "Hi", while
    // "72,x" gives an error and an empty dst.
    if (dst == nullptr || cap == 0) {
        return CONFCTRL_ERR_PARAM;
    }
    dst[0] = '\0';
    std::string out;
    for (const std::string &part : StringHelper::Split(codes, ",")) {
        int v = 0;
        // Zero is refused because it would end the C string early. 0xD800 to 0xDFFF are UTF-16
        // surrogates, which have no valid UTF-8 form, and 0x10FFFF is the last Unicode code point.
        if (!StringHelper::StringToInt(part, v) || v <= 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) {
            return CONFCTRL_ERR_PARAM;
        }
        uint32_t c = static_cast<uint32_t>(v);
        // The value picks one to four bytes: the lead byte carries the top bits and each following
        // byte six more. For example 233 (0xE9) becomes C3 A9, 8364 (0x20AC) becomes E2 82 AC, and
        // 128512 (0x1F600) becomes F0 9F 98 80.
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return strcpy_s(dst, cap, out.c_str()) == 0 ? 0u : static_cast<uint32_t>(CONFCTRL_ERR_SECURE_FUNC);
}

/* Replaces field with its base64 decoding when that gives any bytes. */
uint32_t DecodeBase64Field(char *field, uint32_t cap)
{
    // Decoding goes to a separate buffer, so field is overwritten only once there is a result. If
    // decoding yields nothing, field keeps its text and 0 is returned; only a failed copy back
    // counts as an error.
    unsigned char *out = nullptr;
    int32_t len = PLX_BASE64Decode(field, cap, &out);
    uint32_t ret = 0;
    if (len > 0 && out != nullptr) {
        // The buffer now holds the decoded secret in plain form, so its len bytes are zeroed right
        // after the copy, before it is freed.
        ret = strcpy_s(field, cap, reinterpret_cast<const char *>(out)) == 0 ? 0 : 1;
        (void)memset_s(out, static_cast<size_t>(len), 0, static_cast<size_t>(len));
    } else {
        CC_ERR("base64Decode failed iDecodeLen:%d", static_cast<int>(len));
    }
    // Freed whenever the decoder set the pointer, also when it reported no bytes.
    if (out != nullptr) {
        PLX_BASE64Free(out);
    }
    return ret;
}

}  // namespace

void ParseBackIPv6(const Json::Value &member, char *dst, uint32_t cap)
{
    // A member that is absent or not a string leaves dst as the caller set it.
    if (dst == nullptr || cap == 0 || !member.isString()) {
        return;
    }
    char buf[70] = {0};
    uint32_t r1 = CopyJsonCStringValue(buf, sizeof(buf), member);
    // The brackets lengthen the text, so the result is checked against cap again by the second
    // copy. Failures are logged here and not returned, so a caller's own error sum does not
    // include them.
    std::string v6 = StringHelper::Ipv6AddrCheckAndAddBrackets(buf);
    uint32_t r2 = strcpy_s(dst, cap, v6.c_str()) == 0 ? 0 : 1;
    if (r1 + r2 != 0) {
        CC_ERR("secure function return error. ulSecRet: %u", r1 + r2);
    }
}

void Solvane_ParseSignatureInfo(CONFCTRL_S_RTC_SIGNATURE *sig, const Json::Value &info)
{
    if (sig == nullptr || !info.isObject()) {
        return;
    }
    // Sums the results of the copies. It only decides whether an error is logged at the end; the
    // fields already filled stay in place.
    uint32_t err = 0;
    err += Copy(sig->signature, sizeof(sig->signature), info, "signature");
    err += Copy(sig->appId, sizeof(sig->appId), info, "appId");
    err += Copy(sig->roomId, sizeof(sig->roomId), info, "roomId");
    err += Copy(sig->userID, sizeof(sig->userID), info, "userID");
    err += Copy(sig->cTime, sizeof(sig->cTime), info, "cTime");
    err += Copy(sig->effectiveTime, sizeof(sig->effectiveTime), info, "effectiveTime");
    err += Copy(sig->privateAppId, sizeof(sig->privateAppId), info, "privateAppId");
    err += Copy(sig->domainUrl, sizeof(sig->domainUrl), info, "domainUrl");
    err += Copy(sig->standbyDomainUrl, sizeof(sig->standbyDomainUrl), info, "standbyDomainUrl");
    Sensitive(sig->signature);

    // Must run after the plain domainUrl and standbyDomainUrl were copied: in IPv6 mode a
    // non-empty IPv6 member replaces them, and an empty one leaves the plain value as fallback.
    // With the mode at 0 the IPv6 members are not read and the three backup IPv6 fields keep the
    // caller's content.
    if (MavGetGlobalInt32CfgWithDefVal(MAV_CFG_ITEM_IPV6_MODE, 0) != 0) {
        std::string d6 = TextOf(info, "domainUrlIPv6", 255);
        if (!d6.empty()) {
            err += strcpy_s(sig->domainUrl, sizeof(sig->domainUrl),
                            StringHelper::Ipv6AddrCheckAndAddBrackets(d6).c_str()) == 0 ? 0 : 1;
        }
        std::string s6 = TextOf(info, "standbyDomainUrlIPv6", 255);
        if (!s6.empty()) {
            err += strcpy_s(sig->standbyDomainUrl, sizeof(sig->standbyDomainUrl),
                            StringHelper::Ipv6AddrCheckAndAddBrackets(s6).c_str()) == 0 ? 0 : 1;
        }
        ParseBackIPv6(GetJsonMember(info, "backupIPv6"), sig->backupIPv6, sizeof(sig->backupIPv6));
        ParseBackIPv6(GetJsonMember(info, "escapeBackupIPv6"), sig->escapeBackupIPv6, sizeof(sig->escapeBackupIPv6));
        ParseBackIPv6(GetJsonMember(info, "standbyBackupIPv6"), sig->standbyBackupIPv6,
                      sizeof(sig->standbyBackupIPv6));
    }

    err += Copy(sig->backupIp, sizeof(sig->backupIp), info, "backupIp");
    err += Copy(sig->extendPayload, sizeof(sig->extendPayload), info, "extendPayload");
    err += Copy(sig->escapeBackupIp, sizeof(sig->escapeBackupIp), info, "escapeBackupIp");
    err += Copy(sig->standbyBackupIp, sizeof(sig->standbyBackupIp), info, "standbyBackupIp");
    err += Copy(sig->standbyInternalBackupIp, sizeof(sig->standbyInternalBackupIp), info, "standbyInternalBackupIp");
    bool publicMedia = GetJsonBoolValue(GetJsonMember(info, "publicMedia"), false);
    // With public media the internal backup address is not taken over, so the field stays as the
    // caller prepared it, which is empty in a zeroed record.
    if (!publicMedia) {
        err += Copy(sig->internalBackupIp, sizeof(sig->internalBackupIp), info, "internalBackupIp");
    }
    CC_LOG_PRIV(MAV_LOG_INFO,
                "domain:%s, backup_ip:%s, backupIPv6:%s, escapeBackupIp:%s, escapeBackupIPv6:%s, "
                "standbyDomainUrl:%s, standbyBackupIp:%s, standbyBackupIPv6:%s, internal_backup_ip:%s, "
                "standbyInternalBackupIp:%s",
                sig->domainUrl, sig->backupIp, sig->backupIPv6, sig->escapeBackupIp, sig->escapeBackupIPv6,
                sig->standbyDomainUrl, sig->standbyBackupIp, sig->standbyBackupIPv6, sig->internalBackupIp,
                sig->standbyInternalBackupIp);
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_PUBLIC_MEDIA_RESULT_NOTIFY, publicMedia ? 1u : 0u, 0, 0, nullptr, 0);

    // Only the exact text "enable" switches this on; a different or missing value gives 0.
    sig->serverCodec = GetJsonStdString(GetJsonMember(info, "serverCodec")) == "enable" ? 1u : 0u;
    int32_t port = 0;
    // The port arrives as text. If it cannot be converted, sig->port keeps its earlier value and
    // the failure joins the error sum. The public media event has been posted by then, so it does
    // not depend on the port.
    uint32_t pr = GetJsonIntFromString(GetJsonMember(info, "port"), &port);
    if (pr == 0) {
        sig->port = static_cast<uint32_t>(port);
    }
    err += pr;
    if (err != 0) {
        CC_ERR("secure function return error.");
    }
}

void JsonParseSdkCustomProperty(const Json::Value &member, CONFCTRL_S_JOIN_CONF_RESULT *result)
{
    if (result == nullptr) {
        return;
    }
    Json::Value value;
    // The property is JSON text inside a JSON string, hence the second parse. After a failed parse
    // the value is reset to null, so that a partial result is not used.
    if (member.isString() && !SafeParseJson(GetJsonCStringValue(member), &value)) {
        value = Json::Value();
    }
    if (!value.isObject()) {
        // -1 tells a missing or unusable property from an object that merely lacks the frequency,
        // which gives 0. On this path the other three fields and the global configuration item are
        // left untouched.
        result->iFrameSendFrequency = -1;
        return;
    }
    // Missing members become 0. For example {"audioSamplingRateV2":48000} sets the sampling rate
    // to 48000 and the other three fields to 0. The global item is written as well, so a property
    // without enableAuxH264 resets an earlier setting to 0.
    result->iFrameSendFrequency = GetJsonIntValue(GetJsonMember(value, "IFrameSendFrequency"), 0);
    result->audioSamplingRate = GetJsonIntValue(GetJsonMember(value, "audioSamplingRateV2"), 0);
    result->audioCodecSample = GetJsonIntValue(GetJsonMember(value, "audioCodecSampleV2"), 0);
    result->pingWaitMode = GetJsonIntValue(GetJsonMember(value, "pingWaitMode"), 0);
    int32_t auxH264 = GetJsonIntValue(GetJsonMember(value, "enableAuxH264"), 0);
    (void)MavSetGlobalInt32Cfg(MAV_CFG_ITEM_AUX_H264, auxH264);
    std::string styled = MavMaskText(value.toStyledString());
    CC_INFO("sdkCustomProperty = %s, enableAuxH264: %d", styled.c_str(), static_cast<int>(auxH264));
}

uint32_t GetAppConfCtrlParam(ConfBasic *record, const char *dataText)
{
    Json::Value root = solvane_ParseDataText(dataText);
    uint32_t ret = GetAppConfCtrlParamParsed(record, root);
    // The parsed tree may hold secrets, so it is wiped once the values have been taken. The return
    // value is kept aside because the wipe has to come last.
    WipeJsonSecrets(&root);
    return ret;
}

uint32_t GetAppConfCtrlParamParsed(ConfBasic *, const Json::Value &root)
{
    // Zeroed first because the event is posted on every path: if the answer or its inner text
    // cannot be used, the receiver still gets one event, with all values 0 or false. The return
    // value is 0 in each case.
    CONFCTRL_S_APP_CONF_CTRL_PARA para;
    (void)memset(&para, 0, sizeof(para));
    if (!root.isObject()) {
        CC_ERR("GetAppConfCtrlParam return failed.");
    } else {
        const Json::Value &text = GetJsonMember(root, "appConfCtrlPara");
        Json::Value obj;
        // The parameters are again JSON text inside a string. The object check is needed because
        // text such as "[]" parses well but has no named members; the zeroed block is then posted
        // without an error line.
        if (text.isString() && SafeParseJson(GetJsonCStringValue(text), &obj) && obj.isObject()) {
            std::string styled = MavMaskText(obj.toStyledString());
            CC_ERR("appConfCtrlPara: %s", styled.c_str());
            para.enableRequestAnnotation = GetJsonBoolValue(GetJsonMember(obj, "enableRequestAnnotation"), false);
            para.enableVqmMos = GetJsonBoolValue(GetJsonMember(obj, "enableVqmMos"), false);
            para.enableAnnotatorDynamicBackground =
                GetJsonBoolValue(GetJsonMember(obj, "enableAnnotatorDynamicBackground"), false);
            // A failed copy is logged only; the remaining members are still read and the event
            // still goes out.
            uint32_t r = Copy(para.mediaTransMode, sizeof(para.mediaTransMode), obj, "mediaTransMode");
            if (r != 0) {
                CC_ERR("secure function return error. ret: %d", static_cast<int>(r));
            }
            para.tcp2udpVersionConfig = GetJsonUIntValue(GetJsonMember(obj, "tcp2udpVersionConfig"), 0);
            para.udpDetectInterval = GetJsonUIntValue(GetJsonMember(obj, "udpDetectInterval"), 0);
        }
    }
    (void)CONFCTRL_MSG_PostEvent(CONFCTRL_E_EVT_APP_CONF_CTRL_PARA, 0, 0, 0, &para, sizeof(para));
    return 0;
}

void solvane_OnRecvConfCtrlInfoAppConfCtrlPara(ConfBasic *record, const OprParam *, uint32_t code,
                                               const std::string &, const std::string &dataText)
{
    // A failed answer posts nothing, so a receiver must not count on an event for each query.
    if (code == 0) {
        (void)GetAppConfCtrlParam(record, dataText.c_str());
    }
}

void solvane_OnRecvConfCtrlInfoAppConfCtrlParaParsed(ConfBasic *record, const OprParam *, uint32_t code,
                                                     const Json::Value &data)
{
    if (code == 0) {
        (void)GetAppConfCtrlParamParsed(record, data);
    }
}

void Solvane_ParseBigDataParam(CONFCTRL_S_DATACONF_PARAMS *p, const Json::Value &info)
{
    if (p == nullptr || !info.isObject()) {
        return;
    }
    uint32_t err = 0;
    err += Copy(p->confId, sizeof(p->confId), info, "confId");
    err += Copy(p->accessCode, sizeof(p->accessCode), info, "accessCode");
    err += Copy(p->hostKey, sizeof(p->hostKey), info, "hostKey");
    err += Copy(p->cryptKey, sizeof(p->cryptKey), info, "cryptKey");
    // Both keys are registered in the form they arrived in. The host key is decoded further down
    // and registered a second time then, because the decoded text is a different word to mask.
    Sensitive(p->hostKey);
    Sensitive(p->cryptKey);
    err += Copy(p->siteUrl, sizeof(p->siteUrl), info, "siteUrl");
    // A fixed value, not taken from the answer.
    err += strcpy_s(p->serverKind, sizeof(p->serverKind), "vmcu") == 0 ? 0 : 1;
    // These three arrive as comma-separated character codes, so they are held in local strings and
    // decoded into the record at the end.
    std::string serverIp = TextOf(info, "serverIp", 255);
    std::string userName = TextOf(info, "userName", 255);
    std::string confName = TextOf(info, "confName", 255);
    err += Copy(p->userId, sizeof(p->userId), info, "userId");
    err += Copy(p->userUri, sizeof(p->userUri), info, "userUri");
    err += Copy(p->participantSecureConfNum, sizeof(p->participantSecureConfNum), info, "participantSecureConfNum");
    err += Copy(p->serverUdpPortConvergent, sizeof(p->serverUdpPortConvergent), info, "serverUdpPortConvergent");
    err += Copy(p->serverTcpPortConvergent, sizeof(p->serverTcpPortConvergent), info, "serverTcpPortConvergent");
    err += Copy(p->serverUdpPortV2, sizeof(p->serverUdpPortV2), info, "serverUdpPortV2");
    err += Copy(p->serverTcpPortV2, sizeof(p->serverTcpPortV2), info, "serverTcpPortV2");
    err += Copy(p->sbcServerDomain, sizeof(p->sbcServerDomain), info, "sbcServerDomain");
    // The duplicates are made from the fields just filled, so these lines must stay below the
    // copies above. Whole arrays are copied, terminator included, so each destination must be at
    // least as large as its source.
    err += memcpy_s(p->serverUdpPortConvergent2, sizeof(p->serverUdpPortConvergent2), p->serverUdpPortConvergent,
                    sizeof(p->serverUdpPortConvergent)) == 0 ? 0 : 1;
    err += memcpy_s(p->serverTcpPortConvergent2, sizeof(p->serverTcpPortConvergent2), p->serverTcpPortConvergent,
                    sizeof(p->serverTcpPortConvergent)) == 0 ? 0 : 1;
    err += memcpy_s(p->serverUdpPortV2Copy, sizeof(p->serverUdpPortV2Copy), p->serverUdpPortV2,
                    sizeof(p->serverUdpPortV2)) == 0 ? 0 : 1;
    err += memcpy_s(p->serverTcpPortV2Copy, sizeof(p->serverTcpPortV2Copy), p->serverTcpPortV2,
                    sizeof(p->serverTcpPortV2)) == 0 ? 0 : 1;
    err += Copy(p->adnDomain, sizeof(p->adnDomain), info, "adnDomainV3");
    err += Copy(p->adnServerUdpPortConvergentV3, sizeof(p->adnServerUdpPortConvergentV3), info,
                "adnServerUdpPortConvergentV3");
    err += Copy(p->adnServerUdpPortV3, sizeof(p->adnServerUdpPortV3), info, "adnServerUdpPortV3");
    err += Copy(p->adnServerTcpPortV3, sizeof(p->adnServerTcpPortV3), info, "adnServerTcpPortV3");

    const Json::Value &sbc = GetJsonMember(info, "sbcServerAddress");
    if (sbc.isString()) {
        std::string domain = GetJsonStdString(GetJsonMember(info, "serverDomain"));
        if (!domain.empty()) {
            // Resolved for the log only: the address is not kept.
            std::string ip;
            if (get_addr_ipv4(domain, ip) == 0) {
                CC_LOG_PRIV(MAV_LOG_INFO, "parse domain success,domain:%s ip:%s", domain.c_str(), GetJsonCStringValue(sbc));
            } else {
                // A failed lookup is logged and tracked but does not stop the address from being
                // stored below.
                CC_ERR("parse domain failed,domain:%s", domain.c_str());
                track_dotdata_parse_domain_error(domain.c_str());
            }
        }
        err += CopyJsonCStringValue(p->sbcServerAddress, sizeof(p->sbcServerAddress), sbc);
        err += CopyJsonCStringValue(p->sbcServerAddress2, sizeof(p->sbcServerAddress2), sbc);
    }

    const Json::Value &role = GetJsonMember(info, "userRole");
    if (role.isUInt()) {
        // The record's role is the reverse of the answer's: userRole 0 gives 1, and another
        // unsigned value gives 0. If the member is missing or not unsigned, the role keeps the
        // caller's value.
        p->role = GetJsonUIntValue(role, 1) == 0 ? 1u : 0u;
    }
    // The current value is passed as the default, so a missing member keeps what the caller
    // preset. enableAdnV3 must be read before the ADN check below, which may set it back to 0.
    p->m = GetJsonUIntValue(GetJsonMember(info, "m"), p->m);
    p->t = GetJsonUIntValue(GetJsonMember(info, "t"), p->t);
    p->enableAdnV3 = GetJsonUIntValue(GetJsonMember(info, "enableAdnV3"), p->enableAdnV3);

    if (p->adnDomain[0] != '\0') {
        // A copy of the name, because the field is cleared or overwritten below while the log and
        // tracking calls still need it.
        std::string domain = p->adnDomain;
        uint32_t addr = ConfCtrl_ResolveIpv4Bounded(domain.c_str());
        // Room for the longest dotted IPv4 text, 15 characters, and its terminator.
        char ip[16] = {0};
        // Address 0 counts as a failed lookup, and so does a conversion that fails or gives no
        // text. The name is then cleared, while enableAdnV3 keeps its value.
        if (addr == 0 || DRAV_InetNtoa(addr, ip, sizeof(ip)) != 0 || ip[0] == '\0') {
            p->adnDomain[0] = '\0';
            CC_ERR("parse adn domain failed,domain:%s", domain.c_str());
            track_dotdata_parse_domain_error(domain.c_str());
        } else {
            char blackList[1024] = {0};
            (void)MavGetGlobalCfg(MAV_CFG_ITEM_ADN_BLACK_LIST, blackList, sizeof(blackList) - 1);
            // One byte less than the buffer is offered to the configuration call and the last byte
            // is set here, so the list is terminated whatever was written.
            blackList[sizeof(blackList) - 1] = '\0';
            CC_INFO("blackList:%s", blackList);
            // The list is matched against the resolved address, not the name, so this check has to
            // follow the lookup. A match clears the name and also switches enableAdnV3 off.
            if (IsInBlackList(blackList, ip)) {
                p->adnDomain[0] = '\0';
                p->enableAdnV3 = 0;
                CC_WARN("not use adn in blacklist,ip:%s", ip);
            } else {
                // From here on adnDomain holds the dotted address in place of the name, so later
                // users of the record need no lookup of their own.
                err += strcpy_s(p->adnDomain, sizeof(p->adnDomain), ip) == 0 ? 0 : 1;
                CC_LOG_PRIV(MAV_LOG_INFO, "domain:%s , ip: %s  udpPort: %s, tcpPort: %s  convergPorts: %s",
                            domain.c_str(), ip, p->serverUdpPortV2, p->serverTcpPortV2,
                            p->adnServerUdpPortConvergentV3);
            }
        }
    }

    err += Copy(p->dataCodecVer, sizeof(p->dataCodecVer), info, "dataCodecVer");
    err += Copy(p->serverDataCap, sizeof(p->serverDataCap), info, "serverDataCap");
    // Decoded in place, so the text must have been copied in before. Text that does not decode
    // stays as it came and adds nothing to err.
    err += DecodeBase64Field(p->hostKey, sizeof(p->hostKey));
    Sensitive(p->hostKey);
    err += DecodeBase64Field(p->participantSecureConfNum, sizeof(p->participantSecureConfNum));
    // DecodeCharCodes returns an error code, not a count, so it is reduced to 0 or 1 before it is
    // added. On failure the target field is left empty.
    err += DecodeCharCodes(userName, p->userName, sizeof(p->userName)) == 0 ? 0 : 1;
    err += DecodeCharCodes(confName, p->confName, sizeof(p->confName)) == 0 ? 0 : 1;
    err += DecodeCharCodes(serverIp, p->serverIp, sizeof(p->serverIp)) == 0 ? 0 : 1;
    if (err != 0) {
        CC_ERR("secure func return err:%u", err);
    }
}
