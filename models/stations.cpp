#include "models/stations.h"

#include "models/colour_list_metatype.h"
#include "models/object_model_rename.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/item_under_mouse.h"
#include "appengine/selection_engine_services.h"
#include "appengine/space_meta_data.h"

#include "model/station.h"

#include "archive/const_object_ptr.h"
#include "archive/object_iterator.h"

#include <QCoreApplication>

#include <list>

namespace TovikItemModels {

Stations::Stations(TovikAppEngine& engine) : ArchiveObjectModel(nullptr), m_engine(engine)
{
    connectEngine();
}

// Members built after this one are connected when the first project is loaded.
void Stations::connectEngine()
{
    if (!m_spaces && (m_spaces = engineSpaceMetaData(m_engine))) {
        connect(m_spaces, &SpaceMetaData::coloursChanged, this,
                [this] { emitSpaceColoursChanged(); });
        connect(m_spaces, &SpaceMetaData::orderChanged, this, [this] { emitOrderChanged(); });
    }
    if (!m_hover && (m_hover = engineItemUnderMouse(m_engine)))
        connect(m_hover, &ItemUnderMouse::changed, this, [this] { emitHoverChanged(); });
}

QString Stations::nameOf(unsigned stationId)
{
    return stationDisplayName(stationId, false);
}

void Stations::reload()
{
    connectEngine();
    reloadRows<Station>(&Stations::nameOf);
}

void Stations::clear()
{
    clearRows();
}

void Stations::onStationArrayChanged(const Archive::ArrayChangeSignal& change)
{
    applyArrayChange(change, &Stations::nameOf, {});
}

void Stations::emitSpaceColoursChanged()
{
    emitAllRowsChanged(SpaceColourRole);
}

void Stations::emitOrderChanged()
{
    emitAllRowsChanged(SpaceOrderRole);
}

void Stations::emitHoverChanged()
{
    emitAllRowsChanged(UnderMouseRole);
}

QVariant Stations::data(const QModelIndex& index, int role) const
{
    const Row* row = index.isValid() && index.model() == this ? rowAt(index.row()) : nullptr;
    if (!row)
        return QVariant();
    const Archive::ConstObjectPtr<Station> station(row->object);
    const std::uint32_t space =
        station ? station->getSpaceLocation().spaceId : Archive::INVALID_OBJECT;
    switch (role) {
    case Qt::EditRole:
        return station ? QVariant(station->getUserName()) : QVariant();
    case SpaceOrderIndexRole:
        return QVariant::fromValue(unsigned(m_spaces ? m_spaces->depth(space) : 0));
    case SpaceColoursRole:
        return m_spaces ? QVariant::fromValue(m_spaces->ancestorColours(space))
                        : QVariant::fromValue(std::vector<QColor>());
    case SpaceColourRole:
        return m_spaces ? m_spaces->colour(space) : QColor();
    case SpaceOrderRole:
        return QVariant::fromValue(unsigned(m_spaces ? m_spaces->orderKey(space) : 30));
    case UserNumberRole:
        return station ? QVariant::fromValue(unsigned(station->userObjectId().number()))
                       : QVariant();
    case UnderMouseRole:
        return m_hover && m_hover->stationId() == int(row->id);
    default:
        return ArchiveObjectModel::data(index, role);
    }
}

bool Stations::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const Row* row = index.isValid() && index.model() == this ? rowAt(index.row()) : nullptr;
    if (!row || role != Qt::EditRole)
        return false;
    return pushRename<Station>(m_engine, row->id, value,
                               QCoreApplication::translate("Stations", "Set device name"));
}

} // namespace TovikItemModels
