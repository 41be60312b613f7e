// The main window's view of the project's plan: a PlanView on the engine's canvas scene with a
// zoom range of 1 to 100 percent and preset levels, a scene rectangle three times the canvas,
// drops accepted, themed zoom actions for the tool bar, a full repaint while a painter is
// active, the simulation's play and pause shortcuts and the fixture order editor's "-" and "+".
#pragma once

#include "zelkor_widgets/plan_view.h"

class PlanTransformController;
class TovikAppEngine;

class TovikPlanView : public PlanView
{
    Q_OBJECT

public:
    explicit TovikPlanView(TovikAppEngine& engine);

    void retranslate() override;
    void updateIcons();
    // Adds the zoom-in, zoom-out and zoom-to-fit actions, in that order, to the widget.
    void addZoomActions(QWidget* widget);

protected:
    bool event(QEvent* event) override;

private:
    PlanTransformController* m_transformController;
};
