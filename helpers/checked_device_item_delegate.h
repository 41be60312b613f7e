// The cards of the device list pages: a check mark, the device's state lines (remote-site
// connection, what it still needs, the project it runs, offline), its IP address, and the
// action buttons configure (only when configurable and the device needs it) and beacon (for a
// device with an address, when the application has a beacon). A click on an action triggers it
// and never checks the row.
#pragma once

#include "widgets/card_action_event_handler.h"
#include "widgets/checked_item_delegate.h"

#include "model/node_key.h"

#include <QIcon>

class NodeBeacon;

class CheckedDeviceItemDelegate : public CheckedItemDelegate,
                                  public CardActionEventHandler<const QModelIndex&>
{
    Q_OBJECT

public:
    enum ActionId : quint32 { BeaconAction = 0, ConfigureAction = 1 };

    // Without a beacon no beacon action is offered.
    explicit CheckedDeviceItemDelegate(NodeBeacon* beacon, QObject* parent = nullptr);

    // Shows the configure action on devices that need configuring; off by default.
    bool configurable = false;

    // The check-mark, beacon and configure icons again from the theme.
    void updateIcons();

    // The card's state lines, one per line feed, as initItem writes them.
    static QString detailText(const QModelIndex& index);

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    bool actionPressed(quint32 id, const QModelIndex& index) override;
    bool actionClicked(quint32 id, const QModelIndex& index) override;
    bool showActionToolTip(const QPoint& globalPosition, QWidget* widget, const QRect& actionRect,
                           quint32 id, const QModelIndex& index) override;

    // initItem for the benchmarks and the tests.
    void fillCard(CardStyle& item, const QModelIndex& index) const { initItem(item, index); }

signals:
    void configurationRequested(NodeKey nodeKey);

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;

private:
    NodeBeacon* m_beacon;
    QIcon m_beaconIcon;
    QIcon m_configureIcon;
};
