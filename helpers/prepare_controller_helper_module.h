// The run of helper pages that makes a controller usable before it is assigned to a project or
// receives one: a checklist of what it needs, then in turn its security initialised, its
// network settings fixed and its firmware reloaded, each with the login it needs and a wait
// until the controller answers again, and back to the checklist between the steps. The owning
// helper shows the first page, decides what its Next or Finish does once the controller is
// ready, and re-checks `isReady` on `validityChanged`.
#pragma once

#include "widgets/util/helper/helper_module.h"

#include "helpers/predicate.h"

#include <functional>
#include <memory>

class ConfigureDeviceNetworkPage;
class ConfigureNodeChecklistPage;
class NodeConfigurationChecklist;
class NodeController;
class NodeEditor;
class NodeKey;
class NodeLoginPage;
class ReloadFirmwarePage;
class SecurityInitialisationPage;
class WaitForPredicatePage;

class PrepareControllerHelperModule : public HelperModule
{
    Q_OBJECT

public:
    // The module's page keys.
    enum PageKey {
        ChecklistPage = 0,
        SecurityPage = 1,
        SecurityWaitPage = 2,
        LoginPage = 3,
        NetworkPage = 4,
        NetworkWaitPage = 5,
        FirmwarePage = 6,
        RebootWaitPage = 7
    };

    PrepareControllerHelperModule(HelperWidget* helper, NodeController& controller);
    ~PrepareControllerHelperModule() override;

    void setNodeKey(const NodeKey& key);
    // Nothing left to do, no controller, or one known only through the remote site.
    bool isReady() const;
    void start();

    void setFirstPageButtonMask(HelperNavigationMask mask);
    void setFirstPageNextHandler(std::function<void()> handler);
    void setFirstPageFinishHandler(std::function<bool()> handler);

    void retranslate();

    // True once the controller has been heard from (a beacon or a status reply) after the moment
    // the predicate was made.
    std::unique_ptr<Predicate::AbstractPredicate> makeWaitForConfigReplyPredicate() const;

    NodeEditor& editor() const { return *m_editor; }
    NodeConfigurationChecklist& checklist() const { return *m_checklist; }
    ConfigureNodeChecklistPage* checklistPage() const { return m_checklistPage; }
    SecurityInitialisationPage* securityPage() const { return m_securityPage; }
    NodeLoginPage* loginPage() const { return m_loginPage; }
    ConfigureDeviceNetworkPage* networkPage() const { return m_networkPage; }
    ReloadFirmwarePage* firmwarePage() const { return m_firmwarePage; }
    WaitForPredicatePage* waitPage(int key) const;

signals:
    void validityChanged();

private:
    void createPages(NodeController& controller);
    WaitForPredicatePage* addWaitPage(int key);
    void runCurrentStep();
    // Shows a step's page, through the login page when the step needs one and the connection
    // is not authenticated.
    void runAuthenticatedStep(std::uint32_t step, int key);
    void updateLoginMessage();
    void onFirmwareReloaded();
    bool backToChecklist();

    NodeEditor* m_editor;
    NodeConfigurationChecklist* m_checklist;
    ConfigureNodeChecklistPage* m_checklistPage = nullptr;
    SecurityInitialisationPage* m_securityPage = nullptr;
    NodeLoginPage* m_loginPage = nullptr;
    ConfigureDeviceNetworkPage* m_networkPage = nullptr;
    ReloadFirmwarePage* m_firmwarePage = nullptr;
    WaitForPredicatePage* m_securityWait = nullptr;
    WaitForPredicatePage* m_networkWait = nullptr;
    WaitForPredicatePage* m_rebootWait = nullptr;
};
