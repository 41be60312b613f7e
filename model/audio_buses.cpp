#include "model/audio_buses.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include "zelkor_core/assertions.h"

namespace {

const Archive::ModelFactoryRegistrar
    audioBusesRegistrar(AudioBuses::staticTypeCode(),
                        &Archive::newInstance<AudioBuses, Archive::ObjectBase>);

} // namespace

AudioBuses::AudioBuses() : m_settings(busCount) {}

void AudioBuses::markUsed(std::size_t index)
{
    if (index >= busCount)
        return;
    if (m_settings[index].isUsed)
        reportError("Logic error: 'settings[index].isUsed' is TRUE", __LINE__,
                    ZelkorDetail::sourcePath(__FILE__));
    m_settings[index].isUsed = true;
}

void AudioBuses::markUnused(std::size_t index)
{
    if (index >= busCount)
        return;
    if (!m_settings[index].isUsed)
        reportError("Logic error: 'settings[index].isUsed' is FALSE", __LINE__,
                    ZelkorDetail::sourcePath(__FILE__));
    m_settings[index] = AudioBusSettings();
}

bool AudioBuses::isUsed(std::size_t index) const
{
    return index < busCount && m_settings[index].isUsed;
}

unsigned AudioBuses::bandCount(std::size_t index) const
{
    return index < busCount ? m_settings[index].bandCount : 0;
}

void AudioBuses::setBandCount(std::size_t index, unsigned count)
{
    if (index < busCount)
        m_settings[index].bandCount = std::uint8_t(count & 0xFFu);
}

void AudioBuses::reset()
{
    m_settings.assign(busCount, AudioBusSettings());
}

void AudioBuses::streamOut(OutStream& out) const
{
    out << static_cast<quint8>(busCount);
    for (std::size_t i = 0; i < busCount; ++i)
        out << m_settings[i].isUsed << static_cast<quint8>(m_settings[i].bandCount);
}

// The stored count is ignored: there are always four buses.
void AudioBuses::streamIn(InStream& in)
{
    quint8 storedCount = 0;
    in >> storedCount;
    for (std::size_t i = 0; i < busCount; ++i) {
        bool used = false;
        quint8 bands = 0;
        in >> used >> bands;
        m_settings[i].isUsed = used;
        m_settings[i].bandCount = bands;
    }
    Archive::StreamDetail::checkElement(in);
}

AudioBuses* AudioBuses::clone() const
{
    auto* copy = new AudioBuses(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
