/* Operating-system adapter: memory, strings, timers, clocks, process helpers.
 * Our own small layer under the names the module calls. */
#ifndef MAV_OS_ADAPTER_H
#define MAV_OS_ADAPTER_H

#include <stddef.h>
#include <stdint.h>
#include <time.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Memory. Every allocation is zero-filled, but for DRAV_MemMallocNoZeroD.
 * The S and D families are one malloc-compatible family: a block from either
 * may be released with DRAV_MemFreeD or with the C runtime's free(). */
void *DRAV_MemMallocS(size_t size);
void *DRAV_MemMallocD(size_t size);
/* As DRAV_MemMallocD, its bytes left as they are: for arrays the caller
 * overwrites whole at once (or never reads past what it wrote). */
void *DRAV_MemMallocNoZeroD(size_t size);
/* As DRAV_MemMallocD for a block another thread releases with free() (the
 * message bus's buffers): the failure hook below applies, the allocation
 * and free hooks never see it. */
void *DRAV_MemMallocHandedOn(size_t size);
void DRAV_MemFreeD(void *ptr);
/* Frees *pptr (when set) and clears the pointer. */
void DRAV_MemFreeSetNullD(void **pptr);
/* Wipes size bytes, then frees: for blocks that held secrets. */
void DRAV_MemFreeSecure(void *ptr, size_t size);

/* Test hooks: onAlloc runs after every adapter allocation that succeeded,
 * onFree before every adapter free of a non-null block (DRAV_MemFreeD,
 * DRAV_MemFreeSetNullD, DRAV_MemFreeSecure), on the calling thread. A test
 * can thereby check that each block is freed exactly once. Null hooks remove
 * them. Blocks released with the C runtime's free() are not seen. */
typedef void (*DravMemAllocHook)(void *ptr, size_t size, void *user);
typedef void (*DravMemFreeHook)(void *ptr, void *user);
void DRAV_MemSetTestHooks(DravMemAllocHook onAlloc, DravMemFreeHook onFree, void *user);
/* Test hook for failing allocations: while set, every adapter allocation
 * first asks it, and returns null (allocating nothing) when it answers
 * nonzero. Runs on the allocating thread. Null removes it. */
typedef int (*DravMemFailHook)(size_t size, void *user);
void DRAV_MemSetTestFailHook(DravMemFailHook fail, void *user);
/* Asks the failure hook as an allocation of size bytes would, allocating
 * nothing: 1 when it refuses, 0 when it accepts or none is set. For a layer
 * that reuses blocks of its own (the message bus), so that an injected
 * refusal still reaches its callers. */
int DRAV_MemTestRefuses(size_t size);

/* Strings: null-safe versions of the C functions (a null text counts as ""). */
size_t DRAV_StrLen(const char *s);
int DRAV_StrCmp(const char *a, const char *b);
int DRAV_StriCmp(const char *a, const char *b);
int DRAV_StrNCmp(const char *a, const char *b, size_t n);
char *DRAV_StrStr(const char *hay, const char *needle);
char *DRAV_StrChr(const char *s, int c);
char *DRAV_StrDup(const char *s); /* adapter allocation; null for a null text */
int DRAV_StrToInt(const char *s);  /* 0 for null or no digits */
int32_t DRAV_StrToInt32(const char *s);

/* Relative timers. One timer thread runs every callback, in due order; a
 * callback should only copy and post. Modes: DRAV_TIMER_PERIODIC fires every
 * period until stopped (periods under DRAV_TIMER_MIN_PERIOD_MS are raised to
 * it), DRAV_TIMER_ONCE fires once per start. Ids are never 0. */
#define DRAV_TIMER_PERIODIC 0u
#define DRAV_TIMER_ONCE 1u
#define DRAV_TIMER_MIN_PERIOD_MS 10u
#define DRAV_TIMER_OK 0u
#define DRAV_TIMER_ERR_PARAM 1u    /* no such timer, null callback, bad mode */
#define DRAV_TIMER_ERR_THREAD 2u   /* the timer thread could not start */
typedef void (*DravRelTimerCallback)(uintptr_t param);
/* Returns the new timer's id, 0 on failure. name is kept for the log. */
uint32_t DRAV_CreateRelTimerM(DravRelTimerCallback callback, uint32_t mode, const char *name);
/* (Re)arms the timer: first expiry after ms, then every ms when periodic.
 * param is handed to the callback. A timer that runs already is re-armed. */
uint32_t DRAV_StartRelTimer(uint32_t timerId, uint32_t ms, uintptr_t param);
/* Disarms the timer and, when its callback is running on the timer thread,
 * waits until it has returned (unless called from that callback), so that
 * after return the callback no longer runs for this timer. */
uint32_t DRAV_StopRelTimer_Safe(uint32_t timerId);
/* Stops (as above) and forgets the timer; the id is not reused. */
uint32_t DRAV_FreeRelTimer(uint32_t timerId);

/* Clocks. System time: milliseconds since 1970 (64 bits, no 2038 limit).
 * Run time: milliseconds of a monotonic clock, for intervals. */
uint64_t DRAV_GetSystemTime(void);
uint64_t DRAV_GetSysRunTimeEx(void);
/* Seconds since 1970 to calendar time, local or UTC: 0 on success. */
uint32_t DRAV_LocalTime_S(int64_t seconds, struct tm *out);
uint32_t DRAV_GmTime(int64_t seconds, struct tm *out);

/* A 32-bit random value (OpenSSL's generator). */
uint32_t DRAV_Random(void);

/* Addresses. DRAV_IsDomain: 1 when host is a host name (not an IPv4 or IPv6
 * literal, only letters, digits, '-', '.' and '_'), else 0.
 * DRAV_Inet_Pton: as inet_pton (1 on success). DRAV_InetNtoa: an IPv4
 * address in network order as dotted text into out: 0 on success. */
uint32_t DRAV_IsDomain(const char *host);
int DRAV_Inet_Pton(int family, const char *src, void *dst);
uint32_t DRAV_InetNtoa(uint32_t addrNet, char *out, uint32_t outSize);

/* The UTF-8 form of one UTF-16 code unit, as an adapter allocation (release
 * with DRAV_MemFreeD); null for a lone surrogate or no memory. */
char *MAV_UnicodeToUtf8(uint16_t code);

/* Process and errors. */
uint32_t DRAV_GetPID(void);
void DRAV_SleepMs(uint32_t ms);
/* errno of the calling thread, and its text (never null). */
int DRAV_GetLastErr(void);
const char *DRAV_StrError(int err);

#ifdef __cplusplus
}
#endif

#endif
