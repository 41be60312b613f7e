#include "model/patch_point_data.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

#include "zelkor_core/assertions.h"

namespace {

const Archive::ModelFactoryRegistrar patchPointDataRegistrar(PatchPointData::staticTypeCode(),
                                                             &Archive::newInstance<PatchPointData>);

} // namespace

std::uint8_t PatchPointData::storedGroup(std::uint16_t group)
{
    if (group > 0xFF)
        reportError("Logic error: 'group > 255' is TRUE", __LINE__,
                    ZelkorDetail::sourcePath(__FILE__));
    return static_cast<std::uint8_t>(group);
}

void PatchPointData::write(OutStream& out) const
{
    out << static_cast<quint8>(storedGroup(group)) << static_cast<quint16>(channels);
}

void PatchPointData::read(InStream& in)
{
    quint8 storedGroup = 0;
    quint16 storedChannels = 0;
    in >> storedGroup;
    if (in.version <= 119) {
        qint16 dropped = 0;
        in >> dropped;
    }
    in >> storedChannels;
    group = storedGroup;
    channels = storedChannels;
}
