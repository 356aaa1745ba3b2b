/*
 * Checks that renamed font copies are written on worker threads and become usable fonts once
 * registered on the test's own thread. The registry first reserves a family name and a file; the
 * writer then gets a key, that copy and a function that reads the font. When written() has been
 * delivered through the event loop, take() hands the result over once, and addCopy() registers it.
 * Two further cases stop the writer in mid-work, by clear() and by destruction, with a semaphore
 * holding the jobs back so that the moment is known.
 */
#include "platform/face_copy_writer.h"
#include "platform/font_renamer.h"
#include "platform/system_fonts.h"
#include "util/file_bytes.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

// As the program does, before the application object exists.
Q_CONSTRUCTOR_FUNCTION(preferDesktopFontFiles)

namespace {
const QString fixtures = QStringLiteral(GLYPHWICK_TEST_DATA "/fonts/");

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray fixture(const QString &file)
{
    return fileBytes(fixtures + file);
}

// Distinct real files, so that each copy is told from the others by its bytes.
const char *const files[]
    = { "GlyphtestOne-Regular.ttf", "GlyphtestTwo-Regular.ttf", "GlyphtestThree-Regular.ttf",
          "GlyphtestSans-Regular.ttf", "GlyphtestSans-Bold.ttf", "GlyphtestPair-Thin.ttf" };
} // namespace

// The renamed copies are written off the window thread and registered on it afterwards.
class TestFaceCopyWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writtenOffThisThreadThenRegistered_data();
    void writtenOffThisThreadThenRegistered();
    void manyAtOnceEachItsOwnNameAndFile();
    void clearedJobsNeverComeAndLeaveNoCopy();
    void destroyedWhileWriting();
};

void TestFaceCopyWriter::writtenOffThisThreadThenRegistered_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<FaceCopyWriter::Outcome>("outcome");
    QTest::addColumn<QString>("style");
    // The style name is expected to come out of the font's own data.
    QTest::newRow("font") << fixture("GlyphtestPair-Thin.ttf") << FaceCopyWriter::Outcome::Written << "Thin";
    QTest::newRow("html") << QByteArray("<html><body>Not found</body></html>")
                          << FaceCopyWriter::Outcome::NotRenamed << "";
    // The first 600 bytes of a real font: it begins like one, but its tables are incomplete.
    QTest::newRow("cut font") << fixture(files[1]).left(600) << FaceCopyWriter::Outcome::NotRenamed << "";
    // An empty read has its own outcome, apart from data that is no usable font.
    QTest::newRow("nothing read") << QByteArray() << FaceCopyWriter::Outcome::NoData << "";
}

void TestFaceCopyWriter::writtenOffThisThreadThenRegistered()
{
    QFETCH(QByteArray, data);
    QFETCH(FaceCopyWriter::Outcome, outcome);
    QFETCH(QString, style);
    // Declared before the writer, so the writer is destroyed first.
    FontFaceRegistry faces;
    FaceCopyWriter writer;
    QSignalSpy written(&writer, &FaceCopyWriter::written);
    const FontFaceRegistry::Copy copy = faces.reserveCopy();
    QVERIFY(copy.qtFamily.startsWith("Glyphwick Face "));
    // Atomic because the worker stores it while this thread may read it.
    std::atomic<QThread *> readOn = nullptr;
    writer.write("k", copy, [&readOn, data] {
        readOn = QThread::currentThread();
        return bytesDevice(data);
    });
    // This thread has not run its event loop since write(), so the job must still count as pending
    // and its result stay out of reach, however fast the worker was.
    QCOMPARE(writer.pendingCount(), 1);
    QVERIFY(!writer.take("k")); // not before written() tells
    QVERIFY(written.wait(5000));
    QCOMPARE(written.at(0).at(0).toString(), "k");
    QCOMPARE(writer.pendingCount(), 0);
    // Non-null shows that the reader ran at all, the second half that it ran on another thread.
    QVERIFY(readOn.load() && readOn.load() != QThread::currentThread());
    const std::optional<FaceCopyWriter::Result> result = writer.take("k");
    QVERIFY(result);
    QVERIFY(!writer.take("k")); // handed over once
    QCOMPARE(result->outcome, outcome);
    // A file exists for the written outcome only; the failing ones must leave nothing behind.
    QCOMPARE(QFile::exists(copy.file), outcome == FaceCopyWriter::Outcome::Written);
    if (outcome != FaceCopyWriter::Outcome::Written)
        return;
    QCOMPARE(result->copy.styleName, style);
    QVERIFY(faces.addCopy("k", "Family", result->copy));
    QCOMPARE(faces.registeredFamily("k"), copy.qtFamily);
    QCOMPARE(faces.styleName("k"), style);
    // QFontInfo reports the font Qt really picked. If the family were not registered, a fallback
    // with another name would show up here.
    QCOMPARE(QFontInfo(QFont(copy.qtFamily)).family(), copy.qtFamily);
    faces.removeAll();
}

