/*
 * Runs two independent requests over the REST frame: looking up a terminal by its pair code, and
 * starting a local projection. For each, a handler passes the message's record to a sender, the
 * URL, header and body builders form the request, and a parse function fills the result record and
 * picks the final code. The pair-code exchange uses name=value text both ways with Basic
 * authorization; the projection uses JSON with a token header. Several working copies of tokens,
 * keys and passwords are wiped once used.
 */
#include "solvane_projection.h"

#include <string.h>

#include "confctrl_error.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "mav_commonlib.h"
#include "mav_http.h"
#include "solvane_helper.h"
#include "solvane_rest_frame.h"
#include "solvane_settings_link.h"
#include "solvane_string_util.h"

namespace {

// A value into its field whole, or nothing of it.
uint32_t Put(char *field, size_t size, const std::string &value)
{
    // One byte is kept for the terminator: a 16-byte field takes up to 15 characters. A value of
    // 16 returns 1 and leaves the field as it was; callers add these up to learn whether something
    // was dropped.
    if (value.size() >= size) {
        return 1;
    }
    memcpy(field, value.data(), value.size());
    field[value.size()] = '\0';
    return 0;
}

// "Basic " + base64 of the user token; the token copies are wiped.
std::string BasicAuth(bool *ok)
{
    std::string token = solvane_GetAuthToken();
    char *enc = nullptr;
    const int32_t n = PLX_BASE64Encode(reinterpret_cast<const unsigned char *>(token.data()),
                                       static_cast<uint32_t>(token.size()), &enc);
    // The plain token is no longer needed once encoded, so it is wiped before the outcome is
    // looked at, on success and failure alike.
    solvane_WipeString(&token);
    *ok = n >= 0 && enc != nullptr;
    std::string value;
    if (*ok) {
        value = std::string("Basic ") + enc;
    } else {
        CC_ERR("PLX_BASE64Encode failed");
    }
    // Outside the success branch, so that a buffer handed back with an error is wiped and freed
    // too. The wipe has to come before the free.
    if (enc != nullptr) {
        solvane_WipeBytes(enc, strlen(enc));
        PLX_BASE64Free(enc);
    }
    return value;
}

}  // namespace

// Each value is encoded on its own and the separators are added afterwards, so an & or = inside a
// value cannot split the form: "a=b" goes out as "a%3Db".
std::string solvane_PairCodeForm(const CONFCTRL_S_START_PROJECTION_PARAM *p)
{
    return "PairCode=" + solvane_UrlEncode(SolvaneFieldText(p->PairCode)) +
           "&IPAddress=" + solvane_UrlEncode(SolvaneFieldText(p->IPAddress)) +
           "&UniCode=" + solvane_UrlEncode(SolvaneFieldText(p->UniCode)) +
           "&type=" + solvane_UrlEncode(SolvaneFieldText(p->type)) +
           "&random=" + solvane_UrlEncode(SolvaneFieldText(p->random)) +
           "&verify_code=" + solvane_UrlEncode(SolvaneFieldText(p->verify_code));
}

// Reads the server's name=value answer. "resultCode=5&userId=ab&x" sets resultCode to 5 and userId
// to "ab", and skips x, which has no equals sign. Unknown names are ignored, and values are stored
// without URL decoding. hasResultCode tells a resultCode that was sent from the 0 left by the
// wipe.
uint32_t StringParsePairCode(const char *text, CONFCTRL_S_PAIR_CODE_INFO *info, bool *hasResultCode)
{
    if (hasResultCode != nullptr) {
        *hasResultCode = false;
    }
    if (text == nullptr || info == nullptr) {
        return CONFCTRL_ERR_JSON_MEMBER;
    }
    // Clearing the record first makes fields the server leaves out read as empty, and resultCode
    // as 0.
    solvane_WipeBytes(info, sizeof(*info));
    uint32_t failed = 0;
    std::vector<std::string> pairs;
    SplitStringByDelimiter(text, "&", pairs);
    for (std::string &pair : pairs) {
        // Only the first equals sign splits, so base64 padding survives: "tmpKey=QUI=" gives the
        // value "QUI=", which decodes to "AB".
        const auto eq = pair.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        const std::string name = pair.substr(0, eq);
        std::string value = pair.substr(eq + 1);
        if (name == "IPAddress") {
            failed += Put(info->ipAddress, sizeof(info->ipAddress), value);
        } else if (name == "terminalNumber") {
            failed += Put(info->terminalNumber, sizeof(info->terminalNumber), value);
        } else if (name == "tmpKey") {
            unsigned char *key = nullptr;
            const int32_t n = PLX_BASE64Decode(value.c_str(), static_cast<uint32_t>(value.size()), &key);
            // A key that does not decode leaves tmpKey empty and is not counted as a failure.
            if (n > 0 && key != nullptr) {
                failed += Put(info->tmpKey, sizeof(info->tmpKey),
                              std::string(reinterpret_cast<const char *>(key), static_cast<size_t>(n)));
            }
            if (key != nullptr) {
                // A negative n is an error code and not a length, so nothing is wiped then, but
                // the buffer is still freed.
                solvane_WipeBytes(key, n > 0 ? static_cast<size_t>(n) : 0);
                PLX_BASE64Free(key);
            }
        } else if (name == "resultCode") {
            int code = 0;
            // Text that is no number, or a negative one, is stored as 0; the flag below still
            // records that the field was present.
            info->resultCode = StringHelper::StringToInt(value, code) && code >= 0 ? static_cast<uint32_t>(code) : 0;
            if (hasResultCode != nullptr) {
                *hasResultCode = true;
            }
        } else if (name == "deviceType") {
            failed += Put(info->deviceType, sizeof(info->deviceType), value);
        } else if (name == "random") {
            failed += Put(info->random, sizeof(info->random), value);
        } else if (name == "userId") {
            failed += Put(info->userId, sizeof(info->userId), value);
        } else if (name == "agent") {
            failed += Put(info->agent, sizeof(info->agent), value);
        }
        // Both strings may hold the temporary key in its encoded form.
        solvane_WipeString(&value);
        solvane_WipeString(&pair);
    }
    // A value that did not fit is logged and its field stays empty, but the parse still counts as
    // done.
    if (failed != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(failed));
    }
    return 0;
}

