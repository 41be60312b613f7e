#include "model/programming/waypoint_section.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    waypointSectionRegistrar(WaypointSection::staticTypeCode(),
                             &Archive::newInstance<WaypointSection>);
const Archive::ModelFactoryRegistrar waypointEntryRegistrar(WaypointEntry::staticTypeCode(),
                                                            &Archive::newInstance<WaypointEntry>);

// Reads a map block keeping the first value of a repeated key.
template <class K, class V> void readMapKeepingFirst(InStream& in, std::map<K, V>& values)
{
    values.clear();
    in.readOpeningTag(Archive::Codes::Map);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        K key{};
        V value{};
        Archive::readValue(in, key);
        Archive::readValue(in, value);
        Archive::StreamDetail::checkElement(in);
        values.emplace(key, std::move(value));
    }
    in.readClosingTag(Archive::Codes::Map);
}

} // namespace

void readWaypointSections(InStream& in, std::map<std::uint16_t, WaypointSection>& sections)
{
    readMapKeepingFirst(in, sections);
}

void WaypointEntry::write(OutStream& out) const
{
    out << quint8(byteValue) << qint16(value);
}

void WaypointEntry::read(InStream& in)
{
    in >> byteValue >> value;
    Archive::StreamDetail::checkElement(in);
}

void WaypointSection::write(OutStream& out) const
{
    out << qint32(start) << qint32(end);
    Archive::writeValue(out, entries);
}

void WaypointSection::read(InStream& in)
{
    in >> start >> end;
    Archive::StreamDetail::checkElement(in);
    readMapKeepingFirst(in, entries);
}
