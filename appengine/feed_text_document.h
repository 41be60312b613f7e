// A rich-text document for the HTML of the release feed (release notes, message bodies): it
// never loads a resource the HTML names (no remote images, no local files), so showing a feed
// text sends no request and reads nothing. Links open in the desktop browser only when they are
// web links.
#pragma once

#include <QTextDocument>
#include <QUrl>

class FeedTextDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit FeedTextDocument(const QString& html = QString(), QObject* parent = nullptr);

    // Whether the link may be opened: an http or https address.
    static bool isOpenableLink(const QUrl& link);
    // Opens a web link in the desktop browser; false (and nothing opened) for any other link.
    static bool openLink(const QUrl& link);

protected:
    // Every resource of the HTML stays unloaded.
    QVariant loadResource(int type, const QUrl& name) override;
};
