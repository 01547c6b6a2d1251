/*
 * Reads server answers given as text and turns them into module codes, filled records or plain
 * values. The two JSON parsers follow one path: refuse null or anything but an object, read the
 * members, then report. Text copy results are added up and logged, and do not change what the room
 * parser returns. The site-detection parser also writes the media and node names to the settings,
 * so calling it has an effect beyond its result.
 */
#include "solvane_conf_answers.h"

#include <cstring>
#include <new>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "confctrl_toolbox.h"
#include "mav_os_adapter.h"
#include "solvane_helper.h"
#include "solvane_settings_link.h"

namespace {

const Json::Value &M(const Json::Value &obj, const char *key) { return GetJsonMember(obj, key); }

/* The names the join sends; worker thread. */

/* Number or boolean into *field; anything else leaves it. */
void NumOrBool(uint32_t *field, const Json::Value &v) { *field = GetJsonUIntOrBoolValue(v, *field); }

// The array size is deduced from the destination, so the bound passed on is the field's real size,
// and a plain pointer does not compile. Callers add the results together; a sum other than 0 means
// a copy reported an error.
template <size_t N>
uint32_t Text(char (&dst)[N], const Json::Value &v)
{
    return CopyJsonCStringValue(dst, N, v);
}

uint32_t FillRoom(CONFCTRL_S_SPEC_VMR_INFO *room, const Json::Value &el)
{
    uint32_t e = Text(room->vmrName, M(el, "vmrName"));
    e += Text(room->id, M(el, "id"));
    e += Text(room->vmrConfId, M(el, "vmrConfId"));
    e += Text(room->hostpwd, M(el, "hostpwd"));
    e += Text(room->guestpwd, M(el, "guestpwd"));
    e += Text(room->hostUrl, M(el, "hostUrl"));
    e += Text(room->guestUrl, M(el, "guestUrl"));
    room->maxParties = GetJsonUIntValue(M(el, "maxParties"), 400);
    NumOrBool(&room->duration, M(el, "duration"));
    // Only a JSON boolean sets this field and conference_right below; a number or a string leaves
    // them as they were, unlike the fields read through NumOrBool.
    if (M(el, "startConfWithoutHost").isBool()) {
        room->without_host_enable = GetJsonBoolValue(M(el, "startConfWithoutHost"), false) ? 1 : 0;
    }
    e += Text(room->userName, M(el, "userName"));
    e += Text(room->userAccount, M(el, "userAccount"));
    if (M(el, "conferenceRight").isBool()) {
        room->conference_right = GetJsonBoolValue(M(el, "conferenceRight"), false) ? 1 : 0;
    }
    NumOrBool(&room->status, M(el, "status"));
    room->remainingHours = GetJsonUInt64Value(M(el, "remainingHours"), 0);
    room->expireDate = GetJsonUInt64Value(M(el, "expireDate"), 0);
    NumOrBool(&room->vmrType, M(el, "vmrType"));
    NumOrBool(&room->license, M(el, "license"));
    NumOrBool(&room->callInRestriction, M(el, "callInRestriction"));
    NumOrBool(&room->supportWaitingRoom, M(el, "supportWaitingRoom"));
    return e;
}

}  // namespace

