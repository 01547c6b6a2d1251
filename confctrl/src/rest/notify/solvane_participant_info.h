/* The participant information map ("pinfoMap"): how each upper-case key of a
 * participant item is stored into its record, and what the own record's keys
 * change in the conference record (role, state, confirmed microphone and
 * camera values, media-tracking identity). The work is
 * ParticipantManager::RefreshParticipantInfo; values are strings (texts,
 * decimal numbers or words); a key that is absent or not a string changes
 * nothing; texts are bounded by their field and summed failures are logged
 * once per call. Worker thread only. */
#ifndef SOLVANE_PARTICIPANT_INFO_H
#define SOLVANE_PARTICIPANT_INFO_H

#include "participant_manager.h"

#endif
