// The devices an RDM discovery found, as cards sorted by start address, with a card that runs
// the discovery again.
#pragma once

#include "widgets/util/helper/helper_page.h"

class CardButton;
class QListView;
class QSortFilterProxyModel;
class RdmDiscoveredDeviceItemDelegate;
class RdmDiscoveryHelperModel;
class TovikHeaderLabel;

class RdmDiscoveredDevicesPage : public HelperPage
{
    Q_OBJECT

public:
    RdmDiscoveredDevicesPage(QWidget* helper, RdmDiscoveryHelperModel& model);
    ~RdmDiscoveredDevicesPage() override;

    bool isValid() const override;
    void retranslate() override;
    void updateStyle() override;
    void enter() override;

    QListView* view() const { return m_view; }
    CardButton* discoverButton() const { return m_discover; }
    TovikHeaderLabel* header() const { return m_header; }

private:
    void updateTitle();
    void updateCount();
    void updateDiscoverCard();

    RdmDiscoveryHelperModel& m_model;
    TovikHeaderLabel* m_header;
    QSortFilterProxyModel* m_proxy;
    QListView* m_view;
    RdmDiscoveredDeviceItemDelegate* m_delegate;
    CardButton* m_discover;
};
