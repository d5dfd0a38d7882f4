/*
 * Works out whose home folder and ids the program should use, and gives files it creates back to
 * that user. signedInUser starts from the real uid, switches to the uid in PKEXEC_UID or SUDO_UID
 * when the effective uid is root, then reads that account's passwd entry. handOver later uses the
 * uid, gid and actsForOther flag that signedInUser filled in.
 */
#include "user.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace platform {
namespace {

// Accepts only a whole decimal string: null, empty or "12abc" give false and leave uid untouched,
// while "1000" gives 1000.
bool parseUid(const char* text, uid_t& uid)
{
    if (!text || !*text)
        return false;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (*end != '\0')
        return false;
    uid = static_cast<uid_t>(value);
    return true;
}

} // namespace

SignedInUser signedInUser()
{
    SignedInUser user;
    uid_t uid = getuid();
    uid_t elevatingUid = 0;
    // PKEXEC_UID is tried first, and SUDO_UID only when it fails to parse. Under sudo from uid
    // 1000, uid becomes 1000 and actsForOther becomes true because 1000 differs from the effective
    // uid 0.
    const bool elevatedForOther = geteuid() == 0 && (parseUid(std::getenv("PKEXEC_UID"), elevatingUid) ||
                                                     parseUid(std::getenv("SUDO_UID"), elevatingUid));
    if (elevatedForOther && elevatingUid != 0)
        uid = elevatingUid;

    if (const passwd* entry = getpwuid(uid)) {
        user.home = entry->pw_dir;
        user.uid = entry->pw_uid;
        user.gid = entry->pw_gid;
        user.actsForOther = uid != geteuid();
    } else if (const char* home = std::getenv("HOME")) {
        user.home = home;
        user.uid = geteuid();
        user.gid = getegid();
    }
    // Strips trailing slashes but keeps a lone "/": "/home/ann//" becomes "/home/ann".
    while (user.home.size() > 1 && user.home.back() == '/')
        user.home.pop_back();
    return user;
}

void handOver(const std::string& path, const SignedInUser& user)
{
    if (!user.actsForOther)
        return;
    // A failure leaves the file with root, where the program can still use it.
    [[maybe_unused]] const int result = lchown(path.c_str(), user.uid, user.gid);
}

} // namespace platform
