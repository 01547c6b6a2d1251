/*
 * Wraps tinyxml2 behind a C interface in which a node handle is simply the address of a tinyxml2
 * element. Parsing allocates a document and hands out only its root element; the document stays
 * reachable through that element, which is how the tree is freed later. Walking and reading
 * allocate nothing: they return pointers into the tree, so handles and texts all die with it.
 */
#include "mav_xml.h"

#include <string.h>

#include <new>

#include <tinyxml2.h>

namespace {

const tinyxml2::XMLElement *El(const PLX_XML_NODE *node) { return reinterpret_cast<const tinyxml2::XMLElement *>(node); }
PLX_XML_NODE *Node(const tinyxml2::XMLElement *e)
{
    return reinterpret_cast<PLX_XML_NODE *>(const_cast<tinyxml2::XMLElement *>(e));
}

// Digits only: a sign, a space or an empty text is refused, while leading zeros pass ("007" gives
// 7).
bool ParseU32(const char *t, uint32_t max, uint32_t *out)
{
    if (t == nullptr || *t == '\0') {
        return false;
    }
    uint64_t v = 0;
    for (const char *p = t; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') {
            return false;
        }
        v = v * 10u + static_cast<uint64_t>(*p - '0');
        // Checked after each digit, so v is at most max before the next multiplication and the
        // 64-bit sum cannot wrap, however long the text. With max 255, "256" goes 2, 25, 256 and
        // is refused at the last digit.
        if (v > max) {
            return false;
        }
    }
    *out = static_cast<uint32_t>(v);
    return true;
}

}  // namespace

extern "C" {

uint32_t PLX_XML_Parse(const char *text, PLX_XML_NODE **root)
{
    if (text == nullptr || root == nullptr) {
        return PLX_XML_ERR_PARAM;
    }
    *root = nullptr;
    auto *doc = new (std::nothrow) tinyxml2::XMLDocument();
    if (doc == nullptr) {
        return PLX_XML_ERR_MEMORY;
    }
    if (doc->Parse(text, strlen(text)) != tinyxml2::XML_SUCCESS || doc->RootElement() == nullptr) {
        // The caller gets no handle on failure, so the document must be released here.
        delete doc;
        return PLX_XML_ERR_PARSE;
    }
    *root = Node(doc->RootElement());
    return PLX_XML_OK;
}

PLX_XML_NODE *PLX_XML_GetNodeFirstChild(const PLX_XML_NODE *node)
{
    return node != nullptr ? Node(El(node)->FirstChildElement()) : nullptr;
}

PLX_XML_NODE *PLX_XML_GetNodeNextSibling(const PLX_XML_NODE *node)
{
    return node != nullptr ? Node(El(node)->NextSiblingElement()) : nullptr;
}

uint32_t PLX_XML_GetNodeValue(const PLX_XML_NODE *node, const char **value)
{
    if (node == nullptr || value == nullptr) {
        return PLX_XML_ERR_PARAM;
    }
    const char *t = El(node)->GetText();
    *value = t != nullptr ? t : "";
    return PLX_XML_OK;
}

uint32_t PLX_XML_GetNodeValueEx(const PLX_XML_NODE *node, uint32_t kind, void *out)
{
    if (node == nullptr || out == nullptr) {
        return PLX_XML_ERR_PARAM;
    }
    const char *t = El(node)->GetText();
    uint32_t v = 0;
    switch (kind) {
        case PLX_XML_KIND_U32:
            if (!ParseU32(t, 0xFFFFFFFFu, &v)) {
                return PLX_XML_ERR_VALUE;
            }
            memcpy(out, &v, sizeof(uint32_t));
            return PLX_XML_OK;
        case PLX_XML_KIND_U8: {
            if (!ParseU32(t, 0xFFu, &v)) {
                return PLX_XML_ERR_VALUE;
            }
            // Narrowed first so that exactly one byte is written; copying the 32-bit v would
            // overrun the caller's uint8_t.
            const uint8_t b = static_cast<uint8_t>(v);
            memcpy(out, &b, sizeof(b));
            return PLX_XML_OK;
        }
        case PLX_XML_KIND_BOOL:
            // v starts at 0, so "false" and "0" pass both tests and are stored as 0. The match is
            // exact: "TRUE" or " 1" is an error.
            if (t != nullptr && (strcmp(t, "true") == 0 || strcmp(t, "1") == 0)) {
                v = 1;
            } else if (t == nullptr || (strcmp(t, "false") != 0 && strcmp(t, "0") != 0)) {
                return PLX_XML_ERR_VALUE;
            }
            memcpy(out, &v, sizeof(uint32_t));
            return PLX_XML_OK;
        default:
            return PLX_XML_ERR_PARAM;
    }
}

void PLX_XML_FreeNode(PLX_XML_NODE *root)
{
    if (root == nullptr) {
        return;
    }
    // The document owns its elements and their texts, so deleting it releases the whole tree,
    // whichever element it was reached from.
    delete El(root)->GetDocument();
}

}  // extern "C"
