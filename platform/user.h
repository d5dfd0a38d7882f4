#pragma once

#include <string>

namespace platform {

// The person using the program. Linux: an elevated start through sudo or pkexec acts for the user who
// elevated (SUDO_UID or PKEXEC_UID), not for root. Windows and a plain start: the process's own user.
struct SignedInUser
{
    std::string home;         // home folder, UTF-8, no trailing "/" (empty when unknown)
    bool actsForOther = false; // elevated on behalf of another user: hand created files over to them
    unsigned int uid = 0;
    unsigned int gid = 0;
};

SignedInUser signedInUser();

// Gives a file or folder the program created in the user's own space back to that user; silent on failure.
void handOver(const std::string& path, const SignedInUser& user);

} // namespace platform
