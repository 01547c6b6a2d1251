// The "encrypted" proxy and TLS records: AES-256-GCM under a key drawn at
// random once per process, a fresh IV per record. The key never leaves the
// process, so a record is only meaningful inside the process that wrote it.
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>
#include <mutex>

#include "http_internal.h"
#include "mav_log.h"

namespace {

// Written once inside Key() and only read afterwards, so Seal and Open use it without a lock once
// Key() has returned true.
unsigned char g_key[32];
bool g_keyOk = false;
std::once_flag g_keyOnce;

bool Key()
{
    // The result of the single draw is kept: if it fails, g_keyOk stays false and each later Seal
    // or Open fails too, with no second attempt.
    std::call_once(g_keyOnce, [] { g_keyOk = RAND_bytes(g_key, sizeof(g_key)) == 1; });
    return g_keyOk;
}

// Fills iv, tag and out. GCM adds no padding, so out needs exactly len bytes; after a failure the
// three buffers may be partly written and must not be used.
bool Seal(const void *plain, size_t len, uint8_t *iv, uint8_t *tag, uint8_t *out)
{
    if (!Key() || RAND_bytes(iv, HTTP_GCM_IV_LEN) != 1) {
        return false;
    }
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    if (ctx == nullptr) {
        return false;
    }
    int n = 0;
    int fin = 0;
    // The first init only selects the cipher, because the IV length has to be set before the key
    // and IV are loaded. The tag exists only after the final step, so it is fetched last.
    bool ok = EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, HTTP_GCM_IV_LEN, nullptr) == 1 &&
              EVP_EncryptInit_ex(ctx, nullptr, nullptr, g_key, iv) == 1 &&
              EVP_EncryptUpdate(ctx, out, &n, static_cast<const unsigned char *>(plain), static_cast<int>(len)) == 1 &&
              EVP_EncryptFinal_ex(ctx, out + n, &fin) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, HTTP_GCM_TAG_LEN, tag) == 1;
    EVP_CIPHER_CTX_free(ctx);
    return ok && static_cast<size_t>(n + fin) == len;
}

// Reverses Seal with the same key. Returns true only if the tag matches, so a changed record, or
// one sealed in another process, is refused.
bool Open(const uint8_t *in, size_t len, const uint8_t *iv, const uint8_t *tag, void *plain)
{
    if (!Key()) {
        return false;
    }
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    if (ctx == nullptr) {
        return false;
    }
    int n = 0;
    int fin = 0;
    // The control call takes a non-const pointer, hence the copy of the caller's const tag.
    uint8_t tagCopy[HTTP_GCM_TAG_LEN];
    std::memcpy(tagCopy, tag, sizeof(tagCopy));
    // The tag has to be set before the final call, which is the step that compares it.
    bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, HTTP_GCM_IV_LEN, nullptr) == 1 &&
              EVP_DecryptInit_ex(ctx, nullptr, nullptr, g_key, iv) == 1 &&
              EVP_DecryptUpdate(ctx, static_cast<unsigned char *>(plain), &n, in, static_cast<int>(len)) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, HTTP_GCM_TAG_LEN, tagCopy) == 1 &&
              EVP_DecryptFinal_ex(ctx, static_cast<unsigned char *>(plain) + n, &fin) == 1;
    EVP_CIPHER_CTX_free(ctx);
    // The update step has already written text to plain before the tag was checked, so unverified
    // output is wiped here.
    if (!ok || static_cast<size_t>(n + fin) != len) {
        OPENSSL_cleanse(plain, len);
        return false;
    }
    return true;
}

// Builds the record in a local and copies it out at the end, so enc keeps its former content when
// sealing fails.
template <typename Plain, typename Enc>
uint32_t EncryptRecord(const Plain *plain, Enc *enc)
{
    if (plain == nullptr || enc == nullptr) {
        return MAV_HTTP_ERR_PARAM;
    }
    Enc fresh{};
    if (!Seal(plain, sizeof(Plain), fresh.iv, fresh.tag, fresh.data)) {
        DoLog(HTTP_LOG_MODULE, MAV_LOG_ERROR, 0, __FUNCTION__, __FILE__, __LINE__, "encrypt failed");
        return MAV_HTTP_ERR_FAILED;
    }
    fresh.isSet = 1;
    std::memcpy(enc, &fresh, sizeof(Enc));
    return MAV_HTTP_OK;
}

// Clears plain before anything else can fail, so a caller who ignores the result sees zeros
// instead of old settings.
template <typename Plain, typename Enc>
uint32_t DecryptRecord(const Enc *enc, Plain *plain)
{
    if (plain == nullptr) {
        return MAV_HTTP_ERR_PARAM;
    }
    OPENSSL_cleanse(plain, sizeof(Plain));
    if (enc == nullptr) {
        return MAV_HTTP_ERR_PARAM;
    }
    if (enc->isSet == 0) {
        return MAV_HTTP_OK;  // nothing was set: the zero record
    }
    if (!Open(enc->data, sizeof(Plain), enc->iv, enc->tag, plain)) {
        DoLog(HTTP_LOG_MODULE, MAV_LOG_ERROR, 0, __FUNCTION__, __FILE__, __LINE__, "decrypt failed");
        return MAV_HTTP_ERR_FAILED;
    }
    return MAV_HTTP_OK;
}

}  // namespace

extern "C" {

uint32_t mav_http_encrypt_proxy_param(const HTTP_S_PROXY_PARAM *plain, HTTP_S_ENC_PROXY_PARAM *enc)
{
    return EncryptRecord(plain, enc);
}

uint32_t mav_http_decrypt_proxy_param(const HTTP_S_ENC_PROXY_PARAM *enc, HTTP_S_PROXY_PARAM *plain)
{
    return DecryptRecord(enc, plain);
}

uint32_t mav_http_encrypt_tls_param(const HTTP_S_TLS_PARAM *plain, HTTP_S_ENC_TLS_PARAM *enc)
{
    return EncryptRecord(plain, enc);
}

uint32_t mav_http_decrypt_tls_param(const HTTP_S_ENC_TLS_PARAM *enc, HTTP_S_TLS_PARAM *plain)
{
    return DecryptRecord(enc, plain);
}

}  // extern "C"
