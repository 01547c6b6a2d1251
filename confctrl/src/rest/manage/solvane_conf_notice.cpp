/*
 * Copies the members of a notice that are present with the expected type into the record; one that
 * is absent or of another type leaves its field as it was, so the caller must pass an initialised
 * record.
 */
#include "solvane_conf_notice.h"

#include "confctrl_log.h"
#include "solvane_helper.h"

uint32_t JsonParseZunConfNoticeNotify(uint32_t subEvent, const Json::Value &data, SolvaneConfNoticeRecord *record)
{
    if (record == nullptr) {
        return 1;
    }
    record->subEvent = subEvent;
    uint32_t failed = 0;
    const Json::Value &url = GetJsonMember(data, "event_url");
    if (url.isString()) {
        // Adds 1 when the text does not fit, so two long texts return 2; a return of 1 also stands
        // for a null record.
        failed += CopyJsonCStringValue(record->eventUrl, sizeof(record->eventUrl), url) != 0 ? 1u : 0u;
        CC_LOG_PRIV(MAV_LOG_INFO, "eventUrl = %s", record->eventUrl);
    }
    const Json::Value &task = GetJsonMember(data, "corp_subtask_id");
    if (task.isString()) {
        failed += CopyJsonCStringValue(record->corpSubtaskId, sizeof(record->corpSubtaskId), task) != 0 ? 1u : 0u;
        CC_INFO("corp_subtask_id = %s", record->corpSubtaskId);
    }
    const Json::Value &end = GetJsonMember(data, "end_time");
    if (end.isNumeric()) {
        record->endTime = GetJsonUInt64Value(end, record->endTime);
        CC_INFO("end_time = %llu", static_cast<unsigned long long>(record->endTime));
    }
    if (failed != 0) {
        CC_ERR("secure func return err:%u", failed);
    }
    return failed;
}
