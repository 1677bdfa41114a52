#pragma once
// Whether this Windows program runs under Wine (as the Windows tests do on Debian): a few
// things Wine does not do as Windows does are told apart by it.
#ifdef Q_OS_WIN
#include <windows.h>
#endif

inline bool runningUnderWine() {
#ifdef Q_OS_WIN
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}

// Qt 6.4.2's font database crashes under Wine as a font dialog lists Wine's fonts
// (bestStyle() on a family without styles); the tests that open one skip there.
constexpr const char* WineFontDialogCrash =
    "Qt 6.4.2's font database crashes under Wine as the font dialog lists the fonts "
    "(bestStyle() on a family without styles); not seen on Linux";
