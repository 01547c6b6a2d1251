/*
 * Turns a JSON array of language names into an array held in the conference status, one for speech
 * and one for subtitles. The two entry points only choose which pointer and count to replace;
 * ReplaceLangs does the work and keeps that pair in step.
 */
#include "solvane_subtitle_lang.h"

#include <cstring>

#include "confctrl_log.h"
#include "mav_os_adapter.h"
#include "solvane_convert.h"
#include "solvane_helper.h"

namespace {

void ReplaceLangs(CONFCTRL_S_LANGUAGE_CHANNEL **list, uint32_t *count, const Json::Value &langs)
{
    void *old = *list;
    DRAV_MemFreeSetNullD(&old);
    *list = nullptr;
    *count = 0;
    // List and count are already cleared here, so the early returns below leave a consistent empty
    // list.
    const Json::ArrayIndex n = GetJsonArraySize(langs);
    if (n == 0) {
        return;
    }
    const size_t bytes = static_cast<size_t>(n) * sizeof(CONFCTRL_S_LANGUAGE_CHANNEL);
    auto *arr = static_cast<CONFCTRL_S_LANGUAGE_CHANNEL *>(DRAV_MemMallocD(bytes));
    if (arr == nullptr) {
        CC_ERR("alloc memory error!");
        return;
    }
    // Elements that are not text are skipped, not removed, and rely on this zero fill: for "a", 5,
    // "b" the count is 3 and arr[1] stays zero.
    std::memset(arr, 0, bytes);
    uint32_t errs = 0;
    for (Json::ArrayIndex i = 0; i < n; ++i) {
        const Json::Value &item = GetJsonArrayItem(langs, i);
        if (!item.isString()) {
            continue;
        }
        arr[i].languageCode = solvane_GetLanChannelByName(GetJsonCStringValue(item));
        errs += CopyJsonCStringValue(arr[i].languageName, sizeof(arr[i].languageName), item);
        errs += CopyJsonCStringValue(arr[i].abbreviation, sizeof(arr[i].abbreviation), item);
    }
    if (errs != 0) {
        CC_ERR("secure func return err:%u", errs);
    }
    *list = arr;
    *count = n;
}

}  // namespace

void solvane_OnRecvAsrLang(ConfBasic *record, const Json::Value &langs)
{
    if (record == nullptr) {
        return;
    }
    ReplaceLangs(&record->status.srcLanguages, &record->status.srcLanguageCount, langs);
}

void solvane_OnRecvRealTimeSubtitleLang(ConfBasic *record, const Json::Value &langs)
{
    if (record == nullptr) {
        return;
    }
    ReplaceLangs(&record->status.dstLanguages, &record->status.dstLanguageCount, langs);
}
