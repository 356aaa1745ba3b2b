/*
 * Loads small JSON fixtures, and at the end the shipped catalogue, and checks the records, the
 * error texts and the lookup by method. Loading is asynchronous, so the helpers `load` and
 * `lookup` start a request and run the event loop until its callback has come. The source path is
 * static state: a test sets it before it makes its Catalogue, and `cleanup` clears it again. Other
 * tests skip the Catalogue and compare the two readers, FontList::fromRawJson and
 * FontList::fromJson, with each other or with expected text.
 */
#include "catalogue_fixture.h"
#include "model/catalogue.h"
#include "model/font_info.h"
#include "model/vocabularies.h"
#include "util/method_name.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <limits>

namespace {
QString fixture(const QString &name)
{
    return QStringLiteral(GLYPHWICK_TEST_DATA "/catalogue/") + name;
}

// What one getFontList call came to. `done` tells an answer from a timeout; once it is true,
// either `list` points to the records, or `list` is null and `error` says why.
struct Loaded
{
    bool done = false;
    FontInfoList list;
    QString error;
};
} // namespace

// Loading the catalogue file, its strict types and the lookup by method.
class TestCatalogue : public QObject
{
    Q_OBJECT

    // Waits for getFontList to complete on the given catalogue.
    static Loaded load(Catalogue &catalogue)
    {
        Loaded result;
        catalogue.getFontList(&catalogue, [&result](const FontInfoList &list, const QString &error) {
            result = { true, list, error };
        });
        // A callback that never comes leaves `done` false for the caller's checks.
        static_cast<void>(QTest::qWaitFor([&result] { return result.done; }));
        return result;
    }

    // Reads one record by its method name. An empty result is a miss, and it is also what a
    // catalogue that failed to load gives, so tests for a miss also look up a method that does
    // exist.
    static std::optional<FontInfo> lookup(Catalogue &catalogue, const QString &method)
    {
        bool done = false;
        std::optional<FontInfo> found;
        catalogue.getFontInfoFromMethod(method, &catalogue, [&](const std::optional<FontInfo> &info) {
            found = info;
            done = true;
        });
        // The callback comes only once the event loop runs, so reading `found` straight after the
        // call would be too early.
        static_cast<void>(QTest::qWaitFor([&done] { return done; }));
        return found;
    }

private Q_SLOTS:
    // QtTest runs this after every test function and every data row, also after a failed one.
    // Without it a fixture path would leak into the next test, and shippedCatalogue, which sets no
    // path, relies on finding the built-in one.
    void cleanup() { Catalogue::setSourcePath(QString()); }

    void validFile()
    {
        Catalogue::setSourcePath(fixture(QStringLiteral("valid.json")));
        Catalogue catalogue(nullptr);
        const Loaded loaded = load(catalogue);
        QVERIFY2(loaded.error.isEmpty(), qPrintable(loaded.error));
        QVERIFY(loaded.list);
        QCOMPARE(loaded.list->size(), 3);
        // The reference stays valid because `loaded` holds on to the list for the whole test.
        const FontInfo &roboto = loaded.list->at(0);
        QCOMPARE(roboto.name, QStringLiteral("Roboto"));
        QCOMPARE(roboto.popularity.value_or(0), qint64(2));
        QCOMPARE(roboto.coverageOrEmpty(), QStringList({ "latin", "latin-ext" }));
        QCOMPARE(roboto.licenseString(), QStringLiteral("Open Font License"));
        // Neither url nor pairings nor license: loads, and the licence reads "Unknown".
        const FontInfo &lora = loaded.list->at(1);
        QCOMPARE(lora.method, QStringLiteral("lora"));
        QVERIFY(!lora.url && !lora.pairings && !lora.license && !lora.popularity);
        QCOMPARE(lora.licenseString(), QStringLiteral("Unknown"));
        // null is absent; an empty list is a list; unknown keys are passed over.
        const FontInfo &odd = loaded.list->at(2);
        QVERIFY(!odd.url && !odd.popularity && !odd.variants);
        // The fallback holds a word on purpose: a missing list would come out as `absent`, so an
        // empty result proves that the field is there and empty.
        QCOMPARE(odd.pairings.value_or(QStringList { "absent" }), QStringList());
        // One designer whose name contains a comma; the entry must not be split into two.
        QCOMPARE(odd.designersOrEmpty(), QStringList { "A, B" });
        QCOMPARE(odd.licenseString(), QStringLiteral("OFL"));
        QVERIFY(catalogue.isLoaded());
        QCOMPARE(catalogue.fonts()->rowCount(), 3);
    }