// An answer holds either an error_code or the conference's data. A non-null error_code ends the
// parse even when it maps to 0, so the fields of info are filled only without one. hasServerCode
// becomes true only for a code given as text, which lets the caller fall back on the HTTP status
// otherwise.
uint32_t JsonParseLocalProjectionResult(const char *text, CONFCTRL_S_LOCAL_PROJECTION_RESULT *info,
                                        bool *hasServerCode)
{
    if (hasServerCode != nullptr) {
        *hasServerCode = false;
    }
    if (text == nullptr || info == nullptr) {
        CC_ERR("pcJsonBody pointer is empty!");
        return CONFCTRL_ERR_PARAM;
    }
    Json::Value root;
    if (!SafeParseJson(text, &root) || !root.isObject()) {
        CC_ERR("JsonParseLocalProjectionResult return failed.");
        return 0xFFFFFFFFu;
    }
    const Json::Value &code = GetJsonMember(root, "error_code");
    if (!code.isNull()) {
        // The code is expected as text: an integer is refused as a bad member and leaves
        // hasServerCode false.
        if (code.isIntegral()) {
            CC_ERR("not found error_code");
            return CONFCTRL_ERR_JSON_MEMBER;
        }
        if (hasServerCode != nullptr) {
            *hasServerCode = code.isString();
        }
        CC_INFO("INFO : %s", GetJsonCStringValue(code));
        const uint32_t ret = ConfctrlGetErrnoFromErrorCode(GetJsonCStringValue(code));
        if (ret != 0) {
            CC_ERR("JsonParseLocalProjectionResult return failed.");
        }
        return ret;
    }
    uint32_t failed = CopyJsonCStringValue(info->confId, sizeof(info->confId), GetJsonMember(root, "conf_id"));
    failed += CopyJsonCStringValue(info->password, sizeof(info->password), GetJsonMember(root, "password"));
    failed += CopyJsonCStringValue(info->regionName, sizeof(info->regionName), GetJsonMember(root, "region_name"));
    // The parsed tree holds a second copy of the password, so it is cleaned once the fields are
    // copied.
    WipeJsonSecrets(&root);
    if (failed != 0) {
        CC_ERR("secure function return error.");
    }
    return 0;
}

uint32_t solvane_PairCodeUrl(const SolvaneRestArgs &, std::string *url)
{
    *url = solvane_MngBaseUrl(nullptr) + "/eua/rest/wireless-projection-code/rest/getterminalinfo";
    return 0;
}

// Without the token's encoding the request ends at once: the application
// still hears its outcome.
uint32_t solvane_PairCodeHeaders(const SolvaneRestArgs &, SolvaneRestHeaders *headers)
{
    bool ok = false;
    std::string auth = BasicAuth(&ok);
    if (!ok) {
        return CONFCTRL_ERR_NO_RESULT_CODE;
    }
    if (solvane_FillHttpHeader(&headers->h[0], "Authorization", auth) != 0) {
        CC_ERR("sprintf_s return err:%u", 1u);
    }
    headers->count = 1;
    solvane_WipeString(&auth);
    return 0;
}

std::string solvane_PairCodeBody(const SolvaneRestArgs &args)
{
    return solvane_PairCodeForm(static_cast<const CONFCTRL_S_START_PROJECTION_PARAM *>(args.in));
}

