#pragma once

#include <QStringList>

class QTranslator;

// Loads into `translator` the first built-in catalogue ":/i18n/tessel-harbor_<ll_CC>.qm" that matches
// one of `uiLanguages` (tags such as "de-DE", in the user's order of preference). Returns whether one
// loaded; the caller installs it.
bool loadFirstCatalogue(QTranslator& translator, const QStringList& uiLanguages);
