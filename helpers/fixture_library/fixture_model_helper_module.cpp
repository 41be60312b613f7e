#include "helpers/fixture_library/fixture_model_helper_module.h"

#include "helpers/fixture_library/download_fixture_models_page.h"
#include "helpers/fixture_library/fixture_library_errors_page.h"
#include "helpers/fixture_library/online_fixture_models_page.h"
#include "helpers/fixture_library/select_fixture_models_page.h"

#include "models/abstract_fixture_library_tree_item.h"
#include "models/fixture_library_errors_model.h"
#include "models/fixture_library_model.h"
#include "models/item_model_engine_services.h"
#include "models/online_fixture_library_model.h"
#include "models/tovik_fixture_library_proxy_model.h"

#include "widgets/util/helper/helper_widget.h"

#include "appengine/tovik_app_engine.h"

#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_model_interface.h"
#include "fixture_library/global_fixture_model_key.h"
#include "fixture_library/online_fixture_library.h"

#include "model/fixture_model.h"
#include "model/gui_features.h"

#include "zelkor_core/progress_handler.h"

#include <QAction>

#include <algorithm>

namespace {

// Without the project's features the DALI class stays out, as with the feature switched off.
QList<int> fixtureHelperClasses(const GuiFeatures* features)
{
    if (features)
        return acceptedFixtureClasses(*features);
    GuiFeatures none;
    none.setState(FeatureDali, GuiFeatures::Disabled);
    return acceptedFixtureClasses(none);
}

} // namespace

FixtureModelHelperModule::FixtureModelHelperModule(HelperWidget* helper, TovikAppEngine& engine,
                                                   int forProject, const GuiFeatures* features)
    : HelperModule(helper, helper), m_forProject(forProject), m_library(&engine.fixtureLibrary()),
      m_onlineLibrary(&engine.onlineFixtureLibrary()),
      m_allowedClasses(fixtureHelperClasses(features)), m_selection(m_library),
      m_errorsModel(engineFixtureLibraryErrorsModel(engine))
{
    m_onlineModel = new OnlineFixtureLibraryModel(*m_library, *m_onlineLibrary, this);
    connect(m_onlineModel, &QAbstractItemModel::dataChanged, this,
            &FixtureModelHelperModule::onOnlineDataChanged);
    createShowErrorsAction();
    createPages();
}

FixtureModelHelperModule::~FixtureModelHelperModule() = default;

FixtureLibraryModel* FixtureModelHelperModule::libraryModel() const
{
    FixtureLibraryModelInterface* model = m_library->libraryModel();
    return model ? qobject_cast<FixtureLibraryModel*>(model->itemModel()) : nullptr;
}

void FixtureModelHelperModule::showSelectPage()
{
    showPage(SelectPage);
}

void FixtureModelHelperModule::setSelectNextHandler(std::function<void()> handler)
{
    if (handler)
        m_selectPage->setButtonMask(HelperNavigation::Back | HelperNavigation::Next |
                                    HelperNavigation::Finish | HelperNavigation::Cancel);
    else
        m_selectPage->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    m_selectPage->setNextHandler(std::move(handler));
}

std::vector<GlobalFixtureModelKey> FixtureModelHelperModule::keysToAdd() const
{
    return m_selection.keysWithFlags(FixtureModelHelperModel::Added);
}

std::vector<GlobalFixtureModelKey> FixtureModelHelperModule::keysToRemove() const
{
    return m_selection.keysWithFlags(FixtureModelHelperModel::Removed);
}

void FixtureModelHelperModule::onOnlineDataChanged(const QModelIndex& topLeft,
                                                   const QModelIndex& bottomRight)
{
    for (int row = topLeft.row(); topLeft.isValid() && row <= bottomRight.row(); ++row) {
        const QModelIndex index =
            row == topLeft.row() ? topLeft : topLeft.sibling(row, topLeft.column());
        const FixtureModelKey key = GlobalFixtureModelKeys::keyFromVariant(
            index.data(AbstractFixtureLibraryTreeItem::FixtureModelKeyRole));
        if (!key.isValid())
            continue;
        const QVariant modelClass = index.data(AbstractFixtureLibraryTreeItem::FixtureClassRole);
        if (!modelClass.isValid() ||
            !m_allowedClasses.contains(
                int(GlobalFixtureModelKeys::modelClassFromVariant(modelClass))))
            continue;
        bool converts = false;
        const int state = index.data(Qt::CheckStateRole).toInt(&converts);
        if (!converts || state == Qt::Unchecked)
            m_keysToDownload.erase(
                std::remove(m_keysToDownload.begin(), m_keysToDownload.end(), key),
                m_keysToDownload.end());
        else if (state == Qt::Checked && std::find(m_keysToDownload.begin(), m_keysToDownload.end(),
                                                   key) == m_keysToDownload.end())
            m_keysToDownload.push_back(key);
    }
    emit keysToDownloadChanged();
}

