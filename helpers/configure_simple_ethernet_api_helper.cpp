#include "helpers/configure_simple_ethernet_api_helper.h"

#include "helpers/configure_simple_ethernet_api_page.h"

ConfigureSimpleEthernetApiHelper::ConfigureSimpleEthernetApiHelper(TovikAppEngine& engine,
                                                                   QWidget* parent)
    : HelperWidget(parent), m_page(new ConfigureSimpleEthernetApiPage(this, engine))
{
    m_page->setButtonMask(HelperNavigationMask(12));
    addPage(0, m_page);
}

ConfigureSimpleEthernetApiHelper::~ConfigureSimpleEthernetApiHelper() = default;

void ConfigureSimpleEthernetApiHelper::retranslate()
{
    setTitle(tr("Configure the Ethernet API"));
    HelperWidget::retranslate();
}
