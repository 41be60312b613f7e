// "Configure the Ethernet API": the one-page helper behind the main menu's "Configure Simple
// Ethernet API...", which switches the controller's simple Ethernet API and its feedback on or
// off as one undo step.
#pragma once

#include "widgets/util/helper/helper_widget.h"

class ConfigureSimpleEthernetApiPage;
class TovikAppEngine;

class ConfigureSimpleEthernetApiHelper : public HelperWidget
{
    Q_OBJECT

public:
    ConfigureSimpleEthernetApiHelper(TovikAppEngine& engine, QWidget* parent);
    ~ConfigureSimpleEthernetApiHelper() override;

    void retranslate() override;

    ConfigureSimpleEthernetApiPage* apiPage() const { return m_page; }

private:
    ConfigureSimpleEthernetApiPage* m_page;
};