void TestFaceCopyWriter::manyAtOnceEachItsOwnNameAndFile()
{
    FontFaceRegistry faces;
    FaceCopyWriter writer;
    QSignalSpy written(&writer, &FaceCopyWriter::written);
    QHash<QString, FontFaceRegistry::Copy> copies;
    for (const char *file : files) {
        const FontFaceRegistry::Copy copy = faces.reserveCopy();
        copies.insert(file, copy);
        // The pointer is captured by value and points to a string literal, so it outlives the job.
        writer.write(file, copy, [file] { return bytesDevice(fixture(file)); });
    }
    QCOMPARE(writer.pendingCount(), int(std::size(files)));
    // Spins the event loop while it waits, which the delivery of written() needs.
    QTRY_COMPARE(written.size(), int(std::size(files)));
    QSet<QString> families;
    for (const char *file : files) {
        const std::optional<FaceCopyWriter::Result> result = writer.take(file);
        QVERIFY(result && result->outcome == FaceCopyWriter::Outcome::Written);
        // Jobs may end in any order, so the key has to lead back to the copy reserved for it.
        QCOMPARE(result->copy.file, copies.value(file).file);
        // Its own file's bytes under its own name, whichever job ended first.
        QCOMPARE(fileBytes(result->copy.file), renamedFont(fixture(file), result->copy.qtFamily));
        QVERIFY(faces.addCopy(file, "Family", result->copy));
        families.insert(faces.registeredFamily(file));
    }
    // A set drops duplicates: a size equal to the number of files means that no two share a family
    // name.
    QCOMPARE(families.size(), int(std::size(files)));
    QCOMPARE(faces.registeredCount(), int(std::size(files)));
    faces.removeAll();
}

// A reset while copies are being written: what they write is never handed out.
void TestFaceCopyWriter::clearedJobsNeverComeAndLeaveNoCopy()
{
    FontFaceRegistry faces;
    FaceCopyWriter writer;
    QSignalSpy written(&writer, &FaceCopyWriter::written);
    // Starts with no permits, so the first job blocks inside its reader until the release below.
    QSemaphore go;
    const FontFaceRegistry::Copy held = faces.reserveCopy();
    writer.write("held", held, [&go] {
        go.acquire();
        return bytesDevice(fixture(files[0]));
    });
    const FontFaceRegistry::Copy done = faces.reserveCopy();
    // Can finish only if the writer runs jobs side by side, since the held one still occupies a
    // worker.
    writer.write("done", done, [] { return bytesDevice(fixture(files[1])); });
    QTRY_COMPARE(written.size(), 1); // written, its result not taken
    QVERIFY(QFile::exists(done.file));
    QCOMPARE(writer.pendingCount(), 1);
    // Meets both states at once: one job still reading, one finished with its result not taken.
    // The finished one's file must go right away.
    writer.clear();
    QCOMPARE(writer.pendingCount(), 0);
    QVERIFY(!QFile::exists(done.file));
    // Has to come before waitForDone(), which would otherwise wait for a job that is itself
    // waiting.
    go.release();
    writer.waitForDone();
    // Still the one signal from before the clear: the held job ended without announcing itself.
    QCOMPARE(written.size(), 1);
    QVERIFY(!writer.take("held") && !writer.take("done"));
    QVERIFY(!QFile::exists(held.file));

    // The writer goes on with the jobs asked for afterwards.
    const FontFaceRegistry::Copy after = faces.reserveCopy();
    // The key of the cleared job is used again on purpose. Comparing the file below shows that the
    // result belongs to the new job, not the old one.
    writer.write("held", after, [] { return bytesDevice(fixture(files[0])); });
    QVERIFY(written.wait(5000));
    const std::optional<FaceCopyWriter::Result> result = writer.take("held");
    QVERIFY(result && result->copy.file == after.file);
    QVERIFY(faces.addCopy("held", "Family", result->copy));
    faces.removeAll();
}

// The loader goes at the end of the program with copies still being written.
void TestFaceCopyWriter::destroyedWhileWriting()
{
    FontFaceRegistry faces;
    // Held by pointer so that the test can choose the moment of destruction.
    auto writer = std::make_unique<FaceCopyWriter>();
    QSignalSpy written(writer.get(), &FaceCopyWriter::written);
    QSemaphore go;
    for (const char *file : files) {
        writer->write(file, faces.reserveCopy(), [&go, file] {
            go.acquire();
            return bytesDevice(fixture(file));
        });
    }
    // Let go only once the destructor waits for the jobs.
    std::thread release([&go] {
        // Gives reset() on the main thread time to enter the destructor. The release needs its own
        // thread, as the main one is blocked there.
        QThread::msleep(100);
        // One permit for each job, so that none stays blocked and keeps the destructor waiting.
        go.release(int(std::size(files)));
    });
    writer.reset();
    // Joined before the semaphore goes out of scope; destroying a thread that is still joinable
    // would also end the program.
    release.join();
    // Gives a signal that was still queued the chance to arrive, so that the zero below means
    // something.
    QCoreApplication::processEvents();
    QCOMPARE(written.size(), 0);
    QCOMPARE(faces.registeredCount(), 0);
}

QTEST_MAIN(TestFaceCopyWriter)
#include "tst_face_copy_writer.moc"
