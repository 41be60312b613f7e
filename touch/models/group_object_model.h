// The fixture groups a touch station shows, in user-number order, with the controller's
// override reports applied to them. A group met under a second space keeps its first.
#pragma once

#include "touch/models/group.h"
#include "touch/models/user_numbered_objects.h"

#include <QAbstractListModel>

namespace Touch {

class GroupObjectModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        GroupIdRole = 257,
        UserNumberRole = 258,
        NameRole = 259,
        ColourRole = 260,
        IntensityOverrideAvailableRole = 261,
        ColourTemperatureOverrideAvailableRole = 262,
        ColourOverrideAvailableRole = 263
    };

    explicit GroupObjectModel(QObject* parent = nullptr);
    ~GroupObjectModel() override;

    // Announces the row at the group's place in user-number order; a group whose id or user
    // number is taken is dropped without any announcement.
    void addGroup(GroupId groupId, const GroupEntry& entry, SpaceId parentSpace,
                  const PageTemplateEntries& entries);
    void clear();
    void resetRemoteValues();
    // Groups already present keep the interface they were given.
    void setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Null for an unknown id.
    std::shared_ptr<Group> getGroup(GroupId groupId) const;

private:
    template <class F> void withGroup(GroupId groupId, F&& f) const;

    UserNumberedObjects<Group, &Group::groupId> m_groups;
    std::shared_ptr<AbstractCommsInterface> m_comms;
};

} // namespace Touch
