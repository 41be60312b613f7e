// The first page of the canvas helper and of the new-project helper's canvas pages: a title over
// the canvas questions (unit, background images, size, grid) bound to a canvas property model.
#pragma once

#include "widgets/util/helper/helper_page.h"

class BackgroundElementModel;
class CanvasPropertyModel;
class ConfigureCanvasPropertyWidget;
class TovikTitleLabel;

class CanvasPropertiesHelperPage : public HelperPage
{
    Q_OBJECT

public:
    CanvasPropertiesHelperPage(QWidget* helper, CanvasPropertyModel* canvasModel,
                               BackgroundElementModel* backgroundModel);

    ConfigureCanvasPropertyWidget* propertyWidget() const { return m_widget; }

    void retranslate() override;
    bool leave(HelperLeaveReason reason) override;

private:
    TovikTitleLabel* m_title;
    ConfigureCanvasPropertyWidget* m_widget;
};
