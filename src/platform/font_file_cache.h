#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// Fetched font files kept on disk in one folder. Each file is named by the SHA-256 of its URL,
// so that no outside text ever becomes part of a path, and has a record beside it,
// "<name>.crc32", holding its CRC-32 as eight hex digits, its length and the URL it was
// fetched from ("89abcdef 12345 https://...\n"); an entry is read only for that URL.
// The data is written before its record, each through QSaveFile, so a cut write leaves a file
// without a record, which is never read; a file whose record does not match its bytes is not
// read either. CRC-32 rather than a cryptographic hash: the cache guards against cut or damaged
// files, not against someone who can write to it, and SHA-256 cost twice the time of reading
// the file, before the first frame.
// A value holding only its folder: copies may be used on any thread.
class FontFileCache
{
public:
    explicit FontFileCache(const QString &dir)
        : m_dir(dir)
    { }
    QString dir() const { return m_dir; }

    static quint32 crc32(const QByteArray &data);
    QString fileOf(const QUrl &url) const;

    bool contains(const QUrl &url) const; // a record is there; its bytes are checked by read()
    QByteArray read(const QUrl &url) const; // the checked bytes; empty when missing or damaged
    // The path of the file once its bytes were checked, read a slice at a time: a large file
    // is not held in memory. Empty when missing or damaged.
    QString checkedFile(const QUrl &url) const;
    bool write(const QUrl &url, const QByteArray &data) const; // makes the folder when needed
    void remove(const QUrl &url) const; // the file and its record

private:
    QString m_dir;
};
