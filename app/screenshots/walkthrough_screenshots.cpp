#include "walkthrough_screenshots.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "widgets/tovik_gui.h"
#include "widgets/tovik_tab_widget.h"

#include "appengine/start_walkthrough_event.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/walkthrough/catalogue_walkthrough.h"
#include "appengine/walkthrough/catalogue_walkthrough_sequence.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"
#include "appengine/walkthrough/walkthrough_step.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QUuid>

#include <cstdio>

namespace {

const char* const tourId = "{9D1F2A2D-F578-429B-8C94-90E72396DBF6}";

// Tab through the application, as the user steps the tour.
void pressTab(TovikGui& window)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
}

} // namespace

bool writeWalkthroughImages(TovikApp& app, const QString& folder)
{
    TovikGui* window = app.mainWindow();
    TovikAppEngine* engine = app.engine();
    WalkthroughExecutor* executor = engine ? engineWalkthroughExecutor(*engine) : nullptr;
    if (!window || !executor || !app.isProjectOpen()) {
        std::fprintf(stderr, "no project and walkthroughs for the walkthrough images\n");
        return false;
    }
    QCoreApplication::postEvent(engine, new StartWalkthroughEvent(QUuid(tourId)));
    QCoreApplication::processEvents();
    if (!executor->isRunning()) {
        std::fprintf(stderr, "the tour did not start\n");
        return false;
    }
    bool ok = writeWindowImage(*window, folder + QStringLiteral("/walkthrough-tour-1.png"));
    for (int step = 1; step < 5; ++step)
        pressTab(*window);
    ok = writeWindowImage(*window, folder + QStringLiteral("/walkthrough-tour-5.png")) && ok;
    executor->finish();

    // The first step of "Add a fixture", whatever the project holds.
    executor->start(std::make_unique<CatalogueWalkthroughSequence>(
        *engine, CatalogueWalkthrough::entries()[0]));
    ok = writeWindowImage(*window, folder + QStringLiteral("/walkthrough-painter.png")) && ok;
    executor->finish();

    // "Add a tag set" past its first step: from the home page the control tab raised, the tag
    // helper's button.
    engine->contextManager().setContext(0);
    QCoreApplication::processEvents();
    executor->start(std::make_unique<CatalogueWalkthroughSequence>(
        *engine, CatalogueWalkthrough::entries()[3]));
    auto* tabs = window->findChild<TovikTabWidget*>(QStringLiteral("selectionContextTabWidget"));
    auto* control = window->findChild<QWidget*>(QStringLiteral("controlContextWidget"));
    if (tabs && control)
        tabs->setCurrentWidget(control);
    QCoreApplication::processEvents();
    ok = writeWindowImage(*window, folder + QStringLiteral("/walkthrough-tags.png")) && ok;
    executor->finish();
    return ok;
}
