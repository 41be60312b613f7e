// What a controller makes of a project upload: the data file header that leads it (when one
// does) and the uploaded archive (a gzip tar) behind it, unpacked far enough to read the object
// database's index file, which names the project's UUID, and its properties record, which names
// the file the project was saved as. Unreadable bytes give nothing.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>

struct UploadedProject
{
    QUuid uuid;
    // The third status word: `runningProjectRevision` of the upload's data file header.
    std::uint32_t revision = 0;
    // The project's name: its file name without the suffix; empty when the upload lacks it.
    QString name;
};

std::optional<UploadedProject> readUploadedProject(const QByteArray& bytes);
