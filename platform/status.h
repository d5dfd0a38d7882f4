#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Outcome of one operating-system call: the system's code (0 is success) and its text for it.
struct Status
{
    std::uint32_t code = 0;
    std::string text;

    bool ok() const { return code == 0; }
};

// "0x%1" with the code as eight lower-case hexadecimal digits, the form every diagnostic line uses.
std::string hexCode(std::uint32_t code);

} // namespace platform
