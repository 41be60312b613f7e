// The page of one message of the release feed: the message's title and subtitle in the header
// over its HTML body. The page is its own document source and is reused for every message opened
// in the same helper. The body comes from the feed, so it loads no resource it names and only
// web links open (in the desktop browser); the view follows no link itself.
#pragma once

#include "helpers/helper_document_page.h"

#include "widgets/util/abstract_document_provider.h"

class FeedTextDocument;
class ReleaseMessageAnnouncement;

class ReleaseMessagePage : public HelperDocumentPage, public AbstractDocumentProvider
{
    Q_OBJECT

public:
    explicit ReleaseMessagePage(QWidget* helper);
    ~ReleaseMessagePage() override;

    // Shows the announcement's message (nothing for null); the same announcement again changes
    // nothing. The announcement must outlive the page or be replaced first.
    void setAnnouncement(ReleaseMessageAnnouncement* announcement);
    ReleaseMessageAnnouncement* announcement() const { return m_announcement; }

    // The announcement's title and subtitle, empty without one.
    QString title() const override;
    QString description() const override;
    QTextDocument* document() override;
    bool isAvailable() const override;
    // The body is set with the announcement; nothing to load.
    void load(QTextDocument* document) override;

private:
    FeedTextDocument* m_document;
    ReleaseMessageAnnouncement* m_announcement = nullptr;
};
