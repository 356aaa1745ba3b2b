#include "catalogue_fixture.h"
#include "distinct_fonts.h"
#include "fresh_store.h"
#include "loopback_proxy.h"
#include "model/catalogue.h"
#include "model/settings.h"
#include "model/theme_switch.h"
#include "platform/network_images.h"
#include "platform/url_launcher.h"
#include "platform/web_font_loader.h"
#include "png.h"
#include "services/service_config.h"
#include "services/update_checker.h"
#include "test_http_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QRawFont>
#include <QTemporaryDir>
#include <QWindow>
#include <QtQuickTest>
#include <QtTest>

#include <optional>

Q_IMPORT_QML_PLUGIN(GlyphwickPlugin)

// The loader as the other tests find it: the shipped manifest, no cache, a closed loopback
// port for a font host and the default budget.
static void restoreLoader()
{
    WebFontLoader &loader = WebFontLoader::instance();
    loader.reset();
    loader.setManifestPath(QStringLiteral(":/assets/fontfiles.json"));
    loader.setFontBase(QUrl(QStringLiteral("http://127.0.0.1:9")));
    loader.setCacheDir({});
    loader.setMemoryBudget(256 * 1024 * 1024);
}

// Small catalogues from tests/data for pages that take their list as `sourceFonts`, so
// that the browser tests do not depend on the shipped catalogue.
class BrowserFixture : public QObject
{
    Q_OBJECT

public:
    // "browser/fontlist.json" gives the same model on every call.
    Q_INVOKABLE FontListModel *fonts(const QString &relativePath)
    {
        if (FontListModel *model = m_models.value(relativePath))
            return model;
        auto *model = new FontListModel(this);
        model->setList(fixtureFonts(relativePath));
        m_models.insert(relativePath, model);
        return model;
    }

    // A home page starts the update check; it goes to a closed loopback port, never out.
    Q_INVOKABLE void keepServicesLocal()
    {
        ServiceConfig::instance().setServiceBase(QUrl(QStringLiteral("http://127.0.0.1:9")));
    }

