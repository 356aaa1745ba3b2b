/*
 * Runs the bundle command inside the test process and judges it by its exit code, its two output
 * streams and the files it leaves in a project folder. initTestCase() sets up what all tests
 * share: the routes of a loopback server, a manifest that leads to them, a catalogue and a cache
 * folder. Each test then makes a project with project(), calls run() and compares a snapshot() of
 * the tree with the expected files or with an earlier snapshot. The cache lives as long as the
 * test object, so a font fetched in one test may reach a later one without a request.
 */
#include "app/bundle_command.h"
#include "distinct_fonts.h"
#include "fresh_store.h"
#include "model/google_fonts_releases.h"
#include "platform/web_font_loader.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

// `glyphwick bundle` end to end: a catalogue of its own, real font files served on loopback,
// real project folders; what lands on disk is compared byte for byte.
class TestBundleCommand : public QObject
{
    Q_OBJECT

    FreshStore m_store; // Qt's own folders (the default cache) under a temporary home
    DistinctFonts m_fonts { 1 }; // only its server and fixture files are used
    // Holds the manifest, the catalogue, the cache and the projects; QTemporaryDir removes the
    // whole tree when the test object goes.
    QTemporaryDir m_dir;
    // Both paths are set at the end of initTestCase(), and run() hands them to each command, so no
    // run may come before that.
    QString m_catalogue, m_cache;
    QHash<QString, QByteArray> m_served; // url path -> bytes

    // What one run left behind. Three exit codes are expected in these tests: 0 for done, 2 for a
    // refusal that leaves the project as it was, 3 for fonts written while pubspec.yaml is left
    // for the user to edit.
    struct Run
    {
        int code;
        QString out, err;
    };

    // Adds the server, cache and catalogue options after the test's own arguments, so that a test
    // lists only what it is about and the command works on the fixtures.
    Run run(const QStringList &args)
    {
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        const int code = runBundleCommand(args
                + QStringList { QStringLiteral("--font-base"), m_fonts.baseUrl().toString(),
                    QStringLiteral("--cache-dir"), m_cache, QStringLiteral("--catalogue"), m_catalogue },
            outStream, errStream);
        // Flushed before the strings are copied into the result, so that no text still held by a
        // stream is missing from it.
        outStream.flush();
        errStream.flush();
        return { code, out, err };
    }

