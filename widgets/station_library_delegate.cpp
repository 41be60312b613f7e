#include "widgets/station_library_delegate.h"

#include "widgets/station_painter_access.h"

#include "appengine/station_library_model.h"

StationLibraryDelegate::StationLibraryDelegate(StationPainterAccess* painter, QObject* parent)
    : TovikItemDelegate(parent), m_painter(painter)
{
    itemTemplate.size = CardStyle::Compact;
}

void StationLibraryDelegate::initStyleOption(QStyleOptionViewItem* option,
                                             const QModelIndex& index) const
{
    TovikItemDelegate::initStyleOption(option, index);
    option->state &= ~QStyle::State_HasFocus;
    const QUuid key = index.data(StationLibraryModel::modelKeyRole).toUuid();
    if (m_painter && !key.isNull() && key == m_painter->stationModelKey())
        option->state |= QStyle::State_Selected;
}
