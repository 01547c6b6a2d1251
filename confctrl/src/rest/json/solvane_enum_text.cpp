// Enumeration texts, one constant table per enumeration.
#include "solvane_enum_text.h"

#include <cstring>

namespace {

// One row of a two-way table. The text side is compared as a whole, and the rows are searched from
// the top, so if a text or a value appeared twice the earlier row would win.
struct TextValue {
    const char *text;
    uint32_t value;
};

// N is deduced from the array itself, so a table can grow without a length to keep in step. The
// search is linear and exact: "Free" does not match "FREE" and gives other.
template <size_t N>
uint32_t ValueOf(const TextValue (&table)[N], const std::string &text, uint32_t other)
{
    for (const TextValue &row : table) {
        if (text == row.text) {  // whole text, same bytes
            return row.value;
        }
    }
    return other;
}

// Read in both directions, so each number must stay unique for a value to survive the trip to text
// and back.
constexpr TextValue kAttendeeTypes[] = {
    {"normal", 0},       {"telepresence", 1}, {"terminal", 2}, {"outside", 3},
    {"customnumber", 4}, {"mobile", 5},       {"anonymous", 6}, {"telephone", 7},
    {"board", 8},        {"quorlin", 9},      {"mirandel", 10}, {"corvexc", 11},
};

constexpr TextValue kMultiPicModes[] = {{"FREE", 0}, {"FIXED", 1}, {"ROLLCALL", 2}, {"BROADCAST", 3}};

constexpr TextValue kDocActions[] = {{"NOOP", 1}, {"DELETE", 0}, {"REUPLOAD", 2}, {"REQUERY", 3}};

constexpr TextValue kImageAuditResults[] = {
    {"ACCEPT", 1},           {"DUBIOUS", 2},  {"VALIDATE", 3},             {"REJECT", 0},
    {"IMAGE_FORMAT_ERROR", 4}, {"IMAGE_SIZE_ERROR", 5}, {"AUDITING", 6}, {"IMAGE_DOWNLOAD_ERROR", 7},
    {"AUDIT_FAIL", 8},
};

struct MediaWord {
    uint32_t bit;
    const char *word;
};
// The row order is the order of the words in the joined text, so moving a row changes what
// solvane_ConvMediaTypesToStr returns.
constexpr MediaWord kMediaWords[] = {
    {SOLVANE_MEDIA_VOICE, "Voice"},
    {SOLVANE_MEDIA_VIDEO, "Video"},
    {SOLVANE_MEDIA_HDVIDEO, "HDVideo"},
    {SOLVANE_MEDIA_DATA, "Data"},
};

struct CodeReason {
    uint32_t code;
    uint32_t reason;
};
// 1110760277 has ten digits: kept as the servers send it.
constexpr CodeReason kInviteReasons[] = {
    {111072504, 1},  {111076001, 2},  {111076002, 2},  {111076010, 3},  {111076003, 4},   {111076015, 4},
    {111076004, 5},  {111076005, 6},  {111076006, 7},  {111076007, 8},  {111076008, 9},   {111076009, 10},
    {111076011, 11}, {111076012, 12}, {111076014, 13}, {111076016, 14}, {111076017, 15},  {111076018, 15},
    {111076019, 15}, {1110760277, 16}, {111070123, 17}, {111076099, 18}, {111072521, 19}, {111072532, 20},
    {112051001, 21}, {112051002, 22},
};
// One above the highest reason in the table; a new reason there must not reuse it.
constexpr uint32_t kInviteReasonOther = 23;

}  // namespace

std::string solvane_ConvAttendeeTypeToStr(uint32_t type)
{
    for (const TextValue &row : kAttendeeTypes) {
        if (row.value == type) {
            return row.text;
        }
    }
    // Pairs with the fallback 0 of solvane_ConvAttendeeTypeToValue, which is the number of
    // "normal".
    return "normal";
}

uint32_t solvane_ConvAttendeeTypeToValue(std::string text) { return ValueOf(kAttendeeTypes, text, 0); }

uint32_t solvane_ConvMultiPicModeToValue(std::string text) { return ValueOf(kMultiPicModes, text, 0); }

std::string solvane_ConvMediaTypesToStr(uint32_t mediaTypes)
{
    std::string out;
    for (const MediaWord &w : kMediaWords) {
        // A bit without a row is dropped without notice: 5 gives "Voice,HDVideo", while 8 alone
        // gives an empty text.
        if ((mediaTypes & w.bit) != 0) {
            if (!out.empty()) {
                out += ",";
            }
            out += w.word;
        }
    }
    return out;
}

// Searches for words instead of splitting at commas, so order and separators do not matter:
// "Data,Voice" gives 16 | 1 = 17. A text with none of the words gives 0.
uint32_t solvane_ConvMediaTypesToValue(std::string text)
{
    uint32_t value = 0;
    if (text.find("Data") != std::string::npos) {
        value |= SOLVANE_MEDIA_DATA;
    }
    // "HDVideo" contains "Video", so the longer word has to be tested first; otherwise it would
    // also set the plain video bit. A text naming both, such as "Video,HDVideo", yields only 4.
    if (text.find("HDVideo") != std::string::npos) {
        value |= SOLVANE_MEDIA_HDVIDEO;
    } else if (text.find("Video") != std::string::npos) {
        value |= SOLVANE_MEDIA_VIDEO;
    }
    if (text.find("Voice") != std::string::npos) {
        value |= SOLVANE_MEDIA_VOICE;
    }
    return value;
}

uint32_t solvane_ConvDocActionToValue(const std::string &text) { return ValueOf(kDocActions, text, 0); }

uint32_t solvane_ConvImageAuditResultToValue(const std::string &text) { return ValueOf(kImageAuditResults, text, 0); }

// Several codes may share one reason, for example 111076017, 111076018 and 111076019 all give 15,
// so the mapping cannot be reversed.
uint32_t solvane_ConvInviteResultCode(uint32_t code)
{
    for (const CodeReason &row : kInviteReasons) {
        if (row.code == code) {
            return row.reason;
        }
    }
    return kInviteReasonOther;
}

std::string solvane_ConvEnableToStr(uint32_t value) { return value == 1 ? "enable" : "disable"; }

bool solvane_IsEnableStr(const std::string &text) { return text == "enable"; }

uint32_t solvane_ConvServerMultiPicToValue(uint32_t value)
{
    // The numbers part ways after 2: 4 becomes 3, and an incoming 3 falls to the default 0.
    switch (value) {
        case 1: return 1;
        case 2: return 2;
        case 4: return 3;
        default: return 0;
    }
}

// Success is told by the return value, not by *state, because 0 is itself a valid state
// ("Schedule"). The comparison is case-sensitive.
uint32_t solvane_parseConfState(const char *word, uint32_t *state)
{
    /* Columns: word, state number. */
    static const struct {
        const char *word;
        uint32_t state;
    } kStates[] = {{"Schedule", 0}, {"Creating", 1}, {"Created", 2}, {"Conclude", 3}};
    if (word == nullptr || state == nullptr) {
        return 0;
    }
    for (const auto &s : kStates) {
        if (strcmp(word, s.word) == 0) {
            *state = s.state;
            return 1;
        }
    }
    return 0;
}
