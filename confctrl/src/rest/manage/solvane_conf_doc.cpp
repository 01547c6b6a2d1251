/*
 * Sends the document requests of a conference and reads their answers. A worker handler takes the
 * typed record from the message body, the matching request function checks it and puts a pointer
 * in SolvaneRestArgs, and solvane_SendRest is called with the request's row. The URL, header and
 * body builders read that pointer back through a cast, so the type stored in args.in must match
 * the one its builders expect. The parse functions write into the record they are handed and
 * return 0 or a module code.
 */
#include "solvane_conf_doc.h"

#include <string.h>

#include <string>

#include "confctrl_error.h"
#include "solvane_error_answer.h"
#include "confctrl_events.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_toolbox.h"
#include "mav_os_adapter.h"
#include "solvane_conf_basic.h"
#include "solvane_helper.h"
#include "solvane_rest_call.h"
#include "solvane_rest_frame.h"
#include "solvane_settings_link.h"
#include "solvane_string_util.h"

namespace {

// Shared by folder creation, the file list and deletion; the last two add the guid as a query
// parameter.
constexpr const char *kDocPath = "/v2/mms/ncms/conferences/application/document";

// An HTTP error is never success, whatever its body said.
uint32_t NotOkIsFailure(uint32_t result, uint32_t status)
{
    // A 404 with result 0 becomes the code for status 404, while a failure already found in the
    // body is kept because it says more than the status.
    return (status != 200 && result == 0) ? ConfctrlGetErrnoByHttpStatus(status) : result;
}

// "error_code" of a document answer: 0 when absent.
uint32_t DocErrorCode(const Json::Value &root)
{
    const Json::Value &code = GetJsonMember(root, "error_code");
    if (code.isNull()) {
        return 0;
    }
    // Traced before the code is examined, so the server's message is logged even when the code
    // turns out not to be a string.
    const Json::Value &msg = GetJsonMember(root, "error_msg");
    if (msg.isString()) {
        CC_INFO("error_msg : %s", GetJsonCStringValue(msg));
    }
    if (code.isString()) {
        CC_INFO("INFO : %s", GetJsonCStringValue(code));
        return ConfctrlGetErrnoFromErrorCode(GetJsonCStringValue(code));
    }
    // The code is present but not a string, for example the number 5: it cannot be mapped, yet it
    // must not pass as success.
    CC_ERR("not found error_code");
    return CONFCTRL_ERR_JSON_MEMBER;
}

// Reads one string member into out. If the key is missing, empty or not a string, the result is
// still 0 and out is not written, so the caller must have initialised the buffer.
uint32_t ParseValueKey(const char *body, const char *key, char *out, uint32_t size)
{
    if (body == nullptr) {
        CC_ERR("pcJsonBody pointer is empty!");
        return CONFCTRL_ERR_NO_RESULT_CODE;
    }
    Json::Value root;
    if (!SafeParseJson(body, &root) || !root.isObject()) {
        CC_ERR("json parse failed");
        return CONFCTRL_ERR_JSON_PARSE;
    }
    // An "error_code" takes precedence: its mapped value is the result, and the wanted key is not
    // read even if the answer holds both.
    if (!GetJsonMember(root, "error_code").isNull()) {
        return DocErrorCode(root);
    }
    const Json::Value &v = GetJsonMember(root, key);
    if (v.isString() && GetJsonCStringValue(v)[0] != '\0') {
        const uint32_t ret = CopyJsonCStringValue(out, size, v);
        if (ret != 0) {
            // Cut would be a wrong address: the value is refused whole.
            CC_ERR("secure func return err:%u", ret);
            return CONFCTRL_ERR_SECURE_FUNC;
        }
    }
    return 0;
}

// Maps 1, 2 and 3 to "updated", "created" and "shared"; 0 and anything above 3 give an empty word,
// never null, so the result can be appended to a string.
const char *TypeWord(uint32_t type)
{
    static const char *const kWords[] = {"", "updated", "created", "shared"};
    return type < sizeof(kWords) / sizeof(kWords[0]) ? kWords[type] : "";
}

}  // namespace

uint32_t JsonParseApplyDocRightResult(const char *body, char *tempAccessUrl, uint32_t size)
{
    return ParseValueKey(body, "tempAccessUrl", tempAccessUrl, size);
}

