#include "model/settings.h"

#include "model/log.h"
#include "util/shipped_images.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QTimer>

#include <memory>
#include <utility>

namespace {
const QString kExampleText = QStringLiteral("exampleText");
const QString kPairingTitle = QStringLiteral("pairingExampleTitleText");
const QString kPairingSub = QStringLiteral("pairingExampleSubText");
const QString kBaseFontName = QStringLiteral("baseFontName");
const QString kFavorites = QStringLiteral("favorites");
const QString kIntFontSize = QStringLiteral("intFontSize");
const QString kOtherApps = QStringLiteral("otherApps");
const QString kIsDark = QStringLiteral("isDark");
// The Flutter project that the last bundle went into (absolute path; empty: none yet).
const QString kBundleProjectFolder = QStringLiteral("bundleProjectFolder");
const QString kSortOrder = QStringLiteral("sortOrder");
// Methods joined with ",", as "favorites" is; empty: an empty board.
const QString kComparison = QStringLiteral("comparison");

// Null until loadSettings and again after unload; isLoaded tests just this.
std::unique_ptr<QSettings> &store()
{
    static std::unique_ptr<QSettings> s;
    return s;
}

// Values set with writeSoon() and not in the store yet, by key.
QHash<QString, QVariant> &pending()
{
    static QHash<QString, QVariant> p;
    return p;
}

// Empty means the platform's user settings location.
QString &configDir()
{
    static QString dir;
    return dir;
}

// Set once a problem has been reported for the open store; cleared by unload().
bool &unwritable()
{
    static bool u = false;
    return u;
}

std::unique_ptr<QSettings> openStore()
{
    if (!configDir().isEmpty()) {
        QDir().mkpath(configDir());
        return std::make_unique<QSettings>(
            configDir() + QStringLiteral("/glyphwick.ini"), QSettings::IniFormat);
    }
    return std::make_unique<QSettings>(
        QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Glyphwick"), QStringLiteral("glyphwick"));
}
// A process killed while QSettings creates its lock file leaves the file empty, and every
// later write would wait 30 s for Qt to call it stale. A writer fills its lock file within
// microseconds of creating it, so an empty one older than a few seconds is such a leftover.
void dropAbandonedLock(const QString &storePath)
{
    const QFileInfo lock(storePath + QStringLiteral(".lock"));
    // All three conditions are needed: a lock with content, or a recent one, may belong to a live
    // writer.
    if (lock.exists() && lock.size() == 0
        && lock.lastModified().msecsTo(QDateTime::currentDateTime()) > Settings::abandonedLockAgeMs) {
        QFile::remove(lock.filePath());
        qCDebug(lcModel).noquote() << "preferences: removed the empty lock file a killed writer left";
    }
}
} // namespace

const QString Settings::defaultExampleText = QStringLiteral("The quick brown fox jumps over the lazy dog.");
const QString Settings::defaultPairingTitleText
    = QStringLiteral("The spectacle before us was indeed sublime.");
const QString Settings::defaultPairingSubText
    = QStringLiteral("Apparently we had reached a great height in the atmosphere, for the sky was a dead "
                     "black, and the stars had "
                     "ceased to twinkle. By the same illusion which lifts the horizon of the sea to the "
                     "level of the spectator on a "
                     "hillside, the sable cloud beneath was dished out, and the car seemed to float in the "
                     "middle of an immense dark "
                     "sphere, whose upper half was strewn with silver. Looking down into the dark gulf "
                     "below, I could see a ruddy "
                     "light streaming through a rift in the clouds.");
const QString Settings::defaultBaseFontName = QStringLiteral("Roboto");
// The icon's address has a copy shipped with the program, so the built-in entry draws offline.
const QString Settings::defaultOtherApps
    = QStringLiteral(R"([{"title":"Colorwick","desc":"Build and test colour palettes for your apps.",)"
                     R"("image":")")
    + QLatin1String(ShippedImages::colorwickIconUrl)
    + QStringLiteral(
        R"(",)"
        R"("ios_url":"https://apps.apple.com/app/colorwick/id0000000000",)"
        R"("android_url":"https://play.google.com/store/apps/details?id=com.marrowlight.colorwick"}])");

Settings &Settings::instance()
{
    static Settings s;
    return s;
}

Settings *Settings::create(QQmlEngine *, QJSEngine *)
{
    // The engine must not delete the static object.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void Settings::setConfigDir(const QString &dir)
{
    // Does not move a store that is already open.
    configDir() = dir;
}

void Settings::loadSettings()
{
    if (store())
        return;
    auto s = openStore();
    dropAbandonedLock(s->fileName());
    if (s->status() != QSettings::NoError) {
        // Keep the user's file for inspection instead of overwriting it with defaults.
        const QString path = s->fileName();
        const QString aside = path + QStringLiteral(".unreadable-")
            + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddhhmmss"));
        s.reset();
        const bool moved = QFile::rename(path, aside);
        qCWarning(lcModel).noquote() << "preferences unreadable, starting with defaults;"
                                     << (moved ? QStringLiteral("kept as ") + aside
                                               : QStringLiteral("could not move ") + path);
        s = openStore();
    }
    store() = std::move(s);
    checkWritable();
}

void Settings::checkWritable()
{
    const QFileInfo file(store()->fileName());
    // The per-user folder may not be there before the first write, which would make it.
    QDir().mkpath(file.absolutePath());
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        reportUnwritable(QStringLiteral("it is not a folder"));
    else if (!folder.isWritable() || (file.exists() && !file.isWritable()))
        reportUnwritable(QStringLiteral("it is read-only"));
}

void Settings::reportUnwritable(const QString &why)
{
    if (unwritable())
        return;
    unwritable() = true;
    qCWarning(lcModel).noquote() << "preferences cannot be written to" << instance().folder()
                                 << "(" + why + "):"
                                 << "changes in this run will not be kept";
    Q_EMIT instance().writableChanged();
}

bool Settings::isWritable() const
{
    return !unwritable();
}

QString Settings::folder() const
{
    return QDir::toNativeSeparators(QFileInfo(storePath()).absolutePath());
}

bool Settings::isLoaded()
{
    return store() != nullptr;
}

void Settings::unload()
{
    instance().writePending();
    if (store())
        store()->sync();
    store().reset();
    if (unwritable()) {
        unwritable() = false;
        Q_EMIT instance().writableChanged();
    }
}

QString Settings::storePath()
{
    if (store())
        return store()->fileName();
    // A temporary store is opened just for its file name. isLoaded stays false, though a
    // configured folder is created on the way.
    return openStore()->fileName();
}

QString Settings::string(const QString &key, const QString &fallback) const
{
    if (const auto it = pending().constFind(key); it != pending().constEnd())
        return it->toString();
    loadSettings();
    const QVariant v = store()->value(key);
    return v.isValid() ? v.toString() : fallback;
}

bool Settings::boolean(const QString &key) const
{
    if (const auto it = pending().constFind(key); it != pending().constEnd())
        return it->toBool();
    loadSettings();
    return store()->value(key, false).toBool();
}

void Settings::writeSoon(const QString &key, const QVariant &value)
{
    if (!QCoreApplication::instance()) {
        write(key, value);
        return;
    }
    if (!m_writeTimer) {
        m_writeTimer = new QTimer(this);
        m_writeTimer->setSingleShot(true);
        m_writeTimer->setInterval(writeSoonDelayMs);
        connect(m_writeTimer, &QTimer::timeout, this, &Settings::writePending);
        // A run that ends before the timer still keeps the value.
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &Settings::writePending);
    }
    pending().insert(key, value);
    // Not restarted by later values: a change is on disk within the delay, however many follow.
    if (!m_writeTimer->isActive())
        m_writeTimer->start();
}

void Settings::writePending()
{
    if (m_writeTimer)
        m_writeTimer->stop();
    if (pending().isEmpty())
        return;
    const QHash<QString, QVariant> values = std::exchange(pending(), {});
    loadSettings();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        store()->setValue(it.key(), it.value());
    store()->sync();
    if (store()->status() == QSettings::AccessError)
        reportUnwritable(QStringLiteral("the file could not be saved"));
}

void Settings::write(const QString &key, const QVariant &value)
{
    pending().remove(key); // the newer value wins
    loadSettings();
    store()->setValue(key, value);
    store()->sync();
    // A full disk shows only here: the folder looked writable.
    if (store()->status() == QSettings::AccessError)
        reportUnwritable(QStringLiteral("the file could not be saved"));
}

QString Settings::exampleText() const
{
    return string(kExampleText, defaultExampleText);
}
void Settings::setExampleText(const QString &text)
{
    // Store first, then signal, so a listener that calls the getter sees the new text. The other
    // setters that signal keep this order.
    write(kExampleText, text);
    Q_EMIT exampleTextChanged();
}

QString Settings::pairingExampleTitleText() const
{
    return string(kPairingTitle, defaultPairingTitleText);
}
void Settings::setPairingExampleTitleText(const QString &text)
{
    write(kPairingTitle, text);
    Q_EMIT pairingExampleTitleTextChanged();
}

QString Settings::pairingExampleSubText() const
{
    return string(kPairingSub, defaultPairingSubText);
}
void Settings::setPairingExampleSubText(const QString &text)
{
    write(kPairingSub, text);
    Q_EMIT pairingExampleSubTextChanged();
}

QString Settings::baseFontName() const
{
    return string(kBaseFontName, defaultBaseFontName);
}
void Settings::setBaseFontName(const QString &name)
{
    write(kBaseFontName, name);
    Q_EMIT baseFontNameChanged();
}

bool Settings::intFontSize() const
{
    return boolean(kIntFontSize);
}
void Settings::setIntFontSize(bool on)
{
    write(kIntFontSize, on);
    Q_EMIT intFontSizeChanged();
}

QString Settings::bundleProjectFolder() const
{
    return string(kBundleProjectFolder, QString());
}
void Settings::setBundleProjectFolder(const QString &path)
{
    write(kBundleProjectFolder, path);
    Q_EMIT bundleProjectFolderChanged();
}

QString Settings::sortOrder() const
{
    return string(kSortOrder, QStringLiteral("catalogue"));
}
void Settings::setSortOrder(const QString &order)
{
    // Chosen while the list is being reordered; the disk can wait until that has shown.
    writeSoon(kSortOrder, order);
    Q_EMIT sortOrderChanged();
}

QStringList Settings::comparison() const
{
    const QString stored = string(kComparison, QString());
    return stored.isEmpty() ? QStringList() : stored.split(QLatin1Char(','));
}
void Settings::saveComparison(const QStringList &methods)
{
    write(kComparison, methods.join(QLatin1Char(',')));
}

QString Settings::otherApps() const
{
    return string(kOtherApps, defaultOtherApps);
}
void Settings::setOtherApps(const QString &json)
{
    write(kOtherApps, json);
    Q_EMIT otherAppsChanged();
}

bool Settings::isDark() const
{
    return boolean(kIsDark);
}
void Settings::setIsDark(bool dark)
{
    // Stores without sending a signal, unlike the setters above.
    write(kIsDark, dark);
}

QStringList Settings::getFavorites() const
{
    // Empty pieces are kept: an empty text reads as one empty entry.
    return string(kFavorites, QString()).split(QLatin1Char(','), Qt::KeepEmptyParts);
}

// Entries must hold no comma, since getFavorites splits at each one: "Roboto" and "Lato" are
// stored as "Roboto,Lato". An empty list is stored as empty text. No signal is sent.
void Settings::saveFavorites(const QStringList &entries)
{
    write(kFavorites, entries.join(QLatin1Char(',')));
}