    void toJsonWritesAllTenKeysInOrder()
    {
        // This reads the fixture without a Catalogue, so only the records and their JSON form are
        // under test.
        const FontList list = fixtureCatalogue(QStringLiteral("catalogue/valid.json"));
        // The file's own line for an entry with every key; null for each absent field.
        QCOMPARE(list.items->at(0).toJson(),
            QByteArray(
                R"({"name":"Roboto","method":"roboto","url":"https://fonts.google.com/specimen/Roboto",)"
                R"("popularity":2,"license":"ofl","category":"Sans Serif","coverage":["latin","latin-ext"],)"
                R"("designers":["Christian Robertson"],"pairings":["Lora"],"variants":["regular","700","italic"]})"));
        // Four fields of this entry are absent, and each is still written, as null, so every
        // record has the same ten keys in the same order.
        QCOMPARE(list.items->at(1).toJson(),
            QByteArray(R"({"name":"Lora","method":"lora","url":null,"popularity":null,"license":null,)"
                       R"("category":"Serif","coverage":["latin"],"designers":["Cyreal"],"pairings":null,)"
                       R"("variants":["regular"]})"));
        const QByteArray text = list.toJson();
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        // Looks at the Lora entry again: QJsonObject counts keys that hold null, so ten here means
        // that none was left out.
        QCOMPARE(document.object().value("items").toArray().at(1).toObject().size(), 10);
        // Read back by either reader: the same records.
        const FontList again = FontList::fromRawJson(text);
        QVERIFY(again.items && *again.items == *list.items);
        const FontList plain = FontList::fromJson(document.object());
        QVERIFY(plain.items && *plain.items == *list.items);
        // A default list has no items, which is written as null and read back as nullopt without
        // an error. Refusing such a file is left to the Catalogue, as the null items row in
        // failures_data shows.
        QCOMPARE(FontList().toJson(), QByteArray(R"({"items":null})"));
        QVERIFY(FontList::fromRawJson(FontList().toJson()).items == std::nullopt);
    }