    // Keys for a window other than the test's own (TestCase.keyClick reaches only its own).
    Q_INVOKABLE void keyClick(QObject *window, int key, int modifiers = 0)
    {
        QTest::keyClick(qobject_cast<QWindow *>(window), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }
    // A key held down: its press now, its release at keyRelease().
    Q_INVOKABLE void keyPress(QObject *window, int key, int modifiers = 0)
    {
        QTest::keyPress(qobject_cast<QWindow *>(window), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }
    Q_INVOKABLE void keyRelease(QObject *window, int key, int modifiers = 0)
    {
        QTest::keyRelease(qobject_cast<QWindow *>(window), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }
    Q_INVOKABLE void keyClicks(QObject *window, const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(qobject_cast<QWindow *>(window), c.toLatin1());
    }

private:
    QHash<QString, FontListModel *> m_models;
};

// Families drawn from distinct real font files (see DistinctFonts), for pages that take their
// list as `sourceFonts`, with a loader that fetches them from the loopback server into a
// throw-away cache under a memory budget of the test's choosing.
class DistinctFontsFixture : public QObject
{
    Q_OBJECT
    std::unique_ptr<DistinctFonts> m_fonts;
    std::unique_ptr<QTemporaryDir> m_cache;
    FontListModel *m_model = nullptr;
    int m_families = 0;

public:
    // The same families (and model) for the same count; another count serves anew.
    Q_INVOKABLE FontListModel *start(int families, qreal budgetKiB, int delayMs = 0)
    {
        WebFontLoader &loader = WebFontLoader::instance();
        if (!m_fonts || families != m_families) {
            if (m_model)
                m_model->deleteLater();
            m_fonts.reset();
            m_families = families;
            m_fonts = std::make_unique<DistinctFonts>(families);
            if (!m_fonts->start())
                qFatal("distinct font fixtures missing");
            m_model = new FontListModel(this);
            m_model->setList(std::make_shared<const QList<FontInfo>>(m_fonts->catalogue()));
        }
        m_fonts->setDelay(delayMs);
        loader.reset();
        m_cache = std::make_unique<QTemporaryDir>();
        loader.setCacheDir(m_cache->path());
        loader.setManifestPath(m_fonts->manifestPath());
        loader.setFontBase(m_fonts->baseUrl());
        loader.setMemoryBudget(loader.registeredBytes() + qint64(budgetKiB * 1024));
        return m_model;
    }
    Q_INVOKABLE void finish() { restoreLoader(); }
    // Empty when `font` is drawn from the file served for `family`; else what is wrong.
    Q_INVOKABLE QString wrongFace(const QFont &font, const QString &family) const
    {
        const QString registered
            = WebFontLoader::instance().registeredFamily(family, QStringLiteral("regular"));
        if (registered.isEmpty())
            return family + QStringLiteral(" is not registered");
        if (QFontInfo(font).family() != registered)
            return family + QStringLiteral(" resolves to ") + QFontInfo(font).family();
        // The outlines Qt reads for the drawn face against the file's own.
        const QRawFont drawn = QRawFont::fromFont(font);
        const QRawFont own(m_fonts->sourceOf(family), 20);
        for (const char *table : { "glyf", "CFF " }) {
            if (drawn.fontTable(table) != own.fontTable(table))
                return family + QStringLiteral(" drawn with other outlines than ")
                    + m_fonts->sourceNameOf(family);
        }
        return {};
    }
};

// Flutter projects for the bundle page: real folders the page writes into, chosen here
// instead of in a folder dialog.
class BundleFixture : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    int m_projects = 0;

public:
    // A new folder; with a pubspec.yaml unless `flutter` is false.
    Q_INVOKABLE QString newProject(bool flutter = true)
    {
        const QString dir = m_dir.filePath(QString::number(++m_projects));
        QDir().mkpath(dir);
        QFile pubspec(dir + QStringLiteral("/pubspec.yaml"));
        if (flutter && (!pubspec.open(QIODevice::WriteOnly) || pubspec.write("name: app\n") < 0))
            qFatal("project not made");
        return dir;
    }
    Q_INVOKABLE QString fileText(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    Q_INVOKABLE bool exists(const QString &path) const { return QFile::exists(path); }
    Q_INVOKABLE void writeFile(const QString &path, const QString &text) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0)
            qFatal("fixture file not written");
    }
};

// Families whose files the loopback server serves well, badly or not at all, for the cards
// that say whether their font is there: each family's answer is the test's to choose, and the
// server can stop (connections refused) and come back at the same address.
class FontStateFixture : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_cache;
    FontListModel *m_model = nullptr;

