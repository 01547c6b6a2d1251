/*
 * Lets a JsonCpp writer append straight to the returned string through a per-thread stream whose
 * sink points at that string only while the write runs.
 */
#include "solvane_json_writer.h"

#include <ostream>
#include <streambuf>

namespace {

// Appends whatever the stream is given to the text it points at.
class StringSink : public std::streambuf {
public:
    std::string *out = nullptr;

protected:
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
        return n;
    }
};

// The sink comes first because the stream is initialised with its address and must be destroyed
// before it.
struct ThreadStream {
    StringSink sink;
    std::ostream stream{&sink};
};

}  // namespace

std::string solvane_WriteJsonText(Json::StreamWriter &writer, const Json::Value &value)
{
    thread_local ThreadStream ts;
    std::string text;
    // State bits left by an earlier failed write would make the stream drop this text.
    ts.stream.clear();
    ts.sink.out = &text;
    try {
        writer.write(value, &ts.stream);
    } catch (...) {
        // The text dies with this call, so the sink must not keep its address.
        ts.sink.out = nullptr;
        throw;
    }
    ts.sink.out = nullptr;
    return text;
}