    // A popularity is a 64-bit integer: every one that fits is read exactly and written back
    // the same, whatever a double would have made of it.
    void popularityIn64Bits()
    {
        Catalogue::setSourcePath(fixture(QStringLiteral("popularity_64_bits.json")));
        Catalogue catalogue(nullptr);
        const Loaded loaded = load(catalogue);
        QVERIFY2(loaded.list, qPrintable(loaded.error));
        // The two ends of the range and 2^53 + 1, the first whole number a double cannot hold: it
        // would turn 9007199254740993 into 9007199254740992. The last entry has no popularity at
        // all.
        const QList<std::optional<qint64>> expected { std::numeric_limits<qint64>::max(),
            std::numeric_limits<qint64>::min(), qint64(9007199254740993), qint64(12), std::nullopt };
        QCOMPARE(loaded.list->size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            QCOMPARE(loaded.list->at(i).popularity, expected.at(i));
        FontList list;
        list.items = *loaded.list;
        // Searched with the comma that follows, so the digits must end there. Through a double the
        // maximum would come out one higher, as 9223372036854775808, which no longer fits.
        QVERIFY(list.toJson().contains(R"("popularity":9223372036854775807,)"));
        QVERIFY(*FontList::fromRawJson(list.toJson()).items == *loaded.list);
    }

    // A key given twice, in an entry as at the root, keeps the last value, as the decoder does.
    void repeatedKeyKeepsTheLast()
    {
        const FontList list = fixtureCatalogue(QStringLiteral("catalogue/repeated_key.json"));
        QCOMPARE(list.items->size(), 2);
        const FontInfo &roboto = list.items->at(0);
        QCOMPARE(roboto.name, QStringLiteral("Roboto"));
        QCOMPARE(roboto.popularity, qint64(7));
        // The whole later list replaces the earlier one; the two are not merged.
        QCOMPARE(roboto.coverage, QStringList({ "latin", "cyrillic" }));
        QCOMPARE(roboto.variants, QStringList({ "regular", "700" }));
        const FontInfo &lora = list.items->at(1);
        QCOMPARE(lora.method, QStringLiteral("lora"));
        QVERIFY(!lora.license);
    }

    // Some editors put a byte order mark in front of the text. It is no part of the JSON and must
    // be skipped, not reported as a syntax error.
    void byteOrderMarkLoads()
    {
        Catalogue::setSourcePath(fixture(QStringLiteral("byte_order_mark.json")));
        Catalogue catalogue(nullptr);
        const Loaded loaded = load(catalogue);
        QVERIFY2(loaded.list, qPrintable(loaded.error));
        QCOMPARE(loaded.list->size(), 1);
        QCOMPARE(loaded.list->at(0).name, QStringLiteral("Roboto"));
    }

    // The program's reader takes a shortcut past QJsonDocument; on each of these files it must
    // come to what decoding with QJsonDocument and then reading the object gives. (Not on a
    // popularity written with a fraction above 2^53, which QJsonDocument rounds to a whole
    // number and the program's reader refuses.)
    void readersAgree_data()
    {
        QTest::addColumn<QString>("file");
        // Both good and faulty files are listed, since the readers must agree on the error text as
        // well. A file added here needs an object at its root: for any other root the plain side
        // below uses wording of its own, which the fast reader would have to match to the letter.
        for (const char *file : { "valid.json", "repeated_key.json", "repeated_key_last_wrong.json",
                 "byte_order_mark.json", "without_method.json", "popularity_64_bits.json",
                 "popularity_above_64_bits_signed.json", "popularity_above_64_bits.json", "empty_items.json",
                 "fractional_popularity.json", "wrong_type.json", "wrong_element_type.json",
                 "number_as_name.json", "non_object_entry.json", "null_items.json", "items_object.json" })
            QTest::newRow(file) << QString::fromLatin1(file);
    }
    void readersAgree()
    {
        QFETCH(QString, file);
        QFile in(fixture(file));
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        // Turns a reader into a plain value: the items with an empty message, or nullopt with the
        // message of the CatalogueError it threw. Success and failure can then be compared in the
        // same way. Any other exception passes through and fails the test.
        const auto outcome = [](auto read) -> std::pair<std::optional<QList<FontInfo>>, QString> {
            try {
                return { read().items, QString() };
            } catch (const CatalogueError &e) {
                return { std::nullopt, e.message };
            }
        };
        const auto fast = outcome([&] { return FontList::fromRawJson(bytes); });
        const auto plain = outcome([&] {
            const QJsonDocument document = QJsonDocument::fromJson(bytes);
            // QJsonDocument gives no object both for broken JSON and for an array at the root.
            // Without this check document.object() would be empty, and the file would be read as
            // one with no keys.
            if (!document.isObject())
                throw CatalogueError { QStringLiteral("not an object") };
            return FontList::fromJson(document.object());
        });
        // Messages come first, because QCOMPARE prints both texts, while the check of the records
        // below can only say that they differ.
        QCOMPARE(fast.second, plain.second);
        QVERIFY(fast.first == plain.first);
    }
    // The fast reader shares repeated strings and lists between records; the shipped file read
    // through QJsonDocument must give the very same records.
    void fastReaderMatchesJsonDocumentOnShippedCatalogue()
    {
        QFile file(QStringLiteral(":/assets/fontlist.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const FontList fast = FontList::fromRawJson(bytes);
        const FontList plain = FontList::fromJson(QJsonDocument::fromJson(bytes).object());
        QVERIFY(fast.items && plain.items);
        // The sizes must match before the loop, which indexes both lists with the same `i`.
        // QCOMPARE leaves the function when it fails, so the loop is not reached with unequal
        // lists.
        QCOMPARE(fast.items->size(), plain.items->size());
        // Compared one by one rather than as whole lists, so that a failure names the family.
        for (qsizetype i = 0; i < fast.items->size(); ++i)
            QVERIFY2(fast.items->at(i) == plain.items->at(i), qPrintable(plain.items->at(i).nameOrEmpty()));
    }

    void sameListObjectEveryTime()
    {
        Catalogue::setSourcePath(fixture(QStringLiteral("valid.json")));
        Catalogue catalogue(nullptr);
        const FontInfoList first = load(catalogue).list;
        QVERIFY(first);
        // Compares addresses, not contents: an equal copy would fail here. `first` keeps the list
        // alive, so a newly made list cannot turn up at the old address and pass by chance.
        QCOMPARE(load(catalogue).list.get(), first.get());
        QCOMPARE(load(catalogue).list.get(), first.get());
    }

    void callsDuringTheLoadWait()
    {
        Catalogue::setSourcePath(fixture(QStringLiteral("valid.json")));
        Catalogue catalogue(nullptr);
        QSignalSpy loadedSpy(&catalogue, &Catalogue::loadedChanged);
        // Bare pointers, kept only to be compared with each other further down; the test does not
        // read through them.
        QList<const QList<FontInfo> *> lists;
        std::optional<FontInfo> found;
        int calls = 0;
        // Two list requests and one lookup are made before the event loop gets a turn, so all
        // three are waiting when the load finishes.
        for (int i = 0; i < 2; ++i) {
            catalogue.getFontList(&catalogue, [&](const FontInfoList &list, const QString &) {
                lists.append(list.get());
                ++calls;
            });
        }
        // The lookup joins the same wait as the list requests and is answered from the load they
        // started.
        catalogue.getFontInfoFromMethod(
            QStringLiteral("lora"), &catalogue, [&](const std::optional<FontInfo> &i) {
                found = i;
                ++calls;
            });
        QCOMPARE(calls, 0); // nothing completes inside the call
        QTRY_COMPARE(calls, 3);
        // Both callers got a list, and it is the same object, not two equal ones.
        QVERIFY(lists.at(0) && lists.at(0) == lists.at(1));
        QVERIFY(found && found->name == QStringLiteral("Lora"));
        QCOMPARE(loadedSpy.count(), 1); // one load for all three
    }

    void duplicateMethodLaterWins()
    {
        Catalogue::setSourcePath(fixture(QStringLiteral("duplicate_method.json")));
        Catalogue catalogue(nullptr);
        const auto info = lookup(catalogue, QStringLiteral("dup"));
        QVERIFY(info);
        QCOMPARE(info->name, QStringLiteral("Second"));
        // Only the lookup prefers the later entry. The list keeps every record, so its size can be
        // larger than the number of methods that can be found.
        QCOMPARE(load(catalogue).list->size(), 3); // both stay in the list
    }

    void lookupMisses_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("method");
        QTest::newRow("unknown") << "valid.json"
                                 << "notAFont";
        QTest::newRow("empty text") << "valid.json"
                                    << "";
        // The lookup is exact: the family is called `Roboto` and its method `roboto`, and only the
        // second is a key.
        QTest::newRow("family name, not method") << "valid.json"
                                                 << "Roboto";
        // Entries without a method, and one with an empty one, are filed under none.
        QTest::newRow("empty text beside entries without a method") << "without_method.json"
                                                                    << "";
    }
    void lookupMisses()
    {
        QFETCH(QString, file);
        QFETCH(QString, method);
        Catalogue::setSourcePath(fixture(file));
        Catalogue catalogue(nullptr);
        // The lookup goes first because it loads the catalogue. The two calls after it answer at
        // once, and on a catalogue that is not loaded their misses would prove nothing.
        QVERIFY(!lookup(catalogue, method));
        QVERIFY(!catalogue.contains(method));
        QVERIFY(!catalogue.fontInfo(method).isValid());
        // The counter-check: the same catalogue does find a method it has, so the misses above do
        // not come from a failed load.
        QVERIFY(lookup(catalogue, QStringLiteral("roboto")));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("file");
        // A part of the message, not the whole. Entries and list elements count from zero, so
        // `entry 1` is the second record and `"variants"[1]` the second variant.
        QTest::addColumn<QString>("mentions"); // what the error must name
        QTest::newRow("popularity 12.5") << "fractional_popularity.json"
                                         << "entry 1: \"popularity\"";
        QTest::newRow("non-object element") << "non_object_entry.json"
                                            << "entry 1";
        QTest::newRow("string key holds array") << "wrong_type.json"
                                                << "entry 1: \"coverage\"";
        QTest::newRow("number in string list") << "wrong_element_type.json"
                                               << "\"variants\"[1]";
        QTest::newRow("number as name") << "number_as_name.json"
                                        << "entry 0: \"name\"";
        QTest::newRow("invalid JSON") << "invalid_json.json"
                                      << "JSON";
        QTest::newRow("missing items") << "missing_items.json"
                                       << "items";
        QTest::newRow("null items") << "null_items.json"
                                    << "items";
        QTest::newRow("items not an array") << "items_object.json"
                                            << "items";
        QTest::newRow("root not an object") << "root_array.json"
                                            << "object";
        QTest::newRow("no such file") << "absent.json"
                                      << "absent.json";
        // The last value counts even when it is the wrong one: an earlier good name does not save
        // the entry.
        QTest::newRow("repeated key, the last one wrong") << "repeated_key_last_wrong.json"
                                                          << "entry 1: \"name\" is not a string";
        // Beyond what the record holds, or what a double holds exactly: as a wrong type.
        QTest::newRow("popularity above 64 bits, signed") << "popularity_above_64_bits_signed.json"
                                                          << "entry 0: \"popularity\" is not an integer";
        QTest::newRow("popularity beyond 64 bits") << "popularity_above_64_bits.json"
                                                   << "entry 0: \"popularity\" is not an integer";
        // Above 2^53 neighbouring doubles lie at least 2 apart, so the fraction is lost when the
        // number becomes a double. The refusal has to come from the digits as they are written.
        QTest::newRow("popularity with a fraction above 2^53") << "popularity_rounded_double.json"
                                                               << "entry 0: \"popularity\" is not an integer";
    }
    void failures()
    {
        QFETCH(QString, file);
        QFETCH(QString, mentions);
        Catalogue::setSourcePath(fixture(file));
        Catalogue catalogue(nullptr);
        QSignalSpy failedSpy(&catalogue, &Catalogue::failed);
        // Has to be set before the load that logs the warning. It matches one message, and QtTest
        // fails the test if that message does not come, so the warning is checked as well as
        // silenced.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^catalogue load failed:")));
        const Loaded loaded = load(catalogue);
        QVERIFY(!loaded.list);
        QVERIFY2(loaded.error.contains(mentions), qPrintable(loaded.error));
        // Counted before the lookup at the end. That lookup loads again, since a failure is not
        // remembered, and this is why a second warning is announced for it.
        QCOMPARE(failedSpy.count(), 1);
        QVERIFY(!catalogue.isLoaded());
        // A lookup on a catalogue that failed finds nothing rather than crashing.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^catalogue load failed:")));
        QVERIFY(!lookup(catalogue, QStringLiteral("roboto")));
    }

    // The shipped catalogue carries every key the pages use without a fallback.
    void shippedCatalogue()
    {
        Catalogue catalogue(nullptr);
        // Holds only while no fixture path is set, which `cleanup` sees to after each of the other
        // tests.
        QCOMPARE(Catalogue::sourcePath(), QStringLiteral(":/assets/fontlist.json"));
        const Loaded loaded = load(catalogue);
        QVERIFY2(loaded.list, qPrintable(loaded.error));
        // A rough lower bound that catches a truncated or wrong file without tying the test to an
        // exact number of families.
        QVERIFY(loaded.list->size() > 1000);
        QSet<QString> methods;
        QStringList withoutDesigners;
        for (const FontInfo &f : *loaded.list) {
            const QString name = f.nameOrEmpty();
            // This check stays first: the lines below dereference these fields, and QVERIFY2
            // leaves the function before they could touch an absent one.
            QVERIFY2(f.name && f.method && f.category && f.coverage && f.variants, qPrintable(name));
            QVERIFY2(categoryList().contains(*f.category), qPrintable(name));
            // The stored method must be the one the program derives from the family name, or a
            // lookup that starts from a family would miss its record.
            QCOMPARE(*f.method, familyToMethodName(name));
            // Methods must be unique here, because of two records with the same method the lookup
            // only ever returns the later one.
            QVERIFY2(!methods.contains(*f.method), qPrintable(name));
            methods.insert(*f.method);
            // A family must not be listed as its own pairing.
            QVERIFY2(!f.pairingsOrEmpty().contains(name), qPrintable(name));
            if (!f.designers || f.designers->isEmpty())
                withoutDesigners.append(name);
        }
        // The data credits no designer for these; the generator makes none up.
        if (!withoutDesigners.isEmpty())
            qInfo("families without designers: %s", qPrintable(withoutDesigners.join(QLatin1String(", "))));
        // One family without designers is tolerated. The names are printed above, before this
        // check, so a failure shows which ones they are.
        QVERIFY(withoutDesigners.size() <= 1);
    }
};

// The loads need an event loop but no window, and a core application gives just that.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
