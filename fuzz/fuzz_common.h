// Pieces the push and answer fuzz targets share.
#ifndef FUZZ_COMMON_H
#define FUZZ_COMMON_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "mav_log.h"
#include "solvane_conf_basic.h"
#include "solvane_helper.h"

// Only errors are logged: a run reads millions of texts.
inline void FuzzQuietLog()
{
    static bool quiet = [] {
        MavLogSetLevel(MAV_LOG_ERROR);
        return true;
    }();
    (void)quiet;
}

// The input as one JSON text; false when it is none.
inline bool FuzzParseJson(const uint8_t *data, size_t size, Json::Value *root)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    return SafeParseJson(text.c_str(), root);
}

// Inputs of the targets that cover several parsers: the first byte picks
// one of `kinds` (its value modulo kinds), the rest is the text. False for
// an empty input.
inline bool FuzzSelectorAndText(const uint8_t *data, size_t size, size_t kinds, size_t *kind, std::string *text)
{
    if (size == 0 || kinds == 0) {
        return false;
    }
    *kind = data[0] % kinds;
    text->assign(reinterpret_cast<const char *>(data) + 1, size - 1);
    return true;
}

// The conference record kept from the previous text, or a new one.
inline ConfBasic *FuzzRecord()
{
    ConfBasic *record = solvane_GetUsedConfBasic();
    return record != nullptr ? record : solvane_CreateConfBasic(1);
}

// The answer object under "data", or the whole text when it has none.
inline const Json::Value &FuzzDataOrRoot(const Json::Value &root)
{
    const Json::Value &data = GetJsonMember(root, "data");
    return data.isObject() ? data : root;
}

#endif
