// Draws a fixture library load error as a card: the location as the title, elided in the middle
// so that both ends of a file path stay readable, the message as the detail, and for an error in
// a file an edit action that opens the file in the desktop's default application.
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"
#include "widgets/card_action_event_handler.h"

#include <QIcon>

class FixtureLibraryErrorItemDelegate : public AbstractTovikItemDelegate,
                                        public CardActionEventHandler<const QModelIndex&>
{
public:
    explicit FixtureLibraryErrorItemDelegate(QObject* parent = nullptr);

    void updateIcons();

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool actionPressed(quint32 id, const QModelIndex& index) override;
    // Opens the error's file when it still exists; a deleted one is passed over silently.
    bool actionClicked(quint32 id, const QModelIndex& index) override;

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;

private:
    QIcon m_editIcon;
};
