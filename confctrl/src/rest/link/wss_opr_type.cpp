#include "wss_opr_type.h"

#include <string.h>

namespace {

/* The name table: the NAMED entries of the list, in its order. A name listed
 * twice maps to its first type (LOCKSHARING 17, BATCHDELETEATTENDEE 23,
 * EXTENDEDFIELD 39) and a type listed twice prints its first name
 * (31 AttendentInd, 42 LANCHANNEL, 99 BreakoutSettingNotify). */
#define WSS_OPR_TABLE_ROW_NAMED(name) {WSS_OPR_##name, WSS_OPR_WORD(name)},
#define WSS_OPR_TABLE_ROW_UNNAMED(name)
#define WSS_OPR_TABLE_ROW(name, value, word, scope, row) WSS_OPR_TABLE_ROW_##row(name)
const OprTypeNameEntry kOprTypeTable[] = {WSS_OPR_TYPE_LIST(WSS_OPR_TABLE_ROW)};
#undef WSS_OPR_TABLE_ROW
#undef WSS_OPR_TABLE_ROW_UNNAMED
#undef WSS_OPR_TABLE_ROW_NAMED

const uint32_t kOprTypeCount = sizeof(kOprTypeTable) / sizeof(kOprTypeTable[0]);

/* The types of scope MNG. */
#define WSS_OPR_SCOPE_CONF(name)
#define WSS_OPR_SCOPE_MNG(name) WSS_OPR_##name,
#define WSS_OPR_SCOPE(name, value, word, scope, row) WSS_OPR_SCOPE_##scope(name)
const uint32_t kConfMngTypes[] = {WSS_OPR_TYPE_LIST(WSS_OPR_SCOPE)};
#undef WSS_OPR_SCOPE
#undef WSS_OPR_SCOPE_MNG
#undef WSS_OPR_SCOPE_CONF

}  // namespace

const OprTypeNameEntry *WssOprTypeTable(uint32_t *count)
{
    if (count != nullptr) {
        *count = kOprTypeCount;
    }
    return kOprTypeTable;
}

uint32_t WssGetOprTypeByName(const char *name)
{
    if (name == nullptr) {
        return WSS_OPR_UNKNOWN;
    }
    for (const OprTypeNameEntry &row : kOprTypeTable) {
        if (strcmp(row.name, name) == 0) {
            return row.oprType;
        }
    }
    return WSS_OPR_UNKNOWN;
}

uint32_t WssGetOprTypeByName(const std::string &name)
{
    /* An embedded NUL would otherwise match a shorter row. */
    if (name.find('\0') != std::string::npos) {
        return WSS_OPR_UNKNOWN;
    }
    return WssGetOprTypeByName(name.c_str());
}

const char *WssGetOprNameByType(uint32_t oprType)
{
    for (const OprTypeNameEntry &row : kOprTypeTable) {
        if (row.oprType == oprType) {
            return row.name;
        }
    }
    return WSS_OPR_UNKNOWN_NAME;
}

bool WssOprIsConfMng(uint32_t oprType)
{
    for (uint32_t type : kConfMngTypes) {
        if (type == oprType) {
            return true;
        }
    }
    return false;
}
