#include "helpers/fixture_library/fixture_model_helper_module.h"

#include "helpers/fixture_library/fixture_library_errors_page.h"
#include "helpers/fixture_library/select_fixture_models_page.h"

#include "models/fixture_library_errors_model.h"
#include "models/fixture_library_model.h"
#include "models/item_model_engine_services.h"
#include "models/tovik_fixture_library_proxy_model.h"

#include "widgets/util/helper/helper_widget.h"

#include "appengine/tovik_app_engine.h"

#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_model_interface.h"

#include "model/gui_features.h"

#include <QAction>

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
      m_allowedClasses(fixtureHelperClasses(features)), m_selection(m_library),
      m_errorsModel(engineFixtureLibraryErrorsModel(engine))
{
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

    auto* errorsPage = new FixtureLibraryErrorsPage(helper(), m_errorsModel);
    addPage(ErrorsPage, errorsPage);
    errorsPage->setButtonMask(HelperNavigation::Back | HelperNavigation::Finish |
                              HelperNavigation::Cancel);
}
