/* The record an account-level conference notice fills from the "data"
 * object of its message; the notification handler posts it. */
#ifndef SOLVANE_CONF_NOTICE_H
#define SOLVANE_CONF_NOTICE_H

#include <stdint.h>

#include <json/json.h>

#include "confctrl_types_service_ai.h"

/* The record is the public body of the notice's event. */
typedef CONFCTRL_S_CONF_NOTICE_PUSH SolvaneConfNoticeRecord;

/* Stores subEvent and whatever of "event_url", "corp_subtask_id" and
 * "end_time" the data holds in their types; returns the number of texts
 * that did not fit (left empty). */
uint32_t JsonParseZunConfNoticeNotify(uint32_t subEvent, const Json::Value &data, SolvaneConfNoticeRecord *record);

#endif
