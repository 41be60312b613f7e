#include "helpers/help_article_page.h"

#include "widgets/external_link.h"

#include <QFileInfo>
#include <QPalette>
#include <QTextBrowser>
#include <QVBoxLayout>

HelpArticlePage::HelpArticlePage(QWidget* helper)
    : HelperPage(helper), m_browser(new QTextBrowser(this))
{
    m_browser->setFrameShape(QFrame::NoFrame);
    // Links are followed here, so that only web and e-mail addresses leave the program.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    QPalette palette = m_browser->palette();
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Base, QBrush(Qt::transparent));
    m_browser->setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);

    connect(m_browser, &QTextBrowser::historyChanged, this, &HelperPage::historyChanged);
    connect(m_browser, &QTextBrowser::historyChanged, this, &HelperPage::validityChanged);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpArticlePage::onAnchorClicked);
}

QUrl HelpArticlePage::source() const
{
    return m_browser->source();
}

void HelpArticlePage::setSource(const QUrl& source)
{
    // The browser warns about and keeps the old text for a page it cannot read.
    if (source.isLocalFile() && !QFileInfo(source.toLocalFile()).isFile()) {
        m_browser->clear();
        return;
    }
    m_browser->setSource(source);
}

void HelpArticlePage::clearHistory()
{
    m_browser->clearHistory();
}

bool HelpArticlePage::handlesNext() const
{
    return m_browser->isForwardAvailable();
}

bool HelpArticlePage::handlesBack() const
{
    return m_browser->isBackwardAvailable();
}

void HelpArticlePage::next()
{
    m_browser->forward();
}

void HelpArticlePage::back()
{
    m_browser->backward();
}

HelperNavigationMask HelpArticlePage::defaultNavigation() const
{
    HelperNavigationMask mask;
    if (m_browser->isBackwardAvailable())
        mask |= HelperNavigation::Back;
    if (m_browser->isForwardAvailable())
        mask |= HelperNavigation::Next;
    return mask;
}

void HelpArticlePage::onAnchorClicked(const QUrl& url)
{
    if (isExternalLink(url)) {
        openExternalLink(url);
        return;
    }
    const QString scheme = url.scheme().toLower();
    if (url.isLocalFile() || scheme.isEmpty() || scheme == QLatin1String("qrc"))
        setSource(url);
}