uint32_t JsonParseCreateFolderResult(const char *body, char *guid, uint32_t size)
{
    return ParseValueKey(body, "guid", guid, size);
}

// Expects the array at the root of the answer, not inside an object. A body that does not parse or
// is not an array leaves list as it was.
uint32_t JsonParseDocFileListResult(const char *body, CONFCTRL_S_DOC_FILE_LIST *list)
{
    if (body == nullptr || list == nullptr) {
        CC_ERR("pcJsonBody pointer is empty!");
        return CONFCTRL_ERR_PARAM;
    }
    Json::Value root;
    if (!SafeParseJson(body, &root)) {
        CC_ERR("JsonParseDocFileListResult json parse failed, body is %s",
               ConfCtrl_MaskSecretJson(body, strlen(body)).c_str());
        return CONFCTRL_ERR_JSON_PARSE;
    }
    if (!root.isArray()) {
        CC_ERR("JsonParseDocFileListResult failed body:%s invalid", ConfCtrl_MaskSecretJson(body, strlen(body)).c_str());
        return CONFCTRL_ERR_JSON_PARSE;
    }
    const uint32_t count = GetJsonArraySize(root);
    // Emptied before the allocation, so both an empty answer and a failed allocation leave a count
    // of 0 with null entries. The real count is stored only once the records are filled.
    list->count = 0;
    list->entries = nullptr;
    if (count == 0) {
        return 0;
    }
    auto *entries = static_cast<CONFCTRL_S_DOC_FILE_INFO *>(DRAV_MemMallocD(sizeof(CONFCTRL_S_DOC_FILE_INFO) * count));
    if (entries == nullptr) {
        CC_ERR("JsonParseDocFileListResult malloc failed count:%u", count);
        return CONFCTRL_ERR_PARAM;
    }
    // Sums the results of the text copies. A non-zero sum is only traced: the list is still
    // returned with 0, unlike ParseValueKey, which refuses the whole value.
    uint32_t failed = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const Json::Value &item = GetJsonArrayItem(root, i);
        CONFCTRL_S_DOC_FILE_INFO &e = entries[i];
        e.id = GetJsonInt64Value(GetJsonMember(item, "id"), 0);
        failed += CopyJsonCStringValue(e.guid, sizeof(e.guid), GetJsonMember(item, "guid"));
        failed += CopyJsonCStringValue(e.name, sizeof(e.name), GetJsonMember(item, "name"));
        e.parentId = GetJsonInt64Value(GetJsonMember(item, "parentId"), 0);
    }
    if (failed != 0) {
        CC_ERR("JsonParseDocFileListResult func return err:%u", failed);
    }
    list->count = count;
    list->entries = entries;
    return 0;
}

// Adds only the filters that are set. Guid "g1" with type 2, limit 20 and lastTimestamp 0 gives
// "?guid=g1&type=created&limit=20". param is not checked here; solvane_QueryDocFileList refuses
// null before sending.
std::string solvane_DocFileListUrl(const std::string &base, const CONFCTRL_S_DOC_QUERY_FILE_LIST_PARAM *param)
{
    std::string guid = SolvaneFieldText(param->guid);
    std::string url = base + kDocPath + "?guid=" + solvane_UrlEncode(guid);
    if (param->type != 0) {
        url += std::string("&type=") + TypeWord(param->type);
    }
    if (param->limit != 0) {
        url += "&limit=" + std::to_string(param->limit);
    }
    if (param->lastTimestamp > 0) {
        url += "&lastTimestamp=" + std::to_string(param->lastTimestamp);
    }
    return url;
}

namespace {

// What the operation right's builders read.
struct DocRightInput {
    // Both pointers are borrowed, and the structure itself lives on the stack of
    // solvane_ApplyDocOperRight, so a builder may use it only until solvane_SendRest returns.
    const char *confUuid;
    const CONFCTRL_S_DOC_OPERATE_RIGHT_PARAM *param;
};

}  // namespace

// Each request goes out through the REST frame; its row ends it.

uint32_t solvane_DocRightUrl(const SolvaneRestArgs &args, std::string *url)
{
    const auto *in = static_cast<const DocRightInput *>(args.in);
    *url = solvane_MngBaseUrl(nullptr) + "/v2/mms/ncms/conferences/application/rights?confUUID=" +
           solvane_UrlEncode(in->confUuid);
    return 0;
}

