/* The module's small tools, one of each, for every area: wiping what held
 * personal data or secrets, the bounded copy into a fixed field and its
 * reading as text, the record a handler's body holds and the copy of an
 * application array. The secure free is the adapter's
 * DRAV_MemFreeSecure (wipe, then free). */
#ifndef CONFCTRL_TOOLBOX_H
#define CONFCTRL_TOOLBOX_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <string>

#include "mav_commonlib.h"

/* Overwrites size bytes; never optimised away. Null or 0: nothing. */
void solvane_WipeBytes(void *p, size_t size);
/* Overwrites a text's bytes, then empties it and gives its buffer back
 * (library strings are not wiped by the library). Null: nothing. */
void solvane_WipeString(std::string *text);
/* Overwrites a fixed field whole. */
template <size_t N>
void SolvaneWipeField(char (&field)[N])
{
    solvane_WipeBytes(field, N);
}

/* Copies src (null as "") with its NUL into dst of size bytes, the rest of
 * dst zeroed: true. A text that does not fit leaves dst unchanged and gives
 * false: a value is never stored cut. */
bool SolvaneCopyField(char *dst, size_t size, const char *src);
template <size_t N>
bool SolvaneCopyField(char (&field)[N], const char *src)
{
    return SolvaneCopyField(field, N, src);
}

/* A fixed field as text: its bytes up to the first NUL, never read past the
 * field (a field filled without a NUL gives all of it). */
inline std::string SolvaneFieldText(const char *field, size_t size)
{
    return std::string(field, strnlen(field, size));
}
template <size_t N>
std::string SolvaneFieldText(const char (&field)[N])
{
    return SolvaneFieldText(field, N);
}
/* The same for a text that must end inside its field: a field without a NUL
 * reads as empty, never as a value cut at the field's end. */
template <size_t N>
std::string SolvaneEndedFieldText(const char (&field)[N])
{
    const size_t len = strnlen(field, N);
    return len < N ? std::string(field, len) : std::string();
}

/* The record a worker handler's body holds, read where it lies: the
 * dispatcher hands every handler its body aligned for any record. Null for
 * no body or one shorter than the record. */
template <typename T>
const T *SolvaneBodyRecord(const void *body, uint32_t len)
{
    return body != nullptr && len >= sizeof(T) ? static_cast<const T *>(body) : nullptr;
}

/* count records of elemSize bytes copied into one adapter block (for the
 * application's arrays inside request bodies); null for nothing to copy, a
 * count too large for one bounded copy, or a failure. name is the caller's,
 * for the log lines. */
void *CloneArray(const char *name, const void *src, uint32_t count, size_t elemSize);

/* The first address of host, IPv4 preferred (as mav_get_addr_ip gives it),
 * looked up within the dns layer's bound rather than the system resolver's
 * own time-outs, which can add up to minutes on the worker. Family 0 when
 * none. */
MavAddrIp ConfCtrl_ResolveHostBounded(const char *host);
/* Its IPv4 address in network order; 0 when it has none. */
uint32_t ConfCtrl_ResolveIpv4Bounded(const char *host);

#endif
