// The other conference pushes (operation results, applications, device,
// assistant and speaker) and the shared answer parsers: nothing in them may
// crash, and a room list never claims rooms it does not hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "confctrl_event_release.h"
#include "confctrl_events.h"
#include "mav_log.h"
#include "solvane_conf_answers.h"
#include "solvane_conf_basic.h"
#include "solvane_inbound.h"
#include "solvane_other_notify.h"

// Each input is copied into a terminated string and read twice. The answer parsers take it raw
// first, so even text that is no JSON reaches them. Only an object then goes on, as one parsed
// message, to the push handlers, with a conference record made and destroyed within the run.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    MavLogSetLevel(-1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    for (uint32_t kind = 0; kind < 3; kind++) {
        (void)solvane_ParseGeneralReturn(text.c_str(), kind);
    }
    CONFCTRL_S_VMR_INFO vmr;
    (void)solvane_Parse_Query_VmrInfo_Body(text.c_str(), &vmr);
    // Checked whatever the parser returned, so a failed parse must also set both fields: a count
    // of 2 with a null list aborts.
    if ((vmr.specVmrNum != 0) != (vmr.spec_vmr_info != nullptr)) {
        abort();
    }
    // Released before the early return below, which would otherwise leak the list.
    CONFCTRL_MSG_FreeEvtInnerMem(CONFCTRL_E_EVT_GET_VMR_LIST_RESULT, &vmr, sizeof(vmr));
    (void)solvane_parse_nearby_name(text.c_str());

    InboundMsg msg;
    if (!solvane_ParseInbound(text.c_str(), &msg) || !msg.root.isObject()) {
        return 0;
    }
    ConfBasic *record = solvane_CreateConfBasic(1);
    std::strcpy(record->confId, "9001");
    // The second round passes no record, as when a push arrives outside a conference.
    for (ConfBasic *r : {record, static_cast<ConfBasic *>(nullptr)}) {
        solvane_OnOperationResultNotify(r, &msg);
        solvane_OnApplicationNotify(r, &msg);
        solvane_OnRecvAppNotify(r, &msg);
        solvane_OnRecvDeviceInfo(r, &msg);
        solvane_OnRecvIntelligentAssistantStateNotify(r, &msg);
        solvane_OnRecvSpeakerChangeNotify(r, &msg);
    }
    solvane_DestroryAllConfBasics();
    return 0;
}
