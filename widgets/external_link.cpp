#include "widgets/external_link.h"

#include <QDesktopServices>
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
