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
 * Null removes it. */
typedef void (*MavLogSink)(int level, const char *module, const char *func, const char *text, void *user);
void MavLogSetSink(MavLogSink sink, void *user);

#ifdef __cplusplus
}
#endif

#endif
