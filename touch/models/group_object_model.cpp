#include "touch/models/group_object_model.h"

namespace Touch {

GroupObjectModel::GroupObjectModel(QObject* parent) : QAbstractListModel(parent)
{
    registerTouchMetaTypes();
}

GroupObjectModel::~GroupObjectModel() = default;

void GroupObjectModel::addGroup(GroupId groupId, const GroupEntry& entry, SpaceId parentSpace,
                                const PageTemplateEntries& entries)
{
    auto group = std::make_shared<Group>(int(groupId), entry, entries, int(parentSpace));
    const int row = m_groups.insertionRow(group);
    if (row < 0)
        return;
    group->setCommsInterface(m_comms);
    beginInsertRows(QModelIndex(), row, row);
    m_groups.insert(std::move(group));
    endInsertRows();
}

void GroupObjectModel::clear()
{
    beginResetModel();
    m_groups.clear();
    endResetModel();
}

void GroupObjectModel::resetRemoteValues()
{
    m_groups.forEach([](Group& group) { group.resetOverrides(); });
}

template <class F> void GroupObjectModel::withGroup(GroupId groupId, F&& f) const
{
    if (const auto group = m_groups.find(groupId))
        f(*group);
}

void GroupObjectModel::setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms)
{
    if (m_comms)
        m_comms->disconnect(this);
    m_comms = std::move(comms);
    if (!m_comms)
        return;
    AbstractCommsInterface* source = m_comms.get();
    connect(source, &AbstractCommsInterface::groupIntensityOverrideChanged, this,
            [this](GroupId id, double value) {
                withGroup(id,
                          [&](Group& g) { g.intensityOverride().level().setRemoteValue(value); });
            });
    connect(source, &AbstractCommsInterface::groupColourOverrideChanged, this,
            [this](GroupId id, double intensity, QColor colour) {
                withGroup(id, [&](Group& g) {
                    g.colourOverride().intensity().setRemoteValue(intensity);
                    g.colourOverride().colour().setRemoteValue(colour);
                });
            });
    connect(source, &AbstractCommsInterface::groupColourTemperatureOverrideChanged, this,
            [this](GroupId id, double intensity, double temperature) {
                withGroup(id, [&](Group& g) {
                    g.colourTemperatureOverride().intensity().setRemoteValue(intensity);
                    g.colourTemperatureOverride().colourTemperature().setRemoteValue(temperature);
                });
            });
    connect(source, &AbstractCommsInterface::spaceOverridesInvalidated, this, [this](SpaceId id) {
        m_groups.forEach([id](Group& group) {
            if (SpaceId(group.parentSpace()) == id)
                group.resetOverrides();
        });
    });
}

int GroupObjectModel::rowCount(const QModelIndex& parent) const
{
    // A list: rows have no children.
    return parent.isValid() ? 0 : m_groups.size();
}

QVariant GroupObjectModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Group* group = m_groups.atRow(index.row());
    if (!group)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return group->name();
    case GroupIdRole:
        return uint(group->groupId());
    case UserNumberRole:
        return uint(group->userNumber());
    case ColourRole:
        return group->colour();
    case IntensityOverrideAvailableRole:
        return group->intensityOverrideAvailable();
    case ColourTemperatureOverrideAvailableRole:
        return group->colourTemperatureOverrideAvailable();
    case ColourOverrideAvailableRole:
        return group->colourOverrideAvailable();
    default:
        return {};
    }
}

std::shared_ptr<Group> GroupObjectModel::getGroup(GroupId groupId) const
{
    return m_groups.find(groupId);
}

} // namespace Touch
