/*
 * Checks the update check the main window starts when it is built. Each row puts a OneAnswerServer
 * on a loopback port and points the fixture's "General/UpdateUrl" setting at it. The test then
 * waits until a captured debug line shows the check has ended. A whenModalShows watcher records
 * the text and title of any message box and clicks OK to close it. Rows vary the version, the JSON
 * shape and the HTTP status. A separate test checks that markup in the reply is shown as plain
 * text.
 */
#include <QMessageBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "mainwindow.h"
#include "windowfixture.h"

namespace {

// Filled by collectDebug and emptied by init before each test or row, so a row only sees its own
// window's output.
QStringList debugLines;

// Installed as the process-wide message handler, so it replaces the default one. Messages of any
// other type are neither kept nor printed.
void collectDebug(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg)
        debugLines.append(message);
}

// Answers every request on the loopback address with one fixed HTTP response.
class OneAnswerServer : public QTcpServer
{
public:
    // listen() is given no port, so the system picks a free one; url() reads it back with
    // serverPort(), which keeps parallel runs from colliding.
    OneAnswerServer(int status, const QByteArray& body) : status(status), body(body)
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, &OneAnswerServer::answer);
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1/update.json").arg(serverPort()); }

private:
    // One connection at a time: the socket answers once, when a read chunk holds the blank line
    // that ends the request headers.
    void answer()
    {
        QTcpSocket* socket = nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // Until the header terminator arrives, the handler returns and waits for more data.
            if (!socket->readAll().contains("\r\n\r\n"))
                return;
            // Only two reason phrases are produced: any status other than 200 is labelled "Not
            // Found".
            const QByteArray reason = status == 200 ? "OK" : "Not Found";
            // Content-Length matches the body exactly, so the client knows where the reply ends
            // even with an empty body.
            socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
                          "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\n\r\n" + body);
            // Pending written data is sent before the socket closes, so the reply is not cut
            // short.
            socket->disconnectFromHost();
        });
    }

    int status;
    QByteArray body;
};

} // namespace

class TestUpdateCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // 1.56 is the installed version that every row's version is compared against.
        QApplication::setApplicationVersion(QStringLiteral("1.56"));
        qInstallMessageHandler(collectDebug);
    }
    void init() { debugLines.clear(); }

    void answer_data();
    void answer();
    void markupIsShownAsPlainText();
};

void TestUpdateCheck::answer_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("boxText");   // empty: no box expected
    QTest::addColumn<QString>("debugLine"); // the line that ends the check

    // Shared tail that closes each row's JSON object with a download URL and release notes.
    const QByteArray rest = R"(, "download_url": "https://example.org/get", "release_notes": "Faster copies"})";
    const QString newer = QStringLiteral("A new version (%1) is available! Download from: https://example.org/get");
    QTest::addRow("newer 1.57") << 200 << QByteArray(R"({"version": "1.57")" + rest) << newer.arg("1.57")
                                << QStringLiteral("Download URL: \"https://example.org/get\"");
    QTest::addRow("same 1.56") << 200 << QByteArray(R"({"version": "1.56")" + rest) << QString()
                               << QStringLiteral("Your software is up to date.");
    // "1.6" counts as older than "1.56": the comparison is by number per part (6 < 56), not by
    // text.
    QTest::addRow("older 1.6") << 200 << QByteArray(R"({"version": "1.6")" + rest) << QString()
                               << QStringLiteral("Your software is up to date.");
    // "1.56.0" is treated as newer than "1.56", so the extra zero part counts.
    QTest::addRow("longer 1.56.0") << 200 << QByteArray(R"({"version": "1.56.0")" + rest) << newer.arg("1.56.0")
                                   << QStringLiteral("Download URL: \"https://example.org/get\"");
    QTest::addRow("not a number") << 200 << QByteArray(R"({"version": "latest")" + rest) << QString()
                                  << QStringLiteral("Your software is up to date.");
    // The box is still shown when download_url is missing, and the URL part of the text is empty.
    QTest::addRow("missing url") << 200 << QByteArray(R"({"version": "2.0"})")
                                 << QStringLiteral("A new version (2.0) is available! Download from: ")
                                 << QStringLiteral("Download URL: \"\"");
    // A valid JSON array is rejected like non-JSON, so the reply must be a JSON object.
    QTest::addRow("json array") << 200 << QByteArray(R"(["1.57"])") << QString()
                                << QStringLiteral("Invalid JSON response.");
    QTest::addRow("plain text") << 200 << QByteArray("version 1.57") << QString()
                                << QStringLiteral("Invalid JSON response.");
    QTest::addRow("empty body") << 200 << QByteArray() << QString() << QStringLiteral("Invalid JSON response.");
    // A 404 ends the check with a line that starts with "Network error:". Only the prefix is
    // checked.
    QTest::addRow("not found") << 404 << QByteArray("{}") << QString() << QStringLiteral("Network error:");
}

