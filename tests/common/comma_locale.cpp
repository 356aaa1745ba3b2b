/*
 * Builds a German UTF-8 locale by running localedef into a temporary folder, then runs the locale
 * program in that environment to see whether its decimal point is a comma. A failure is kept as
 * the error text. ScopedCLocale points LOCPATH at the folder and switches this process's C locale,
 * putting both back when it is destroyed.
 */
#include "comma_locale.h"

#include <QProcess>

#include <clocale>

CommaLocale::CommaLocale()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder: %1").arg(m_dir.errorString());
        return;
    }
    QProcess localedef;
    localedef.setProcessChannelMode(QProcess::MergedChannels);
    // -c: a definition that draws warnings is still written; whether it works is checked below.
    localedef.start(QStringLiteral("localedef"),
        { QStringLiteral("-c"), QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
            QStringLiteral("UTF-8"), m_dir.filePath(QString::fromLatin1(name())) });
    // A non-zero exit code is let through, since warnings can cause one; a failed start, a timeout
    // or a crash ends here.
    if (!localedef.waitForFinished(120000) || localedef.exitStatus() != QProcess::NormalExit) {
        m_error = QStringLiteral("localedef did not run: %1").arg(localedef.errorString());
        return;
    }
    const QString built = QString::fromLocal8Bit(localedef.readAll()).trimmed();
    QProcess check;
    check.setProcessEnvironment(environment());
    check.start(QStringLiteral("locale"), { QStringLiteral("decimal_point") });
    const bool ran = check.waitForFinished(60000) && check.exitStatus() == QProcess::NormalExit;
    if (!ran || check.readAllStandardOutput().trimmed() != ",") {
        m_error = QStringLiteral("localedef did not build %1 (are the definitions of Debian's package "
                                 "\"locales\" in /usr/share/i18n?): %2")
                      .arg(QLatin1String(name()), built.isEmpty() ? QStringLiteral("no output") : built);
    }
}

QProcessEnvironment CommaLocale::environment(QProcessEnvironment base) const
{
    base.insert(QStringLiteral("LOCPATH"), path());
    base.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(name()));
    return base;
}

// setlocale returns a pointer to storage that a later call may overwrite, so the name is copied
// into a QByteArray before the locale changes.
ScopedCLocale::ScopedCLocale(const CommaLocale &locale)
    : m_previous(std::setlocale(LC_ALL, nullptr))
{
    // No stored value means LOCPATH was unset, which the destructor must tell apart from set but
    // empty.
    if (qEnvironmentVariableIsSet("LOCPATH"))
        m_previousPath = qgetenv("LOCPATH");
    // The C library looks in LOCPATH whenever a locale is set by name.
    qputenv("LOCPATH", locale.path().toLocal8Bit());
    m_active = std::setlocale(LC_ALL, CommaLocale::name()) != nullptr;
}

ScopedCLocale::~ScopedCLocale()
{
    // The previous locale may have come from the previous LOCPATH.
    if (m_previousPath)
        qputenv("LOCPATH", *m_previousPath);
    else
        qunsetenv("LOCPATH");
    std::setlocale(LC_ALL, m_previous.constData());
}
