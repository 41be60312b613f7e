#include "helpers/software_release_details_page.h"

#include "widgets/theme_fonts.h"

#include "appengine/feed_text_document.h"
#include "appengine/online_notification_monitor.h"

#include <QLabel>
#include <QPalette>
#include <QUrl>
#include <QVBoxLayout>

ReleaseNotesBrowser::ReleaseNotesBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setDocument(new FeedTextDocument(QString(), this));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setSearchPaths({});
}

QVariant ReleaseNotesBrowser::loadResource(int, const QUrl&)
{
    return QVariant();
}

SoftwareReleaseDetailsPage::SoftwareReleaseDetailsPage(QWidget* helper,
                                                       const OnlineNotificationMonitor& monitor)
    : HelperPage(helper), m_monitor(monitor)
{
    m_titleLabel = new QLabel(this);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setWordWrap(true);

    m_downloadHeading = new QLabel(this);
    m_downloadHeading->setTextFormat(Qt::PlainText);

    m_linkLabel = new QLabel(this);
    m_linkLabel->setTextFormat(Qt::RichText);
    m_linkLabel->setOpenExternalLinks(true);
    m_linkLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);

    m_notesHeading = new QLabel(this);
    m_notesHeading->setTextFormat(Qt::PlainText);

    m_notesBrowser = new ReleaseNotesBrowser(this);
    m_notesBrowser->setFrameShape(QFrame::NoFrame);
    // A clicked web link opens in the user's browser; any other link does nothing.
    connect(m_notesBrowser, &QTextBrowser::anchorClicked, this,
            [](const QUrl& address) { FeedTextDocument::openLink(address); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_downloadHeading);
    layout->addWidget(m_linkLabel);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_notesHeading);
    layout->addWidget(m_notesBrowser, 1);

    applyStyle();
}

void SoftwareReleaseDetailsPage::setVersion(const SoftwareVersion& version)
{
    m_version = version;
    updateTitle();
    m_notesBrowser->setHtml(m_monitor.releaseNotes(version));
    m_linkLabel->setText(downloadLinkHtml(m_monitor.downloadPage(version)));
}

QString SoftwareReleaseDetailsPage::downloadLinkHtml(const QUrl& address)
{
    if (address.isEmpty())
        return QString();
    const QString visible = address.toString().toHtmlEscaped();
    if (!FeedTextDocument::isOpenableLink(address))
        return visible;
    const QString target = address.toString(QUrl::FullyEncoded).toHtmlEscaped();
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(target, visible);
}

void SoftwareReleaseDetailsPage::retranslate()
{
    updateTitle();
    m_downloadHeading->setText(tr("Download"));
    m_notesHeading->setText(tr("Release notes"));
}

void SoftwareReleaseDetailsPage::updateStyle()
{
    applyStyle();
}

void SoftwareReleaseDetailsPage::updateTitle()
{
    m_titleLabel->setText(
        tr("%1 is available to download").arg(SoftwareVersion::toString(m_version)));
}

void SoftwareReleaseDetailsPage::applyStyle()
{
    m_titleLabel->setFont(titleFont());
    m_downloadHeading->setFont(headingFont());
    m_notesHeading->setFont(headingFont());
    // The notes lie on the page's own background.
    QPalette palette = m_notesBrowser->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive,
                                             QPalette::Disabled})
        palette.setColor(group, QPalette::Base, Qt::transparent);
    m_notesBrowser->setPalette(palette);
}
