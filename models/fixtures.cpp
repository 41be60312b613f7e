#include "models/fixtures.h"

#include "models/object_model_rename.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/item_under_mouse.h"
#include "appengine/selection_engine_services.h"
#include "appengine/space_meta_data.h"
#include "appengine/usage_tracker.h"

#include "model/fixture.h"

#include "archive/const_object_ptr.h"
#include "archive/object_iterator.h"

#include <QCoreApplication>

#include <list>

namespace TovikItemModels {

Fixtures::Fixtures(TovikAppEngine& engine, QObject* parent)
    : ArchiveObjectModel(parent), m_engine(engine)
{
    qRegisterMetaType<std::vector<QColor>>("std::vector<QColor>");
}

void Fixtures::connectEngine()
{
    if (!m_spaces && (m_spaces = engineSpaceMetaData(m_engine))) {
        connect(m_spaces, &SpaceMetaData::coloursChanged, this,
                [this] { emitSpaceColoursChanged(); });
        connect(m_spaces, &SpaceMetaData::orderChanged, this, [this] { emitOrderChanged(); });
    }
    if (!m_hover && (m_hover = engineItemUnderMouse(m_engine)))
        connect(m_hover, &ItemUnderMouse::changed, this, [this] { emitHoverChanged(); });
}

QString Fixtures::nameOf(unsigned fixtureId)
{
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(fixtureId);
    if (!fixture)
        return QString();
    return QString::number(fixture->userId().number()) + QStringLiteral(": ") +
           fixture->getUserName();
}

void Fixtures::reload()
{
    connectEngine();
    reloadRows<Fixture>(&Fixtures::nameOf);
}

void Fixtures::clear()
{
    clearRows();
}

void Fixtures::onFixtureArrayChanged(const Archive::ArrayChangeSignal& change)
{
    applyArrayChange(change, &Fixtures::nameOf, {});
}

void Fixtures::emitSpaceColoursChanged()
{
    emitAllRowsChanged(SpaceColourRole);
}
void Fixtures::emitInstancesChanged()
{
    emitAllRowsChanged(PlacementRole);
    emitAllRowsChanged(SpaceColourRole);
}
void Fixtures::emitOrderChanged()
{
    emitAllRowsChanged(SpaceOrderRole);
}
void Fixtures::emitHoverChanged()
{
    emitAllRowsChanged(UnderMouseRole);
}

QVariant Fixtures::data(const QModelIndex& index, int role) const
{
    const Row* row = index.isValid() && index.model() == this ? rowAt(index.row()) : nullptr;
    if (!row)
        return QVariant();
    switch (role) {
    case Qt::EditRole:
    case UserNumberRole: {
        const Archive::ConstObjectPtr<Fixture> fixture(row->object);
        if (!fixture)
            return QVariant();
        if (role == Qt::EditRole)
            return fixture->getUserName();
        return QVariant::fromValue(unsigned(fixture->userId().number()));
    }
    case SpaceOrderIndexRole:
    case SpaceColoursRole:
    case SpaceColourRole:
    case SpaceOrderRole: {
        const unsigned id = ArchiveObjectModel::data(index, ObjectIdRole).toUInt();
        const std::uint32_t space = UsageTracker::getContainingSpace(id);
        static const std::vector<QColor> noColours;
        if (role == SpaceOrderIndexRole)
            return QVariant::fromValue(unsigned(m_spaces ? m_spaces->depth(space) : 0));
        if (role == SpaceColoursRole)
            return QVariant::fromValue(m_spaces ? m_spaces->ancestorColours(space) : noColours);
        if (role == SpaceColourRole)
            return m_spaces ? m_spaces->colour(space) : QColor();
        return QVariant::fromValue(unsigned(m_spaces ? m_spaces->orderKey(space) : 30));
    }
    case UnderMouseRole: {
        const unsigned id = ArchiveObjectModel::data(index, ObjectIdRole).toUInt();
        return m_hover && m_hover->isHovered(int(id));
    }
    case PlacementRole:
    case Qt::ToolTipRole: {
        const unsigned id = ArchiveObjectModel::data(index, ObjectIdRole).toUInt();
        if (UsageTracker::countInstancesOfFixture(id) > 0)
            return role == PlacementRole ? QVariant(QString()) : QVariant();
        return role == PlacementRole
                   ? QCoreApplication::translate("Fixtures", "Not on the plan")
                   : QCoreApplication::translate(
                         "Fixtures", "Drag the fixture from here onto a space of the plan to "
                                     "place it there.");
    }
    default:
        return ArchiveObjectModel::data(index, role);
    }
}

bool Fixtures::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const Row* row = index.isValid() && index.model() == this ? rowAt(index.row()) : nullptr;
    if (!row || role != Qt::EditRole)
        return false;
    return pushRename<Fixture>(m_engine, row->id, value,
                               QCoreApplication::translate("Fixtures", "Set fixture name"));
}

Qt::ItemFlags Fixtures::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return ArchiveObjectModel::flags(index) | Qt::ItemIsDragEnabled;
}

} // namespace TovikItemModels
