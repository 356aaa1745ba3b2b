#pragma once

#include <QObject>
#include <QQmlEngine>

// The family every card is compared with. One per process: BaseFont in QML
// and BaseFont::instance() in C++ are the same object.
class BaseFont : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fontName READ fontName WRITE setFontName NOTIFY fontNameChanged)

public:
    explicit BaseFont(QObject *parent); // public so tests can start fresh
    static BaseFont &instance();
    static BaseFont *create(QQmlEngine *, QJSEngine *);

    QString fontName() const { return m_fontName; }
    void setFontName(const QString &name);

Q_SIGNALS:
    void fontNameChanged();

private:
    QString m_fontName;
};
