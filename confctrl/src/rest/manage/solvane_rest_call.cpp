/*
 * Holds the pieces the REST requests share: filling header fields, building the base URL, and
 * carrying an answer from the HTTP callback to its reader. solvane_RestAnswerFromHttp copies the
 * response into a SolvaneRestAnswer, whose destructor wipes and frees that copy. Between the two,
 * Mapped() turns the result into a module code and solvane_LogRestFailure traces it with the body
 * masked.
 */
#include "solvane_rest_call.h"

#include <safeclib/safe_mem_lib.h>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "confctrl_toolbox.h"
#include "mav_commonlib.h"
#include "mav_os_adapter.h"
#include "solvane_json_writer.h"
#include "solvane_settings_link.h"

uint32_t solvane_FillHttpHeader(ConfCtrlHttpHeader *header, const char *name, const std::string &value)
{
    uint32_t failed = 0;
    // Name and value are counted apart, so one header adds 0, 1 or 2 to the caller's sum.
    failed += SolvaneCopyField(header->name, sizeof(header->name), name) ? 0u : 1u;
    failed += SolvaneCopyField(header->value, sizeof(header->value), value.c_str()) ? 0u : 1u;
    return failed;
}

std::string solvane_MngBaseUrl(uint16_t *port)
{
    SolvaneServerAddr mng{};
    solvane_GetMngServer(&mng);
    if (port != nullptr) {
        *port = mng.port;
    }
    if (mng.server_addr[0] == '\0') {
        return std::string();
    }
    return "https://" + StringHelper::Ipv6AddrCheckAndAddBrackets(mng.server_addr) + ":" +
           std::to_string(mng.port);
}

std::string solvane_JsonText(const Json::Value &value)
{
    return solvane_WriteJson(value, SolvaneJsonForm::kOneLine);
}

uint32_t SolvaneRestAnswer::Mapped() const { return TryConfctrlGetErrnoExt(transport, status); }

SolvaneRestAnswer::~SolvaneRestAnswer()
{
    // The struct owns body and must be passed by pointer or reference: a copy would share the
    // pointer and free it a second time.
    if (body != nullptr) {
        solvane_WipeBytes(body, bodyLen);
        DRAV_MemFreeSetNullD(reinterpret_cast<void **>(&body));
    }
}

void solvane_RestAnswerFromHttp(uint32_t handle, uint32_t transportResult, const ConfCtrlHttpResponse *response,
                                SolvaneRestAnswer *answer)
{
    answer->transport = transportResult;
    // Without a response the status becomes 0 in place of the preset 200, so that silence cannot
    // pass as an HTTP success.
    answer->status = response != nullptr ? response->statusCode : 0;
    answer->answered = response != nullptr;
    if (response != nullptr && response->body != nullptr && response->bodyLen > 0) {
        answer->body = ConfCtrl_GetStringFromBody(response->body, response->bodyLen);
        // The length follows the copy, so a null body goes with 0.
        answer->bodyLen = answer->body != nullptr ? response->bodyLen : 0;
    }
    HTTP_S_TRACE_INFO trace{};
    if (HTTPAPI_GetTraceInfo(handle, &trace) == 0) {
        (void)SolvaneCopyField(answer->requestId, sizeof(answer->requestId), trace.requestId);
    }
    CC_INFO("ret = %u, response = %d, szRequstID = %s", answer->transport, static_cast<int>(answer->status),
            answer->requestId);
}

bool solvane_IsHttpSuccess(uint32_t status) { return status >= 200 && status <= 299; }

void solvane_LogRestFailure(const char *what, uint32_t code, const SolvaneRestAnswer &answer)
{
    CC_ERR("%s fail, ret:%u response: %d", what, code, static_cast<int>(answer.status));
    if (answer.body != nullptr) {
        CC_ERR("%s back body:%s", what, ConfCtrl_MaskSecretJson(answer.body, answer.bodyLen).c_str());
    }
}
