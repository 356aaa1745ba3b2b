#pragma once

#include "model/font_info.h"

#include <QObject>
#include <QQmlEngine>

#include <optional>

// The rules that turn variant strings and licence codes into what the pages show.
int getVariantFontWeight(const QString &variant);
std::optional<QString> getVariantFontWeightString(const QString &variant);
QString licenseString(const std::optional<QString> &license);
QStringList getBestVariants(const FontInfo &fontInfo);
inline bool isItalicVariant(const QString &variant)
{
    return variant.contains(QLatin1String("italic"));
}
// The variant of `variants` that the google_fonts package draws for a request of `weight` and
// `italic`: the lowest score of (weight distance / 100, whole hundreds) + 2 for the other style,
// ties to the package's order (upright faces by weight, then italic ones). Empty for none.
QString packageClosestVariant(const QStringList &variants, int weight, bool italic);

// The vocabularies and rules, for QML.
class FontRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList categoryList READ categories CONSTANT)
    Q_PROPERTY(QStringList coverageList READ coverages CONSTANT)

public:
    static FontRules &instance();
    static FontRules *create(QQmlEngine *, QJSEngine *);

    QStringList categories() const;
    QStringList coverages() const;
    Q_INVOKABLE int variantWeight(const QString &variant) const { return getVariantFontWeight(variant); }
    Q_INVOKABLE bool variantIsItalic(const QString &variant) const { return isItalicVariant(variant); }
    Q_INVOKABLE QStringList bestVariants(const FontInfo &fontInfo) const { return getBestVariants(fontInfo); }
    // The weights the family has a style in, lightest first.
    Q_INVOKABLE QList<int> weightsOf(const FontInfo &fontInfo) const;
    Q_INVOKABLE bool hasStyle(const FontInfo &fontInfo, int weight, bool italic) const;
    Q_INVOKABLE bool isListedDesigner(const QString &name) const;
    // "latin-ext" -> "Latin-ext": the label of a script chip and the title of its page.
    Q_INVOKABLE static QString capitalizeFirst(const QString &text);

private:
    FontRules() = default;
};
