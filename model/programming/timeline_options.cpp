#include "model/programming/timeline_options.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    timelineOptionsRegistrar(TimelineOptions::staticTypeCode(),
                             &Archive::newInstance<TimelineOptions>);

constexpr quint16 firstVersionWithEditorBytes = 529;
constexpr quint16 lastVersionWithDroppedOption = 535;

} // namespace

bool TimelineOptions::operator==(const TimelineOptions& other) const
{
    return flags == other.flags && value1 == other.value1 && value2 == other.value2 &&
           audioChannel == other.audioChannel && audioBand == other.audioBand &&
           audioPeak == other.audioPeak && value6 == other.value6 && value7 == other.value7 &&
           value8 == other.value8 && timecodeSource == other.timecodeSource &&
           value9 == other.value9;
}

void TimelineOptions::write(OutStream& out) const
{
    out << quint32(flags) << qint16(value1) << qint32(value2) << quint16(audioChannel)
        << quint16(audioBand) << audioPeak << quint16(value6) << quint8(value7) << quint8(value8)
        << quint32(timecodeSource) << qint32(value9);
}

void TimelineOptions::read(InStream& in)
{
    in >> flags >> value1 >> value2 >> audioChannel >> audioBand >> audioPeak;
    if (in.version >= firstVersionWithEditorBytes) {
        in >> value6 >> value7 >> value8;
        if (in.version <= lastVersionWithDroppedOption) {
            bool dropped = false;
            in >> dropped;
        }
    }
    quint32 source = 0;
    in >> source >> value9;
    timecodeSource = quint8(source & 0xFFu);
    Archive::StreamDetail::checkElement(in);
}
