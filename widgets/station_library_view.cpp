#include "widgets/station_library_view.h"

#include "widgets/station_painter_access.h"

#include "appengine/station_library_model.h"

#include <QUuid>

namespace {

QUuid stationKeyOf(const QModelIndex& index)
{
    return index.data(StationLibraryModel::modelKeyRole).toUuid();
}

} // namespace

StationLibraryView::StationLibraryView(TovikAppEngine& engine, QWidget* parent)
    : PainterLibraryView(parent), m_painter(StationPainterAccess::of(engine))
{
    if (m_painter)
        connect(m_painter->painterObject(), SIGNAL(stationModelKeyChanged(QUuid)), viewport(),
                SLOT(update()));
}

void StationLibraryView::indexClicked(const QModelIndex& index)
{
    if (!index.isValid() || !m_painter)
        return;
    const QUuid key = stationKeyOf(index);
    if (m_painter->stationModelKey() == key)
        m_painter->finish();
    else
        m_painter->startPainting(key);
}

void StationLibraryView::startIndexDrag(const QModelIndex& index)
{
    if (!index.isValid() || !m_painter)
        return;
    m_painter->startDrag(stationKeyOf(index), this);
}
