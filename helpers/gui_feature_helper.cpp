#include "helpers/gui_feature_helper.h"

#include "helpers/gui_features_helper_page.h"

GuiFeatureHelper::GuiFeatureHelper(TovikAppEngine& engine, QWidget* parent)
    : HelperWidget(parent), m_page(new GuiFeaturesHelperPage(this, engine))
{
    addPage(featuresPageId, m_page);
    m_page->setButtonMask(HelperNavigation::Finish);
    showPage(featuresPageId);
}

GuiFeatureHelper::~GuiFeatureHelper() = default;

void GuiFeatureHelper::retranslate()
{
    setTitle(tr("Configure Project Features"));
    HelperWidget::retranslate();
}
