// The page "Configure the controller's web interface": a title over the certificate cards.
#pragma once

#include "widgets/util/helper/helper_page.h"

class TovikTitleLabel;
class WebInterfacePropertiesEditor;
class WebInterfacePropertiesWidget;

class WebInterfacePropertiesPage : public HelperPage
{
    Q_OBJECT

public:
    WebInterfacePropertiesPage(QWidget* helper, WebInterfacePropertiesEditor* editor);

    void retranslate() override;

    WebInterfacePropertiesWidget* propertiesWidget() const { return m_widget; }
    TovikTitleLabel* titleLabel() const { return m_title; }

private:
    TovikTitleLabel* m_title;
    WebInterfacePropertiesWidget* m_widget;
};
