#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Literals for the generated files, written the same way on every run (byte-identical output).
namespace GeneratedText {

QByteArray jsonString(const QString &text);
QByteArray jsonStringArray(const QStringList &list);
// A QStringLiteral of `text` for generated C++.
QByteArray cppString(const QString &text);

} // namespace GeneratedText
