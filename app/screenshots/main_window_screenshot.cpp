#include "main_window_screenshot.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/new_project_helper.h"

#include "widgets/painter_widget.h"
#include "widgets/station_library_view.h"
#include "widgets/station_library_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_tab_widget.h"

#include "zelkor_widgets/popover_widget_action.h"

#include "appengine/flush_queued_calls.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/usage_tracker.h"

#include "model/fixture_model.h"
#include "model/fixture_model_element.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Clicks Finish on the new-project helper as soon as it shows, as a user accepting its defaults.
class NewProjectFinisher : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* helper = qobject_cast<NewProjectHelper*>(watched)) {
                const QPointer<NewProjectHelper> shown(helper);
                QTimer::singleShot(0, helper, [shown] {
                    if (shown && shown->finishButton())
                        shown->finishButton()->click();
                });
            }
        }
        return false;
    }
};

} // namespace

bool writeLandingImage(TovikApp& app, const QString& folder)
{
    TovikGui* window = app.mainWindow();
    if (!window) {
        std::fprintf(stderr, "the application shows no main window\n");
        return false;
    }
    return writeWindowImage(*window, folder + QStringLiteral("/landing.png"));
}

bool writeMainWindowImage(TovikApp& app, const QString& folder)
{
    TovikGui* window = app.mainWindow();
    if (!window) {
        std::fprintf(stderr, "the application shows no main window\n");
        return false;
    }
    NewProjectFinisher finisher;
    QCoreApplication::instance()->installEventFilter(&finisher);
    const bool created = app.newProject();
    QCoreApplication::instance()->removeEventFilter(&finisher);
    if (!created) {
        std::fprintf(stderr, "no new project could be made for main-window.png\n");
        return false;
    }
    return writeWindowImage(*window, folder + QStringLiteral("/main-window.png"));
}

bool writePainterFixturesImage(TovikApp& app, const QString& folder)
{
    TovikGui* window = app.mainWindow();
    if (!window || !window->painterPanel() || !app.isProjectOpen()) {
        std::fprintf(stderr, "no project is open for painter-fixtures.png\n");
        return false;
    }
    window->addPopoverAction()->showPopover();
    QCoreApplication::processEvents();
    PainterWidget* panel = window->painterPanel();
    panel->fixturesAction()->trigger();
    return writeWindowImage(*panel->window(), folder + QStringLiteral("/painter-fixtures.png"));
}

bool writePainterFixtureLibraryImage(TovikApp& app, const QString& folder)
{
    TovikGui* window = app.mainWindow();
    if (!window || !window->painterPanel() || !app.isProjectOpen()) {
        std::fprintf(stderr, "no project is open for painter-fixture-library.png\n");
        return false;
    }
    // A type of the user's own joins the project in one commit; its tile takes its place in
    // name order among the built-in types.
    {
        Archive::EditTransaction transaction(0);
        auto model = Archive::ObjectPtr<FixtureModel>::create();
        model->spec().key = FixtureModelKey(1, 77, 0);
        model->spec().name = QStringLiteral("Linear Wash 1200");
        model->setElements({FixtureModelElement()});
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<FixtureModel>(), id, model);
        UsageTracker::addFixtureModel(*Archive::ConstObjectPtr<FixtureModel>::findCurrent(id));
        transaction.commit();
    }
    window->addPopoverAction()->showPopover();
    QCoreApplication::processEvents();
    PainterWidget* panel = window->painterPanel();
    panel->fixturesAction()->trigger();
    return writeWindowImage(*panel->window(),
                            folder + QStringLiteral("/painter-fixture-library.png"));
}

namespace {

// The tool tip shown now, as an image; null when none is shown.
QImage shownToolTipImage()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return widget->grab().toImage();
    return QImage();
}

} // namespace

