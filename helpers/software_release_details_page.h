// One newer release: its title, its download address as a link and its release notes. The notes
// come from the release feed, so the browser that shows them follows no link itself and loads no
// resource (no local files, no images): a clicked web link opens in the user's browser, any
// other link does nothing. Likewise only web addresses become a clickable download link.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include "zelkor_core/software_version.h"

#include <QTextBrowser>

class OnlineNotificationMonitor;
class QLabel;
class QUrl;

// The notes browser: its document is a feed text document, and the browser itself loads no
// resource either (no local files, no images, no search paths) and follows no link.
class ReleaseNotesBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit ReleaseNotesBrowser(QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;
};

class SoftwareReleaseDetailsPage : public HelperPage
{
    Q_OBJECT

public:
    SoftwareReleaseDetailsPage(QWidget* helper, const OnlineNotificationMonitor& monitor);

    // Shows the version: title, its download address and its release notes from the monitor
    // (both empty when the feed has no entry for it).
    void setVersion(const SoftwareVersion& version);
    const SoftwareVersion& version() const { return m_version; }

    // The link label's rich text for an address: an anchor for a web address (target fully
    // encoded, visible text escaped), the escaped address as plain text for any other, empty
    // for none.
    static QString downloadLinkHtml(const QUrl& address);

    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* downloadHeading() const { return m_downloadHeading; }
    QLabel* linkLabel() const { return m_linkLabel; }
    QLabel* notesHeading() const { return m_notesHeading; }
    QTextBrowser* notesBrowser() const { return m_notesBrowser; }

    void retranslate() override;
    void updateStyle() override;

private:
    void updateTitle();
    void applyStyle();

    const OnlineNotificationMonitor& m_monitor;
    SoftwareVersion m_version;
    QLabel* m_titleLabel;
    QLabel* m_downloadHeading;
    QLabel* m_linkLabel;
    QLabel* m_notesHeading;
    ReleaseNotesBrowser* m_notesBrowser;
};
