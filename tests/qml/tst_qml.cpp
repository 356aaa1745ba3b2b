#include "settings.h"

#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(GlyphwickPlugin)

// Sets the stage once for every tst_*.qml file: a throw-away preference store and cache,
// and the Material style the program uses.
class Setup : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;

public Q_SLOTS:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true); // caches go under ~/.qttest
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
        Settings::setConfigDir(m_home.path() + QStringLiteral("/config"));
        Settings::loadSettings();
        QQuickStyle::setStyle(QStringLiteral("Material"));
    }
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/qt/qml")); }
};

QUICK_TEST_MAIN_WITH_SETUP(glyphwick, Setup)

#include "tst_qml.moc"
