/*
 * Tells whether the current token is a member of the built-in Administrators group, and records
 * the error when the membership check itself fails.
 */
#include "elevation.h"

#include <windows.h>

namespace platform {

ElevationCheck checkElevation()
{
    ElevationCheck check;
    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    // If the group SID cannot be built, the check is returned as it was created, with no error
    // recorded.
    if (!AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0,
                                  0, &administrators))
        return check;
    BOOL member = FALSE;
    // A null token makes CheckTokenMembership test the calling thread's effective token; on
    // failure the process counts as not a member.
    if (!CheckTokenMembership(nullptr, administrators, &member)) {
        check.checkFailed = true;
        check.error = GetLastError();
        member = FALSE;
    }
    FreeSid(administrators);
    check.member = member != FALSE;
    return check;
}

} // namespace platform
