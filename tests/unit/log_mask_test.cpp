// Every log line is masked before it reaches a sink.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <regex>
#include <sstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "mav_commonlib.h"
#include "mav_log.h"

namespace {

std::mutex g_lock;
std::vector<std::string> g_lines;

void Sink(int, const char *, const char *, const char *text, void *)
{
    std::lock_guard<std::mutex> g(g_lock);
    g_lines.emplace_back(text);
}

class LogMask : public ::testing::Test {
protected:
    void SetUp() override
    {
        MavLogClearSensitiveWords();
        MavLogSetSink(Sink, nullptr);
        std::lock_guard<std::mutex> g(g_lock);
        g_lines.clear();
    }
    void TearDown() override
    {
        MavLogSetSink(nullptr, nullptr);
        MavLogClearSensitiveWords();
    }
    static std::string Last()
    {
        std::lock_guard<std::mutex> g(g_lock);
        return g_lines.empty() ? std::string() : g_lines.back();
    }
};

TEST_F(LogMask, RegisteredWordsAreMaskedOnEveryLine)
{
    AddSensitiveWord("13912345678", MAV_SENSITIVE_NUMBER);
    AddSensitiveWord("Alice Smith", MAV_SENSITIVE_NAME);
    AddSensitiveWord("s3cr3t-token", MAV_SENSITIVE_SECRET);
    AddSensitiveWord("x", MAV_SENSITIVE_SECRET);  // too short: would wreck every line
    DoLog("m", MAV_LOG_DEBUG, 1, "f", "file.cpp", 1, "call %s by %s with %s, then %s", "13912345678", "Alice Smith",
          "s3cr3t-token", "13912345678");
    std::string line = Last();
    EXPECT_EQ(line, "call 139******78 by A********** with ******, then 139******78");
}

TEST_F(LogMask, JsonSecretsAreMaskedPlainAndNested)
{
    struct Case {
        const char *in;
        const char *out;
    } cases[] = {
        {R"({"token":"abcdef123456","name":"x"})", R"({"token":"******","name":"x"})"},
        {R"({"X-Auth-Token" : "t0k", "password": "p"})", R"({"X-Auth-Token" : "***", "password": "*"})"},
        {R"({"data":"{\"accessToken\":\"zzzzzzzzz\",\"n\":1}"})", R"({"data":"{\"accessToken\":\"******\",\"n\":1}"})"},
        {R"({"random":"12345678","count":3})", R"({"random":"******","count":3})"},
        {R"({"JWT":"abc.def","HostKey":"k"})", R"({"JWT":"******","HostKey":"*"})"},
        {R"({"tokenless":3,"pwd":""})", R"({"tokenless":3,"pwd":""})"},
        {R"(no json "token" here)", R"(no json "token" here)"},
    };
    for (const Case &c : cases) {
        DoLog("m", MAV_LOG_DEBUG, 0, "f", "file.cpp", 1, "%s", c.in);
        EXPECT_EQ(Last(), c.out) << c.in;
        EXPECT_EQ(MavMaskText(c.in), c.out);
    }
}

// A server's free-text description may carry a secret as "name=value" or
// "name: value"; only names ending in a secret name count.
TEST_F(LogMask, FreeTextSecretsAreMasked)
{
    struct Case {
        const char *in;
        const char *out;
    } cases[] = {
        {"auth failed: token=abcdef123456 expired", "auth failed: token=****** expired"},
        {"bad access_token=q1w2e3&user=bob", "bad access_token=******&user=bob"},
        {"X-Auth-Token: zz9 rejected", "X-Auth-Token: *** rejected"},
        {"userPassword:hunter2, retry", "userPassword:******, retry"},
        {"Authorization: Bearer eyJhbGciOi.xyz", "Authorization: Bearer ******"},
        {"random=8f7e6d5c4b3a", "random=******"},
        {"SESSION_SECRET=abc123 TMPKEY:9f8e", "SESSION_SECRET=****** TMPKEY:****"},
        {R"({"errorDesc":"invalid token=t0k3n9"})", R"({"errorDesc":"invalid token=******"})"},
        // Names that only contain a secret name, and empty values, stay.
        {"tokenChanged: 1, ulSecRet: 3, isTokenOrAccessChanged=0", "tokenChanged: 1, ulSecRet: 3, isTokenOrAccessChanged=0"},
        {"token= nothing, password:", "token= nothing, password:"},
        {"https://host:8443/token", "https://host:8443/token"},
    };
    for (const Case &c : cases) {
        DoLog("m", MAV_LOG_DEBUG, 0, "f", "file.cpp", 1, "%s", c.in);
        EXPECT_EQ(Last(), c.out) << c.in;
        EXPECT_EQ(MavMaskText(c.in), c.out);
    }
}

TEST_F(LogMask, FilterWordRules)
{
    EXPECT_EQ(LogStream::FilterWord("13912345678", 0), "139******78");
    EXPECT_EQ(LogStream::FilterWord("13912345678", 11), "139******78");
    EXPECT_EQ(LogStream::FilterWord("12345", 0), "*****");
    EXPECT_EQ(LogStream::FilterWord("\xE5\xBC\xA0\xE4\xB8\x89", 2), "\xE5\xBC\xA0***");
    EXPECT_EQ(LogStream::FilterWord("", 2), "");
    EXPECT_EQ(GetLogStream().FilterWithSpecifiedWord("id 88776655 and 88776655", "88776655"), "id 887***55 and 887***55");
}

TEST_F(LogMask, LongerWordsFirstAndTheOldestLeavesAFullList)
{
    // A word inside a longer one never half-masks it, and the longer one's
    // mask keeps none of the inner word's bytes.
    AddSensitiveWord("5551234", MAV_SENSITIVE_NUMBER);
    AddSensitiveWord("86555123499", MAV_SENSITIVE_NUMBER);
    EXPECT_EQ(MavMaskText("86555123499 5551234"), "86*******99 555**34");
    // Words that touch, and words at either end of a line, are masked each.
    AddSensitiveWord("Xavier", MAV_SENSITIVE_NAME);
    EXPECT_EQ(MavMaskText("XavierXavier 5551234"), "X*****X***** 555**34");
    // Registering again changes nothing.
    AddSensitiveWord("5551234", MAV_SENSITIVE_SECRET);
    EXPECT_EQ(MavMaskText("5551234"), "555**34");

    // The list is bounded: once full, a new word takes the place of the one
    // registered longest ago; registering again counts as a use.
    MavLogClearSensitiveWords();
    AddSensitiveWord("q7", MAV_SENSITIVE_SECRET);
    for (unsigned i = 0; i + 1 < MAV_LOG_SENSITIVE_WORD_CAP; i++) {
        AddSensitiveWord(("longword-" + std::to_string(100000 + i)).c_str(), MAV_SENSITIVE_SECRET);
    }
    EXPECT_EQ(MAV_LOG_SENSITIVE_WORD_CAP, MavLogSensitiveWordCount());
    AddSensitiveWord("q7", MAV_SENSITIVE_SECRET);
    AddSensitiveWord("longword-999999", MAV_SENSITIVE_SECRET);
    EXPECT_EQ(MAV_LOG_SENSITIVE_WORD_CAP, MavLogSensitiveWordCount());
    EXPECT_EQ(MavMaskText("q7 longword-999999 longword-100000 longword-100001"), "** ****** longword-100000 ******");
    // Gone from the list, the word is still masked on a private line.
    DoLog("m", MAV_LOG_DEBUG, MAV_LOG_PRIVATE, "f", "file.cpp", 1, "%s", "longword-100000");
    EXPECT_EQ(Last(), "lon**********00");

    // A word that left the list is added again when it comes back, however
    // recently this thread registered it.
    MavLogClearSensitiveWords();
    for (unsigned i = 0; i + 1 < MAV_LOG_SENSITIVE_WORD_CAP; i++) {
        AddSensitiveWord(("secret-" + std::to_string(100000 + i)).c_str(), MAV_SENSITIVE_SECRET);
    }
    AddSensitiveWord("13912345678", MAV_SENSITIVE_NUMBER);
    AddSensitiveWord("secret-new", MAV_SENSITIVE_SECRET);  // pushes the number out
    EXPECT_EQ(MavMaskText("13912345678"), "13912345678");
    AddSensitiveWord("13912345678", MAV_SENSITIVE_NUMBER);
    EXPECT_EQ(MavMaskText("13912345678"), "139******78");

    // Names and numbers never push a secret out.
    MavLogClearSensitiveWords();
    AddSensitiveWord("tok-0001", MAV_SENSITIVE_SECRET);
    const unsigned more = MAV_LOG_SENSITIVE_WORD_CAP + 1000;
    for (unsigned i = 0; i < more; i++) {
        AddSensitiveWord(("8613" + std::to_string(100000000 + i)).c_str(), MAV_SENSITIVE_NUMBER);
    }
    EXPECT_EQ(MAV_LOG_SENSITIVE_WORD_CAP, MavLogSensitiveWordCount());
    const std::string last = "8613" + std::to_string(100000000 + more - 1);
    EXPECT_EQ(MavMaskText("tok-0001 8613100000000 " + last), "****** 8613100000000 " + last.substr(0, 3) +
                                                                    std::string(last.size() - 5, '*') +
                                                                    last.substr(last.size() - 2));
}

// A batch registers as one call per word in turn: the same words kept, with
// the same ages, on a full list too (where a new word pushes the oldest out
// and a known one counts as used).
TEST_F(LogMask, BatchRegistersAsOneCallPerWord)
{
    auto word = [](unsigned i) { return "8613" + std::to_string(100000000 + i); };
    const std::string w1 = word(1), w5 = word(5);
    const MavSensitiveWord batch[] = {
        {w5.c_str(), MAV_SENSITIVE_NUMBER},    {"Newcomer One", MAV_SENSITIVE_NAME},
        {w1.c_str(), MAV_SENSITIVE_NUMBER},    {nullptr, MAV_SENSITIVE_NUMBER},
        {"x", MAV_SENSITIVE_NAME},             {"", MAV_SENSITIVE_NUMBER},
        {"Newcomer Two", MAV_SENSITIVE_NAME},  {w1.c_str(), MAV_SENSITIVE_NUMBER},
        {"tok-batch-01", MAV_SENSITIVE_SECRET}, {"acc-batch-9", MAV_SENSITIVE_ACCOUNT},
    };
    const size_t n = sizeof(batch) / sizeof(batch[0]);
    std::vector<std::string> probe = {"Newcomer One", "Newcomer Two", "tok-batch-01", "acc-batch-9"};
    for (unsigned i = 0; i < 8; i++) {
        probe.push_back(word(i));
    }
    struct Run {
        const char *what;
        bool batched;
        bool full;
    } runs[] = {{"one by one", false, false}, {"batch", true, false}, {"one by one, full", false, true},
                {"batch, full", true, true}};
    std::vector<std::string> seen[4];
    for (size_t r = 0; r < 4; r++) {
        SCOPED_TRACE(runs[r].what);
        MavLogClearSensitiveWords();
        const unsigned filled = runs[r].full ? MAV_LOG_SENSITIVE_WORD_CAP : 8;
        for (unsigned i = 0; i < filled; i++) {
            AddSensitiveWord(word(i).c_str(), MAV_SENSITIVE_NUMBER);
        }
        if (runs[r].batched) {
            AddSensitiveWords(batch, n);
        } else {
            for (const auto &b : batch) {
                AddSensitiveWord(b.word, b.mode);
            }
        }
        for (const auto &p : probe) {
            seen[r].push_back(MavMaskText(p));
        }
    }
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[2], seen[3]);
    // Spot checks of what both give: the new words are masked; on the full
    // list the four new words pushed out the oldest ones not used again.
    EXPECT_EQ(seen[1][0], "N***********");
    EXPECT_EQ(seen[1][2], "******");
    EXPECT_EQ(seen[3][4 + 0], word(0));           // pushed out
    EXPECT_EQ(seen[3][4 + 1], "861********01");    // used again: kept
    EXPECT_EQ(seen[3][4 + 4], word(4));           // pushed out
    EXPECT_EQ(seen[3][4 + 5], "861********05");
    EXPECT_EQ(seen[3][4 + 6], "861********06");
}

