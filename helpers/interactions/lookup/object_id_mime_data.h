// The drag-and-drop payload of scene and tag cards: the ids as big-endian unsigned 32-bit
// integers one after the other, with no count and no header.
#pragma once

#include "archive/object_base.h"

#include <QByteArray>
#include <QModelIndexList>
#include <QString>

#include <vector>

class QMimeData;

extern const QString sceneIdsMimeType;
extern const QString tagIdsMimeType;

QByteArray encodeObjectIds(const std::vector<Archive::ObjectId>& ids);
// Every whole id of the payload; a trailing partial id is ignored.
std::vector<Archive::ObjectId> decodeObjectIds(const QByteArray& payload);

// New data holding the ids of indexes (read from role as unsigned) under mimeType; null for an
// empty list.
QMimeData* objectIdsMimeData(const QModelIndexList& indexes, int role, const QString& mimeType);
