/*
 * Helpers for handing texts and records to the worker: they bound a text before it is copied,
 * posted or masked, and obtain conference handles by a synchronous request. ConfTextsTerminated
 * walks the tables from ConfTextsOf and reports whether each listed text ends within its field.
 */
#include "mav_confctrl_interface_util.h"
#include "confctrl_toolbox.h"

#include <string.h>

#include <vector>

#include <safeclib/safe_mem_lib.h>
#include <safeclib/safe_str_lib.h>

#include "mav_log.h"

uint32_t ConfPostText(uint32_t msgType, uint32_t p1, uint32_t p2, uint32_t p3, const char *text)
{
    uint32_t len = 0;
    // The null test must come first, as it keeps a missing text from being measured.
    if (text == nullptr || !SvcTextBodyLen(text, &len)) {
        CC_ERR("param is invalid");
        return CONF_RESULT_INVALID;
    }
    return CONFCTRL_MSG_PostToWorker(msgType, p1, p2, p3, text, len);
}

bool ConfCopyText(char *dst, size_t cap, const char *src)
{
    // A missing text is refused like one that does not fit.
    if (src == nullptr || !SolvaneCopyField(dst, cap, src)) {
        CC_ERR("secure func return err:%d", 1);
        // A refused copy leaves an empty text, not a partial one, provided there is room for the
        // zero.
        if (dst != nullptr && cap != 0) {
            dst[0] = '\0';
        }
        return false;
    }
    return true;
}

void ConfMaskWord(const char *word, size_t cap, int mode)
{
    if (word == nullptr || cap == 0) {
        return;
    }
    // The search stops at cap, so n == cap means no zero was found.
    size_t n = strnlen(word, cap);
    if (n < cap) {
        AddSensitiveWord(word, mode);
        return;
    }
    // A full field without its zero: the word is the field, as the line
    // prints it.
    std::vector<char> bounded(word, word + n);
    bounded.push_back('\0');
    AddSensitiveWord(bounded.data(), mode);
    // Freeing the vector would not clear the word from memory.
    ConfWipe(bounded.data(), bounded.size());
}

uint32_t ConfCreateHandle(uint32_t isRtc, uint32_t *handle)
{
    uint32_t newHandle = 0;
    uint32_t replyLen = 0;
    uint32_t ret = solvane_SynSend(SOLVANE_E_MSG_TYPE_CREATE_CONF_HANDLE, isRtc, 0, 0, nullptr, 0, &newHandle,
                                   sizeof(newHandle), &replyLen);
    // The caller's handle is written only on success and keeps its old value otherwise.
    if (ret == 0 && (replyLen < sizeof(newHandle) || newHandle == 0)) {
        // A reply without a handle is no handle: nothing may be posted for 0.
        ret = CONFCTRL_ERR_CREATE_HANDLE;
    }
    if (ret != 0) {
        CC_ERR("create conf handle failed uiRet:%u", ret);
        return ret;
    }
    *handle = newHandle;
    return 0;
}

bool ConfTextsTerminated(const void *record, const ConfTextTable &table)
{
    const auto *base = static_cast<const unsigned char *>(record);
    for (size_t r = 0; r < table.count; ++r) {
        const ConfTextRow &row = table.rows[r];
        for (size_t i = 0; i < row.count; ++i) {
            // For offset 8, width 40 and i = 2 this is base + 88; a nested table starts again from
            // there.
            const unsigned char *at = base + row.offset + i * row.width;
            bool ok = row.sub != nullptr ? ConfTextsTerminated(at, *row.sub)
                                         : memchr(at, '\0', row.width) != nullptr;
            if (!ok) {
                return false;
            }
        }
    }
    return true;
}
