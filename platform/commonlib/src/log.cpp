#include "mav_log.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "log_mask_internal.h"
#include "mav_commonlib.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace {

std::atomic<int> g_level{MAV_LOG_INFO};
// The log state is never destroyed: threads still running at process exit
// may log after static destructors have begun.
std::shared_mutex &g_sinkLock = *new std::shared_mutex;
MavLogSink g_sink = nullptr;
void *g_sinkUser = nullptr;
// Read without the lock so that a line nobody takes costs no lock at all.
std::atomic<bool> g_hasSink{false};

spdlog::logger *Logger()
{
    // Created apart from spdlog's registry, so its teardown leaves it alone.
    static spdlog::logger *logger = [] {
        auto *l = new spdlog::logger("mav", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        // The line comes whole from WriteLine, its time stamp included.
        l->set_pattern("%v");
        l->set_level(spdlog::level::trace);
        return l;
    }();
    return logger;
}

spdlog::level::level_enum ToSpd(int level)
{
    switch (level) {
        case MAV_LOG_ERROR: return spdlog::level::err;
        case MAV_LOG_WARN: return spdlog::level::warn;
        case MAV_LOG_INFO: return spdlog::level::info;
        default: return spdlog::level::debug;
    }
}

const char *BaseName(const char *file)
{
    if (file == nullptr) {
        return "";
    }
    const char *slash = file;
    for (const char *p = file; *p != '\0'; ++p) {
        if (*p == '/') {
            slash = p + 1;
        }
    }
    return slash;
}

constexpr size_t kLineCap = 4096;

// A line's text or whole line: on the stack while it fits, so a line costs
// no allocation.
template <size_t N>
class LineBuffer {
public:
    void Append(const char *p, size_t n)
    {
        if (heap_.empty() && size_ + n <= N) {
            std::memcpy(stack_ + size_, p, n);
        } else {
            if (heap_.empty()) {
                heap_.assign(stack_, size_);
            }
            heap_.append(p, n);
        }
        size_ += n;
    }
    void Append(std::string_view v) { Append(v.data(), v.size()); }
    std::string_view View() const { return heap_.empty() ? std::string_view(stack_, size_) : std::string_view(heap_); }

private:
    char stack_[N];
    size_t size_ = 0;
    std::string heap_;
};

// "YYYY-MM-DD HH:MM:SS.mmm " in local time. The date and time of day are
// kept per thread for the second they were made in.
void AppendStamp(LineBuffer<kLineCap + 512> &out)
{
    thread_local std::time_t t_second = -1;
    thread_local char t_text[32];
    thread_local size_t t_len = 0;
    const auto now = std::chrono::system_clock::now();
    const auto since = now.time_since_epoch();
    const std::time_t second = std::chrono::system_clock::to_time_t(now);
    if (second != t_second) {
        std::tm tm {};
        localtime_r(&second, &tm);
        const int n = std::snprintf(t_text, sizeof(t_text), "%d-%02d-%02d %02d:%02d:%02d.", tm.tm_year + 1900,
                                    tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
        t_len = n > 0 ? std::min(static_cast<size_t>(n), sizeof(t_text) - 1) : 0;
        t_second = second;
    }
    const auto ms = static_cast<unsigned>((std::chrono::duration_cast<std::chrono::milliseconds>(since) -
                                           std::chrono::duration_cast<std::chrono::seconds>(since))
                                              .count());
    const char tail[4] = {static_cast<char>('0' + ms / 100 % 10), static_cast<char>('0' + ms / 10 % 10),
                          static_cast<char>('0' + ms % 10), ' '};
    out.Append(t_text, t_len);
    out.Append(tail, sizeof(tail));
}

// "<stamp> [module] [file:line] [func] text", the text up to its first NUL,
// handed to the stderr sink as one piece.
void WriteLine(int level, const char *module, const char *file, int line, const char *func, std::string_view text)
{
    LineBuffer<kLineCap + 512> out;
    AppendStamp(out);
    out.Append("[", 1);
    out.Append(module != nullptr ? module : "");
    out.Append("] [", 3);
    out.Append(BaseName(file));
    out.Append(":", 1);
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof(digits), line).ptr;
    out.Append(digits, static_cast<size_t>(end - digits));
    out.Append("] [", 3);
    out.Append(func != nullptr ? func : "");
    out.Append("] ", 2);
    out.Append(text.substr(0, std::min(text.size(), strnlen(text.data(), text.size()))));
    const std::string_view whole = out.View();
    Logger()->log(ToSpd(level), spdlog::string_view_t(whole.data(), whole.size()));
}

// Clears a buffer that held a line before it was masked.
void Wipe(char *p, size_t n)
{
    volatile char *v = p;
    for (size_t i = 0; i < n; ++i) {
        v[i] = '\0';
    }
}

// One conversion of a private line, formatted alone into out (cut at the
// line's cap).
template <typename T>
void AppendOne(std::string &out, const std::string &spec, T value)
{
    char piece[kLineCap];
    int n = std::snprintf(piece, sizeof(piece), spec.c_str(), value);
    if (n > 0) {
        out.append(piece, std::min(static_cast<size_t>(n), sizeof(piece) - 1));
    }
}

// A line marked private: each text argument is masked as a whole before it
// is placed, so a personal value that was never registered, or whose word
// has left a full list, still does not show. Numbers, flags and the format's
// own text stay as they are.
std::string FormatPrivate(const char *fmt, va_list args)
{
    std::string out;
    out.reserve(std::strlen(fmt) + 64);
    const char *p = fmt;
    // Whole: the line is masked before it is cut to its cap.
    while (*p != '\0') {
        if (*p != '%') {
            const char *next = std::strchr(p, '%');
            size_t n = next != nullptr ? static_cast<size_t>(next - p) : std::strlen(p);
            out.append(p, n);
            p += n;
            continue;
        }
        if (p[1] == '%') {
            out.push_back('%');
            p += 2;
            continue;
        }
        const char *start = p++;
        std::string head = "%";  // flags and width
        while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr) {
            head.push_back(*p++);
        }
        if (*p == '*') {
            head += std::to_string(va_arg(args, int));
            ++p;
        } else {
            while (std::isdigit(static_cast<unsigned char>(*p))) {
                head.push_back(*p++);
            }
        }
        int prec = -1;
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                prec = va_arg(args, int);  // negative: as if none
                ++p;
            } else {
                prec = 0;
                while (std::isdigit(static_cast<unsigned char>(*p))) {
                    prec = std::min(prec * 10 + (*p++ - '0'), static_cast<int>(kLineCap));
                }
            }
        }
        std::string len;
        while (*p != '\0' && std::strchr("hljztL", *p) != nullptr) {
            len.push_back(*p++);
        }
        const char conv = *p;
        const std::string spec = head + (prec >= 0 ? "." + std::to_string(prec) : std::string()) + len + conv;
        if (conv != '\0') {
            ++p;
        }
        switch (conv) {
            case 'd':
            case 'i':
                if (len == "l") AppendOne(out, spec, va_arg(args, long));
                else if (len == "ll") AppendOne(out, spec, va_arg(args, long long));
                else if (len == "j") AppendOne(out, spec, va_arg(args, intmax_t));
                else if (len == "z") AppendOne(out, spec, va_arg(args, std::make_signed_t<size_t>));
                else if (len == "t") AppendOne(out, spec, va_arg(args, ptrdiff_t));
                else AppendOne(out, spec, va_arg(args, int));
                break;
            case 'u':
            case 'o':
            case 'x':
            case 'X':
                if (len == "l") AppendOne(out, spec, va_arg(args, unsigned long));
                else if (len == "ll") AppendOne(out, spec, va_arg(args, unsigned long long));
                else if (len == "j") AppendOne(out, spec, va_arg(args, uintmax_t));
                else if (len == "z") AppendOne(out, spec, va_arg(args, size_t));
                else if (len == "t") AppendOne(out, spec, va_arg(args, std::make_unsigned_t<ptrdiff_t>));
                else AppendOne(out, spec, va_arg(args, unsigned int));
                break;
            case 'c':
                if (len == "l") AppendOne(out, spec, va_arg(args, wint_t));
                else AppendOne(out, spec, va_arg(args, int));
                break;
            case 'e':
            case 'E':
            case 'f':
            case 'F':
            case 'g':
            case 'G':
            case 'a':
            case 'A':
                if (len == "L") AppendOne(out, spec, va_arg(args, long double));
                else AppendOne(out, spec, va_arg(args, double));
                break;
            case 'p': AppendOne(out, spec, va_arg(args, void *)); break;
            case 'n': (void)va_arg(args, void *); break;  // never written through
            case 's': {
                std::string value;
                if (len == "l") {
                    const wchar_t *w = va_arg(args, const wchar_t *);
                    std::string wide = "%" + (prec >= 0 ? "." + std::to_string(prec) : std::string()) + "ls";
                    AppendOne(value, wide, w != nullptr ? w : L"(null)");
                } else if (const char *t = va_arg(args, const char *)) {
                    value.assign(t, prec >= 0 ? strnlen(t, static_cast<size_t>(prec)) : std::strlen(t));
                } else {
                    AppendOne(out, head + "s", "(null)");
                    break;
                }
                AppendOne(out, head + "s", MavMaskPersonalValue(value).c_str());
                std::fill(value.begin(), value.end(), '\0');  // held a personal value
                break;
            }
            default:
                // A conversion this walk does not know: the types of the
                // arguments after it are unknown, so the rest stays literal.
                out.append(start);
                p = start + std::strlen(start);
                break;
        }
    }
    return out;
}

}  // namespace

