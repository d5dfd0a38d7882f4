#pragma once

#include <QString>

// One measured backup in a process of its own, so that its peak memory is its own. Each prints one line
// "result <nanoseconds> <peak resident KiB>" on success and returns the process's exit code.
namespace JobProbe {

// A CopyWorker on its own thread; the main thread's event loop receives every signal through queued
// connections, as the window would.
int runHeadless(int argc, char** argv, const QString& source, const QString& destination);
// The real main window, offscreen, drives the backup through its own launch slot.
int runInWindow(int argc, char** argv, const QString& source, const QString& destination,
                const QString& settingsFolder);

} // namespace JobProbe
