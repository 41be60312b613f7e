// One external file of a project, known by its uuid: its content hash, where the file is (the
// place it came from, or its copy in the resource folder) and its uses per kind.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <array>
#include <cstdint>

struct ResourceRecord
{
    QUuid uuid;
    // 16 raw bytes; empty only for a file that was unreadable when it was registered.
    QByteArray hash;
    // Where the file was taken from; cleared once a copy exists in the resource folder.
    QString absolutePath;
    // The copy in the resource folder; empty while there is none.
    QString relativePath;
    // Uses per kind: counter i belongs to the kind bit 1 << i.
    std::array<std::int32_t, 32> useCounts{};
    // The kinds with uses, plus kinds given when the resource was added with a mask.
    std::uint32_t typeMask = 0;
    // The file lives in the resource folder and belongs to the project; a copy that is not
    // stored is deleted by ResourceManager::clear.
    bool stored = false;

    // Some kind bit of kinds has uses (false for 0).
    bool isUsedBy(std::uint32_t kinds) const;
    bool hasRelativePath() const { return !relativePath.isEmpty(); }
    // The copy when there is one, else the original.
    const QString& path() const { return relativePath.isEmpty() ? absolutePath : relativePath; }
};
