// The Network tab's context panel: one card for the project's controller and one per remote
// device, sorted by space order, device type and number, drawn by the device delegate. The
// card selection follows the project selection both ways; a selection of remote devices made
// elsewhere scrolls the strip to the device with the lowest id. The main window builds it
// through the Network tab's panel slot and hands it selection changes and created objects.
#pragma once

#include "widgets/panel_hooks.h"

#include <QWidget>

class DeviceItemDelegate;
class NetworkItemView;
class NetworkSelectionModelBridge;
class SpaceChildSortModel;
class TovikAppEngine;

class NetworkContextWidget : public QWidget, public PanelHooks
{
    Q_OBJECT
public:
    explicit NetworkContextWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~NetworkContextWidget() override;

    NetworkItemView* view() const { return m_view; }

    // A change of the project selection: the bridge selects the matching cards.
    void forwardSelectionChange(const IdChangeSet& deselected, const IdChangeSet& selected);
    // For array 20 (remote devices), scrolls to the card of the lowest id of the set.
    void scrollToSelection(Archive::ArrayId arrayId, const bitvector& ids);

    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected) override;
    void onObjectCreated(Archive::ArrayId arrayId, Archive::ObjectId objectId) override;

protected:
    bool event(QEvent* event) override;

private:
    TovikAppEngine& m_engine;
    SpaceChildSortModel* m_sort = nullptr;
    NetworkItemView* m_view = nullptr;
    NetworkSelectionModelBridge* m_selectionBridge = nullptr;
    DeviceItemDelegate* m_delegate = nullptr;
};