uint32_t solvane_DocRightHeaders(const SolvaneRestArgs &, SolvaneRestHeaders *headers)
{
    return solvane_RestJsonTokenHeaders(headers, "Authorization");
}

// Passes a different header name for the token than solvane_DocRightHeaders does; the two are not
// interchangeable between rows.
uint32_t solvane_DocTokenHeaders(const SolvaneRestArgs &, SolvaneRestHeaders *headers)
{
    return solvane_RestJsonTokenHeaders(headers, "X-Auth-Token");
}

std::string solvane_DocRightBody(const SolvaneRestArgs &args)
{
    const CONFCTRL_S_DOC_OPERATE_RIGHT_PARAM *param = static_cast<const DocRightInput *>(args.in)->param;
    Json::Value b(Json::objectValue);
    // The numeric fields go out as JSON strings, so an appType of 1 is sent as "1".
    b["appType"] = std::to_string(param->appType);
    b["confId"] = SolvaneFieldText(param->confId);
    b["userAgent"] = solvane_GetUserAgent();
    b["requesterIdentity"] = std::to_string(param->requesterIdentity);
    return solvane_JsonText(b);
}

// record must be a buffer of SOLVANE_DOC_ACCESS_URL_LEN characters. An address that does not fit
// makes the request fail instead of being shortened.
uint32_t solvane_DocRightParse(const SolvaneRestAnswer &ans, void *record, bool *)
{
    const uint32_t ret = JsonParseApplyDocRightResult(ans.body, static_cast<char *>(record), SOLVANE_DOC_ACCESS_URL_LEN);
    CC_INFO("JsonParsePasswordInfoResult ret = %u", ret);
    return ret;
}

// The conference UUID in the URL comes from the local conference record, not from param, so the
// handle must belong to a known conference. Otherwise CONFCTRL_ERR_NO_CONF is returned and nothing
// is sent.
uint32_t solvane_ApplyDocOperRight(uint32_t confHandle, const CONFCTRL_S_DOC_OPERATE_RIGHT_PARAM *param)
{
    if (param == nullptr) {
        CC_ERR("solvane_ApplyDocOperRight failed,params is invalid");
        return 1;
    }
    ConfBasic *record = solvane_GetConfBasicByHandle(confHandle);
    if (record == nullptr) {
        CC_ERR("get conf basic failed handle:%u", confHandle);
        return CONFCTRL_ERR_NO_CONF;
    }
    const DocRightInput in{record->status.confUuid, param};
    SolvaneRestArgs args;
    args.in = &in;
    return solvane_SendRest(SOLVANE_REST_DOC_OPER_RIGHT, args);
}

uint32_t solvane_DocFolderUrl(const SolvaneRestArgs &, std::string *url)
{
    *url = solvane_MngBaseUrl(nullptr) + kDocPath;
    return 0;
}

std::string solvane_CreateFolderBody(const SolvaneRestArgs &args)
{
    const auto *param = static_cast<const CONFCTRL_S_DOC_CREATE_FOLDER_PARAM *>(args.in);
    Json::Value b(Json::objectValue);
    b["confId"] = SolvaneFieldText(param->confId);
    b["permission"] = std::to_string(param->permission);
    b["name"] = SolvaneFieldText(param->name);
    return solvane_JsonText(b);
}

// record must hold SOLVANE_DOC_GUID_LEN characters, the size passed on as the copy limit.
uint32_t solvane_CreateFolderParse(const SolvaneRestAnswer &ans, void *record, bool *)
{
    const uint32_t ret = JsonParseCreateFolderResult(ans.body, static_cast<char *>(record), SOLVANE_DOC_GUID_LEN);
    CC_INFO("JsonParseCreateFolderResult ret = %u", ret);
    return ret;
}

// param is handed on by pointer and not copied here, so it has to stay valid for the whole
// solvane_SendRest call.
uint32_t solvane_CreateFolder(const CONFCTRL_S_DOC_CREATE_FOLDER_PARAM *param)
{
    if (param == nullptr) {
        CC_ERR("solvane_CreateConfDoc failed,params is invalid");
        return 1;
    }
    SolvaneRestArgs args;
    args.in = param;
    return solvane_SendRest(SOLVANE_REST_CREATE_FOLDER, args);
}

