/*
 * Takes the application's proxy and TLS settings and stores them encrypted in g_secure. Both
 * setters follow one path: copy into a plain library record, encrypt it, wipe the plain copy, then
 * store the result under g_secureMutex. Readers copy a record out under the same lock and decrypt
 * that copy afterwards. The proxy is also handed to the HTTP library at once, while the TLS record
 * is only stored.
 */
#include "solvane_settings.h"

#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>

#include <cstring>
#include <mutex>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "mav_os_adapter.h"

namespace {

struct SolvaneSecureSettings {
    HTTP_S_ENC_PROXY_PARAM encryptedProxy;
    HTTP_S_ENC_TLS_PARAM encryptedTls;
};

// Held just while a record is copied or cleared, not during encryption or decryption, so readers
// do not wait for the library.
std::mutex g_secureMutex;
SolvaneSecureSettings g_secure{};

}  // namespace

uint32_t solvane_HttpSetProxy(const CONFCTRL_S_PROXY_PARAM *param)
{
    if (param == nullptr) {
        CC_ERR("proxy param is null");
        return CONFCTRL_ERR_PARAM;
    }
    // Logs the length of the server text, not the text itself.
    CC_INFO("start: %d", static_cast<int>(strnlen(param->proxyServer, sizeof(param->proxyServer))));
    HTTP_S_PROXY_PARAM plain{};
    int copyErr = 0;
    // strnlen stops at the field width, so a field without a terminator is not read past its end.
    copyErr += strncpy_s(plain.server, sizeof(plain.server), param->proxyServer,
                         strnlen(param->proxyServer, sizeof(param->proxyServer)));
    plain.port = param->proxyPort;
    copyErr += strncpy_s(plain.user, sizeof(plain.user), param->proxyUser,
                         strnlen(param->proxyUser, sizeof(param->proxyUser)));
    copyErr += strncpy_s(plain.password, sizeof(plain.password), param->proxyPassword,
                         strnlen(param->proxyPassword, sizeof(param->proxyPassword)));
    if (copyErr != 0) {
        CC_ERR("secure func return err:%d", copyErr);
    }
    HTTP_S_ENC_PROXY_PARAM enc{};
    uint32_t encRet = mav_http_encrypt_proxy_param(&plain, &enc);
    uint32_t ret = mav_http_set_proxy(plain.user, plain.password, plain.server, static_cast<uint16_t>(plain.port));
    // Wiped before encRet is checked, so the early return does not leave the plain password on the
    // stack.
    memset_s(&plain, sizeof(plain), 0, sizeof(plain));
    // On this path g_secure keeps the record it had before the call.
    if (encRet != 0) {
        CC_ERR("encrypt proxy failed:%u", encRet);
        return encRet;
    }
    {
        std::lock_guard<std::mutex> lock(g_secureMutex);
        g_secure.encryptedProxy = enc;
    }
    CC_INFO("set proxy ret: %u", ret);
    return ret;
}

uint32_t solvane_SetTlsParam(const CONFCTRL_S_TLS_PARAM *param)
{
    if (param == nullptr) {
        CC_ERR("tls param is null");
        return CONFCTRL_ERR_PARAM;
    }
    CC_INFO("verify_mode:%d, verify_server_mode:%d", static_cast<int>(param->verify_mode),
            static_cast<int>(param->verify_server_mode));
    auto *plain = static_cast<HTTP_S_TLS_PARAM *>(DRAV_MemMallocS(sizeof(HTTP_S_TLS_PARAM)));
    if (plain == nullptr) {
        CC_ERR("malloc failed");
        return CONFCTRL_ERR_MALLOC;
    }
    int err = 0;
    err += strncpy_s(plain->tlsText1, sizeof(plain->tlsText1), param->tlsText1,
                     strnlen(param->tlsText1, sizeof(param->tlsText1)));
    err += strncpy_s(plain->tlsText2, sizeof(plain->tlsText2), param->tlsText2,
                     strnlen(param->tlsText2, sizeof(param->tlsText2)));
    err += strncpy_s(plain->tlsText3, sizeof(plain->tlsText3), param->tlsText3,
                     strnlen(param->tlsText3, sizeof(param->tlsText3)));
    err += strncpy_s(plain->tlsText4, sizeof(plain->tlsText4), param->tlsText4,
                     strnlen(param->tlsText4, sizeof(param->tlsText4)));
    plain->verify_mode = param->verify_mode;
    plain->verify_server_mode = param->verify_server_mode;
    HTTP_S_ENC_TLS_PARAM enc{};
    uint32_t encRet = mav_http_encrypt_tls_param(plain, &enc);
    // The wipe has to come before the free, because the block may not be touched afterwards.
    err += memset_s(plain, sizeof(HTTP_S_TLS_PARAM), 0, sizeof(HTTP_S_TLS_PARAM));
    DRAV_MemFreeSetNullD(reinterpret_cast<void **>(&plain));
    if (err != 0) {
        CC_ERR("secure func return err:%d", err);
    }
    if (encRet != 0) {
        CC_ERR("encrypt tls failed:%u", encRet);
        return encRet;
    }
    std::lock_guard<std::mutex> lock(g_secureMutex);
    g_secure.encryptedTls = enc;
    return CONFCTRL_OK;
}

void solvane_GetEncryptedProxy(HTTP_S_ENC_PROXY_PARAM *out)
{
    if (out != nullptr) {
        std::lock_guard<std::mutex> lock(g_secureMutex);
        *out = g_secure.encryptedProxy;
    }
}

void solvane_GetEncryptedTls(HTTP_S_ENC_TLS_PARAM *out)
{
    if (out != nullptr) {
        std::lock_guard<std::mutex> lock(g_secureMutex);
        *out = g_secure.encryptedTls;
    }
}

// Works on a local copy, so the lock is already released when the library decrypts. A setter
// running meanwhile replaces only the stored record, not this copy.
uint32_t solvane_DecryptStoredProxy(HTTP_S_PROXY_PARAM *out)
{
    HTTP_S_ENC_PROXY_PARAM enc{};
    solvane_GetEncryptedProxy(&enc);
    return mav_http_decrypt_proxy_param(&enc, out);
}

uint32_t solvane_DecryptStoredTls(HTTP_S_TLS_PARAM *out)
{
    HTTP_S_ENC_TLS_PARAM enc{};
    solvane_GetEncryptedTls(&enc);
    return mav_http_decrypt_tls_param(&enc, out);
}

// Clears the stored records only. It does not call mav_http_set_proxy, so a proxy already given to
// the library is not withdrawn here.
void solvane_ResetSecureSettings(void)
{
    std::lock_guard<std::mutex> lock(g_secureMutex);
    std::memset(&g_secure, 0, sizeof(g_secure));
}
