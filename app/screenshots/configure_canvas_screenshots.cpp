#include "configure_canvas_screenshots.h"
#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/configure_canvas_helper.h"
#include "plan/project_background_element_model.h"

#include "widgets/tovik_gui.h"
#include "widgets/util/helper/helper_page.h"

#include <QAction>
#include <QApplication>
#include <QString>

#include <cstdio>
#include <memory>

namespace {

bool writeCanvasHelperPage(ConfigureCanvasHelper& helper, QWidget& frame, HelperPageId page,
                           const char* name, const QString& folder)
{
    QApplication::processEvents();
    if (helper.pageId(helper.getCurrentPage()) != page) {
        std::fprintf(stderr, "configure canvas helper: page %d was not reached\n", page);
        return false;
    }
    return writeWindowImage(frame, folder + QLatin1Char('/') + QLatin1String(name));
}

} // namespace

bool writeConfigureCanvasImages(TovikApp& app, const QString& folder)
{
    if (!app.engine() || !app.mainWindow() || !app.isProjectOpen()) {
        std::fprintf(stderr, "no project is open for the configure canvas images\n");
        return false;
    }
    QWidget& frame = *app.mainWindow();
    QWidget* previousParent = HelperWidget::defaultParent;
    HelperWidget::defaultParent = &frame;
    auto helper = std::make_unique<ConfigureCanvasHelper>(*app.engine(), nullptr);
    helper->open();

    bool ok = writeCanvasHelperPage(*helper, frame, ConfigureCanvasHelper::PropertiesPageId,
                                    "configure-canvas-properties.png", folder);
    helper->showPage(ConfigureCanvasHelper::BackgroundsPageId);
    ok = writeCanvasHelperPage(*helper, frame, ConfigureCanvasHelper::BackgroundsPageId,
                               "configure-canvas-backgrounds.png", folder) &&
         ok;
    helper->backgroundModel()->addAction()->trigger();
    ok = writeCanvasHelperPage(*helper, frame, ConfigureCanvasHelper::BrowsePageId,
                               "configure-canvas-image.png", folder) &&
         ok;
    // Cancel drops the image edit first, then closes the unchanged helper.
    helper->reject();
    helper->reject();
    helper.reset();
    HelperWidget::defaultParent = previousParent;
    QApplication::processEvents();
    return ok;
}