// Logs through DoLogV, so that a case may pass what the format checker would
// refuse in a literal call (a null text).
void LogAs(int privacy, const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    DoLogV("m", MAV_LOG_DEBUG, privacy, "f", "file.cpp", 1, fmt, args);
    va_end(args);
}

TEST_F(LogMask, PrivateLinesMaskEachTextArgumentWhole)
{
    AddSensitiveWord("Alice Smith", MAV_SENSITIVE_NAME);
    struct Case {
        std::function<void(int)> log;
        const char *priv;   // marked private
        const char *plain;  // the same call unmarked
    } cases[] = {
        {[](int p) { LogAs(p, "%s called %s", "Alice Smith", "13912345678"); }, "A********** called 139******78",
         "A********** called 13912345678"},
        {[](int p) { LogAs(p, "%.*s|%.3s|[%-8s]|%5s", 5, "abcdefghij", "xyz123", "abc", "de"); }, "*****|***|[***     ]|   **",
         "abcde|xyz|[abc     ]|   de"},
        {[](int p) { LogAs(p, "%u,%d,%lld,%zu,%x,%.2f,%c,%%,%s", 7u, -3, 1LL << 40, static_cast<size_t>(9), 255u, 1.5, 'q', ""); },
         "7,-3,1099511627776,9,ff,1.50,q,%,", "7,-3,1099511627776,9,ff,1.50,q,%,"},
        {[](int p) { LogAs(p, "pid:%s name:%s", static_cast<const char *>(nullptr), "Bob"); }, "pid:(null) name:***",
         "pid:(null) name:Bob"},
        {[](int p) { LogAs(p, "{\"token\":\"%s\"}", "abcdefghijk"); }, R"({"token":"******"})", R"({"token":"******"})"},
    };
    for (const Case &c : cases) {
        c.log(MAV_LOG_PRIVATE);
        EXPECT_EQ(Last(), c.priv);
        c.log(MAV_LOG_PLAIN);
        EXPECT_EQ(Last(), c.plain);
        c.log(MAV_LOG_LINK);
        EXPECT_EQ(Last(), c.plain);
    }
}

