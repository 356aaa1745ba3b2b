#include "platform/face_copy_writer.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>

FaceCopyWriter::FaceCopyWriter()
{
    // Two: a large file being written does not hold back every small one behind it.
    m_pool.setMaxThreadCount(2);
    // Nothing is written for a run that is ending, and no result waits for an event loop that
    // has gone.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            clear();
            waitForDone();
        });
    }
}

FaceCopyWriter::~FaceCopyWriter()
{
    // The jobs post to this object; once it is gone, Qt drops what they posted (their copies
    // go with the registry's folder).
    m_pool.waitForDone();
}

void FaceCopyWriter::waitForDone()
{
    m_pool.waitForDone();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void FaceCopyWriter::write(const QString &key, const FontFaceRegistry::Copy &copy, Read read)
{
    ++m_pending;
    m_pool.start([this, generation = m_generation, key, copy, read = std::move(read)] {
        Result result { key, copy, Outcome::NoData };
        if (const std::unique_ptr<QIODevice> data = read()) {
            result.outcome
                = FontFaceRegistry::writeCopy(result.copy, *data) ? Outcome::Written : Outcome::NotRenamed;
        }
        QMetaObject::invokeMethod(
            this, [this, generation, result] { deliver(generation, result); }, Qt::QueuedConnection);
    });
}

std::optional<FaceCopyWriter::Result> FaceCopyWriter::take(const QString &key)
{
    const auto it = m_results.find(key);
    if (it == m_results.end())
        return std::nullopt;
    Result result = std::move(*it);
    m_results.erase(it);
    return result;
}

void FaceCopyWriter::discard(const std::optional<Result> &result)
{
    if (result && result->outcome == Outcome::Written)
        QFile::remove(result->copy.file);
}

void FaceCopyWriter::clear()
{
    ++m_generation;
    m_pending = 0;
    for (const Result &result : std::as_const(m_results))
        discard(result);
    m_results.clear();
}

void FaceCopyWriter::deliver(quint64 generation, const Result &result)
{
    if (generation != m_generation) {
        discard(result); // asked for before a clear(): nobody registers it
        return;
    }
    --m_pending;
    discard(take(result.key)); // the same key again: the newer copy counts
    m_results.insert(result.key, result);
    Q_EMIT written(result.key);
}
