#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>
#include <QString>

#include <optional>

class QJsonArray;
class QJsonValue;

// One entry of the other-apps list that is fit to show.
struct OtherAppEntry
{
    QString title;
    QString desc;
    QString image;
    // Empty and has... false when the key is absent or not a string.
    QString iosUrl;
    QString androidUrl;
    QString flutter;
    bool hasIosUrl = false;
    bool hasAndroidUrl = false;

    bool iosMadeWithFlutter() const { return flutter.contains(QLatin1String("ios")); }
    bool androidMadeWithFlutter() const { return flutter.contains(QLatin1String("android")); }
};

// The rows of the settings page's other-apps block, decoded from a stored JSON text.
// An entry without string "title", "desc" and "image" gives no row; optional keys whose
// value is not a string count as absent; a text that is not a JSON array gives no rows.
// Only the first maxEntries rows are kept.
class OtherAppsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString json READ json WRITE setJson NOTIFY jsonChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Roles
    {
        TitleRole = Qt::UserRole + 1,
        DescRole,
        ImageRole,
        IosUrlRole,
        AndroidUrlRole,
        FlutterRole,
        HasIosUrlRole,
        HasAndroidUrlRole,
        IosFlutterRole,
        AndroidFlutterRole,
    };
    Q_ENUM(Roles)

    // The most rows shown, and stored: a maximised full-HD window shows about eight below
    // the information block; a longer feed would only build rows and fetch icons no one
    // scrolls to.
    static constexpr int maxEntries = 20;

    explicit OtherAppsModel(QObject *parent = nullptr);

    static QList<OtherAppEntry> decodeEntries(const QString &json);
    // The elements of `array` that give the first maxEntries rows, in order.
    static QJsonArray shownElements(const QJsonArray &array);
    // The row an array element gives: nothing without string "title", "desc" and "image".
    static std::optional<OtherAppEntry> entryFrom(const QJsonValue &item);

    QString json() const { return m_json; }
    void setJson(const QString &json);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void jsonChanged();
    void countChanged();

private:
    QString m_json;
    QList<OtherAppEntry> m_entries;
};
