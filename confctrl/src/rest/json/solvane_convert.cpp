// Value converters and name tables. Each table is one constant array; the
// look-ups are a few lines over it.
#include "solvane_convert.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <strings.h>

#include "confctrl_log.h"
#include "solvane_helper.h"

namespace {

// Translates between text names and numeric codes by a linear search through constant tables, and
// adds a few helpers that split, shorten or format text. The public look-ups choose a table and
// pass through FindCode, CodeOr or FindName, where the first matching row wins and case counts. A
// miss is not reported as an error: it yields a fallback code or an empty string. The JSON
// variants leave the output alone when the value is not a string. Nothing here keeps state between
// calls.
struct NameCode {
    const char *name;
    uint32_t code;
};

// The output is written only on a match, so a caller's preset survives a miss. A null name counts
// as a miss, because strcmp must not be given one.
template <size_t N>
bool FindCode(const NameCode (&table)[N], const char *name, uint32_t *code)
{
    if (name == nullptr) {
        return false;
    }
    for (const NameCode &row : table) {
        if (std::strcmp(row.name, name) == 0) {
            *code = row.code;
            return true;
        }
    }
    return false;
}

// An unknown code gives "" rather than null, so the result can be printed or compared directly. It
// points to a string literal and must not be freed or changed.
template <size_t N>
const char *FindName(const NameCode (&table)[N], uint32_t code)
{
    for (const NameCode &row : table) {
        if (row.code == code) {
            return row.name;
        }
    }
    return "";
}

// The fallback may equal a real code, in which case the caller can't tell a miss from a match.
template <size_t N>
uint32_t CodeOr(const NameCode (&table)[N], const char *name, uint32_t other)
{
    uint32_t code = other;
    return FindCode(table, name, &code) ? code : other;
}

// Several names share a code, such as "Desktop" and "OpenDesktop" at 0, so this table works from
// name to code only; a search by code would stop at the first of them.
constexpr NameCode kLoginTypes[] = {
    {"Desktop", 0},       {"OpenDesktop", 0},        {"Mobile", 1},       {"OpenMobile", 1},
    {"Pad", 2},           {"OpenPad", 2},            {"Hallwise", 3},     {"MiniPrograms", 4},
    {"MiniProgramsWebrtc", 4}, {"WEBRTC", 5},        {"TV", 6},           {"HardTerminal", 7},
    {"ZORB", 7},          {"ThirdTerminal", 8},      {"PSTN", 9},         {"MCU", 10},
    {"OtherType", 11},
};

// Codes run from 1 without gaps, and custom channel n has code 16 + n: "custom1" is 17, "custom20"
// is 36.
constexpr NameCode kLanChannels[] = {
    {"floor", 1},     {"zh", 2},        {"en", 3},        {"fr", 4},        {"de", 5},        {"ru", 6},
    {"es", 7},        {"pt", 8},        {"ja", 9},        {"ko", 10},       {"ar", 11},       {"it", 12},
    {"th", 13},       {"id", 14},       {"ms", 15},       {"tr", 16},       {"custom1", 17},  {"custom2", 18},
    {"custom3", 19},  {"custom4", 20},  {"custom5", 21},  {"custom6", 22},  {"custom7", 23},  {"custom8", 24},
    {"custom9", 25},  {"custom10", 26}, {"custom11", 27}, {"custom12", 28}, {"custom13", 29}, {"custom14", 30},
    {"custom15", 31}, {"custom16", 32}, {"custom17", 33}, {"custom18", 34}, {"custom19", 35}, {"custom20", 36},
};
// Stops the build when a row is dropped or added; it counts rows and does not check their codes.
static_assert(sizeof(kLanChannels) / sizeof(kLanChannels[0]) == 36, "36 language channels");

// Display codes; note "de" and "fr" swap places against the channel table.
constexpr NameCode kSubtitleLans[] = {
    {"origin", 0}, {"zh", 1}, {"en", 2},  {"de", 3},  {"fr", 4},  {"ru", 5},  {"ja", 6},  {"ko", 7},
    {"es", 8},     {"pt", 9}, {"ar", 10}, {"it", 11}, {"th", 12}, {"id", 13}, {"ms", 14}, {"tr", 15},
};

// Feed names of the speech service to record codes.
constexpr NameCode kSubtitleFeedNames[] = {
    {"Original", 2},   {"Mandarin", 0},    {"English", 1},  {"German", 3},      {"French", 4},
    {"Russian", 5},    {"Japanese", 6},    {"Korean", 7},   {"Spanish", 8},     {"Portuguese", 9},
    {"Arabic", 10},    {"Italian", 11},    {"Thai", 12},    {"Indonesian", 13}, {"Malay", 14},
    {"Turkish", 15},
};

constexpr NameCode kMultiPicTypes[] = {{"Fixed", 0}, {"VAS", 1}};

constexpr NameCode kAudioCodecs[] = {
    {"G711", 0}, {"G722", 1},  {"G729", 2},          {"iLBC", 3},
    {"OPS", 4},  {"AACLD", 5}, {"AACLD_DOUBLE", 6}, {"AACLD_THEBLE", 7},
};

// From "B_1M" upwards the code is the number in the name times 1024, so "B_1P5M" is 1.5 * 1024 =
// 1536; below that it is the plain number.
constexpr NameCode kBandwidths[] = {
    {"B_100K", 100},  {"B_128K", 128},   {"B_384K", 384}, {"B_512K", 512}, {"B_768K", 768}, {"B_1M", 1024},
    {"B_1P5M", 1536}, {"B_2M", 2048},    {"B_4M", 4096},  {"B_6M", 6144},  {"B_8M", 8192},
};

constexpr NameCode kResolutions[] = {
    {"QCIF", 0}, {"CIF", 1}, {"E_4CIF", 2}, {"E_720P", 3}, {"E_1080P", 4}, {"E_1080P60", 5},
};

constexpr NameCode kDocRights[] = {{"used", 0}, {"updated", 1}, {"created", 2}, {"shared", 3}};
constexpr NameCode kConfRoles[] = {{"guest", 0}, {"chair", 1}, {"audience", 2}};
constexpr NameCode kAiDigitalTypes[] = {{"PUBLIC", 1}, {"PRIVATE", 2}, {"LOCAL", 3}};
constexpr NameCode kInterpreterTypes[] = {{"MANUAL", 0}, {"AI", 1}};

// Takes a pointer pair so that tables of different lengths share one function. There is no
// fallback: an unknown string leaves *out as it was, so the caller must preset it.
void SetFromJson(const NameCode *begin, const NameCode *end, const Json::Value &value, uint32_t *out)
{
    if (out == nullptr || !value.isString()) {
        return;
    }
    const char *text = GetJsonCStringValue(value);
    for (const NameCode *row = begin; row != end; ++row) {
        if (std::strcmp(row->name, text) == 0) {
            *out = row->code;
            return;
        }
    }
}

}  // namespace

