#include "helpers/interactions/lookup/object_id_mime_data.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

const QString sceneIdsMimeType = QStringLiteral("application/x-com-velorancontrols-sceneids");
const QString tagIdsMimeType = QStringLiteral("application/x-com-velorancontrols-tagids");

QByteArray encodeObjectIds(const std::vector<Archive::ObjectId>& ids)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    for (Archive::ObjectId id : ids)
        stream << quint32(id);
    return payload;
}

std::vector<Archive::ObjectId> decodeObjectIds(const QByteArray& payload)
{
    std::vector<Archive::ObjectId> ids;
    QDataStream stream(payload);
    ids.reserve(payload.size() / 4);
    for (int i = 0; i + 4 <= payload.size(); i += 4) {
        quint32 id = 0;
        stream >> id;
        ids.push_back(id);
    }
    return ids;
}

QMimeData* objectIdsMimeData(const QModelIndexList& indexes, int role, const QString& mimeType)
{
    if (indexes.isEmpty())
        return nullptr;
    std::vector<Archive::ObjectId> ids;
    ids.reserve(indexes.size());
    for (const QModelIndex& index : indexes)
        ids.push_back(index.data(role).toUInt());
    auto* data = new QMimeData;
    data->setData(mimeType, encodeObjectIds(ids));
    return data;
}
