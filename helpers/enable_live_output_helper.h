// The two small helpers that the live-output manager runs when the user checks "Live Output" or
// "Highlight" while the project's controller is not ready or not logged in: a start page that
// says what stands in the way, the login page, and a finish page that says the feature is now
// available. They differ only in their texts; the manager switches its mode on when the helper
// is accepted and unchecks its action when it is rejected. Main thread only.
#pragma once

#include "helpers/device_readiness_chain.h"

#include "widgets/util/helper/helper_page.h"
#include "widgets/util/helper/helper_widget.h"

#include "model/node_key.h"

#include <memory>

class LiveOutputManager;
class NodeController;
class NodeLoginPage;
class NodeWatcher;
class QUuid;
class TovikHeaderLabel;

// The start page: valid when the watched controller is local, usable, on the right network and
// firmware and runs the open project; otherwise the header says the first reason.
class EnableLiveModeStartPage : public HelperPage
{
    Q_OBJECT

public:
    EnableLiveModeStartPage(QWidget* helper, NodeWatcher& watcher,
                            const DeviceReadinessChain::Page& texts);
    ~EnableLiveModeStartPage() override;

    bool isValid() const override { return isControllerReady(); }
    bool isControllerReady() const;
    void retranslate() override;
    TovikHeaderLabel* header() const { return m_header; }

    // The watched controller runs the project of the open database.
    static bool isRunningThisProject(const NodeWatcher& watcher);

private:
    void update();

    NodeWatcher& m_watcher;
    DeviceReadinessChain m_chain;
    TovikHeaderLabel* m_header;
};

class EnableLiveOutputStartPage : public EnableLiveModeStartPage
{
    Q_OBJECT

public:
    EnableLiveOutputStartPage(QWidget* helper, NodeWatcher& watcher);
};

class EnablePatchHighlightStartPage : public EnableLiveModeStartPage
{
    Q_OBJECT

public:
    EnablePatchHighlightStartPage(QWidget* helper, NodeWatcher& watcher);
};

// The finish page: the feature is now available, press Finish.
class EnableLiveModeFinishPage : public HelperPage
{
    Q_OBJECT

public:
    EnableLiveModeFinishPage(QWidget* helper, const char* title, const char* description);
    void retranslate() override;
    TovikHeaderLabel* header() const { return m_header; }

private:
    const char* m_title;
    const char* m_description;
    TovikHeaderLabel* m_header;
};

class EnableLiveOutputFinishPage : public EnableLiveModeFinishPage
{
    Q_OBJECT

public:
    explicit EnableLiveOutputFinishPage(QWidget* helper);
};

class EnablePatchHighlightFinishPage : public EnableLiveModeFinishPage
{
    Q_OBJECT

public:
    explicit EnablePatchHighlightFinishPage(QWidget* helper);
};

// What both helpers share: the pages, the navigation and the watcher on the controller.
class EnableLiveModeHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum PageIds : HelperPageId { StartPage = 0, LoginPage = 1, FinishPage = 2 };

    ~EnableLiveModeHelper() override;

    bool start() override;
    bool canFinish() override { return true; }
    void retranslate() override;

    NodeWatcher& watcher() const { return *m_watcher; }
    NodeLoginPage* loginPage() const { return m_loginPage; }
    EnableLiveModeStartPage* startPage() const { return m_startPage; }
    EnableLiveModeFinishPage* finishPage() const { return m_finishPage; }

protected:
    struct Texts
    {
        const char* title;
        const char* loginMessage;
    };

    EnableLiveModeHelper(NodeController& controller, LiveOutputManager& manager,
                         const NodeKey& key, QWidget* parent, const Texts& texts);
    // Builds the pages; the subclasses call it with their own start and finish pages.
    void buildPages(EnableLiveModeStartPage* start, EnableLiveModeFinishPage* finish);
    void onNodeChanged();

private:
    // Page 2 when authenticated, else page 1.
    HelperPageId pageAfterStart() const;

    NodeController& m_controller;
    LiveOutputManager& m_manager;
    Texts m_texts;
    std::unique_ptr<NodeWatcher> m_watcher;
    EnableLiveModeStartPage* m_startPage = nullptr;
    NodeLoginPage* m_loginPage = nullptr;
    EnableLiveModeFinishPage* m_finishPage = nullptr;
};

class EnableLiveOutputHelper : public EnableLiveModeHelper
{
    Q_OBJECT

public:
    EnableLiveOutputHelper(NodeController& controller, LiveOutputManager& manager,
                           const NodeKey& key, QWidget* parent = nullptr);
};

class EnablePatchHighlightHelper : public EnableLiveModeHelper
{
    Q_OBJECT

public:
    EnablePatchHighlightHelper(NodeController& controller, LiveOutputManager& manager,
                               const NodeKey& key, QWidget* parent = nullptr);
};