    // Gives an empty array when the file can't be read. initTestCase() checks each fixture it
    // serves for that, so a later comparison with a served font can't pass as empty against empty.
    static QByteArray fixtureFont(const QString &name)
    {
        QFile f(QStringLiteral(GLYPHWICK_TEST_DATA "/fonts/distinct/") + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A missing file and an empty one both read as an empty array; a test that must tell them
    // apart also asks QFile::exists() or looks at the snapshot's keys. Resource paths starting
    // with ":/" work too.
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Makes the parent folders first, so a test can put a file into a folder the project doesn't
    // have yet. A failed mkpath() shows as a failed open and so as false.
    static bool write(const QString &path, const QByteArray &data)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
    }
    // A fresh Flutter project with a small pubspec.yaml.
    QString project(const QString &name,
        const QByteArray &pubspec = "name: app\nflutter:\n  uses-material-design: true\n")
    {
        const QString dir = m_dir.filePath(QStringLiteral("projects/") + name);
        // Data rows reuse a project name, so whatever the row before left there has to go first.
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        // Null and empty differ here: QByteArray() makes a project without pubspec.yaml, while an
        // empty but non-null text would write an empty file.
        if (!pubspec.isNull())
            write(dir + QStringLiteral("/pubspec.yaml"), pubspec);
        return dir;
    }
    // Every file below `dir` with its bytes.
    static QMap<QString, QByteArray> snapshot(const QString &dir)
    {
        // A QMap keeps its keys sorted, so the tests can compare keys() with a list in sorted
        // order, whatever order the file system gives.
        QMap<QString, QByteArray> files;
        // Hidden and system entries count as well, so that a stray dot file left by the command
        // would show up as a difference. Empty folders don't appear, and links to folders are not
        // followed.
        QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(QDir(dir).relativeFilePath(path), read(path));
        }
        return files;
    }

private Q_SLOTS:
    // Qt Test calls this once before the other slots. It turns the table of families into server
    // routes, a manifest and a catalogue; if a check fails here, the tests are not run.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The manifest written below holds the server's base URL, so the server is started first.
        QVERIFY(m_fonts.start());
        // The fixture families are google_fonts families, all but Bundle Condensed.
        GoogleFontsReleases::setSourcePath(
            QStringLiteral(GLYPHWICK_TEST_DATA "/bundle/google_fonts_versions.json"));
        // family -> licence, then variant -> fixture file (empty: served as a web page; "-": missing)
        const struct
        {
            // The name is what messages and the manifest use, the method is what the command line
            // is given, and the license decides which text lands beside the fonts.
            const char *name, *method, *license;
            // The variants of one family are served from unrelated fonts, so a file saved under
            // the wrong style shows up as wrong bytes.
            QList<std::pair<const char *, const char *>> files;
        } families[] = {
            { "Bundle Sans", "bundleSans", "ofl",
                { { "regular", "01-Caladea-Regular.ttf" }, { "700", "04-Cousine-Regular.ttf" },
                    { "italic", "05-DejaVuSerif-Italic.ttf" }, { "300", "03-OpenSans-Light.ttf" } } },
            { "Bundle Slab", "bundleSlab", "apache2", { { "regular", "08-RobotoSlab-Regular.otf" } } },
            { "Bundle Ubuntu", "bundleUbuntu", "ufl", { { "regular", "06-ComicNeue-Regular.otf" } } },
            { "Bundle Serif", "bundleSerif", "ofl", { { "regular", "02-EBGaramond12-Regular.otf" } } },
            { "Big Bundle Sans", "bigBundleSans", "ofl", { { "regular", "10-DejaVuSans-Bold.ttf" } } },
            { "Bundle Condensed", "bundleCondensed", "ofl",
                { { "regular", "09-Manrope-ExtraBold.ttf" }, { "700italic", "07-BebasNeue-Bold.otf" } } },
            { "Not A Font", "notAFont", "ofl", { { "regular", "" } } },
            { "Gone Font", "goneFont", "ofl", { { "regular", "-" } } },
        };
        QJsonArray items;
        QJsonObject manifest;
        for (const auto &family : families) {
            QJsonObject files;
            QJsonArray variants;
            // Only the URL uses this form: "Bundle Sans" becomes "bundlesans", and its 700 is
            // served at /s/bundlesans/v1/700.ttf.
            QString compact = QString::fromLatin1(family.name);
            compact.remove(QLatin1Char(' '));
            for (const auto &[variant, file] : family.files) {
                // The extension follows the fixture, so Bundle Slab's regular gets a path ending
                // in .otf, and the bundled file is expected to end in .otf as well. The two
                // special entries, empty and "-", fall to .ttf.
                const QString path = QStringLiteral("/s/%1/v1/%2.%3")
                                         .arg(compact.toLower(), QString::fromLatin1(variant),
                                             QString::fromLatin1(file).endsWith(QLatin1String(".otf"))
                                                 ? QStringLiteral("otf")
                                                 : QStringLiteral("ttf"));
                // Entered before the check for "-": a missing font is still promised by the
                // manifest and the catalogue, and only the download finds out.
                files.insert(QString::fromLatin1(variant), path);
                variants.append(QString::fromLatin1(variant));
                // No route is set, so a request for this path gets no font; the "download fails"
                // row of badInput() relies on it.
                if (qstrcmp(file, "-") == 0)
                    continue;
                // The web page goes out through the same ok response and with the same font type
                // as a real font, so only its content shows that it is none.
                const QByteArray bytes
                    = *file ? fixtureFont(QString::fromLatin1(file)) : QByteArray("<html>moved</html>");
                // Stops at once when a fixture is missing, instead of serving an empty body that
                // would fail later in a less obvious place.
                QVERIFY(!bytes.isEmpty());
                m_served.insert(path, bytes);
                m_fonts.server().setRoute(path, TestHttpServer::Response::ok(bytes, "font/ttf"));
            }
            // One entry per family, from variant to server path; the base address stands once at
            // the top of the manifest, next to the families.
            manifest.insert(QString::fromLatin1(family.name), files);
            // The catalogue entry names the variants but not where their files are; that comes
            // from the manifest.
            items.append(QJsonObject { { "name", family.name }, { "method", family.method },
                { "license", family.license }, { "variants", variants } });
        }
        const QString manifestPath = m_dir.filePath(QStringLiteral("fontfiles.json"));
        QVERIFY(write(manifestPath,
            QJsonDocument(QJsonObject { { "base", m_fonts.baseUrl().toString() }, { "families", manifest } })
                .toJson()));
        m_catalogue = m_dir.filePath(QStringLiteral("fontlist.json"));
        QVERIFY(write(m_catalogue, QJsonDocument(QJsonObject { { "items", items } }).toJson()));
        m_cache = m_dir.filePath(QStringLiteral("cache"));
        // The loader is a single instance for the process and the command runs in the same
        // process, so setting the path once is enough for all tests.
        WebFontLoader::instance().setManifestPath(manifestPath);
    }

    // Without --variants or --all the command chooses the styles itself: of the four that Bundle
    // Sans has, regular, 300 and 700 are expected and italic is left out. The second half runs the
    // same command again on the finished project.
    void bundlesAndIsIdempotent()
    {
        const QString dir = project(QStringLiteral("first"));
        const Run first = run({ QStringLiteral("bundleSans"), QStringLiteral("--into"), dir });
        QCOMPARE(first.code, 0);
        QCOMPARE(first.err, QString());
        // The best variants, named as the package looks for them, with the served bytes.
        const QMap<QString, QByteArray> files = snapshot(dir);
        // Comparing the whole key list also proves that nothing else was written: no italic, no
        // temporary file, no second licence.
        QCOMPARE(files.keys(),
            QStringList({ "google_fonts/BundleSans-Bold.ttf", "google_fonts/BundleSans-Light.ttf",
                "google_fonts/BundleSans-OFL.txt", "google_fonts/BundleSans-Regular.ttf", "pubspec.yaml" }));
        QCOMPARE(files.value("google_fonts/BundleSans-Regular.ttf"), fixtureFont("01-Caladea-Regular.ttf"));
        QCOMPARE(files.value("google_fonts/BundleSans-Bold.ttf"), fixtureFont("04-Cousine-Regular.ttf"));
        QCOMPARE(files.value("google_fonts/BundleSans-Light.ttf"), fixtureFont("03-OpenSans-Light.ttf"));
        // The OFL headed by the files' own copyright notices.
        const QByteArray ofl = files.value("google_fonts/BundleSans-OFL.txt");
        // Checked with startsWith because the notices must stand above the licence text. The first
        // line comes from the file served as regular.
        QVERIFY(ofl.startsWith(
            "Copyright 2012 The Caladea Project Authors (https://github.com/huertatipografica/Caladea)\n"
            "Copyright 2010 Google Inc. All Rights Reserved.\n"));
        QVERIFY(ofl.contains("SIL OPEN FONT LICENSE Version 1.1"));
        // The new list goes to the end of the flutter: section at the indentation its keys already
        // have, and the lines above it stay as they were.
        QCOMPARE(files.value("pubspec.yaml"),
            QByteArray(
                "name: app\nflutter:\n  uses-material-design: true\n  assets:\n    - google_fonts/\n"));
        QVERIFY(first.out.contains("GoogleFonts.config.allowRuntimeFetching = false;"));
        QVERIFY(first.out.contains("for (final path in ['google_fonts/BundleSans-OFL.txt'])"));
        // The styles left out are named where downloads are turned off, and the imports too.
        QVERIFY2(first.out.contains(
                     "// import 'package:google_fonts/google_fonts.dart';\n"
                     "GoogleFonts.config.allowRuntimeFetching = false;\n"
                     "// Not bundled, so these styles of Bundle Sans then throw at run time: italic."),
            qPrintable(first.out));
        QVERIFY(first.out.contains("// import 'package:flutter/services.dart'; // rootBundle"));

        // Again: nothing changes, nothing is fetched (the cache serves).
        const int requests = m_fonts.server().totalRequests();
        // Same arguments and same project; the request count was taken after the first run, so any
        // new download would raise it.
        const Run second = run({ QStringLiteral("bundleSans"), QStringLiteral("--into"), dir });
        QCOMPARE(second.code, 0);
        // The snapshot includes pubspec.yaml, so this also catches a folder that is listed a
        // second time.
        QCOMPARE(snapshot(dir), files);
        QVERIFY(second.out.contains("Already there with the same bytes"));
        QVERIFY(second.out.contains("already lists google_fonts/"));
        QCOMPARE(m_fonts.server().totalRequests(), requests);
    }

    // The "file" column holds two paths joined by "|": first the font, then the licence expected
    // beside it. "text" is the resource that the licence must equal.
    void licences_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("apache2") << "bundleSlab"
                                 << "google_fonts/BundleSlab-Regular.otf|google_fonts/BundleSlab-LICENSE.txt"
                                 << ":/assets/licences/Apache-2.0.txt";
        QTest::newRow("ufl") << "bundleUbuntu"
                             << "google_fonts/BundleUbuntu-Regular.otf|google_fonts/BundleUbuntu-UFL.txt"
                             << ":/assets/licences/UFL-1.0.txt";
    }
    void licences()
    {
        QFETCH(QString, method);
        QFETCH(QString, file);
        QFETCH(QString, text);
        const QString dir = project(method);
        const Run r = run({ method, QStringLiteral("--into"), dir, QStringLiteral("--all") });
        QCOMPARE(r.code, 0);
        const QStringList files = file.split(QLatin1Char('|'));
        const QMap<QString, QByteArray> written = snapshot(dir);
        QVERIFY(written.contains(files.at(0)));
        // This alone would pass if the licence and the resource were both missing, since value()
        // and read() each give an empty array then. The check below for a text that isn't empty
        // closes that gap.
        QCOMPARE(written.value(files.at(1)), read(text));
        QVERIFY(!read(text).isEmpty());
        // Every style bundled: nothing throws.
        QVERIFY(!r.out.contains("Not bundled"));
    }

    // Two OFL families and an Apache one in one folder: each keeps its own licence and
    // notice, and the printed registration covers all three.
    void licencePerFamily()
    {
        const QString dir = project(QStringLiteral("three"));
        // Three runs into the same project, so each later one meets the files and the pubspec.yaml
        // entry of those before it.
        for (const char *method : { "bundleSans", "bundleSerif", "bundleSlab" })
            QCOMPARE(
                run({ QString::fromLatin1(method), QStringLiteral("--into"), dir, QStringLiteral("--all") })
                    .code,
                0);
        // Asks for Bundle Sans once more, now that all three families are there. The printed list
        // must name three licences although one family was requested, so it has to come from what
        // the project holds.
        const Run last
            = run({ QStringLiteral("bundleSans"), QStringLiteral("--into"), dir, QStringLiteral("--all") });
        const QMap<QString, QByteArray> files = snapshot(dir);
        QVERIFY(
            files.value("google_fonts/BundleSans-OFL.txt").startsWith("Copyright 2012 The Caladea Project"));
        const QByteArray serif = files.value("google_fonts/BundleSerif-OFL.txt");
        // On failure the first 80 bytes are shown, enough to see whose notice stands at the top.
        QVERIFY2(serif.startsWith("Created by Georg Duffner"), serif.left(80).constData());
        // Bundle Sans went into the folder first, so its notice must not have leaked into the next
        // family's licence.
        QVERIFY(!serif.contains("Caladea"));
        QCOMPARE(
            files.value("google_fonts/BundleSlab-LICENSE.txt"), read(":/assets/licences/Apache-2.0.txt"));
        QVERIFY2(
            last.out.contains("for (final path in ['google_fonts/BundleSans-OFL.txt', "
                              "'google_fonts/BundleSerif-OFL.txt', 'google_fonts/BundleSlab-LICENSE.txt'])"),
            qPrintable(last.out));
    }

    // The package finds a family's file by the end of its name: "BigBundleSans-Regular" ends
    // with "BundleSans-Regular", so the two families must not share an app, either way round.
    void suffixCollisionRefused_data()
    {
        // "first" is bundled without trouble, "second" must then be refused. "there" is the file
        // that the message has to name, and "family" is the one being turned away.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("there");
        QTest::addColumn<QString>("family");
        QTest::newRow("the shorter name second") << "bigBundleSans"
                                                 << "bundleSans"
                                                 << "BigBundleSans-Regular.ttf"
                                                 << "Bundle Sans";
        // Big Bundle Sans has a regular only, yet the file named is the Bold of Bundle Sans: the
        // clash is between the families' names, not just between files of the same style.
        QTest::newRow("the longer name second") << "bundleSans"
                                                << "bigBundleSans"
                                                << "BundleSans-Bold.ttf"
                                                << "Big Bundle Sans";
        // The package looks through every asset, not one folder.
        QTest::newRow("in another asset folder") << "bundleSans --dir other/fonts"
                                                 << "bigBundleSans"
                                                 << "other/fonts/BundleSans-Bold.ttf"
                                                 << "Big Bundle Sans";
    }
    // Bundles one family, then expects the other to be refused with exit code 2 and the project
    // left exactly as the first run made it.
    void suffixCollisionRefused()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, there);
        QFETCH(QString, family);
        const QString dir = project(QStringLiteral("collide"));
        // The column may carry options after the method: "bundleSans --dir other/fonts" is split
        // at its spaces into three arguments.
        QCOMPARE(run(first.split(QLatin1Char(' ')) + QStringList { QStringLiteral("--into"), dir }).code, 0);
        const QMap<QString, QByteArray> before = snapshot(dir);
        const Run r = run({ second, QStringLiteral("--into"), dir });
        QCOMPARE(r.code, 2);
        // A bare name stands for a file in the default folder, so "BundleSans-Bold.ttf" is looked
        // for as "google_fonts/BundleSans-Bold.ttf"; a name with a slash is already relative to
        // the project.
        const QString where
            = there.contains(QLatin1Char('/')) ? there : QStringLiteral("google_fonts/") + there;
        QVERIFY2(
            r.err.contains(QStringLiteral("%1 is there, and its name and %2's end alike").arg(where, family)),
            qPrintable(r.err));
        // Taken against the state after the first run, so neither a font nor a licence nor a
        // pubspec.yaml entry of the refused family may remain.
        QCOMPARE(snapshot(dir), before);
    }

    // A family the google_fonts release lacks: an app font under fonts/, listed under
    // flutter: fonts: with each file's weight and style, its licence an asset; no GoogleFonts
    // line is printed, and a second run changes nothing.
    void appFont()
    {
        const QString dir = project(QStringLiteral("appfont"));
        // The project is given with --project here and with --into further down; the command is
        // expected to take either.
        const Run r = run(
            { QStringLiteral("bundleCondensed"), QStringLiteral("--project"), dir, QStringLiteral("--all") });
        QCOMPARE(r.code, 0);
        const QMap<QString, QByteArray> files = snapshot(dir);
        // The catalogue's "700italic" becomes BoldItalic in the file name, and each file keeps the
        // extension it was served with.
        QCOMPARE(files.keys(),
            QStringList({ "fonts/BundleCondensed-BoldItalic.otf", "fonts/BundleCondensed-OFL.txt",
                "fonts/BundleCondensed-Regular.ttf", "pubspec.yaml" }));
        // The files are listed by weight, 400 before 700, not by name as in the snapshot. Only the
        // italic one gets a style line, and the licence is listed as a single file instead of the
        // whole fonts/ folder.
        QCOMPARE(files.value("pubspec.yaml"),
            QByteArray("name: app\nflutter:\n  uses-material-design: true\n"
                       "  fonts:\n    - family: Bundle Condensed\n      fonts:\n"
                       "        - asset: fonts/BundleCondensed-Regular.ttf\n          weight: 400\n"
                       "        - asset: fonts/BundleCondensed-BoldItalic.otf\n          weight: 700\n"
                       "          style: italic\n"
                       "  assets:\n    - fonts/BundleCondensed-OFL.txt\n"));
        QVERIFY2(r.out.contains("TextStyle(fontFamily: 'Bundle Condensed')"), qPrintable(r.out));
        // The switch belongs to the google_fonts package, which this family doesn't go through.
        QVERIFY(!r.out.contains("allowRuntimeFetching"));
        QVERIFY(r.out.contains("now lists Bundle Condensed under flutter: fonts:"));
        const Run again = run(
            { QStringLiteral("bundleCondensed"), QStringLiteral("--project"), dir, QStringLiteral("--all") });
        QCOMPARE(again.code, 0);
        // Covers pubspec.yaml too, so neither the family nor the licence may be listed twice.
        QCOMPARE(snapshot(dir), files);
        QVERIFY(again.out.contains("already lists Bundle Condensed under flutter: fonts:"));

        // Not in block style: the files are there and the lines to paste are printed.
        const QString flow
            = project(QStringLiteral("appfont-flow"), "name: app\nflutter: {uses-material-design: true}\n");
        const Run byHand = run({ QStringLiteral("bundleCondensed"), QStringLiteral("--into"), flow });
        // Neither success nor refusal: the font is in place, as the last check shows, but the
        // project needs the printed lines before it can use it.
        QCOMPARE(byHand.code, 3);
        QVERIFY2(byHand.out.contains("flutter:\n  fonts:\n    - family: Bundle Condensed\n      fonts:\n"
                                     "        - asset: fonts/BundleCondensed-Regular.ttf\n"),
            qPrintable(byHand.out));
        QVERIFY(QFile::exists(flow + "/fonts/BundleCondensed-Regular.ttf"));
    }

    // Gives the folder as "./assets/fonts/" and expects "assets/fonts" in the file paths, in
    // pubspec.yaml and in the printed code. The variants are a comma-separated list, and only
    // those two are bundled: regular is not added on its own.
    void otherFolderAndChosenVariants()
    {
        const QString dir = project(QStringLiteral("nested"));
        const Run r = run({ QStringLiteral("bundleSans"), QStringLiteral("--into"), dir,
            QStringLiteral("--dir"), QStringLiteral("./assets/fonts/"), QStringLiteral("--variants"),
            QStringLiteral("italic,700") });
        QCOMPARE(r.code, 0);
        QCOMPARE(snapshot(dir).keys(),
            QStringList({ "assets/fonts/BundleSans-Bold.ttf", "assets/fonts/BundleSans-Italic.ttf",
                "assets/fonts/BundleSans-OFL.txt", "pubspec.yaml" }));
        QVERIFY(read(dir + "/pubspec.yaml").endsWith("  assets:\n    - assets/fonts/\n"));
        QVERIFY(r.out.contains("for (final path in ['assets/fonts/BundleSans-OFL.txt'])"));
    }

    // A file the user already has under a font's name survives a plain run and is replaced only
    // with --force.
    void differentBytesKeptUnlessForced()
    {
        const QString dir = project(QStringLiteral("kept"));
        const QString mine = dir + QStringLiteral("/google_fonts/BundleSans-Regular.ttf");
        // Written before the first run; write() also creates the google_fonts folder, which the
        // fresh project lacks.
        QVERIFY(write(mine, "my own file"));
        // Shared by both runs, so that --force is the only difference between them.
        const QStringList args { QStringLiteral("bundleSans"), QStringLiteral("--into"), dir,
            QStringLiteral("--variants"), QStringLiteral("regular") };
        const Run kept = run(args);
        // Keeping the user's file counts as success, so a script sees it only in the printed text,
        // not in the exit code.
        QCOMPARE(kept.code, 0);
        QCOMPARE(read(mine), QByteArray("my own file"));
        QVERIFY(kept.out.contains(
            "Kept, other bytes are there under that name: google_fonts/BundleSans-Regular.ttf"));
        const Run forced = run(args + QStringList { QStringLiteral("--force") });
        QCOMPARE(forced.code, 0);
        QCOMPARE(read(mine), fixtureFont("01-Caladea-Regular.ttf"));
    }

    // pubspec.yaml is left alone and the lines to paste are printed, after the fonts.
    void pubspecByHand_data()
    {
        // "note" is the part of the output that tells the user why the file was left alone.
        QTest::addColumn<QByteArray>("pubspec");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("note");
        // The list in brackets stands on the third line of this text, and the message must point
        // there.
        QTest::newRow("flow style") << QByteArray("name: app\nflutter:\n  assets: [images/]\n") << false
                                    << "line 3";
        // The same text is edited without trouble in other tests; here only the file's permissions
        // stand in the way.
        QTest::newRow("read-only") << QByteArray("name: app\nflutter:\n  uses-material-design: true\n")
                                   << true << "it is read-only";
    }
    void pubspecByHand()
    {
        QFETCH(QByteArray, pubspec);
        QFETCH(bool, readOnly);
        QFETCH(QString, note);
        const QString dir = project(QStringLiteral("by-hand"), pubspec);
        // Done after project() has written the file, as it couldn't be written afterwards.
        if (readOnly)
            QVERIFY(QFile::setPermissions(
                dir + "/pubspec.yaml", QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        const Run r = run({ QStringLiteral("bundleSans"), QStringLiteral("--into"), dir,
            QStringLiteral("--variants"), QStringLiteral("regular") });
        // Restored before the checks: a failed check leaves the method at once, and the file would
        // stay read-only for the clean-up that follows.
        QFile::setPermissions(dir + "/pubspec.yaml", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(r.code, 3);
        // Byte for byte the text the project began with: exit code 3 must not come with a
        // half-made edit.
        QCOMPARE(read(dir + "/pubspec.yaml"), pubspec);
        QVERIFY(QFile::exists(dir + "/google_fonts/BundleSans-Regular.ttf"));
        QVERIFY2(r.out.contains(note) && r.out.contains("flutter:\n  assets:\n    - google_fonts/"),
            qPrintable(r.out));
    }

    // Each row is a request that must be refused as a whole. "setUp" names what badInput()
    // prepares in the project beforehand; when it is empty, the project has just a one-line
    // pubspec.yaml. "message" is a part of the expected error.
    void badInput_data()
    {
        QTest::addColumn<QStringList>("args"); // after METHOD --into PROJECT
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a Flutter project") << QStringList() << "bundleSans"
                                               << "no pubspec"
                                               << "is not a Flutter project";
        QTest::newRow("unknown method") << QStringList() << "nope"
                                        << ""
                                        << "no catalogue entry with method \"nope\"";
        // One variant exists and the other doesn't: the good one must not be written either.
        QTest::newRow("variant missing") << QStringList { "--variants", "regular,900" } << "bundleSans"
                                         << ""
                                         << "Bundle Sans has no variant \"900\"";
        // Gone Font is in the catalogue and the manifest but has no route on the server.
        QTest::newRow("download fails") << QStringList() << "goneFont"
                                        << ""
                                        << "Gone Font regular could not be fetched";
        // The download itself succeeds here, so the refusal has to come from looking at the bytes.
        QTest::newRow("not a font") << QStringList() << "notAFont"
                                    << ""
                                    << "not a font";
        // From projects/bad this leads to projects/x, the path that badInput() looks for at the
        // end.
        QTest::newRow("parent folder") << QStringList { "--dir", "../x" } << "bundleSans"
                                       << ""
                                       << "climbs out of the project";
        // Leads to the same place as "../x" but begins with a harmless name, so looking at the
        // start of the path alone would not catch it.
        QTest::newRow("parent deeper") << QStringList { "--dir", "fonts/../../x" } << "bundleSans"
                                       << ""
                                       << "climbs out of the project";
        QTest::newRow("absolute folder") << QStringList { "--dir", QDir::tempPath() + "/x" } << "bundleSans"
                                         << ""
                                         << "is not a path inside the project";
        // The folder name is the default one and looks fine as text; only following the link on
        // disk shows that it ends outside the project.
        QTest::newRow("folder is a link out") << QStringList() << "bundleSans"
                                              << "link out"
                                              << "leads out of the project";
        QTest::newRow("folder is a file") << QStringList() << "bundleSans"
                                          << "file in the way"
                                          << "is there and is no folder";
        QTest::newRow("no project folder") << QStringList() << "bundleSans"
                                           << "no project"
                                           << "is not a Flutter project";
        // Something named pubspec.yaml exists here, so asking only whether the path exists would
        // take this for a project.
        QTest::newRow("pubspec.yaml is a folder") << QStringList() << "bundleSans"
                                                  << "pubspec folder"
                                                  << "its pubspec.yaml is a folder, not a file";
    }
    // Prepares the project as "setUp" says, runs the command once and checks that it failed with
    // code 2, said why, and left no file inside the project or beside it.
    void badInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, method);
        QFETCH(QString, setUp);
        QFETCH(QString, message);
        // Both cases need a project without the file: one tests its absence, the other puts a
        // folder under that name.
        const bool noPubspec
            = setUp == QLatin1String("no pubspec") || setUp == QLatin1String("pubspec folder");
        QString dir = project(QStringLiteral("bad"), noPubspec ? QByteArray() : QByteArray("name: app\n"));
        if (setUp == QLatin1String("pubspec folder"))
            QVERIFY(QDir().mkpath(dir + QStringLiteral("/pubspec.yaml")));
        // The target of the link row, emptied for each row so that the check at the end sees only
        // what this run did.
        const QString outside = m_dir.filePath(QStringLiteral("outside"));
        QDir(outside).removeRecursively();
        QDir().mkpath(outside);
        // The second argument is the link, the first what it points to: google_fonts in the
        // project now leads to the outside folder.
        if (setUp == QLatin1String("link out"))
            QVERIFY(QFile::link(outside, dir + QStringLiteral("/google_fonts")));
        if (setUp == QLatin1String("file in the way"))
            QVERIFY(write(dir + QStringLiteral("/google_fonts"), "x"));
        // Only the path given to the command changes; the project made above stays and is still
        // compared.
        if (setUp == QLatin1String("no project"))
            dir = m_dir.filePath(QStringLiteral("projects/missing"));
        // Names projects/bad outright instead of using dir, which points to a missing folder in
        // the "no project" row.
        const QMap<QString, QByteArray> before = snapshot(m_dir.filePath(QStringLiteral("projects/bad")));

        const Run r = run(QStringList { method, QStringLiteral("--into"), dir } + args);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.startsWith("glyphwick bundle: ") && r.err.contains(message), qPrintable(r.err));
        // A refused run must print no code to paste and no report of files, as that would read
        // like success.
        QCOMPARE(r.out, QString());
        QCOMPARE(snapshot(m_dir.filePath(QStringLiteral("projects/bad"))), before);
        // The snapshot doesn't follow links to folders, so files written through the link have to
        // be looked for at its target.
        QVERIFY(QDir(outside).isEmpty());
        // Where both "../x" and "fonts/../../x" would have ended up, seen from projects/bad.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("projects/x"))));
    }
};

// Makes the application object and runs the slots. The class is declared in a .cpp file, so its
// moc output has to be included below it.
QTEST_MAIN(TestBundleCommand)
#include "tst_bundle_command.moc"
