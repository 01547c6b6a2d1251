// Join answers as the server sends them ("data" texts of JOIN_RTC_CONF and
// the refreshed signature): every parser of the join road must survive any
// text, and every event body it builds must be released. The first byte
// picks the parser, so an input runs one of them; the fuzzer reaches all of
// them by mutating that byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "mav_log.h"
#include "solvane_conf_basic.h"
#include "solvane_join_answer.h"
#include "solvane_join_params.h"
#include "wss_opr_type.h"
#include "fuzz_common.h"

namespace {

constexpr unsigned kParsers = 4;

void Parse(unsigned parser, const std::string &text)
{
    ConfBasic *record = FuzzRecord();
    OprParam op{};
    op.oprType = 24;
    op.uiHandle = record->uiHandle;
    op.uiParam2 = 1;
    switch (parser) {
        case 0:
            (void)GetRtcSignatureResult(record, text);
            break;
        case 1:
            (void)GetRtcSignatureErrResult(record, text, 100000001);
            break;
        case 2:
            GetRefreshRtcSignatureForRejoin(record, &op, 0, text);
            break;
        default:
            (void)GetAppConfCtrlParam(record, text.c_str());
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzQuietLog();
    // The kept record and whatever the parsers create on first use are made
    // here, so no input allocates more than it frees.
    for (unsigned parser = 0; parser < kParsers; parser++) {
        Parse(parser, "{}");
    }
    return 0;
}

// 'D' picks the first parser, 'E' the second, 'F' and 'G' the others.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    size_t parser = 0;
    std::string text;
    if (FuzzSelectorAndText(data, size, kParsers, &parser, &text)) {
        Parse(static_cast<unsigned>(parser), text);
    }
    return 0;
}
