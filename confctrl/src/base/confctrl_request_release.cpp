/*
 * Frees the heap arrays that a request body points to, working on an aligned copy of the record.
 * Each public function picks the record type and gives WithBody a lambda that frees that record's
 * arrays; the cleared pointers then go back into the body. A second call on the same body
 * therefore finds null pointers and frees nothing.
 */
#include "confctrl_request_release.h"

#include <safeclib/safe_mem_lib.h>

#include "confctrl_clone.h"
#include "confctrl_types.h"

namespace {

// A message body lies after a 4-byte aligned header: the record is read
// into an aligned copy, released there, and the cleared pointers written
// back; the copy is wiped.
template <typename T, typename Fn>
void WithBody(void *body, uint32_t len, Fn fn)
{
    // A longer body is accepted, but only its first sizeof(T) bytes are read and written back.
    if (body == nullptr || len < sizeof(T)) {
        return;
    }
    T v;
    (void)memcpy_s(&v, sizeof(v), body, sizeof(v));
    // Only the record is copied, not the arrays: the pointers in v name the same heap blocks as
    // those in the body.
    fn(&v);
    (void)memcpy_s(body, sizeof(v), &v, sizeof(v));
    (void)memset_s(&v, sizeof(v), 0, sizeof(v));
}

void ReleaseBasic(CONFCTRL_S_CONF_BASIC_PARAM *basic)
{
    // The count sets how many bytes are wiped, so it must still be the one the array was allocated
    // with. It is not reset here.
    solvane_FreeAttendees(&basic->attendees, basic->attendeeCount);
}

void ReleaseCycle(CONFCTRL_S_CYCLE_CONF_PARAM *cycle)
{
    solvane_FreeListPoints(&cycle->points, cycle->pointCount);
}

}  // namespace

void ReleaseCreateConfBody(void *body, uint32_t len)
{
    WithBody<CONFCTRL_S_CREATE_CONF_PARAM>(body, len, [](CONFCTRL_S_CREATE_CONF_PARAM *p) {
        ReleaseBasic(&p->basic);
    });
}

void ReleaseBookConfBody(void *body, uint32_t len)
{
    WithBody<CONFCTRL_S_BOOK_CONF_PARAM>(body, len, [](CONFCTRL_S_BOOK_CONF_PARAM *p) {
        ReleaseBasic(&p->basic);
    });
}

void ReleaseBookCycleConfBody(void *body, uint32_t len)
{
    WithBody<CONFCTRL_S_BOOK_CYCLE_CONF_PARAM>(body, len, [](CONFCTRL_S_BOOK_CYCLE_CONF_PARAM *p) {
        ReleaseBasic(&p->book.basic);
        // Both arrays are freed on the same copy, so the one write-back clears both pointers in
        // the body.
        ReleaseCycle(&p->cycle);
    });
}

void ReleaseModifyConfBody(void *body, uint32_t len)
{
    WithBody<CONFCTRL_S_MODIFY_CONF_PARAM>(body, len, [](CONFCTRL_S_MODIFY_CONF_PARAM *p) {
        ReleaseBasic(&p->basic);
    });
}

void ReleaseModifyCycleConfBody(void *body, uint32_t len)
{
    WithBody<CONFCTRL_S_MODIFY_CYCLE_CONF_PARAM>(body, len, [](CONFCTRL_S_MODIFY_CYCLE_CONF_PARAM *p) {
        ReleaseBasic(&p->modify.basic);
        ReleaseCycle(&p->cycle);
    });
}

void ReleaseAddAttendeeBody(void *body, uint32_t len)
{
    WithBody<CONFCTRL_S_ADD_ATTENDEE_PARAM>(body, len, [](CONFCTRL_S_ADD_ATTENDEE_PARAM *p) {
        solvane_FreeAttendees(&p->attendees, p->count);
    });
}
