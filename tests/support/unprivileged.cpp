/*
 * Forks a child that drops to the user "nobody" before running the body, and hands its exit code
 * back to the parent.
 */
#include "unprivileged.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

bool canDropPrivileges()
{
    return geteuid() == 0 && getpwnam("nobody") != nullptr;
}

int runUnprivileged(const std::function<int()>& body)
{
    const passwd* nobody = getpwnam("nobody");
    if (!nobody)
        return -1;
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;

    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // Groups and gid are changed while still root, since after setuid they could not be; 125
        // marks a failed drop.
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
            _exit(125);
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
