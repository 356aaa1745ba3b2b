#pragma once

#include <QObject>
#include <QQmlEngine>

// The community Material Design Icons font that ships inside the program, in QML
// IconFont.community. The file is registered at the first use: with some 7000 glyphs it
// takes about 10 ms, and no icon of it is on the first page.
class IconFont : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString community READ community CONSTANT)

public:
    static IconFont &instance();
    static IconFont *create(QQmlEngine *, QJSEngine *);

    static QString communityPath();
    // The family the shipped file registered under.
    QString community() const { return m_community; }

private:
    IconFont();
    QString m_community;
};
