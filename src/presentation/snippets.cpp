/*
 * Builds Dart text-style source from the current font settings and puts it on the clipboard.
 * SnippetFamily::inRelease first decides how a family is written: as a GoogleFonts call, or as a
 * plain TextStyle when the target release lacks it. The snippet functions then assemble the
 * expression from their arguments alone, and withNote adds a comment line naming the families that
 * must be bundled. The Snippets methods read the shared settings at the moment of the call, and
 * the copying ones end in publish, which writes the clipboard and then emits copied.
 */
#include "presentation/snippets.h"

#include "model/comparison_board.h"
#include "presentation/text_theme_snippet.h"

#include "model/font_properties.h"
#include "model/font_rules.h"
#include "model/google_fonts_releases.h"
#include "platform/clipboard.h"
#include "presentation/google_fonts_target.h"
#include "util/method_name.h"
#include "util/number_text.h"

namespace {
QString oneDecimal(double value)
{
    return numberText(value, 1);
}

// Plain == on purpose: only the exact stored neutral values are left out, and NaN,
// which equals nothing, is always written.
QString spacingOptions(double letterSpacing, double lineSpacing, double size)
{
    QString out;
    if (!(letterSpacing == 0.0))
        out += QStringLiteral(", letterSpacing: ") + oneDecimal(letterSpacing);
    // The height is written as a quotient of line height and font size, leaving the division to
    // Dart: a spacing of 1.5 at size 20 gives ", height: 30.0/20.0".
    if (!(lineSpacing == FontProperties::neutralLineSpacing))
        out += QStringLiteral(", height: ") + oneDecimal(lineSpacing * size) + QLatin1Char('/')
            + oneDecimal(size);
    return out;
}

QString pairingOptions(const PairingFontValues &v, double size)
{
    QString out;
    // Upright 400 is left out as the default. Italic at 400 still writes the weight, followed by
    // the font style.
    if (v.weight != 400 || v.italic) {
        out = QStringLiteral(", fontWeight: ")
            + getVariantFontWeightString(QString::number(v.weight)).value_or(QStringLiteral("null"));
        if (v.italic)
            out += QStringLiteral(", fontStyle: FontStyle.italic");
    }
    return out + spacingOptions(v.letterSpacing, v.lineSpacing, size);
}

// "GoogleFonts.lato(" or, for a family the release lacks, "TextStyle(fontFamily: 'Lato', ".
QString styleOpening(const SnippetFamily &family)
{
    // Both forms end where a named argument can follow directly, and the caller adds the closing
    // parenthesis.
    if (family.missingFrom.isEmpty())
        return QStringLiteral("GoogleFonts.") + family.method + QLatin1Char('(');
    return QStringLiteral("TextStyle(fontFamily: ") + dartString(family.name) + QStringLiteral(", ");
}

QString withNote(const QString &code, const QList<SnippetFamily> &families)
{
    const QString note = appFontNote(families);
    return note.isEmpty() ? code : code + QLatin1Char('\n') + note;
}
} // namespace

SnippetFamily SnippetFamily::inRelease(const QString &method, const QString &name, const QString &release)
{
    // A family whose name is unknown cannot be looked up, so it is written as a method call. An
    // empty missingFrom is what marks that form for styleOpening and appFontNote.
    if (name.isEmpty() || GoogleFontsReleases::instance().has(name, release))
        return SnippetFamily(method);
    return SnippetFamily(method, name, release);
}

