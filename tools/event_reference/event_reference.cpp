// Writes the events page of the reference (Doxygen markdown) from the event
// list and the event-body release table, so the page cannot drift from them.
#include <cstdio>

#include "confctrl_event_release.h"
#include "confctrl_events.h"

int main()
{
    std::printf("# Events {#events}\n\n");
    std::printf("Every event reaches the callback registered with mav_confctrl_register_process_notifiy as "
                "(id, param1, param2, body or null, body length) on the notify thread. The body is the module's "
                "until the callback returns; where the last column says yes, a copy the application keeps holds "
                "heap arrays that go back with mav_confctrl_free_msg_inner_mem(id, body). A body type of void "
                "means no body, a text, or a record the public headers do not define. Ids named RESERVED_ are "
                "never posted.\n\n");
    std::printf("| Id | Name | Body type | Release with mav_confctrl_free_msg_inner_mem |\n");
    std::printf("|---:|------|-----------|:---:|\n");
#define CONFCTRL_REF_ROW(name, id, body)                                                                             \
    std::printf("| %u | CONFCTRL_E_EVT_%s | %s | %s |\n", static_cast<unsigned>(id), #name, #body,                  \
                CONFCTRL_MSG_EvtHasInnerMem(id) ? "yes" : "no");
    CONFCTRL_EVENT_LIST(CONFCTRL_REF_ROW)
#undef CONFCTRL_REF_ROW
    std::printf("| %u | CONFCTRL_E_EVT_END | void | no |\n", static_cast<unsigned>(CONFCTRL_E_EVT_END));
    std::printf("\nCONFCTRL_E_EVT_END is the last event of the stream, posted by mav_confctrl_uninit with "
                "parameters 0.\n");
    return 0;
}