// Takes the code from "error_code" first and then from "returnCode", which wins when both are
// usable, and maps the result last. Parse failures return early and are not mapped.
uint32_t solvane_ParseGeneralReturn(const char *answerText, uint32_t kind)
{
    // An answer that cannot be read is no success.
    if (answerText == nullptr) {
        CC_ERR("notify msg is null");
        return CONFCTRL_ERR_JSON_PARSE;
    }
    Json::Value root;
    if (!SafeParseJson(answerText, &root) || !root.isObject()) {
        CC_ERR("json parse failed");
        return CONFCTRL_ERR_JSON_PARSE;
    }
    uint32_t code = 0;
    const Json::Value &err = M(root, "error_code");
    if (err.isString()) {
        const std::string text = GetJsonStdString(err);
        const size_t at = text.find("USG.");
        // The tag may stand anywhere in the text, and the number starts four characters after it:
        // "USG.201" gives 201. A text without the tag leaves the code at 0.
        if (at != std::string::npos) {
            code = static_cast<uint32_t>(DRAV_StrToInt32(text.c_str() + at + 4));
        }
    }
    // Overrides the code found above even when its own value is 0. It may be a string or an
    // unsigned number; another type, such as a negative number, leaves the earlier code.
    const Json::Value &rc = M(root, "returnCode");
    if (rc.isString()) {
        code = static_cast<uint32_t>(GetJsonIntFromString(rc));
    } else if (rc.isUInt()) {
        code = GetJsonUIntValue(rc, 0);
    }
    // The same server code maps differently by kind because the base differs; a kind other than 0
    // or 1 returns the server's number unchanged.
    if (kind == 0) {
        code = ConfCtrl_MapServerErrCode(code, CONFCTRL_SERVER_ERR_BASE);
    } else if (kind == 1) {
        code = ConfCtrl_MapServerErrCode(code, 200000000u);
    }
    CC_INFO("returnCode[%u]", code);
    return code;
}

