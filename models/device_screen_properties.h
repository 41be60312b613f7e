// One screen a simulated touch station can be shown on: its diagonal in inches, its size in
// device-independent pixels and its device pixel ratio. Registered as "DeviceScreenProperties".
#pragma once

#include <QMetaType>
#include <QSize>

struct DeviceScreenProperties
{
    double diagonal = 0.0;
    QSize size;
    double pixelRatio = 1.0;

    bool operator==(const DeviceScreenProperties& other) const
    {
        return diagonal == other.diagonal && size == other.size && pixelRatio == other.pixelRatio;
    }
};

Q_DECLARE_METATYPE(DeviceScreenProperties)
