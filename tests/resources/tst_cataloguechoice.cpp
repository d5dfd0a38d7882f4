/*
 * Checks which catalogue loadFirstCatalogue puts into a QTranslator for a list of UI language
 * tags. The rows expect the first tag that has a catalogue to win, with its hyphen turned into an
 * underscore in the loaded language, and nothing loaded when no tag has one. Each row then reads
 * back the return value, the translator's emptiness, its language and one translated text.
 */
#include "catalogue.h"

#include <QTest>
#include <QTranslator>

class TestCatalogueChoice : public QObject
{
    Q_OBJECT

private slots:
    void firstPreferenceWithCatalogueWins_data();
    void firstPreferenceWithCatalogueWins();
};

void TestCatalogueChoice::firstPreferenceWithCatalogueWins_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("processing");

    // en-US has no catalogue, as the "only languages without catalogue" row shows, so the second
    // tag is taken.
    QTest::newRow("en-US then fr-FR") << QStringList{"en-US", "fr-FR"} << "fr_FR"
                                      << "Traitement... (%1 / %2)";
    QTest::newRow("fr-FR then de-DE") << QStringList{"fr-FR", "de-DE"} << "fr_FR"
                                      << "Traitement... (%1 / %2)";
    QTest::newRow("ja-JP then nl-NL") << QStringList{"ja-JP", "nl-NL"} << "nl_NL"
                                      << "Verwerking... (%1 / %2)";
    // There is no fallback from a territory: pt-BR is passed over, although tst_catalogues.cpp
    // lists a pt_PT catalogue.
    QTest::newRow("territory without catalogue") << QStringList{"pt-BR", "es-ES"} << "es_ES"
                                                 << "Procesando... (%1 / %2)";
    QTest::newRow("only languages without catalogue") << QStringList{"en-US", "en-GB"} << QString() << QString();
    QTest::newRow("empty tag") << QStringList{QString()} << QString() << QString();
    QTest::newRow("none") << QStringList{} << QString() << QString();
}

void TestCatalogueChoice::firstPreferenceWithCatalogueWins()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, language);
    QFETCH(QString, processing);

    QTranslator translator;
    QCOMPARE(loadFirstCatalogue(translator, uiLanguages), !language.isEmpty());
    QCOMPARE(translator.isEmpty(), language.isEmpty());
    QCOMPARE(translator.language(), language);
    QCOMPARE(translator.translate("MainWindow", "Processing... (%1 / %2)"), processing);
}

QTEST_GUILESS_MAIN(TestCatalogueChoice)
#include "tst_cataloguechoice.moc"
