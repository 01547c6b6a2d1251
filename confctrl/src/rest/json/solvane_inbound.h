/* One received text, parsed once: the root object, the head members every
 * reader looks at and the "data" text parsed as well. The trace, the
 * masking, the router, the reply handling and the answer parsers all read
 * this record instead of parsing the text again. Worker thread; valid
 * during the call it is handed to. */
#ifndef SOLVANE_INBOUND_H
#define SOLVANE_INBOUND_H

#include <string>

#include <json/json.h>

struct InboundMsg {
    InboundMsg() = default;
    InboundMsg(const InboundMsg &) = delete;
    InboundMsg &operator=(const InboundMsg &) = delete;
    /* The data text and its parsed secrets are wiped. */
    ~InboundMsg();

    const char *text = nullptr; /* the received text (the caller's) */
    bool parsed = false;        /* root is a JSON object */
    Json::Value root;           /* null when not parsed */
    bool hasAction = false;     /* "action" is a string */
    std::string action;         /* "" when absent or not a string; likewise: */
    std::string type;
    std::string sequence;
    bool hasData = false; /* "data" is a string */
    /* The "data" text parsed: an object or an array, else null (absent, not
     * a string, or not JSON). */
    Json::Value data;

    /* The "data" text ("" when hasData is false); valid while root lives. */
    const char *DataText() const;
    /* data is a JSON object. */
    bool DataIsObject() const { return data.isObject(); }
};

/* Parses text into msg (which it resets first). Never throws; false when the
 * text is no JSON object (msg then holds only the text). */
bool solvane_ParseInbound(const char *text, InboundMsg *msg);
/* The same from an already parsed message object (copied into msg). */
void solvane_InboundFromRoot(const Json::Value &root, InboundMsg *msg);

/* The "data" text parsed as its readers take it: an object or an array, else
 * null. */
Json::Value solvane_ParseDataText(const char *text);

#endif