void FixtureModelHelperModule::clearKeysToDownload()
{
    m_onlineModel->setAllChecked(Qt::Unchecked);
    m_keysToDownload.clear();
}

const FixtureModel* FixtureModelHelperModule::downloadFixture(const FixtureModelKey& key,
                                                              ProgressHandler& progress)
{
    const QString path = m_onlineLibrary->downloadFixture(*m_library, key, progress);
    if (path.isEmpty() || !m_library->addDownloadedFixture(path))
        return nullptr;
    // The converted twin of a legacy model carries bit 31.
    const FixtureModelKey twin = FixtureModelKey::fromValue(key.value() | 0x80000000u);
    if (const FixtureModel* converted = m_library->findFixtureModel(twin))
        return converted;
    return m_library->findFixtureModel(key);
}

void FixtureModelHelperModule::downloadFixtures(ProgressHandler& progress)
{
    if (m_keysToDownload.empty())
        return;
    // The list may change while the online library spins the event loop.
    const std::vector<FixtureModelKey> keys = m_keysToDownload;
    progress.beginStage(keys.size());
    std::vector<FixtureModelKey> kept;
    for (const FixtureModelKey& key : keys) {
        const FixtureModel* model = downloadFixture(key, progress);
        if (model && model->patchGroupFootprint().size() == 1)
            kept.push_back(model->spec().key);
        if (progress.isCancelled())
            break;
        progress.advance(1);
    }
    if (!progress.isCancelled()) {
        m_selection.addSelected(kept);
        m_onlineModel->setAllChecked(Qt::Unchecked);
        m_keysToDownload.clear();
    }
    progress.endStage();
}

void FixtureModelHelperModule::createShowErrorsAction()
{
    m_showErrorsAction = new QAction(this);
    // Decided once: errors that appear later do not bring the action back.
    m_showErrorsAction->setVisible(m_errorsModel && m_errorsModel->rowCount() > 0);
    connect(m_showErrorsAction, &QAction::triggered, this, [this] { showPage(ErrorsPage); });
}

void FixtureModelHelperModule::createPages()
{
    m_selectPage = new SelectFixtureModelsPage(helper(), this);
    addPage(SelectPage, m_selectPage);
    m_selectPage->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);

    m_onlinePage = new OnlineFixtureModelsPage(helper(), this);
    addPage(OnlinePage, m_onlinePage);
    m_onlinePage->setButtonMask(HelperNavigation::Cancel | HelperNavigation::Next);
    m_onlinePage->pageFlags |= HelperPageFlag::LockCheckpoints;
    m_onlinePage->setNextHandler([this] { showPage(DownloadPage); });
    // Cancel leaves the online page (clearing its checks) but keeps the helper open.
    m_onlinePage->setCancelHandler([this] {
        goBackToPage(SelectPage);
        return false;
    });

    auto* downloadPage = new DownloadFixtureModelsPage(helper(), this);
    addPage(DownloadPage, downloadPage);
    downloadPage->setButtonMask(HelperNavigation::Cancel);
    downloadPage->pageFlags |= HelperPageFlag::LockCheckpoints;
    downloadPage->setCancelHandler([this] {
        goBackToPage(OnlinePage);
        return false;
    });
    connect(downloadPage, &AbstractHelperProgressPage::complete, this,
            [this] { goBackToPage(SelectPage); });

    connect(m_selectPage, &SelectFixtureModelsPage::requestOnlineSearch, this,
            [this](const QString& text) {
                m_onlinePage->setSearchText(text);
                showPage(OnlinePage);
            });

    auto* errorsPage = new FixtureLibraryErrorsPage(helper(), m_errorsModel);
    addPage(ErrorsPage, errorsPage);
    errorsPage->setButtonMask(HelperNavigation::Back | HelperNavigation::Finish |
                              HelperNavigation::Cancel);
}
