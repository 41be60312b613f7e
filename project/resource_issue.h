// A resource whose object's source file no longer matches the project's copy (or an earlier
// object's file under the same key): found while the project's resources are indexed.
#pragma once

#include <QString>
#include <QUuid>

#include <cstdint>

struct ResourceIssue
{
    QString displayName;
    QUuid key;
    QString sourcePath;
    // One bit of ResourceKind.
    std::uint32_t kind = 0;

    bool operator==(const ResourceIssue& other) const
    {
        return displayName == other.displayName && key == other.key &&
               sourcePath == other.sourcePath && kind == other.kind;
    }
    bool operator!=(const ResourceIssue& other) const { return !(*this == other); }
};
