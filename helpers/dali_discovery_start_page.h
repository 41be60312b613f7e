// Page 0 of the "Discover DALI Ballasts" wizard: whether DALI discovery can start on the
// controller that carries the bus and, when not, the first thing that stands in the way.
#pragma once

#include "widgets/util/helper/helper_page.h"

class AbstractDaliDiscoveryDeviceInterface;
class FlavourDefinition;
class TovikHeaderLabel;

class DaliDiscoveryStartPage : public HelperPage
{
    Q_OBJECT

public:
    DaliDiscoveryStartPage(QWidget* helper, AbstractDaliDiscoveryDeviceInterface* device,
                           const FlavourDefinition* flavour);

    bool isValid() const override;
    void retranslate() override;
    void updateStatus();

    TovikHeaderLabel* header() const { return m_header; }

private:
    QString description() const;

    AbstractDaliDiscoveryDeviceInterface* m_device;
    const FlavourDefinition* m_flavour;
    TovikHeaderLabel* m_header;
};
