#include "touch/qml_group_object_model.h"

#include "touch/qml_role_names.h"

#include "touch/models/group_object_model.h"

#include <QSet>

namespace Touch {
namespace V1 {

QmlGroupObjectModel::QmlGroupObjectModel(Touch::GroupObjectModel* source, QObject* parent)
    : QIdentityProxyModel(parent)
{
    QIdentityProxyModel::setSourceModel(source);
    if (!source)
        return;
    for (int row = 0; row < source->rowCount(); ++row) {
        const uint id = source->index(row, 0).data(GroupObjectModel::GroupIdRole).toUInt();
        const std::shared_ptr<Touch::Group> group = source->getGroup(id);
        if (!group || m_groups.find(id))
            continue;
        m_groups.insert(id, std::make_unique<QmlGroup>(
                                group, &group->intensityOverride(), &group->colourOverride(),
                                &group->colourTemperatureOverride(), nullptr));
    }
}

QmlGroupObjectModel::~QmlGroupObjectModel() = default;

QHash<int, QByteArray> QmlGroupObjectModel::roleNames() const
{
    return withRoleNames(QAbstractItemModel::roleNames(),
                         {{257, "groupId"},
                          {258, "userNumber"},
                          {259, "name"},
                          {260, "colour"},
                          {261, "intensityOverrideAvailable"},
                          {262, "colourTemperatureOverrideAvailable"},
                          {263, "colourOverrideAvailable"}});
}

void QmlGroupObjectModel::setSourceModel(QAbstractItemModel*) {}

QVariant QmlGroupObjectModel::getGroup(uint groupId) const
{
    return m_groups.lookup(groupId);
}

QList<int> QmlGroupObjectModel::getSpaceIdsWithGroupTemplatePage() const
{
    QSet<int> spaces;
    m_groups.forEach([&](std::uint32_t, const QmlGroup& group) {
        if (group.hasAnyPageTemplate())
            spaces.insert(int(group.parentSpace()));
    });
    return spaces.values();
}

std::vector<int> QmlGroupObjectModel::groupIdsInSpace(int spaceId) const
{
    std::vector<int> ids;
    m_groups.forEach([&](std::uint32_t id, const QmlGroup& group) {
        if (group.parentSpace() == uint(spaceId))
            ids.push_back(int(id));
    });
    return ids;
}

} // namespace V1
} // namespace Touch
