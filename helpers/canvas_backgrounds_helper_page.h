// The canvas helper's list of background images: the canvas with its images in a zoomable view,
// where the user drags them into place, and a tool bar with the zoom, stacking, fit, add, edit
// and delete actions. The view fits the canvas on entry and whenever the canvas size changes.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include <QPointer>

class AbstractPropertyModel;
class BackgroundElementModel;
class PlanTransformController;
class PlanView;
class QToolBar;
class TovikHeaderLabel;

class CanvasBackgroundsHelperPage : public HelperPage
{
    Q_OBJECT

public:
    CanvasBackgroundsHelperPage(QWidget* helper, AbstractPropertyModel* canvasModel,
                                BackgroundElementModel* backgroundModel);

    void retranslate() override;
    void updateStyle() override;
    void enter() override;

    PlanView* view() const { return m_view; }
    PlanTransformController* transformController() const { return m_controller; }
    QToolBar* toolBar() const { return m_toolBar; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setZoomTexts();
    void fitToolBar();
    void fillToolBar(AbstractPropertyModel* canvasModel, BackgroundElementModel* backgroundModel);

    TovikHeaderLabel* m_header;
    PlanTransformController* m_controller;
    PlanView* m_view;
    QToolBar* m_toolBar;
};
