#pragma once

#include "model/font_info.h"
#include "model/font_properties.h"

#include <QJSValue>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>

#include <functional>

#include <QQuickItem>

// The families that get a pairing card, in order: each listed family the loader knows, then
// the base font unless it is the entry itself or already listed. No `pairings` field: none.
// Refused families leave a "getFont failed: " line on the debug console.
QStringList pairingCardFamilies(
    const FontInfo &info, const QString &baseFontName, const std::function<bool(const QString &)> &isKnown);

// The card's sizes: whole numbers (halves away from zero) when "intFontSize" is on.
double pairingBodySize(double fontSize, bool wholeSizes);
double pairingTitleSize(double fontSize, double ratio, bool wholeSizes);
// "Open Sans (32.4) - Lato (20.0)", or "(32) - ... (20)" with whole sizes.
QString pairingLabel(const QString &titleFamily, double titleSize, const QString &bodyFamily, double bodySize,
    bool wholeSizes);

// The face a pairing draws for a role's weight and style in `variants`: what the google_fonts
// package picks, {weight, italic, note}; the note ("w600 → w700", "w400 italic → w400") is
// empty when the family has the face asked for or its variants are unknown (empty).
QVariantMap pairingFace(const QStringList &variants, int weight, bool italic);

// The page's rows as a wide window lays them out: each run of style or pairing rows cut into
// rows of up to `columns` ({kind, values}); headers and gaps stay rows of their own.
QVariantList rowsInColumns(const QVariantList &rows, int columns);

// The detail page's rules for QML.
class DetailPageRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static DetailPageRules &instance();
    static DetailPageRules *create(QQmlEngine *, QJSEngine *);

    // Asks WebFontLoader, once per call. The caller hands in BaseFont.fontName, so that its
    // binding is evaluated again when the base font changes.
    Q_INVOKABLE QStringList pairingFamilies(const FontInfo &info, const QString &baseFontName) const;
    Q_INVOKABLE QVariantList inColumns(const QVariantList &rows, int columns) const
    {
        return rowsInColumns(rows, columns);
    }
    Q_INVOKABLE double bodySize(double fontSize, bool wholeSizes) const
    {
        return pairingBodySize(fontSize, wholeSizes);
    }
    Q_INVOKABLE double titleSize(double fontSize, double ratio, bool wholeSizes) const
    {
        return pairingTitleSize(fontSize, ratio, wholeSizes);
    }
    Q_INVOKABLE QString label(const QString &titleFamily, double titleSize, const QString &bodyFamily,
        double bodySize, bool wholeSizes) const
    {
        return pairingLabel(titleFamily, titleSize, bodyFamily, bodySize, wholeSizes);
    }
    // pairingFace() for a family of the catalogue by name; any other family as asked.
    Q_INVOKABLE QVariantMap face(const QString &family, int weight, bool italic) const;
    // 0 (the font's own line height) for the neutral 0.5, otherwise the factor itself.
    Q_INVOKABLE double lineHeightFactor(double lineSpacing) const
    {
        return lineSpacing == FontProperties::neutralLineSpacing ? 0.0 : lineSpacing;
    }
    // Header size: two multiplications, as the pairing title size.
    Q_INVOKABLE double headerSize(double fontSize) const { return fontSize * 1.618 * 1.618; }

    // Calls `callback` once `item`'s window has swapped its next frame (the item's first),
    // on this thread: the detail page's reset, so that frame still shows the old values.
    Q_INVOKABLE void afterFirstFrame(QQuickItem *item, const QJSValue &callback) const;

private:
    DetailPageRules() = default;
};
