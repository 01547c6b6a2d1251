/*
 * Frees the heap arrays nested in conference request bodies. Each release function checks the body
 * through BodyAs, then hands the array pointers and their counts to the solvane_Free functions.
 * The body block itself is not freed here.
 */
#include "confctrl_request_release.h"

#include "confctrl_clone.h"
#include "confctrl_types.h"

namespace {

template <typename T>
T *BodyAs(void *body, uint32_t len)
{
    // The length is tested before the cast so that no pointer or count is read past the body's
    // end. A null or short body is skipped silently, and a longer one is accepted.
    if (body == nullptr || len < sizeof(T)) {
        return nullptr;
    }
    return static_cast<T *>(body);
}

void ReleaseBasic(CONFCTRL_S_CONF_BASIC_PARAM *basic)
{
    solvane_FreeAttendees(&basic->attendees, basic->attendeeCount);
}

void ReleaseCycle(CONFCTRL_S_CYCLE_CONF_PARAM *cycle)
{
    solvane_FreeListPoints(&cycle->points, cycle->pointCount);
}

}  // namespace

void ReleaseCreateConfBody(void *body, uint32_t len)
{
    if (auto *p = BodyAs<CONFCTRL_S_CREATE_CONF_PARAM>(body, len)) {
        ReleaseBasic(&p->basic);
    }
}

void ReleaseBookConfBody(void *body, uint32_t len)
{
    if (auto *p = BodyAs<CONFCTRL_S_BOOK_CONF_PARAM>(body, len)) {
        ReleaseBasic(&p->basic);
    }
}

void ReleaseBookCycleConfBody(void *body, uint32_t len)
{
    // A cycle body holds two arrays, the attendees under book.basic and the points under cycle,
    // and both need releasing.
    if (auto *p = BodyAs<CONFCTRL_S_BOOK_CYCLE_CONF_PARAM>(body, len)) {
        ReleaseBasic(&p->book.basic);
        ReleaseCycle(&p->cycle);
    }
}

void ReleaseModifyConfBody(void *body, uint32_t len)
{
    if (auto *p = BodyAs<CONFCTRL_S_MODIFY_CONF_PARAM>(body, len)) {
        ReleaseBasic(&p->basic);
    }
}

void ReleaseModifyCycleConfBody(void *body, uint32_t len)
{
    if (auto *p = BodyAs<CONFCTRL_S_MODIFY_CYCLE_CONF_PARAM>(body, len)) {
        ReleaseBasic(&p->modify.basic);
        ReleaseCycle(&p->cycle);
    }
}

void ReleaseAddAttendeeBody(void *body, uint32_t len)
{
    if (auto *p = BodyAs<CONFCTRL_S_ADD_ATTENDEE_PARAM>(body, len)) {
        solvane_FreeAttendees(&p->attendees, p->count);
    }
}