// The end of a long text, for messages that stay readable.
std::string Tail(const std::string &s)
{
    return s.substr(s.size() - std::min<size_t>(s.size(), 40));
}

// A line longer than its cap is masked whole and cut afterwards: a word the
// cut goes through shows none of its head, wherever the cut falls in it.
TEST_F(LogMask, LongLinesAreMaskedBeforeTheyAreCut)
{
    const std::string secret = "Zq9SECRETTOKENabcdefghijklmnop";
    const std::string tail = "-end";
    AddSensitiveWord(secret.c_str(), MAV_SENSITIVE_SECRET);
    struct Case {
        const char *what;
        size_t cap;  // of the text the case returns
        std::function<std::string(const std::string &)> log;
    } cases[] = {
        {"plain line", 4095,
         [](const std::string &t) {
             DoLog("m", MAV_LOG_DEBUG, MAV_LOG_PLAIN, "f", "file.cpp", 1, "%s", t.c_str());
             return Last();
         }},
        {"private line, text in the format", 4095,
         [](const std::string &t) {
             LogAs(MAV_LOG_PRIVATE, t.c_str());
             return Last();
         }},
        {"analyse line", 2047,
         [](const std::string &t) {
             IntelligentAnalyseResetStep("CUT");
             IntelligentAnalyseDoStubToLog("m", "CUT", MAV_LOG_INFO, "%s", t.c_str());
             const std::string line = Last();
             const std::string head = "[CUT][step 0] ";
             EXPECT_EQ(line.compare(0, head.size(), head), 0) << line.substr(0, 40);
             return line.substr(std::min(head.size(), line.size()));
         }},
    };
    for (const Case &c : cases) {
        // before: the bytes of the word that fitted in front of the old cut.
        for (size_t before : {1u, 3u, 6u, 10u, 29u}) {
            SCOPED_TRACE(std::string(c.what) + ", cut after " + std::to_string(before) + " bytes of the word");
            const std::string filler(c.cap - before, 'a');
            const std::string seen = c.log(filler + secret + tail);
            const std::string want = (filler + "******" + tail).substr(0, c.cap);
            EXPECT_EQ(seen.find('Z'), std::string::npos);
            EXPECT_EQ(seen.size(), want.size());
            EXPECT_EQ(Tail(seen), Tail(want));
            EXPECT_TRUE(seen == want);
        }
    }
}

