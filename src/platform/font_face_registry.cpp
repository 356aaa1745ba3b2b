/*
 * Registers font files with Qt under family names of its own and takes idle ones out again to stay
 * within a budget. Downloaded bytes go through reserveCopy(), writeCopy() and addCopy(): a renamed
 * copy is written to a temporary folder and Qt loads it from there. Removing a face for the budget
 * leaves its copy on disk, so add() with empty data can bring it back without the bytes. Shipped
 * faces are loaded from memory, have no copy and are never removed. The totals of bytes and faces
 * change with each registration and must stay in step with `fontId`, which is negative while a
 * face is not registered.
 */
#include "platform/font_face_registry.h"

#include "platform/face_copy_folder.h"
#include "platform/font_data_check.h"
#include "platform/font_renamer.h"
#include "platform/log.h"
#include "util/file_bytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QSignalBlocker>

#include <algorithm>

namespace {
// Qt announces each registration and removal to every window, which then lays every text out
// again (in a long scroll, a fifth of the window thread). Not needed here: a face registered
// is new to every text (its clients change to it when the loader tells them), and a face
// removed is drawn by none.
int addQuietly(const QString &file)
{
    // Silences the application object just for this scope; its earlier state returns with the
    // blocker's end.
    const QSignalBlocker quiet(QCoreApplication::instance());
    return QFontDatabase::addApplicationFont(file);
}

void removeQuietly(int id)
{
    const QSignalBlocker quiet(QCoreApplication::instance());
    QFontDatabase::removeApplicationFont(id);
}
} // namespace

FontFaceRegistry::FontFaceRegistry() = default;

FontFaceRegistry::~FontFaceRegistry() = default;

bool FontFaceRegistry::addShipped(const QString &key, const QString &family, const QByteArray &data)
{
    const int id = QFontDatabase::addApplicationFontFromData(data);
    const QStringList names = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (names.isEmpty())
        return false;
    Face &face = m_faces[key];
    face.family = family;
    face.qtFamily = names.constFirst();
    // Stays empty when the font gives no style name or is variable.
    face.styleName = fontStyleNames(data).value(0).trimmed();
    face.fontId = id;
    face.bytes = data.size();
    face.shipped = true;
    // Shipped bytes count towards the budget too, though enforceBudget() cannot free them.
    m_registeredBytes += face.bytes;
    ++m_registeredCount;
    return true;
}

bool FontFaceRegistry::add(const QString &key, const QString &family, const QByteArray &data)
{
    if (isRegistered(key))
        return true;
    if (!data.isEmpty()) {
        Copy copy = reserveCopy();
        return writeCopy(copy, data) && addCopy(key, family, copy);
    }
    // Empty data asks for the copy written earlier; without one the caller has to supply the
    // bytes.
    if (!hasCopy(key))
        return false;
    Face &face = m_faces[key];
    face.family = family;
    if (!registerCopy(face))
        return false;
    noteRegistered(face);
    return true;
}

bool FontFaceRegistry::hasCopy(const QString &key) const
{
    const auto it = m_faces.constFind(key);
    // The file itself is tested as well, since a temporary folder may be emptied by others.
    return it != m_faces.cend() && !it->copy.isEmpty() && QFile::exists(it->copy);
}

FontFaceRegistry::Copy FontFaceRegistry::reserveCopy()
{
    if (!m_copyDir) {
        const QString name = QCoreApplication::applicationName();
        m_copyDir = std::make_unique<FaceCopyFolder>(
            QDir::tempPath(), name.isEmpty() ? QStringLiteral("qt_temp") : name);
        if (!m_copyDir->isValid())
            qCWarning(lcPlatform).noquote() << "no folder for font files:" << m_copyDir->errorString();
    }
    // Unique in the process, whichever registry wrote the copy.
    static int names = 0;
    // The family name is process-wide because Qt's font database is shared, while the file number
    // is enough within this registry's folder. Without a valid folder `file` stays empty, and
    // writeCopy() then refuses the copy.
    Copy copy;
    copy.qtFamily = QStringLiteral("Glyphwick Face %1").arg(++names);
    if (m_copyDir->isValid())
        copy.file = m_copyDir->filePath(QString::number(++m_copies) + QStringLiteral(".ttf"));
    return copy;
}

bool FontFaceRegistry::writeCopy(Copy &copy, QIODevice &data)
{
    if (copy.file.isEmpty())
        return false;
    QFile file(copy.file);
    QStringList styleNames;
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        qCWarning(lcPlatform).noquote() << "font file not written:" << file.fileName() << file.errorString();
        return false;
    }
    // flush() brings a failed write, such as on a full disk, to light here rather than when the
    // file closes unnoticed. Data that cannot be renamed fails without a warning, as the file then
    // has no error. Either way the partial file is removed.
    if (!writeRenamedFont(data, copy.qtFamily, file, &styleNames) || !file.flush()) {
        if (file.error() != QFileDevice::NoError)
            qCWarning(lcPlatform).noquote()
                << "font file not written:" << file.fileName() << file.errorString();
        file.remove();
        return false;
    }
    // The name fontconfig, and so Qt, lists the face by, trimmed as it lists it (Eurofurence's
    // is " regular").
    copy.styleName = styleNames.value(0).trimmed();
    return true;
}

