/*
 * Gives each test its own user profile inside a QTemporaryDir. The constructor points INI user
 * settings at <tmp>/home/.config and writes a default update URL there. Every later setSetting or
 * setting call opens a fresh QSettings on that path. Modal watchers are polling timers owned by
 * one static object. The fixture's destructor deletes any watcher that has not fired, so the
 * fixture must be built before the window and any watchers it serves.
 */
#include "windowfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QTextEdit>
#include <QTimer>

#include "mainwindow.h"
#include "testfiles.h"

WindowFixture::WindowFixture()
{
    // The folder must exist before QSettings is pointed at it and the first sync writes the INI
    // file.
    QDir().mkpath(root.path() + QStringLiteral("/home/.config"));
    // setPath affects the whole process, so every IniFormat user-scope QSettings opened later,
    // including the window's, uses this folder.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root.path() + QStringLiteral("/home/.config"));
    setSetting(QStringLiteral("General/UpdateUrl"), QStringLiteral("http://127.0.0.1:9/update.json"));
}

namespace {

// Created on first use and kept until the program ends. It is the parent of every watcher timer,
// which lets the destructor find them.
QObject& modalWatchers()
{
    static QObject watchers;
    return watchers;
}

} // namespace

WindowFixture::~WindowFixture()
{
    // Only direct-child timers still present are deleted. A watcher that already fired has stopped
    // and scheduled its own deletion.
    qDeleteAll(modalWatchers().findChildren<QTimer*>(Qt::FindDirectChildrenOnly));
}

QString WindowFixture::home() const
{
    return root.path() + QStringLiteral("/home/");
}

QString WindowFixture::settingsFile() const
{
    // Organization and application are both "tessel-harbor", so QSettings places the file in a
    // subfolder and a file of that name.
    return home() + QStringLiteral(".config/tessel-harbor/tessel-harbor.ini");
}

void WindowFixture::setSetting(const QString& key, const QVariant& value)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tessel-harbor"),
                       QStringLiteral("tessel-harbor"));
    settings.setValue(key, value);
    // sync writes the value to disk at once, so a QSettings object created afterwards, such as the
    // window's, reads it.
    settings.sync();
}

QVariant WindowFixture::setting(const QString& key) const
{
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tessel-harbor"),
                             QStringLiteral("tessel-harbor"));
    return settings.value(key);
}

bool WindowFixture::writeProfileFile(const QString& relativePath, const QByteArray& content)
{
    return writeTestFile(home() + relativePath, content);
}

QStringList WindowFixture::logTexts(MainWindow& window)
{
    QStringList texts;
    const QString log = window.findChild<QTextEdit*>(QStringLiteral("textEdit"))->toPlainText();
    // Keeps everything after the first " - " on each non-empty line, so a later " - " inside the
    // message stays.
    for (const QString& line : log.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        texts.append(line.section(QStringLiteral(" - "), 1));
    return texts;
}

void whenModalShows(const char* className, const std::function<void(QWidget*)>& act)
{
    // Each call adds its own 20 ms polling timer. Several watchers can wait at once.
    auto* timer = new QTimer(&modalWatchers());
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, className, act]() {
        QWidget* modal = QApplication::activeModalWidget();
        // inherits() compares against the meta-object class chain, so a subclass of className also
        // matches.
        if (!modal || !modal->isVisible() || !modal->inherits(className))
            return;
        // The timer is stopped and scheduled for deletion before act runs, because act may block
        // in exec() or a nested loop and a second tick must not call it again.
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}

void answerMessageBox(QWidget* widget, int standardButton)
{
    auto* box = qobject_cast<QMessageBox*>(widget);
    Q_ASSERT(box);
    // The int is cast back to a StandardButton. Clicking it ends the box's exec() with that
    // button.
    box->button(QMessageBox::StandardButton(standardButton))->click();
}