// Where registered words overlap, none of their bytes shows: the longer
// word's mask stands, and every byte of the others, inside it or outside,
// is masked too.
TEST_F(LogMask, OverlappingWordsShowNoneOfTheirBytes)
{
    struct Case {
        std::vector<std::pair<const char *, int>> words;
        const char *in;
        const char *out;
    } cases[] = {
        // A secret running out of a longer number.
        {{{"138000011112222", MAV_SENSITIVE_NUMBER}, {"2222TOPSECR", MAV_SENSITIVE_SECRET}},
         "v=138000011112222TOPSECR", "v=138*******************"},
        // A number sticking out in front of a longer secret.
        {{{"123456789", MAV_SENSITIVE_NUMBER}, {"6789ABCDEFGHIJ", MAV_SENSITIVE_SECRET}}, "x123456789ABCDEFGHIJy",
         "x***********y"},
        // A name running into a longer number: the number's kept head is the name's.
        {{{"Xavier", MAV_SENSITIVE_NAME}, {"vier-70012345", MAV_SENSITIVE_NUMBER}}, "Xavier-70012345",
         "*************45"},
        // Three in a chain; the words alone keep their own masks.
        {{{"AB12345678", MAV_SENSITIVE_NUMBER}, {"5678CDEFGH", MAV_SENSITIVE_NUMBER}, {"GHtok", MAV_SENSITIVE_SECRET}},
         "AB12345678CDEFGHtok AB12345678 GHtok", "AB1**************** AB1*****78 *****"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        MavLogClearSensitiveWords();
        for (const auto &w : c.words) {
            AddSensitiveWord(w.first, w.second);
        }
        EXPECT_EQ(MavMaskText(c.in), c.out);
        DoLog("m", MAV_LOG_DEBUG, MAV_LOG_PLAIN, "f", "file.cpp", 1, "%s", c.in);
        EXPECT_EQ(Last(), c.out);
    }
}

// Runs calls on a thread of its own, one at a time, so that a test can
// interleave the registrations of two threads in a set order.
class OtherThread {
public:
    OtherThread() : thread_([this] { Loop(); }) {}
    ~OtherThread()
    {
        Run(nullptr);
        thread_.join();
    }
    // Returns once fn has run there; null ends the thread.
    void Run(std::function<void()> fn)
    {
        std::unique_lock<std::mutex> g(mu_);
        job_ = fn ? std::move(fn) : std::function<void()>([this] { stop_ = true; });
        has_ = true;
        cv_.notify_all();
        cv_.wait(g, [this] { return !has_; });
    }

private:
    void Loop()
    {
        std::unique_lock<std::mutex> g(mu_);
        while (!stop_) {
            cv_.wait(g, [this] { return has_; });
            job_();
            has_ = false;
            cv_.notify_all();
        }
    }
    std::mutex mu_;
    std::condition_variable cv_;
    std::function<void()> job_;
    bool has_ = false;
    bool stop_ = false;
    std::thread thread_;
};

// Registering a word again marks it used even when this thread registered
// it a moment ago: a full list then keeps it over words other threads
// registered since.
TEST_F(LogMask, RegisteringAgainKeepsAWordOnAFullList)
{
    const std::string w = "8613912340000";
    struct Case {
        const char *what;
        std::function<void()> again;
    } cases[] = {
        {"one word", [&w] { AddSensitiveWord(w.c_str(), MAV_SENSITIVE_NUMBER); }},
        {"in a batch",
         [&w] {
             const MavSensitiveWord batch[] = {{w.c_str(), MAV_SENSITIVE_NUMBER}};
             AddSensitiveWords(batch, 1);
         }},
    };
    OtherThread a;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MavLogClearSensitiveWords();
        a.Run([&w] { AddSensitiveWord(w.c_str(), MAV_SENSITIVE_NUMBER); });
        for (unsigned i = 0; i + 1 < MAV_LOG_SENSITIVE_WORD_CAP; i++) {
            AddSensitiveWord(("8614" + std::to_string(100000000 + i)).c_str(), MAV_SENSITIVE_NUMBER);
        }
        a.Run(c.again);
        AddSensitiveWord("8615000000000", MAV_SENSITIVE_NUMBER);  // the list is full: one word goes
        a.Run([&w] { DoLog("m", MAV_LOG_DEBUG, MAV_LOG_PLAIN, "f", "file.cpp", 1, "id %s", w.c_str()); });
        EXPECT_EQ(Last(), "id 861********00");
        EXPECT_EQ(MavMaskText("8614100000000"), "8614100000000");  // the oldest went instead
    }
}

