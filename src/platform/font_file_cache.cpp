#include "platform/font_file_cache.h"

#include "platform/log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <QMutex>
#include <QSet>

#include <zlib.h>

namespace {
const QString recordSuffix = QStringLiteral(".crc32");

// The address goes in too: a file moved under another entry's name, its record with it,
// is then refused rather than drawn as another family.
QByteArray recordOf(const QUrl &url, quint32 crc, qint64 size)
{
    return QByteArray::number(crc, 16).rightJustified(8, '0') + ' ' + QByteArray::number(size) + ' '
        + url.toEncoded() + '\n';
}

QByteArray recordOf(const QUrl &url, const QByteArray &data)
{
    return recordOf(url, FontFileCache::crc32(data), data.size());
}
} // namespace

quint32 FontFileCache::crc32(const QByteArray &data)
{
    return quint32(::crc32_z(
        ::crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef *>(data.constData()), size_t(data.size())));
}

QString FontFileCache::fileOf(const QUrl &url) const
{
    return m_dir + QLatin1Char('/')
        + QString::fromLatin1(QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha256).toHex());
}

bool FontFileCache::contains(const QUrl &url) const
{
    return QFileInfo::exists(fileOf(url) + recordSuffix);
}

QByteArray FontFileCache::read(const QUrl &url) const
{
    const QString file = fileOf(url);
    QFile record(file + recordSuffix);
    QFile data(file);
    if (!record.open(QIODevice::ReadOnly) || !data.open(QIODevice::ReadOnly))
        return {};
    const QByteArray fields = record.readAll();
    QByteArray bytes = data.readAll();
    return fields == recordOf(url, bytes) ? bytes : QByteArray();
}

QString FontFileCache::checkedFile(const QUrl &url) const
{
    const QString file = fileOf(url);
    QFile record(file + recordSuffix);
    QFile data(file);
    if (!record.open(QIODevice::ReadOnly) || !data.open(QIODevice::ReadOnly))
        return {};
    uLong crc = ::crc32_z(0, nullptr, 0);
    qint64 size = 0;
    QByteArray slice(1 << 20, Qt::Uninitialized);
    for (qint64 n; (n = data.read(slice.data(), slice.size())) > 0; size += n)
        crc = ::crc32_z(crc, reinterpret_cast<const Bytef *>(slice.constData()), size_t(n));
    return !data.atEnd() || record.readAll() != recordOf(url, quint32(crc), size) ? QString() : file;
}

bool FontFileCache::write(const QUrl &url, const QByteArray &data) const
{
    const QString file = fileOf(url);
    QString problem;
    if (!QDir().mkpath(m_dir)) {
        problem = QStringLiteral("the folder cannot be made");
    } else {
        QSaveFile out(file);
        QSaveFile record(file + recordSuffix);
        const QByteArray fields = recordOf(url, data);
        // Unbuffered: a buffered write into a full disk is taken, and the commit then
        // renames an empty file into place.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(data) != data.size()
            || !out.commit() || QFileInfo(file).size() != data.size()) {
            problem = out.errorString();
            QFile::remove(file);
        } else if (!record.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
            || record.write(fields) != fields.size() || !record.commit()
            || QFileInfo(file + recordSuffix).size() != fields.size()) {
            problem = record.errorString();
            // A file without its record is never read: it would only take space.
            QFile::remove(file + recordSuffix);
            QFile::remove(file);
        }
    }
    if (problem.isEmpty())
        return true;
    // One line a run for each folder: a cache that cannot be written fails for every file
    // alike. Writes run on worker threads.
    static QMutex mutex;
    static QSet<QString> reported;
    QMutexLocker lock(&mutex);
    if (!reported.contains(m_dir) && (reported.insert(m_dir), true))
        qCWarning(lcPlatform).noquote() << "font cache not writable:" << m_dir << "(" + problem + ");"
                                        << "fonts fetched in this run are not kept";
    return false;
}

void FontFileCache::remove(const QUrl &url) const
{
    const QString file = fileOf(url);
    // The record goes first: a stop in between leaves only data that contains() and read() both
    // ignore.
    QFile::remove(file + recordSuffix);
    QFile::remove(file);
}
