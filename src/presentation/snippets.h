#pragma once

#include "model/font_info.h"
#include "model/font_properties.h"

#include <QObject>
#include <QQmlEngine>

// The values of one font of a pairing: its role's weight, italic flag and spacings.
struct PairingFontValues
{
    int weight = 400;
    bool italic = false;
    double letterSpacing = 0.0;
    double lineSpacing = FontProperties::neutralLineSpacing;
};

// A family as a snippet names it: by its package method, or, where the target release lacks
// the family, by its name in a plain TextStyle, which works once the family is an app font.
struct SnippetFamily
{
    SnippetFamily(const QString &method)
        : method(method)
    { } // NOLINT: a method is the usual case
    SnippetFamily(const QString &method, const QString &name, const QString &missingFrom)
        : method(method)
        , name(name)
        , missingFrom(missingFrom)
    { }
    // `method`'s family as the release `release` offers it.
    static SnippetFamily inRelease(const QString &method, const QString &name, const QString &release);

    QString method;
    QString name;
    QString missingFrom; // the release that lacks the family; empty: a GoogleFonts call
};

// The family or variant expression: "GoogleFonts.lato(fontSize: 20.0, fontWeight: null);".
QString variantSnippet(const SnippetFamily &family, double fontSize, const QString &variant,
    double letterSpacing, double lineSpacing);
// The title line, a line break and the body line; `swapped` makes the entry's family the title.
QString pairingSnippet(const SnippetFamily &family, const SnippetFamily &pairing, bool swapped,
    double fontSize, double ratio, const PairingFontValues &title, const PairingFontValues &body);
// The line a snippet ends with when it names families as app fonts; empty when it names none.
QString appFontNote(const QList<SnippetFamily> &families);
// `text` as a single-quoted Dart string literal.
QString dartString(const QString &text);

// The text-style expressions that the copy buttons put on the clipboard.
class Snippets : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static Snippets &instance();
    static Snippets *create(QQmlEngine *, QJSEngine *);

    // Sizes, weights and spacings come from FontProperties as they stand now: a family's
    // snippet has the size alone, a variant's the spacings too.
    Q_INVOKABLE void copyToClipboard(const FontInfo &fontInfo);
    Q_INVOKABLE void copyVariantToClipboard(const FontInfo &fontInfo, const QString &variant);
    Q_INVOKABLE void copyPairingToClipboard(
        const QString &familyMethod, const QString &pairingMethod, bool swapped);
    Q_INVOKABLE static QString familyToMethodName(const QString &family);
    // Any other text for the app's source (the bundle page's Dart lines), with the same notice.
    Q_INVOKABLE void copyText(const QString &text) { publish(text); }
    // The comparison board's TextTheme: titles in its title family, body text in its body family.
    Q_INVOKABLE QString textThemeText() const;
    Q_INVOKABLE void copyTextTheme() { publish(textThemeText()); }

Q_SIGNALS:
    // The snippet is on the clipboard; the window shows the notice.
    void copied(const QString &text);

private:
    Snippets() = default;
    void publish(const QString &text);
};
