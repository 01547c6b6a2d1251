/* Fixed-size text fields of the module's records as JSON strings. */
#ifndef SOLVANE_FIELD_TEXT_H
#define SOLVANE_FIELD_TEXT_H

#include <cstddef>
#include <cstring>
#include <string>

/* A text field of size n as a string; empty when it holds no NUL. */
inline std::string FieldText(const char *field, size_t n)
{
    size_t len = strnlen(field, n);
    return len < n ? std::string(field, len) : std::string();
}

template <size_t N>
std::string FieldText(const char (&field)[N])
{
    return FieldText(field, N);
}

#endif