// The output is prepared before the text is looked at, so after a parse failure it still holds a
// defined, empty record with no room block.
uint32_t solvane_Parse_Query_VmrInfo_Body(const char *bodyText, CONFCTRL_S_VMR_INFO *out)
{
    if (out == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    (void)memset(out, 0, sizeof(*out));
    // Has to follow the memset and precede the parse: NumOrBool keeps the current value when the
    // member is neither number nor boolean, so 1 is what remains then.
    out->conference_right = 1;
    Json::Value root;
    if (bodyText == nullptr || !SafeParseJson(bodyText, &root) || !root.isObject()) {
        CC_ERR("Json body parse failed!");
        return CONFCTRL_ERR_JSON_PARSE;
    }
    uint32_t e = Text(out->vmrName, M(root, "vmrName"));
    e += Text(out->vmrAccessNumber, M(root, "vmrAccessNumber"));
    e += Text(out->id, M(root, "id"));
    e += Text(out->vmrConfId, M(root, "vmrConfId"));
    e += Text(out->hostpwd, M(root, "hostpwd"));
    e += Text(out->guestpwd, M(root, "guestpwd"));
    e += Text(out->hostUrl, M(root, "hostUrl"));
    e += Text(out->guestUrl, M(root, "guestUrl"));
    out->maxParties = GetJsonUIntValue(M(root, "maxParties"), 400);
    out->duration = GetJsonUIntValue(M(root, "duration"), 0);
    e += Text(out->vmrOwner, M(root, "vmrOwner"));
    e += Text(out->vmrDescription, M(root, "vmrDescription"));
    NumOrBool(&out->without_host_enable, M(root, "startConfWithoutHost"));
    e += Text(out->userName, M(root, "userName"));
    e += Text(out->userAccount, M(root, "userAccount"));
    NumOrBool(&out->conference_right, M(root, "conferenceRight"));
    // The top-level status is taken only from a boolean, while the status of a listed room may
    // also be a number.
    if (M(root, "status").isBool()) {
        out->vmr_status = GetJsonBoolValue(M(root, "status"), false) ? 1 : 0;
    }
    out->remainingHours = GetJsonUInt64Value(M(root, "remainingHours"), 0);
    out->expireDate = GetJsonUInt64Value(M(root, "expireDate"), 0);
    NumOrBool(&out->vmrType, M(root, "vmrType"));
    NumOrBool(&out->license, M(root, "license"));
    NumOrBool(&out->callInRestriction, M(root, "callInRestriction"));
    NumOrBool(&out->supportWaitingRoom, M(root, "supportWaitingRoom"));
    NumOrBool(&out->enable_share_vmr, M(root, "enableShareVmr"));
    NumOrBool(&out->corp_type, M(root, "corpType"));
    CC_INFO("pstVmrInfo->enable_share_vmr mem %d, pstVmrInfo->corp_type %u", static_cast<int>(out->enable_share_vmr),
            out->corp_type);

    // Only an array lists rooms: an object in its place is no list.
    const Json::Value &list = M(root, "vmrList");
    // A count of 0 skips the allocation, which leaves the room pointer null and specVmrNum 0.
    const uint32_t count = list.isArray() ? GetJsonArraySize(list) : 0;
    CC_INFO("specVmrNum:%d", static_cast<int>(count));
    uint32_t ret = 0;
    if (count != 0) {
        // The count is widened before the multiplication, so where size_t has 64 bits the product
        // cannot wrap at 32.
        const size_t bytes = static_cast<size_t>(count) * sizeof(CONFCTRL_S_SPEC_VMR_INFO);
        out->spec_vmr_info = static_cast<CONFCTRL_S_SPEC_VMR_INFO *>(DRAV_MemMallocD(bytes));
        if (out->spec_vmr_info == nullptr) {
            // The body must not claim rooms it does not hold.
            CC_ERR("pstVmrInfo->spec_vmr_info mem alloc error!");
            // The fields read so far stay filled although the call reports an error; only the room
            // list is absent.
            ret = CONFCTRL_ERR_MALLOC;
        } else {
            // Set only once the block exists, so the count and the pointer agree for whoever walks
            // or frees the list.
            out->specVmrNum = count;
            for (uint32_t i = 0; i < count; ++i) {
                out->spec_vmr_info[i].maxParties = 400;
                e += FillRoom(&out->spec_vmr_info[i], GetJsonArrayItem(list, i));
            }
        }
    }
    if (e != 0) {
        CC_ERR("secure func return err:%u", e);
    }
    // Must come after the last read from root, since the tree holds the host and guest passwords.
    // The copies in the output remain, for the caller to handle.
    WipeJsonSecrets(&root);
    return ret;
}

uint32_t solvane_parseConfRole(const std::string &word)
{
    // The comparison is exact and case-sensitive, so "chair" gives 2, as does an empty word.
    return word == "CHAIR" ? 1u : word == "GUEST" ? 0u : 2u;
}

// Splits a tagged text into media and node name, stores them and returns the stored media name.
// For example "rtc_detect:m1::n1" leaves "m1::n1" after the tag, with the separator at 2, so the
// media name is "m1" and the node name "n1".
std::string solvane_parse_nearby_name(const char *text)
{
    if (text == nullptr || text[0] == '\0') {
        CC_ERR("param is null");
        return std::string();
    }
    static const char kTag[] = "rtc_detect:";
    const std::string whole(text);
    const size_t at = whole.find(kTag);
    if (at == std::string::npos) {
        // A text without the tag is itself the name, and the settings are not touched.
        return whole;
    }
    // "rtc_detect:<media>::<node>": the media name is the one reported; both
    // are kept in the settings for the join.
    const std::string rest = whole.substr(at + sizeof(kTag) - 1);
    const size_t sep = rest.find("::");
    uint32_t errs = 0;
    if (sep == std::string::npos) {
        // Without a separator the whole rest is the media name. The node name is cleared so that
        // one from an earlier detection does not stay paired with it.
        errs += solvane_SetRtcMediaName(rest) != 0 ? 1 : 0;
        errs += solvane_SetRtcNodeName(std::string()) != 0 ? 1 : 0;
    } else if (sep == 0) {
        // An empty media name clears both settings, even when a node name follows the separator.
        errs += solvane_SetRtcMediaName(std::string()) != 0 ? 1 : 0;
        errs += solvane_SetRtcNodeName(std::string()) != 0 ? 1 : 0;
    } else {
        errs += solvane_SetRtcMediaName(rest.substr(0, sep)) != 0 ? 1 : 0;
        const std::string node = rest.substr(sep + 2);
        if (!node.empty()) {
            errs += solvane_SetRtcNodeName(node) != 0 ? 1 : 0;
        }
    }
    if (errs != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(errs));
    }
    // Read back from the settings rather than taken from the text, so the result is what the
    // settings hold, also when a setter reported an error above.
    const std::string media = solvane_GetRtcMediaName();
    CC_INFO("nearbyMediaNodeName(%s) rtcMediaName(%s)rtcNodeName(%s)", text, media.c_str(),
            solvane_GetRtcNodeName().c_str());
    return media;
}
