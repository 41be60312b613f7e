// The zoom of the canvas helper's crop and scale pages: 1 to 800 % with fixed presets, the
// controller driving the view over the edit scene.
#pragma once

#include "zelkor_widgets/plan_transform_controller.h"
#include "zelkor_widgets/plan_view.h"

#include "zelkor_widgets/plan_scene.h"

#include "widgets/theme_icons.h"

#include <QAction>
#include <QEvent>

inline void setUpImagePageZoom(PlanTransformController* controller, PlanView* view,
                               PlanScene* scene)
{
    controller->setZoomRange(1, 800);
    controller->presetLevels = {1, 2, 5, 10, 20, 50, 100, 200, 400, 800};
    controller->zoomStep = 5.0;
    view->setTransformController(controller);
    if (scene)
        view->setScene(scene);
}

// The view names its zoom-to-fit action when it is polished or the language changes, after the
// page did; the page names it again once the view is done.
inline bool viewRenamesZoomActions(const QEvent* event)
{
    return event->type() == QEvent::Polish || event->type() == QEvent::LanguageChange;
}

// The theme icons of the four zoom actions (zoom in and out also in their disabled look).
inline void setImagePageZoomIcons(PlanTransformController* controller, PlanView* view)
{
    const QList<QPair<QIcon::Mode, QIcon::State>> normalAndDisabled = {
        {QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}};
    const QList<QPair<QIcon::Mode, QIcon::State>> normal = {{QIcon::Normal, QIcon::Off}};
    controller->zoomInAction()->setIcon(createThemeIcon(u"zoom_in", normalAndDisabled));
    controller->zoomOutAction()->setIcon(createThemeIcon(u"zoom_out", normalAndDisabled));
    controller->zoomActualAction()->setIcon(createThemeIcon(u"zoom_one_to_one", normal));
    view->zoomToFitAction()->setIcon(createThemeIcon(u"zoom_fit", normal));
}
