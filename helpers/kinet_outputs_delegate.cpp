#include "helpers/kinet_outputs_delegate.h"

#include "zelkor_widgets/input/ip_address_edit.h"

namespace {

constexpr int kinetTypeColumn = 1;
constexpr int kinetAddressColumn = 3;

QModelIndex kinetCell(const QModelIndex& index, int column)
{
    return index.sibling(index.row(), column);
}

} // namespace

KinetOutputsDelegate::KinetOutputsDelegate(QObject* parent) : AbstractTovikItemDelegate(parent)
{
    itemTemplate.options |= CardStyle::ShowDetailedText;
}

void KinetOutputsDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    item.title = kinetCell(index, kinetAddressColumn).data(Qt::DisplayRole).toString();
    item.detail = kinetCell(index, kinetTypeColumn).data(Qt::DisplayRole).toString();
}

QWidget* KinetOutputsDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    auto* editor = new IPAddressEdit(parent);
    editor->setFrame(false);
    editor->setFont(createItem(option, index).titleFont);
    return editor;
}

void KinetOutputsDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = qobject_cast<IPAddressEdit*>(editor);
    if (!edit)
        return;
    edit->setAddress(kinetCell(index, kinetAddressColumn).data(Qt::EditRole).toUInt());
}

void KinetOutputsDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                        const QModelIndex& index) const
{
    auto* edit = qobject_cast<IPAddressEdit*>(editor);
    // An address left unfinished keeps the one the row had.
    if (!edit || !model || !edit->hasWholeAddress())
        return;
    model->setData(kinetCell(index, kinetAddressColumn), uint(edit->address()), Qt::EditRole);
}
