/*
 * Classifies and converts network addresses and encodes single UTF-16 units as UTF-8, keeping no
 * state between calls.
 */
#include "mav_os_adapter.h"

#include <arpa/inet.h>
#include <cctype>
#include <cstdio>
#include <cstring>

extern "C" {

uint32_t DRAV_IsDomain(const char *host)
{
    if (host == nullptr || host[0] == '\0') {
        return 0;
    }
    unsigned char addr[16];
    if (inet_pton(AF_INET, host, addr) == 1 || inet_pton(AF_INET6, host, addr) == 1) {
        return 0;
    }
    bool hasAlpha = false;
    for (const char *p = host; *p != '\0'; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (std::isalpha(c)) {
            hasAlpha = true;
        } else if (!std::isdigit(c) && c != '-' && c != '.' && c != '_') {
            return 0;
        }
    }
    // At least one letter is required, so "1.2.3", which is no IPv4 literal but holds only digits
    // and dots, is not taken for a name.
    return hasAlpha ? 1 : 0;
}

int DRAV_Inet_Pton(int family, const char *src, void *dst)
{
    if (src == nullptr || dst == nullptr) {
        return 0;
    }
    return inet_pton(family, src, dst);
}

uint32_t DRAV_InetNtoa(uint32_t addrNet, char *out, uint32_t outSize)
{
    if (out == nullptr || outSize == 0) {
        return 1;
    }
    struct in_addr a;
    a.s_addr = addrNet;
    return inet_ntop(AF_INET, &a, out, outSize) != nullptr ? 0 : 1;
}

char *MAV_UnicodeToUtf8(uint16_t code)
{
    if (code >= 0xD800 && code <= 0xDFFF) {
        return nullptr;  // half of a pair means nothing on its own
    }
    // Three bytes at most plus the terminator, which the zero-filled block already supplies.
    char *out = static_cast<char *>(DRAV_MemMallocD(4));
    if (out == nullptr) {
        return nullptr;
    }
    if (code < 0x80) {
        out[0] = static_cast<char>(code);
    } else if (code < 0x800) {
        // Two bytes: 0xE9 gives 0xC3 0xA9.
        out[0] = static_cast<char>(0xC0 | (code >> 6));
        out[1] = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // Three bytes, with 4, 6 and 6 bits of the code: 0x20AC gives 0xE2 0x82 0xAC.
        out[0] = static_cast<char>(0xE0 | (code >> 12));
        out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

}
