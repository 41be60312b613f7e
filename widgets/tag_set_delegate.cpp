#include "widgets/tag_set_delegate.h"

#include "model/tag_set.h"

#include "archive/const_object_ptr.h"

#include <QPalette>

QBrush tagSetStripBrush(std::uint32_t colour)
{
    // A default palette is the application's.
    return colour == 0 ? QBrush(QPalette().color(QPalette::Current, QPalette::AlternateBase))
                       : QBrush(QColor::fromRgba(colour));
}

TagSetDelegate::TagSetDelegate(QObject* parent) : AbstractTovikItemDelegate(parent) {}

void TagSetDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    if (tagSetRole == -1)
        return;
    bool ok = false;
    const qint64 id = index.data(tagSetRole).toLongLong(&ok);
    if (!ok || id < 0 || id >= qint64(Archive::INVALID_OBJECT))
        return;
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(Archive::ObjectId(id));
    if (!tagSet)
        return;
    if (tagSet->isEnabled())
        item.state |= QStyle::State_Enabled;
    else
        item.state &= ~QStyle::State_Enabled;
    item.state &= ~QStyle::State_Editing;
    item.options |= CardStyle::ShowLeftColourTag;
    item.leftTagBrush = tagSetStripBrush(tagSet->getColour());
}
