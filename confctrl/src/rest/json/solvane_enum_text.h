// Enumeration texts: the numbers of the public interface and the words of
// the server protocols, both ways. Pure; the callers of every such
// conversion use these tables.
#ifndef SOLVANE_ENUM_TEXT_H
#define SOLVANE_ENUM_TEXT_H

#include <stdint.h>

#include <string>

// Attendee types 0 "normal" .. 11 "corvexc"; another value "normal", another
// text 0 (exact, case-sensitive).
std::string solvane_ConvAttendeeTypeToStr(uint32_t type);
uint32_t solvane_ConvAttendeeTypeToValue(std::string text);
// "FREE" 0, "FIXED" 1, "ROLLCALL" 2, "BROADCAST" 3; else 0.
uint32_t solvane_ConvMultiPicModeToValue(std::string text);

// Media-type bits: 1 voice, 2 video, 4 HD video, 16 data.
#define SOLVANE_MEDIA_VOICE 1u
#define SOLVANE_MEDIA_VIDEO 2u
#define SOLVANE_MEDIA_HDVIDEO 4u
#define SOLVANE_MEDIA_DATA 16u
// The set bits' words in the order Voice, Video, HDVideo, Data, joined by ",".
std::string solvane_ConvMediaTypesToStr(uint32_t mediaTypes);
// By substring: "Data" 16; "HDVideo" 4, else "Video" 2; "Voice" 1.
uint32_t solvane_ConvMediaTypesToValue(std::string text);

// "NOOP" 1, "DELETE" 0, "REUPLOAD" 2, "REQUERY" 3; else 0.
uint32_t solvane_ConvDocActionToValue(const std::string &text);
// "ACCEPT" 1, "DUBIOUS" 2, "VALIDATE" 3, "REJECT" 0, "IMAGE_FORMAT_ERROR" 4,
// "IMAGE_SIZE_ERROR" 5, "AUDITING" 6, "IMAGE_DOWNLOAD_ERROR" 7, "AUDIT_FAIL" 8; else 0.
uint32_t solvane_ConvImageAuditResultToValue(const std::string &text);
// An invitation's result code (server code after the module offset) to the
// reason of the invitation result; 23 for a code not listed.
uint32_t solvane_ConvInviteResultCode(uint32_t code);

// 1 "enable", else "disable"; a text is enabled exactly when it is "enable".
std::string solvane_ConvEnableToStr(uint32_t value);
bool solvane_IsEnableStr(const std::string &text);
// The join request's multi-picture value: 0 0, 1 1, 2 2, 4 3; else 0.
uint32_t solvane_ConvServerMultiPicToValue(uint32_t value);

// Conference states: "Schedule" 0, "Creating" 1, "Created" 2, "Conclude" 3;
// any other word leaves *state as it was, so a word this client does not
// know never ends the conference. Returns 1 when *state was set.
uint32_t solvane_parseConfState(const char *word, uint32_t *state);

#endif
