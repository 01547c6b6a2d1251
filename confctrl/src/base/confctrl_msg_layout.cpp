// Reading a delivered message: the bus's header, the module's header, the body.
#include "confctrl_msg_layout.h"

#include "mav_msg.h"

// Readers find the parts by adding these sizes: the module header at byte 88, the body at 88 + 60
// = 148. Padding in either struct would shift both, so the build stops instead.
static_assert(sizeof(ConfCtrlMsgHeader) == CONFCTRL_MSG_HEADER_SIZE, "the message header is fifteen words");
static_assert(sizeof(DravMsgHead) == 88, "the bus delivers behind 88 bytes");

uint32_t CONFCTRL_MSG_GetSeqId(const void *rcvMsg)
{
    return rcvMsg == nullptr ? 0 : static_cast<const DravMsgHead *>(rcvMsg)->seqId;
}

const ConfCtrlMsgHeader *CONFCTRL_MSG_GetHeader(const void *rcvMsg)
{
    // The bus's size counts the bytes behind its own head, so 59 gives null before any header
    // field is read.
    if (rcvMsg == nullptr || static_cast<const DravMsgHead *>(rcvMsg)->size < CONFCTRL_MSG_HEADER_SIZE) {
        return nullptr;
    }
    return reinterpret_cast<const ConfCtrlMsgHeader *>(static_cast<const unsigned char *>(rcvMsg) +
                                                       sizeof(DravMsgHead));
}

uint32_t CONFCTRL_MSG_GetBodyLen(const void *rcvMsg)
{
    const ConfCtrlMsgHeader *h = CONFCTRL_MSG_GetHeader(rcvMsg);
    if (h == nullptr) {
        return 0;
    }
    // Never beyond what the bus actually delivered.
    uint32_t room = static_cast<const DravMsgHead *>(rcvMsg)->size - CONFCTRL_MSG_HEADER_SIZE;
    // The header check above keeps room from wrapping below zero. With size 100, room is 40, and a
    // claimed bodyLen of 64 is cut to 40.
    return h->bodyLen <= room ? h->bodyLen : room;
}

void *CONFCTRL_MSG_GetBody(const void *rcvMsg)
{
    if (CONFCTRL_MSG_GetBodyLen(rcvMsg) == 0) {
        return nullptr;
    }
    return const_cast<unsigned char *>(static_cast<const unsigned char *>(rcvMsg) + sizeof(DravMsgHead) +
                                       CONFCTRL_MSG_HEADER_SIZE);
}
