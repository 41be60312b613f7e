#include "helpers/configure_controller_gpio_helper.h"

#include "helpers/configure_gpio_inputs_page.h"

#include "widgets/util/product_constants.h"

ConfigureControllerGpioHelper::ConfigureControllerGpioHelper(TovikAppEngine& engine,
                                                             QWidget* parent)
    : HelperWidget(parent), m_page(new ConfigureGpioInputsPage(this, engine))
{
    m_page->setButtonMask(HelperNavigationMask(12));
    addPage(0, m_page);
}

ConfigureControllerGpioHelper::~ConfigureControllerGpioHelper() = default;

void ConfigureControllerGpioHelper::retranslate()
{
    setTitle(tr("Configure %1 inputs").arg(ProductConstants::controllerProductName));
    HelperWidget::retranslate();
}
