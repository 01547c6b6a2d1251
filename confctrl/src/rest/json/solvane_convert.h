// Value converters between the servers' names and the application's
// numbers, the fixed name tables, and small string and time helpers. All
// pure: no state between calls.
#ifndef SOLVANE_CONVERT_H
#define SOLVANE_CONVERT_H

#include <stdint.h>

#include <string>
#include <vector>

#include <json/json.h>

#define SOLVANE_LAN_CHANNEL_UNKNOWN 37u
#define SOLVANE_LOGIN_TYPE_UNKNOWN 99u

// "Desktop"/"OpenDesktop" 0 ... "OtherType" 11; anything else 99.
uint32_t solvane_GetClientLoginType(const char *text);

// Language channels: 1 "floor", 2..16 the languages, 17..36 "custom1".."custom20".
// By name: the exact name's code, else 37 ("Common" too).
uint32_t solvane_GetLanChannelByName(const char *name);
// By code: the name, "" for a code outside 1..36.
const char *solvane_GetLanChannelName(uint32_t code);
// Subtitle display codes 0..15 to their wire names, else "".
const char *solvane_GetSubtitleLanName(uint32_t code);
// 0 "Fixed", 1 "VAS", else "".
const char *solvane_GetMultiPicTypeName(uint32_t code);
// The speech service's feed name ("Mandarin", "English", ...) to the record
// code; 0 for a name not listed.
uint32_t GetSubtitleLanguageCode(const std::string &name);

// Media parameters of the join answer (exact comparison of the whole text).
uint32_t GetAudioCodecType(const char *text);  // other: 8
uint32_t GetBandwidthType(const char *text);   // other: 4096
uint32_t GetResolutionType(const char *text);  // other: 6
// A JSON string without regard to case: "RTC" 1, "RTC2" 5; else 0.
uint32_t GetConfModeType(const Json::Value &value);

// 0 "used", 1 "updated", 2 "created", 3 "shared"; else "".
const char *DocRightTypeToString(uint32_t type);
// 0 "guest", 1 "chair", 2 "audience"; else "".
const char *ConfRoleToString(uint32_t role);

// JSON enumerations: *out is set only for a string member with a listed text.
void solvane_GetJsonAiDigitalType(const Json::Value &value, uint32_t *out);  // PUBLIC 1, PRIVATE 2, LOCAL 3
void solvane_GetJsonInterpreterType(const Json::Value &value, uint32_t *out); // MANUAL 0, AI 1
// Any string: its channel code (37 when unknown).
void solvane_GetJsonLanChannel(const Json::Value &value, uint32_t *out);
// "Common" 37, any other string its channel code.
void solvane_GetJsonLanChannelOrCommon(const Json::Value &value, uint32_t *out);
// 1 when text is exactly "CIM".
uint32_t solvane_IsCim(const char *text);

// Replaces every from by to; returns how many. 0 for a null text, from ==
// to, or a 0 character.
uint32_t solvane_ReplaceChar(char *text, char from, char to);
// The first keep/2 and the last keep/2 characters when text is longer than
// keep and keep >= 3; else text itself.
std::string KeepStringHeadAndTail(const std::string &text, uint32_t keep);
// Appends the pieces between commas; no empty piece for a trailing comma.
uint32_t SplitStringByComma(const std::string &text, std::vector<std::string> &list);
// text keeps the part before the first "#"; tail receives the rest when
// there is one. Without "#" both stay.
void SplitStringAtHash(std::string &text, std::string &tail);
// "%d-%02d-%02d %02d:%02d" of a time in seconds, UTC when utc is non-zero,
// else local time. Nothing is written when the conversion fails.
void LocalTimeToStrTime(int64_t seconds, char *out, uint32_t outSize, uint32_t utc);
uint32_t ConfCtrl_U16ToU32(uint16_t value);

#endif
