#include "touch/qml_group_object_model.h"

#include "touch/qml_role_names.h"

#include "touch/models/group_object_model.h"

#include <QSet>

namespace Touch {
namespace V1 {

QmlGroupObjectModel::QmlGroupObjectModel(Touch::GroupObjectModel* source, QObject* parent)
    : QmlIdentityProxyModel(parent)
{
    setIdentitySource(source);
    if (!source)
        return;
    for (int row = 0; row < source->rowCount(); ++row) {
        const uint id = source->index(row, 0).data(GroupObjectModel::GroupIdRole).toUInt();
        const std::shared_ptr<Touch::Group> group = source->getGroup(id);
        if (group)
            m_groups.insert(id, group);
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

QmlGroup* QmlGroupObjectModel::group(uint groupId) const
{
    return m_groups.find(groupId, [](const std::shared_ptr<Touch::Group>& group) {
        return std::make_unique<QmlGroup>(group, &group->intensityOverride(),
                                          &group->colourOverride(),
                                          &group->colourTemperatureOverride(), nullptr);
    });
}

QVariant QmlGroupObjectModel::getGroup(uint groupId) const
{
    return qmlElementValue(group(groupId));
}

QList<int> QmlGroupObjectModel::getSpaceIdsWithGroupTemplatePage() const
{
    QSet<int> spaces;
    m_groups.forEach([&](std::uint32_t, const std::shared_ptr<Touch::Group>& group) {
        if (group->hasAnyPageTemplate())
            spaces.insert(group->parentSpace());
    });
    return spaces.values();
}

std::vector<int> QmlGroupObjectModel::groupIdsInSpace(int spaceId) const
{
    std::vector<int> ids;
    m_groups.forEach([&](std::uint32_t id, const std::shared_ptr<Touch::Group>& group) {
        if (group->parentSpace() == spaceId)
            ids.push_back(int(id));
    });
    return ids;
}

} // namespace V1
} // namespace Touch
