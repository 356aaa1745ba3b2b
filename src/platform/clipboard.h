#pragma once

#include <QObject>
#include <QQmlEngine>

// The system clipboard, plain text only. Needs a QGuiApplication.
class Clipboard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static Clipboard &instance();
    static Clipboard *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static void setText(const QString &text);
    Q_INVOKABLE static QString text();

private:
    Clipboard() = default;
};
