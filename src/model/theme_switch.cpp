#include "theme_switch.h"

#include "settings.h"

#include <QTimer>
#include <optional>

namespace {
std::optional<ThemeSwitch::Brightness> &forced()
{
    static std::optional<ThemeSwitch::Brightness> f;
    return f;
}
} // namespace

ThemeSwitch::ThemeSwitch(QObject *parent) : QObject(parent), m_theme(getTheme(Light))
{
    // Light is in force until the stored choice has been read, right after creation.
    QTimer::singleShot(0, this, [this] {
        if (forced())
            apply(*forced());
        else
            apply(Settings::instance().isDark() ? Dark : Light);
    });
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

void ThemeSwitch::forceBrightness(Brightness b) { forced() = b; }

ThemeData ThemeSwitch::getTheme(Brightness b) { return b == Light ? lightThemeWithSize() : darkThemeWithSize(); }

void ThemeSwitch::apply(Brightness b)
{
    m_brightness = b;
    m_theme = getTheme(b);
    Q_EMIT brightnessChanged();
}

void ThemeSwitch::changeBrightness(ThemeSwitch::Brightness b)
{
    apply(b);
    if (!forced())
        Settings::instance().setIsDark(b == Dark);
}

void ThemeSwitch::toggle() { changeBrightness(m_brightness == Dark ? Light : Dark); }
