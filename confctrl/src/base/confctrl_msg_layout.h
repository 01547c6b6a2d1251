/* The layout of a message on the bus as the module writes and reads it:
 * the bus's own 88-byte header (second word = sequence id), then
 * ConfCtrlMsgHeader, then the body. The posting layer and the queue
 * procedures both read messages through these. */
#ifndef CONFCTRL_MSG_LAYOUT_H
#define CONFCTRL_MSG_LAYOUT_H

#include <stdint.h>

#define CONFCTRL_MSG_HEADER_SIZE 60u

/* The header handed to the bus: fifteen little-endian 32-bit words, the body
 * from byte 60. */
typedef struct {
    uint32_t ulMsgID;
    uint32_t reserved1;
    uint32_t reserved2;
    uint32_t ulResult;
    uint32_t tag1;
    uint32_t len1;
    uint32_t ulParam1;
    uint32_t tag2;
    uint32_t len2;
    uint32_t ulParam2;
    uint32_t tag3;
    uint32_t len3;
    uint32_t ulParam3;
    uint32_t bodyTag;
    uint32_t bodyLen;
} ConfCtrlMsgHeader;

/* A delivered message. These read it. */
uint32_t CONFCTRL_MSG_GetSeqId(const void *rcvMsg);
const ConfCtrlMsgHeader *CONFCTRL_MSG_GetHeader(const void *rcvMsg);
/* Null when the body length is 0. */
void *CONFCTRL_MSG_GetBody(const void *rcvMsg);
uint32_t CONFCTRL_MSG_GetBodyLen(const void *rcvMsg);

#endif
