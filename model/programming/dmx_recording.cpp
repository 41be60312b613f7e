#include "model/programming/dmx_recording.h"

#include "model/universe_address.h"

#include "archive/const_object_ptr.h"
#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/registry.h"
#include "archive/stream_containers.h"

#include <QFileInfo>

namespace {

const Archive::ModelFactoryRegistrar
    dmxRecordingRegistrar(DmxRecording::staticTypeCode(),
                          &Archive::newInstance<DmxRecording, Archive::ObjectBase>);

// Archives 684 to 689 mapped each recorded universe to a pair of 16-bit numbers.
void skipRecordingPairMap(InStream& in)
{
    in.readOpeningTag(Archive::Codes::Map);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        quint16 key = 0;
        quint16 first = 0;
        quint16 second = 0;
        in >> key;
        in.readOpeningTag(Archive::Codes::Pair);
        in >> first >> second;
        in.readClosingTag(Archive::Codes::Pair);
        Archive::StreamDetail::checkElement(in);
    }
    in.readClosingTag(Archive::Codes::Map);
}

// Archives 690 to 701 mapped each recorded universe to a universe address.
void skipRecordingAddressMap(InStream& in)
{
    in.readOpeningTag(Archive::Codes::Map);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        quint16 key = 0;
        in >> key;
        UniverseAddress address;
        Archive::readValue(in, address);
        Archive::StreamDetail::checkElement(in);
    }
    in.readClosingTag(Archive::Codes::Map);
}

} // namespace

bool DmxRecording::hasUniverse(std::uint16_t n) const
{
    return n < m_universes.size() && m_universes.test(n);
}

void DmxRecording::setUniverseTarget(std::uint16_t n, std::uint32_t universeId)
{
    if (hasUniverse(n))
        m_universeMap[n] = universeId;
}

void DmxRecording::clearUniverseTarget(std::uint16_t n)
{
    m_universeMap.erase(n);
}

std::uint32_t DmxRecording::universeTarget(std::uint16_t n) const
{
    const auto it = m_universeMap.find(n);
    return it == m_universeMap.end() ? Archive::INVALID_OBJECT : it->second;
}

std::uint16_t DmxRecording::recordedUniverseFor(std::uint32_t universeId) const
{
    for (std::size_t n = m_universes.find_first(); n != Universes::npos && n < noUniverse;
         n = m_universes.find_next(n)) {
        if (universeTarget(std::uint16_t(n)) == universeId)
            return std::uint16_t(n);
    }
    return noUniverse;
}

bool DmxRecording::usesUniverse(std::uint32_t universeId) const
{
    for (const auto& entry : m_universeMap) {
        if (entry.second == universeId)
            return true;
    }
    return false;
}

void DmxRecording::removeUniverse(std::uint32_t universeId)
{
    for (std::size_t n = m_universes.find_first(); n != Universes::npos && n < noUniverse;
         n = m_universes.find_next(n)) {
        if (universeTarget(std::uint16_t(n)) == universeId)
            m_universeMap.erase(std::uint16_t(n));
    }
}

void DmxRecording::streamOut(OutStream& out) const
{
    out << m_name << m_secondText << m_identifier << quint64(m_wideValue) << quint16(m_shortValue)
        << m_universes << m_realValue << m_resource << m_file;
    Archive::writeValue(out, m_universeMap);
}

void DmxRecording::streamIn(InStream& in)
{
    const Archive::ObjectId ownId = id;
    *this = DmxRecording();
    id = ownId;
    quint64 wide = 0;
    quint16 value16 = 0;
    in >> m_name >> m_secondText >> m_identifier >> wide >> value16 >> m_universes >> m_realValue >>
        m_resource >> m_file;
    Archive::StreamDetail::checkElement(in);
    m_wideValue = wide;
    m_shortValue = value16;
    readUniverseMap(in);
}

void DmxRecording::readUniverseMap(InStream& in)
{
    const quint16 v = in.version;
    if (v > 701)
        Archive::readValue(in, m_universeMap);
    else if (v >= 690)
        skipRecordingAddressMap(in);
    else if (v >= 684)
        skipRecordingPairMap(in);
    Archive::StreamDetail::checkElement(in);
}

DmxRecording* DmxRecording::clone() const
{
    auto* copy = new DmxRecording(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

QString recordingDisplayName(std::uint32_t recordingId, bool baseNameOnly, bool* derived)
{
    if (derived)
        *derived = false;
    if (recordingId == Archive::INVALID_OBJECT)
        return QString();
    const auto recording = Archive::ConstObjectPtr<DmxRecording>::find(recordingId);
    if (!recording)
        return QString();
    if (!recording->name().isEmpty())
        return recording->name();
    if (derived)
        *derived = true;
    const QFileInfo info(recording->file());
    return baseNameOnly ? info.completeBaseName() : info.fileName();
}
