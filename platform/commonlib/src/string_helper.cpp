/*
 * Splits strings, converts decimal text, takes host and port apart, brackets IPv6 text and matches
 * an address against a list of patterns. Port parsing builds on the integer conversion, and list
 * matching on the splitting. No state is kept between calls.
 */
#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "mav_commonlib.h"

std::vector<std::string> StringHelper::Split(const std::string &text, const std::string &sep)
{
    std::vector<std::string> parts;
    // An empty separator would match without moving start forward, so the loop below would never
    // end.
    if (sep.empty()) {
        if (!text.empty()) {
            parts.push_back(text);
        }
        return parts;
    }
    size_t start = 0;
    for (;;) {
        size_t pos = text.find(sep, start);
        std::string part = text.substr(start, pos == std::string::npos ? std::string::npos : pos - start);
        // Empty parts are dropped: "a;;b;" split at ";" gives a and b.
        if (!part.empty()) {
            parts.push_back(part);
        }
        if (pos == std::string::npos) {
            break;
        }
        start = pos + sep.size();
    }
    return parts;
}

bool StringHelper::StringToInt(const std::string &text, int &out)
{
    if (text.empty()) {
        return false;
    }
    errno = 0;
    char *end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // strtoll skips leading white space and stops at the first non-digit, so both ends are tested:
    // " 12" and "12x" fail, "-12" passes.
    if (end == text.c_str() || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX ||
        std::isspace(static_cast<unsigned char>(text[0]))) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

namespace {
bool ParsePort(const std::string &text, uint32_t &port)
{
    int v = 0;
    // The sign test is needed because "+80" converts as an integer.
    if (!StringHelper::StringToInt(text, v) || v < 1 || v > 65535 || text[0] == '+' || text[0] == '-') {
        return false;
    }
    port = static_cast<uint32_t>(v);
    return true;
}
}  // namespace

// "[::1]:80" gives "::1" and 80; without a port, port stays 0. The host part is not checked to be
// an address. On failure ip is empty and port 0. text must not be the same string as ip, which is
// cleared first.
bool StringHelper::ParseIpAndPort(const std::string &text, std::string &ip, uint32_t &port)
{
    ip.clear();
    port = 0;
    if (text.empty()) {
        return false;
    }
    if (text[0] == '[') {
        size_t close = text.find(']');
        if (close == std::string::npos || close == 1) {
            return false;
        }
        ip = text.substr(1, close - 1);
        if (close + 1 == text.size()) {
            return true;
        }
        if (text[close + 1] != ':') {
            ip.clear();
            return false;
        }
        if (!ParsePort(text.substr(close + 2), port)) {
            ip.clear();
            return false;
        }
        return true;
    }
    size_t first = text.find(':');
    if (first == std::string::npos) {
        ip = text;
        return true;
    }
    if (text.find(':', first + 1) != std::string::npos) {
        ip = text;  // a bare IPv6 address: no port can be told apart
        return true;
    }
    if (first == 0 || !ParsePort(text.substr(first + 1), port)) {
        port = 0;
        return false;
    }
    ip = text.substr(0, first);
    return true;
}

std::string StringHelper::Ipv6AddrCheckAndAddBrackets(const std::string &addr)
{
    unsigned char buf[16];
    // Text already in brackets fails this test, so a second call adds no second pair.
    if (inet_pton(AF_INET6, addr.c_str(), buf) == 1) {
        return "[" + addr + "]";
    }
    return addr;
}

extern "C" int IsInBlackList(const char *blackList, const char *address)
{
    if (blackList == nullptr || address == nullptr || address[0] == '\0') {
        return 0;
    }
    std::string list(blackList);
    for (char &c : list) {
        if (c == ',') {
            c = ';';
        }
    }
    for (std::string entry : StringHelper::Split(list, ";")) {
        size_t b = entry.find_first_not_of(" \t");
        size_t e = entry.find_last_not_of(" \t");
        if (b == std::string::npos) {
            continue;
        }
        entry = entry.substr(b, e - b + 1);
        if (entry.back() == '*') {
            std::string prefix = entry.substr(0, entry.size() - 1);
            if (!prefix.empty() && std::strncmp(address, prefix.c_str(), prefix.size()) == 0) {
                return 1;
            }
        } else if (entry == address) {
            return 1;
        }
    }
    return 0;
}
