/* The error members of a server's answer, mapped onto the module's result
 * codes. */
#ifndef SOLVANE_ERROR_ANSWER_H
#define SOLVANE_ERROR_ANSWER_H

#include <stdint.h>

namespace Json {
class Value;
}

/* Reads {"error_code", "error_msg"}; copies "error_msg" (when a string)
 * into message. Returns the mapped code. */
uint32_t JsonParseErrorResult(const char *body, char *message, uint32_t messageSize);
/* Maps the parsed answer's "returnCode" and posts eventId with it as
 * param1 (414100026 for an answer that is no object). */
uint32_t dealReturnResult(uint32_t eventId, const Json::Value &answer);

#endif
