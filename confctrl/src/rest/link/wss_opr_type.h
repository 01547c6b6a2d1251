/* Operation types of the commands sent on the WebSocket links, and the
 * pending-operation record kept under a message's "sequence". */
#ifndef WSS_OPR_TYPE_H
#define WSS_OPR_TYPE_H

#include <stdint.h>

#include <string>

/* Numbers the module's own code refers to; every other number is only
 * looked up in the table. */
enum WssOprTypeNumber : uint32_t {
    WSS_OPR_CREATECONF = 10,
    WSS_OPR_JOIN_RTC_CONF = 24,
    WSS_OPR_MUTESELF = 30,
    WSS_OPR_SEND_MESSAGE = 106,
    WSS_OPR_CREATESIMPLECONF = 125,
    /* What a name that is not in the table maps to. */
    WSS_OPR_UNKNOWN = 137,
};

/* Name printed for a number that is not in the table. */
#define WSS_OPR_UNKNOWN_NAME "UNKNOW OPR"

/* One row of the operation-type table. */
struct OprTypeNameEntry {
    uint32_t oprType;
    const char *name;
};

/* The table itself, in its fixed order, and its row count. */
const OprTypeNameEntry *WssOprTypeTable(uint32_t *count);

/* Type of the first row with exactly this name (case-sensitive);
 * WSS_OPR_UNKNOWN for a null or unknown name. */
uint32_t WssGetOprTypeByName(const char *name);
uint32_t WssGetOprTypeByName(const std::string &name);
/* Name of the first row with this type; WSS_OPR_UNKNOWN_NAME when none.
 * Never null; the text is static. */
const char *WssGetOprNameByType(uint32_t oprType);

/* Size of the chat block that a SEND_MESSAGE record owns. */
#define OPR_CHAT_BODY_SIZE 272u

/* The pending state of one sent command, filled by its sender (zeroed first)
 * and kept by value under the message's "sequence" until its answer, its
 * removal or its expiry. */
struct OprParam {
    uint32_t oprType;     /* operation type (table above) */
    uint32_t uiHandle;    /* conference handle of the command */
    uint32_t uiParam1;    /* handed back with the result */
    uint32_t uiParam2;
    char acExtra[128];    /* text handed back with the result (a participant id) */
    char acConfId[16];    /* conference id of a management request */
    uint32_t uiTimeout;   /* seconds left; 0 when stored means 10 */
    uint32_t bFailedRetry; /* non-zero: an expiry is not reported to the owner */
    void *pChatBody;      /* SEND_MESSAGE only: OPR_CHAT_BODY_SIZE heap bytes owned by the record */
};

#endif
