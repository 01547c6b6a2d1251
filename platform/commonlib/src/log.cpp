#include "mav_log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <shared_mutex>
#include <string>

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

}  // namespace

extern "C" {

void MavLogSetLevel(int level) { g_level.store(level); }

int MavLogGetLevel(void) { return g_level.load(); }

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
    (void)privacy;
    if (level > g_level.load(std::memory_order_relaxed) && !g_hasSink.load()) {
        return;
    }
    std::shared_lock<std::shared_mutex> sinkLock(g_sinkLock);
    MavLogSink sink = g_sink;
    void *user = g_sinkUser;
    if (level > g_level.load() && sink == nullptr) {
        return;
    }
    char text[4096];
    int n = fmt != nullptr ? std::vsnprintf(text, sizeof(text), fmt, args) : 0;
    if (fmt == nullptr) {
        text[0] = '\0';
    }
    if (n < 0) {
        text[0] = '\0';
    }
    MavLogMaskText(text);
    if (sink != nullptr) {
        sink(level, module != nullptr ? module : "", func != nullptr ? func : "", text, user);
    }
    sinkLock.unlock();
    if (level <= g_level.load()) {
        Logger()->log(ToSpd(level), "[{}] [{}:{}] [{}] {}", module != nullptr ? module : "", BaseName(file), line,
                      func != nullptr ? func : "", text);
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
