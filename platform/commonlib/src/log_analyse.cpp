// Log-analysis hooks: a step counter per tag, written into tagged lines.
#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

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
}  // namespace

extern "C" {

void IntelligentAnalyseDoStubToLog(const char *module, const char *tag, int level, const char *fmt, ...)
{
    char text[2048];
    va_list args;
    va_start(args, fmt);
    int n = fmt != nullptr ? std::vsnprintf(text, sizeof(text), fmt, args) : 0;
    if (fmt == nullptr) {
        text[0] = '\0';
    }
    va_end(args);
    if (n < 0) {
        text[0] = '\0';
    }
    DoLog(module != nullptr ? module : "", level, 0, "IntelligentAnalyse", __FILE__, __LINE__, "[%s][step %u] %s",
          tag != nullptr ? tag : "", Step(tag), text);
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
