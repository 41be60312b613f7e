// The help centre: a home page with two cards (the documentation, the walkthroughs) and a contact
// line, the local documentation in an article page whose history the Back and Next buttons
// browse, and the list of walkthroughs. Choosing an available walkthrough closes the help centre
// and starts it. Opened modally by the engine's help service (F1).
#pragma once

#include "helpers/help_center_actions.h"

#include "widgets/util/helper/helper_widget.h"

#include <QUrl>
#include <QUuid>

class HelpArticlePage;
class HelpCenterHomePage;
class TovikAppEngine;
class WalkthroughsPage;

class HelpCenterHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum PageIds { HomePageId = 0, ArticlePageId = 1, WalkthroughsPageId = 2 };

    explicit HelpCenterHelper(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~HelpCenterHelper() override;

    // Builds a help centre without parent and runs it modally; a non-empty article address
    // opens on that article with Back leading to the home page. The dialog's result.
    static int run(TovikAppEngine& engine, const QUrl& article);

    // The documentation start page, "help/Default.htm" among the application's resources.
    static QUrl documentationStartPage();

    HelpCenterActions& actions() { return m_actions; }
    HelpCenterHomePage* homePage() const { return m_homePage; }
    HelpArticlePage* articlePage() const { return m_articlePage; }
    WalkthroughsPage* walkthroughsPage() const { return m_walkthroughsPage; }

    void retranslate() override;
    // Opens the start page when no article was set; always true.
    bool start() override;

private:
    void browse();
    void onWalkthroughActivated(const QUuid& id);

    TovikAppEngine* m_engine;
    HelpCenterActions m_actions;
    HelpCenterHomePage* m_homePage;
    HelpArticlePage* m_articlePage;
    WalkthroughsPage* m_walkthroughsPage;
};
