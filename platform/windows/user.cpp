#include "user.h"

#include "text.h"

#include <windows.h>

#include <string>

namespace platform {

SignedInUser signedInUser()
{
    // An elevated Windows process keeps the signed-in user's token and profile.
    SignedInUser user;
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"USERPROFILE", buffer, MAX_PATH);
    if (length > 0 && length < MAX_PATH)
        user.home = toUtf8(buffer);
    for (char& c : user.home) {
        if (c == '\\')
            c = '/';
    }
    return user;
}

void handOver(const std::string&, const SignedInUser&) {}

} // namespace platform
