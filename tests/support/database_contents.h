// What a project database holds, object by object, for tests that compare two moments of one
// project (before an edit and after its undo): each committed object's streamed fields by array
// name and id. Object versions and change times are left out, since a restored object may carry
// a new version with the same fields. Header only; call it on the thread that edits.
#pragma once

#include "project/project_kind_record.h"

#include "archive/binary_out_stream.h"
#include "archive/database.h"
#include "archive/object_array.h"
#include "archive/object_base.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <string>
#include <utility>

using DatabaseContents = std::map<std::pair<QString, quint32>, QByteArray>;

inline DatabaseContents databaseContents(int dbId)
{
    DatabaseContents contents;
    Archive::Database& db = Archive::Database::get(dbId);
    for (Archive::ArrayId arrayId : db.arrayOrder) {
        const Archive::ObjectArray* array = db.array(arrayId);
        // Arrays kept only in memory hold what the running program derives (cue lists of the
        // playback), not the project.
        if (!array || !array->isSaved())
            continue;
        for (quint32 id = 0; id < array->slotCount(); ++id) {
            const Archive::ObjectBase* object = array->committedObject(id);
            if (!object)
                continue;
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            {
                BinaryOutStream out(projectArchiveVersion, &buffer);
                out << qint32(object->typeCode());
                object->streamOut(out);
            }
            contents[{array->name, id}] = bytes;
        }
    }
    return contents;
}

// The objects that differ between the two, one line each ("Spaces 3 changed", "... added"),
// empty when they hold the same.
inline QStringList databaseDifferences(const DatabaseContents& before,
                                       const DatabaseContents& after)
{
    QStringList lines;
    for (const auto& [key, bytes] : before) {
        const auto found = after.find(key);
        const QString name = key.first + QLatin1Char(' ') + QString::number(key.second);
        if (found == after.end())
            lines << name + QStringLiteral(" removed");
        else if (found->second != bytes)
            lines << name + QStringLiteral(" changed");
    }
    for (const auto& [key, bytes] : after)
        if (!before.count(key))
            lines << key.first + QLatin1Char(' ') + QString::number(key.second) +
                         QStringLiteral(" added");
    return lines;
}

// The same as one line, for test messages.
inline std::string databaseDifferencesText(const DatabaseContents& before,
                                           const DatabaseContents& after)
{
    return databaseDifferences(before, after).join(QStringLiteral(", ")).toStdString();
}
