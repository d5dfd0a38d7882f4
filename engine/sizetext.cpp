/*
 * Formats a byte count in the largest binary unit it reaches, with two decimals from 1024 bytes
 * up. For example, 1536 gives "1.50 KB" and 1048576 gives "1.00 MB", while counts below 1024,
 * negatives included, print as whole bytes.
 */
#include "sizetext.h"

QString sizeText(qint64 bytes)
{
    constexpr qint64 kib = Q_INT64_C(1) << 10;
    constexpr qint64 mib = Q_INT64_C(1) << 20;
    constexpr qint64 gib = Q_INT64_C(1) << 30;
    constexpr qint64 tib = Q_INT64_C(1) << 40;
    const auto scaled = [bytes](qint64 unit) { return double(bytes) * (1.0 / double(unit)); };

    if (bytes >= tib)
        return QStringLiteral("%1 TB").arg(scaled(tib), 0, 'f', 2);
    if (bytes >= gib)
        return QStringLiteral("%1 GB").arg(scaled(gib), 0, 'f', 2);
    if (bytes >= mib)
        return QStringLiteral("%1 MB").arg(scaled(mib), 0, 'f', 2);
    if (bytes < kib)
        return QStringLiteral("%1 bytes").arg(bytes);
    return QStringLiteral("%1 KB").arg(scaled(kib), 0, 'f', 2);
}