TEST_F(LogMask, AnalyseHooksTagLinesWithTheirStep)
{
    IntelligentAnalyseResetStep("WSS_CTRL");
    IntelligentAnalyseNextStep("WSS_CTRL");
    IntelligentAnalyseNextStep("WSS_CTRL");
    IntelligentAnalyseDoStubToLog("plinth_kit", "WSS_CTRL", MAV_LOG_INFO, "established %d", 5);
    EXPECT_EQ(Last(), "[WSS_CTRL][step 2] established 5");
    IntelligentAnalyseResetStep("WSS_CTRL");
    IntelligentAnalyseDoStubToLog(nullptr, nullptr, MAV_LOG_INFO, "x");
    EXPECT_EQ(Last(), "[][step 0] x");
}

// Local time now as a line's stamp reads, to the second.
std::string StampNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm {};
    localtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

// Points stderr at a file of its own while it lives; Text() restores stderr
// and returns what was written.
class StderrCapture {
public:
    StderrCapture()
    {
        file_ = ::mkstemp(&path_[0]);
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        ok_ = file_ >= 0 && saved_ >= 0 && ::dup2(file_, STDERR_FILENO) >= 0;
    }
    ~StderrCapture() { Text(); }
    bool Ok() const { return ok_; }
    std::string Text()
    {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
        }
        if (file_ >= 0) {
            ::close(file_);
            file_ = -1;
            std::ifstream in(path_.c_str(), std::ios::binary);
            std::stringstream all;
            all << in.rdbuf();
            text_ = all.str();
            ::unlink(path_.c_str());
        }
        return text_;
    }

