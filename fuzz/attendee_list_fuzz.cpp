// Attendee and participant lists and the participant information map as
// the server pushes them: nothing in them may crash, overrun a record or
// leave the indexes out of step with the array.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "confctrl_wiring.h"
#include "mav_log.h"
#include "participant_manager.h"
#include "solvane_attendee_list.h"
#include "solvane_conf_basic.h"
#include "solvane_helper.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    MavLogSetLevel(-1);
    CONFCTRL_WireModule();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    Json::Value msg;
    if (!SafeParseJson(text.c_str(), &msg)) {
        return 0;
    }
    ConfBasic *record = solvane_CreateConfBasic(1);
    std::strcpy(record->confId, "9001");
    std::strcpy(record->participantId, "self-pid");
    record->bRecvPartId = 1;
    // The same text as both pushes, twice, so increments meet a filled list.
    for (int round = 0; round < 2; round++) {
        solvane_OnRecvParticipantsInfoAndPublish(record, &msg);
        solvane_OnRecvAttendeesInfo(record, &msg);
    }
    ParticipantManager &mgr = ParticipantManager::GetInstance();
    CONFCTRL_S_CONF_STATUS *st = &record->status;
    if (st->participantCount > st->participantCapacity || st->participantCount > PARTICIPANT_MAX_COUNT) {
        abort();
    }
    // Both indexes hold one entry per record and nothing else.
    if (!mgr.IndexesMatch(st)) {
        abort();
    }
    for (uint32_t i = 0; i < st->participantCount; i++) {
        // Every record is found by its own id at its own place, and by its
        // number and login type (itself, or a later record of the same pair).
        const Participant &p = st->participants[i];
        if (mgr.GetParticipantByPid(st, p.pId) != &p) {
            abort();
        }
        if (p.number[0] != '\0') {
            const Participant *same = mgr.GetParticipantByNumberAndType(st, p.number, p.client_login_type);
            if (same == nullptr || std::strcmp(same->number, p.number) != 0 ||
                same->client_login_type != p.client_login_type) {
                abort();
            }
        }
    }
    solvane_DestroryAllConfBasics();
    return 0;
}
