#include "helpers/fixture_library/download_fixture_models_page.h"

#include "helpers/fixture_library/fixture_model_helper_module.h"

DownloadFixtureModelsPage::DownloadFixtureModelsPage(QWidget* helper,
                                                     FixtureModelHelperModule* module)
    : HelperProgressPage(helper)
{
    work = [module](ProgressHandler& progress) { module->downloadFixtures(progress); };
}
