/*
 * Stateless conversions between delimited, coded and address texts. The split and word-length
 * functions append to what the caller passes in, so results of several calls can be gathered. The
 * decoder works in a fixed buffer, and the address helper leaves its output untouched unless it
 * succeeds.
 */
#include "solvane_string_util.h"

#include <arpa/inet.h>
#include <stdio.h>
#include <string.h>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "mav_dns.h"
#include "mav_os_adapter.h"

std::string solvane_GetDashJoinedString(const std::string &first, const std::string &second)
{
    return first + "-" + second;
}

void SplitStringByDelimiter(const std::string &text, const std::string &delimiter,
                            std::vector<std::string> &pieces)
{
    // find() matches an empty delimiter at start without moving on, so the loop below would never
    // end.
    if (delimiter.empty()) {
        pieces.push_back(text);
        return;
    }
    std::string::size_type start = 0;
    std::string::size_type pos = text.find(delimiter, start);
    while (pos != std::string::npos) {
        pieces.push_back(text.substr(start, pos - start));
        start = pos + delimiter.size();
        pos = text.find(delimiter, start);
    }
    // The rest after the last delimiter is a piece too: "a,,b" gives "a", "" and "b", and "a,"
    // gives "a" and "".
    pieces.push_back(text.substr(start));
}

void solvane_GetWordLengthList(const char *words, std::string &out)
{
    if (words == nullptr) {
        return;
    }
    // "ab,cde" appends "2,3," and an empty text "0,", so lengths can be logged without the words.
    std::vector<std::string> pieces;
    SplitStringByDelimiter(words, ",", pieces);
    for (const auto &p : pieces) {
        out += std::to_string(p.size());
        out += ",";
    }
}

uint32_t solvaneGetStringFromAscii(const char *codes, char *out, uint32_t outSize)
{
    if (codes == nullptr || out == nullptr || outSize == 0) {
        CC_ERR("param is error!");
        return CONFCTRL_ERR_PARAM;
    }
    // The last byte is kept for the NUL whatever the codes hold.
    const uint32_t room = outSize - 1;
    // Zeroing the whole buffer terminates the text at whatever point decoding stops, since the
    // loop fills at most room bytes.
    memset(out, 0, outSize);
    const size_t len = strlen(codes);
    size_t i = 0;
    uint32_t o = 0;
    while (i < len && o < room) {
        // The low 16 bits of the number, exact however long it is, and
        // whether it is 128 or more.
        uint32_t number = 0;
        bool large = false;
        bool bad = false;
        while (i < len && codes[i] != ',') {
            const char c = codes[i];
            if (c < '0' || c > '9') {
                bad = true;
                break;
            }
            const uint32_t next = number * 10u + static_cast<uint32_t>(c - '0');
            // Sticky, because the masking can bring a long number back below 128: 65601 becomes 65
            // but still takes the UTF-8 path.
            large = large || next >= 128u;
            // Masking at each digit gives the same low 16 bits as masking the full number, and
            // next stays at most 65535 * 10 + 9, far from overflow.
            number = next & 0xFFFFu;
            ++i;
        }
        if (bad) {
            CC_ERR("param is error!");
            return 0;
        }
        if (i < len) {
            ++i;  // the separator
        }
        if (!large) {
            out[o++] = static_cast<char>(number);
            continue;
        }
        char *utf8 = MAV_UnicodeToUtf8(static_cast<uint16_t>(number & 0xFFFFu));
        if (utf8 == nullptr) {
            continue;
        }
        const size_t n = strlen(utf8);
        // A sequence is never split: code 8364 needs three bytes, so with outSize 3 (room 2)
        // nothing of it is written.
        if (o + n > room) {
            DRAV_MemFreeD(utf8);
            return 0;
        }
        memcpy(out + o, utf8, n);
        o += static_cast<uint32_t>(n);
        DRAV_MemFreeD(utf8);
    }
    return 0;
}

uint32_t get_addr_ipv4(const std::string &hostAndPort, std::string &out)
{
    const auto colon = hostAndPort.find(':');
    if (colon == std::string::npos) {
        return 1;
    }
    const std::string host = hostAndPort.substr(0, colon);
    // The tail keeps its colon, so ":8443" is appended to the address as it is.
    const std::string tail = hostAndPort.substr(colon);
    unsigned char buf[16];
    if (DRAV_Inet_Pton(AF_INET, host.c_str(), buf) == 1) {
        return 1;
    }
    PLX_NETB_DNS_RESULT res{};
    const uint32_t ret = PLX_NETB_DnsGetIpBySynResolve(host.c_str(), &res);
    if (ret != 0) {
        return ret;
    }
    CC_LOG_PRIV(MAV_LOG_INFO, "uint ipv4:%u    ulType:%u", res.ulIpv4, res.ulType);
    char text[16];
    const uint32_t a = res.ulIpv4;
    const int n = snprintf(text, sizeof(text), "%u.%u.%u.%u", a & 0xFFu, (a >> 8) & 0xFFu, (a >> 16) & 0xFFu,
                           (a >> 24) & 0xFFu);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof(text)) {
        return 1;
    }
    out = std::string(text) + tail;
    return 0;
}

std::string solvane_UrlEncode(const std::string &value)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    // Unsigned, so that bytes from 0x80 up give valid indexes into kHex: 0xC3 becomes "%C3".
    for (unsigned char c : value) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}
