/*
 * Checks the translation catalogues of the six listed languages in two forms. The compiled .qm
 * files must be uncompressed resources, load under their own language, translate each text of the
 * messages table with its placeholders kept, and give exact words for a few fixed rows. The .ts
 * sources, read from the folder named by CATALOGUE_SOURCES_DIR, are scanned with QXmlStreamReader
 * for plural forms, disambiguation comments, typed translations and a translation count other than
 * one. Each test gathers its faults and reports them together in one failure message.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QResource>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

#include <iterator>
#include <tuple>

namespace {

// A lookup key: translate finds a text only when both context and source match exactly what the
// program passes, so a typo here shows up as a missing translation.
struct Message
{
    const char* context;
    const char* source;
};

// Every text the program passes through translation.
const Message messages[] = {
    {"CopyWorker", "Elapsed time: %1 minutes"},
    {"CopyWorker", "Failed to create destination directory:"},
    {"CopyWorker", "Failed to remove existing file:"},
    {"CopyWorker", "Files: %1 (%2) in %3 directories"},
    {"CopyWorker", "Not enought free space on destination drive"},
    {"CopyWorker", "Source directory does not exist:"},
    {"CopyWorker", "Terminated by User"},
    {"CopyWorker", "Unknown error"},
    {"CopyWorker", "Failed to flush the destination drive:"},
    {"CopyWorker", "Files that could not be copied: %1"},
    {"CopyWorker", "and %1 more"},
    {"MainWindow", "A new version (%1) is available! Download from: %2"},
    {"MainWindow", "Are you sure you want to restore archive:"},
    {"MainWindow", "Backup"},
    {"MainWindow", "Backup Drive:"},
    {"MainWindow", "Backup Notification"},
    {"MainWindow", "Tessel-Harbor"},
    {"MainWindow", "Copy completed successfully"},
    {"MainWindow", "Copy to clipboard"},
    {"MainWindow", "Error:"},
    {"MainWindow", "Exit"},
    {"MainWindow", "Please select the destination drive"},
    {"MainWindow", "Processing... (%1 / %2)"},
    {"MainWindow", "Restore"},
    {"MainWindow", "Select backup drive"},
    {"MainWindow", "Settings"},
    {"MainWindow", "Stop"},
    {"MainWindow", "User Directory:"},
    {"MainWindow", "Verifying... %1"},
    {"MainWindow", "Welcome to Tessel-Harbor"},
    {"MainWindow", "on"},
    {"selectbackup", "Are you sure you want to delete %1 and all its contents? This may take a moment."},
    {"selectbackup", "Close"},
    {"selectbackup", "Delete"},
    {"selectbackup", "Explore"},
    {"selectbackup", "Overwrite files"},
    {"selectbackup", "Restore"},
    {"selectbackup", "Select backup archive"},
    {"selectdrive", "Select backup drive"},
    {"selectsettings", "Backup count to keep:"},
    {"selectsettings", "Settings"},
};

// Each name stands for a resource :/i18n/tessel-harbor_<name>.qm and a source
// tessel-harbor_<name>.ts, and becomes one row in each test fed by addLanguageRows.
const char* const languages[] = {"de_DE", "es_ES", "fr_FR", "it_IT", "nl_NL", "pt_PT"};

QString cataloguePath(const QString& language)
{
    // For example "de_DE" gives ":/i18n/tessel-harbor_de_DE.qm".
    return QStringLiteral(":/i18n/tessel-harbor_") + language + QStringLiteral(".qm");
}

// The placeholders in the order of their numbers; a translation may move them but must keep each one.
QStringList placeholders(const QString& text)
{
    // Matches %1, %L1 and a multi-digit %12 as one token.
    static const QRegularExpression placeholder(QStringLiteral("%L?\\d+"));
    QStringList found;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found << match.captured();
    // Sorting makes order irrelevant: "%2 von %1" and "%1 of %2" both give [%1, %2]. Duplicates
    // stay, so losing one of two %1 is still caught. The sort is textual, so %10 comes before %2,
    // but equally on both sides.
    found.sort();
    return found;
}

void addLanguageRows()
{
    QTest::addColumn<QString>("language");
    for (const char* language : languages)
        QTest::newRow(language) << QString::fromLatin1(language);
}

// Faults of one <message> of a catalogue source that the compiled catalogue would hide.
QStringList messageFaults(QXmlStreamReader& xml)
{
    // Expects the reader on a <message> start element; the loop consumes the message's children up
    // to its end element, so the caller's scan resumes after the message.
    QStringList faults;
    if (xml.attributes().value(QStringLiteral("numerus")) == QStringLiteral("yes"))
        faults << QStringLiteral("has plural forms");
    QString source;
    int translations = 0;
    while (xml.readNextStartElement()) {
        const QStringView element = xml.name();
        // A comment child is reported but still reaches the skip below, like every child except
        // source.
        if (element == QStringLiteral("comment")) {
            faults << QStringLiteral("has a disambiguation");
        } else if (element == QStringLiteral("translation")) {
            ++translations;
            // The type is read before skipCurrentElement moves past the element; any non-empty
            // type, such as unfinished, counts as a fault.
            const QString type = xml.attributes().value(QStringLiteral("type")).toString();
            if (!type.isEmpty())
                faults << QStringLiteral("translation is %1").arg(type);
        }
        // Each child must be read or skipped, otherwise readNextStartElement would descend into it
        // instead of moving to the next sibling.
        if (element == QStringLiteral("source"))
            source = xml.readElementText();
        else
            xml.skipCurrentElement();
    }
    // Zero and several translations are both faults, e.g. "has 0 translations".
    if (translations != 1)
        faults << QStringLiteral("has %1 translations").arg(translations);
    // The source is known only after the whole message is read, so it is prefixed last, e.g.
    // "Exit": has a disambiguation.
    for (QString& fault : faults)
        fault = QStringLiteral("\"%1\": %2").arg(source, fault);
    return faults;
}

} // namespace

class TestCatalogues : public QObject
{
    Q_OBJECT

private slots:
    void catalogueLoads_data() { addLanguageRows(); }
    void catalogueLoads();
    void everyMessageIsTranslatedWithItsPlaceholders_data() { addLanguageRows(); }
    void everyMessageIsTranslatedWithItsPlaceholders();
    void sourceHoldsOnlyFinishedSingleTranslations_data() { addLanguageRows(); }
    void sourceHoldsOnlyFinishedSingleTranslations();
    void givenRowsWordForWord_data();
    void givenRowsWordForWord();
};

void TestCatalogues::catalogueLoads()
{
    QFETCH(QString, language);

    // The resource must exist and be stored uncompressed, and the loaded catalogue's language must
    // equal the name in its file name.
    const QResource resource(cataloguePath(language));
    QVERIFY(resource.isValid());
    QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);

    QTranslator translator;
    QVERIFY(translator.load(cataloguePath(language)));
    QCOMPARE(translator.language(), language);
}

void TestCatalogues::everyMessageIsTranslatedWithItsPlaceholders()
{
    QFETCH(QString, language);
    QTranslator translator;
    QVERIFY(translator.load(cataloguePath(language)));

    QStringList faults;
    // Faults are gathered before a single QVERIFY2, so one run lists every missing or broken text
    // of the language.
    for (const Message& message : messages) {
        const QString source = QString::fromUtf8(message.source);
        const QString translation = translator.translate(message.context, message.source);
        if (translation.isEmpty())
            faults << QStringLiteral("%1 \"%2\": no translation").arg(message.context, source);
        else if (placeholders(translation) != placeholders(source))
            faults
                << QStringLiteral("%1 \"%2\": placeholders lost in \"%3\"").arg(message.context, source, translation);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestCatalogues::sourceHoldsOnlyFinishedSingleTranslations()
{
    QFETCH(QString, language);
    // CATALOGUE_SOURCES_DIR must be defined at build time as a string literal naming the folder of
    // the .ts files.
    QFile file(QDir(QStringLiteral(CATALOGUE_SOURCES_DIR))
                   .filePath(QStringLiteral("tessel-harbor_") + language + QStringLiteral(".ts")));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));

    QXmlStreamReader xml(&file);
    QStringList faults;
    int messageCount = 0;
    // readNext visits each token; at a message start messageFaults consumes the whole message.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("message")) {
            ++messageCount;
            faults << messageFaults(xml);
        }
    }
    // A malformed file ends the scan early, so the parse error is checked before the count.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // The source may hold more messages than the table, never fewer.
    QVERIFY(messageCount >= static_cast<int>(std::size(messages)));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestCatalogues::givenRowsWordForWord_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    const char* const processing = "Processing... (%1 / %2)";
    const char* const completed = "Copy completed successfully";
    // Each tuple is language, source and expected text; both sources are MainWindow texts.
    const QList<std::tuple<const char*, const char*, const char*>> rows{
        {"de_DE", processing, "Verarbeitung... (%1 / %2)"},
        {"es_ES", processing, "Procesando... (%1 / %2)"},
        {"fr_FR", processing, "Traitement... (%1 / %2)"},
        {"it_IT", processing, "Elaborazione... (%1 / %2)"},
        {"nl_NL", processing, "Verwerking... (%1 / %2)"},
        {"pt_PT", processing, "A processar... (%1 / %2)"},
        {"de_DE", completed, "Kopie erfolgreich abgeschlossen"},
        {"es_ES", completed, "Copia realizada correctamente"},
        {"fr_FR", completed, "La copie a été effectuée avec succès"},
        {"it_IT", completed, "Copia completata con successo"},
        {"nl_NL", completed, "Kopie succesvol voltooid"},
        {"pt_PT", completed, "Cópia concluída com êxito"},
    };
    for (const auto& [language, source, expected] : rows) {
        // Rows are named like "de_DE Processing... (%1 / %2)". Expected texts go through fromUtf8,
        // so the accented rows need this file saved as UTF-8.
        QTest::addRow("%s %s", language, source)
            << QString::fromLatin1(language) << QString::fromUtf8(source) << QString::fromUtf8(expected);
    }
}

void TestCatalogues::givenRowsWordForWord()
{
    QFETCH(QString, language);
    QFETCH(QString, source);
    QFETCH(QString, expected);

    QTranslator translator;
    QVERIFY(translator.load(cataloguePath(language)));
    // The source is turned back into UTF-8 bytes because translate takes a const char*; the
    // context is fixed to MainWindow.
    QCOMPARE(translator.translate("MainWindow", source.toUtf8().constData()), expected);
}

QTEST_GUILESS_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