    struct Family
    {
        const char *name;
        const char *file; // under tests/data/fonts; null: nothing served (404)
        QStringList coverage;
    };
    static QList<Family> families()
    {
        return {
            { "State Drawn", "GlyphtestOne-Regular.ttf", { QStringLiteral("latin") } },
            { "State Other", "GlyphtestTwo-Regular.ttf", { QStringLiteral("latin") } },
            { "State Missing", nullptr, { QStringLiteral("arabic"), QStringLiteral("latin") } },
            { "State Broken", nullptr, { QStringLiteral("latin") } },
            { "State Arabic", "GlyphtestArabic-Regular.ttf",
                { QStringLiteral("arabic"), QStringLiteral("latin") } },
            { "State Digits", "GlyphtestDigits-Regular.ttf", { QStringLiteral("latin") } },
            { "State Blank", "GlyphtestBlank-Regular.ttf", { QStringLiteral("latin") } },
        };
    }
    static QString pathOf(const QString &family)
    {
        QString compact = family;
        compact.remove(QLatin1Char(' '));
        return QStringLiteral("/s/%1/v1/%2-Regular.ttf").arg(compact.toLower(), compact);
    }
    static QByteArray fixtureBytes(const char *file)
    {
        QFile f(QStringLiteral(GLYPHWICK_TEST_DATA "/fonts/") + QLatin1String(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

public:
    Q_INVOKABLE FontListModel *start()
    {
        m_server = std::make_unique<TestHttpServer>();
        m_dir = std::make_unique<QTemporaryDir>();
        if (!m_server->start())
            qFatal("font state server did not start");
        QJsonObject manifest;
        QList<FontInfo> list;
        for (const Family &f : families()) {
            const QString name = QLatin1String(f.name);
            if (f.file)
                m_server->setRoute(
                    pathOf(name), TestHttpServer::Response::ok(fixtureBytes(f.file), "font/ttf"));
            manifest.insert(name, QJsonObject { { QStringLiteral("regular"), pathOf(name) } });
            FontInfo info;
            info.name = name;
            info.method = name.toLower().remove(QLatin1Char(' '));
            info.category = QStringLiteral("Sans Serif");
            info.coverage = f.coverage;
            info.designers = QStringList { QStringLiteral("Fixture") };
            info.variants = QStringList { QStringLiteral("regular") };
            list.append(info);
        }
        m_server->setRoute(pathOf(QStringLiteral("State Broken")),
            TestHttpServer::Response::ok("<html><body>Not a font</body></html>", "text/html"));
        QFile file(m_dir->filePath(QStringLiteral("fontfiles.json")));
        if (!file.open(QIODevice::WriteOnly)
            || file.write(
                   QJsonDocument(QJsonObject { { QStringLiteral("base"), m_server->baseUrl().toString() },
                                     { QStringLiteral("families"), manifest } })
                       .toJson())
                <= 0)
            qFatal("font state manifest not written");
        file.close();
        if (!m_model)
            m_model = new FontListModel(this);
        m_model->setList(std::make_shared<const QList<FontInfo>>(list));
        WebFontLoader &loader = WebFontLoader::instance();
        loader.reset();
        m_cache = std::make_unique<QTemporaryDir>();
        loader.setCacheDir(m_cache->path());
        loader.setManifestPath(file.fileName());
        loader.setFontBase(m_server->baseUrl());
        return m_model;
    }
    // Connections refused until it listens again, at the same address.
    Q_INVOKABLE void stopServer() { m_server->stop(); }
    Q_INVOKABLE void restartServer()
    {
        if (!m_server->start())
            qFatal("font state server did not restart");
    }
    // From now on the family's request gets the real font.
    Q_INVOKABLE void serveFont(const QString &family)
    {
        m_server->setRoute(pathOf(family),
            TestHttpServer::Response::ok(fixtureBytes("GlyphtestThree-Regular.ttf"), "font/ttf"));
    }
    Q_INVOKABLE int requestCount(const QString &family) const
    {
        return m_server->requestCount(pathOf(family));
    }
    Q_INVOKABLE void finish() { restoreLoader(); }
};

// The application root's stage: an empty store, the stored theme choice, and a fresh theme
// switch that reads it as the process-wide one does at start.
class AppRootFixture : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void resetStore() { FreshStore::clear(); }
    Q_INVOKABLE void storeIsDark(bool dark) { Settings::instance().setIsDark(dark); }
    Q_INVOKABLE bool storedIsDark() const { return Settings::instance().isDark(); }
    // Owned by the caller's JavaScript engine.
    Q_INVOKABLE ThemeSwitch *freshThemeSwitch() { return new ThemeSwitch(nullptr); }
    // The store in a folder whose place a file takes; the test's own store again.
    Q_INVOKABLE QString useUnwritableStore()
    {
        m_writableDir = QFileInfo(Settings::storePath()).absolutePath();
        const QString blocked = m_blocked.filePath(QStringLiteral("profile"));
        QFile file(blocked);
        if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1)
            qFatal("no file in the profile's place");
        FreshStore::openIn(blocked);
        return blocked;
    }
    Q_INVOKABLE void useWritableStore()
    {
        if (!m_writableDir.isEmpty())
            FreshStore::openIn(m_writableDir);
        m_writableDir.clear();
    }

private:
    QTemporaryDir m_blocked;
    QString m_writableDir;
};

// The maker's service for the settings and update tests: a local server on 127.0.0.1, the
// links the pages would have opened, and restarts of the preference store.
class ServiceFixture : public QObject
{
    Q_OBJECT
    QTemporaryDir m_iconCache;
    TestHttpServer *m_server = nullptr;
    QStringList m_opened;

public:
    void prepare()
    {
        NetworkImages::instance().setCacheDirectory(m_iconCache.path());
        // Icons on any host but loopback (the built-in list's) go to a closed local port,
        // so that no test ever looks a name up or leaves the machine.
        NetworkImages::instance().manager()->setProxyFactory(new LoopbackOnlyProxyFactory);
    }

