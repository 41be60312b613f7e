#include "widgets/external_link.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

bool isExternalLink(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("mailto");
}

bool openExternalLink(const QUrl& url)
{
    return isExternalLink(url) && QDesktopServices::openUrl(url);
}

QString mailtoLinkHtml(const QString& address)
{
    if (address.isEmpty())
        return QString();
    const QUrl target(QStringLiteral("mailto:") + address, QUrl::TolerantMode);
    if (!target.isValid())
        return QString();
    return QStringLiteral("<a href=\"%1\">%2</a>")
        .arg(target.toString(QUrl::FullyEncoded).toHtmlEscaped(), address.toHtmlEscaped());
}
