/*
 * Wraps the C string functions so that null arguments do not reach them, and parses decimal
 * integers without reporting errors.
 */
#include "mav_os_adapter.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {
const char *OrEmpty(const char *s) { return s != nullptr ? s : ""; }
}

extern "C" {

size_t DRAV_StrLen(const char *s) { return s != nullptr ? std::strlen(s) : 0; }

int DRAV_StrCmp(const char *a, const char *b) { return std::strcmp(OrEmpty(a), OrEmpty(b)); }

int DRAV_StriCmp(const char *a, const char *b) { return strcasecmp(OrEmpty(a), OrEmpty(b)); }

int DRAV_StrNCmp(const char *a, const char *b, size_t n) { return std::strncmp(OrEmpty(a), OrEmpty(b), n); }

char *DRAV_StrStr(const char *hay, const char *needle)
{
    // Unlike an empty needle, for which strstr returns hay itself, a null one finds nothing.
    if (hay == nullptr || needle == nullptr) {
        return nullptr;
    }
    return const_cast<char *>(std::strstr(hay, needle));
}

char *DRAV_StrChr(const char *s, int c)
{
    if (s == nullptr) {
        return nullptr;
    }
    return const_cast<char *>(std::strchr(s, c));
}

char *DRAV_StrDup(const char *s)
{
    if (s == nullptr) {
        return nullptr;
    }
    size_t len = std::strlen(s);
    char *copy = static_cast<char *>(DRAV_MemMallocD(len + 1));
    if (copy != nullptr) {
        std::memcpy(copy, s, len + 1);
    }
    return copy;
}

int DRAV_StrToInt(const char *s) { return static_cast<int>(DRAV_StrToInt32(s)); }

int32_t DRAV_StrToInt32(const char *s)
{
    if (s == nullptr) {
        return 0;
    }
    errno = 0;
    // Most texts are a few plain digits (list states, flags): read them
    // without the locale-aware parse, which gives the same value for them.
    int32_t quick = 0;
    size_t digits = 0;
    // Nine digits at most, since 999999999 still fits in an int32_t and a tenth digit might not.
    while (digits < 9 && s[digits] >= '0' && s[digits] <= '9') {
        quick = quick * 10 + (s[digits] - '0');
        ++digits;
    }
    // Only a text of nothing but digits ends here. "-5", " 7" and "12ab" start afresh in strtoll,
    // which gives -5, 7 and 12.
    if (digits != 0 && s[digits] == '\0') {
        return quick;
    }
    char *end = nullptr;
    long long v = std::strtoll(s, &end, 10);
    // Out-of-range values become 0 and are not clamped, so 2147483648 gives 0, just like a text
    // without digits.
    if (end == s || errno == ERANGE || v > INT32_MAX || v < INT32_MIN) {
        return 0;
    }
    return static_cast<int32_t>(v);
}

}
