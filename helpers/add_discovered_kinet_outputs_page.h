// The KiNET power supplies found on the network, as cards (address and type) to choose from,
// with a Refresh card that starts a new discovery. Supplies that are in use in the project or
// report no ports cannot be chosen; Finish ("Add") adds the chosen ones in one undoable step.
// The list is the engine's discovered table, which outlives the helper.
#pragma once

#include "widgets/util/helper/helper_page.h"

class CardButton;
class DiscoveredKinetPowerSupplies;
class KinetPowerSupplyListModel;
class QAction;
class QListView;
class TovikAppEngine;
class TovikTitleLabel;

class AddDiscoveredKinetOutputsPage : public HelperPage
{
    Q_OBJECT

public:
    AddDiscoveredKinetOutputsPage(QWidget* helper, TovikAppEngine& engine);
    ~AddDiscoveredKinetOutputsPage() override;

    QListView* listView() const { return m_view; }
    KinetPowerSupplyListModel* listModel() const { return m_model; }
    QAction* refreshAction() const { return m_refresh; }
    CardButton* refreshButton() const { return m_refreshButton; }
    TovikTitleLabel* titleLabel() const { return m_title; }

    void retranslate() override;
    bool isValid() const override;

    void updateTitle();
    // Adds the chosen supplies to the project; false when nothing was pushed.
    bool addSelected();

signals:
    void discoverKinetOutputs();

private:
    void onProgress(unsigned current, unsigned total);
    void updateValidity();

    TovikAppEngine& m_engine;
    DiscoveredKinetPowerSupplies* m_discovered;
    TovikTitleLabel* m_title;
    QAction* m_refresh;
    CardButton* m_refreshButton;
    QListView* m_view;
    KinetPowerSupplyListModel* m_model;
    bool m_hasSelection = false;
};
