#include "model/theme_switch.h"

#include "model/settings.h"

#include <QTimer>

namespace {
std::optional<ThemeSwitch::Brightness> &startBrightness()
{
    static std::optional<ThemeSwitch::Brightness> b;
    return b;
}
} // namespace

ThemeSwitch::ThemeSwitch(QObject *parent)
    : QObject(parent)
    , m_brightness(startBrightness().value_or(Light))
    , m_theme(getTheme(m_brightness))
{
    // A start brightness is in force from the first frame and the stored choice is not read.
    if (startBrightness())
        return;
    // Light is in force until the stored choice has been read, right after creation.
    QTimer::singleShot(0, this, [this] { apply(Settings::instance().isDark() ? Dark : Light); });
}

ThemeSwitch &ThemeSwitch::instance()
{
    static ThemeSwitch s(nullptr);
    return s;
}

ThemeSwitch *ThemeSwitch::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void ThemeSwitch::setStartBrightness(std::optional<Brightness> b)
{
    startBrightness() = b;
}

ThemeData ThemeSwitch::getTheme(Brightness b)
{
    return b == Light ? lightThemeWithSize() : darkThemeWithSize();
}

void ThemeSwitch::apply(Brightness b)
{
    m_brightness = b;
    m_theme = getTheme(b);
    Q_EMIT brightnessChanged();
}

void ThemeSwitch::changeBrightness(ThemeSwitch::Brightness b)
{
    apply(b);
    Settings::instance().setIsDark(b == Dark);
}

void ThemeSwitch::toggle()
{
    changeBrightness(m_brightness == Dark ? Light : Dark);
}
