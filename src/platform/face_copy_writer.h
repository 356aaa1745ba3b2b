#pragma once

#include "platform/font_face_registry.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

class QIODevice;

// Writes the renamed copies of font files (FontFaceRegistry::writeCopy) on worker threads,
// ahead of their registration: the copy of a large file (a CJK face of several megabytes)
// took a whole frame of the window thread to write. Each job reads its data on the worker
// (from the disk cache, or what was fetched), and its result comes back to this object's
// thread: written() tells, take() hands it over.
class FaceCopyWriter : public QObject
{
    Q_OBJECT

public:
    enum class Outcome
    {
        Written,
        NoData, // the read gave nothing (a cache entry missing or damaged)
        NotRenamed // not a font file that can be renamed, or not written
    };
    struct Result
    {
        QString key;
        FontFaceRegistry::Copy copy; // its file is there when Written
        Outcome outcome = Outcome::NotRenamed;
    };
    // Opens the data to copy, read from its start (a cached file is streamed, not held in
    // memory); null when there is none. Runs on a worker thread and touches nothing shared.
    using Read = std::function<std::unique_ptr<QIODevice>()>; // see bytesDevice()

    FaceCopyWriter();
    ~FaceCopyWriter() override; // waits for the jobs under way; their results never come

    // Writes the copy of what `read` gives to `copy`'s file; written(key) follows.
    void write(const QString &key, const FontFaceRegistry::Copy &copy, Read read);
    // Jobs whose results have not come yet.
    int pendingCount() const { return m_pending; }
    // The result for `key` once written() has told it; none before or after.
    std::optional<Result> take(const QString &key);
    // Drops a result taken but not registered: its copy is removed.
    static void discard(const std::optional<Result> &result);
    // Forgets the jobs under way and the results not taken: their copies are removed.
    void clear();
    // Returns once every job has ended and its result has come (or, after a clear(), gone).
    void waitForDone();

Q_SIGNALS:
    void written(const QString &key);

private:
    void deliver(quint64 generation, const Result &result);

    QThreadPool m_pool;
    QHash<QString, Result> m_results;
    quint64 m_generation = 0;
    int m_pending = 0;
};
