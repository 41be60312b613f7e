// Page 3 of the "Discover DALI Ballasts" wizard: the ballasts the controller found on the bus as
// cards (ballast or clash, with a beacon on each ballast), the "Highlight all ballasts" toggle,
// and the address, readdress-all and discover cards. A click on a card (not on its beacon)
// reports the card's short address.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include <QPersistentModelIndex>

class CardButton;
class DaliDiscoveryHelperEngine;
class DiscoveredDaliBallastDelegate;
class QListView;
class TovikHeaderLabel;

class DiscoveredDaliBallastsPage : public HelperPage
{
    Q_OBJECT

public:
    DiscoveredDaliBallastsPage(QWidget* helper, DaliDiscoveryHelperEngine* engine);

    void retranslate() override;
    void updateStyle() override;

    QListView* listView() const { return m_view; }
    TovikHeaderLabel* header() const { return m_header; }
    CardButton* addressCard() const { return m_addressCard; }
    CardButton* readdressCard() const { return m_readdressCard; }
    CardButton* discoverCard() const { return m_discoverCard; }
    DiscoveredDaliBallastDelegate* delegate() const { return m_delegate; }

signals:
    void ballastActivated(uint address);

private:
    void updateHeader();
    void updateDescription();
    void updateActionDescriptions();

    DaliDiscoveryHelperEngine* m_engine;
    TovikHeaderLabel* m_header;
    QListView* m_view;
    CardButton* m_addressCard;
    CardButton* m_readdressCard;
    CardButton* m_discoverCard;
    DiscoveredDaliBallastDelegate* m_delegate = nullptr;
    QPersistentModelIndex m_pressed;
};
