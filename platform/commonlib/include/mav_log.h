/* Log library: one call for every line, with module, level, privacy mark,
 * function, file and line. Every line is masked (sensitive words) before it
 * reaches a sink. */
#ifndef MAV_LOG_H
#define MAV_LOG_H

#include <stdarg.h>

#ifdef __cplusplus
extern "C" {
#endif

enum MavLogLevel {
    MAV_LOG_ERROR = 0,
    MAV_LOG_WARN = 1,
    MAV_LOG_INFO = 2,
    MAV_LOG_DEBUG = 3
};

/* privacy: 0 plain, 1 the line carries personal data, 2 link lifecycle. */
void DoLog(const char *module, int level, int privacy, const char *func, const char *file, int line,
           const char *fmt, ...) __attribute__((format(printf, 7, 8)));
void DoLogV(const char *module, int level, int privacy, const char *func, const char *file, int line,
            const char *fmt, va_list args);

/* Lines above this level are dropped (default MAV_LOG_INFO; MAV_LOG_DEBUG
 * keeps everything). */
void MavLogSetLevel(int level);
int MavLogGetLevel(void);

/* Optional extra sink, called with the final (masked) line; tests use it.
 * Null removes it. Once MavLogSetSink returns, the previous sink is not
 * running any more. A sink must not log itself. */
typedef void (*MavLogSink)(int level, const char *module, const char *func, const char *text, void *user);
void MavLogSetSink(MavLogSink sink, void *user);

/* Sensitive words: once added, every occurrence in every later log line (and
 * telemetry trace) is masked before it reaches a sink. Modes: numbers keep
 * their first three and last two characters when longer than six, secrets
 * become "******", names keep their first character. Words shorter than two
 * bytes are ignored; the list holds at most 2048 words (when full, the
 * shortest goes). */
#define MAV_SENSITIVE_NUMBER 0
#define MAV_SENSITIVE_SECRET 1
#define MAV_SENSITIVE_NAME 2
void AddSensitiveWord(const char *word, int mode);
/* Forgets every word (tests). */
void MavLogClearSensitiveWords(void);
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