uint32_t solvane_DocFileListUrlOf(const SolvaneRestArgs &args, std::string *url)
{
    *url = solvane_DocFileListUrl(solvane_MngBaseUrl(nullptr),
                                  static_cast<const CONFCTRL_S_DOC_QUERY_FILE_LIST_PARAM *>(args.in));
    return 0;
}

// Chooses by status: 200 is read as a file list, 500 as an error body, and any other status is
// mapped on its own without looking at the body.
uint32_t solvane_DocFileListParse(const SolvaneRestAnswer &ans, void *record, bool *)
{
    // The entries travel with the event; its release row frees them.
    if (ans.status == 200) {
        const uint32_t ret = JsonParseDocFileListResult(ans.body, static_cast<CONFCTRL_S_DOC_FILE_LIST *>(record));
        CC_INFO("JsonParseDocFileListResult ret = %u", ret);
        return ret;
    }
    if (ans.status == 500) {
        char msg[256] = {0};
        // If the body of a 500 yields 0, NotOkIsFailure replaces it with the code for the status.
        // msg only receives the parser's text and is not used further.
        return NotOkIsFailure(JsonParseErrorResult(ans.body, msg, sizeof(msg)), ans.status);
    }
    return ConfctrlGetErrnoByHttpStatus(ans.status);
}

uint32_t solvane_QueryDocFileList(const CONFCTRL_S_DOC_QUERY_FILE_LIST_PARAM *param)
{
    if (param == nullptr) {
        CC_ERR("solvane_QueryDocFileList param is invalid");
        return 1;
    }
    SolvaneRestArgs args;
    args.in = param;
    return solvane_SendRest(SOLVANE_REST_DOC_FILE_LIST, args);
}

// Here args.in is the guid text itself, not a parameter structure, and it must be null-terminated.
uint32_t solvane_DelDocUrl(const SolvaneRestArgs &args, std::string *url)
{
    *url = solvane_MngBaseUrl(nullptr) + kDocPath + "?guid=" + solvane_UrlEncode(static_cast<const char *>(args.in));
    return 0;
}

uint32_t solvane_DelDocFileFolder(const char *guid)
{
    if (guid == nullptr) {
        CC_ERR("solvane_DelDocFileFolder param is invalid");
        return 1;
    }
    SolvaneRestArgs args;
    args.in = guid;
    return solvane_SendRest(SOLVANE_REST_DEL_DOC_FOLDER, args);
}

// The body is not checked here: a null record is passed on, and solvane_ApplyDocOperRight traces
// it and returns 1. The two handlers below work the same way.
uint32_t ProcApplyDocOperRight(uint32_t p1, uint32_t, uint32_t, void *body, uint32_t len)
{
    return solvane_ApplyDocOperRight(p1, SolvaneBodyRecord<CONFCTRL_S_DOC_OPERATE_RIGHT_PARAM>(body, len));
}

uint32_t ProcCreateFolder(uint32_t, uint32_t, uint32_t, void *body, uint32_t len)
{
    return solvane_CreateFolder(SolvaneBodyRecord<CONFCTRL_S_DOC_CREATE_FOLDER_PARAM>(body, len));
}

uint32_t ProcDocQueryFileList(uint32_t, uint32_t, uint32_t, void *body, uint32_t len)
{
    return solvane_QueryDocFileList(SolvaneBodyRecord<CONFCTRL_S_DOC_QUERY_FILE_LIST_PARAM>(body, len));
}

uint32_t ProcDocDeleteFolder(uint32_t, uint32_t, uint32_t, void *body, uint32_t len)
{
    const auto *p = SolvaneBodyRecord<CONFCTRL_S_DOC_DELETE_PARAM>(body, len);
    // Checked here because the guid field is read before the call; passing null on keeps the trace
    // and the result 1 in one place.
    if (p == nullptr) {
        return solvane_DelDocFileFolder(nullptr);
    }
    // The string must outlive the call below, since args.in will point into its buffer.
    const std::string guid = SolvaneFieldText(p->guid);
    return solvane_DelDocFileFolder(guid.c_str());
}
