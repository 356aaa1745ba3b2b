#include "service_config.h"
#include "settings.h"
#include "theme_switch.h"

#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(GlyphwickPlugin)

// The application root's stage: an empty store, the stored theme choice, and a fresh theme
// switch that reads it as the process-wide one does at start.
class AppRootFixture : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void resetStore()
    {
        Settings::unload();
        QFile::remove(Settings::storePath());
        Settings::loadSettings();
    }
    Q_INVOKABLE void storeIsDark(bool dark) { Settings::instance().setIsDark(dark); }
    Q_INVOKABLE bool storedIsDark() const { return Settings::instance().isDark(); }
    // Owned by the caller's JavaScript engine.
    Q_INVOKABLE ThemeSwitch *freshThemeSwitch() { return new ThemeSwitch; }
};

// Sets the stage once for every tst_*.qml file: a throw-away preference store and cache,
// and the Material style the program uses.
class Setup : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;
    AppRootFixture m_appRootFixture;

public Q_SLOTS:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true); // caches go under ~/.qttest
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
        Settings::setConfigDir(m_home.path() + QStringLiteral("/config"));
        Settings::loadSettings();
        // Pages that run the update check ask a closed loopback port, never the real service.
        ServiceConfig::instance().setServiceBase(QUrl(QStringLiteral("http://127.0.0.1:9")));
        QQuickStyle::setStyle(QStringLiteral("Material"));
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->rootContext()->setContextProperty(QStringLiteral("appRootFixture"), &m_appRootFixture);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(glyphwick, Setup)

#include "tst_qml.moc"
