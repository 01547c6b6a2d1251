// Masking shared by the log line builder and the word registry.
#ifndef MAV_LOG_MASK_INTERNAL_H
#define MAV_LOG_MASK_INTERNAL_H

#include <string>
#include <string_view>

// A personal value masked as a whole: as its registered word when it is one,
// else by the number rule (whatever its kind, at most five characters stay).
std::string MavMaskPersonalValue(std::string_view value);

// False only when MavMaskText would return text as it is: it holds no
// registered word and no secret name. Lets a line skip the masking copies.
bool MavLogTextNeedsMask(std::string_view text);

#endif
