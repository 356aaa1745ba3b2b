#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <optional>

// A locale whose decimal separator is a comma (German), built with localedef into a
// temporary folder, so that tests run under one on a machine that has none installed. The
// definitions it is built from come with Debian's package "locales".
class CommaLocale
{
public:
    CommaLocale();
    CommaLocale(const CommaLocale &) = delete;
    CommaLocale &operator=(const CommaLocale &) = delete;

    static const char *name() { return "de_DE.UTF-8"; }
    // Empty when the locale was built and writes numbers with a comma; otherwise why not.
    QString error() const { return m_error; }
    // The folder to name in LOCPATH.
    QString path() const { return m_dir.path(); }
    // `base` with LOCPATH and LC_ALL set for this locale.
    QProcessEnvironment environment(
        QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;

private:
    QTemporaryDir m_dir;
    QString m_error;
};

// While one lives, this process's C locale (the one printf and strtod follow) is the given
// one, as the application object sets it from the environment when it starts; then the
// previous one is back. isActive() is false when the locale could not be set.
class ScopedCLocale
{
public:
    explicit ScopedCLocale(const CommaLocale &locale);
    ~ScopedCLocale();
    ScopedCLocale(const ScopedCLocale &) = delete;
    ScopedCLocale &operator=(const ScopedCLocale &) = delete;

    bool isActive() const { return m_active; }

private:
    QByteArray m_previous;
    std::optional<QByteArray> m_previousPath;
    bool m_active = false;
};
