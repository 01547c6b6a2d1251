#include "solvane_join_auth.h"

#include <stddef.h>
#include <string.h>

#include <memory>

#include "confctrl_error.h"
#include "confctrl_log.h"
#include "confctrl_toolbox.h"
#include "mav_xml.h"
#include "solvane_enum_text.h"

namespace {

SolvaneLoginedJoinCache g_cache{};

// What a text too long for its field does to the parse.
enum class TooLong : uint8_t { Skip, Empty, Fail };
enum class Read : uint8_t { Text, Typed, MediaTypes, Children };

struct Item {
    Read read;
    size_t offset;
    size_t size;
    uint32_t kind;    // typed reads
    TooLong tooLong;  // text reads
    const char *name; // for the "is empty" log
};

#define TEXT(f, t) {Read::Text, offsetof(CONFCTRL_S_LOGINED_CONF_INFO, f), sizeof(CONFCTRL_S_LOGINED_CONF_INFO::f), 0, t, #f}
#define TYPED(f, k) {Read::Typed, offsetof(CONFCTRL_S_LOGINED_CONF_INFO, f), 0, k, TooLong::Skip, #f}

// The children of item 7, in order.
const Item kItem7[] = {
    TEXT(impu, TooLong::Empty),     TEXT(impi, TooLong::Empty),   TYPED(item7_3, PLX_XML_KIND_U8),
    TEXT(passwd, TooLong::Empty),   TEXT(domain, TooLong::Empty), TEXT(item7_6, TooLong::Fail),
    TEXT(item7_7, TooLong::Fail),   TEXT(item7_8, TooLong::Skip),
};

// The children of the root, in order.
const Item kRoot[] = {
    TEXT(item1, TooLong::Skip),
    TEXT(item2, TooLong::Skip),
    TEXT(item3, TooLong::Skip),
    TEXT(item4, TooLong::Skip),
    {Read::MediaTypes, offsetof(CONFCTRL_S_LOGINED_CONF_INFO, mediaTypes), 0, 0, TooLong::Skip, "mediaTypes"},
    TEXT(item6, TooLong::Skip),
    {Read::Children, 0, 0, 0, TooLong::Skip, "item7"},
    TYPED(item8, PLX_XML_KIND_U32),
    TYPED(item9, PLX_XML_KIND_BOOL),
    TYPED(item10, PLX_XML_KIND_U32),
    TEXT(item11, TooLong::Fail),
    TYPED(item12, PLX_XML_KIND_BOOL),
    TEXT(vmrConfId, TooLong::Skip),
};

#undef TEXT
#undef TYPED

struct TreeFree {
    void operator()(PLX_XML_NODE *root) const { PLX_XML_FreeNode(root); }
};

template <size_t N>
uint32_t ReadItems(const PLX_XML_NODE *first, const Item (&items)[N], CONFCTRL_S_LOGINED_CONF_INFO *info)
{
    auto *base = reinterpret_cast<unsigned char *>(info);
    const PLX_XML_NODE *node = first;
    for (size_t i = 0; i < N; ++i) {
        if (node == nullptr) {
            return 1;
        }
        const Item &it = items[i];
        if (it.read == Read::Children) {
            const uint32_t ret = ReadItems(PLX_XML_GetNodeFirstChild(node), kItem7, info);
            if (ret != 0) {
                return ret;
            }
        } else if (it.read == Read::Typed) {
            const uint32_t ret = PLX_XML_GetNodeValueEx(node, it.kind, base + it.offset);
            if (ret != 0) {
                return ret;
            }
        } else {
            const char *value = nullptr;
            const uint32_t ret = PLX_XML_GetNodeValue(node, &value);
            if (ret != 0) {
                return ret;
            }
            if (it.read == Read::MediaTypes) {
                const uint32_t types = solvane_ConvMediaTypesToValue(value);
                memcpy(base + it.offset, &types, sizeof(types));
            } else if (!SolvaneCopyField(reinterpret_cast<char *>(base + it.offset), it.size, value)) {
                base[it.offset] = '\0';
                if (it.tooLong == TooLong::Empty) {
                    CC_ERR("%s is empty:%d", it.name, 1);
                } else {
                    CC_ERR("secure func return err:%d", 1);
                    if (it.tooLong == TooLong::Fail) {
                        return 1;
                    }
                }
            }
        }
        node = PLX_XML_GetNodeNextSibling(node);
    }
    return 0;
}

}  // namespace

void solvane_SetLoginedJoinCache(const SolvaneLoginedJoinCache &cache) { g_cache = cache; }
SolvaneLoginedJoinCache solvane_GetLoginedJoinCache(void) { return g_cache; }
void solvane_ClearLoginedJoinCache(void) { solvane_WipeBytes(&g_cache, sizeof(g_cache)); }

uint32_t XmlParsePasswordInfoResult(const char *text, CONFCTRL_S_LOGINED_CONF_INFO *info)
{
    if (text == nullptr || info == nullptr) {
        CC_ERR("XmlParsePasswordInfoResult pointer empty!");
        return CONFCTRL_ERR_PWD_XML;
    }
    (void)SolvaneCopyField(info->subject, g_cache.tempSubject);
    info->startTime = g_cache.startTime;
    info->length = g_cache.length;
    PLX_XML_NODE *rootNode = nullptr;
    const uint32_t parsed = PLX_XML_Parse(text, &rootNode);
    if (parsed != 0) {
        CC_ERR("XmlParsePasswordInfoResult failed errno=[0x%x]!", parsed);
        return CONFCTRL_ERR_PWD_XML;
    }
    std::unique_ptr<PLX_XML_NODE, TreeFree> root(rootNode);
    const uint32_t ret = ReadItems(PLX_XML_GetNodeFirstChild(root.get()), kRoot, info);
    if (ret != 0) {
        return ret;
    }
    CC_INFO("vmrConfId:%s", info->vmrConfId);
    CC_ERR("XmlParsePasswordInfoResult succeed");
    return 0;
}
