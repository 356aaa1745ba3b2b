/*
 * Checks the bundling rules as plain functions from text to text. Each slot takes its rows from
 * the _data method of the same name: style names go in and file stems come out, folder options are
 * cleaned up or refused, and pubspec.yaml texts come back edited or untouched. The two editors,
 * for assets and for app fonts, share the input fixtures but have expected files of their own.
 * Where an editor changed a fixture, its result is fed back in, and the second pass must find
 * everything listed.
 */
#include "model/flutter_font_names.h"
#include "model/flutter_fonts_editor.h"
#include "model/flutter_manifest_editor.h"
#include "presentation/flutter_bundler.h"

#include <QFile>
#include <QtTest>

// The rules of bundling a family into a Flutter project that need no files or network: the
// file names the google_fonts package looks for, the folder names that stay inside the
// project, and the pubspec.yaml edit, whole files against whole files.
class TestBundleRules : public QObject
{
    Q_OBJECT

    static QByteArray fixture(const QString &name)
    {
        // A missing fixture ends the whole program: QVERIFY can't be used in a function that
        // returns a value, and an empty text would be taken for an empty pubspec.yaml.
        QFile f(QStringLiteral(GLYPHWICK_TEST_DATA "/pubspec/") + name);
        if (!f.open(QIODevice::ReadOnly))
            qFatal("missing fixture %s", qPrintable(name));
        return f.readAll();
    }

private Q_SLOTS:
    // An empty stem means that no file name can be made, because of either the variant or the
    // family.
    void fileStem_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("stem");
        // The nine weights, upright and italic. Weight 400 is written "regular" or plain "italic",
        // without a number, and its italic is named Italic, not RegularItalic.
        const char *const rows[][2] = { { "100", "Thin" }, { "200", "ExtraLight" }, { "300", "Light" },
            { "regular", "Regular" }, { "500", "Medium" }, { "600", "SemiBold" }, { "700", "Bold" },
            { "800", "ExtraBold" }, { "900", "Black" }, { "100italic", "ThinItalic" },
            { "200italic", "ExtraLightItalic" }, { "300italic", "LightItalic" }, { "italic", "Italic" },
            { "500italic", "MediumItalic" }, { "600italic", "SemiBoldItalic" }, { "700italic", "BoldItalic" },
            { "800italic", "ExtraBoldItalic" }, { "900italic", "BlackItalic" } };
        // Every pair is tried with the same family: "700italic" must give "Lato-BoldItalic".
        for (const auto &row : rows)
            QTest::addRow("Lato %s", row[0]) << "Lato" << row[0] << QStringLiteral("Lato-") + row[1];
        QTest::newRow("spaces go") << "Open Sans"
                                   << "700italic"
                                   << "OpenSans-BoldItalic";
        QTest::newRow("digits and capitals stay") << "M PLUS 1p"
                                                  << "regular"
                                                  << "MPLUS1p-Regular";
        // The stem then has two hyphens, so the style can't be found by splitting at the first
        // one.
        QTest::newRow("hyphen stays") << "Zen Kaku Gothic-New"
                                      << "300"
                                      << "ZenKakuGothic-New-Light";
        // The weight is real but the spelling is not one the catalogue's variants use, so it is
        // refused rather than read as regular.
        QTest::newRow("400 is no variant string") << "Lato"
                                                  << "400"
                                                  << "";
        QTest::newRow("400italic neither") << "Lato"
                                           << "400italic"
                                           << "";
        QTest::newRow("unknown variant") << "Lato"
                                         << "bold"
                                         << "";
        // The stem becomes part of a path, and a slash in it would lead to another folder.
        QTest::newRow("slash in family") << "../Lato"
                                         << "regular"
                                         << "";
        QTest::newRow("dot in family") << "Lato.ttf"
                                       << "regular"
                                       << "";
        QTest::newRow("not ASCII") << "Lató"
                                   << "regular"
                                   << "";
        // Removing the spaces leaves no name at all, and a stem of "-Regular" must not come out.
        QTest::newRow("only spaces") << "  "
                                     << "regular"
                                     << "";
    }
    void fileStem()
    {
        QFETCH(QString, family);
        QFETCH(QString, variant);
        QFETCH(QString, stem);
        QCOMPARE(flutterFontFileStem(family, variant), stem);
    }

    // Each row gives a folder as typed and the cleaned form: forward slashes, no "." segments, no
    // slash at the end.
    void folder_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("folder"); // empty: refused
        QTest::newRow("default") << "google_fonts"
                                 << "google_fonts";
        QTest::newRow("nested, trailing slash") << "assets/fonts/"
                                                << "assets/fonts";
        QTest::newRow("dot segments go") << "./assets/./fonts"
                                         << "assets/fonts";
        // Backslashes count as separators, which is also why the rows below with "..\" and a
        // leading "\" are refused.
        QTest::newRow("backslashes") << "assets\\fonts"
                                     << "assets/fonts";
        QTest::newRow("parent") << "../x"
                                << "";
        // Goes down one folder and up two, so it ends outside although it begins inside.
        QTest::newRow("parent inside") << "a/../../x"
                                       << "";
        QTest::newRow("parent with backslash") << "a\\..\\..\\x"
                                               << "";
        QTest::newRow("absolute") << "/tmp/x"
                                  << "";
        QTest::newRow("root of another drive") << "\\x"
                                               << "";
        QTest::newRow("drive letter") << "C:x"
                                      << "";
        QTest::newRow("home") << "~/x"
                              << "";
        QTest::newRow("empty") << ""
                               << "";
        // Nothing is left once the dot segment is gone, so this is refused like an empty name.
        QTest::newRow("the project itself") << "./"
                                            << "";
    }
    void folder()
    {
        QFETCH(QString, given);
        QFETCH(QString, folder);
        QString error;
        // A refusal comes back as an empty optional, which value_or() turns into the empty string
        // that the rows use for it.
        const std::optional<QString> checked = FlutterBundler::checkedFolder(given, &error);
        QCOMPARE(checked.value_or(QString()), folder);
        // The error text must be there exactly when the folder is refused: a good folder leaves it
        // empty.
        QCOMPARE(error.isEmpty(), !folder.isEmpty());
    }

    // Each name stands for a fixture, name.yaml, and for the rows that are edited also for
    // name.expected.yaml with the whole file as it should become.
    void pubspec_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("outcome");
        QTest::newRow("no flutter: section") << "no_flutter" << int(FlutterManifestEditor::Added);
        QTest::newRow("flutter: without assets:, comments")
            << "flutter_without_assets" << int(FlutterManifestEditor::Added);
        QTest::newRow("assets: list, four spaces") << "assets_list" << int(FlutterManifestEditor::Added);
        QTest::newRow("list at the key's indentation")
            << "assets_indentless" << int(FlutterManifestEditor::Added);
        QTest::newRow("empty assets:") << "assets_empty" << int(FlutterManifestEditor::Added);
        QTest::newRow("no final newline")
            << "flutter_last_no_final_newline" << int(FlutterManifestEditor::Added);
        QTest::newRow("CRLF") << "crlf" << int(FlutterManifestEditor::Added);
        QTest::newRow("CRLF, appended, no final newline")
            << "crlf_no_flutter_no_final_newline" << int(FlutterManifestEditor::Added);
        // Without the slash Flutter takes the entry for a file: the entry is put right.
        QTest::newRow("listed without slash") << "listed_plain" << int(FlutterManifestEditor::Corrected);
        QTest::newRow("listed quoted without slash, comment, CRLF, BOM")
            << "listed_plain_quoted_crlf" << int(FlutterManifestEditor::Corrected);
        // "./google_fonts/" and "google_fonts" are the same folder to the editor, so no second
        // entry is added.
        QTest::newRow("listed as ./google_fonts/")
            << "listed_dotted" << int(FlutterManifestEditor::AlreadyListed);
        // From here on the form is one the editor doesn't edit: it must say so and hand the text
        // back instead of guessing.
        QTest::newRow("flow list") << "flow_list" << int(FlutterManifestEditor::Refused);
        QTest::newRow("flow section") << "flow_section" << int(FlutterManifestEditor::Refused);
        QTest::newRow("tabs") << "tabs" << int(FlutterManifestEditor::Refused);
        QTest::newRow("alias") << "alias" << int(FlutterManifestEditor::Refused);
        QTest::newRow("merge key") << "merge_key" << int(FlutterManifestEditor::Refused);
        QTest::newRow("no top-level mapping") << "top_level_list" << int(FlutterManifestEditor::Refused);
    }
    void pubspec()
    {
        QFETCH(QString, name);
        QFETCH(int, outcome);
        const QByteArray input = fixture(name + QStringLiteral(".yaml"));
        const FlutterManifestEditor::Result result
            = FlutterManifestEditor::addAssetFolder(input, QStringLiteral("google_fonts"));
        QCOMPARE(int(result.outcome), outcome);
        // Only these two outcomes change the text; with the others the input itself is what must
        // come back.
        const bool edited
            = outcome == FlutterManifestEditor::Added || outcome == FlutterManifestEditor::Corrected;
        // A reason comes with Corrected as well as with Refused: an entry that was changed has to
        // be explained, one that was merely added does not.
        QCOMPARE(result.reason.isEmpty(),
            outcome == FlutterManifestEditor::Added || outcome == FlutterManifestEditor::AlreadyListed);
        const QByteArray expected = edited ? fixture(name + QStringLiteral(".expected.yaml")) : input;
        // Whole files are compared as bytes, so line endings, a byte order mark and a missing
        // final newline all have to survive the edit.
        QCOMPARE(result.text, expected);
        // Once is enough: the edited file already lists the folder.
        if (edited)
            QCOMPARE(int(FlutterManifestEditor::addAssetFolder(result.text, QStringLiteral("./google_fonts/"))
                             .outcome),
                int(FlutterManifestEditor::AlreadyListed));
    }

    // The app-font editor over the same files: a fonts: list is added where the asset editor
    // adds its assets: list, a file refused there is refused here, and a second run (or one
    // with a file more) changes only what is missing.
    void pubspecFonts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("outcome");
        // The two listed_plain fixtures are Added here but Corrected for the asset editor: their
        // entry without a slash concerns assets, and what they lack here is the font family.
        const char *added[] = { "no_flutter", "flutter_without_assets", "assets_list", "assets_indentless",
            "assets_empty", "flutter_last_no_final_newline", "crlf", "crlf_no_flutter_no_final_newline",
            "listed_plain", "listed_plain_quoted_crlf", "fonts_listed_other_family", "fonts_listed_partly" };
        for (const char *name : added)
            QTest::newRow(name) << QString::fromLatin1(name) << int(FlutterManifestEditor::Added);
        for (const char *name :
            { "flow_section", "tabs", "alias", "merge_key", "top_level_list", "fonts_flow" })
            QTest::newRow(name) << QString::fromLatin1(name) << int(FlutterManifestEditor::Refused);
    }
    // Adds one family with two files, so that both a plain entry and one with an italic style are
    // written.
    void pubspecFonts()
    {
        QFETCH(QString, name);
        QFETCH(int, outcome);
        // Each font is its asset path, its weight and whether it is italic.
        const QList<FlutterFontsEditor::Font> fonts { { "fonts/RobotoCondensed-Regular.ttf", 400, false },
            { "fonts/RobotoCondensed-BoldItalic.ttf", 700, true } };
        const QByteArray input = fixture(name + QStringLiteral(".yaml"));
        const FlutterFontsEditor::Result result
            = FlutterFontsEditor::addFamily(input, "Roboto Condensed", fonts);
        QCOMPARE(int(result.outcome), outcome);
        // Simpler than for the asset editor: here a refusal is the only outcome that carries a
        // reason.
        QCOMPARE(result.reason.isEmpty(), outcome != FlutterManifestEditor::Refused);
        // The .fonts part keeps these files apart from the asset editor's expected ones for the
        // same input.
        const QByteArray expected = outcome == FlutterManifestEditor::Added
            ? fixture(name + QStringLiteral(".fonts.expected.yaml"))
            : input;
        QCOMPARE(result.text, expected);
        if (outcome == FlutterManifestEditor::Added)
            QCOMPARE(int(FlutterFontsEditor::addFamily(result.text, "Roboto Condensed", fonts).outcome),
                int(FlutterManifestEditor::AlreadyListed));
    }

    // The licence of an app font is an asset of its own, unless its folder is listed.
    void pubspecAssetFile_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QByteArray>("output");
        // The new entry goes after the last one, at the same indentation.
        QTest::newRow("added") << QByteArray("flutter:\n  assets:\n    - images/\n")
                               << int(FlutterManifestEditor::Added)
                               << QByteArray(
                                      "flutter:\n  assets:\n    - images/\n    - fonts/Lato-OFL.txt\n");
        // The null output in this row and the next stands for "the input, unchanged".
        QTest::newRow("listed") << QByteArray("flutter:\n  assets:\n    - ./fonts/Lato-OFL.txt\n")
                                << int(FlutterManifestEditor::AlreadyListed) << QByteArray();
        // An entry that ends in a slash covers the files in that folder, so the licence needs no
        // line of its own.
        QTest::newRow("its folder listed") << QByteArray("flutter:\n  assets:\n    - fonts/\n")
                                           << int(FlutterManifestEditor::AlreadyListed) << QByteArray();
    }
    void pubspecAssetFile()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, outcome);
        QFETCH(QByteArray, output);
        const FlutterManifestEditor::Result r
            = FlutterManifestEditor::addAssetFile(input, "fonts/Lato-OFL.txt");
        QCOMPARE(int(r.outcome), outcome);
        // Asks for null, not empty, so a row could still expect an empty text as a real result.
        QCOMPARE(r.text, output.isNull() ? input : output);
    }
};

// Makes a QCoreApplication without the GUI parts, so these tests run without a display.
QTEST_GUILESS_MAIN(TestBundleRules)
#include "tst_bundle_rules.moc"
