// "Configure Remote Site connection": the dialog behind "Configure remote site...". It runs the
// remote-site connection steps on a clone of the project's stored connection; "Commit" stores the
// result as one undo step, Cancel changes nothing.
#pragma once

#include "widgets/util/helper/helper_widget.h"

class CloudConnectionHelperModule;
class TovikAppEngine;

class ConfigureCloudHelper : public HelperWidget
{
    Q_OBJECT
public:
    ConfigureCloudHelper(TovikAppEngine& engine, QWidget* parent);
    ~ConfigureCloudHelper() override;

    bool start() override;
    void retranslate() override;

    CloudConnectionHelperModule* module() const { return m_module; }

private:
    TovikAppEngine& m_engine;
    CloudConnectionHelperModule* m_module;
};
