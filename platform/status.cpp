/*
 * Formats a system code as "0x" and eight hex digits for diagnostic lines.
 */
#include "status.h"

#include <cstdio>

namespace platform {

std::string hexCode(std::uint32_t code)
{
    // Eleven bytes hold the two prefix characters, eight digits and the terminator.
    char text[11];
    std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned int>(code));
    return text;
}

} // namespace platform
