// A capture of the module's log lines for the tests.
#ifndef CONFCTRL_TEST_LOG_CAPTURE_H
#define CONFCTRL_TEST_LOG_CAPTURE_H

#include <mutex>
#include <string>
#include <vector>

#include "mav_log.h"

// Keeps the log lines handed to the sink so that a test can look for them by level and part of the
// text. The constructor registers the object and the destructor clears the sink; in between, Sink
// appends each line under the mutex that Has and Clear also take.
struct CapturedLine {
    int level;
    std::string func;
    std::string text;
};

// Installs itself as the log sink for its lifetime.
class LogCapture {
public:
    LogCapture() { MavLogSetSink(&LogCapture::Sink, this); }
    ~LogCapture() { MavLogSetSink(nullptr, nullptr); }
    // The log is given this object's address, and a copy's destructor would clear the sink while
    // the original still needs it.
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    bool Has(int level, const std::string &text) const
    {
        std::lock_guard<std::mutex> lock(mu_);
        for (const auto &l : lines_) {
            if (l.level == level && l.text.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(mu_);
        lines_.clear();
    }

private:
    static void Sink(int level, const char *, const char *func, const char *text, void *user)
    {
        auto *self = static_cast<LogCapture *>(user);
        std::lock_guard<std::mutex> lock(self->mu_);
        self->lines_.push_back({level, func, text});
    }
    mutable std::mutex mu_;
    std::vector<CapturedLine> lines_;
};

#endif
