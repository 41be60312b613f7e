#include "appengine/feed_text_document.h"

#include <QDesktopServices>

FeedTextDocument::FeedTextDocument(const QString& html, QObject* parent) : QTextDocument(parent)
{
    if (!html.isEmpty())
        setHtml(html);
}

bool FeedTextDocument::isOpenableLink(const QUrl& link)
{
    const QString scheme = link.scheme().toLower();
    return link.isValid() && !link.host().isEmpty() &&
           (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

bool FeedTextDocument::openLink(const QUrl& link)
{
    return isOpenableLink(link) && QDesktopServices::openUrl(link);
}

QVariant FeedTextDocument::loadResource(int, const QUrl&)
{
    return QVariant();
}
