/* A small XML tree for answers read by position: parse, walk the element
 * children in document order, read an element's text or a typed value, and
 * free the whole tree through its root. */
#ifndef MAV_XML_H
#define MAV_XML_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct PLX_XML_NODE PLX_XML_NODE;

enum PlxXmlResult {
    PLX_XML_OK = 0,
    PLX_XML_ERR_PARAM = 1,
    PLX_XML_ERR_PARSE = 2,  /* not well-formed, or no root element */
    PLX_XML_ERR_VALUE = 3,  /* the text is not of the asked kind */
    PLX_XML_ERR_MEMORY = 4,
};

/* Value kinds of PLX_XML_GetNodeValueEx and what out points to. */
#define PLX_XML_KIND_U32 0u  /* decimal 0..4294967295, uint32_t */
#define PLX_XML_KIND_U8 1u   /* decimal 0..255, uint8_t */
#define PLX_XML_KIND_BOOL 2u /* "true"/"false"/"1"/"0", uint32_t 1 or 0 */

/* *root: the root element; release with PLX_XML_FreeNode. */
uint32_t PLX_XML_Parse(const char *text, PLX_XML_NODE **root);
/* The first child element, or the next sibling element; null when none. */
PLX_XML_NODE *PLX_XML_GetNodeFirstChild(const PLX_XML_NODE *node);
PLX_XML_NODE *PLX_XML_GetNodeNextSibling(const PLX_XML_NODE *node);
/* *value: the element's text ("" when it has none), valid until the tree
 * is freed. */
uint32_t PLX_XML_GetNodeValue(const PLX_XML_NODE *node, const char **value);
/* The text as a value of the kind; out untouched on failure. */
uint32_t PLX_XML_GetNodeValueEx(const PLX_XML_NODE *node, uint32_t kind, void *out);
/* Frees the tree the root belongs to; null is ignored. Call with a root
 * from PLX_XML_Parse only. */
void PLX_XML_FreeNode(PLX_XML_NODE *root);

#ifdef __cplusplus
}
#endif

#endif
