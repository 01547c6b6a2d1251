// Shared steps of the conference and attendee request exports: null tests,
// text bodies, bounded copies into fixed fields, masking and wiping.
#ifndef MAV_CONFCTRL_INTERFACE_CONF_UTIL_H
#define MAV_CONFCTRL_INTERFACE_CONF_UTIL_H

#include <stddef.h>
#include <stdint.h>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"

// Content that fails an export's own check.
constexpr uint32_t CONF_RESULT_INVALID = 1;

// A null required pointer: logged with its label, 414100002.
#define CONF_CHECK_NULL(ptr, label)                                                                                  \
    do {                                                                                                             \
        if ((ptr) == nullptr) {                                                                                      \
            CC_ERR("%s:[null]", (label));                                                                            \
            return CONFCTRL_ERR_PARAM;                                                                               \
        }                                                                                                            \
    } while (0)

// The same test for the exports that refuse without a log line.
#define CONF_CHECK_NULL_QUIET(ptr)                                                                                   \
    do {                                                                                                             \
        if ((ptr) == nullptr) {                                                                                      \
            return CONFCTRL_ERR_PARAM;                                                                               \
        }                                                                                                            \
    } while (0)

// Posts a required text with its terminating zero; a text too long for one
// message is refused with 1, never cut.
uint32_t ConfPostText(uint32_t msgType, uint32_t p1, uint32_t p2, uint32_t p3, const char *text);

// Bounded copy of src into dst[cap]; a text that does not fit is logged
// ("secure func return err:%d") and false is returned (dst stays empty).
bool ConfCopyText(char *dst, size_t cap, const char *src);

// Registers a text that identifies a person with the log masking (mode 0
// numbers, 2 names) before a line shows it; reads at most cap bytes.
void ConfMaskWord(const char *word, size_t cap, int mode);

// A fixed character field of an application record for "%.*s": never read
// past the field, terminated or not.
#define CONF_FIELD(f) static_cast<int>(sizeof(f)), (f)

// Overwrites size bytes with zeros (bodies that held passwords or names).
void ConfWipe(void *p, size_t size);

// Synchronous creation of a conference handle; param1: 1 for an RTC record.
uint32_t ConfCreateHandle(uint32_t isRtc, uint32_t *handle);

#endif
