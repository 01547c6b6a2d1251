/* The module's one JSON writer. A text is written in one of a few forms,
 * each a row of the writer's table; every form a server or a trace reads
 * stays as it is, byte for byte. A writer is built once per thread and form
 * (building one costs more than writing a command message), and writes
 * through a stream kept per thread: a string stream made per text cost more
 * (its locale set-up). The text goes straight into the string returned, so
 * no other copy of it is left behind. */
#ifndef SOLVANE_JSON_WRITER_H
#define SOLVANE_JSON_WRITER_H

#include <string>

#include <json/json.h>

enum class SolvaneJsonForm {
    /* The frames on the links: the library's defaults (tab-indented lines,
     * non-ASCII escaped). */
    kLinkFrame,
    /* One line, UTF-8 as it is: the REST bodies, and every trace (masking
     * must see a name as it was registered, not as \u escapes). */
    kOneLine,
    /* One line, non-ASCII escaped: the invite-with-password body. */
    kOneLineAscii,
};

std::string solvane_WriteJson(const Json::Value &value, SolvaneJsonForm form);

#endif
