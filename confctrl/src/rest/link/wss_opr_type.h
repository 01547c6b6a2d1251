/* Operation types of the commands sent on the WebSocket links, and the
 * pending-operation record kept under a message's "sequence". */
#ifndef WSS_OPR_TYPE_H
#define WSS_OPR_TYPE_H

#include <stdint.h>

#include <string>

#include "wss_opr_type_list.h"

/* Every operation type, one enumerator per name of the list. Types the name
 * table has no row for are named after the command they go with. */
#define WSS_OPR_ENUMERATOR(name, value, word, scope, row) WSS_OPR_##name = (value),
enum WssOprTypeNumber : uint32_t {
    WSS_OPR_TYPE_LIST(WSS_OPR_ENUMERATOR)
    /* What a name that is not in the table maps to. */
    WSS_OPR_UNKNOWN = 137,
};
#undef WSS_OPR_ENUMERATOR

/* The word of each type, by its enumerator's suffix: WSS_OPR_WORD(MUTEALL)
 * is "MUTEALL". Command rows take their "type" text from here, so each word
 * is written once, in the list. */
#define WSS_OPR_WORD_TEXT(name, value, word, scope, row) inline constexpr char kWssOprWord_##name[] = word;
WSS_OPR_TYPE_LIST(WSS_OPR_WORD_TEXT)
#undef WSS_OPR_WORD_TEXT
#define WSS_OPR_WORD(name) (kWssOprWord_##name)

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
/* True for the conference-management types (scope MNG in the list). */
bool WssOprIsConfMng(uint32_t oprType);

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
    uint32_t uiSentOn;    /* link kind + 1 of the link the command went out on; 0: none (set by the link) */
};

#endif
