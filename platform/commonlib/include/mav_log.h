/* Log library: one call for every line, with module, level, privacy mark,
 * function, file and line. Every line is masked (sensitive words, JSON
 * secrets) before it reaches a sink.
 *
 * The privacy mark: MAV_LOG_PRIVATE says the line's text arguments may be
 * personal (numbers, names, accounts, addresses). Each text argument (%s)
 * of such a line is then masked as a whole before it is placed: as its
 * registered word when it is one (names keep their first character), else
 * by the number rule (first three and last two characters of a value longer
 * than six, nothing of a shorter one). This holds whether or not the caller
 * registered the value and whether or not its word is still in the
 * bounded list. Numeric arguments and the format's own text stay; registered
 * words in them are masked as on every line. A text that must stay readable
 * (a link name, an address that is no one's) belongs on a plain line.
 * Callers still register personal texts before logging them, because
 * unmarked lines (JSON bodies, later traces) may repeat them. Lines below
 * the level with no sink return before any formatting; MAV_LOG_PLAIN and
 * MAV_LOG_LINK lines are formatted as given. */
#ifndef MAV_LOG_H
#define MAV_LOG_H

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum MavLogLevel {
    MAV_LOG_ERROR = 0,
    MAV_LOG_WARN = 1,
    MAV_LOG_INFO = 2,
    MAV_LOG_DEBUG = 3
};

/* privacy: the mark described above. */
#define MAV_LOG_PLAIN 0
#define MAV_LOG_PRIVATE 1
#define MAV_LOG_LINK 2
void DoLog(const char *module, int level, int privacy, const char *func, const char *file, int line,
           const char *fmt, ...) __attribute__((format(printf, 7, 8)));
void DoLogV(const char *module, int level, int privacy, const char *func, const char *file, int line,
            const char *fmt, va_list args);

/* Lines above this level are dropped (default MAV_LOG_INFO; MAV_LOG_DEBUG
 * keeps everything). */
void MavLogSetLevel(int level);
int MavLogGetLevel(void);
/* 1 when a line of this level would reach the log or the sink: lets a caller
 * skip the work of building a line nobody reads. */
int MavLogWouldWrite(int level);

/* Optional extra sink, called with the final (masked) line; tests use it.
 * Null removes it. Once MavLogSetSink returns, the previous sink is not
 * running any more. A sink must not log itself. */
typedef void (*MavLogSink)(int level, const char *module, const char *func, const char *text, void *user);
void MavLogSetSink(MavLogSink sink, void *user);

/* Sensitive words: once added, every occurrence in every later log line (and
 * telemetry trace) is masked before it reaches a sink. Modes: numbers keep
 * their first three and last two characters when longer than six, secrets
 * become "******", names keep their first character. Words shorter than two
 * bytes are ignored. The list holds at most MAV_LOG_SENSITIVE_WORD_CAP words
 * (the names, numbers and accounts of a full conference with room to spare):
 * registering a word again marks it used (its first mode stays), and a new
 * word in a full list takes the place of the one registered longest ago, a
 * secret only when the list holds nothing but secrets. Where words overlap
 * in a line, the longer one's mask is placed and every byte of the others
 * becomes '*', so no part of any of them shows. */
#define MAV_LOG_SENSITIVE_WORD_CAP 8192u
#define MAV_SENSITIVE_NUMBER 0
#define MAV_SENSITIVE_SECRET 1
#define MAV_SENSITIVE_NAME 2
/* A service account: a rule of its own for the callers, masked as a number. */
#define MAV_SENSITIVE_ACCOUNT 10
void AddSensitiveWord(const char *word, int mode);
/* Several words, as AddSensitiveWord for each in turn (a record's name,
 * number and accounts before its line), with their look-ups overlapped. */
typedef struct {
    const char *word;
    int mode;
} MavSensitiveWord;
void AddSensitiveWords(const MavSensitiveWord *words, size_t count);
/* Grows whenever a word leaves the list (or the list is cleared): words
 * registered while it kept one value are all still held. */
uint64_t MavLogSensitiveDropCount(void);
/* Forgets every word (tests). */
void MavLogClearSensitiveWords(void);
/* Words the list holds now (tests). */
size_t MavLogSensitiveWordCount(void);
/* Masks text in place the way a log line is masked: the sensitive words and
 * the values of JSON members that hold secrets ("token", "password", ...).
 * The text keeps its length or gets shorter. */
void MavLogMaskText(char *text);

/* Log-analysis hooks: lines tagged with a link (or area) name and its current
 * step, so that one link's story can be read out of the log. They only log. */
void IntelligentAnalyseDoStubToLog(const char *module, const char *tag, int level, const char *fmt, ...)
    __attribute__((format(printf, 4, 5)));
void IntelligentAnalyseNextStep(const char *tag);
void IntelligentAnalyseResetStep(const char *tag);

#ifdef __cplusplus
}
#endif

#endif
