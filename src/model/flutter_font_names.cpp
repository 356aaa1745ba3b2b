/*
 * Turns a catalogue family and variant into a bundled font's file stem: it checks the variant,
 * squeezes and checks the family, then splits the variant into a weight and an italic flag. An
 * empty string is its one failure answer.
 */
#include "model/flutter_font_names.h"

#include "model/vocabularies.h"

#include <algorithm>

namespace {
QString weightWord(int weight)
{
    switch (weight) {
    case 100:
        return QStringLiteral("Thin");
    case 200:
        return QStringLiteral("ExtraLight");
    case 300:
        return QStringLiteral("Light");
    case 400:
        return QStringLiteral("Regular");
    case 500:
        return QStringLiteral("Medium");
    case 600:
        return QStringLiteral("SemiBold");
    case 700:
        return QStringLiteral("Bold");
    case 800:
        return QStringLiteral("ExtraBold");
    case 900:
        return QStringLiteral("Black");
    }
    return {};
}

// The ASCII ranges are spelled out because Qt's own letter tests also accept letters of other
// scripts.
bool isPlainNameCharacter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('_');
}
} // namespace

QString flutterFontFileStem(const QString &family, const QString &variant)
{
    // Only the eighteen catalogue spellings: "400" or "italic700" are no variant the package knows.
    if (!variantsList().contains(variant))
        return {};
    QString compact = family;
    compact.remove(QLatin1Char(' '));
    // The emptiness test is needed because all_of holds for an empty range, which would give a
    // stem such as "-Bold".
    if (compact.isEmpty() || !std::all_of(compact.cbegin(), compact.cend(), isPlainNameCharacter))
        return {};
    const bool italic = variant.endsWith(QLatin1String("italic"));
    QString rest = variant;
    rest.remove(QLatin1String("italic"));
    // "italic" leaves nothing and counts as 400; "100italic" leaves "100", which gives "Thin" plus
    // "Italic".
    const int weight = rest.isEmpty() || rest == QLatin1String("regular") ? 400 : rest.toInt();
    const QString word = weight == 400 && italic ? QString() : weightWord(weight);
    return compact + QLatin1Char('-') + word + (italic ? QStringLiteral("Italic") : QString());
}
