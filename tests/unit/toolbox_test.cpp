// The toolbox's reading of a fixed field as text: never past the field, and
// a field filled without its NUL read whole or as empty, by the caller's
// choice; bytes behind the first NUL never count.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "confctrl_toolbox.h"

TEST(Toolbox, FixedFieldsReadAsText)
{
    struct Case {
        const char *name;
        char field[6];
        const char *text;
        const char *ended;
    };
    const Case cases[] = {
        {"ends inside", {'a', 'b', 'c', '\0', 'x', 'y'}, "abc", "abc"},
        {"empty", {'\0', 'x', 'y', 'z', 'w', 'v'}, "", ""},
        {"NUL as its last byte", {'a', 'b', 'c', 'd', 'e', '\0'}, "abcde", "abcde"},
        {"filled without NUL", {'a', 'b', 'c', 'd', 'e', 'f'}, "abcdef", ""},
    };
    for (const Case &c : cases) {
        // A copy on the heap of the field's size only: a read past it is
        // caught by the address checker.
        char *heap = new char[sizeof(c.field)];
        std::memcpy(heap, c.field, sizeof(c.field));
        EXPECT_EQ(c.text, SolvaneFieldText(heap, sizeof(c.field))) << c.name;
        delete[] heap;
        EXPECT_EQ(c.text, SolvaneFieldText(c.field)) << c.name;
        EXPECT_EQ(c.ended, SolvaneEndedFieldText(c.field)) << c.name;
    }
}
