#include "helpers/help_center_helper.h"

#include "helpers/help_article_page.h"
#include "helpers/help_center_home_page.h"
#include "helpers/walkthrough_list.h"
#include "helpers/walkthroughs_page.h"

#include "appengine/help_center.h"
#include "appengine/start_walkthrough_event.h"
#include "appengine/tovik_app_engine.h"

#include <QAction>
#include <QCoreApplication>

HelpCenterHelper::HelpCenterHelper(TovikAppEngine& engine, QWidget* parent)
    : HelperWidget(parent), m_engine(&engine), m_actions(this)
{
    m_homePage = new HelpCenterHomePage(this, m_actions);
    m_homePage->setButtonMask(HelperNavigation::Finish);
    addPage(HomePageId, m_homePage);

    m_articlePage = new HelpArticlePage(this);
    m_articlePage->setButtonMask(HelperNavigation::Back | HelperNavigation::Finish |
                                 HelperNavigation::Home);
    addPage(ArticlePageId, m_articlePage);

    TovikAppEngine* owner = m_engine;
    m_walkthroughsPage =
        new WalkthroughsPage(this, engine, createWalkthroughListModel(engine, this),
                             [owner] { resetShownWalkthroughs(*owner); });
    m_walkthroughsPage->setButtonMask(HelperNavigation::Back | HelperNavigation::Finish);
    addPage(WalkthroughsPageId, m_walkthroughsPage);

    connect(m_actions.browseAction(), &QAction::triggered, this, &HelpCenterHelper::browse);
    connect(m_actions.walkthroughsAction(), &QAction::triggered, this,
            [this] { showPage(WalkthroughsPageId); });
    connect(m_walkthroughsPage, &WalkthroughsPage::walkthroughActivated, this,
            &HelpCenterHelper::onWalkthroughActivated);
}

HelpCenterHelper::~HelpCenterHelper() = default;

int HelpCenterHelper::run(TovikAppEngine& engine, const QUrl& article)
{
    HelpCenterHelper helper(engine, nullptr);
    if (!article.isEmpty()) {
        helper.articlePage()->setSource(article);
        // Back passes pages that were never shown: the home page is entered first, so that
        // Back from the article leads to it.
        helper.showFirstPage();
        helper.showPages({HomePageId, ArticlePageId});
    }
    return helper.exec();
}

QUrl HelpCenterHelper::documentationStartPage()
{
    return HelpCenter::homePageUrl();
}

void HelpCenterHelper::retranslate()
{
    setTitle(tr("Help Center"));
    m_actions.retranslate();
    HelperWidget::retranslate();
}

bool HelpCenterHelper::start()
{
    if (m_articlePage->source().isEmpty()) {
        m_articlePage->setSource(documentationStartPage());
        m_articlePage->clearHistory();
    }
    return true;
}

void HelpCenterHelper::browse()
{
    m_articlePage->setSource(documentationStartPage());
    m_articlePage->clearHistory();
    showPage(ArticlePageId);
}

void HelpCenterHelper::onWalkthroughActivated(const QUuid& id)
{
    QCoreApplication::postEvent(m_engine, new StartWalkthroughEvent(id));
    accept();
}