uint32_t solvane_GetClientLoginType(const char *text) { return CodeOr(kLoginTypes, text, SOLVANE_LOGIN_TYPE_UNKNOWN); }

uint32_t solvane_GetLanChannelByName(const char *name)
{
    return CodeOr(kLanChannels, name, SOLVANE_LAN_CHANNEL_UNKNOWN);
}

const char *solvane_GetLanChannelName(uint32_t code) { return FindName(kLanChannels, code); }

const char *solvane_GetSubtitleLanName(uint32_t code) { return FindName(kSubtitleLans, code); }

const char *solvane_GetMultiPicTypeName(uint32_t code) { return FindName(kMultiPicTypes, code); }

// An unknown name gives 0, the same as "Mandarin". These codes are not those of
// solvane_GetSubtitleLanName, where 0 reads "origin" and Chinese is 1.
uint32_t GetSubtitleLanguageCode(const std::string &name) { return CodeOr(kSubtitleFeedNames, name.c_str(), 0); }

// The fallback 8 lies one past the last codec code, so a miss stays recognisable.
uint32_t GetAudioCodecType(const char *text) { return CodeOr(kAudioCodecs, text, 8); }

// An unknown name is treated as "B_4M", whose code is also 4096.
uint32_t GetBandwidthType(const char *text) { return CodeOr(kBandwidths, text, 4096); }

uint32_t GetResolutionType(const char *text) { return CodeOr(kResolutions, text, 6); }

uint32_t GetConfModeType(const Json::Value &value)
{
    if (!value.isString()) {
        return 0;
    }
    const char *text = GetJsonCStringValue(value);
    // Unlike the table look-ups this ignores case, so "rtc" gives 1. The whole text is compared,
    // so "RTC2" fails here and reaches the next test.
    if (strcasecmp(text, "RTC") == 0) {
        return 1;
    }
    if (strcasecmp(text, "RTC2") == 0) {
        return 5;
    }
    return 0;
}

const char *DocRightTypeToString(uint32_t type) { return FindName(kDocRights, type); }

const char *ConfRoleToString(uint32_t role) { return FindName(kConfRoles, role); }

