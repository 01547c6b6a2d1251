// JSON access helpers: one guarded parse entry and typed getters that check
// a member's type before converting it, so that no server answer (missing
// or mistyped members, a scalar where an object was expected) can throw on
// the worker thread. A member of the wrong type reads as absent.
//
// Numbers follow one rule: a number the wanted type cannot hold exactly (out
// of its range, negative for an unsigned type, or with a fraction for an
// integer type) reads as absent (the caller's default) and is logged once
// per read ("json number out of range"); it is never clamped. Only these
// helpers call the library's as...() conversions, each right after the
// matching type and range test.
#ifndef SOLVANE_HELPER_H
#define SOLVANE_HELPER_H

#include <stdint.h>

#include <string>

#include <json/json.h>

// True only when text parses and its root is an object or an array. Never
// throws; a null text, a parse error or a scalar root give false.
bool SafeParseJson(const char *text, Json::Value *root);

// Safe indexing: a shared null value when obj is not an object or lacks
// the key, when arr is not an array or the index is past its end.
const Json::Value &GetJsonMember(const Json::Value &obj, const char *key);
const Json::Value &GetJsonArrayItem(const Json::Value &arr, Json::ArrayIndex index);
// Several members in one pass over obj: out[i] is the member named keys[i],
// or the shared null value as GetJsonMember gives it. For the few members
// of every item of a long list.
void GetJsonMembers(const Json::Value &obj, const char *const *keys, size_t count, const Json::Value **out);
// The number of items of an array, 0 for any other value.
Json::ArrayIndex GetJsonArraySize(const Json::Value &arr);

// When value is a string: copies it into dest (destSize bytes with the NUL)
// and returns the copy's result; a text that does not fit leaves dest empty
// and returns non-zero. Any other value: returns 0, dest untouched. Callers
// sum the results of one parse and log the sum once ("secure func return
// err:%u").
uint32_t CopyJsonCStringValue(char *dest, uint32_t destSize, const Json::Value &value);

bool GetJsonBoolValue(const Json::Value &value, bool defVal);
// The text of a string, else "" (never null). Valid while value lives.
const char *GetJsonCStringValue(const Json::Value &value);
std::string GetJsonStdString(const Json::Value &value);
// The number when it is representable in the type (an integral floating
// value counts), else defVal; a number out of range is logged.
int32_t GetJsonIntValue(const Json::Value &value, int32_t defVal);
uint32_t GetJsonUIntValue(const Json::Value &value, uint32_t defVal);
int64_t GetJsonInt64Value(const Json::Value &value, int64_t defVal);
uint64_t GetJsonUInt64Value(const Json::Value &value, uint64_t defVal);
// Any number as a double, else defVal.
double GetJsonDoubleValue(const Json::Value &value, double defVal);
// An unsigned number, else 1 or 0 for a boolean, else defVal.
uint32_t GetJsonUIntOrBoolValue(const Json::Value &value, uint32_t defVal);
// DRAV_StrToInt32 of a string's text; 414100026 when value is not a string.
int32_t GetJsonIntFromString(const Json::Value &value);
// The same with the number in *out: 0, or 414100026 (out untouched) when
// value is not a string.
uint32_t GetJsonIntFromString(const Json::Value &value, int32_t *out);

// Overwrites a string value's own buffer in place (a secret must not stay
// in freed memory); any other value is left alone.
void WipeJsonString(const Json::Value &value);
// The same for every secret member (tokens, passwords) of an object or
// array, nested ones included.
void WipeJsonSecrets(Json::Value *data);

#endif
