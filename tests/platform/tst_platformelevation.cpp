/*
 * Checks the platform's elevation and long-path helpers against the real process. The elevation
 * check must agree with whether the effective user id is 0, both as the current user and, when
 * privileges can be dropped, as user nobody. enableLongPaths must report that it does not apply
 * here, with status 0.
 */
#include "elevation.h"
#include "longpaths.h"
#include "unprivileged.h"

#include <QtTest>

#include <unistd.h>

class TestElevation : public QObject
{
    Q_OBJECT

private slots:
    void rootIsElevated();
    void nobodyIsNot();
    void longPathsHaveNoSwitch();
};

void TestElevation::rootIsElevated()
{
    const platform::ElevationCheck check = platform::checkElevation();
    // checkElevation must report membership exactly when the process runs as root, and the check
    // itself must not fail.
    QCOMPARE(check.member, ::geteuid() == 0);
    QVERIFY(!check.checkFailed);
}

void TestElevation::nobodyIsNot()
{
    if (!canDropPrivileges())
        QSKIP("needs root to run a check as user nobody");
    // The lambda returns 0 only when the check reports neither membership nor failure, and the
    // test expects 0 back from runUnprivileged.
    const int result = runUnprivileged([] {
        const platform::ElevationCheck check = platform::checkElevation();
        return !check.member && !check.checkFailed ? 0 : 1;
    });
    QCOMPARE(result, 0);
}

void TestElevation::longPathsHaveNoSwitch()
{
    // On this platform there is nothing to switch on, so the outcome is NotApplicable and no error
    // status is carried.
    const platform::LongPathResult result = platform::enableLongPaths();
    QCOMPARE(result.outcome, platform::LongPathOutcome::NotApplicable);
    QCOMPARE(result.status, 0u);
}

QTEST_GUILESS_MAIN(TestElevation)
#include "tst_platformelevation.moc"
