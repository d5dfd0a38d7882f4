#include "user.h"

#include <windows.h>

#include <string>

namespace platform {
namespace {

std::string toUtf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string result(static_cast<size_t>(size - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    return result;
}

} // namespace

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
