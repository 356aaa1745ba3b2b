/*
 * Reads the catalogue JSON into one immutable shared list and indexes it by method. load defers to
 * finishLoad, which takes the result of readAhead if there is one for the current path and
 * otherwise reads the file itself; it then fills the index and the model, emits the signals and
 * answers the queued callbacks. Parsing may happen on another thread, but the members are changed
 * in finishLoad and its callers' methods, not in the parsing code. Lookups go through m_index,
 * whose values are positions in m_list.
 */
#include "model/catalogue.h"

#include "model/log.h"
#include "util/background_reads.h"
#include "util/file_bytes.h"

#include <QFile>
#include <QPointer>
#include <QTimer>

namespace {
QString &overridePath()
{
    static QString path;
    return path;
}
} // namespace

void FontListModel::setList(FontInfoList list)
{
    beginResetModel();
    m_list = std::move(list);
    endResetModel();
}

int FontListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_list ? 0 : int(m_list->size());
}

QVariant FontListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // m_list is set here: without a list rowCount is 0 and no index passes the check.
    const FontInfo &f = m_list->at(index.row());
    switch (role) {
    case FontInfoRole:
        return QVariant::fromValue(f);
    case Qt::DisplayRole:
    case NameRole:
        return f.nameOrEmpty();
    case MethodRole:
        return f.methodOrEmpty();
    case CategoryRole:
        return f.categoryOrEmpty();
    }
    return {};
}

QHash<int, QByteArray> FontListModel::roleNames() const
{
    return { { FontInfoRole, "fontInfo" }, { NameRole, "name" }, { MethodRole, "method" },
        { CategoryRole, "category" } };
}

Catalogue::Catalogue(QObject *parent)
    : QObject(parent)
{ }

Catalogue &Catalogue::instance()
{
    static Catalogue c(nullptr);
    return c;
}

Catalogue *Catalogue::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void Catalogue::setSourcePath(const QString &path)
{
    overridePath() = path;
}

QString Catalogue::sourcePath()
{
    return overridePath().isEmpty() ? QStringLiteral(":/assets/fontlist.json") : overridePath();
}

void Catalogue::load()
{
    // A failed load leaves both unset, so a later call tries the file again.
    if (m_list || m_loading)
        return;
    m_loading = true;
    m_error.clear();
    // Deferred so that the caller's page is shown before the file is read.
    QTimer::singleShot(0, this, &Catalogue::finishLoad);
}

void Catalogue::readAhead()
{
    if (m_list || m_ahead.valid())
        return;
    // Kept so that finishLoad can tell whether setSourcePath has changed the path since, in which
    // case the early result is not used.
    m_aheadPath = sourcePath();
    // Shared, because finishLoad and the functions from firstNamesAhead each fetch the same
    // result, and a plain future gives it only once.
    m_ahead = BackgroundReads::run([path = m_aheadPath] { return read(path); }).share();
}

std::function<QStringList()> Catalogue::firstNamesAhead(int count) const
{
    // The copied future keeps the result alive after finishLoad clears m_ahead. It is taken now,
    // so readAhead must have run before this call; otherwise the function returns no names.
    return [ahead = m_ahead, count] {
        QStringList names;
        // get() blocks until the parse is done.
        if (!ahead.valid() || !ahead.get().list)
            return names;
        const QList<FontInfo> &list = *ahead.get().list;
        for (qsizetype i = 0; i < list.size() && names.size() < count; ++i)
            names.append(list.at(i).nameOrEmpty());
        return names;
    };
}

// Runs on any thread: it touches nothing but its own result.
Catalogue::ReadResult Catalogue::read(const QString &path)
{
    ReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return result;
    }
    try {
        FontList parsed = FontList::fromRawJson(fileBytes(file));
        if (!parsed.items)
            result.error = QStringLiteral("\"items\" is missing");
        else
            result.list = std::make_shared<const QList<FontInfo>>(std::move(*parsed.items));
    } catch (const CatalogueError &e) {
        // A parse failure travels as text in the result, like a failed open, so finishLoad handles
        // both in one branch.
        result.error = e.message;
    }
    return result;
}

void Catalogue::finishLoad()
{
    ReadResult result;
    if (m_ahead.valid() && m_aheadPath == sourcePath())
        result = m_ahead.get();
    else
        result = read(sourcePath());
    // Dropped after one use, so that a retry after a failure reads the file afresh.
    m_ahead = {};
    m_list = result.list;
    const QString error = result.error;
    // Cleared before any signal or callback, so that a handler can start a new load after a
    // failure.
    m_loading = false;
    if (m_list) {
        // The index is complete before setList and loadedChanged, whose handlers may look up
        // entries at once.
        m_index.clear();
        m_index.reserve(m_list->size());
        // An entry without a method is filed under none: the empty text finds nothing.
        for (qsizetype i = 0; i < m_list->size(); ++i) {
            if (const QString method = m_list->at(i).methodOrEmpty(); !method.isEmpty())
                m_index.insert(method, i);
        }
        m_model.setList(m_list);
        Q_EMIT loadedChanged();
    } else {
        m_error = error;
        qCWarning(lcModel).noquote() << "catalogue load failed:" << error;
        Q_EMIT failed(error);
    }
    Q_EMIT settledChanged();
    // Emptied before the calls: a callback may call getFontList again, which would otherwise
    // append to the list being walked.
    const auto waiting = std::exchange(m_waiting, {});
    for (const auto &[context, callback] : waiting) {
        // A context destroyed in the meantime has nulled its pointer, and its callback is dropped.
        if (context)
            callback(m_list, m_error);
    }
}

void Catalogue::getFontList(QObject *context, ListCallback callback)
{
    if (m_list) {
        // Still asynchronous for the caller, as on the first load.
        QTimer::singleShot(0, context, [this, callback] { callback(m_list, QString()); });
        return;
    }
    // Also reached while a load is running; the request then just waits for that load's
    // finishLoad.
    m_waiting.append({ QPointer<QObject>(context), std::move(callback) });
    if (!m_loading)
        load();
}

void Catalogue::getFontInfoFromMethod(const QString &method, QObject *context, InfoCallback callback)
{
    getFontList(context, [this, method, callback](const FontInfoList &list, const QString &) {
        // After a failed load the list is null, and the end iterator leads to the empty answer
        // without touching it.
        const auto it = list ? m_index.constFind(method) : m_index.constEnd();
        callback(it == m_index.constEnd() ? std::nullopt : std::optional<FontInfo>(list->at(*it)));
    });
}

FontInfo Catalogue::fontInfo(const QString &method) const
{
    const auto it = m_index.constFind(method);
    // Before the load the index is empty, so m_list is not dereferenced while null.
    return it == m_index.constEnd() ? FontInfo() : m_list->at(*it);
}

void Catalogue::getFontInfoWhenLoaded(const QString &method, const QJSValue &callback)
{
    getFontInfoFromMethod(method, this, [this, callback](const std::optional<FontInfo> &info) {
        QJSValue cb = callback;
        // No call is made when this object has no QML engine or the value is not a function. After
        // a failed load the script still gets a default FontInfo.
        if (QJSEngine *engine = qjsEngine(this); engine && cb.isCallable())
            cb.call({ engine->toScriptValue(info.value_or(FontInfo())) });
    });
}
