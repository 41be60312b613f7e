// A kind of station: its display name, the id under which the catalogue knows it, its device
// type (below 100 a touch screen kind, 100 to 254 a remote-device type code, 255 none) and its
// native screen size. Every station keeps a copy of its model, so stored stations keep their
// model when the catalogue changes. Stored inside block 450; archives before version 388 carry
// no screen size, which then reads as 800 x 480.
#pragma once

#include <QMetaType>
#include <QSize>
#include <QString>
#include <QUuid>

#include <cstdint>

class InStream;
class OutStream;

class StationModel
{
public:
    static constexpr int staticTypeCode() { return 450; }
    static constexpr std::uint8_t noDeviceType = 255;

    StationModel() = default;
    StationModel(const QString& name, const QUuid& id, std::uint8_t deviceType,
                 const QSize& screenSize)
        : name(name), id(id), deviceType(deviceType), screenSize(screenSize)
    {
    }

    // The fields without the block tags.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const StationModel& other) const
    {
        return name == other.name && id == other.id && deviceType == other.deviceType &&
               screenSize == other.screenSize;
    }
    bool operator!=(const StationModel& other) const { return !(*this == other); }

    QString name;
    QUuid id;
    std::uint8_t deviceType = noDeviceType;
    QSize screenSize{-1, -1};
};

Q_DECLARE_METATYPE(StationModel)
