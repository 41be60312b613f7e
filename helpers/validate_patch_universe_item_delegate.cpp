#include "helpers/validate_patch_universe_item_delegate.h"

#include "widgets/card_style.h"

#include <QCoreApplication>
#include <QModelIndex>

ValidatePatchUniverseItemDelegate::ValidatePatchUniverseItemDelegate(QObject* parent)
    : CheckedItemDelegate(parent)
{
}

QString ValidatePatchUniverseItemDelegate::channelsText(int channels)
{
    return QCoreApplication::translate("ValidatePatchUniverseItemDelegate", "%n channel(s) used",
                                       nullptr, channels);
}

void ValidatePatchUniverseItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    CheckedItemDelegate::initItem(item, index);
    item.options |= CardStyle::ShowDetailedText;
    item.detail = channelsText(index.data(usedChannelsRole).toInt());
}
