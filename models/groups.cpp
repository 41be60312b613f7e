#include "models/groups.h"

#include "models/colour_list_metatype.h"
#include "models/object_model_rename.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/item_under_mouse.h"
#include "appengine/selection_engine_services.h"
#include "appengine/space_meta_data.h"

#include "model/group.h"
#include "model/object_display_names.h"

#include "archive/const_object_ptr.h"
#include "archive/object_iterator.h"

#include <list>

namespace TovikItemModels {

Groups::Groups(TovikAppEngine& engine, QObject* parent)
    : ArchiveObjectModel(parent), m_engine(engine)
{
}

void Groups::connectEngine()
{
    if (!m_spaces && (m_spaces = engineSpaceMetaData(m_engine)))
        connect(m_spaces, &SpaceMetaData::orderChanged, this, &Groups::emitOrderChanged);
    if (!m_hover)
        m_hover = engineItemUnderMouse(m_engine);
}

QString Groups::nameOf(unsigned groupId)
{
    return groupDisplayName(groupId);
}

void Groups::reload()
{
    connectEngine();
    reloadRows<Group>(&Groups::nameOf);
}

void Groups::clear()
{
    clearRows();
}

void Groups::onGroupArrayChanged(const Archive::ArrayChangeSignal& change)
{
    applyArrayChange(change, &Groups::nameOf, {});
}

void Groups::emitOrderChanged()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {SpaceOrderRole});
}

QVariant Groups::data(const QModelIndex& index, int role) const
{
    const Row* row = index.isValid() && index.model() == this ? rowAt(index.row()) : nullptr;
    if (!row)
        return QVariant();
    const Archive::ConstObjectPtr<Group> group(row->object);
    switch (role) {
    case Qt::EditRole:
        return group ? QVariant(group->getUserName()) : QVariant();
    case GroupColourRole:
        return group ? QVariant(QColor::fromRgba(group->getColour())) : QVariant();
    case UserNumberRole:
        return group ? QVariant::fromValue(unsigned(group->userId().number())) : QVariant();
    case SpaceOrderIndexRole:
    case SpaceColoursRole:
    case SpaceOrderRole: {
        if (!group || !group->isSpaceGroup() || !m_spaces)
            return QVariant();
        const std::uint32_t space = group->getSpaceId();
        if (role == SpaceOrderIndexRole)
            return QVariant::fromValue(unsigned(m_spaces->depth(space) + 1));
        if (role == SpaceOrderRole)
            return QVariant::fromValue(unsigned(m_spaces->orderKey(space)));
        std::vector<QColor> colours = m_spaces->ancestorColours(space);
        colours.push_back(m_spaces->colour(space));
        return QVariant::fromValue(colours);
    }
    case UnderMouseRole:
        return m_hover && m_hover->groupId() == int(row->id);
    default:
        return ArchiveObjectModel::data(index, role);
    }
}

bool Groups::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const Row* row = index.isValid() && index.model() == this ? rowAt(index.row()) : nullptr;
    if (!row || role != Qt::EditRole)
        return false;
    return pushRename<Group>(m_engine, row->id, value, tr("Set Group Name"));
}

} // namespace TovikItemModels
