// Writes the events page of the reference (Doxygen markdown) from the event
// list and the event-body release table, so the page cannot drift from them.
#include <cstdio>
#include <cstring>

#include "confctrl_event_release.h"
#include "confctrl_events.h"

namespace {

// A cell of the table: the list's texts hold no '|', but say so if one does.
void Cell(const char *text)
{
    for (const char *c = text; *c != '\0'; ++c) {
        if (*c == '|') {
            std::fputs("\\|", stdout);
        } else {
            std::fputc(*c, stdout);
        }
    }
    std::fputs(" | ", stdout);
}

void Row(unsigned id, const char *name, const char *body, const char *when, const char *param1,
         const char *param2, const char *content)
{
    std::printf("| %u | CONFCTRL_E_EVT_%s | ", id, name);
    Cell(when);
    Cell(param1);
    Cell(param2);
    // A record type, or what a body without one holds.
    Cell(std::strcmp(body, "void") != 0 ? body : content);
    std::printf("%s |\n", CONFCTRL_MSG_EvtHasInnerMem(id) ? "yes" : "no");
}

}  // namespace

int main()
{
    std::printf("# Events {#events}\n\n");
    std::printf("Every event reaches the callback registered with mav_confctrl_register_process_notifiy as "
                "(id, param1, param2, body or null, body length) on the notify thread. The body is the module's "
                "until the callback returns; where the last column says yes, a copy the application keeps holds "
                "heap arrays that go back with mav_confctrl_free_msg_inner_mem(id, body). The body column names "
                "the public record the body holds, or says what a body without one holds. Ids named RESERVED_ "
                "are never posted.\n\n");
    std::printf("| Id | Name | Posted when | param1 | param2 | Body | Release with "
                "mav_confctrl_free_msg_inner_mem |\n");
    std::printf("|---:|------|-------------|--------|--------|------|:---:|\n");
#define CONFCTRL_REF_ROW(name, id, body, when, param1, param2, content) \
    Row(static_cast<unsigned>(id), #name, #body, when, param1, param2, content);
    CONFCTRL_EVENT_LIST(CONFCTRL_REF_ROW)
#undef CONFCTRL_REF_ROW
    Row(static_cast<unsigned>(CONFCTRL_E_EVT_END), "END", "void",
        "mav_confctrl_uninit ends the module: the last event of the stream.", "0", "0", "none");
    return 0;
}
