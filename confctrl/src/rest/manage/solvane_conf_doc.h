/* The conference's shared documents on the document service behind the
 * management server: the operation right, folders, the file list and
 * deletion. Each is one request of the REST frame ending in its one
 * result event: a refused send at once, else from its answer (on an HTTP
 * client thread). */
#ifndef SOLVANE_CONF_DOC_H
#define SOLVANE_CONF_DOC_H

#include <stdint.h>

#include <string>

#include "confctrl_types_service_share.h"
#include "solvane_rest_frame.h"

uint32_t solvane_ApplyDocOperRight(uint32_t confHandle, const CONFCTRL_S_DOC_OPERATE_RIGHT_PARAM *param);
uint32_t solvane_CreateFolder(const CONFCTRL_S_DOC_CREATE_FOLDER_PARAM *param);
uint32_t solvane_QueryDocFileList(const CONFCTRL_S_DOC_QUERY_FILE_LIST_PARAM *param);
uint32_t solvane_DelDocFileFolder(const char *guid);
/* Their REST rows' builders and parsers. */
#define SOLVANE_DOC_ACCESS_URL_LEN 256u /* the operation right's record: the access URL */
#define SOLVANE_DOC_GUID_LEN 64u        /* the folder's record: its guid */
uint32_t solvane_DocRightUrl(const SolvaneRestArgs &args, std::string *url);
uint32_t solvane_DocRightHeaders(const SolvaneRestArgs &args, SolvaneRestHeaders *headers);
std::string solvane_DocRightBody(const SolvaneRestArgs &args);
uint32_t solvane_DocRightParse(const SolvaneRestAnswer &answer, void *record, bool *withRecord);
uint32_t solvane_DocTokenHeaders(const SolvaneRestArgs &args, SolvaneRestHeaders *headers);
uint32_t solvane_DocFolderUrl(const SolvaneRestArgs &args, std::string *url);
std::string solvane_CreateFolderBody(const SolvaneRestArgs &args);
uint32_t solvane_CreateFolderParse(const SolvaneRestAnswer &answer, void *record, bool *withRecord);
uint32_t solvane_DocFileListUrlOf(const SolvaneRestArgs &args, std::string *url);
uint32_t solvane_DocFileListParse(const SolvaneRestAnswer &answer, void *record, bool *withRecord);
uint32_t solvane_DelDocUrl(const SolvaneRestArgs &args, std::string *url);

/* Answer parsers; 0 or the module code. */
uint32_t JsonParseApplyDocRightResult(const char *body, char *tempAccessUrl, uint32_t size);
uint32_t JsonParseCreateFolderResult(const char *body, char *guid, uint32_t size);
/* list->entries: an adapter array of list->count records (null for 0). */
uint32_t JsonParseDocFileListResult(const char *body, CONFCTRL_S_DOC_FILE_LIST *list);

/* The file-list request's URL (exposed for its table of cases). */
std::string solvane_DocFileListUrl(const std::string &base, const CONFCTRL_S_DOC_QUERY_FILE_LIST_PARAM *param);

/* Worker handlers of APPLY_DOC_OPERATE_RIGHT (param1 the handle),
 * CREATE_FOLDER, DOC_QUERY_FILE_LIST and DOC_DELETE_FOLDER. */
uint32_t ProcApplyDocOperRight(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcCreateFolder(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcDocQueryFileList(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);
uint32_t ProcDocDeleteFolder(uint32_t p1, uint32_t p2, uint32_t p3, void *body, uint32_t bodyLen);

#endif
