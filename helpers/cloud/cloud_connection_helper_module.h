// The remote-site connection steps as a module of any helper: the configurator with the summary,
// portal, login, waiting and site pages, each shown for the configurator's state. The hosting
// helper decides what "Commit" on the summary does (commit handler) and what Cancel there does
// (discard handler); Cancel on an inner page only drops the running step sequence.
#pragma once

#include "widgets/util/helper/helper_module.h"

#include <functional>
#include <memory>

class CloudConnection;
class CloudConnectionConfigurator;
class CloudLoginPage;
class ConfigureCloudConnectionPage;
class SelectCloudPortalPage;
class SelectCloudSitePage;
class TovikAppEngine;
class WaitForPredicatePage;

class CloudConnectionHelperModule : public HelperModule
{
    Q_OBJECT
public:
    enum PageKey { SummaryPage = 0, PortalPage = 1, LoginPage = 2, WaitPage = 3, SitePage = 4 };

    CloudConnectionHelperModule(HelperWidget* helper, TovikAppEngine& engine);
    ~CloudConnectionHelperModule() override;

    // Edits a clone of the connection (an empty new one for none) and shows the summary.
    void start(const std::shared_ptr<const CloudConnection>& connection);
    void setCommitHandler(std::function<bool()> handler);
    void setDiscardHandler(std::function<bool()> handler);
    // What a commit handler stores.
    const std::shared_ptr<CloudConnection>& connection() const;

    void retranslate();

    CloudConnectionConfigurator& configurator() const { return *m_configurator; }
    ConfigureCloudConnectionPage* summaryPage() const { return m_summaryPage; }
    SelectCloudPortalPage* portalPage() const { return m_portalPage; }
    CloudLoginPage* loginPage() const { return m_loginPage; }
    WaitForPredicatePage* waitPage() const { return m_waitPage; }
    SelectCloudSitePage* sitePage() const { return m_sitePage; }

private:
    void createPages();
    void followState(int state);
    bool cancelSequence();

    CloudConnectionConfigurator* m_configurator;
    ConfigureCloudConnectionPage* m_summaryPage = nullptr;
    SelectCloudPortalPage* m_portalPage = nullptr;
    CloudLoginPage* m_loginPage = nullptr;
    WaitForPredicatePage* m_waitPage = nullptr;
    SelectCloudSitePage* m_sitePage = nullptr;
    std::function<bool()> m_commitHandler;
    std::function<bool()> m_discardHandler;
};
