// The family headers are the application developer's reference: every export
// carries a doc comment, and the facts it states (worker message, failure
// event, synchronous or not) are those of the module's tables and of the
// export's own code, so a changed row or export cannot leave its comment
// behind. Event ids in the structure headers are written by name.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "confctrl_dispatch_table.h"
#include "confctrl_events.h"

namespace {

std::string ReadFile(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const std::vector<std::string> kFamilies = {"attendee", "conf", "service", "setup", "share"};

struct ExportDoc {
    std::string name;
    std::string comment;  // empty when the declaration has none
};

// Declarations of a family header with the comment right above each.
std::vector<ExportDoc> ParseExports(const std::string &text)
{
    std::vector<ExportDoc> out;
    static const std::regex decl(R"(CONFCTRL_API [^(;]*\b(mav_conf?ctrl_\w+)\()");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), decl); it != std::sregex_iterator(); ++it) {
        size_t at = static_cast<size_t>(it->position(0));
        ExportDoc d{(*it)[1].str(), ""};
        size_t end = text.rfind("*/", at);
        if (end != std::string::npos && text.find_first_not_of(" \n", end + 2) == at) {
            size_t begin = text.rfind("/*", end);
            std::string c = text.substr(begin, end + 2 - begin);
            if (c.rfind("/**", 0) == 0) {
                d.comment = c;
            }
        }
        out.push_back(d);
    }
    return out;
}

std::set<std::string> Names(const std::string &text, const std::string &prefix)
{
    std::set<std::string> out;
    std::regex re(prefix + R"((\w+))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
        out.insert((*it)[1].str());
    }
    return out;
}

std::map<uint32_t, std::string> EventNames()
{
    std::map<uint32_t, std::string> out;
#define CONFCTRL_DOC_EVT_NAME(name, id, body, when, param1, param2, content) out[id] = #name;
    CONFCTRL_EVENT_LIST(CONFCTRL_DOC_EVT_NAME)
#undef CONFCTRL_DOC_EVT_NAME
    out[CONFCTRL_E_EVT_END] = "END";
    return out;
}

// Worker messages each export's definition posts, by export name.
std::map<std::string, std::set<std::string>> PostedMessages()
{
    std::map<std::string, std::set<std::string>> out;
    static const std::regex def(R"(\n(?:u?int32_t|void)\s+(mav_conf?ctrl_\w+)\(([\s\S]*?)\n\})");
    for (const char *file : {"attendee", "conf", "service", "service_link", "setup", "share", "texts"}) {
        std::string text = ReadFile(std::string(CONFCTRL_SOURCE_DIR) + "/mav_confctrl_interface_" + file + ".cpp");
        EXPECT_FALSE(text.empty()) << file;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), def); it != std::sregex_iterator(); ++it) {
            out[(*it)[1].str()] = Names((*it)[2].str(), "SOLVANE_E_MSG_TYPE_");
        }
    }
    return out;
}

TEST(PublicHeaderDoc, EveryExportStatesTheFactsOfItsRowsAndCode)
{
    std::map<std::string, const ConfCtrlMsgMapEntry *> rows;
    uint32_t count = 0;
    const ConfCtrlMsgMapEntry *table = CONFCTRL_MSG_GetTable(&count);
    for (uint32_t i = 0; i < count; ++i) {
        rows[std::string(table[i].name).substr(sizeof("SOLVANE_E_MSG_TYPE_") - 1)] = &table[i];
    }
    const auto events = EventNames();
    std::set<std::string> eventNames;
    for (const auto &e : events) {
        eventNames.insert(e.second);
    }
    const auto posted = PostedMessages();

    size_t exports = 0;
    for (const auto &family : kFamilies) {
        std::string text = ReadFile(std::string(CONFCTRL_HEADER_DIR) + "/confctrl_api_" + family + ".h");
        ASSERT_FALSE(text.empty()) << family;
        for (const auto &d : ParseExports(text)) {
            ++exports;
            SCOPED_TRACE(d.name);
            ASSERT_FALSE(d.comment.empty()) << "no doc comment";
            for (const auto &ev : Names(d.comment, "CONFCTRL_E_EVT_")) {
                EXPECT_TRUE(eventNames.count(ev)) << "names no event: " << ev;
            }
            const auto msgs = Names(d.comment, "SOLVANE_E_MSG_TYPE_");
            auto code = posted.find(d.name);
            if (code != posted.end()) {
                EXPECT_EQ(msgs, code->second) << "comment and code post different messages";
            }
            bool sync = false;
            for (const auto &msg : msgs) {
                auto row = rows.find(msg);
                ASSERT_NE(row, rows.end()) << "no row for " << msg;
                sync = sync || (row->second->flags & CC_MSG_SYNC) != 0;
                for (uint32_t id : {row->second->evtId, row->second->evtAltId}) {
                    if (id != 0) {
                        EXPECT_NE(d.comment.find("CONFCTRL_E_EVT_" + events.at(id)), std::string::npos)
                            << msg << " answers with " << events.at(id);
                    }
                }
            }
            if (!msgs.empty()) {
                EXPECT_NE(d.comment.find(sync ? "Synchronous" : "Asynchronous"), std::string::npos);
            }
        }
    }
    // The parse found the declarations at all (new exports join as they come).
    EXPECT_GT(exports, 200u);
}

