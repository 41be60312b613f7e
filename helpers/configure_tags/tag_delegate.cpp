#include "helpers/configure_tags/tag_delegate.h"

#include "models/tags/tag_proxy_model.h"

#include <QModelIndex>

TagDelegate::TagDelegate(QObject* parent) : AbstractTovikItemDelegate(parent) {}

void TagDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    const QVariant description = index.data(TagProxyModel::descriptionRole);
    if (!description.isValid())
        return;
    item.options |= CardStyle::ShowDetailedText;
    item.detail = description.toString();
    item.orientation = Qt::Horizontal;
}
