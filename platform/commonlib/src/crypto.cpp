// Base64, digests and random bytes on OpenSSL.
#include <cstdlib>
#include <cstring>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "mav_commonlib.h"

namespace {

bool Base64Char(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Standard base64 with its padding: alphabet characters only, then at most
// two '=' that end the text. EVP_DecodeBlock alone takes '=' anywhere.
bool IsBase64(const char *in, size_t len)
{
    size_t pad = 0;
    // Needs len of at least 2, which the caller ensures by refusing lengths that are zero or not a
    // multiple of four.
    if (in[len - 1] == '=') {
        pad = in[len - 2] == '=' ? 2 : 1;
    }
    // At most two trailing '=' are left out of this check, so "QQ==" passes while "Q===" fails on
    // its second character.
    for (size_t i = 0; i < len - pad; ++i) {
        if (!Base64Char(in[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" {

int32_t PLX_BASE64Encode(const unsigned char *in, uint32_t inLen, char **out)
{
    if (out == nullptr) {
        return -1;
    }
    *out = nullptr;
    if (in == nullptr && inLen != 0) {
        return -1;
    }
    // Keeps the input length and the encoded length, about a third larger, within the int that
    // EVP_EncodeBlock takes and returns.
    if (inLen > 0x3FFFFFFFu) {
        return -1;
    }
    // Four characters for each started group of three bytes, plus the NUL: 4 input bytes need 4 *
    // 2 + 1 = 9.
    size_t cap = 4 * ((static_cast<size_t>(inLen) + 2) / 3) + 1;
    auto *buf = static_cast<char *>(std::calloc(1, cap));
    if (buf == nullptr) {
        return -1;
    }
    // Empty input skips OpenSSL, as in may be null here; the zeroed buffer is then already an
    // empty text.
    int n = inLen == 0 ? 0 : EVP_EncodeBlock(reinterpret_cast<unsigned char *>(buf), in, static_cast<int>(inLen));
    if (n < 0) {
        std::free(buf);
        return -1;
    }
    *out = buf;
    return n;
}

int32_t PLX_BASE64Decode(const char *in, uint32_t inLen, unsigned char **out)
{
    if (out == nullptr) {
        return -1;
    }
    *out = nullptr;
    if (in == nullptr) {
        return -1;
    }
    size_t len = strnlen(in, inLen);
    // An empty text is refused, unlike in the encoder, and the look-back at the last two
    // characters below relies on that.
    if (len == 0 || len % 4 != 0 || len > 0x7FFFFFF0u || !IsBase64(in, len)) {
        return -1;
    }
    auto *buf = static_cast<unsigned char *>(std::calloc(1, len / 4 * 3 + 1));
    if (buf == nullptr) {
        return -1;
    }
    int n = EVP_DecodeBlock(buf, reinterpret_cast<const unsigned char *>(in), static_cast<int>(len));
    if (n < 0) {
        std::free(buf);
        return -1;
    }
    // EVP_DecodeBlock counts the padding as data bytes.
    if (in[len - 1] == '=') --n;
    // For "QQ==" the count drops from 3 to 1, and the NUL then goes right after the one real byte.
    if (in[len - 2] == '=') --n;
    buf[n] = 0;
    *out = buf;
    return n;
}

void PLX_BASE64Free(void *p) { std::free(p); }

uint32_t MAV_CRYPT_digest(uint32_t alg, const void *in, uint32_t inLen, unsigned char *out, uint32_t *outLen,
                          uint32_t outCap)
{
    const EVP_MD *md = nullptr;
    switch (alg) {
        case MAV_CRYPT_ALG_SHA1: md = EVP_sha1(); break;
        case MAV_CRYPT_ALG_SHA256: md = EVP_sha256(); break;
        case MAV_CRYPT_ALG_SHA384: md = EVP_sha384(); break;
        case MAV_CRYPT_ALG_SHA512: md = EVP_sha512(); break;
        default: return 1;
    }
    // The digest must fit both outCap and the capacity passed in *outLen: SHA-256 needs at least
    // 32 in each.
    if ((in == nullptr && inLen != 0) || out == nullptr || outLen == nullptr ||
        static_cast<uint32_t>(EVP_MD_size(md)) > outCap || static_cast<uint32_t>(EVP_MD_size(md)) > *outLen) {
        return 1;
    }
    unsigned int n = 0;
    static const unsigned char kEmpty = 0;
    // A null input of length zero is hashed as empty data through a valid address.
    if (EVP_Digest(in != nullptr ? in : &kEmpty, inLen, out, &n, md, nullptr) != 1) {
        return 1;
    }
    *outLen = n;
    return 0;
}

uint32_t MAV_CPYPT_RealRandom(unsigned char *buf, uint32_t len)
{
    if (buf == nullptr || len > 0x7FFFFFFFu) {
        return 1;
    }
    if (len == 0) {
        return 0;
    }
    // RAND_bytes reports success as 1, the reverse of this function's 0.
    return RAND_bytes(buf, static_cast<int>(len)) == 1 ? 0 : 1;
}

}