TEST(PublicHeaderDoc, StructureHeadersNameEventsNotNumbers)
{
    static const std::regex bare(R"(\bevents?\s+(\(?\d{4}))", std::regex::icase);
    for (const char *file : {"conf_join", "conf_manage", "conf_notify", "conf_status", "join", "server_cmd",
                             "service_ai", "service_events", "service_link", "service_push", "service_share"}) {
        std::string text = ReadFile(std::string(CONFCTRL_HEADER_DIR) + "/confctrl_types_" + file + ".h");
        ASSERT_FALSE(text.empty()) << file;
        std::smatch m;
        EXPECT_FALSE(std::regex_search(text, m, bare)) << file << ": " << m.str();
    }
}

// The events page is written from the list: a row without its texts would
// leave the application guessing what the event's parameters are.
TEST(PublicHeaderDoc, EveryEventSaysWhenAndWhatItsParametersCarry)
{
    struct Doc {
        const char *name;
        const char *body;
        const char *when;
        const char *param1;
        const char *param2;
        const char *content;
    };
#define CONFCTRL_DOC_EVT_ROW(name, id, body, when, param1, param2, content) {#name, #body, when, param1, param2, content},
    const Doc rows[] = {CONFCTRL_EVENT_LIST(CONFCTRL_DOC_EVT_ROW)};
#undef CONFCTRL_DOC_EVT_ROW
    for (const Doc &d : rows) {
        SCOPED_TRACE(d.name);
        EXPECT_GT(std::strlen(d.when), 10u);
        EXPECT_GT(std::strlen(d.param1), 0u);
        EXPECT_GT(std::strlen(d.param2), 0u);
        // A record type says what the body is; otherwise the text must.
        EXPECT_NE(std::strcmp(d.body, "void") == 0, d.content[0] == '\0');
        EXPECT_EQ(std::strchr(d.when, '|'), nullptr);
    }
}

// The events page's "Result in" column reads which parameter text begins
// "the result": a parameter that carries a code must say so that way, or the
// column would send the application to the wrong parameter.
TEST(PublicHeaderDoc, EveryEventWithACodeSaysWhichParameterIsTheResult)
{
    struct Doc {
        const char *name;
        std::string param1;
        std::string param2;
    };
#define CONFCTRL_DOC_EVT_PARAMS(name, id, body, when, param1, param2, content) {#name, param1, param2},
    const Doc rows[] = {CONFCTRL_EVENT_LIST(CONFCTRL_DOC_EVT_PARAMS)};
#undef CONFCTRL_DOC_EVT_PARAMS
    static const std::regex code(R"(\bcode\b|\bresult\b)", std::regex::icase);
    for (const Doc &d : rows) {
        SCOPED_TRACE(d.name);
        const bool namesResult = d.param1.find("the result") != std::string::npos ||
                                 d.param2.find("the result") != std::string::npos;
        if (std::regex_search(d.param1, code) || std::regex_search(d.param2, code)) {
            EXPECT_TRUE(namesResult) << d.param1 << " / " << d.param2;
        }
    }
}

// A structure that is an event's body says which events carry it, by name,
// in the comment above its declaration.
TEST(PublicHeaderDoc, EveryEventBodyNamesTheEventsThatCarryIt)
{
    std::string all;
    for (const char *file : {"", "_conf", "_conf_join", "_conf_manage", "_conf_notify", "_conf_status", "_join",
                             "_server_cmd", "_service", "_service_ai", "_service_events", "_service_link",
                             "_service_push", "_service_share"}) {
        all += ReadFile(std::string(CONFCTRL_HEADER_DIR) + "/confctrl_types" + file + ".h");
    }
    std::map<std::string, std::set<std::string>> carriers;
#define CONFCTRL_DOC_EVT_BODY(name, id, body, when, param1, param2, content) carriers[#body].insert(#name);
    CONFCTRL_EVENT_LIST(CONFCTRL_DOC_EVT_BODY)
#undef CONFCTRL_DOC_EVT_BODY
    carriers.erase("void");
    // The comment right above a structure's declaration, or nothing.
    auto commentAbove = [&all](const std::string &type) -> std::string {
        const size_t end = all.find("} " + type + ";");
        const size_t decl = end == std::string::npos ? end : all.rfind("typedef struct", end);
        const size_t close = decl == std::string::npos ? decl : all.rfind("*/", decl);
        if (close == std::string::npos || all.find_first_not_of(" \n", close + 2) != decl) {
            return "";
        }
        const size_t open = all.rfind("/*", close);
        return all.substr(open, close - open);
    };
    for (const auto &c : carriers) {
        SCOPED_TRACE(c.first);
        const std::string comment = commentAbove(c.first);
        EXPECT_FALSE(comment.empty()) << "no comment right above the declaration";
        for (const auto &event : c.second) {
            EXPECT_NE(comment.find("CONFCTRL_E_EVT_" + event), std::string::npos) << "names not " << event;
        }
    }
}

}  // namespace
