// The cards of the browser's scene tile: nested by space like the other space lists, a stripe
// at the right while the scene plays, and, while the project is simulated, a play button that
// starts the scene with its own fade.
#pragma once

#include "widgets/card_action_event_handler.h"
#include "widgets/space_child_item_delegate.h"

#include <QIcon>

class TovikAppEngine;

class SceneBrowserItemDelegate : public SpaceChildItemDelegate,
                                 public CardActionEventHandler<const QModelIndex&>
{
public:
    SceneBrowserItemDelegate(TovikAppEngine& engine, QObject* parent);

    bool isSimulating() const { return m_simulating; }
    // The play button's themed icon, after a style change.
    void reloadIcons();

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;
    bool actionPressed(quint32 id, const QModelIndex& index) override;
    bool actionClicked(quint32 id, const QModelIndex& index) override;

private:
    TovikAppEngine& m_engine;
    bool m_simulating = false;
    QIcon m_playIcon;
};
