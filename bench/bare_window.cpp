// The start-up benchmark's yardstick: a bare Qt Quick Material window with one label,
// started and measured exactly as the program is (GLYPHWICK_BENCH_FIRST_FRAME).
#include "app/first_frame_probe.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\n"
                    "import QtQuick.Controls\n"
                    "ApplicationWindow {\n"
                    "    width: 420; height: 800; visible: true; title: \"Bare\"\n"
                    "    Label { anchors.centerIn: parent; text: \"Glyphwick\" }\n"
                    "}\n");
    if (engine.rootObjects().isEmpty())
        return 1;
    quitAfterFirstFrameIfAsked(qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst()));
    return app.exec();
}
