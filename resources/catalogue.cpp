/*
 * Tries each preferred UI language in turn and stops at the first built-in catalogue that loads.
 */
#include "catalogue.h"

#include <QLocale>
#include <QTranslator>

bool loadFirstCatalogue(QTranslator& translator, const QStringList& uiLanguages)
{
    for (const QString& tag : uiLanguages) {
        // QLocale turns a tag such as "de-DE" into "de_DE", the form used in the resource names.
        const QString baseName = QStringLiteral("tessel-harbor_") + QLocale(tag).name();
        if (translator.load(QStringLiteral(":/i18n/") + baseName + QStringLiteral(".qm")))
            return true;
    }
    return false;
}
