// Shared steps of the request exports of the sharing and service families:
// the null test, text bodies and masking of personal texts.
#ifndef MAV_CONFCTRL_INTERFACE_SERVICE_UTIL_H
#define MAV_CONFCTRL_INTERFACE_SERVICE_UTIL_H

#include <stdint.h>
#include <stddef.h>
#include <string.h>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "confctrl_msg.h"
#include "confctrl_msg_types.h"

// A null required pointer: logged with its label, 414100002.
#define SVC_CHECK_NULL(ptr, label)                                                                                   \
    do {                                                                                                             \
        if ((ptr) == nullptr) {                                                                                      \
            CC_ERR("%s:[null]", (label));                                                                            \
            return CONFCTRL_ERR_PARAM;                                                                               \
        }                                                                                                            \
    } while (0)

// Content that fails an export's own check.
constexpr uint32_t SVC_RESULT_INVALID = 1;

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

// Registers a text that identifies a person with the log masking (mode 0
// numbers, 2 names) before a line shows it.
void SvcMaskWord(const char *word, int mode);

#endif
