/*
 * Turns a JSON value into text using a writer and an output stream that each thread keeps for
 * itself, so no lock is needed. The form selects a table row, the row selects the thread's writer,
 * and the writer's output passes through StringSink into the string being returned. The sink
 * points at that string only while the write runs.
 */
#include "solvane_json_writer.h"

#include <stddef.h>

#include <memory>
#include <ostream>
#include <streambuf>

namespace {

/* One row per form, in the order of SolvaneJsonForm: the indentation of a
 * nested line, and whether UTF-8 is written as it is (else \u escapes). */
struct JsonFormRow {
    SolvaneJsonForm form;
    const char *indentation;
    bool emitUtf8;
};
constexpr JsonFormRow kForms[] = {
    {SolvaneJsonForm::kLinkFrame, "\t", false},
    {SolvaneJsonForm::kOneLine, "", true},
    {SolvaneJsonForm::kOneLineAscii, "", false},
};
constexpr size_t kFormCount = sizeof(kForms) / sizeof(kForms[0]);

constexpr bool FormsInOrder()
{
    // A form's numeric value is used directly as its row index, so kOneLineAscii, value 2, must
    // sit in row 2. Swapping two rows stops the build.
    for (size_t i = 0; i < kFormCount; ++i) {
        if (static_cast<size_t>(kForms[i].form) != i) {
            return false;
        }
    }
    return true;
}
static_assert(FormsInOrder(), "one row per form, in the enumeration's order");

// Appends whatever the stream is given to the text it points at.
class StringSink : public std::streambuf {
public:
    std::string *out = nullptr;

protected:
    // The sink sets up no buffer of its own, so every single character put into the stream arrives
    // here. not_eof turns the end marker into a success value, since returning eof would signal an
    // error.
    int_type overflow(int_type c) override
    {
        if (out == nullptr || traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        out->push_back(traits_type::to_char_type(c));
        return c;
    }
    std::streamsize xsputn(const char *s, std::streamsize n) override
    {
        if (out != nullptr && n > 0) {
            out->append(s, static_cast<size_t>(n));
        }
        // The full count is reported even when no target is set: a short count would put the
        // stream into an error state.
        return n;
    }
};

struct ThreadStream {
    StringSink sink;
    // The sink is declared first so that it exists before the stream is built on it and outlives
    // the stream.
    std::ostream stream{&sink};
};

Json::StreamWriter &WriterOf(size_t row)
{
    thread_local std::unique_ptr<Json::StreamWriter> writers[kFormCount];
    if (!writers[row]) {
        Json::StreamWriterBuilder builder;
        builder["indentation"] = kForms[row].indentation;
        builder["emitUTF8"] = kForms[row].emitUtf8;
        writers[row].reset(builder.newStreamWriter());
    }
    return *writers[row];
}

}  // namespace

std::string solvane_WriteJson(const Json::Value &value, SolvaneJsonForm form)
{
    size_t row = static_cast<size_t>(form);
    // A value outside the table, such as 3, is written as kOneLine instead of indexing past the
    // rows.
    if (row >= kFormCount) {
        row = static_cast<size_t>(SolvaneJsonForm::kOneLine);
    }
    Json::StreamWriter &writer = WriterOf(row);
    thread_local ThreadStream ts;
    std::string text;
    // The stream outlives each call, so an error flag left by an earlier write would otherwise
    // make this one produce nothing.
    ts.stream.clear();
    ts.sink.out = &text;
    try {
        writer.write(value, &ts.stream);
    } catch (...) {
        // The target is a local string about to be destroyed; the sink, which lives on with the
        // thread, must not keep its address.
        ts.sink.out = nullptr;
        throw;
    }
    ts.sink.out = nullptr;
    return text;
}
