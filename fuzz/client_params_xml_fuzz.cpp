// The XML answer of the client parameters of a logged-in join: any text is
// read by position without a crash or a leaked tree.
#include <cstddef>
#include <cstdint>
#include <string>

#include "solvane_join_auth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    CONFCTRL_S_LOGINED_CONF_INFO info{};
    (void)XmlParsePasswordInfoResult(text.c_str(), &info);
    return 0;
}
