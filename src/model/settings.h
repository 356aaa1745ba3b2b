#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

class QSettings;
class QTimer;

// The one access point to the persisted preferences: a thin typed layer over one
// long-lived QSettings. Keys and defaults live only here. Reads come from QSettings'
// memory copy; every write is followed by sync(), since QSettings otherwise keeps it
// only in memory and a crash would lose it. The sort order alone is synced a moment later
// (writeSoonDelayMs, and when the run ends or the store is unloaded): it is chosen as the
// lists change, and the wait for the disk would hold back the frame that shows them.
class Settings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString exampleText READ exampleText WRITE setExampleText NOTIFY exampleTextChanged)
    Q_PROPERTY(QString pairingExampleTitleText READ pairingExampleTitleText WRITE setPairingExampleTitleText
            NOTIFY pairingExampleTitleTextChanged)
    Q_PROPERTY(QString pairingExampleSubText READ pairingExampleSubText WRITE setPairingExampleSubText NOTIFY
            pairingExampleSubTextChanged)
    Q_PROPERTY(QString baseFontName READ baseFontName WRITE setBaseFontName NOTIFY baseFontNameChanged)
    Q_PROPERTY(bool intFontSize READ intFontSize WRITE setIntFontSize NOTIFY intFontSizeChanged)
    Q_PROPERTY(QString otherApps READ otherApps WRITE setOtherApps NOTIFY otherAppsChanged)
    Q_PROPERTY(QString bundleProjectFolder READ bundleProjectFolder WRITE setBundleProjectFolder NOTIFY
            bundleProjectFolderChanged)
    Q_PROPERTY(QString sortOrder READ sortOrder WRITE setSortOrder NOTIFY sortOrderChanged)
    // False once the store's folder is found unwritable (at load, or when a write does not
    // reach the disk): changes then live only until the program ends.
    Q_PROPERTY(bool writable READ isWritable NOTIFY writableChanged)
    Q_PROPERTY(QString folder READ folder NOTIFY writableChanged)

public:
    static const QString defaultExampleText;
    static const QString defaultPairingTitleText;
    static const QString defaultPairingSubText;
    static const QString defaultBaseFontName;
    static const QString defaultOtherApps;
    // An empty store lock file older than this is left by a killed writer and removed on load.
    static constexpr qint64 abandonedLockAgeMs = 3000;
    // How long a value from writeSoon() waits before it is synced.
    static constexpr int writeSoonDelayMs = 250;

    static Settings &instance();
    static Settings *create(QQmlEngine *, QJSEngine *);

    // Opens the store: the file under --config-dir when one was given (setConfigDir),
    // else QSettings' per-user INI location. An unreadable or corrupt file is moved
    // aside untouched and the run starts from the defaults.
    static void loadSettings();
    static bool isLoaded();
    // Where the store lives; empty means QSettings' per-user default. Call before loadSettings().
    static void setConfigDir(const QString &dir);
    // Closes the store so that the next loadSettings() reads the file afresh (tests, restarts).
    static void unload();
    static QString storePath();
    bool isWritable() const;
    QString folder() const; // the folder that holds the store file

    QString exampleText() const;
    void setExampleText(const QString &text);
    QString pairingExampleTitleText() const;
    void setPairingExampleTitleText(const QString &text);
    QString pairingExampleSubText() const;
    void setPairingExampleSubText(const QString &text);
    QString baseFontName() const;
    void setBaseFontName(const QString &name);
    bool intFontSize() const;
    void setIntFontSize(bool on);
    QString otherApps() const;
    Q_INVOKABLE void setOtherApps(const QString &json);
    bool isDark() const;
    QString bundleProjectFolder() const;
    void setBundleProjectFolder(const QString &path);
    void setIsDark(bool dark);
    // The order of the main pages' lists: "catalogue" (when absent), "popular", "trending",
    // "newest" or "name".
    QString sortOrder() const;
    void setSortOrder(const QString &order);
    // The comparison board's families, catalogue methods in board order.
    QStringList comparison() const;
    void saveComparison(const QStringList &methods);

    Q_INVOKABLE QStringList getFavorites() const;
    Q_INVOKABLE void saveFavorites(const QStringList &entries);

Q_SIGNALS:
    void exampleTextChanged();
    void pairingExampleTitleTextChanged();
    void pairingExampleSubTextChanged();
    void baseFontNameChanged();
    void intFontSizeChanged();
    void otherAppsChanged();
    void bundleProjectFolderChanged();
    void sortOrderChanged();
    void writableChanged();

private:
    Settings() = default;
    QString string(const QString &key, const QString &fallback) const;
    bool boolean(const QString &key) const;
    void write(const QString &key, const QVariant &value);
    void writeSoon(const QString &key, const QVariant &value);
    void writePending();
    static void checkWritable();
    static void reportUnwritable(const QString &why);

    QTimer *m_writeTimer = nullptr; // made at the first writeSoon()
};
