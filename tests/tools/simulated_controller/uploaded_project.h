// What a controller makes of a project upload: the uploaded archive (a gzip tar, after a data
// file header when one leads it) unpacked far enough to read the object database's index file,
// which names the project's UUID and its revision. Unreadable bytes give nothing.
#pragma once

#include <QByteArray>
#include <QUuid>

#include <cstdint>
#include <optional>

struct UploadedProject
{
    QUuid uuid;
    // The third status word: the first 32 bits of the index's revision (0 without one).
    std::uint32_t revision = 0;
};

std::optional<UploadedProject> readUploadedProject(const QByteArray& bytes);
