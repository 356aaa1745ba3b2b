#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class FaceCopyFolder;
class QIODevice;

// The faces registered with QFontDatabase, each under a key of the caller's ("family\nvariant"),
// and the budget that bounds them.
//
// Every file is registered as a copy of its own, in a folder that lives as long as the
// program, under a family name of its own ("Glyphwick Face N"). Qt 6.4 keys what it keeps of
// a face (FreeType faces, font engines, the scene graph's glyph caches) by the face's file
// name, and a font registered from memory is named by its slot, which the next registration
// reuses once a font is removed: text would then draw the removed file's glyphs, read through
// the other file's glyph indices. A file name and a family name that no other file ever has
// cannot lead to another file's face, before or after a removal.
//
// A face's style name is read from its file as it is registered: asking Qt for it rebuilds the
// font database whenever a registration has cleared it.
//
// Each registration makes Qt clear its font cache, and each removal also makes it read every
// registered file again the next time it draws. Faces no client draws are therefore
// unregistered in batches: once the idle ones pass their limit, down to an eighth of it, and
// once the data passes its budget, down to three quarters of it, the longest unused first. A
// batch then costs one re-read of the few faces left, many registrations apart.
class FontFaceRegistry
{
public:
    FontFaceRegistry();
    ~FontFaceRegistry();
    FontFaceRegistry(const FontFaceRegistry &) = delete;
    FontFaceRegistry &operator=(const FontFaceRegistry &) = delete;

    // Registered font data kept at most.
    void setMemoryBudget(qint64 bytes) { m_memoryBudget = bytes; }
    qint64 memoryBudget() const { return m_memoryBudget; }
    // Registered faces no client draws kept at most.
    void setMaxIdleFaces(int count) { m_maxIdleFaces = count; }
    int maxIdleFaces() const { return m_maxIdleFaces; }
    // Faces of these catalogue families are never unregistered (the heading and base fonts).
    void setPinnedFamilies(const QSet<QString> &families) { m_pinned = families; }

    // A font built into the program, registered from memory that lives as long as the program
    // under its own name; never unregistered. False when Qt refuses it.
    bool addShipped(const QString &key, const QString &family, const QByteArray &data);
    // Registers `data` as the file of `key` through a renamed copy of its own; with no data,
    // from the copy written before (see hasCopy()). False when Qt refuses it.
    bool add(const QString &key, const QString &family, const QByteArray &data);

    // A renamed copy made in three steps, so that the costly one (writing a file of several
    // megabytes) runs on another thread: its names are given here, the file is written by
    // writeCopy() on any thread, and addCopy() registers it here.
    struct Copy
    {
        QString file; // empty: there is no folder to write to
        QString qtFamily; // "Glyphwick Face N", no other file's
        QString styleName; // read from the file as it is written
    };
    Copy reserveCopy();
    // Writes the renamed copy of `data` to `copy.file`; false when it cannot be made (then no
    // file is left). Touches nothing but `copy` and its file: safe on any thread.
    static bool writeCopy(Copy &copy, QIODevice &data);
    static bool writeCopy(Copy &copy, const QByteArray &data);
    // Registers a copy written by writeCopy() as the file of `key`. False when Qt refuses it;
    // the file is then removed.
    bool addCopy(const QString &key, const QString &family, const Copy &copy);
    // Whether an earlier copy of the file of `key` is still there to be registered again.
    bool hasCopy(const QString &key) const;
    // Whether Qt takes `data` as a font, tried exactly as add() does; nothing is kept.
    bool takesAsFont(const QByteArray &data);

    // Whether a client draws the face of `key`; each change counts as a use.
    void setInUse(const QString &key, bool inUse);
    // Unregisters the idle faces the limits ask to go; the keys unregistered.
    QStringList enforceBudget();
    // Unregisters and forgets every face but the shipped ones: a fresh start.
    void removeAll();

    bool isRegistered(const QString &key) const;
    QString registeredFamily(const QString &key) const; // empty when not registered
    // The file's own style name; empty: drawn by weight and style. Files of one family may
    // share their weight and style (Thin and ExtraLight both at 250), and Qt then draws one
    // face for both; their style names tell them apart.
    QString styleName(const QString &key) const;
    qint64 registeredBytes() const { return m_registeredBytes; }
    int registeredCount() const { return m_registeredCount; }

private:
    struct Face
    {
        QString family; // the catalogue's
        QString qtFamily; // the name of its own, once a copy is written
        QString copy; // the renamed copy that Qt reads, kept for the next registration
        QString styleName;
        int fontId = -1;
        qint64 bytes = 0;
        bool shipped = false;
        bool inUse = false;
        quint64 lastUsed = 0;
    };
    bool registerCopy(Face &face);
    void noteRegistered(Face &face);
    void unregister(Face &face);

    QHash<QString, Face> m_faces;
    QSet<QString> m_pinned;
    std::unique_ptr<FaceCopyFolder> m_copyDir;
    int m_copies = 0; // renamed copies written
    quint64 m_tick = 0;
    qint64 m_memoryBudget = 256 * 1024 * 1024;
    int m_maxIdleFaces = 32;
    qint64 m_registeredBytes = 0;
    int m_registeredCount = 0;
};
