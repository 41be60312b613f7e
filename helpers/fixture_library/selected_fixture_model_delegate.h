// The rows of the fixture library helper's "Selected" view: compact cards, each with a delete
// action that deselects the type, or the note "Used in project" beside the title for a type that
// fixtures of the project use and that therefore cannot be deselected.
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"
#include "widgets/card_action_event_handler.h"

#include <QIcon>

class FixtureModelHelperModel;

class SelectedFixtureModelDelegate : public AbstractTovikItemDelegate,
                                     public CardActionEventHandler<const QModelIndex&>
{
public:
    SelectedFixtureModelDelegate(FixtureModelHelperModel* selection, QObject* parent = nullptr);

    void updateIcons();

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool actionPressed(quint32 id, const QModelIndex& index) override;
    // Deselects the row's type.
    bool actionClicked(quint32 id, const QModelIndex& index) override;

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;

private:
    FixtureModelHelperModel* m_selection;
    QIcon m_deleteIcon;
};
