// The fixture library helper's download step: a progress page whose work downloads and installs
// the online types the user checked.
#pragma once

#include "widgets/util/helper/helper_progress_page.h"

class FixtureModelHelperModule;

class DownloadFixtureModelsPage : public HelperProgressPage
{
    Q_OBJECT

public:
    DownloadFixtureModelsPage(QWidget* helper, FixtureModelHelperModule* module);
};
