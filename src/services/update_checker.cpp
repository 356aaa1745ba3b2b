/*
 * Asks the service once for the newest version and publishes it when it is newer than the running
 * one. checkUpgradeVersion() sends the request and passes the response to handle(), which checks
 * it, logs one line for an answer that arrived and sets the result only for a newer version. A
 * failed or unusable answer leaves the result as it was. Each path through handle() ends with
 * finished().
 */
#include "services/update_checker.h"

#include "model/app_info.h"
#include "services/log.h"
#include "services/service_config.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

namespace {
// The banner shows the version and a log line quotes the answer: both stay one short line.
constexpr qsizetype maxVersionLength = 32;
constexpr qsizetype maxLoggedAnswer = 200;

QString shortened(const QString &text)
{
    return text.size() <= maxLoggedAnswer ? text : text.left(maxLoggedAnswer) + QStringLiteral("…");
}
} // namespace

UpdateChecker::UpdateChecker(QObject *parent)
    : QObject(parent)
{ }

UpdateChecker &UpdateChecker::instance()
{
    static UpdateChecker c(nullptr);
    return c;
}

UpdateChecker *UpdateChecker::create(QQmlEngine *, QJSEngine *)
{
    // The instance is a function-local static, so the QML engine must not delete it.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

QString UpdateChecker::versionToComparableString(const QString &version)
{
    // "1.10.2" becomes "001010002" and "1.9.0" becomes "001009000", so 10 sorts after 9. A piece
    // longer than three characters is kept whole.
    QString out;
    const QStringList pieces = version.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    for (const QString &piece : pieces)
        out += piece.rightJustified(3, QLatin1Char('0'));
    return out;
}

bool UpdateChecker::isShortDottedNumber(const QString &version)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    // The length is tested first, so the pattern never runs on a long text. "1..2" and "1." do not
    // match.
    return version.size() <= maxVersionLength && pattern.match(version).hasMatch();
}

// Equal versions are not newer, but "1.2.0" is newer than "1.2", as "001002" is a prefix of
// "001002000".
bool UpdateChecker::isNewerVersion(const QString &candidate, const QString &current)
{
    // QString's operator< compares UTF-16 code units, and a prefix is the smaller.
    return versionToComparableString(current) < versionToComparableString(candidate);
}

void UpdateChecker::checkUpgradeVersion()
{
    if (m_started)
        return;
    // Set before the request goes out, so a second call does nothing while the first is pending,
    // nor after it has failed.
    m_started = true;
    Q_EMIT startedChanged();
    HttpJsonClient::get(ServiceConfig::instance().versionUrl(), this,
        [this](const HttpJsonResponse &response) { handle(response); });
}

void UpdateChecker::reset()
{
    m_started = false;
    m_updateAvailable = false;
    m_updateVersion.clear();
    m_updateUrl.clear();
    Q_EMIT startedChanged();
    Q_EMIT updateChanged();
}

void UpdateChecker::handle(const HttpJsonResponse &response)
{
    // The client has already logged a failed request.
    if (!response.ok) {
        Q_EMIT finished();
        return;
    }
    const std::optional<QJsonValue> value
        = response.decoded ? std::optional<QJsonValue>(response.json) : HttpJsonClient::decode(response.text);
    // A body that is no object gives an empty one here, so both lookups are undefined and the
    // checks below name the problem. The test for a missing value must stay first there, as the
    // next one dereferences it.
    const QJsonValue version = value ? value->toObject().value(QStringLiteral("version")) : QJsonValue();
    const QJsonValue url = value ? value->toObject().value(QStringLiteral("url")) : QJsonValue();
    QString problem;
    if (!value)
        problem = QStringLiteral("the body is not JSON");
    else if (!value->isObject() || !version.isString())
        problem = QStringLiteral("no string \"version\" in");
    else if (!isShortDottedNumber(version.toString()))
        problem = QStringLiteral("\"version\" is not a short dotted number in");
    else if (!url.isUndefined() && !url.isString())
        problem = QStringLiteral("\"url\" is not a string in");

    // One line per response: what arrived, and why it was not used.
    if (!problem.isEmpty()) {
        qCDebug(lcServices).noquote() << "update check failed:" << problem
                                      << shortened(value ? HttpJsonClient::encode(*value) : response.text);
        Q_EMIT finished();
        return;
    }
    qCDebug(lcServices).noquote() << "update check:" << shortened(HttpJsonClient::encode(*value));
    // The same or an older version is a valid answer that changes nothing.
    if (isNewerVersion(version.toString(), AppInfo::appVersion())) {
        m_updateAvailable = true;
        m_updateVersion = version.toString();
        // An absent "url" was let through above and becomes an empty string; a JSON null was
        // refused. The three fields are set before their shared signal, so a handler reads a
        // matching set.
        m_updateUrl = url.toString();
        Q_EMIT updateChanged();
    }
    Q_EMIT finished();
}
