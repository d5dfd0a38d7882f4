#pragma once

#include <QString>

// A byte count as "%1 bytes", "%1 KB", "%1 MB", "%1 GB" or "%1 TB" (powers of 1024, two decimals,
// never translated). Every place that shows a size calls this one rule.
QString sizeText(qint64 bytes);
