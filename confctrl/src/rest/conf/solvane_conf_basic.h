/* The conference record store: the one conference the module is in or
 * joining, kept in a single slot, with its handle, look-ups and destruction.
 * The record is read and written on the worker thread only. */
#ifndef SOLVANE_CONF_BASIC_H
#define SOLVANE_CONF_BASIC_H

#include <stdint.h>

#include <vector>

#include "confctrl_types_conf_status.h"
#include "solvane_conf_record.h"

/* Handles are random values masked with this: bit 31 clear and the low byte,
 * the slot index, 0. A handle is never 0 (0 means "no handle"). */
#define CONF_BASIC_HANDLE_MASK 0x7fffff00u

/* Lifetime of a conference token when the server gives none (seconds). */
#define CONF_BASIC_DEFAULT_TOKEN_EXPIRE 1800u

/* "None" for the wanted and reported mute and camera states. */
#define CONF_BASIC_STATE_NONE 0xFFFFFFFFu

/* Destroying a handle that cannot name a slot. */
#define CONFCTRL_ERR_INVALID_HANDLE 414100032u

/* Registers the neighbours (copied; null clears them all). Any thread. */
void solvane_SetConfBasicNeighbours(const ConfBasicNeighbours *neighbours);
/* The hooks in force: neighbours read them and set only their own slots. */
ConfBasicNeighbours ConfBasicGetNeighbours();

/* Creates the record (destroying one still in use) with a new handle that is
 * never 0 and never the one before; never null. */
ConfBasic *solvane_CreateConfBasic(uint32_t bIsRtc);
/* Destroys the record of handle: 0; CONFCTRL_ERR_INVALID_HANDLE when the low
 * byte is not 0; CONFCTRL_ERR_NO_CONF when another conference is in use
 * (that record is left alone). A slot not in use is cleared again, 0. */
uint32_t solvane_DestoryConfBasic(uint32_t handle);
/* Destroys the record in use, if any; 0. */
uint32_t solvane_DestroryAllConfBasics(void);
/* The record in use whose handle is exactly handle, else null. */
ConfBasic *solvane_GetConfBasicByHandle(uint32_t handle);
/* The record in use whose confId equals confId exactly (not empty). */
ConfBasic *solvane_GetConfBasicByConfId(const char *confId);
/* The record in use bound to the control-link id linkId. */
ConfBasic *solvane_GetConfBasicByLinkId(uint32_t linkId);
ConfBasic *solvane_GetUsedConfBasic(void);
uint32_t solvane_IsConfBasicInUse(void);
/* First participant of the record of handle with these site numbers; read
 * only (the array may be shared with a published event). */
const Participant *solvane_GetParticipantByNumbers(uint32_t handle, uint32_t m, uint32_t t);

/* Set when the voting service was started for the conference; cleared on
 * every destroy. Worker thread. */
extern uint32_t g_bInitVoteStarted;

/* Subtitle subscription retries, 0..SUBSCRIBE_SUBTITLE_RETRY_MAX_TIME: the
 * subscription answers count them, a leave stops them. Worker thread. */
#define SUBSCRIBE_SUBTITLE_RETRY_MAX_TIME 20u
extern uint32_t subscribeSubTitleRetryTimes;

/* Delays (seconds) of the subscription retries, indexed by the record's
 * uiRetryIndex; drawn anew by GenerateSubscribeRetryIntervals. Worker thread. */
#define CONF_SUB_RETRY_STEPS 5u
extern uint32_t g_subRetryIntervals[CONF_SUB_RETRY_STEPS];
void GenerateSubscribeRetryIntervals(void);

/* Media servers that failed recently, in the order they were added; outlives
 * the record. Worker thread. */
extern std::vector<MmrFaultEntry> g_vecMmrId;
/* Appends a failed media server. */
void solvane_AddInvalidMmrID(const MmrFaultEntry &entry);
/* Ages the list at now (seconds): empties it when the newest entry is 121 s
 * old or more, else drops the entries before the first one younger than
 * 120 s. */
void CheckAndModifyInvalidMmrIDAt(uint64_t now);
void CheckAndModifyInvalidMmrID(void);
void PrintInvalidMmrID(void);

#endif