bool FontFaceRegistry::writeCopy(Copy &copy, const QByteArray &data)
{
    const std::unique_ptr<QIODevice> in = bytesDevice(data);
    return in && writeCopy(copy, *in);
}

bool FontFaceRegistry::addCopy(const QString &key, const QString &family, const Copy &copy)
{
    Face &face = m_faces[key];
    // The copy was reserved and written apart from this step, so the key may have been registered
    // in between. The surplus file goes, and the call still succeeds.
    if (face.fontId >= 0) { // registered meanwhile from another copy
        QFile::remove(copy.file);
        return true;
    }
    face.family = family;
    face.copy = copy.file;
    face.qtFamily = copy.qtFamily;
    face.styleName = copy.styleName;
    if (!registerCopy(face))
        return false;
    noteRegistered(face);
    return true;
}

void FontFaceRegistry::noteRegistered(Face &face)
{
    // The size of the renamed copy, which can differ from that of the data it was made from.
    face.bytes = QFileInfo(face.copy).size();
    face.lastUsed = ++m_tick;
    m_registeredBytes += face.bytes;
    ++m_registeredCount;
}

bool FontFaceRegistry::registerCopy(Face &face)
{
    const int id = addQuietly(face.copy);
    // Qt must know the face by the name given to it, and by no other.
    if (id >= 0 && QFontDatabase::applicationFontFamilies(id) == QStringList { face.qtFamily }) {
        face.fontId = id;
        return true;
    }
    if (id >= 0)
        removeQuietly(id);
    // The copy is of no use once Qt has refused it. With the path cleared, hasCopy() is false and
    // a later add() needs the data again.
    QFile::remove(face.copy);
    face.copy.clear();
    return false;
}

bool FontFaceRegistry::takesAsFont(const QByteArray &data)
{
    Copy copy = reserveCopy();
    if (!writeCopy(copy, data))
        return false;
    // A face outside m_faces that never enters the totals. It is therefore taken out with
    // removeQuietly(): unregister() would subtract what was never added.
    Face probe;
    probe.copy = copy.file;
    probe.qtFamily = copy.qtFamily;
    if (!registerCopy(probe))
        return false;
    removeQuietly(probe.fontId);
    QFile::remove(probe.copy);
    return true;
}

// Needs a registered face. `copy` and the names are kept for a later add(); `bytes` is zeroed
// after it has been subtracted.
void FontFaceRegistry::unregister(Face &face)
{
    removeQuietly(face.fontId);
    m_registeredBytes -= face.bytes;
    --m_registeredCount;
    face.fontId = -1;
    face.bytes = 0;
}

void FontFaceRegistry::setInUse(const QString &key, bool inUse)
{
    // Makes an entry for an unknown key, so use can be noted before the face is registered.
    Face &face = m_faces[key];
    face.inUse = inUse;
    // Counted on release as well, so a face just let go is the last to be removed.
    face.lastUsed = ++m_tick;
}

QStringList FontFaceRegistry::enforceBudget()
{
    // These iterators stay valid because the loop below changes entries but neither inserts nor
    // erases any.
    QList<QHash<QString, Face>::iterator> idle;
    for (auto it = m_faces.begin(); it != m_faces.end(); ++it) {
        if (it->fontId >= 0 && !it->shipped && !it->inUse && !m_pinned.contains(it->family))
            idle.append(it);
    }
    if (m_registeredBytes <= m_memoryBudget && idle.size() <= m_maxIdleFaces)
        return {};
    // Removal goes on well below the limits that trigger it, so that the next face added does not
    // set it off again. A budget of 100 MB is brought down to 75, and a limit of 64 idle faces to
    // 8.
    const qint64 bytesLow = m_memoryBudget - m_memoryBudget / 4;
    const int idleLow = m_maxIdleFaces / 8;
    std::sort(
        idle.begin(), idle.end(), [](const auto &a, const auto &b) { return a->lastUsed < b->lastUsed; });
    qsizetype idleLeft = idle.size();
    QStringList removed; // the longest unused first
    for (const auto &it : std::as_const(idle)) {
        // Both marks must be met to stop. If faces in use or shipped hold too many bytes, every
        // idle face goes and the total can stay above the mark.
        if (m_registeredBytes <= bytesLow && idleLeft <= idleLow)
            break;
        --idleLeft;
        unregister(*it);
        removed.append(it.key());
    }
    return removed;
}

void FontFaceRegistry::removeAll()
{
    for (Face &face : m_faces) {
        face.inUse = false;
        // Unregistered before the entries are dropped, as the id and the byte count needed for
        // that are stored in them.
        if (!face.shipped && face.fontId >= 0)
            unregister(face);
    }
    m_faces.removeIf([](const auto &it) { return !it.value().shipped; });
}

bool FontFaceRegistry::isRegistered(const QString &key) const
{
    const auto it = m_faces.constFind(key);
    return it != m_faces.cend() && it->fontId >= 0;
}

QString FontFaceRegistry::registeredFamily(const QString &key) const
{
    const auto it = m_faces.constFind(key);
    // Empty for a face removed for the budget, even though its entry still holds the name.
    return it != m_faces.cend() && it->fontId >= 0 ? it->qtFamily : QString();
}

QString FontFaceRegistry::styleName(const QString &key) const
{
    const auto it = m_faces.constFind(key);
    // Unlike the family, still given while the face is not registered.
    return it != m_faces.cend() ? it->styleName : QString();
}