private:
    std::string path_ = ::testing::TempDir() + "log_stderr_XXXXXX";
    int file_ = -1;
    int saved_ = -1;
    bool ok_ = false;
    std::string text_;
};

// What reaches stderr: one line per call, "<local time to the ms> [module]
// [file base name:line] [function] <masked text up to a NUL>", nothing of a
// line below the level, and the same masking the sink sees.
TEST_F(LogMask, StderrLinesHaveTheirShapeAndAreMasked)
{
    AddSensitiveWord("13912345678", MAV_SENSITIVE_NUMBER);
    StderrCapture capture;
    ASSERT_TRUE(capture.Ok());
    const std::string before = StampNow();
    const std::string longText(5000, 'a');
    DoLog("plinth_kit", MAV_LOG_INFO, MAV_LOG_PLAIN, "mav_confctrl_lockconf", "confctrl/src/api/x.cpp", 232,
          "interface called lock:%u", 1u);
    DoLog("plinth_kit", MAV_LOG_ERROR, MAV_LOG_PLAIN, "Handle", "a/b/c.cpp", 7, "get conf basic failed handle:%u",
          4294967295u);
    DoLog("m", MAV_LOG_WARN, MAV_LOG_PLAIN, "f", "file.cpp", -3, "call %s user password=%s", "13912345678", "hunter2");
    DoLog("m", MAV_LOG_INFO, MAV_LOG_PRIVATE, "f", "dir/", 0, "name:%s id:%d", "Carol", -5);
    DoLog("m", MAV_LOG_INFO, MAV_LOG_PLAIN, "f", "file.cpp", 1, "head%ctail", 0);
    DoLog("m", MAV_LOG_DEBUG, MAV_LOG_PLAIN, "f", "file.cpp", 1, "below the level");
    DoLog(nullptr, MAV_LOG_INFO, MAV_LOG_PLAIN, nullptr, nullptr, 2, "{\"Token\" : \"%s\"}", "abcdefgh");
    DoLog("m", MAV_LOG_INFO, MAV_LOG_PLAIN, "f", "file.cpp", 1, "%s", longText.c_str());
    const std::string after = StampNow();
    const std::string all = capture.Text();

    const std::string want[] = {
        "[plinth_kit] [x.cpp:232] [mav_confctrl_lockconf] interface called lock:1",
        "[plinth_kit] [c.cpp:7] [Handle] get conf basic failed handle:4294967295",
        "[m] [file.cpp:-3] [f] call 139******78 user password=******",
        "[m] [:0] [f] name:***** id:-5",
        "[m] [file.cpp:1] [f] head",
        "[] [:2] [] {\"Token\" : \"******\"}",
        "[m] [file.cpp:1] [f] " + longText.substr(0, 4095),
    };
    const std::regex stamp("^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} ");
    std::string line;
    size_t i = 0;
    for (std::istringstream lines(all); std::getline(lines, line); ++i) {
        ASSERT_LT(i, std::size(want)) << line;
        SCOPED_TRACE(want[i].substr(0, 60));
        std::smatch m;
        ASSERT_TRUE(std::regex_search(line, m, stamp)) << line.substr(0, 60);
        const std::string second = line.substr(0, 19);
        EXPECT_LE(before, second);
        EXPECT_LE(second, after);
        EXPECT_TRUE(line.substr(24) == want[i]) << line.substr(24, 100);
    }
    EXPECT_EQ(i, std::size(want));
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back(), '\n');
}

