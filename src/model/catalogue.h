#pragma once

#include "model/font_info.h"

#include <QAbstractListModel>
#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <future>
#include <memory>

using FontInfoList = std::shared_ptr<const QList<FontInfo>>;

// Every catalogue entry, in file order, as a list model for the pages.
class FontListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The catalogue owns its model")

public:
    enum Roles
    {
        FontInfoRole = Qt::UserRole + 1,
        NameRole,
        MethodRole,
        CategoryRole
    };
    Q_ENUM(Roles)

    using QAbstractListModel::QAbstractListModel;
    void setList(FontInfoList list);
    const FontInfoList &list() const { return m_list; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    FontInfoList m_list;
};

// The catalogue file, read and parsed once per run, and the lookup by `method`.
class Catalogue : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY loadedChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY failed)
    // Loaded or failed: what the first frame, screenshots and the start-up probe wait for.
    Q_PROPERTY(bool settled READ isSettled NOTIFY settledChanged)
    Q_PROPERTY(FontListModel *fonts READ fonts CONSTANT)

public:
    explicit Catalogue(QObject *parent); // public so tests can start fresh
    static Catalogue &instance();
    static Catalogue *create(QQmlEngine *, QJSEngine *);

    // The file read instead of the shipped one (--catalogue). Call before the first load.
    static void setSourcePath(const QString &path);
    static QString sourcePath();

    // Completes on the UI thread with the same list object on every call, or with an error.
    using ListCallback = std::function<void(const FontInfoList &list, const QString &error)>;
    void getFontList(QObject *context, ListCallback callback);
    // Completes with the entry filed under `method` (a later duplicate wins), or nothing.
    using InfoCallback = std::function<void(const std::optional<FontInfo> &info)>;
    void getFontInfoFromMethod(const QString &method, QObject *context, InfoCallback callback);

    // Starts reading and parsing the file on another thread; the load then only waits for
    // it (the program calls this before it builds the window).
    void readAhead();
    // For work on other threads that needs the catalogue read ahead: a function that waits
    // for it and gives the names of its first `count` families (none if it was not read
    // ahead or could not be read). Safe to call on any thread.
    std::function<QStringList()> firstNamesAhead(int count) const;
    // Starts the load if it has not started; the pages call this when they start.
    Q_INVOKABLE void load();
    // Lookup for QML once loaded; an invalid FontInfo when there is no such entry.
    Q_INVOKABLE FontInfo fontInfo(const QString &method) const;
    Q_INVOKABLE bool contains(const QString &method) const { return m_index.contains(method); }
    // Calls `callback` with the entry (invalid when there is none) once the catalogue is loaded.
    Q_INVOKABLE void getFontInfoWhenLoaded(const QString &method, const QJSValue &callback);

    bool isLoaded() const { return bool(m_list); }
    bool isSettled() const { return isLoaded() || !m_error.isEmpty(); }
    QString errorString() const { return m_error; }
    FontListModel *fonts() { return &m_model; }
    FontInfoList list() const { return m_list; }

Q_SIGNALS:
    void loadedChanged();
    void failed(const QString &error);
    void settledChanged();

private:
    struct ReadResult
    {
        FontInfoList list;
        QString error;
    };
    static ReadResult read(const QString &path);
    void finishLoad();

    std::shared_future<ReadResult> m_ahead;
    QString m_aheadPath;

    FontInfoList m_list;
    QHash<QString, qsizetype> m_index;
    QString m_error;
    bool m_loading = false;
    QList<std::pair<QPointer<QObject>, ListCallback>> m_waiting;
    FontListModel m_model;
};
