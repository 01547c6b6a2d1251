/* A JSON value written into a text by a writer the caller keeps, through a
 * stream kept per thread: a string stream made per text cost more (its
 * locale set-up) than writing a command message. The text goes straight into
 * the string returned, so no other copy of it is left behind. */
#ifndef SOLVANE_JSON_WRITER_H
#define SOLVANE_JSON_WRITER_H

#include <string>

#include <json/json.h>

std::string solvane_WriteJsonText(Json::StreamWriter &writer, const Json::Value &value);

#endif