QString dartString(const QString &text)
{
    QString out = text;
    // Backslashes must be doubled first, or those added for the quote and the dollar sign would be
    // doubled too. The dollar sign is escaped because it starts an interpolation in Dart: it's $5
    // becomes 'it\'s \$5'.
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('\''), QLatin1String("\\'"));
    out.replace(QLatin1Char('$'), QLatin1String("\\$"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

QString appFontNote(const QList<SnippetFamily> &families)
{
    QStringList names;
    QString release;
    for (const SnippetFamily &f : families) {
        // A family used twice is named once, so a pairing of one missing family with itself gets
        // the singular wording. The note has room for one release, the last one seen;
        // copyPairingToClipboard passes the same release for both families.
        if (!f.missingFrom.isEmpty() && !names.contains(f.name)) {
            names.append(f.name);
            release = f.missingFrom;
        }
    }
    if (names.isEmpty())
        return QString();
    if (names.size() == 1)
        return QStringLiteral(
            "// %1 is not in google_fonts %2: bundle it as an app font (fonts: in pubspec.yaml).")
            .arg(names.first(), release);
    return QStringLiteral(
        "// %1 are not in google_fonts %2: bundle them as app fonts (fonts: in pubspec.yaml).")
        .arg(names.join(QLatin1String(" and ")), release);
}

QString variantSnippet(const SnippetFamily &family, double fontSize, const QString &variant,
    double letterSpacing, double lineSpacing)
{
    // Unlike in a pairing, the weight is always written, as a literal null when the variant yields
    // none.
    QString options = QStringLiteral(", fontWeight: ")
        + getVariantFontWeightString(variant).value_or(QStringLiteral("null"));
    if (isItalicVariant(variant))
        options += QStringLiteral(", fontStyle: FontStyle.italic");
    options += spacingOptions(letterSpacing, lineSpacing, fontSize);
    return withNote(styleOpening(family) + QStringLiteral("fontSize: ") + oneDecimal(fontSize) + options
            + QStringLiteral(");"),
        { family });
}

QString pairingSnippet(const SnippetFamily &family, const SnippetFamily &pairing, bool swapped,
    double fontSize, double ratio, const PairingFontValues &title, const PairingFontValues &body)
{
    // One product, used for the title's size and its line height alike.
    const double titleSize = fontSize * ratio;
    // Swapping exchanges the families only: the title and body values stay with their roles.
    // Without a swap the pairing family is the title, and a font size of 16 with a ratio of 1.5
    // gives it 24.0.
    const SnippetFamily &titleFamily = swapped ? family : pairing;
    const SnippetFamily &bodyFamily = swapped ? pairing : family;
    const QString titleLine = QStringLiteral("final titleStyle = ") + styleOpening(titleFamily)
        + QStringLiteral("fontSize: ") + oneDecimal(titleSize) + pairingOptions(title, titleSize)
        + QStringLiteral(");");
    const QString bodyLine = QStringLiteral("final textStyle = ") + styleOpening(bodyFamily)
        + QStringLiteral("fontSize: ") + oneDecimal(fontSize) + pairingOptions(body, fontSize)
        + QStringLiteral(");");
    // The families are passed in the order of the lines, so the note names the title's first.
    return withNote(titleLine + QLatin1Char('\n') + bodyLine, { titleFamily, bodyFamily });
}

Snippets &Snippets::instance()
{
    // Built on the first call and kept until the program ends.
    static Snippets s;
    return s;
}

Snippets *Snippets::create(QQmlEngine *, QJSEngine *)
{
    // The engine would otherwise take ownership of the object it gets from create and could delete
    // this static instance.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void Snippets::copyToClipboard(const FontInfo &fontInfo)
{
    // The empty variant and neutral spacings passed below keep the current variant and spacing
    // settings out of the snippet; only the font size follows them.
    const QString release = GoogleFontsTarget::instance().release();
    publish(
        variantSnippet(SnippetFamily::inRelease(fontInfo.methodOrEmpty(), fontInfo.nameOrEmpty(), release),
            FontProperties::instance().fontSize(), QString(), 0.0, FontProperties::neutralLineSpacing));
}

void Snippets::copyVariantToClipboard(const FontInfo &fontInfo, const QString &variant)
{
    const FontProperties &p = FontProperties::instance();
    const QString release = GoogleFontsTarget::instance().release();
    publish(
        variantSnippet(SnippetFamily::inRelease(fontInfo.methodOrEmpty(), fontInfo.nameOrEmpty(), release),
            p.fontSize(), variant, p.letterSpacing(), p.lineSpacing()));
}

void Snippets::copyPairingToClipboard(const QString &familyMethod, const QString &pairingMethod, bool swapped)
{
    const FontProperties &p = FontProperties::instance();
    // The properties ending in 2 belong to the title, the plain ones to the body. The values are
    // matched by position, and two spacings given in the wrong order would still compile.
    const PairingFontValues title { p.fontWeight2(), p.italic2(), p.letterSpacing2(), p.lineSpacing2() };
    const PairingFontValues body { p.fontWeight(), p.italic(), p.letterSpacing(), p.lineSpacing() };
    const QString release = GoogleFontsTarget::instance().release();
    // Only the methods are passed in, so the family names needed for the release lookup are
    // derived from them.
    publish(pairingSnippet(SnippetFamily::inRelease(familyMethod, familyOfMethod(familyMethod), release),
        SnippetFamily::inRelease(pairingMethod, familyOfMethod(pairingMethod), release), swapped,
        p.fontSize(), p.ratio(), title, body));
}

QString Snippets::familyToMethodName(const QString &family)
{
    // The leading colons select the free function; without them this method would call itself
    // without end.
    return ::familyToMethodName(family);
}

QString Snippets::textThemeText() const
{
    const ComparisonBoard &board = ComparisonBoard::instance();
    const QString release = GoogleFontsTarget::instance().release();
    // An index at or past the end of the board falls back to the first entry. That entry exists,
    // because the lambda runs only after the count below is found not to be zero.
    const auto family = [&board, &release](int index) {
        const int i = index < board.count() ? index : 0;
        const QString method = board.entries().value(i).method;
        // The name and missingFrom stay empty when the release has the family, and they pass to
        // the theme snippet that way.
        const SnippetFamily named = SnippetFamily::inRelease(method, familyOfMethod(method), release);
        return ThemeFamily { method, board.weightAt(i), board.italicAt(i), named.name, named.missingFrom };
    };
    return board.count() == 0
        ? QString()
        : TextThemeSnippet::snippet(family(board.titleIndex()), family(board.bodyIndex()));
}

void Snippets::publish(const QString &text)
{
    // QClipboard writes synchronously, so the notice follows a completed write.
    Clipboard::setText(text);
    Q_EMIT copied(text);
}
