// Writes the events page of the reference (Doxygen markdown) from the event
// list and the event-body release table, and with "errors" the result-codes
// page from the error list, so the pages cannot drift from them.
#include <cstdio>
#include <cstring>

#include "confctrl_errors.h"
#include "confctrl_event_release.h"
#include "confctrl_events.h"

namespace {

// A cell of the table: the list's texts hold no '|', but say so if one does.
void Cell(const char *text)
{
    // An empty text writes no characters, only the closing separator, so the column count of the
    // row still holds.
    for (const char *c = text; *c != '\0'; ++c) {
        if (*c == '|') {
            // In a Markdown table a bare bar would start a new column and shift the rest of the
            // row; "a|b" comes out as "a\|b".
            std::fputs("\\|", stdout);
        } else {
            std::fputc(*c, stdout);
        }
    }
    // Closes this cell and opens the next, so callers write the row's first bar themselves and
    // finish the line after the last cell.
    std::fputs(" | ", stdout);
}

// The list's convention: the parameter whose text names "the result" carries
// the event's result code.
bool CarriesResult(const char *param)
{
    // A plain, case-sensitive substring test: rewording a parameter text in the event list can
    // change the "Result in" column.
    return std::strstr(param, "the result") != nullptr;
}

// Works from the two description texts alone. For the END row both are "0", so the answer is
// "none".
const char *ResultIn(const char *param1, const char *param2)
{
    const bool one = CarriesResult(param1);
    const bool two = CarriesResult(param2);
    if (one && two) {
        return "param1 or param2 (see their texts)";
    }
    return one ? "param1" : two ? "param2" : "none";
}

// Prints one table line. The order of the cells must match the eight-column header that main
// prints before the first call.
void Row(unsigned id, const char *name, const char *body, const char *when, const char *param1,
         const char *param2, const char *content)
{
    // The list gives names without their prefix, so it is put back here: "END" becomes
    // CONFCTRL_E_EVT_END.
    std::printf("| %u | CONFCTRL_E_EVT_%s | ", id, name);
    Cell(when);
    Cell(ResultIn(param1, param2));
    Cell(param1);
    Cell(param2);
    // A record type (linked to its page), or what a body without one holds.
    if (std::strcmp(body, "void") != 0) {
        // The body is the record type's name as text, and the leading # makes Doxygen link it. The
        // content text is not printed in this case.
        std::printf("#%s | ", body);
    } else {
        Cell(content);
    }
    // The answer is looked up by event id, so a change to the release table reaches this column
    // without an edit to the event list.
    std::printf("%s |\n", CONFCTRL_MSG_EvtHasInnerMem(id) ? "**yes: always release**" : "no");
}

int ErrorsPage()
{
    std::printf("# Result codes {#result_codes}\n\n");
    // The three %u take the server base twice and then the meeting room base, in the order of the
    // sentences. The 414100001 to 414100091 range is literal text and has to be edited by hand if
    // the list outgrows it.
    std::printf("Every export returns a 32-bit result and every result event carries one (the events page's "
                "\"Result in\" column says whether in param1 or param2). The named constants are in "
                "confctrl_errors.h (included by mav_confctrl.h). Three kinds of value:\n\n"
                "- 0, `CONFCTRL_OK`: success.\n"
                "- 414100001 to 414100091: the module's own failures, listed below; numbers not listed are "
                "not used.\n"
                "- `CONFCTRL_SERVER_ERR_BASE` (%u) + c: the server answered with its code c; a server code of "
                "%u or more arrives unchanged. `CONFCTRL_VMR_ERR_BASE` (%u) + c: the same for the answer to a "
                "virtual meeting room change.\n\n",
                CONFCTRL_SERVER_ERR_BASE, CONFCTRL_SERVER_ERR_BASE, CONFCTRL_VMR_ERR_BASE);
    // This mapping is prose, not generated from the error list, so a change in how answers are
    // mapped must be repeated here.
    std::printf("HTTP answers of the management server map as: 200 to 0; 401 and 403 to "
                "`CONFCTRL_ERR_HTTP_AUTH`; 429 to `CONFCTRL_ERR_HTTP_429`; 500 to `CONFCTRL_ERR_HTTP_500`; "
                "any other status to `CONFCTRL_ERR_HTTP_OTHER`. A failure of the transport itself (no "
                "connection, TLS, time-out) maps to the codes named \"Transport result\" below, or to "
                "`CONFCTRL_ERR_HTTP_OTHER`. A server error text \"MMC.n\" maps to the server code n as "
                "above.\n\n");
    std::printf("| Code | Name | Meaning |\n|---:|------|---------|\n");
#define CONFCTRL_REF_ERR_ROW(name, value, meaning)                    \
    std::printf("| %u | `%s` | ", static_cast<unsigned>(value), #name); \
    Cell(meaning);                                                      \
    std::printf("\n");
    // Expands to one row per list entry, with the name turned to text by the preprocessor. Cell
    // already closes the last column, so only the newline follows.
    CONFCTRL_ERROR_LIST(CONFCTRL_REF_ERR_ROW)
#undef CONFCTRL_REF_ERR_ROW
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    // Only the single argument "errors" selects the result codes; any other command line prints
    // the events page.
    if (argc == 2 && std::strcmp(argv[1], "errors") == 0) {
        return ErrorsPage();
    }
    std::printf("# Events {#events}\n\n");
    // The result_codes link resolves to the anchor in the heading that ErrorsPage prints, so the
    // two must keep the same name.
    std::printf("Every event reaches the callback registered with mav_confctrl_register_process_notifiy as "
                "(id, param1, param2, body or null, body length) on the notify thread. The body's bytes are the "
                "module's until the callback returns: read them there or copy them.\n\n"
                "**Releasing bodies.** Where the last column says yes, the body's record holds heap arrays "
                "(the attendee list, chat messages, conference lists, ...) that the module does not free: the "
                "application must hand the body to mav_confctrl_free_msg_inner_mem(id, body) every time, "
                "whether it only read the live body inside the callback (release it there, after reading) or "
                "kept a byte copy (release the copy once, when done with it; then not the live body as "
                "well). Skipping it leaks every array. Calling it for any other event, or with a null body, "
                "does nothing, so an application may simply call it for every body it is given.\n\n"
                "**Results.** The \"Result in\" column says which parameter carries the event's result code "
                "(0 success, else a [result code](#result_codes)). The body column names the public record the "
                "body holds (linked to its page), or says what a body without one holds. Ids whose event is "
                "\"Not posted by this version.\" (flagged NEVER POSTED in confctrl_event_list.h) never arrive: "
                "the booking result, for one, is CONFCTRL_E_EVT_SOLVANE_BOOK_CONF_RESULT (1053), never "
                "CONFCTRL_E_EVT_BOOK_CONF_RESULT (1001).\n\n");
    std::printf("| Id | Name | Posted when | Result in | param1 | param2 | Body | Release with "
                "mav_confctrl_free_msg_inner_mem |\n");
    // Needs as many columns as the header line, or Markdown does not take the lines as a table.
    std::printf("|---:|------|-------------|-----------|--------|--------|------|:---:|\n");
#define CONFCTRL_REF_ROW(name, id, body, when, param1, param2, content) \
    Row(static_cast<unsigned>(id), #name, #body, when, param1, param2, content);
    // The list passes the name before the id while Row takes the id first; the macro swaps them
    // and turns the name and body type into text.
    CONFCTRL_EVENT_LIST(CONFCTRL_REF_ROW)
#undef CONFCTRL_REF_ROW
    Row(static_cast<unsigned>(CONFCTRL_E_EVT_END), "END", "void",
        "mav_confctrl_uninit ends the module: the last event of the stream.", "0", "0", "none");
    return 0;
}
