#include "helpers/assign_controller_helper.h"

#include "helpers/assign_controller_helper_model.h"
#include "helpers/assign_controller_helper_page.h"
#include "helpers/checked_device_item_delegate.h"
#include "helpers/cloud/cloud_connection_helper_module.h"
#include "helpers/find_device_page.h"
#include "helpers/prepare_controller_helper_module.h"
#include "helpers/validate_patch_helper_page.h"

#include "network/node_controller_service.h"

#include "model/cloud_connection.h"

#include "widgets/util/helper/helper_info_page.h"
#include "widgets/util/helper/helper_undo_manager.h"
#include "widgets/util/product_constants.h"

#include "appengine/tovik_app_engine.h"

#include <QCoreApplication>
#include <QUndoStack>

namespace {

HelperNavigationMask buttons(int bits)
{
    return HelperNavigationMask(bits);
}

} // namespace

AssignControllerHelper::AssignControllerHelper(TovikAppEngine& engine, QWidget* parent)
    : HelperWidget(parent, std::make_unique<HelperUndoManager>(engine)), m_engine(engine),
      m_model(std::make_unique<AssignControllerHelperModel>(engine))
{
    createPages();
    updateSelectPageButtons();
    updatePreparationButtons();
}

AssignControllerHelper::~AssignControllerHelper() = default;

void AssignControllerHelper::setWelcomeText(const QString& title, const QString& description)
{
    if (!m_welcomePage) {
        m_welcomePage = new HelperInfoPage(this);
        m_welcomePage->setButtonMask(buttons(10));
        m_welcomePage->setNextHandler([this] { showPage(SelectPage); });
        addPage(WelcomePage, m_welcomePage);
    }
    m_welcomePage->setTitle(title);
    m_welcomePage->setDescription(description);
}

void AssignControllerHelper::createPages()
{
    createSelectControllerPage();
    createFindControllerPage();
    createPrepareControllerModule();
    createCloudConnectionModule();
    createValidatePatchPage();
    if (HelperUndoManager* scope = undoManager())
        connect(&scope->undoStack(), &QUndoStack::indexChanged, this,
                &HelperWidget::validityChanged);
}

void AssignControllerHelper::createSelectControllerPage()
{
    m_selectPage = new AssignControllerHelperPage(this, *m_model);
    addPage(SelectPage, m_selectPage);
    m_selectPage->setNextHandler([this] { showPage(ValidatePage); });
    m_selectPage->delegate()->configurable = true;
    m_selectPage->enableFindDevice();
    connect(m_selectPage, &DiscoveredDeviceHelperPage::deviceChanged, this,
            &AssignControllerHelper::chooseDevice);
    connect(m_selectPage, &DiscoveredDeviceHelperPage::findDeviceRequested, this,
            [this] { showPage(FindPage); });
    connect(m_selectPage, &DiscoveredDeviceHelperPage::deviceConfigurationRequested, this,
            &AssignControllerHelper::prepareDevice);
}

// The select page's remote-site card runs the remote-site steps on the model's connection; a
// commit stores their connection in the project (inside the helper's undo scope) and both ends
// return to the select page.
void AssignControllerHelper::createCloudConnectionModule()
{
    m_selectPage->setCloudConnection(m_model->cloudConnection());
    connect(m_model.get(), &AssignControllerHelperModel::cloudConnectionChanged, m_selectPage,
            &DiscoveredControllerHelperPage::setCloudConnection);
    m_cloudModule = new CloudConnectionHelperModule(this, m_engine);
    connect(m_selectPage, &DiscoveredControllerHelperPage::cloudConfigurationRequested, this,
            [this] { m_cloudModule->start(m_model->cloudConnection()); });
    m_cloudModule->setCommitHandler([this] {
        m_model->commitCloudConnection(
            std::shared_ptr<CloudConnection>(m_cloudModule->connection()->clone()));
        goBackToPage(SelectPage);
        updateSelectPageButtons();
        return false;
    });
    m_cloudModule->setDiscardHandler([this] {
        goBackToPage(SelectPage);
        return false;
    });
}