void TestUpdateCheck::answer()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, boxText);
    QFETCH(QString, debugLine);

    // The server must be listening before the fixture's URL is set to its port and before the
    // window starts the check.
    OneAnswerServer server(status, body);
    WindowFixture fixture;
    // Overrides the closed-port default that the WindowFixture constructor writes.
    fixture.setSetting(QStringLiteral("General/UpdateUrl"), server.url());
    QString shownText;
    QString shownTitle;
    // Registered before the window exists, so the watcher is already polling when the reply
    // arrives and the box opens. If no box opens, shownText stays empty, which is what rows with
    // an empty boxText expect.
    whenModalShows("QMessageBox", [&](QWidget* box) {
        shownText = qobject_cast<QMessageBox*>(box)->text();
        shownTitle = box->windowTitle();
        answerMessageBox(box, QMessageBox::Ok);
    });
    MainWindow window;
    // QTRY spins the event loop for up to 10000 ms, which lets the network reply, the box and the
    // polling timer run. The check passes once any captured line starts with the row's debugLine.
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(debugLines.cbegin(), debugLines.cend(),
                                         [&](const QString& line) { return line.startsWith(debugLine); }),
                             10000);
    QCOMPARE(shownText, boxText);
    if (!boxText.isEmpty()) {
        QCOMPARE(shownTitle, QStringLiteral("Update Available"));
        // QStringList::indexOf with a regular expression needs an exact match of the whole line,
        // so ".*" is needed to allow the version that follows.
        const qsizetype at = debugLines.indexOf(QRegularExpression(QStringLiteral("New version available:.*")));
        QVERIFY(at >= 0);
        // value() returns an empty string past the end, so a missing follow-up line fails the
        // check instead of reading out of range.
        QVERIFY(debugLines.value(at + 1).startsWith(QStringLiteral("Release notes:")));
        QVERIFY(debugLines.value(at + 2).startsWith(QStringLiteral("Download URL:")));
    }
}

// Puts HTML in both the version and the download URL and checks that the message box shows it as
// plain text.
void TestUpdateCheck::markupIsShownAsPlainText()
{
    const QByteArray payload =
        R"({"version": "9.0<img src='http://127.0.0.1:9/x.png'>", "download_url": "<a href='http://evil.test'>here</a>"})";
    OneAnswerServer server(200, payload);
    WindowFixture fixture;
    fixture.setSetting(QStringLiteral("General/UpdateUrl"), server.url());
    // Starts as RichText, so the comparison fails unless the box really reports PlainText.
    Qt::TextFormat format = Qt::RichText;
    QString shownText;
    whenModalShows("QMessageBox", [&](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        format = box->textFormat();
        shownText = box->text();
        answerMessageBox(box, QMessageBox::Ok);
    });
    MainWindow window;
    // Waits for the box itself, not for a debug line, because the text and format are read inside
    // the watcher.
    QTRY_VERIFY_WITH_TIMEOUT(!shownText.isEmpty(), 10000);
    QCOMPARE(format, Qt::PlainText);
    QVERIFY(shownText.contains(QStringLiteral("<a href='http://evil.test'>here</a>")));
}

QTEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
