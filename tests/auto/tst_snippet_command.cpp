#include "catalogue.h"
#include "snippet_command.h"

#include <QtTest>

// `glyphwick snippet`: the terminal must print what the copy buttons copy.
class TestSnippetCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        Catalogue::setSourcePath(QStringLiteral(GLYPHWICK_TEST_DATA "/snippets/fontlist.json"));
    }

    void run_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("errStart"); // empty: nothing on stderr
        QTest::newRow("family defaults")
            << QStringList { "lato" } << 0 << "GoogleFonts.lato(fontSize: 20.0, fontWeight: null);\n"
            << "";
        QTest::newRow("variant with spacings")
            << QStringList { "lato", "--variant", "700italic", "--letter-spacing", "1.5", "--line-spacing",
                   "0.6" }
            << 0
            << "GoogleFonts.lato(fontSize: 20.0, fontWeight: FontWeight.w700, fontStyle: FontStyle.italic, "
               "letterSpacing: 1.5, height: 12.0/20.0);\n"
            << "";
        QTest::newRow("negative value and = form")
            << QStringList { "lato", "--letter-spacing", "-0.3", "--size=12.25" } << 0
            << "GoogleFonts.lato(fontSize: 12.3, fontWeight: null, letterSpacing: -0.3);\n"
            << "";
        QTest::newRow("pairing")
            << QStringList { "lato", "--pairing", "Open Sans", "--title-weight", "700" } << 0
            << "final titleStyle = GoogleFonts.openSans(fontSize: 32.4, fontWeight: FontWeight.w700);\n"
               "final textStyle = GoogleFonts.lato(fontSize: 20.0);\n"
            << "";
        QTest::newRow("pairing swapped, body italic")
            << QStringList { "lato", "--pairing", "Open Sans", "--swapped", "--title-weight", "700",
                   "--italic" }
            << 0
            << "final titleStyle = GoogleFonts.lato(fontSize: 32.4, fontWeight: FontWeight.w700);\n"
               "final textStyle = GoogleFonts.openSans(fontSize: 20.0, fontWeight: FontWeight.w400, "
               "fontStyle: "
               "FontStyle.italic);\n"
            << "";
        QTest::newRow("pairing every option")
            << QStringList { "lato", "--pairing", "IBM Plex Mono", "--size", "10", "--ratio", "2", "--weight",
                   "300", "--letter-spacing", "0.5", "--line-spacing", "1", "--title-italic",
                   "--title-letter-spacing", "-1.5", "--title-line-spacing", "0.8" }
            << 0
            << "final titleStyle = GoogleFonts.ibmPlexMono(fontSize: 20.0, fontWeight: FontWeight.w400, "
               "fontStyle: "
               "FontStyle.italic, letterSpacing: -1.5, height: 16.0/20.0);\n"
               "final textStyle = GoogleFonts.lato(fontSize: 10.0, fontWeight: FontWeight.w300, "
               "letterSpacing: 0.5, "
               "height: 10.0/10.0);\n"
            << "";
        QTest::newRow("unknown method") << QStringList { "nope" } << 2 << ""
                                        << "glyphwick snippet: no catalogue entry";
        QTest::newRow("malformed size") << QStringList { "lato", "--size", "2O" } << 2 << ""
                                        << "glyphwick snippet: --size wants a number";
        QTest::newRow("NaN is not a number here")
            << QStringList { "lato", "--line-spacing", "nan" } << 2 << ""
            << "glyphwick snippet: --line-spacing wants a number";
        QTest::newRow("weight off the hundreds")
            << QStringList { "lato", "--pairing", "Lora", "--weight", "450" } << 2 << ""
            << "glyphwick snippet: --weight wants one of";
        QTest::newRow("pairing option without pairing")
            << QStringList { "lato", "--ratio", "2" } << 2 << ""
            << "glyphwick snippet: --ratio goes only with --pairing";
        QTest::newRow("no method") << QStringList {} << 2 << ""
                                   << "glyphwick snippet: wants exactly one METHOD";
        QTest::newRow("unknown option") << QStringList { "lato", "--bold" } << 2 << ""
                                        << "glyphwick snippet: ";
        QTest::newRow("missing value") << QStringList { "lato", "--size" } << 2 << ""
                                       << "glyphwick snippet: ";
    }
    void run()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, errStart);
        QString outText, errText;
        QTextStream outStream(&outText), errStream(&errText);
        QCOMPARE(runSnippetCommand(args, outStream, errStream), code);
        outStream.flush();
        errStream.flush();
        QCOMPARE(outText, out);
        if (errStart.isEmpty()) {
            QCOMPARE(errText, QString());
        } else {
            QVERIFY2(errText.startsWith(errStart), qPrintable(errText));
            QCOMPARE(errText.count(QLatin1Char('\n')), 1);
        }
    }

    // The real binary with no display at all: it must not try to open a window.
    void binaryWithoutDisplay()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY" })
            env.remove(QString::fromLatin1(name));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(GLYPHWICK_BINARY),
            { QStringLiteral("snippet"), QStringLiteral("lato"), QStringLiteral("--catalogue"),
                QStringLiteral(GLYPHWICK_TEST_DATA "/snippets/fontlist.json"), QStringLiteral("--variant"),
                QStringLiteral("300") });
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(p.readAllStandardOutput(),
            QByteArray("GoogleFonts.lato(fontSize: 20.0, fontWeight: FontWeight.w300);\n"));
        QCOMPARE(p.readAllStandardError(), QByteArray());

        p.start(QStringLiteral(GLYPHWICK_BINARY), { QStringLiteral("snippet"), QStringLiteral("notAFont") });
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 2);
        QCOMPARE(p.readAllStandardOutput(), QByteArray());
        QCOMPARE(p.readAllStandardError().count('\n'), 1);
    }
};

QTEST_GUILESS_MAIN(TestSnippetCommand)
#include "tst_snippet_command.moc"
