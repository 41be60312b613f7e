// The devices that the RDM discovery helper is about to readdress, by new start address.
#pragma once

#include "widgets/util/helper/helper_page.h"

class QListView;
class RdmDiscoveryHelperModel;
class RdmDiscoveryReaddressFilterModel;
class TovikHeaderLabel;

class ConfirmReaddressPage : public HelperPage
{
    Q_OBJECT

public:
    ConfirmReaddressPage(QWidget* helper, RdmDiscoveryHelperModel& model);
    ~ConfirmReaddressPage() override;

    void retranslate() override;
    void enter() override;

    QListView* view() const { return m_view; }

private:
    TovikHeaderLabel* m_header;
    RdmDiscoveryReaddressFilterModel* m_filter;
    QListView* m_view;
};