    // Starts the server once and points the service at it.
    Q_INVOKABLE QString startService()
    {
        if (!m_server) {
            // Owned by the application, so that it goes before the network backends do.
            m_server = new TestHttpServer(QCoreApplication::instance());
            if (!m_server->start())
                qFatal("test server did not start");
        }
        m_server->clearRoutes();
        m_server->clearLog();
        ServiceConfig::instance().setServiceBase(m_server->baseUrl());
        return m_server->baseUrl().toString();
    }
    // Back to a closed port: no answer at all.
    Q_INVOKABLE void stopService()
    {
        ServiceConfig::instance().setServiceBase(QUrl(QStringLiteral("http://127.0.0.1:9")));
    }
    Q_INVOKABLE void serve(
        const QString &path, int status, const QString &contentType, const QString &body, int delayMs = 0)
    {
        TestHttpServer::Response r = TestHttpServer::Response::withStatus(status, body.toUtf8());
        r.contentType = contentType.toUtf8();
        r.delayMs = delayMs;
        m_server->setRoute(path, r);
    }
    // The request is read and never answered.
    Q_INVOKABLE void stall(const QString &path)
    {
        TestHttpServer::Response r = TestHttpServer::Response::ok({});
        r.misbehaviour = TestHttpServer::Stall;
        m_server->setRoute(path, r);
    }
    Q_INVOKABLE void serveIcon(const QString &path, const QColor &color)
    {
        m_server->setRoute(path, TestHttpServer::Response::ok(pngBytes(color, 48), "image/png"));
    }
    Q_INVOKABLE QString url(const QString &path) const { return m_server->url(path).toString(); }
    Q_INVOKABLE QStringList requestedPaths() const
    {
        return m_server ? m_server->requestedPaths() : QStringList();
    }

    Q_INVOKABLE void captureLinks()
    {
        m_opened.clear();
        UrlLauncher::instance().setOpener([this](const QUrl &url) {
            m_opened.append(url.toString(QUrl::FullyEncoded));
            return true;
        });
    }
    Q_INVOKABLE QStringList openedLinks() const { return m_opened; }

    Q_INVOKABLE void resetUpdateCheck() { UpdateChecker::instance().reset(); }
    // A restart: the store is read afresh from its file.
    Q_INVOKABLE void restartStore() { FreshStore::restart(); }
    Q_INVOKABLE void clearStore() { FreshStore::clear(); }
    Q_INVOKABLE void keyClick(QObject *window, int key)
    {
        QTest::keyClick(qobject_cast<QWindow *>(window), Qt::Key(key));
    }
};

// Sets the stage once for every tst_*.qml file: a throw-away preference store and cache,
// and the Material style the program uses.
class Setup : public QObject
{
    Q_OBJECT
    std::optional<FreshStore> m_store;
    AppRootFixture m_appRootFixture;
    BrowserFixture m_browserFixture;
    ServiceFixture m_serviceFixture;
    DistinctFontsFixture m_distinctFonts;
    BundleFixture m_bundleFixture;
    FontStateFixture m_fontStates;

public Q_SLOTS:
    void applicationAvailable()
    {
        m_store.emplace(QStringLiteral("config"));
        FreshStore::isolateUserFolders(m_store->home()); // caches go under ~/.qttest
        // Pages that run the update check ask a closed loopback port, never the real service.
        ServiceConfig::instance().setServiceBase(QUrl(QStringLiteral("http://127.0.0.1:9")));
        // Pages that draw catalogue families fetch them from the same closed port.
        WebFontLoader::instance().setFontBase(QUrl(QStringLiteral("http://127.0.0.1:9")));
        QQuickStyle::setStyle(QStringLiteral("Material"));
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->rootContext()->setContextProperty(QStringLiteral("appRootFixture"), &m_appRootFixture);
        engine->rootContext()->setContextProperty(QStringLiteral("browserFixture"), &m_browserFixture);
        m_serviceFixture.prepare();
        engine->rootContext()->setContextProperty(QStringLiteral("serviceFixture"), &m_serviceFixture);
        engine->rootContext()->setContextProperty(QStringLiteral("distinctFonts"), &m_distinctFonts);
        engine->rootContext()->setContextProperty(QStringLiteral("bundleFixture"), &m_bundleFixture);
        engine->rootContext()->setContextProperty(QStringLiteral("fontStates"), &m_fontStates);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(glyphwick, Setup)

#include "tst_qml.moc"
