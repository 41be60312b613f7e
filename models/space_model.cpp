#include "models/space_model.h"

#include "models/colour_list_metatype.h"
#include "models/object_model_rename.h"

#include "widgets/theme_brushes.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/item_under_mouse.h"
#include "appengine/selection_engine_services.h"
#include "appengine/space_meta_data.h"

#include "model/object_display_names.h"
#include "model/space.h"

#include "archive/array_change.h"
#include "archive/const_object_ptr.h"
#include "archive/object_iterator.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <list>

SpaceModel::SpaceModel(TovikAppEngine& engine) : ArchiveObjectModel(nullptr), m_engine(engine)
{
    connectEngine();
}

void SpaceModel::connectEngine()
{
    if (!m_spaces && (m_spaces = engineSpaceMetaData(m_engine)))
        connect(m_spaces, &SpaceMetaData::coloursChanged, this,
                &SpaceModel::emitSpaceColoursChanged);
    if (!m_hover && (m_hover = engineItemUnderMouse(m_engine)))
        connect(m_hover, &ItemUnderMouse::changed, this, &SpaceModel::emitHoverChanged);
}

QString SpaceModel::nameOf(unsigned spaceId)
{
    return spaceDisplayName(spaceId);
}

void SpaceModel::reload()
{
    connectEngine();
    reloadRows<Space>(&SpaceModel::nameOf);
}

void SpaceModel::clear()
{
    // No signal comes between the two, so the views see one reset.
    m_icons.clear();
    clearRows();
}

void SpaceModel::onSpaceArrayChanged(const Archive::ArrayChangeSignal& signal,
                                     const Archive::ArrayChange<Space>& change)
{
    applyArrayChange(signal, &SpaceModel::nameOf, {});
    for (const auto& [previous, current] : change.changed)
        if (previous->getColour() != current->getColour())
            m_icons.erase(current->id);
    // A later space under a removed one's id gets an icon of its own colour.
    for (const auto& removed : change.removed)
        m_icons.erase(removed->id);
}

void SpaceModel::clearIconCache()
{
    m_icons.clear();
}

void SpaceModel::emitSpaceColoursChanged()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {SpaceColourRole});
}

void SpaceModel::emitHoverChanged()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {UnderMouseRole});
}

QIcon SpaceModel::iconOf(unsigned spaceId) const
{
    const auto cached = m_icons.find(spaceId);
    if (cached != m_icons.end())
        return cached->second;
    const auto space = Archive::ConstObjectPtr<Space>::find(spaceId);
    if (!space)
        return QIcon();
    const QColor fill = displayColour(QColor::fromRgba(space->getColour()));
    QStyle* style = QApplication::style();
    const int side = style ? style->pixelMetric(QStyle::PM_SmallIconSize) : 16;
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(fill);
        painter.setPen(QApplication::palette().color(QPalette::WindowText));
        painter.drawRoundedRect(QRectF(0.5, 0.5, side - 1, side - 1), 50, 50, Qt::RelativeSize);
    }
    QIcon icon(pixmap);
    m_icons.emplace(spaceId, icon);
    return icon;
}

QVariant SpaceModel::data(const QModelIndex& index, int role) const
{
    const Row* row = index.isValid() && index.model() == this ? rowAt(index.row()) : nullptr;
    if (!row)
        return QVariant();
    const unsigned id = row->id;
    switch (role) {
    case Qt::DecorationRole:
        return iconOf(id);
    case Qt::EditRole: {
        const Archive::ConstObjectPtr<Space> space(row->object);
        return space ? QVariant(space->getUserName()) : QVariant();
    }
    case SpaceOrderIndexRole:
        return m_spaces ? QVariant::fromValue(unsigned(m_spaces->depth(id))) : QVariant();
    case SpaceColoursRole:
        return m_spaces ? QVariant::fromValue(m_spaces->ancestorColours(id)) : QVariant();
    case SpaceColourRole:
        return m_spaces ? QVariant(m_spaces->colour(id)) : QVariant();
    case SpaceOrderRole:
        return m_spaces ? QVariant::fromValue(unsigned(m_spaces->orderKey(id))) : QVariant();
    case UserNumberRole: {
        const Archive::ConstObjectPtr<Space> space(row->object);
        return space ? QVariant::fromValue(unsigned(space->userId().number())) : QVariant();
    }
    case UnderMouseRole:
        return m_hover && m_hover->spaceId() == int(id);
    default:
        return ArchiveObjectModel::data(index, role);
    }
}

bool SpaceModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const Row* row = index.isValid() && index.model() == this ? rowAt(index.row()) : nullptr;
    if (!row || role != Qt::EditRole)
        return false;
    return TovikItemModels::pushRename<Space>(m_engine, row->id, value, tr("Set space name"));
}
