#include "model/node_info.h"

#include <QHostAddress>

namespace {

constexpr std::int32_t siteConnectedState = 3;

// A host name as DNS spells it: dot-separated labels of letters, digits and inner hyphens.
bool isPlainHostName(const QString& host)
{
    if (host.isEmpty() || host.size() > 253)
        return false;
    const QStringList labels = host.split(QLatin1Char('.'));
    for (const QString& label : labels) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith(QLatin1Char('-')) ||
            label.endsWith(QLatin1Char('-')))
            return false;
        for (const QChar c : label) {
            const bool letterOrDigit = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                                       (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                                       (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
            if (!letterOrDigit && c != QLatin1Char('-'))
                return false;
        }
    }
    return true;
}

// The host text of the URL: an IPv4 address in its canonical form, or a plain host name;
// empty for anything else.
QString usableHost(const QString& text)
{
    QHostAddress address;
    if (address.setAddress(text))
        return address.protocol() == QAbstractSocket::IPv4Protocol && !address.isNull()
                   ? address.toString()
                   : QString();
    return isPlainHostName(text) ? text : QString();
}

} // namespace

bool NodeInfo::setInitialised(bool initialised)
{
    const std::uint32_t before = flags;
    if (initialised)
        flags &= ~Uninitialised;
    else
        flags |= Uninitialised;
    return flags != before;
}

void NodeInfo::clearRemoteSite()
{
    remoteSiteName = QString();
    remoteDeviceId = QString();
    remoteSiteText = QString();
    remoteOnline = 0;
    remoteLastSeen = 0;
    remoteState = 0;
}

Cloud::DeviceStatus NodeInfo::remoteStatusBits() const
{
    Cloud::DeviceStatus status;
    if (!remoteDeviceId.isNull())
        status |= Cloud::DeviceStatusFlag::HasDeviceId;
    if (remoteOnline != 0)
        status |= Cloud::DeviceStatusFlag::RemoteOnline;
    if (cloudState != 0)
        status |= Cloud::DeviceStatusFlag::SiteConnection;
    if (cloudState == siteConnectedState)
        status |= Cloud::DeviceStatusFlag::SiteConnected;
    return status;
}

QUrl NodeInfo::webUrl() const
{
    QString scheme;
    std::uint16_t webPort = 0;
    if (webHttpPort != 0) {
        scheme = QStringLiteral("http");
        webPort = webHttpPort;
    } else if (webHttpsPort != 0) {
        scheme = QStringLiteral("https");
        webPort = webHttpsPort;
    } else {
        return QUrl();
    }
    const bool direct = (flags & DirectNode) != 0;
    const QString host = usableHost(direct ? directAddress : nodeAddress.ip().toString());
    if (host.isEmpty())
        return QUrl();
    QUrl url;
    url.setScheme(scheme);
    url.setHost(host, QUrl::StrictMode);
    url.setPort(webPort);
    url.setPath(QStringLiteral("/"));
    return url.isValid() ? url : QUrl();
}
