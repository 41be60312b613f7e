#include "helpers/touch_station/tag_set_item_delegate.h"

#include "model/tag_set.h"

#include "widgets/tag_set_delegate.h"

#include "archive/const_object_ptr.h"

TagSetItemDelegate::TagSetItemDelegate(QObject* parent) : CheckedItemDelegate(parent) {}

void TagSetItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    CheckedItemDelegate::initItem(item, index);
    if (tagSetIdRole == -1)
        return;
    // A value that is no id names no tag set (rather than tag set 0).
    bool ok = false;
    const uint id = index.data(tagSetIdRole).toUInt(&ok);
    if (!ok || id >= Archive::INVALID_OBJECT)
        return;
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(Archive::ObjectId(id));
    if (!tagSet)
        return;
    item.options |= CardStyle::ShowLeftColourTag;
    item.leftTagBrush = tagSetStripBrush(tagSet->getColour());
}
