// Join answers as the server sends them ("data" texts of JOIN_RTC_CONF and
// the refreshed signature): every parser of the join road must survive any
// text, and every event body it builds must be released.
#include <cstddef>
#include <cstdint>
#include <string>

#include "mav_log.h"
#include "solvane_conf_basic.h"
#include "solvane_join_answer.h"
#include "solvane_join_params.h"
#include "wss_opr_type.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzQuietLog();
    std::string text(reinterpret_cast<const char *>(data), size);
    ConfBasic *record = FuzzRecord();
    OprParam op{};
    op.oprType = 24;
    op.uiHandle = record->uiHandle;
    op.uiParam2 = 1;
    (void)GetRtcSignatureResult(record, text);
    (void)GetRtcSignatureErrResult(record, text, 100000001);
    GetRefreshRtcSignatureForRejoin(record, &op, 0, text);
    (void)GetAppConfCtrlParam(record, text.c_str());
    return 0;
}
