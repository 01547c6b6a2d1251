/* Operating-system adapter: memory, strings, timers, clocks, process helpers.
 * Our own small layer under the names the module calls. */
#ifndef MAV_OS_ADAPTER_H
#define MAV_OS_ADAPTER_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Memory. Every allocation is zero-filled. The S and D families are one
 * malloc-compatible family: a block from either may be released with
 * DRAV_MemFreeD or with the C runtime's free(). */
void *DRAV_MemMallocS(size_t size);
void *DRAV_MemMallocD(size_t size);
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
