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
#include "solvane_asy_http_result.h"
#include "solvane_conf_basic.h"
#include "solvane_helper.h"
#include "solvane_rest_call.h"
#include "solvane_settings_link.h"
#include "solvane_string_util.h"

namespace {

constexpr const char *kDocPath = "/v2/mms/ncms/conferences/application/document";

// Accept-Language, content-type and the user token under tokenName.
uint32_t FillDocHeaders(ConfCtrlHttpHeader (&h)[3], const char *tokenName)
{
    std::string token = solvane_GetAuthToken();
    uint32_t failed = solvane_FillHttpHeader(&h[0], "Accept-Language", "Zh-CN");
    failed += solvane_FillHttpHeader(&h[1], "content-type", "application/json;charset=UTF-8");
    failed += solvane_FillHttpHeader(&h[2], tokenName, token);
    solvane_WipeString(&token);
    if (failed != 0) {
        CC_ERR("secure func return err:%d", static_cast<int>(failed));
    }
    return failed;
}

// An HTTP error is never success, whatever its body said.
uint32_t NotOkIsFailure(uint32_t result, uint32_t status)
{
    return (status != 200 && result == 0) ? ConfctrlGetErrnoByHttpStatus(status) : result;
}

// "error_code" of a document answer: 0 when absent.
uint32_t DocErrorCode(const Json::Value &root)
{
    const Json::Value &code = GetJsonMember(root, "error_code");
    if (code.isNull()) {
        return 0;
    }
    const Json::Value &msg = GetJsonMember(root, "error_msg");
    if (msg.isString()) {
        CC_INFO("error_msg : %s", GetJsonCStringValue(msg));
    }
    if (code.isString()) {
        CC_INFO("INFO : %s", GetJsonCStringValue(code));
        return ConfctrlGetErrnoFromErrorCode(GetJsonCStringValue(code));
    }
    CC_ERR("not found error_code");
    return CONFCTRL_ERR_JSON_MEMBER;
}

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

const char *TypeWord(uint32_t type)
{
    static const char *const kWords[] = {"", "updated", "created", "shared"};
    return type < sizeof(kWords) / sizeof(kWords[0]) ? kWords[type] : "";
}

void PostResult(uint32_t eventId, uint32_t result, const void *body, uint32_t len)
{
    (void)CONFCTRL_MSG_PostEvent(eventId, result, 0, 0, body, len);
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

// Each request goes out on the asynchronous road; a refused send ends it
// at once, its answer (or the lack of one) in its reader below.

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
    const std::string url = solvane_MngBaseUrl(nullptr) + "/v2/mms/ncms/conferences/application/rights?confUUID=" +
                            solvane_UrlEncode(record->status.confUuid);
    Json::Value b(Json::objectValue);
    b["appType"] = std::to_string(param->appType);
    b["confId"] = SolvaneFieldText(param->confId);
    b["userAgent"] = solvane_GetUserAgent();
    b["requesterIdentity"] = std::to_string(param->requesterIdentity);
    ConfCtrlHttpHeader h[3] = {};
    (void)FillDocHeaders(h, "Authorization");
    const uint32_t ret = solvane_AsyRestSend(SOLVANE_HTTP_REQ_DOC_OPER_RIGHT, "solvane_ApplyDocOperRightAnswer", url,
                                             solvane_JsonText(b), CONFCTRL_HTTP_METHOD_POST, h, 3, 0);
    solvane_WipeBytes(h, sizeof(h));
    if (ret != 0) {
        CC_ERR("ApplyDocOper fail, ret:%u", ret);
        PostResult(CONFCTRL_E_EVT_APPLY_DOC_OPER_RIGHT_RESULT, ret, nullptr, 0);
    }
    return ret;
}

uint32_t solvane_ApplyDocOperRightAnswer(const SolvaneRestAnswer &ans)
{
    uint32_t ret = ans.Mapped();
    if (ret != 0) {
        solvane_LogRestFailure("ApplyDocOper", ret, ans);
        PostResult(CONFCTRL_E_EVT_APPLY_DOC_OPER_RIGHT_RESULT, ret, nullptr, 0);
        return ret;
    }
    char accessUrl[256] = {0};
    ret = JsonParseApplyDocRightResult(ans.body, accessUrl, sizeof(accessUrl));
    CC_INFO("JsonParsePasswordInfoResult ret = %u", ret);
    ret = NotOkIsFailure(ret, ans.status);
    if (ret == 0) {
        PostResult(CONFCTRL_E_EVT_APPLY_DOC_OPER_RIGHT_RESULT, 0, accessUrl, sizeof(accessUrl));
    } else {
        solvane_LogRestFailure("ApplyDocOper", ret, ans);
        PostResult(CONFCTRL_E_EVT_APPLY_DOC_OPER_RIGHT_RESULT, ret, nullptr, 0);
    }
    solvane_WipeBytes(accessUrl, sizeof(accessUrl));
    return ret;
}

uint32_t solvane_CreateFolder(const CONFCTRL_S_DOC_CREATE_FOLDER_PARAM *param)
{
    if (param == nullptr) {
        CC_ERR("solvane_CreateConfDoc failed,params is invalid");
        return 1;
    }
    const std::string url = solvane_MngBaseUrl(nullptr) + kDocPath;
    Json::Value b(Json::objectValue);
    b["confId"] = SolvaneFieldText(param->confId);
    b["permission"] = std::to_string(param->permission);
    b["name"] = SolvaneFieldText(param->name);
    ConfCtrlHttpHeader h[3] = {};
    (void)FillDocHeaders(h, "X-Auth-Token");
    const uint32_t ret = solvane_AsyRestSend(SOLVANE_HTTP_REQ_CREATE_FOLDER, "solvane_CreateFolderAnswer", url,
                                             solvane_JsonText(b), CONFCTRL_HTTP_METHOD_POST, h, 3, 0);
    solvane_WipeBytes(h, sizeof(h));
    if (ret != 0) {
        CC_ERR("Create folder fail, ret:%u", ret);
        PostResult(CONFCTRL_E_EVT_CREATE_FOLDER_RESULT, ret, nullptr, 0);
    }
    return ret;
}

uint32_t solvane_CreateFolderAnswer(const SolvaneRestAnswer &ans)
{
    uint32_t ret = ans.Mapped();
    if (ret != 0) {
        solvane_LogRestFailure("Create folder", ret, ans);
        PostResult(CONFCTRL_E_EVT_CREATE_FOLDER_RESULT, ret, nullptr, 0);
        return ret;
    }
    char guid[64] = {0};
    ret = JsonParseCreateFolderResult(ans.body, guid, sizeof(guid));
    CC_INFO("JsonParseCreateFolderResult ret = %u", ret);
    ret = NotOkIsFailure(ret, ans.status);
    if (ret == 0) {
        PostResult(CONFCTRL_E_EVT_CREATE_FOLDER_RESULT, 0, guid, sizeof(guid));
    } else {
        solvane_LogRestFailure("Create folder", ret, ans);
        PostResult(CONFCTRL_E_EVT_CREATE_FOLDER_RESULT, ret, nullptr, 0);
    }
    return ret;
}

uint32_t solvane_QueryDocFileList(const CONFCTRL_S_DOC_QUERY_FILE_LIST_PARAM *param)
{
    if (param == nullptr) {
        CC_ERR("solvane_QueryDocFileList param is invalid");
        return 1;
    }
    const std::string url = solvane_DocFileListUrl(solvane_MngBaseUrl(nullptr), param);
    ConfCtrlHttpHeader h[3] = {};
    (void)FillDocHeaders(h, "X-Auth-Token");
    const uint32_t ret = solvane_AsyRestSend(SOLVANE_HTTP_REQ_DOC_FILE_LIST, "solvane_QueryDocFileListAnswer", url,
                                             std::string(), CONFCTRL_HTTP_METHOD_GET, h, 3, 0);
    solvane_WipeBytes(h, sizeof(h));
    if (ret != 0) {
        CC_ERR("solvane_QueryDocFileList fail, ret:%u", ret);
        PostResult(CONFCTRL_E_EVT_DOC_QUERY_FILE_LIST_RESULT, ret, nullptr, 0);
    }
    return ret;
}

uint32_t solvane_QueryDocFileListAnswer(const SolvaneRestAnswer &ans)
{
    uint32_t ret = ans.Mapped();
    CONFCTRL_S_DOC_FILE_LIST list{};
    if (ret == 0) {
        if (ans.status == 200) {
            ret = JsonParseDocFileListResult(ans.body, &list);
            CC_INFO("JsonParseDocFileListResult ret = %u", ret);
        } else if (ans.status == 500) {
            char msg[256] = {0};
            ret = NotOkIsFailure(JsonParseErrorResult(ans.body, msg, sizeof(msg)), ans.status);
        } else {
            ret = ConfctrlGetErrnoByHttpStatus(ans.status);
        }
    }
    if (ret != 0) {
        solvane_LogRestFailure("solvane_QueryDocFileList", ret, ans);
        PostResult(CONFCTRL_E_EVT_DOC_QUERY_FILE_LIST_RESULT, ret, nullptr, 0);
        return ret;
    }
    // The entries travel with the event; its release row frees them.
    PostResult(CONFCTRL_E_EVT_DOC_QUERY_FILE_LIST_RESULT, 0, &list, sizeof(list));
    return 0;
}

uint32_t solvane_DelDocFileFolder(const char *guid)
{
    if (guid == nullptr) {
        CC_ERR("solvane_DelDocFileFolder param is invalid");
        return 1;
    }
    const std::string url = solvane_MngBaseUrl(nullptr) + kDocPath + "?guid=" + solvane_UrlEncode(guid);
    ConfCtrlHttpHeader h[3] = {};
    (void)FillDocHeaders(h, "X-Auth-Token");
    const uint32_t ret = solvane_AsyRestSend(SOLVANE_HTTP_REQ_DEL_DOC_FOLDER, "solvane_DelDocFileFolderAnswer", url,
                                             std::string(), CONFCTRL_HTTP_METHOD_DELETE, h, 3, 0);
    solvane_WipeBytes(h, sizeof(h));
    if (ret != 0) {
        CC_ERR("solvane_DelDocFileFolder fail, ret:%u", ret);
        PostResult(CONFCTRL_E_EVT_DOC_DEL_FOLDER_RESULT, ret, nullptr, 0);
    }
    return ret;
}

uint32_t solvane_DelDocFileFolderAnswer(const SolvaneRestAnswer &ans)
{
    uint32_t ret = ans.Mapped();
    if (ret == 0 && ans.status != 200) {
        ret = ConfctrlGetErrnoByHttpStatus(ans.status);
    }
    if (ret != 0) {
        solvane_LogRestFailure("solvane_DelDocFileFolder", ret, ans);
    }
    PostResult(CONFCTRL_E_EVT_DOC_DEL_FOLDER_RESULT, ret, nullptr, 0);
    return ret;
}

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
    if (p == nullptr) {
        return solvane_DelDocFileFolder(nullptr);
    }
    const std::string guid = SolvaneFieldText(p->guid);
    return solvane_DelDocFileFolder(guid.c_str());
}
