/*
 * Holds the web addresses the program uses and builds request URLs and the mail link from them.
 * One shared instance starts from the defaults, which the setters can replace. The request URLs go
 * through endpoint(), which joins the current base with a path and query on each call, so a new
 * base applies from the next request on.
 */
#include "services/service_config.h"

#include "util/web_url.h"

// The maker's real host is not known here; the .example domain can never resolve to
// someone else's server, and --service-base / GLYPHWICK_SERVICE_BASE replace it.
const QString ServiceConfig::defaultServiceBase = QStringLiteral("https://apps.marrowlight.example");
const QString ServiceConfig::defaultHomePage = QStringLiteral("https://marrowlight.example/");
const QString ServiceConfig::defaultContactMail = QStringLiteral("apps@marrowlight.example");

// Copies the constants above, so instance() must not be called from another file's static
// initialiser that may run before them.
ServiceConfig::ServiceConfig()
    : m_serviceBase(defaultServiceBase)
    , m_homePageUrl(defaultHomePage)
    , m_contactMail(defaultContactMail)
{ }

ServiceConfig &ServiceConfig::instance()
{
    static ServiceConfig c;
    return c;
}

ServiceConfig *ServiceConfig::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

bool ServiceConfig::setServiceBase(const QUrl &base)
{
    // A refused base leaves the earlier one in place.
    if (!isWebUrl(base))
        return false;
    m_serviceBase = base;
    return true;
}

void ServiceConfig::setHomePageUrl(const QString &url)
{
    // Emitted even when the value is the same; both setters share the one signal.
    m_homePageUrl = url;
    Q_EMIT changed();
}

void ServiceConfig::setContactMail(const QString &mail)
{
    m_contactMail = mail;
    Q_EMIT changed();
}

QString ServiceConfig::platformName()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#else
    // Any system other than Windows and macOS is reported under this name.
    return QStringLiteral("linux");
#endif
}

QString ServiceConfig::platformCode()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("win");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("mac");
#else
    return QStringLiteral("lin");
#endif
}

QUrl ServiceConfig::endpoint(const QString &path, const QString &query) const
{
    // A base with a path prefix ("http://host/prefix/") keeps its prefix.
    QUrl url = m_serviceBase;
    QString prefix = url.path();
    // The path passed in starts with a slash, so trailing ones go first: "/prefix/" and
    // "/otherapps/info.php" give "/prefix/otherapps/info.php", and a bare "/" becomes empty.
    while (prefix.endsWith(QLatin1Char('/')))
        prefix.chop(1);
    url.setPath(prefix + path);
    // Replaces any query the base carried; its fragment is dropped next.
    url.setQuery(query);
    url.setFragment(QString());
    return url;
}

QUrl ServiceConfig::versionUrl() const
{
    return endpoint(QStringLiteral("/glyphwick/version.php"), QStringLiteral("os=") + platformName());
}

QUrl ServiceConfig::otherAppsUrl(const QString &appVersion) const
{
    return endpoint(QStringLiteral("/otherapps/info.php"),
        QStringLiteral("app=gwk&o=") + platformCode() + QStringLiteral("&v=") + appVersion);
}

QString ServiceConfig::developerMailLink(const QString &appVersion) const
{
    // The spaces are written as %20 by hand because the link is put together as a plain string.
    return QStringLiteral("mailto:") + m_contactMail + QStringLiteral("?subject=Glyphwick%20") + appVersion
        + QStringLiteral("%20") + platformName();
}
