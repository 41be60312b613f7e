#include "model/emergency_tag_set.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    emergencyTagSetRegistrar(EmergencyTagSet::staticTypeCode(),
                             &Archive::newInstance<EmergencyTagSet, Archive::ObjectBase>);

} // namespace

EmergencyTagSet::EmergencyTagSet()
{
    setFadeTime(std::chrono::seconds(1));
    setRecallType(SceneRecallEmergency);
    setEditableByCalendar(false);
}

std::chrono::seconds EmergencyTagSet::getEnterFadeTime() const
{
    return std::chrono::duration_cast<std::chrono::seconds>(getFadeTime());
}

void EmergencyTagSet::setEnterFadeTime(std::chrono::seconds fadeTime)
{
    setFadeTime(fadeTime);
}

void EmergencyTagSet::setExitFadeTime(std::chrono::seconds fadeTime)
{
    m_exitFadeTime = storedWord(fadeTime.count());
}

void EmergencyTagSet::streamIn(InStream& in)
{
    TagSet::streamIn(in);
    quint32 exitFadeTime = 0;
    in >> exitFadeTime;
    Archive::StreamDetail::checkElement(in);
    m_exitFadeTime = exitFadeTime;
}

void EmergencyTagSet::streamOut(OutStream& out) const
{
    TagSet::streamOut(out);
    out << static_cast<quint32>(m_exitFadeTime);
}

EmergencyTagSet* EmergencyTagSet::clone() const
{
    auto* copy = new EmergencyTagSet(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
