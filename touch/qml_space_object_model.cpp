#include "touch/qml_space_object_model.h"

#include "touch/qml_role_names.h"

#include "touch/models/space_object_model.h"

namespace Touch {
namespace V1 {

QmlSpaceObjectModel::QmlSpaceObjectModel(Touch::SpaceObjectModel* source, QObject* parent)
    : QmlIdentityProxyModel(parent)
{
    setIdentitySource(source);
    if (!source)
        return;
    for (int row = 0; row < source->rowCount(); ++row) {
        const uint id = source->index(row, 0).data(SpaceObjectModel::SpaceIdRole).toUInt();
        const std::shared_ptr<Touch::Space> space = source->space(id);
        if (space)
            m_spaces.insert(id, space);
    }
}

QmlSpaceObjectModel::~QmlSpaceObjectModel() = default;

QHash<int, QByteArray> QmlSpaceObjectModel::roleNames() const
{
    return withRoleNames(QAbstractItemModel::roleNames(),
                         {{257, "spaceId"},
                          {258, "userNumber"},
                          {259, "sortNumber"},
                          {260, "name"},
                          {261, "childSpaces"},
                          {262, "sceneIds"},
                          {263, "colour"},
                          {264, "sceneRecallAvailable"},
                          {265, "intensityMasterAvailable"},
                          {266, "intensityOverrideAvailable"},
                          {267, "colourTemperatureOverrideAvailable"},
                          {268, "colourOverrideAvailable"}});
}

void QmlSpaceObjectModel::setSourceModel(QAbstractItemModel*) {}

QmlSpace* QmlSpaceObjectModel::space(uint spaceId) const
{
    return m_spaces.find(spaceId, [](const std::shared_ptr<Touch::Space>& space) {
        return std::make_unique<QmlSpace>(space, &space->intensityMaster(),
                                          &space->intensityOverride(), &space->colourOverride(),
                                          &space->colourTemperatureOverride(), nullptr);
    });
}

QVariant QmlSpaceObjectModel::getSpaceObject(uint spaceId) const
{
    return qmlElementValue(space(spaceId));
}

} // namespace V1
} // namespace Touch
