// "Select a Tessaro Control": binds a controller found on the network (or by address) to the
// project's controller, replacing the one it holds. It offers finding a controller by address,
// preparing a controller that is not ready, and unpatching universes when the chosen
// controller cannot carry the project's patched channels; Finish ("Commit") makes every edit of
// its run one undo step. Opened from "Change controller..." and, with a welcome page, from the
// patch view before a discovery.
#pragma once

#include "widgets/util/helper/helper_widget.h"

#include "model/node_key.h"

#include <memory>

class AssignControllerHelperModel;
class AssignControllerHelperPage;
class CloudConnectionHelperModule;
class FindDevicePage;
class HelperInfoPage;
class PrepareControllerHelperModule;
class TovikAppEngine;
class ValidatePatchHelperPage;

class AssignControllerHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId { WelcomePage = 0, SelectPage = 1, FindPage = 2, ValidatePage = 3 };

    AssignControllerHelper(TovikAppEngine& engine, QWidget* parent);
    ~AssignControllerHelper() override;

    void setWelcomeText(const QString& title, const QString& description);

    void retranslate() override;
    bool start() override;
    HelperNavigationMask enabledNavigation() const override;
    bool canFinish() override;

    AssignControllerHelperModel& model() const { return *m_model; }
    AssignControllerHelperPage* selectPage() const { return m_selectPage; }
    FindDevicePage* findPage() const { return m_findPage; }
    ValidatePatchHelperPage* validatePage() const { return m_validatePage; }
    PrepareControllerHelperModule* preparation() const { return m_preparation; }
    // The remote-site steps of the select page's remote-site card.
    CloudConnectionHelperModule* cloudModule() const { return m_cloudModule; }

private:
    void createPages();
    void createSelectControllerPage();
    void createFindControllerPage();
    void createPrepareControllerModule();
    void createCloudConnectionModule();
    void createValidatePatchPage();
    void chooseDevice(const NodeKey& key);
    void prepareDevice(const NodeKey& key);
    void updateSelectPageButtons();
    void updatePreparationButtons();

    TovikAppEngine& m_engine;
    std::unique_ptr<AssignControllerHelperModel> m_model;
    AssignControllerHelperPage* m_selectPage = nullptr;
    FindDevicePage* m_findPage = nullptr;
    PrepareControllerHelperModule* m_preparation = nullptr;
    CloudConnectionHelperModule* m_cloudModule = nullptr;
    ValidatePatchHelperPage* m_validatePage = nullptr;
    HelperInfoPage* m_welcomePage = nullptr;
};
