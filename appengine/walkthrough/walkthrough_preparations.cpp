#include "appengine/walkthrough/walkthrough_preparations.h"

#include "appengine/engine_service.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"
#include "appengine/tovik_selection_manager.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

namespace {

constexpr int preparationMainWindowMember = 98;
constexpr int onlySelected = 5;
// The typed arrays of scenes and spaces.
constexpr int sceneArray = 48;
constexpr int spaceArray = 45;

QWidget* preparationMainWindow(const TovikAppEngine& engine)
{
    EngineService* window = engine.service(preparationMainWindowMember);
    QObject* object = window ? window->object() : nullptr;
    return object && object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
}

// The first descendant of root whose class is or derives from className.
QWidget* firstInheriting(QWidget* root, const char* className)
{
    if (!root)
        return nullptr;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (widget->inherits(className))
            return widget;
    }
    return nullptr;
}

} // namespace

void closePainterPopovers(TovikAppEngine& engine)
{
    QWidget* window = preparationMainWindow(engine);
    QWidget* painter = firstInheriting(window, "PainterWidget");
    if (!painter) {
        // The painter panel lives in a popover of its own window while it is open.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top != window && top->isVisible() &&
                (painter = firstInheriting(top, "PainterWidget")))
                break;
        }
    }
    if (painter && painter->window() != window && painter->window()->isVisible())
        painter->window()->close();
}

void fitCanvasToScene(TovikAppEngine& engine)
{
    QWidget* view = firstInheriting(preparationMainWindow(engine), "PlanView");
    if (view && view->metaObject()->indexOfMethod("zoomToFitWhenShown()") >= 0)
        QMetaObject::invokeMethod(view, "zoomToFitWhenShown", Qt::DirectConnection);
}

void showTourPanels(TovikAppEngine& engine)
{
    for (uint id : {TovikPreferences::BrowserVisible, TovikPreferences::PropertiesVisible,
                    TovikPreferences::ToolsVisible}) {
        if (QAction* action = engine.preferences().action(id))
            action->setChecked(true);
    }
    if (TovikSelectionManager* selection = engineSelectionManager(engine))
        selection->selectSpace(0, onlySelected);
    // The panels take their room from the plan view once their layouts run; that happens now,
    // so that a fit after this one sees the plan view as the tour shows it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void showToolsPanel(TovikAppEngine& engine)
{
    if (QAction* action = engine.preferences().action(TovikPreferences::ToolsVisible))
        action->setChecked(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void clearSceneAndSpaceSelections(TovikAppEngine& engine)
{
    TovikSelectionManager* selection = engineSelectionManager(engine);
    if (!selection)
        return;
    selection->lock();
    selection->clearSelection(sceneArray);
    selection->clearSelection(spaceArray);
    selection->unlock();
}
