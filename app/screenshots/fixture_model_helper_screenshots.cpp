#include "fixture_model_helper_screenshots.h"
#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/fixture_library/fixture_model_helper.h"
#include "helpers/fixture_library/fixture_model_helper_module.h"
#include "helpers/fixture_library/search_fixture_models_widget.h"
#include "helpers/fixture_library/select_fixture_models_page.h"

#include "widgets/tovik_gui.h"
#include "widgets/tovik_segmented_control.h"

#include "zelkor_widgets/input/search_field.h"

#include <QAction>
#include <QApplication>
#include <QString>

#include <cstdio>
#include <memory>

bool writeFixtureModelHelperImages(TovikApp& app, const QString& folder)
{
    if (!app.engine() || !app.mainWindow() || !app.isProjectOpen()) {
        std::fprintf(stderr, "no project is open for the fixture library helper images\n");
        return false;
    }
    QWidget& frame = *app.mainWindow();
    QWidget* previousParent = HelperWidget::defaultParent;
    HelperWidget::defaultParent = &frame;
    auto helper = std::make_unique<FixtureModelHelper>(*app.engine(), nullptr);
    helper->open();
    SelectFixtureModelsPage& page = *helper->module()->selectPage();
    const auto write = [&](const char* name) {
        QApplication::processEvents();
        return writeWindowImage(frame, folder + QLatin1Char('/') + QLatin1String(name));
    };

    bool ok = write("fixture-library-helper-selected.png");
    page.segments()->clickSegment(1);
    ok = write("fixture-library-helper-generic.png") && ok;
    page.segments()->clickSegment(2);
    page.searchWidget()->searchField()->setText(QStringLiteral("no such fixture type"));
    ok = write("fixture-library-helper-search-online-lit.png") && ok;
    page.segments()->clickSegment(0);
    if (helper->module()->showErrorsAction()->isVisible()) {
        helper->module()->showErrorsAction()->trigger();
        ok = write("fixture-library-helper-errors.png") && ok;
    }
    helper->reject();
    helper.reset();
    HelperWidget::defaultParent = previousParent;
    QApplication::processEvents();
    return ok;
}
