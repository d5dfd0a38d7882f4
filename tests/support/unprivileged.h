#pragma once

#include <functional>

// Runs `body` in a forked child that has dropped to the unprivileged user "nobody" and returns the
// child's exit code (the body's result), or -1 when the child could not be started or was killed.
// Root reads every file, so checks about unreadable files or a missing elevation run this way.
int runUnprivileged(const std::function<int()>& body);

// True when this process may drop to another user (it runs as root).
bool canDropPrivileges();
