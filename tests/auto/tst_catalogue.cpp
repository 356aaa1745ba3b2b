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

namespace {
QString fixture(const QString &name)
{
    return QStringLiteral(GLYPHWICK_TEST_DATA "/catalogue/") + name;
}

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

    static std::optional<FontInfo> lookup(Catalogue &catalogue, const QString &method)
    {
        bool done = false;
        std::optional<FontInfo> found;
        catalogue.getFontInfoFromMethod(method, &catalogue, [&](const std::optional<FontInfo> &info) {
            found = info;
            done = true;
        });
        static_cast<void>(QTest::qWaitFor([&done] { return done; }));
        return found;
    }

private Q_SLOTS:
    void cleanup() { Catalogue::setSourcePath(QString()); }

    void validFile()
    {
        Catalogue::setSourcePath(fixture(QStringLiteral("valid.json")));
        Catalogue catalogue(nullptr);
        const Loaded loaded = load(catalogue);
        QVERIFY2(loaded.error.isEmpty(), qPrintable(loaded.error));
        QVERIFY(loaded.list);
        QCOMPARE(loaded.list->size(), 3);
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
        QCOMPARE(odd.pairings.value_or(QStringList { "absent" }), QStringList());
        QCOMPARE(odd.designersOrEmpty(), QStringList { "A, B" });
        QCOMPARE(odd.licenseString(), QStringLiteral("OFL"));
        QVERIFY(catalogue.isLoaded());
        QCOMPARE(catalogue.fonts()->rowCount(), 3);
    }

    void toJsonWritesAllTenKeys()
    {
        const FontList list = fixtureCatalogue(QStringLiteral("catalogue/valid.json"));
        const QJsonObject lora = list.toJson().value("items").toArray().at(1).toObject();
        QCOMPARE(lora.size(), 10);
        QVERIFY(lora.value("url").isNull() && lora.value("pairings").isNull());
        QCOMPARE(lora.value("variants").toArray().size(), 1);
        const FontList again = FontList::fromJson(list.toJson());
        QVERIFY(again.items && *again.items == *list.items);
        QVERIFY(FontList::fromJson(FontList().toJson()).items == std::nullopt);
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
        QCOMPARE(fast.items->size(), plain.items->size());
        for (qsizetype i = 0; i < fast.items->size(); ++i)
            QVERIFY2(fast.items->at(i) == plain.items->at(i), qPrintable(plain.items->at(i).nameOrEmpty()));
    }

    void sameListObjectEveryTime()
    {
        Catalogue::setSourcePath(fixture(QStringLiteral("valid.json")));
        Catalogue catalogue(nullptr);
        const FontInfoList first = load(catalogue).list;
        QVERIFY(first);
        QCOMPARE(load(catalogue).list.get(), first.get());
        QCOMPARE(load(catalogue).list.get(), first.get());
    }

    void callsDuringTheLoadWait()
    {
        Catalogue::setSourcePath(fixture(QStringLiteral("valid.json")));
        Catalogue catalogue(nullptr);
        QSignalSpy loadedSpy(&catalogue, &Catalogue::loadedChanged);
        QList<const QList<FontInfo> *> lists;
        std::optional<FontInfo> found;
        int calls = 0;
        for (int i = 0; i < 2; ++i) {
            catalogue.getFontList(&catalogue, [&](const FontInfoList &list, const QString &) {
                lists.append(list.get());
                ++calls;
            });
        }
        catalogue.getFontInfoFromMethod(
            QStringLiteral("lora"), &catalogue, [&](const std::optional<FontInfo> &i) {
                found = i;
                ++calls;
            });
        QCOMPARE(calls, 0); // nothing completes inside the call
        QTRY_COMPARE(calls, 3);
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
        QCOMPARE(load(catalogue).list->size(), 3); // both stay in the list
    }

    void lookupMisses_data()
    {
        QTest::addColumn<QString>("method");
        QTest::newRow("unknown") << "notAFont";
        QTest::newRow("empty text") << "";
        QTest::newRow("family name, not method") << "Roboto";
    }
    void lookupMisses()
    {
        QFETCH(QString, method);
        Catalogue::setSourcePath(fixture(QStringLiteral("valid.json")));
        Catalogue catalogue(nullptr);
        QVERIFY(!lookup(catalogue, method));
        QVERIFY(lookup(catalogue, QStringLiteral("roboto")));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("file");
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
    }
    void failures()
    {
        QFETCH(QString, file);
        QFETCH(QString, mentions);
        Catalogue::setSourcePath(fixture(file));
        Catalogue catalogue(nullptr);
        QSignalSpy failedSpy(&catalogue, &Catalogue::failed);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^catalogue load failed:")));
        const Loaded loaded = load(catalogue);
        QVERIFY(!loaded.list);
        QVERIFY2(loaded.error.contains(mentions), qPrintable(loaded.error));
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
        QCOMPARE(Catalogue::sourcePath(), QStringLiteral(":/assets/fontlist.json"));
        const Loaded loaded = load(catalogue);
        QVERIFY2(loaded.list, qPrintable(loaded.error));
        QVERIFY(loaded.list->size() > 1000);
        QSet<QString> methods;
        QStringList withoutDesigners;
        for (const FontInfo &f : *loaded.list) {
            const QString name = f.nameOrEmpty();
            QVERIFY2(f.name && f.method && f.category && f.coverage && f.variants, qPrintable(name));
            QVERIFY2(categoryList().contains(*f.category), qPrintable(name));
            QCOMPARE(*f.method, familyToMethodName(name));
            QVERIFY2(!methods.contains(*f.method), qPrintable(name));
            methods.insert(*f.method);
            QVERIFY2(!f.pairingsOrEmpty().contains(name), qPrintable(name));
            if (!f.designers || f.designers->isEmpty())
                withoutDesigners.append(name);
        }
        // The data credits no designer for these; the generator makes none up.
        if (!withoutDesigners.isEmpty())
            qInfo("families without designers: %s", qPrintable(withoutDesigners.join(QLatin1String(", "))));
        QVERIFY(withoutDesigners.size() <= 1);
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
