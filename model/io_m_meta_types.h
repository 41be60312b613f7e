// The program types an IO-module property value may hold in a QVariant besides plain values: a
// captured-variable reference and the four hardware resources. `registerIoMMetaTypes` registers
// each under its fixed name with its stream operators and its equality, so that property maps
// holding them can be written into and read back from the project's object streams; the stream
// code of IO-module records calls it before every read and write.
#pragma once

#include "model/io_m_variable.h"
#include "model/programming/analog_input_resource.h"
#include "model/programming/digital_input_resource.h"
#include "model/programming/digital_output_resource.h"
#include "model/programming/serial_resource.h"

#include <QVariant>

// "SerialResource", "DigitalInputResource", "DigitalOutputResource", "AnalogInputResource" and
// "IoMVariable", in this order, then "Rdm::UniverseKey" (no stream form); calling it again
// changes nothing.
void registerIoMMetaTypes();

// Whether the variant holds (or converts to) a T.
template <class T> bool holdsIoMValue(const QVariant& value)
{
    registerIoMMetaTypes();
    return value.userType() == qMetaTypeId<T>() || value.canConvert<T>();
}

// The T the variant holds, or a default T.
template <class T> T ioMValue(const QVariant& value)
{
    return holdsIoMValue<T>(value) ? value.value<T>() : T();
}
