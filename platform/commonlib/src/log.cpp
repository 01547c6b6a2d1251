#include "mav_log.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <type_traits>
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
        l->set_pattern("%Y-%m-%d %H:%M:%S.%e %v");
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
    std::shared_lock<std::shared_mutex> sinkLock(g_sinkLock);
    MavLogSink sink = g_sink;
    void *user = g_sinkUser;
    if (level > g_level.load() && sink == nullptr) {
        return;
    }
    // Masked whole, then cut: a mask may be shorter (or longer) than its word.
    std::string text;
    if (fmt != nullptr && privacy == MAV_LOG_PRIVATE) {
        std::string raw = FormatPrivate(fmt, args);
        text = MavMaskTextCapped(raw, kLineCap);
        Wipe(&raw[0], raw.size());
    } else if (fmt != nullptr) {
        text = MavMaskTextCapped(MavFormatWholeV(fmt, args), kLineCap);
    }
    if (sink != nullptr) {
        sink(level, module != nullptr ? module : "", func != nullptr ? func : "", text.c_str(), user);
    }
    sinkLock.unlock();
    if (level <= g_level.load()) {
        Logger()->log(ToSpd(level), "[{}] [{}:{}] [{}] {}", module != nullptr ? module : "", BaseName(file), line,
                      func != nullptr ? func : "", text.c_str());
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
