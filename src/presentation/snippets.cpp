#include "presentation/snippets.h"

#include "model/comparison_board.h"
#include "presentation/text_theme_snippet.h"

#include "model/font_properties.h"
#include "model/font_rules.h"
#include "platform/clipboard.h"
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
    if (!(lineSpacing == 0.5))
        out += QStringLiteral(", height: ") + oneDecimal(lineSpacing * size) + QLatin1Char('/')
            + oneDecimal(size);
    return out;
}

QString pairingOptions(const PairingFontValues &v, double size)
{
    QString out;
    if (v.weight != 400 || v.italic) {
        out = QStringLiteral(", fontWeight: ")
            + getVariantFontWeightString(QString::number(v.weight)).value_or(QStringLiteral("null"));
        if (v.italic)
            out += QStringLiteral(", fontStyle: FontStyle.italic");
    }
    return out + spacingOptions(v.letterSpacing, v.lineSpacing, size);
}
} // namespace

QString variantSnippet(
    const QString &method, double fontSize, const QString &variant, double letterSpacing, double lineSpacing)
{
    QString options = QStringLiteral(", fontWeight: ")
        + getVariantFontWeightString(variant).value_or(QStringLiteral("null"));
    if (isItalicVariant(variant))
        options += QStringLiteral(", fontStyle: FontStyle.italic");
    options += spacingOptions(letterSpacing, lineSpacing, fontSize);
    return QStringLiteral("GoogleFonts.") + method + QStringLiteral("(fontSize: ") + oneDecimal(fontSize)
        + options + QStringLiteral(");");
}

QString pairingSnippet(const QString &familyMethod, const QString &pairingMethod, bool swapped,
    double fontSize, double ratio, const PairingFontValues &title, const PairingFontValues &body)
{
    // One product, used for the title's size and its line height alike.
    const double titleSize = fontSize * ratio;
    const QString &titleMethod = swapped ? familyMethod : pairingMethod;
    const QString &bodyMethod = swapped ? pairingMethod : familyMethod;
    const QString titleLine = QStringLiteral("final titleStyle = GoogleFonts.") + titleMethod
        + QStringLiteral("(fontSize: ") + oneDecimal(titleSize) + pairingOptions(title, titleSize)
        + QStringLiteral(");");
    const QString bodyLine = QStringLiteral("final textStyle = GoogleFonts.") + bodyMethod
        + QStringLiteral("(fontSize: ") + oneDecimal(fontSize) + pairingOptions(body, fontSize)
        + QStringLiteral(");");
    return titleLine + QLatin1Char('\n') + bodyLine;
}

Snippets &Snippets::instance()
{
    static Snippets s;
    return s;
}

Snippets *Snippets::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void Snippets::copyToClipboard(
    const FontInfo &fontInfo, const QString &variant, double letterSpacing, double lineSpacing)
{
    publish(variantSnippet(fontInfo.methodOrEmpty(), FontProperties::instance().fontSize(), variant,
        letterSpacing, lineSpacing));
}

void Snippets::copyPairingToClipboard(const QString &familyMethod, const QString &pairingMethod, bool swapped)
{
    const FontProperties &p = FontProperties::instance();
    const PairingFontValues title { p.fontWeight2(), p.italic2(), p.letterSpacing2(), p.lineSpacing2() };
    const PairingFontValues body { p.fontWeight(), p.italic(), p.letterSpacing(), p.lineSpacing() };
    publish(pairingSnippet(familyMethod, pairingMethod, swapped, p.fontSize(), p.ratio(), title, body));
}

QString Snippets::familyToMethodName(const QString &family)
{
    return ::familyToMethodName(family);
}

QString Snippets::textThemeText() const
{
    const ComparisonBoard &board = ComparisonBoard::instance();
    const auto family = [&board](int index) {
        const int i = index < board.count() ? index : 0;
        return ThemeFamily { board.entries().value(i).method, board.weightAt(i), board.italicAt(i) };
    };
    return board.count() == 0 ? QString() : TextThemeSnippet::snippet(family(board.titleIndex()), family(board.bodyIndex()));
}

void Snippets::publish(const QString &text)
{
    // QClipboard writes synchronously, so the notice follows a completed write.
    Clipboard::setText(text);
    Q_EMIT copied(text);
}
