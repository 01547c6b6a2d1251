// Shared steps of the request exports of every family: null tests, text
// bodies, bounded copies into fixed fields, masking and wiping.
#ifndef MAV_CONFCTRL_INTERFACE_UTIL_H
#define MAV_CONFCTRL_INTERFACE_UTIL_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"
#include "confctrl_toolbox.h"

// Content that fails an export's own check.
constexpr uint32_t CONF_RESULT_INVALID = 1;
constexpr uint32_t SVC_RESULT_INVALID = CONF_RESULT_INVALID;

// A null required pointer: logged with its label, 414100002.
#define CONF_CHECK_NULL(ptr, label)                                                                                  \
    do {                                                                                                             \
        if ((ptr) == nullptr) {                                                                                      \
            CC_ERR("%s:[null]", (label));                                                                            \
            return CONFCTRL_ERR_PARAM;                                                                               \
        }                                                                                                            \
    } while (0)
#define SVC_CHECK_NULL(ptr, label) CONF_CHECK_NULL(ptr, label)

// The same test for the exports that refuse without a log line.
#define CONF_CHECK_NULL_QUIET(ptr)                                                                                   \
    do {                                                                                                             \
        if ((ptr) == nullptr) {                                                                                      \
            return CONFCTRL_ERR_PARAM;                                                                               \
        }                                                                                                            \
    } while (0)

// Largest body a message can carry.
constexpr uint32_t SVC_MAX_BODY_LEN = CONFCTRL_MSG_MAX_SIZE - CONFCTRL_MSG_HEADER_SIZE - 4u;

// Length of a text body with its terminating zero; 0 for a null text, and
// false when the text cannot travel whole in one message.
inline bool SvcTextBodyLen(const char *text, uint32_t *len)
{
    if (text == nullptr) {
        *len = 0;
        return true;
    }
    size_t n = strnlen(text, SVC_MAX_BODY_LEN);
    if (n >= SVC_MAX_BODY_LEN) {
        return false;
    }
    *len = static_cast<uint32_t>(n + 1);
    return true;
}

// Posts a required text with its terminating zero; a text too long for one
// message is refused with 1, never cut.
uint32_t ConfPostText(uint32_t msgType, uint32_t p1, uint32_t p2, uint32_t p3, const char *text);

// Posts a text with its terminating zero (a null text as an empty body); a
// text too long for one message is refused, never cut.
#define SVC_POST_TEXT(type, p1, p2, p3, text)                                                                        \
    do {                                                                                                             \
        uint32_t svcLen_ = 0;                                                                                        \
        if (!SvcTextBodyLen((text), &svcLen_)) {                                                                     \
            CC_ERR("param is invalid");                                                                              \
            return SVC_RESULT_INVALID;                                                                               \
        }                                                                                                            \
        return CONFCTRL_MSG_PostToWorker((type), (p1), (p2), (p3), (text), svcLen_);                                 \
    } while (0)

// Bounded copy of src into dst[cap]; a text that does not fit is logged
// ("secure func return err:%d") and false is returned (dst stays empty).
bool ConfCopyText(char *dst, size_t cap, const char *src);

// Registers a text that identifies a person with the log masking (mode 0
// numbers, 2 names) before a line shows it; reads at most cap bytes.
void ConfMaskWord(const char *word, size_t cap, int mode);
// The same for a terminated text of any length.
// Bounded like the module's number texts (256 bytes with the zero); a longer
// text is still masked on its private line.
inline void SvcMaskWord(const char *word, int mode) { ConfMaskWord(word, 256, mode); }

// A fixed character field of an application record for "%.*s": never read
// past the field, terminated or not.
#define CONF_FIELD(f) static_cast<int>(sizeof(f)), (f)

// Overwrites size bytes with zeros (bodies that held passwords or names).
inline void ConfWipe(void *p, size_t size) { solvane_WipeBytes(p, size); }

// Synchronous creation of a conference handle; param1: 1 for an RTC record.
uint32_t ConfCreateHandle(uint32_t isRtc, uint32_t *handle);

#endif
