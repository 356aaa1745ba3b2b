#include "fresh_store.h"
#include "page_walk.h"

#include <QFile>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QMutex>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(GlyphwickPlugin)

namespace {
QMutex traceLock;
QSet<QString> loadedQmldirs;
QStringList missingModules;
QtMessageHandler previousHandler = nullptr;

// The engine traces every module it loads ("... loaded \"<folder>/qmldir\""), on the loader
// thread too.
void collectImports(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "qt.qml.import") == 0) {
        static const QRegularExpression loaded(QStringLiteral("loaded \"([^\"]+/qmldir)\""));
        if (const QRegularExpressionMatch m = loaded.match(message); m.hasMatch()) {
            QMutexLocker lock(&traceLock);
            loadedQmldirs.insert(m.captured(1));
        }
        return;
    }
    // A module that is not there at all is never traced as loaded.
    if (message.contains(QLatin1String("is not installed"))) {
        QMutexLocker lock(&traceLock);
        missingModules << message;
    }
    previousHandler(type, context, message);
}

QSet<QString> qmlPackagesIn(const QString &text)
{
    QSet<QString> names;
    static const QRegularExpression name(QStringLiteral("\\bqml6-module-[a-z0-9-]+"));
    for (auto it = name.globalMatch(text); it.hasNext();)
        names.insert(it.next().captured());
    return names;
}

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList sorted(const QSet<QString> &set)
{
    QStringList list(set.cbegin(), set.cend());
    list.sort();
    return list;
}
} // namespace

// The QML modules a window loads at run time are found by no linker: each must be named in
// scripts/deps and in the package's Depends, or a machine with only those lacks it (a folder
// chooser that needs Qt.labs.folderlistmodel did nothing).
class TestRuntimeModules : public QObject
{
    Q_OBJECT

    QTemporaryDir m_cache;

private slots:
    void initTestCase()
    {
        QVERIFY(m_cache.isValid());
        PageWalk::keepOffTheNetwork(m_cache.path());
    }

    void everyLoadedModuleIsADependency()
    {
        FreshStore store;
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QLoggingCategory::setFilterRules(QStringLiteral("qt.qml.import.debug=true"));
        previousHandler = qInstallMessageHandler(collectImports);
        {
            QQmlApplicationEngine engine;
            QQuickWindow *window = PageWalk::loadWindow(engine);
            QVERIFY(window);
            QStringList visited;
            PageWalk::walk(window, [&](const QString &page) { visited << page; });
            PageWalk::compileEveryFile(engine);
            QVERIFY(visited.contains(QStringLiteral("bundle")));
        }
        qInstallMessageHandler(previousHandler);
        QLoggingCategory::setFilterRules(QStringLiteral("qt.qml.import.debug=false"));

        QCOMPARE(missingModules, QStringList());
        // Only the system's modules come from a package; the program's own are inside it. Qt's
        // libraries carry a copy of some modules' qmldir, which the engine reads first; the
        // module's folder, with its plugin, is still the package's.
        const QString systemQml = QLibraryInfo::path(QLibraryInfo::QmlImportsPath) + QLatin1Char('/');
        const QString builtIn = QStringLiteral(":/qt-project.org/imports/");
        QStringList systemFiles;
        for (const QString &path : std::as_const(loadedQmldirs)) {
            const QString file = path.startsWith(builtIn) ? systemQml + path.mid(builtIn.size()) : path;
            if (file.startsWith(systemQml) && QFile::exists(file) && !systemFiles.contains(file))
                systemFiles << file;
        }
        systemFiles.sort();
        QVERIFY2(systemFiles.size() > 3, qPrintable(sorted(loadedQmldirs).join(QLatin1Char('\n'))));
        // The folder chooser's own implementation, as on a desktop without native dialogs.
        QVERIFY2(systemFiles.join(QLatin1Char('\n')).contains(QStringLiteral("Qt/labs/folderlistmodel")),
            qPrintable(systemFiles.join(QLatin1Char('\n'))));

        QProcess dpkg;
        dpkg.start(QStringLiteral("dpkg-query"), QStringList { QStringLiteral("-S") } + systemFiles);
        QVERIFY(dpkg.waitForFinished(60000));
        QCOMPARE(dpkg.exitCode(), 0);
        QSet<QString> loaded;
        for (const QString &line : QString::fromUtf8(dpkg.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            for (const QString &package : line.section(QLatin1Char(':'), 0, 0).split(QLatin1Char(','))) {
                if (!package.trimmed().isEmpty())
                    loaded.insert(package.trimmed());
            }
        }

        const QSet<QString> deps
            = qmlPackagesIn(readText(QStringLiteral(GLYPHWICK_SOURCE_DIR "/scripts/deps")));
        const QString cpack = readText(QStringLiteral(GLYPHWICK_BINARY_DIR "/CPackConfig.cmake"));
        static const QRegularExpression dependsLine(
            QStringLiteral("CPACK_DEBIAN_PACKAGE_DEPENDS \"([^\"]*)\""));
        const QSet<QString> depends = qmlPackagesIn(dependsLine.match(cpack).captured(1));
        QVERIFY2(!depends.isEmpty(), "no Depends in CPackConfig.cmake");

        const auto named = [](const char *what, const QSet<QString> &packages) {
            return QByteArray(what) + sorted(packages).join(QLatin1String(", ")).toUtf8();
        };
        QVERIFY2((loaded - deps).isEmpty(), named("loaded, not in scripts/deps: ", loaded - deps));
        QVERIFY2(
            (loaded - depends).isEmpty(), named("loaded, not in the package's Depends: ", loaded - depends));
        // And nothing in Depends that the window never loads.
        QVERIFY2((depends - loaded).isEmpty(), named("in Depends, never loaded: ", depends - loaded));
    }
};

int main(int argc, char *argv[])
{
    // The basic render loop, as the program's.
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    TestRuntimeModules test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_runtime_modules.moc"
