#include "helpers/fixture_library/checkable_fixture_model_item_delegate.h"

CheckableFixtureModelItemDelegate::CheckableFixtureModelItemDelegate(QObject* parent)
    : CheckedItemDelegate(parent)
{
    itemTemplate.size = CardStyle::Compact;
}
