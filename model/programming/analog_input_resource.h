// The hardware resource of an analog input that an IO-module object binds to: a device key and the
// number of the input or output on that device. IO-module property values carry it in a QVariant
// (registered as "AnalogInputResource"), so it is stored with the project through the variant's
// stream form.
#pragma once

#include "model/programming/io_resource.h"

#include <QMetaType>

#include <cstdint>

class AnalogInputResource : public IoResource
{
public:
    AnalogInputResource() = default;
    AnalogInputResource(std::uint16_t key, std::uint32_t number) : IoResource(key, number) {}
};

Q_DECLARE_METATYPE(AnalogInputResource)
