// "Configure %1 inputs": the one-page helper behind the controller's "Configure inputs..."
// action, which sets the kind and thresholds of the project controller's two inputs as one undo
// step.
#pragma once

#include "widgets/util/helper/helper_widget.h"

class ConfigureGpioInputsPage;
class TovikAppEngine;

class ConfigureControllerGpioHelper : public HelperWidget
{
    Q_OBJECT

public:
    ConfigureControllerGpioHelper(TovikAppEngine& engine, QWidget* parent);
    ~ConfigureControllerGpioHelper() override;

    void retranslate() override;

    ConfigureGpioInputsPage* inputsPage() const { return m_page; }

private:
    ConfigureGpioInputsPage* m_page;
};
