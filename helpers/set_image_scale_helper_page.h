// The canvas helper's scale page: the background image in a zoomable view of the edit scene in
// scale mode, where the user draws a line, and boxes for that line's length in image pixels and
// its real length in the canvas unit. The page is valid while both lengths are positive.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include <QVariant>

class AbstractPropertyModel;
class CanvasPropertyModel;
class EditBackgroundElementScene;
class LengthSpinBox;
class PlanTransformController;
class PlanView;
class QLabel;
class QToolBar;
class TovikHeaderLabel;
class ZelkorDoubleSpinBox;

class SetImageScaleHelperPage : public HelperPage
{
    Q_OBJECT

public:
    SetImageScaleHelperPage(QWidget* helper, CanvasPropertyModel* canvasModel,
                            AbstractPropertyModel* elementModel, EditBackgroundElementScene* scene);

    void retranslate() override;
    void updateStyle() override;
    void enter() override;
    bool isValid() const override;

    PlanView* view() const { return m_view; }
    PlanTransformController* transformController() const { return m_controller; }
    ZelkorDoubleSpinBox* pixelBox() const { return m_pixelBox; }
    LengthSpinBox* realLengthBox() const { return m_realLengthBox; }

    void onValueChanged(int id, const QVariant& value);

    // The image diagonal in pixels, summed in 64 bits so that large images do not overflow.
    static double imageDiagonal(const QSize& size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setZoomTexts();

    TovikHeaderLabel* m_header;
    PlanView* m_view;
    PlanTransformController* m_controller;
    QToolBar* m_toolBar;
    CanvasPropertyModel* m_canvasModel;
    AbstractPropertyModel* m_model;
    EditBackgroundElementScene* m_scene;
    // A new image fits the view when the page is next entered.
    bool m_fitOnEnter = false;
    ZelkorDoubleSpinBox* m_pixelBox;
    QLabel* m_equalsLabel;
    LengthSpinBox* m_realLengthBox;
};
