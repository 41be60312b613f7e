#include "helpers/canvas_properties_helper_page.h"

#include "helpers/configure_canvas_property_widget.h"

#include "property_models/canvas_property_model.h"

#include "widgets/tovik_title_label.h"

#include <QVBoxLayout>

CanvasPropertiesHelperPage::CanvasPropertiesHelperPage(QWidget* helper,
                                                       CanvasPropertyModel* canvasModel,
                                                       BackgroundElementModel* backgroundModel)
    : HelperPage(helper), m_title(new TovikTitleLabel(this)),
      m_widget(new ConfigureCanvasPropertyWidget(canvasModel, backgroundModel, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_widget, 1);
    setFocusProxy(m_widget);
}

void CanvasPropertiesHelperPage::retranslate()
{
    m_title->setText(tr("Configure the canvas"));
}

bool CanvasPropertiesHelperPage::leave(HelperLeaveReason reason)
{
    // A length still being typed is dropped with the cancel: the boxes show the model again
    // before the closing helper takes their focus, which would hand the typed length over.
    if (reason == HelperLeaveReason::Cancel) {
        for (const int propertyId : {CanvasPropertyModel::Width, CanvasPropertyModel::Height,
                                     CanvasPropertyModel::GridSpacing})
            m_widget->refreshProperty(propertyId);
    }
    return HelperPage::leave(reason);
}
