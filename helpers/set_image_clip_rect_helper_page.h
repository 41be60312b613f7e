// The canvas helper's crop page: the background image in a zoomable view of the edit scene in
// crop mode, and boxes for the crop's left, top, width and height in image pixels. Boxes and
// scene both edit the element's property model; the boxes show its changes without writing back.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include <QVariant>

class AbstractPropertyModel;
class EditBackgroundElementScene;
class PlanTransformController;
class PlanView;
class QLabel;
class QSpinBox;
class QToolBar;
class TovikHeaderLabel;

class SetImageClipRectHelperPage : public HelperPage
{
    Q_OBJECT

public:
    SetImageClipRectHelperPage(QWidget* helper, AbstractPropertyModel* elementModel,
                               EditBackgroundElementScene* scene);

    void retranslate() override;
    void updateStyle() override;
    void enter() override;

    PlanView* view() const { return m_view; }
    PlanTransformController* transformController() const { return m_controller; }
    QSpinBox* leftBox() const { return m_leftBox; }
    QSpinBox* topBox() const { return m_topBox; }
    QSpinBox* widthBox() const { return m_widthBox; }
    QSpinBox* heightBox() const { return m_heightBox; }

    void onValueChanged(int id, const QVariant& value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setZoomTexts();

    TovikHeaderLabel* m_header;
    PlanView* m_view;
    PlanTransformController* m_controller;
    QToolBar* m_toolBar;
    AbstractPropertyModel* m_model;
    EditBackgroundElementScene* m_scene;
    // A new image fits the view when the page is next entered.
    bool m_fitOnEnter = false;
    QLabel* m_leftLabel;
    QLabel* m_topLabel;
    QLabel* m_widthLabel;
    QLabel* m_heightLabel;
    QSpinBox* m_leftBox;
    QSpinBox* m_topBox;
    QSpinBox* m_widthBox;
    QSpinBox* m_heightBox;
};
