/* Message bus: named queues, one thread each. Messages are delivered to the
 * procedure registered for the receiver's procedure id, one at a time, in
 * posting order (FIFO). Queues are bounded; a full queue refuses a post
 * rather than block the poster.
 *
 * A delivered message (and a synchronous reply) is laid out as an 88-byte
 * header of the bus (DravMsgHead, the sequence id in its second word)
 * followed by the sender's bytes. The bus copies every message it accepts and
 * wipes its copies once they are delivered or dropped. The sender's bytes
 * start on malloc's alignment; for a message sent in two parts
 * (DRAV_MSG_AsynSendParts) with a head of a multiple of four bytes, the
 * second part does, so a receiver may read a body as a record in place.
 * Small messages are built in buffers the receiving queue keeps from
 * earlier deliveries (wiped, and bounded per queue). */
#ifndef MAV_MSG_H
#define MAV_MSG_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define DRAV_MSG_NAME_LEN 32u      /* queue names: at most 31 characters */
#define DRAV_MSG_MAX_SIZE 65536u   /* largest message the bus copies */
#define DRAV_MSG_HEAD_SIZE 88u

/* Results of the bus calls. */
#define DRAV_MSG_OK 0u
#define DRAV_MSG_ERR_PARAM 0x4D530001u     /* null or over-long name, bad size */
#define DRAV_MSG_ERR_NO_QUEUE 0x4D530002u  /* no such queue, or it is closing */
#define DRAV_MSG_ERR_EXISTS 0x4D530003u    /* a queue of that name exists */
#define DRAV_MSG_ERR_FULL 0x4D530004u      /* the queue holds its maximum */
#define DRAV_MSG_ERR_NO_MEM 0x4D530005u
#define DRAV_MSG_ERR_TIMEOUT 0x4D530006u   /* no answer within the time-out */
#define DRAV_MSG_ERR_NO_PROC 0x4D530007u   /* no procedure for that id */
#define DRAV_MSG_ERR_SELF 0x4D530008u      /* synchronous send to the caller's own queue */
#define DRAV_MSG_ERR_NOT_SYNC 0x4D530009u  /* reply to a message nobody waits for */
#define DRAV_MSG_ERR_THREAD 0x4D53000Au    /* the queue thread could not start */

/* Queue states of DRAV_MSG_GetStatus. */
#define DRAV_MSG_STATUS_NONE 0u
#define DRAV_MSG_STATUS_CLOSING 1u
#define DRAV_MSG_STATUS_RUNNING 2u

typedef struct {
    uint32_t magic;                   /* DRAV_MSG_MAGIC */
    uint32_t seqId;                   /* given by the sender */
    uint32_t size;                    /* bytes after this header */
    uint32_t senderPid;
    uint32_t receiverPid;
    uint32_t flags;                   /* DRAV_MSG_FLAG_* */
    char sender[DRAV_MSG_NAME_LEN];
    char receiver[DRAV_MSG_NAME_LEN];
} DravMsgHead;

#define DRAV_MSG_MAGIC 0x4D534731u
#define DRAV_MSG_FLAG_SYNC 1u   /* a synchronous request: someone waits */
#define DRAV_MSG_FLAG_REPLY 2u  /* a reply handed back by DRAV_MSG_SynSend */

/* A queue's procedure, called on the queue's thread with the delivered
 * message; the buffer is the bus's and is gone once the procedure returns. */
typedef uint32_t (*DravMsgProc)(void *rcvMsg);

/* Creates the queue and starts its thread; returns once the thread runs.
 * maxMsgs bounds the messages waiting in the queue (0: 65535); stackKb is a
 * hint kept for the callers' sake and not used on Linux. */
uint32_t DRAV_MSG_Init(const char *name, uint32_t maxMsgs, uint32_t stackKb);
uint32_t DRAV_MSG_GetStatus(const char *name);
/* Registers (or replaces) the procedure for pid on the queue. */
uint32_t DRAV_MSG_RegisterMIDByName(const char *name, uint32_t pid, DravMsgProc proc);
/* Copies msg and queues it for receiver/receiverPid. mode is accepted for the
 * callers' sake (every message is queued the same way). */
uint32_t DRAV_MSG_AsynSend(const void *msg, uint32_t size, const char *sender, uint32_t senderPid,
                           const char *receiver, uint32_t receiverPid, uint32_t mode, uint32_t seqId);
/* The same for a message of size bytes made of two parts: head at its start,
 * body right behind it, the rest (size - headSize - bodySize) zero. Built in
 * the one buffer the receiver gets, so a sender needs no copy of its own. */
uint32_t DRAV_MSG_AsynSendParts(const void *head, uint32_t headSize, const void *body, uint32_t bodySize,
                                uint32_t size, const char *sender, uint32_t senderPid, const char *receiver,
                                uint32_t receiverPid, uint32_t mode, uint32_t seqId);
/* Copies msg, queues it and waits. Returns DRAV_MSG_OK once the receiver's
 * procedure has returned: *reply is then the reply it sent with
 * DRAV_MSG_SendResp (release it with DRAV_MSG_SynRespFree), or null when it
 * sent none. DRAV_MSG_ERR_TIMEOUT (and a null *reply) when the procedure has
 * not returned within timeoutMs. Refused with DRAV_MSG_ERR_SELF on the
 * receiving queue's own thread, which would wait for itself. */
uint32_t DRAV_MSG_SynSend(const void *msg, uint32_t size, const char *sender, uint32_t senderPid,
                          const char *receiver, uint32_t receiverPid, uint32_t timeoutMs, void **reply,
                          uint32_t seqId);
/* Answers a synchronous request while its procedure runs (rcvRequest is the
 * delivered message). Only the first reply counts. */
uint32_t DRAV_MSG_SendResp(const void *rcvRequest, const void *reply, uint32_t size, uint32_t responderPid);
/* Wipes and frees a reply; null is ignored. */
void DRAV_MSG_SynRespFree(void *reply);
/* Never 0. */
uint32_t DRAV_MSG_GenSeqId(void);
/* Refuses new messages, delivers every message already queued, then stops
 * the thread and forgets the queue. From the queue's own thread it returns at
 * once and the thread ends after draining. */
uint32_t DRAV_MSG_DestroyByName(const char *name);

#ifdef __cplusplus
}
#endif

#endif
