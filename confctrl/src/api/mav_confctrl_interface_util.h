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
#include "confctrl_types.h"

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

// The text fields of an application record (mav_confctrl_interface_texts.cpp).
// A row is count texts of width bytes from offset, or with sub set count
// sub-records of width bytes checked by their own rows.
struct ConfTextTable;
struct ConfTextRow {
    size_t offset;
    size_t width;
    size_t count;
    const ConfTextTable *sub;
};
struct ConfTextTable {
    const ConfTextRow *rows;
    size_t count;
};
// True when each text of the record has its zero within its field.
bool ConfTextsTerminated(const void *record, const ConfTextTable &table);

// The rows of each record an export copies; a record without a row here
// cannot be posted through ConfPostRecord.
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_ACCEPT_CONF_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_ADD_ATTENDEE_WITH_PWD_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_ADD_SUB_BC_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_ANSWER_HELP_INFO *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_ANY_PORT_DETECT_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_ASK_HELP_INFO *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_BC_PURE_SETTING_INFO *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_BOOK_CONF_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_BOOK_CYCLE_CONF_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_CANCEL_CYCLE_CONF_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_CANCEL_SUB_CYCLE_CONF_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_CHANGE_VMR_INFO_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_CHAT_MESSAGE *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_CLIENT_CAPABILITIES *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_CONF_MNG_DETECT_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_CREATE_BC_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_CREATE_CONF_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_CUSTOM_TRANS_ANSWER *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_DELETE_SUB_BC_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_DOC_CREATE_FOLDER_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_DOC_DELETE_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_DOC_OPERATE_RIGHT_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_DOC_QUERY_FILE_LIST_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_GET_CONF_INFO_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_GET_VMR_LIST_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_INVITE_HANGUP_INFO *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_JOIN_CONF_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_JOIN_DEVICE_INFO *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_JOIN_LAN_CHANNEL_REPORT *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_LANGUAGE_CHANNEL_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_LINK_CONF_RANDOM_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_LINK_JOIN_AUTH_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_LOCAL_PROJECTION_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_LOCAL_SUBTITLE *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_MEDIA_QUALITY_STATUS *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_MODIFY_CONF_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_MODIFY_CYCLE_CONF_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_MODIFY_SUB_BC_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_MODIFY_SUB_CYCLE_CONF_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_MOVE_BC_ATTENDEE_INFO *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_MUTE_CONF_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_NET_DETECT_SRVS *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_PANTO_CHAT_CMD *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_PANTO_ROOM_INFO *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_PANTO_TASK_DRIVE *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_PARTICIPANT_IN_CONF_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_PRE_LEAVE_CONF_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_PROXY_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_QUERY_CHAT_MESSAGE *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_QUERY_CONF_INFO_FOR_JOIN_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_REGION_CONTROL_QUERY_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_SINGLE_PORT_DETECT_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_START_PROJECTION_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_SWITCH_ROLE_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_TERMINAL_DEVICE_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_TERMINAL_PUBLIC_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_TERMINAL_PUBLIC_SDK_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_TLS_PARAM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_TTS_JOB *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_USER_TOKEN_PARAM *);
const ConfTextTable &ConfTextsOf(const ConfCtrlIncomingInfo *);
const ConfTextTable &ConfTextsOf(const ConfCtrlWssStartParam *);
const ConfTextTable &ConfTextsOf(const ConfServerParam *);
const ConfTextTable &ConfTextsOf(const WssStartParam *);

// The same for the items of the arrays a record points to.
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_ATTENDEE *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_WAITING_ATTENDEE_ITEM *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_BC_ATTENDEE_ASSIGN *);
const ConfTextTable &ConfTextsOf(const CONFCTRL_S_CHAT_PRIVATE_USER *);

// A record whose text fields do not all end within their widths is refused
// ("param is invalid"): the worker reads them as terminated strings.
template <typename T>
bool ConfRecordTextsOk(const T *record)
{
    if (!ConfTextsTerminated(record, ConfTextsOf(record))) {
        CC_ERR("param is invalid");
        return false;
    }
    return true;
}

// The same for count items of an application array (null: nothing to check).
template <typename T>
bool ConfArrayTextsOk(const T *items, uint32_t count)
{
    for (uint32_t i = 0; items != nullptr && i < count; ++i) {
        if (!ConfRecordTextsOk(&items[i])) {
            return false;
        }
    }
    return true;
}

// Posts a byte copy of an application record once its texts are checked
// (1 when one is not terminated).
template <typename T>
uint32_t ConfPostRecord(uint32_t msgType, uint32_t p1, uint32_t p2, uint32_t p3, const T *record)
{
    if (!ConfRecordTextsOk(record)) {
        return CONF_RESULT_INVALID;
    }
    return CONFCTRL_MSG_PostToWorker(msgType, p1, p2, p3, record, sizeof(*record));
}

#endif