// With status 500, "resultCode=7" ends as 7, while an answer without a resultCode ends as the code
// mapped from 500. With status 200 and no resultCode the outcome is 0, from the wiped record.
uint32_t solvane_PairCodeParse(const SolvaneRestAnswer &ans, void *record, bool *withRecord)
{
    auto *info = static_cast<CONFCTRL_S_PAIR_CODE_INFO *>(record);
    bool hasCode = false;
    uint32_t ret = StringParsePairCode(ans.body, info, &hasCode);
    // The server's resultCode decides, whatever the status; a refusal
    // without one tells its status.
    if (!hasCode && !solvane_IsHttpSuccess(ans.status)) {
        ret = ConfctrlGetErrnoExt(0, ans.status);
    }
    // Reached with a nonzero code for a refusal known by its status alone, or for a success status
    // without a body; the record then holds nothing worth passing on.
    if (ret != 0) {
        *withRecord = false;
        return ret;
    }
    // A nonzero resultCode leaves withRecord alone, so it does not by itself withhold the parsed
    // fields.
    return info->resultCode;
}

uint32_t solvane_QueryPairCodeInfo(const CONFCTRL_S_START_PROJECTION_PARAM *param)
{
    if (param == nullptr) {
        CC_ERR("param is null!");
        return CONFCTRL_ERR_PARAM;
    }
    SolvaneRestArgs args;
    // The arguments hold the caller's pointer and not a copy, so the record has to stay valid
    // through the send.
    args.in = param;
    return solvane_SendRest(SOLVANE_REST_PAIR_CODE, args);
}

uint32_t solvane_LocalProjectionUrl(const SolvaneRestArgs &, std::string *url)
{
    *url = solvane_MngBaseUrl(nullptr) + "/v1/mmc/management/projection";
    return 0;
}

uint32_t solvane_LocalProjectionHeaders(const SolvaneRestArgs &, SolvaneRestHeaders *headers)
{
    return solvane_RestJsonTokenHeaders(headers, "X-Auth-Token");
}

std::string solvane_LocalProjectionBody(const SolvaneRestArgs &args)
{
    const auto *param = static_cast<const CONFCTRL_S_LOCAL_PROJECTION_PARAM *>(args.in);
    Json::Value b(Json::objectValue);
    b["user_id"] = SolvaneFieldText(param->user_id);
    b["agent"] = SolvaneFieldText(param->agent);
    b["temp_key"] = SolvaneFieldText(param->temp_key);
    b["projection_code"] = SolvaneFieldText(param->projection_code);
    std::string body = solvane_JsonText(b);
    // Comes after the text is made, or the secrets would be missing from the request. The returned
    // body still carries temp_key, so it remains sensitive in the caller's hands.
    WipeJsonSecrets(&b);
    return body;
}

uint32_t solvane_LocalProjectionParse(const SolvaneRestAnswer &ans, void *record, bool *withRecord)
{
    auto *info = static_cast<CONFCTRL_S_LOCAL_PROJECTION_RESULT *>(record);
    bool hasCode = false;
    uint32_t ret = ans.body != nullptr ? JsonParseLocalProjectionResult(ans.body, info, &hasCode)
                                       : CONFCTRL_ERR_NO_RESULT_CODE;
    // The server's "error_code" decides, whatever the status; a refusal
    // without one tells its status.
    if (!hasCode && !solvane_IsHttpSuccess(ans.status)) {
        ret = ConfctrlGetErrnoExt(0, ans.status);
        *withRecord = false;
    }
    return ret;
}

uint32_t solvane_LocalProjection(const CONFCTRL_S_LOCAL_PROJECTION_PARAM *param)
{
    if (param == nullptr) {
        CC_ERR("lProjection is invalid");
        // A null record gives 1 here, not the CONFCTRL_ERR_PARAM of solvane_QueryPairCodeInfo, so
        // callers cannot test both for the same code.
        return 1;
    }
    SolvaneRestArgs args;
    args.in = param;
    return solvane_SendRest(SOLVANE_REST_LOCAL_PROJECTION, args);
}

uint32_t ProcStartProjection(uint32_t, uint32_t, uint32_t, void *body, uint32_t len)
{
    return solvane_QueryPairCodeInfo(SolvaneBodyRecord<CONFCTRL_S_START_PROJECTION_PARAM>(body, len));
}

// When the body yields no record, the null check in solvane_LocalProjection ends the request.
uint32_t ProcLocalProjection(uint32_t, uint32_t, uint32_t, void *body, uint32_t len)
{
    return solvane_LocalProjection(SolvaneBodyRecord<CONFCTRL_S_LOCAL_PROJECTION_PARAM>(body, len));
}
