#include "touch/models/space_object_model.h"

#include "touch/models/id_list_meta_type.h"

namespace Touch {

SpaceObjectModel::SpaceObjectModel(QObject* parent) : QAbstractListModel(parent)
{
    registerIdListMetaType();
    registerTouchMetaTypes();
    qRegisterMetaType<Space*>();
}

SpaceObjectModel::~SpaceObjectModel() = default;

void SpaceObjectModel::addSpace(SpaceId spaceId, const SpaceEntry& entry, SpaceId parentSpace,
                                const PageTemplateEntries& entries)
{
    auto space = std::make_shared<Space>(int(spaceId), entry, entries, m_spaces.find(parentSpace));
    const int row = m_spaces.insertionRow(space);
    if (row < 0)
        return;
    space->setCommsInterface(m_comms);
    beginInsertRows(QModelIndex(), row, row);
    m_spaces.insert(std::move(space));
    endInsertRows();
}

void SpaceObjectModel::clear()
{
    beginResetModel();
    m_spaces.clear();
    endResetModel();
}

void SpaceObjectModel::resetRemoteValues()
{
    m_spaces.forEach([](Space& space) { space.resetRemoteValues(); });
}

template <class F> void SpaceObjectModel::withSpace(SpaceId spaceId, F&& f) const
{
    if (const auto space = m_spaces.find(spaceId))
        f(*space);
}

void SpaceObjectModel::setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms)
{
    if (m_comms)
        m_comms->disconnect(this);
    m_comms = std::move(comms);
    if (!m_comms)
        return;
    AbstractCommsInterface* source = m_comms.get();
    connect(source, &AbstractCommsInterface::spaceIntensityMasterChanged, this,
            [this](SpaceId id, double value) {
                withSpace(id, [&](Space& s) { s.intensityMaster().level().setRemoteValue(value); });
            });
    connect(source, &AbstractCommsInterface::spaceIntensityOverrideChanged, this,
            [this](SpaceId id, double value) {
                withSpace(id,
                          [&](Space& s) { s.intensityOverride().level().setRemoteValue(value); });
            });
    connect(source, &AbstractCommsInterface::spaceColourOverrideChanged, this,
            [this](SpaceId id, double intensity, QColor colour) {
                withSpace(id, [&](Space& s) {
                    s.colourOverride().intensity().setRemoteValue(intensity);
                    s.colourOverride().colour().setRemoteValue(colour);
                });
            });
    connect(source, &AbstractCommsInterface::spaceColourTemperatureOverrideChanged, this,
            [this](SpaceId id, double intensity, double temperature) {
                withSpace(id, [&](Space& s) {
                    s.colourTemperatureOverride().intensity().setRemoteValue(intensity);
                    s.colourTemperatureOverride().colourTemperature().setRemoteValue(temperature);
                });
            });
    connect(source, &AbstractCommsInterface::spaceOverridesInvalidated, this,
            [this](SpaceId id) { withSpace(id, [](Space& s) { s.resetOverrides(); }); });
}

int SpaceObjectModel::rowCount(const QModelIndex& parent) const
{
    // A list: rows have no children.
    return parent.isValid() ? 0 : m_spaces.size();
}

QVariant SpaceObjectModel::data(const QModelIndex& index, int role) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return {};
    const Space* space = m_spaces.atRow(index.row());
    if (!space)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return space->name();
    case SpaceIdRole:
        return uint(space->spaceId());
    case UserNumberRole:
        return uint(space->userNumber());
    case SortNumberRole:
        return uint(space->sortNumber());
    case ChildSpacesRole:
        return QVariant::fromValue(space->childSpaces());
    case SceneIdsRole:
        return QVariant::fromValue(space->sceneIds());
    case ColourRole:
        return space->colour();
    case SceneRecallAvailableRole:
        return space->sceneRecallAvailable();
    case IntensityMasterAvailableRole:
        return space->intensityMasterAvailable();
    case IntensityOverrideAvailableRole:
        return space->intensityOverrideAvailable();
    case ColourTemperatureOverrideAvailableRole:
        return space->colourTemperatureOverrideAvailable();
    case ColourOverrideAvailableRole:
        return space->colourOverrideAvailable();
    default:
        return {};
    }
}

QVariant SpaceObjectModel::getSpaceObject(SpaceId spaceId) const
{
    const auto space = m_spaces.find(spaceId);
    return space ? QVariant::fromValue(space.get()) : QVariant();
}

std::shared_ptr<Space> SpaceObjectModel::space(SpaceId spaceId) const
{
    return m_spaces.find(spaceId);
}

QString SpaceObjectModel::spaceName(SpaceId spaceId) const
{
    const auto space = m_spaces.find(spaceId);
    return space ? space->name() : QString();
}

QColor SpaceObjectModel::spaceColour(SpaceId spaceId) const
{
    const auto space = m_spaces.find(spaceId);
    return space ? space->colour() : QColor();
}

SpaceId SpaceObjectModel::highestSpaceId() const
{
    return m_spaces.highestId();
}

} // namespace Touch
