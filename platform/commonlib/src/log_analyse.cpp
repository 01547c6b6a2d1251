// Log-analysis hooks: a step counter per tag, written into tagged lines.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "mav_commonlib.h"
#include "mav_log.h"

namespace {
std::mutex g_lock;
std::map<std::string, unsigned> g_steps;

unsigned Step(const char *tag)
{
    std::lock_guard<std::mutex> g(g_lock);
    auto it = g_steps.find(tag != nullptr ? tag : "");
    return it == g_steps.end() ? 0 : it->second;
}

// A tagged line's text is kept to this size, counting its NUL.
constexpr size_t kTextCap = 2048;
}  // namespace

extern "C" {

void IntelligentAnalyseDoStubToLog(const char *module, const char *tag, int level, const char *fmt, ...)
{
    if (MavLogWouldWrite(level) == 0) {
        return;
    }
    std::string text;
    if (fmt != nullptr) {
        va_list args;
        va_start(args, fmt);
        std::string raw = MavFormatWholeV(fmt, args);
        va_end(args);
        text = MavMaskTextCapped(raw, kTextCap);
        std::fill(raw.begin(), raw.end(), '\0');  // held the text before it was masked
    }
    DoLog(module != nullptr ? module : "", level, 0, "IntelligentAnalyse", __FILE__, __LINE__, "[%s][step %u] %s",
          tag != nullptr ? tag : "", Step(tag), text.c_str());
}

void IntelligentAnalyseNextStep(const char *tag)
{
    std::lock_guard<std::mutex> g(g_lock);
    ++g_steps[tag != nullptr ? tag : ""];
}

void IntelligentAnalyseResetStep(const char *tag)
{
    std::lock_guard<std::mutex> g(g_lock);
    g_steps[tag != nullptr ? tag : ""] = 0;
}

}