bool writePainterDevicesImage(TovikApp& app, const QString& folder)
{
    TovikGui* window = app.mainWindow();
    if (!window || !window->painterPanel() || !app.isProjectOpen()) {
        std::fprintf(stderr, "no project is open for painter-devices.png\n");
        return false;
    }
    window->addPopoverAction()->showPopover();
    QCoreApplication::processEvents();
    PainterWidget* panel = window->painterPanel();
    panel->devicesAction()->trigger();
    QWidget& popover = *panel->window();
    popover.show();
    if (!QTest::qWaitForWindowExposed(&popover)) {
        std::fprintf(stderr, "the painter panel was never shown for painter-devices.png\n");
        return false;
    }
    // The popover takes the page's size once its layout ran.
    QTest::qWait(200);
    popover.adjustSize();
    QTest::qWait(50);
    const QImage page = popover.grab().toImage();
    // Each station tile's tool tip, as a person resting the pointer on the tile sees it.
    std::vector<QImage> tips;
    QAbstractItemView* view = panel->stationLibrary()->view();
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QRect tile = view->visualRect(view->model()->index(row, 0));
        QHelpEvent help(QEvent::ToolTip, tile.center(),
                        view->viewport()->mapToGlobal(tile.center()));
        QApplication::sendEvent(view->viewport(), &help);
        QTest::qWait(50);
        const QImage tip = shownToolTipImage();
        if (!tip.isNull())
            tips.push_back(tip);
        QToolTip::hideText();
    }
    if (tips.size() != std::size_t(view->model()->rowCount())) {
        std::fprintf(stderr, "a station tile showed no tool tip for painter-devices.png\n");
        return false;
    }
    int width = page.width();
    int height = page.height();
    for (const QImage& tip : tips) {
        width = std::max(width, tip.width());
        height += tip.height() + 8;
    }
    QImage sheet(width, height, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(popover.palette().color(QPalette::Window));
    QPainter painter(&sheet);
    painter.drawImage(0, 0, page);
    int y = page.height();
    for (const QImage& tip : tips) {
        painter.drawImage(0, y + 8, tip);
        y += tip.height() + 8;
    }
    painter.end();
    const QString path = folder + QStringLiteral("/painter-devices.png");
    const bool saved = sheet.save(path, "PNG");
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

bool writeControlTabImage(TovikApp& app, const QString& folder)
{
    TovikGui* window = app.mainWindow();
    if (!window || !app.isProjectOpen()) {
        std::fprintf(stderr, "no project is open for control-tab.png\n");
        return false;
    }
    auto* tabs = window->findChild<TovikTabWidget*>(QStringLiteral("selectionContextTabWidget"));
    auto* control = window->findChild<QWidget*>(QStringLiteral("controlContextWidget"));
    if (!tabs || !control) {
        std::fprintf(stderr, "the main window has no Control tab for control-tab.png\n");
        return false;
    }
    tabs->setCurrentWidget(control);
    // The canvas grid on, as the tool bar's "Show grid" shows it.
    QAction* grid = window->showGridAction();
    if (grid && grid->isEnabled() && !grid->isChecked())
        grid->trigger();
    QCoreApplication::processEvents();
    bool ok = writeWindowImage(*window, folder + QStringLiteral("/control-tab.png"));
    // The project simulation's mode adds the simulated clock to the tool bar.
    if (TovikAppEngine* engine = app.engine()) {
        engine->stateMachine().postEvent(new ActivateProjectSimulationEvent);
        flushQueuedCalls(&engine->stateMachine());
        ok =
            writeWindowImage(*window, folder + QStringLiteral("/control-tab-simulation.png")) && ok;
        engine->stateMachine().postEvent(new DeactivateProjectSimulationEvent);
        flushQueuedCalls(&engine->stateMachine());
    }
    if (grid && grid->isChecked())
        grid->trigger();
    return ok;
}

bool writeHomeSuggestionsImage(TovikApp& app, const QString& folder)
{
    TovikGui* window = app.mainWindow();
    if (!window || !app.isProjectOpen()) {
        std::fprintf(stderr, "no project is open for home-suggestions.png\n");
        return false;
    }
    auto* tabs = window->findChild<TovikTabWidget*>(QStringLiteral("selectionContextTabWidget"));
    QWidget* home = nullptr;
    for (QWidget* child : window->findChildren<QWidget*>())
        if (child->inherits("HomeWidget"))
            home = child;
    // The tab's page is the home page or one of its containers.
    QWidget* page = home;
    while (tabs && page && tabs->indexOf(page) < 0)
        page = page->parentWidget();
    if (!tabs || !page) {
        std::fprintf(stderr, "the main window has no Home tab for home-suggestions.png\n");
        return false;
    }
    QWidget* former = tabs->currentWidget();
    tabs->setCurrentWidget(page);
    QCoreApplication::processEvents();
    const bool ok = writeWindowImage(*window, folder + QStringLiteral("/home-suggestions.png"));
    if (former)
        tabs->setCurrentWidget(former);
    return ok;
}
