#include "widgets/tovik_plan_view.h"

#include "widgets/theme_icons.h"

#include "appengine/engine_service.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "appengine/style_hooks.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"

#include "zelkor_widgets/plan_scene.h"
#include "zelkor_widgets/plan_transform_controller.h"

#include <QAbstractState>
#include <QAction>
#include <QEvent>
#include <QKeyEvent>

namespace {

// The engine member whose object is the application's canvas scene.
constexpr int planSceneMember = 92;
// The engine member whose object is the fixture order editor.
constexpr int fixtureOrderEditorMember = 79;

} // namespace

TovikPlanView::TovikPlanView(TovikAppEngine& engine)
    : PlanView(nullptr), m_transformController(new PlanTransformController(this))
{
    setAcceptDrops(true);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setSceneRectMargin(2, 3.0);

    m_transformController->setZoomRange(1.0, 100.0);
    m_transformController->presetLevels = {1, 2, 5, 10, 20, 50, 100};
    m_transformController->setZoomLevel(100.0);
    m_transformController->zoomStep = 5.0;
    setTransformController(m_transformController);

    if (EngineService* member = engine.service(planSceneMember))
        if (auto* scene = qobject_cast<PlanScene*>(member->object()))
            setScene(scene);

    if (auto* painter =
            engine.stateMachine().findChild<QAbstractState*>(QStringLiteral("Painter"))) {
        connect(painter, &QAbstractState::entered, this,
                [this] { setViewportUpdateMode(QGraphicsView::FullViewportUpdate); });
        connect(painter, &QAbstractState::exited, this,
                [this] { setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate); });
    }

    updateIcons();

    if (SimulationController* simulation = engine.simulationController()) {
        for (int kind : {0, 1})
            if (QAction* action = simulation->actions().action(kind))
                addAction(action);
    }
    // The fixture order editor's "-" and "+" step the order on the plan also while the tools
    // panel, whose buttons show them, is switched off.
    if (EngineService* member = engine.service(fixtureOrderEditorMember))
        if (QObject* editor = member->object())
            for (const char* name : {"decrementAction", "incrementAction"})
                if (auto* action = editor->findChild<QAction*>(QLatin1String(name),
                                                               Qt::FindDirectChildrenOnly))
                    addAction(action);
    retranslate();
}

void TovikPlanView::retranslate()
{
    StyleHooks::setActionText(m_transformController->zoomInAction(), tr("Zoom in"),
                              tr("Zoom in on the canvas"));
    StyleHooks::setActionText(m_transformController->zoomOutAction(), tr("Zoom out"),
                              tr("Zoom out of the canvas"));
    StyleHooks::setActionText(zoomToFitAction(), tr("Zoom to fit"),
                              tr("Fit canvas to available space"));
}

void TovikPlanView::updateIcons()
{
    const std::initializer_list<ThemeIconVariant> normalAndDisabled = {
        {QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}};
    m_transformController->zoomInAction()->setIcon(createThemeIcon(u"zoom_in", normalAndDisabled));
    m_transformController->zoomOutAction()->setIcon(
        createThemeIcon(u"zoom_out", normalAndDisabled));
    zoomToFitAction()->setIcon(createThemeIcon(u"zoom_fit", {{QIcon::Normal, QIcon::Off}}));
}

void TovikPlanView::addZoomActions(QWidget* widget)
{
    widget->addAction(m_transformController->zoomInAction());
    widget->addAction(m_transformController->zoomOutAction());
    widget->addAction(zoomToFitAction());
}

bool TovikPlanView::event(QEvent* event)
{
    // Tab walks the plan's selection, so, as in a text edit, Ctrl+Tab and Ctrl+Shift+Tab move
    // the keyboard on to the next or back to the previous part of the window.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            key->modifiers().testFlag(Qt::ControlModifier)) {
            const bool back =
                key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier);
            focusNextPrevChild(!back);
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::StyleChange) {
        updateIcons();
        return true;
    }
    return PlanView::event(event);
}
