#pragma once

#include "model/theme.h"

#include <QObject>
#include <QQmlEngine>

#include <optional>

// The application's light/dark choice and the theme built for it.
class ThemeSwitch : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(Brightness brightness READ brightness NOTIFY brightnessChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY brightnessChanged)
    Q_PROPERTY(ThemeData theme READ theme NOTIFY brightnessChanged)

public:
    enum Brightness
    {
        Light,
        Dark
    };
    Q_ENUM(Brightness)

    explicit ThemeSwitch(QObject *parent); // public so tests can start fresh
    static ThemeSwitch &instance();
    static ThemeSwitch *create(QQmlEngine *, QJSEngine *);

    // The brightness of the first frame (--theme), in place of the stored choice, for
    // switches made from now on. Only a start value: changeBrightness stores as always.
    static void setStartBrightness(std::optional<Brightness> b);

    Brightness brightness() const { return m_brightness; }
    bool dark() const { return m_brightness == Dark; }
    ThemeData theme() const { return m_theme; }

    Q_INVOKABLE void changeBrightness(ThemeSwitch::Brightness b);
    // The drawer's toggle: the other brightness than the one in force.
    Q_INVOKABLE void toggle();

    static ThemeData getTheme(Brightness b);

Q_SIGNALS:
    void brightnessChanged();

private:
    void apply(Brightness b);

    Brightness m_brightness = Light;
    ThemeData m_theme;
};
