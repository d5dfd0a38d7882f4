#pragma once

#include <QString>
#include <QTranslator>

// A translator that marks every text with the context it was looked up in, "[context]text", so a test
// sees which translation context each text of a form or dialog goes through.
class ContextMarker : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        return QStringLiteral("[%1]%2").arg(QLatin1String(context), QString::fromUtf8(sourceText));
    }
    bool isEmpty() const override { return false; }
};
