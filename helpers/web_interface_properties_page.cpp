#include "helpers/web_interface_properties_page.h"

#include "helpers/web_interface_properties_widget.h"
#include "widgets/tovik_title_label.h"

#include <QVBoxLayout>

WebInterfacePropertiesPage::WebInterfacePropertiesPage(QWidget* helper,
                                                       WebInterfacePropertiesEditor* editor)
    : HelperPage(helper), m_title(new TovikTitleLabel(this)),
      m_widget(new WebInterfacePropertiesWidget(editor, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_widget, 1);
    setFocusProxy(m_widget);
}

void WebInterfacePropertiesPage::retranslate()
{
    m_title->setText(tr("Configure the controller's web interface"));
}
