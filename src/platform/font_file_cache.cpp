#include "platform/font_file_cache.h"

#include "platform/log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zlib.h>

namespace {
const QString recordSuffix = QStringLiteral(".crc32");

// The address goes in too: a file moved under another entry's name, its record with it,
// is then refused rather than drawn as another family.
QByteArray recordOf(const QUrl &url, const QByteArray &data)
{
    return QByteArray::number(FontFileCache::crc32(data), 16).rightJustified(8, '0') + ' '
        + QByteArray::number(data.size()) + ' ' + url.toEncoded() + '\n';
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

bool FontFileCache::write(const QUrl &url, const QByteArray &data) const
{
    if (!QDir().mkpath(m_dir))
        return false;
    const QString file = fileOf(url);
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit()) {
        qCDebug(lcPlatform).noquote() << "font cache not writable:" << file;
        return false;
    }
    QSaveFile record(file + recordSuffix);
    return record.open(QIODevice::WriteOnly) && record.write(recordOf(url, data)) >= 0 && record.commit();
}

void FontFileCache::remove(const QUrl &url) const
{
    const QString file = fileOf(url);
    QFile::remove(file + recordSuffix);
    QFile::remove(file);
}
