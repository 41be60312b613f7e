// Page 4 of the "Discover DALI Ballasts" wizard: the new short address of one ballast (1 to 64
// as the user sees them), with a warning when a ballast already holds it (the two swap) or a
// clash does (refused). The move is sent only when the page is left by Next or Finish.
#pragma once

#include "widgets/util/helper/helper_page.h"

class AbstractDaliDiscoveryDeviceInterface;
class QLabel;
class QSpinBox;
class TovikHeaderLabel;

class DaliBallastAddressPage : public HelperPage
{
    Q_OBJECT

public:
    DaliBallastAddressPage(QWidget* helper, AbstractDaliDiscoveryDeviceInterface* device);

    void setAddress(uint address);
    int currentAddress() const { return m_address; }

    void retranslate() override;
    bool isValid() const override;
    bool leave(HelperLeaveReason reason) override;

    void updateCurrentAddressText();
    void updateMessage();

    QSpinBox* spinBox() const { return m_spinBox; }
    QLabel* warningLabel() const { return m_warning; }
    TovikHeaderLabel* header() const { return m_header; }

private:
    AbstractDaliDiscoveryDeviceInterface* m_device;
    TovikHeaderLabel* m_header;
    QLabel* m_question;
    QSpinBox* m_spinBox;
    QLabel* m_warning;
    int m_address = -1;
};
