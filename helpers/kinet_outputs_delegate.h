// The card of one of the project's KiNET power supplies in the KiNET outputs list: its IP address
// as the title and its type below. Editing a card edits the address in an IPAddressEdit; the
// committed address goes to the project model's address column, which pushes the undoable
// address change.
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"

class KinetOutputsDelegate : public AbstractTovikItemDelegate
{
public:
    explicit KinetOutputsDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;
};
