#include "helpers/interactions/integration_binding_item_delegate.h"

#include "widgets/card_style.h"
#include "widgets/tovik_style.h"

#include <QApplication>
#include <QModelIndex>

IntegrationBindingItemDelegate::IntegrationBindingItemDelegate(QObject* parent)
    : TovikItemDelegate(parent)
{
}

void IntegrationBindingItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    // Role 258: whether the interaction is free of problems; role 259: their description.
    if (index.data(Qt::UserRole + 2).toBool())
        return;
    item.detail = index.data(Qt::UserRole + 3).toString();
    item.options |= CardStyle::ShowDetailedText;
    const QColor error =
        TovikStyle::colourOf(QApplication::style(), QPalette::Active, TovikStyle::Negative);
    item.borderColour = error;
    item.detailColour = error;
}
