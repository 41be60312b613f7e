#include "model/device_slot.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar deviceSlotRegistrar(DeviceSlot::staticTypeCode(),
                                                         &Archive::newInstance<DeviceSlot>);

} // namespace

void DeviceSlot::write(OutStream& out) const
{
    out << serialNumber << static_cast<quint16>(vlanTag);
}

void DeviceSlot::read(InStream& in)
{
    QString serial;
    quint16 tag = 0;
    in >> serial >> tag;
    Archive::StreamDetail::checkElement(in);
    serialNumber = serial;
    vlanTag = tag;
}
