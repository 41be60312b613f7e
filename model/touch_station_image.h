// One image slot of a touch station (slot 0 is zone A, slot 1 zone B of its welcome page): the
// image's id in the project's resource store and the path of the file the user chose; a null id
// and an empty path when the slot holds no image. Stored inside block 571.
#pragma once

#include <QString>
#include <QUuid>

class InStream;
class OutStream;

class TouchStationImage
{
public:
    static constexpr int staticTypeCode() { return 571; }

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const TouchStationImage& other) const
    {
        return resourceId == other.resourceId && sourcePath == other.sourcePath;
    }
    bool operator!=(const TouchStationImage& other) const { return !(*this == other); }

    QUuid resourceId;
    QString sourcePath;
};
