#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <functional>

class MainWindow;
class QWidget;

// An isolated user for one test: the settings file lives in <tmp>/home/.config/tessel-harbor, so the
// user directory is <tmp>/home/. The update check points at a closed loopback port unless told otherwise.
class WindowFixture
{
public:
    WindowFixture();
    ~WindowFixture();

    bool isValid() const { return root.isValid(); }
    QString home() const; // the user directory, with a trailing "/"
    QString settingsFile() const;

    void setSetting(const QString& key, const QVariant& value);
    QVariant setting(const QString& key) const;

    // Writes `content` to home()/relativePath, creating its folders.
    bool writeProfileFile(const QString& relativePath, const QByteArray& content);

    static QStringList logTexts(MainWindow& window); // the log lines without their time stamps

private:
    QTemporaryDir root;
};

// Calls `act` with the next visible application-modal widget that inherits `className` (a dialog or a
// message box run with exec() inside a slot the test triggered). Poll-based, so it works offscreen.
// Watchers still waiting when the fixture ends are dropped, so none outlives the test that set it.
void whenModalShows(const char* className, const std::function<void(QWidget*)>& act);

// Clicks the button with `role` of the message box that is `widget`.
void answerMessageBox(QWidget* widget, int standardButton);
