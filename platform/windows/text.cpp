/*
 * Converts between UTF-8 and UTF-16 in two passes: the first call measures the output size, the
 * second fills a buffer of that size. Error texts come from _com_error's message for an HRESULT.
 */
#include "text.h"

#include <windows.h>

#include <comdef.h>

namespace platform {

std::wstring toUtf16(const std::string& text)
{
    if (text.empty())
        return {};
    const int inputSize = static_cast<int>(text.size());
    // An explicit length means no terminator is counted; a size of 0 yields an empty string.
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), inputSize, nullptr, 0);
    if (size <= 0)
        return {};
    std::wstring result(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), inputSize, result.data(), size);
    return result;
}

std::string toUtf8(const wchar_t* text)
{
    if (!text)
        return {};
    // Length -1 counts the terminator. The string is sized one byte smaller, and the terminator
    // written last lands on the string's own terminating position.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string result(static_cast<size_t>(size - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    return result;
}

std::string hresultText(long hresult)
{
    return toUtf8(_com_error(static_cast<HRESULT>(hresult)).ErrorMessage());
}

std::string win32ErrorText(std::uint32_t error)
{
    // HRESULT_FROM_WIN32 turns error 5 into 0x80070005.
    return hresultText(HRESULT_FROM_WIN32(error));
}

} // namespace platform
