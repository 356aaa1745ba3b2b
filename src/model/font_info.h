#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

#include <optional>

// One catalogue entry. Every field may be absent; records are built once by the reader
// and shared read-only by every page.
class FontInfo
{
    Q_GADGET
    QML_VALUE_TYPE(fontInfo)
    Q_PROPERTY(bool valid READ isValid CONSTANT)
    Q_PROPERTY(QString name READ nameOrEmpty CONSTANT)
    Q_PROPERTY(QString method READ methodOrEmpty CONSTANT)
    Q_PROPERTY(QString url READ urlOrEmpty CONSTANT)
    Q_PROPERTY(bool hasUrl READ hasUrl CONSTANT)
    Q_PROPERTY(QString category READ categoryOrEmpty CONSTANT)
    Q_PROPERTY(QStringList coverage READ coverageOrEmpty CONSTANT)
    Q_PROPERTY(QStringList designers READ designersOrEmpty CONSTANT)
    Q_PROPERTY(QStringList pairings READ pairingsOrEmpty CONSTANT)
    Q_PROPERTY(bool hasPairings READ hasPairings CONSTANT)
    Q_PROPERTY(QStringList variants READ variantsOrEmpty CONSTANT)
    Q_PROPERTY(bool hasVariants READ hasVariants CONSTANT)
    Q_PROPERTY(QString licenseString READ licenseString CONSTANT)

public:
    std::optional<QString> name;
    std::optional<QString> method;
    std::optional<QString> url;
    std::optional<qint64> popularity;
    std::optional<QString> license;
    std::optional<QString> category;
    std::optional<QStringList> coverage;
    std::optional<QStringList> designers;
    std::optional<QStringList> pairings;
    std::optional<QStringList> variants;

    // Throws CatalogueError when a key holds a value of the wrong JSON type.
    static FontInfo fromJson(const QJsonObject &object);
    // Compact JSON text of all ten keys in the record's order, null for each absent field.
    QByteArray toJson() const;

    bool isValid() const { return name.has_value() || method.has_value(); }
    QString nameOrEmpty() const { return name.value_or(QString()); }
    QString methodOrEmpty() const { return method.value_or(QString()); }
    QString urlOrEmpty() const { return url.value_or(QString()); }
    bool hasUrl() const { return url.has_value(); }
    QString categoryOrEmpty() const { return category.value_or(QString()); }
    QStringList coverageOrEmpty() const { return coverage.value_or(QStringList()); }
    QStringList designersOrEmpty() const { return designers.value_or(QStringList()); }
    QStringList pairingsOrEmpty() const { return pairings.value_or(QStringList()); }
    bool hasPairings() const { return pairings.has_value(); }
    QStringList variantsOrEmpty() const { return variants.value_or(QStringList()); }
    bool hasVariants() const { return variants.has_value(); }
    QString licenseString() const;

    bool operator==(const FontInfo &o) const;
    bool operator!=(const FontInfo &o) const { return !(*this == o); }
};

// The catalogue file: one key, "items".
class FontList
{
public:
    std::optional<QList<FontInfo>> items;

    // Both throw CatalogueError naming what was wrong (entry index and key).
    static FontList fromRawJson(const QByteArray &text);
    static FontList fromJson(const QJsonObject &object);
    // Compact JSON text that fromRawJson reads back as the same records.
    QByteArray toJson() const;
};

struct CatalogueError
{
    QString message;
};

Q_DECLARE_METATYPE(FontInfo)
