// The zoom of the canvas helper's crop and scale pages: 1 to 800 % with fixed presets, the
// controller driving the view over the edit scene.
#pragma once

#include "zelkor_widgets/plan_transform_controller.h"
#include "zelkor_widgets/plan_view.h"

#include "zelkor_widgets/plan_scene.h"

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
