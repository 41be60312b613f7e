#include "widgets/util/scene_type_mime_data.h"

const QString SceneTypeMimeData::sceneTypeFormat =
    QStringLiteral("application/x-com-velorancontrols-tessaro-scenetype");

SceneTypeMimeData::SceneTypeMimeData(std::uint8_t type) : m_type(type) {}

bool SceneTypeMimeData::hasFormat(const QString& mimeType) const
{
    return mimeType == sceneTypeFormat;
}

QStringList SceneTypeMimeData::formats() const
{
    return {sceneTypeFormat};
}
