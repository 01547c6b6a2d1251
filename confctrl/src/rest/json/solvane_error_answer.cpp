// The error members of a server's answer, mapped onto the module's result
// codes.
#include "solvane_error_answer.h"

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "solvane_helper.h"

// The result depends only on "error_code"; "error_msg" is copied afterwards whatever the code was,
// so a caller may find a text next to any result.
uint32_t JsonParseErrorResult(const char *body, char *message, uint32_t messageSize)
{
    if (body == nullptr) {
        CC_ERR("pcJsonBody pointer is empty!");
        return CONFCTRL_ERR_PARAM;
    }
    Json::Value root;
    if (!SafeParseJson(body, &root) || !root.isObject()) {
        CC_ERR("JsonParseErrorResult pcJsonBody : %s", body);
        return CONFCTRL_ERR_JSON_MEMBER;
    }
    uint32_t result;
    const Json::Value &code = GetJsonMember(root, "error_code");
    // A missing member and an explicit JSON null look the same here, and both count as success.
    if (code.isNull()) {
        result = CONFCTRL_OK;
    } else if (code.isIntegral()) {
        CC_ERR("not found error_code");
        result = CONFCTRL_ERR_JSON_MEMBER;
    } else {
        const char *text = GetJsonCStringValue(code);
        CC_INFO("INFO : %s", text);
        result = ConfctrlGetErrnoFromErrorCode(text);
    }
    // The text is optional: a null buffer or a zero size skips it. A failed copy is only logged,
    // so a message too long for the buffer comes back empty while result keeps the mapped code.
    if (message != nullptr && messageSize != 0) {
        uint32_t copyRet = CopyJsonCStringValue(message, messageSize, GetJsonMember(root, "error_msg"));
        if (copyRet != 0) {
            CC_ERR("JsonParseErrorResult func return err:%u", copyRet);
        }
    }
    return result;
}

uint32_t dealReturnResult(uint32_t eventId, const Json::Value &answer)
{
    // Stays in place when "returnCode" is missing or is not an unsigned 32-bit number, such as -1
    // or the string "0".
    uint32_t result = CONFCTRL_ERR_NO_RESULT_CODE;
    if (!answer.isObject()) {
        CC_ERR("reader parse failed");
        result = CONFCTRL_ERR_JSON_PARSE;
    } else {
        const Json::Value &code = GetJsonMember(answer, "returnCode");
        if (code.isUInt()) {
            result = ConfCtrl_MapServerErrCode(GetJsonUIntValue(code, 0), CONFCTRL_SERVER_ERR_BASE);
        }
    }
    (void)CONFCTRL_MSG_PostEvent(eventId, result, 0, 0, nullptr, 0);
    // The caller gets the same value that was posted, and the event goes out on every path,
    // failures included.
    return result;
}
