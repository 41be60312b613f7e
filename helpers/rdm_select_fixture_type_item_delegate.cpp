#include "helpers/rdm_select_fixture_type_item_delegate.h"

#include "model/fixture_model_key.h"

#include <QModelIndex>

RdmSelectFixtureTypeItemDelegate::RdmSelectFixtureTypeItemDelegate(QObject* parent)
    : AbstractTovikItemDelegate(parent)
{
    itemTemplate.size = CardStyle::Compact;
}

void RdmSelectFixtureTypeItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    // Manufacturer rows carry incomplete keys.
    const QVariant key = index.data(258);
    if (key.canConvert<FixtureModelKey>() && key.value<FixtureModelKey>().isComplete())
        item.options |= CardStyle::ShowArrow;
    else
        item.options &= ~CardStyle::Options(CardStyle::ShowArrow);
}
