/*
 * Runs the check command in process, with argument lists in place of a shell line, and compares
 * its report, its error text and its exit code. The code is 1 when the project has findings, 0
 * when it has none and 2 when the arguments can't be used. Findings go to the first stream and
 * complaints about the arguments to the second, and the tests hold the unused one to be empty. The
 * fixture project lies in the test data folder, while the clean project is written to a temporary
 * folder by the test itself.
 */
#include "app/check_command.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// `glyphwick check`: a small project's uses of google_fonts against its release.
class TestCheckCommand : public QObject
{
    Q_OBJECT

    static int run(const QStringList &args, QString *out, QString *err)
    {
        // Both streams write into the caller's strings. The exit code is held until they are
        // flushed, so the strings are complete when the caller compares them.
        QTextStream o(out), e(err);
        const int code = runCheckCommand(args, o, e);
        o.flush();
        e.flush();
        return code;
    }
    // Makes the parent folders first, as QFile creates a file but not the folders above it. The
    // file closes when f goes out of scope, so the text is on disk before the command reads it.
    // QVERIFY needs a function that returns void.
    static void write(const QString &path, const QByteArray &text)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

private Q_SLOTS:
    // Each row holds the whole report, so the order of the findings and the closing count are
    // checked too.
    void fixtureProject_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QString>("out");
        const QString project = QStringLiteral(GLYPHWICK_TEST_DATA "/check_project");
        // This finding reads the same for every release tried, so the rows share it. It falls
        // between the finding in main.dart and the one at theme.dart:5.
        const QString italic
            = QStringLiteral("lib/src/theme.dart:4: GoogleFonts.getFont('Lato') italic: no bundled "
                             "Lato-Italic file, and allowRuntimeFetching is false: it throws at run time\n");
        // No release is given here, so it must come from the project's lock file. The + binds
        // tighter than <<, so the pieces join into one QString before they enter the column.
        QTest::newRow("the lock file's 8.2.1") << QStringList {}
                                               << "lib/main.dart:14: GoogleFonts.robotoCondensed(): Roboto "
                                                  "Condensed is not in google_fonts 8.2.1 "
                                                  "(removed in 7.0.0, now the wdth axis of Roboto)\n"
                + italic
                + "lib/src/theme.dart:5: GoogleFonts.getFont('Material Symbols'): Material Symbols is not in "
                  "google_fonts 8.2.1 (never in the package)\n"
                  "lib/src/theme.dart:6: GoogleFonts.chironSungHk(): Chiron Sung HK is not in google_fonts "
                  "8.2.1 "
                  "(removed in 8.0.0)\n"
                  "7 uses of google_fonts checked against 8.2.1: 4 findings.\n";
        // 6.3.3 has Roboto Condensed (not bundled here) but not yet Chiron Sung HK.
        QTest::newRow("6.3.3") << QStringList { "--google-fonts", "6.3.3" }
                               << "lib/main.dart:14: GoogleFonts.robotoCondensed() regular: no bundled "
                                  "RobotoCondensed-Regular file, "
                                  "and allowRuntimeFetching is false: it throws at run time\n"
                + italic
                + "lib/src/theme.dart:5: GoogleFonts.getFont('Material Symbols'): Material Symbols is not in "
                  "google_fonts 6.3.3 (never in the package)\n"
                  "lib/src/theme.dart:6: GoogleFonts.chironSungHk(): Chiron Sung HK is not in google_fonts "
                  "6.3.3 "
                  "(added in 7.0.0)\n"
                  "7 uses of google_fonts checked against 6.3.3: 4 findings.\n";
        // 7.1.0 has Chiron Sung HK, whose bold is not bundled.
        QTest::newRow("7.1.0") << QStringList { "--google-fonts", "7.1.0" }
                               << "lib/main.dart:14: GoogleFonts.robotoCondensed(): Roboto Condensed is not "
                                  "in google_fonts 7.1.0 "
                                  "(removed in 7.0.0, now the wdth axis of Roboto)\n"
                + italic
                + "lib/src/theme.dart:5: GoogleFonts.getFont('Material Symbols'): Material Symbols is not in "
                  "google_fonts 7.1.0 (never in the package)\n"
                  "lib/src/theme.dart:6: GoogleFonts.chironSungHk() 700: no bundled ChironSungHK-Bold file, "
                  "and "
                  "allowRuntimeFetching is false: it throws at run time\n"
                  "7 uses of google_fonts checked against 7.1.0: 4 findings.\n";
    }
    // Findings are a result and not an error: the exit code is 1 and the error text stays empty.
    void fixtureProject()
    {
        QFETCH(QStringList, extra);
        QFETCH(QString, out);
        QString o, e;
        QCOMPARE(run(QStringList { "--project", GLYPHWICK_TEST_DATA "/check_project" } + extra, &o, &e), 1);
        QCOMPARE(o, out);
        QCOMPARE(e, QString());
    }

    // Downloads on: only families matter; a style not bundled is fine. Comments are no uses.
    void cleanProject()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        write(dir.filePath("pubspec.yaml"), "name: app\n");
        write(dir.filePath("pubspec.lock"), "packages:\n  google_fonts:\n    version: \"6.2.1\"\n");
        // Only the first line counts, hence "1 use" in the report. Were the commented-out setting
        // read, downloads would be off and the unbundled Lato 600 would be a finding, as unbundled
        // styles are in the fixture project.
        write(dir.filePath("lib/a.dart"),
            "final a = GoogleFonts.lato(fontWeight: FontWeight.w600);\n"
            "// GoogleFonts.config.allowRuntimeFetching = false;\n"
            "// GoogleFonts.googleSans();\n");
        QString o, e;
        QCOMPARE(run({ "--project", dir.path() }, &o, &e), 0);
        QCOMPARE(o, QStringLiteral("1 use of google_fonts checked against 6.2.1: 0 findings.\n"));
    }

    // Each row is an argument list the command turns down, with the full message it prints.
    void wrongLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("err");
        QTest::newRow("no project") << QStringList {}
                                    << "glyphwick check: wants --project DIR, the Flutter project's folder\n";
        QTest::newRow("unknown release")
            << QStringList { "--project", ".", "--google-fonts", "2.0.0" }
            << "glyphwick check: google_fonts 2.0.0 is none of the releases this program "
               "knows (4.0.1 to 8.2.1)\n";
        // There is no --project here either, yet the message names the stray word: that complaint
        // comes before the one about the missing project.
        QTest::newRow("a stray word")
            << QStringList { "lato" }
            << "glyphwick check: unexpected argument \"lato\" (see glyphwick check --help)\n";
    }
    void wrongLine()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, err);
        QString o, e;
        // Code 2 keeps a call that could not run apart from 1, a run with findings. No part of a
        // report is printed.
        QCOMPARE(run(args, &o, &e), 2);
        QCOMPARE(e, err);
        QCOMPARE(o, QString());
    }
};

// Needs no GUI, only a QCoreApplication. The moc file is included below because the Q_OBJECT class
// is defined in this source file.
QTEST_GUILESS_MAIN(TestCheckCommand)
#include "tst_check_command.moc"
