/*
 * Runs the main window under a translation catalogue and checks that tool tips, the title, the log
 * and the status label come out translated. The catalogue is installed once in initTestCase,
 * before any window exists. Each test builds a WindowFixture before its MainWindow, so any
 * settings the window reads come from the fixture's temporary folder. Button captions must stay
 * empty, and the progress numbers must keep comma grouping even though the surrounding text is
 * French.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include "catalogue.h"
#include "mainwindow.h"
#include "windowfixture.h"

class TestMainWindowFrench : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setApplicationVersion(QStringLiteral("1.56"));
        // loadFirstCatalogue gets the list "en-US", "fr-FR", and the test stops here if it finds
        // no catalogue. The translator must be installed before any MainWindow is built, or the
        // window's texts stay in English.
        QVERIFY(loadFirstCatalogue(translator, {QStringLiteral("en-US"), QStringLiteral("fr-FR")}));
        QApplication::installTranslator(&translator);
    }

    void toolTipsAreFrenchAndButtonsStayBlank();
    void statusTextsAreFrenchWithEnglishGrouping();

private:
    QTranslator translator;
};

void TestMainWindowFrench::toolTipsAreFrenchAndButtonsStayBlank()
{
    WindowFixture fixture;
    MainWindow window;
    for (const char* name : {"pushBackup", "pushButton", "pushDrive", "pushSettings", "pushPaste", "pushExit",
                             "pushStop"}) {
        auto* button = window.findChild<QPushButton*>(QLatin1String(name));
        QVERIFY(!button->toolTip().isEmpty());
        QVERIFY(button->text().isEmpty());
    }
    const QString backupTip = window.findChild<QPushButton*>(QStringLiteral("pushBackup"))->toolTip();
    // Compares against a runtime lookup in the "MainWindow" context rather than a French literal,
    // so a rewording in the catalogue does not break the test.
    QCOMPARE(backupTip, QCoreApplication::translate("MainWindow", "Backup"));
    // A tool tip equal to the English source text means the catalogue was not applied.
    QVERIFY(window.findChild<QPushButton*>(QStringLiteral("pushDrive"))->toolTip() != QStringLiteral("Select backup drive"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Tessel-Harbor"));
    // The first log line, without its time stamp, must not be the untranslated English welcome.
    QVERIFY(!WindowFixture::logTexts(window).constFirst().startsWith(QStringLiteral("Welcome")));
}

void TestMainWindowFrench::statusTextsAreFrenchWithEnglishGrouping()
{
    WindowFixture fixture;
    MainWindow window;
    // DirectConnection runs the slot synchronously, so the label is set before the comparison. The
    // counts 1234 and 56310 come back as "1,234" and "56,310", which is English-style grouping
    // inside French text.
    QMetaObject::invokeMethod(&window, "updateProgress", Qt::DirectConnection, Q_ARG(int, 1234), Q_ARG(int, 56310));
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("label"))->text(),
             QStringLiteral("Traitement... (1,234 / 56,310)"));
    QMetaObject::invokeMethod(&window, "handleCopyFinished", Qt::DirectConnection, Q_ARG(bool, true));
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("label"))->text(),
             QStringLiteral("La copie a été effectuée avec succès"));
}

QTEST_MAIN(TestMainWindowFrench)
#include "tst_mainwindowfrench.moc"