// Threads logging at once, while words come and the sink comes and goes:
// every line reaches stderr whole and masked, once, and each thread's lines
// in the order it wrote them.
TEST_F(LogMask, LinesOfThreadsLoggingAtOnceStayWholeAndInOrder)
{
    constexpr int kThreads = 4;
    constexpr int kLines = 300;
    StderrCapture capture;
    ASSERT_TRUE(capture.Ok());
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) {
                const std::string number = "86150" + std::to_string(1000000 + t * kLines + i);
                AddSensitiveWord(number.c_str(), MAV_SENSITIVE_NUMBER);
                DoLog("m", MAV_LOG_INFO, i % 2, "f", "file.cpp", t, "thread %d line %d of %s token=%s", t, i,
                      number.c_str(), "abcdefgh");
            }
        });
    }
    for (int i = 0; i < 50; ++i) {
        MavLogSetSink(i % 2 == 0 ? nullptr : Sink, nullptr);
    }
    for (std::thread &th : threads) {
        th.join();
    }
    const std::string all = capture.Text();
    const std::regex shape(
        "^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} \\[m\\] \\[file\\.cpp:([0-9])\\] \\[f\\] "
        "thread ([0-9]) line ([0-9]+) of 861\\*{7}([0-9]{2}) token=\\*{6}$");
    int next[kThreads] = {};
    std::string line;
    for (std::istringstream lines(all); std::getline(lines, line);) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, shape)) << line;
        const int t = std::stoi(m[2].str());
        ASSERT_EQ(std::stoi(m[1].str()), t);
        ASSERT_LT(t, kThreads);
        EXPECT_EQ(std::stoi(m[3].str()), next[t]) << line;
        const std::string number = std::to_string(1000000 + t * kLines + next[t]);
        EXPECT_EQ(m[4].str(), number.substr(number.size() - 2)) << line;
        ++next[t];
    }
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(next[t], kLines) << "thread " << t;
    }
}

}  // namespace
