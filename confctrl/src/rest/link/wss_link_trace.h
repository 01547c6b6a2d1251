/* What the links trace of the texts they carry: a text as it may be traced
 * (tokens, signatures, passwords and personal members never in clear) and
 * the join-type commands, reported with event 1271. */
#ifndef WSS_LINK_TRACE_H
#define WSS_LINK_TRACE_H

#include <stdint.h>

#include <string>

#include <json/json.h>

#include "solvane_inbound.h"

/* Copies a JSON string value into out (bounded); other values leave out. */
void GetJsonStringValue(const Json::Value &v, char *out, uint32_t size);

/* A text as it may be traced: its "data" text and the whole masked like a
 * log line (tokens, signatures, passwords never in clear). */
std::string WssMaskedTraceText(const std::string &text);
/* The same for a received text already parsed. */
std::string WssMaskedTraceText(const InboundMsg &msg);
/* The same for an outbound head and the data text it is sent with. */
std::string WssMaskedTraceText(const Json::Value &head, const std::string &dataText);
/* WssMaskedTraceText of a whole text as the trace's masking
 * (TrackMaskFn): a text from malloc, or null. */
char *WssMaskTraceRaw(const char *text);

/* Event 1271 when the head's "type" is a join-type command. */
void WssTraceJoinCommand(const Json::Value &head);

#endif