void AssignControllerHelper::createFindControllerPage()
{
    m_findPage = new FindDevicePage(this, m_engine);
    m_findPage->setButtonMask(buttons(12));
    m_findPage->setFinishHandler([this] {
        goBackToPage(SelectPage);
        updateSelectPageButtons();
        return false;
    });
    m_findPage->setCancelHandler([this] {
        if (!m_findPage->hasEdits() || confirmDiscardChanges(this))
            goBackToPage(SelectPage);
        return false;
    });
    addPage(FindPage, m_findPage);
}

void AssignControllerHelper::createPrepareControllerModule()
{
    NodeController* nodes = engineNodeController(m_engine);
    if (!nodes)
        return;
    m_preparation = new PrepareControllerHelperModule(this, *nodes);
    connect(m_preparation, &PrepareControllerHelperModule::validityChanged, this, [this] {
        updatePreparationButtons();
        updateSelectPageButtons();
        emit validityChanged();
    });
    m_preparation->setFirstPageFinishHandler([this] {
        goBackToPage(SelectPage);
        return false;
    });
}

void AssignControllerHelper::createValidatePatchPage()
{
    m_validatePage = new ValidatePatchHelperPage(this, m_engine, *m_model);
    m_validatePage->setButtonMask(buttons(13));
    addPage(ValidatePage, m_validatePage);
}

void AssignControllerHelper::chooseDevice(const NodeKey& key)
{
    m_model->setNodeKey(key);
    updateSelectPageButtons();
    emit validityChanged();
}

void AssignControllerHelper::prepareDevice(const NodeKey& key)
{
    if (!m_preparation)
        return;
    m_preparation->setNodeKey(key);
    updatePreparationButtons();
    m_preparation->start();
}

void AssignControllerHelper::updateSelectPageButtons()
{
    const bool finishes = !m_model->hasNodeKey() || !m_model->hasExcessChannels();
    m_selectPage->setButtonMask(buttons(finishes ? 12 : 10));
}

void AssignControllerHelper::updatePreparationButtons()
{
    if (m_preparation)
        m_preparation->setFirstPageButtonMask(buttons(m_preparation->isReady() ? 12 : 9));
}

bool AssignControllerHelper::start()
{
    showPage(m_welcomePage ? WelcomePage : SelectPage);
    return true;
}

HelperNavigationMask AssignControllerHelper::enabledNavigation() const
{
    const HelperPage* current = getCurrentPage();
    if (current != m_selectPage)
        return HelperNavigation::Next | HelperNavigation::Finish;
    const HelperUndoManager* scope = undoManager();
    if (m_model->isModified() || (scope && scope->canUndo()))
        return HelperNavigation::Next | HelperNavigation::Finish;
    return {};
}

bool AssignControllerHelper::canFinish()
{
    if (m_model->hasNodeKey() && !m_model->canAssign()) {
        execNotice(
            this,
            tr("The selected %1 can't be assigned.").arg(ProductConstants::controllerProductName),
            tr("The device requires configuration."), tr("Ok"));
        return false;
    }
    if (m_model->commit())
        return true;
    const HelperUndoManager* scope = undoManager();
    return scope && scope->canUndo();
}

void AssignControllerHelper::retranslate()
{
    setTitle(tr("Select a %1").arg(ProductConstants::controllerProductName));
    // The one step of the run reads as the assignment it makes.
    if (HelperUndoManager* scope = undoManager())
        scope->setText(QCoreApplication::translate("QObject", "Set Controller Serial Number"));
    m_selectPage->setFinishButtonText(tr("Commit"));
    m_validatePage->setFinishButtonText(tr("Commit"));
    if (m_preparation)
        m_preparation->retranslate();
    if (m_cloudModule)
        m_cloudModule->retranslate();
    HelperWidget::retranslate();
}
