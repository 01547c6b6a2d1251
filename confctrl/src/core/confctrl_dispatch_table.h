/* The worker's message table: one constant row per message type. */
#ifndef CONFCTRL_DISPATCH_TABLE_H
#define CONFCTRL_DISPATCH_TABLE_H

#include <stdint.h>

#include "confctrl_msg_row.h"

/* Message types run below this bound. */
#define CONFCTRL_MSG_TYPE_BOUND 238u

/* The row of a type, or null when it has none. O(1). */
const ConfCtrlMsgMapEntry *CONFCTRL_MSG_FindEntry(uint32_t msgType);
/* The whole table, in type order, and its row count (227: the 226 types
 * up to 235 and the module's own list refresh after the closing type). */
const ConfCtrlMsgMapEntry *CONFCTRL_MSG_GetTable(uint32_t *count);

/* Test seam: dispatch through these rows instead of the module's table
 * (looked up by msgType). Null restores the module's table. Set it while no
 * message is in flight; rows must outlive their use. */
void CONFCTRL_DispatchUseTableForTest(const ConfCtrlMsgMapEntry *rows, uint32_t count);

#endif