void solvane_GetJsonAiDigitalType(const Json::Value &value, uint32_t *out)
{
    SetFromJson(std::begin(kAiDigitalTypes), std::end(kAiDigitalTypes), value, out);
}

void solvane_GetJsonInterpreterType(const Json::Value &value, uint32_t *out)
{
    SetFromJson(std::begin(kInterpreterTypes), std::end(kInterpreterTypes), value, out);
}

// An unknown string overwrites *out with SOLVANE_LAN_CHANNEL_UNKNOWN, whereas the AI and
// interpreter variants above keep the old value.
void solvane_GetJsonLanChannel(const Json::Value &value, uint32_t *out)
{
    if (out != nullptr && value.isString()) {
        *out = solvane_GetLanChannelByName(GetJsonCStringValue(value));
    }
}

void solvane_GetJsonLanChannelOrCommon(const Json::Value &value, uint32_t *out)
{
    if (out == nullptr || !value.isString()) {
        return;
    }
    const char *text = GetJsonCStringValue(value);
    *out = std::strcmp(text, "Common") == 0 ? SOLVANE_LAN_CHANNEL_UNKNOWN : solvane_GetLanChannelByName(text);
}

uint32_t solvane_IsCim(const char *text) { return text != nullptr && std::strcmp(text, "CIM") == 0 ? 1u : 0u; }

uint32_t solvane_ReplaceChar(char *text, char from, char to)
{
    // A NUL as the new character would cut the text, and equal characters would be counted without
    // any change. The 0 returned here is also the result for a text without a match.
    if (text == nullptr || from == to || from == '\0' || to == '\0') {
        CC_ERR("solvane_ReplaceChar: Input param is NULL!");
        return 0;
    }
    uint32_t count = 0;
    // Works in place and keeps the length: "a;b;c" with ';' to ',' becomes "a,b,c" and returns 2.
    for (char *p = text; *p != '\0'; ++p) {
        if (*p == from) {
            *p = to;
            ++count;
        }
    }
    return count;
}

std::string KeepStringHeadAndTail(const std::string &text, uint32_t keep)
{
    // A keep below 3 returns the text uncut, not shortened further.
    if (text.size() <= keep || keep < 3) {
        return text;
    }
    // Integer division makes an odd keep lose one character: "abcdefgh" gives "abgh" for 4 and for
    // 5.
    size_t half = keep / 2;
    return text.substr(0, half) + text.substr(text.size() - half);
}

// Appends to list without clearing it. Empty parts in front or between commas are kept, but a
// trailing comma adds none: "a,,b," yields "a", "" and "b". An empty text adds nothing.
uint32_t SplitStringByComma(const std::string &text, std::vector<std::string> &list)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            list.push_back(text.substr(start));
            break;
        }
        list.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return 0;
}

// Splits at the first '#': "a#b#c" leaves "a" in text and "b#c" in tail. Without a '#' both stay
// as they were.
void SplitStringAtHash(std::string &text, std::string &tail)
{
    size_t hash = text.find('#');
    if (hash == std::string::npos) {
        return;
    }
    // With nothing after the '#' the tail keeps its earlier content, so a caller reusing the
    // string must clear it. The copy has to precede the erase, which removes those characters.
    if (hash + 1 < text.size()) {
        tail = text.substr(hash + 1);
    }
    text.erase(hash);
}

void LocalTimeToStrTime(int64_t seconds, char *out, uint32_t outSize, uint32_t utc)
{
    if (out == nullptr || outSize == 0) {
        return;
    }
    // 64-bit time all the way: no 2038 cut.
    time_t t = static_cast<time_t>(seconds);
    struct tm parts;
    std::memset(&parts, 0, sizeof(parts));
    // On failure out is not written, so it still holds what the caller put there.
    if ((utc != 0 ? gmtime_r(&t, &parts) : localtime_r(&t, &parts)) == nullptr) {
        CC_ERR("DRAV_GmTime error");
        return;
    }
    // tm_year counts from 1900 and tm_mon from 0, so 0 seconds in UTC gives "1970-01-01 00:00".
    // That is 16 characters, which needs a buffer of 17.
    int n = std::snprintf(out, outSize, "%d-%02d-%02d %02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                          parts.tm_mday, parts.tm_hour, parts.tm_min);
    // snprintf returns the full length without the NUL, so n equal to outSize already means a cut.
    // The text is then emptied, and no caller sees a partial time.
    if (n < 0 || static_cast<uint32_t>(n) >= outSize) {
        out[0] = '\0';
        CC_ERR("sprintf_s error, buffer size: %d", static_cast<int>(outSize));
    }
}

uint32_t ConfCtrl_U16ToU32(uint16_t value) { return value; }
