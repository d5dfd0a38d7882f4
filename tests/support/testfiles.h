#pragma once

#include <QByteArray>
#include <QString>

// Writes `content` to `path`, creating the folders it needs; false when that fails.
bool writeTestFile(const QString& path, const QByteArray& content);

// The whole content of `path`; empty when it cannot be read.
QByteArray readTestFile(const QString& path);
