/* Fixed-size text fields of the module's records. */
#ifndef SOLVANE_FIXED_FIELD_H
#define SOLVANE_FIXED_FIELD_H

#include <cstddef>
#include <cstring>

#include <safeclib/safe_mem_lib.h>

/* Copies src into the field with its NUL; false (field unchanged) when it
 * does not fit: a value is never stored cut. */
template <size_t N>
bool SolvaneCopyField(char (&field)[N], const char *src)
{
    size_t len = strnlen(src, N);
    if (len >= N) {
        return false;
    }
    std::memcpy(field, src, len);
    std::memset(field + len, 0, N - len);
    return true;
}

/* Overwrites the whole field (it may have held a secret). */
template <size_t N>
void SolvaneWipeField(char (&field)[N])
{
    (void)memset_s(field, N, 0, N);
}

#endif
