// Mapping of transport results, HTTP statuses and server error texts onto
// the module's result codes.
#include "confctrl_error.h"

#include <cstring>

#include <safeclib/safe_str_lib.h>

#include "confctrl_log.h"

namespace {

// Transport results of the HTTP layer that have a code of their own; every
// other result (negative ones included) is CONFCTRL_ERR_HTTP_OTHER.
struct TransportRow {
    uint32_t transport;
    uint32_t code;
};
constexpr TransportRow kTransportTable[] = {
    {3, CONFCTRL_ERR_PARAM},         {7, CONFCTRL_ERR_MALLOC},       {26, CONFCTRL_ERR_TRANS_26},
    {29, CONFCTRL_ERR_HTTP_AUTH},    {105, CONFCTRL_ERR_TRANS_105},  {106, CONFCTRL_ERR_TRANS_106},
    {107, CONFCTRL_ERR_TRANS_107},   {128, CONFCTRL_ERR_TIMEOUT},    {143, CONFCTRL_ERR_TRANS_143},
};
constexpr uint32_t kTrans300 = 300;
constexpr uint32_t kTrans306 = 306;

// Callers must handle 0 first: it has no row here and would come back as CONFCTRL_ERR_HTTP_OTHER.
uint32_t MapTransport(uint32_t transportResult)
{
    // This range maps by offset, so it needs the module's codes to run in the same order: 304
    // gives CONFCTRL_ERR_TRANS_300 + 4. The lower bound check keeps the unsigned subtraction from
    // wrapping.
    if (transportResult >= kTrans300 && transportResult <= kTrans306) {
        return CONFCTRL_ERR_TRANS_300 + (transportResult - kTrans300);
    }
    for (const TransportRow &row : kTransportTable) {
        if (row.transport == transportResult) {
            return row.code;
        }
    }
    return CONFCTRL_ERR_HTTP_OTHER;
}

}  // namespace

uint32_t ConfCtrl_MapServerErrCode(uint32_t code, uint32_t base)
{
    // The limit is the fixed server base, whatever base the caller passes, so a code already in
    // the server range is not shifted a second time.
    if (code == 0 || code >= CONFCTRL_SERVER_ERR_BASE) {
        return code;
    }
    return code + base;
}

uint32_t ConfctrlGetErrno(uint32_t transportResult)
{
    if (transportResult == 0) {
        return CONFCTRL_OK;
    }
    CC_ERR("Get http error code uiRet:%u", transportResult);
    return MapTransport(transportResult);
}

uint32_t ConfctrlGetErrnoNoLog(uint32_t transportResult)
{
    // A transport that went through is success here too, not "HTTP failure".
    if (transportResult == 0) {
        return CONFCTRL_OK;
    }
    return MapTransport(transportResult);
}

uint32_t ConfctrlGetErrnoByHttpStatus(uint32_t status)
{
    switch (status) {
        case 200: return CONFCTRL_OK;
        case 401:
        case 403: return CONFCTRL_ERR_HTTP_AUTH;
        case 429: return CONFCTRL_ERR_HTTP_429;
        case 500: return CONFCTRL_ERR_HTTP_500;
        default: return CONFCTRL_ERR_HTTP_OTHER;
    }
}

uint32_t ConfctrlGetErrnoExt(uint32_t transportResult, uint32_t status)
{
    // A failed transport decides the result alone; the status is then neither read nor logged.
    if (transportResult != 0) {
        CC_ERR("ConfctrlGetErrnoExt uiHttpRet:%u", transportResult);
        return ConfctrlGetErrno(transportResult);
    }
    // Only 200 counts as success; a 204, for instance, ends as CONFCTRL_ERR_HTTP_OTHER.
    if (status == 200) {
        return CONFCTRL_OK;
    }
    CC_ERR("ConfctrlGetErrnoExt StatusCode:%u", status);
    return ConfctrlGetErrnoByHttpStatus(status);
}

uint32_t TryConfctrlGetErrnoExt(uint32_t transportResult, uint32_t status)
{
    if (transportResult != 0) {
        CC_ERR("ConfctrlGetErrnoExt uiHttpRet:%u", transportResult);
        return ConfctrlGetErrno(transportResult);
    }
    if (status == 429) {
        CC_ERR("ConfctrlGetErrnoExt StatusCode:%u", status);
        return CONFCTRL_ERR_HTTP_429;
    }
    // CONFCTRL_OK here means only that an answer arrived and was not a 429; a 500 also gets this
    // far.
    return CONFCTRL_OK;
}

uint32_t ConfctrlGetErrnoFromErrorCode(const char *text)
{
    if (text == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    // The marker may stand anywhere in the text, and the first one found is used.
    const char *mmc = std::strstr(text, "MMC.");
    if (mmc == nullptr) {
        return CONFCTRL_ERR_PARAM;
    }
    const char *digits = mmc + 4;
    // This also catches a text that ends right after the marker, where digits points at the
    // terminator.
    if (*digits < '0' || *digits > '9') {
        return CONFCTRL_ERR_SECURE_FUNC;
    }
    // Decimal, saturating: a number past 32 bits is a server code anyway.
    uint64_t n = 0;
    for (; *digits >= '0' && *digits <= '9'; ++digits) {
        n = n * 10 + static_cast<uint64_t>(*digits - '0');
        // Clamping on every pass keeps the next multiplication within 64 bits, however long the
        // number, and makes the later cast to 32 bits lossless.
        if (n > 0xFFFFFFFFull) {
            n = 0xFFFFFFFFull;
        }
    }
    // "MMC.42" gives 100000042, while a clamped number is above the base and passes unchanged.
    return ConfCtrl_MapServerErrCode(static_cast<uint32_t>(n), CONFCTRL_SERVER_ERR_BASE);
}
