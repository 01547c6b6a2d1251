// The projection gateway's name=value answer: any text is read without a
// crash, and every field stays a terminated text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "solvane_projection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    CONFCTRL_S_PAIR_CODE_INFO info;
    std::memset(&info, 'Z', sizeof(info));
    (void)StringParsePairCode(text.c_str(), &info);
    if (memchr(info.ipAddress, '\0', sizeof(info.ipAddress)) == nullptr ||
        memchr(info.tmpKey, '\0', sizeof(info.tmpKey)) == nullptr ||
        memchr(info.userId, '\0', sizeof(info.userId)) == nullptr) {
        abort();
    }
    return 0;
}