std::string MavFormatWholeV(const char *fmt, va_list args)
{
    char text[kLineCap];
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(text, sizeof(text), fmt, args);
    std::string out;
    if (n >= 0 && static_cast<size_t>(n) < sizeof(text)) {
        out.assign(text, static_cast<size_t>(n));
        Wipe(text, static_cast<size_t>(n));
    } else if (n > 0) {
        Wipe(text, sizeof(text));
        std::vector<char> whole(static_cast<size_t>(n) + 1);
        if (std::vsnprintf(whole.data(), whole.size(), fmt, again) == n) {
            out.assign(whole.data(), static_cast<size_t>(n));
        }
        Wipe(whole.data(), whole.size());
    }
    va_end(again);
    return out;
}

std::string MavMaskTextCapped(const std::string &text, size_t cap)
{
    std::string masked = MavMaskText(text);
    if (cap != 0 && masked.size() > cap - 1) {
        masked.resize(cap - 1);
    }
    return masked;
}

extern "C" {

void MavLogSetLevel(int level) { g_level.store(level); }

int MavLogGetLevel(void) { return g_level.load(); }

int MavLogWouldWrite(int level)
{
    return (level <= g_level.load(std::memory_order_relaxed) || g_hasSink.load()) ? 1 : 0;
}

void MavLogSetSink(MavLogSink sink, void *user)
{
    // Exclusive: once this returns, no call of the previous sink is running,
    // so its owner may go away.
    std::unique_lock<std::shared_mutex> lock(g_sinkLock);
    g_sink = sink;
    g_sinkUser = user;
    g_hasSink.store(sink != nullptr);
}

void DoLogV(const char *module, int level, int privacy, const char *func, const char *file, int line,
            const char *fmt, va_list args)
{
    if (MavLogWouldWrite(level) == 0) {
        return;
    }
    // With no sink set, a line takes no lock: one set meanwhile sees the
    // lines that begin after it.
    std::shared_lock<std::shared_mutex> sinkLock(g_sinkLock, std::defer_lock);
    MavLogSink sink = nullptr;
    void *user = nullptr;
    if (g_hasSink.load()) {
        sinkLock.lock();
        sink = g_sink;
        user = g_sinkUser;
    }
    if (level > g_level.load() && sink == nullptr) {
        return;
    }
    // Masked whole, then cut: a mask may be shorter (or longer) than its word.
    // A plain line that fits is formatted once on the stack and left there
    // when it holds nothing to mask.
    char stack[kLineCap];
    std::string_view view;
    std::string text;
    if (fmt != nullptr && privacy == MAV_LOG_PRIVATE) {
        std::string raw = FormatPrivate(fmt, args);
        if (MavLogTextNeedsMask(raw)) {
            text = MavMaskTextCapped(raw, kLineCap);
            Wipe(&raw[0], raw.size());
        } else {
            text = std::move(raw);
            text.resize(std::min(text.size(), kLineCap - 1));
        }
        view = text;
    } else if (fmt != nullptr) {
        va_list again;
        va_copy(again, args);
        const int n = std::vsnprintf(stack, sizeof(stack), fmt, args);
        const std::string_view raw(stack, n > 0 ? std::min(static_cast<size_t>(n), sizeof(stack) - 1) : 0);
        if (n >= 0 && static_cast<size_t>(n) < sizeof(stack) && !MavLogTextNeedsMask(raw)) {
            view = raw;
        } else {
            std::string whole = static_cast<size_t>(n) < sizeof(stack) ? std::string(raw) : MavFormatWholeV(fmt, again);
            Wipe(stack, n >= 0 && static_cast<size_t>(n) < sizeof(stack) ? raw.size() : sizeof(stack));
            text = MavMaskTextCapped(whole, kLineCap);
            Wipe(&whole[0], whole.size());
            view = text;
        }
        va_end(again);
    } else {
        stack[0] = '\0';
        view = std::string_view(stack, 0);
    }
    if (sink != nullptr) {
        sink(level, module != nullptr ? module : "", func != nullptr ? func : "", view.data(), user);
    }
    if (sinkLock.owns_lock()) {
        sinkLock.unlock();
    }
    if (level <= g_level.load()) {
        WriteLine(level, module, file, line, func, view);
    }
}

void DoLog(const char *module, int level, int privacy, const char *func, const char *file, int line,
           const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    DoLogV(module, level, privacy, func, file, line, fmt, args);
    va_end(args);
}

}
