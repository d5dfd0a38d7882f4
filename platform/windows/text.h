#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The Windows API speaks UTF-16; the platform layer's callers speak UTF-8.
std::wstring toUtf16(const std::string& text);
std::string toUtf8(const wchar_t* text);

// The system's description of an HRESULT (a Win32 error code is passed through HRESULT_FROM_WIN32 first).
std::string hresultText(long hresult);
std::string win32ErrorText(std::uint32_t error);

} // namespace platform
