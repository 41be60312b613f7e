#include "model/fixture_instance.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QPoint>

namespace {

const Archive::ModelFactoryRegistrar
    fixtureInstanceRegistrar(FixtureInstance::staticTypeCode(),
                             &Archive::newInstance<FixtureInstance, Archive::ObjectBase>);

// Before this archive version positions and cell sizes were stored ten times larger and the
// location untagged.
constexpr quint16 firstVersionWithPlanUnits = 300;
constexpr int legacyPlanScale = 10;

int wrapDegrees(int degrees)
{
    const int turned = degrees % 360;
    return turned < 0 ? turned + 360 : turned;
}

} // namespace

FixtureInstance::FixtureInstance(std::uint32_t fixtureId, const QPointF& position,
                                 const FixtureInstanceSettings& settings)
    : m_fixtureId(fixtureId), m_location(settings.spaceId, position),
      m_angle(std::uint16_t(wrapDegrees(settings.angle))), m_width(settings.width),
      m_height(settings.height), m_planShape(settings.shape), m_instanceFlag(settings.flag),
      m_instanceValue(settings.value), m_instanceText(settings.text)
{
}

FixtureInstance& FixtureInstance::operator=(const FixtureInstance& other)
{
    const Archive::ObjectId keptId = id;
    ObjectBase::operator=(other);
    id = keptId;
    m_fixtureId = other.m_fixtureId;
    m_location = other.m_location;
    m_angle = other.m_angle;
    m_width = other.m_width;
    m_height = other.m_height;
    m_planShape = other.m_planShape;
    m_instanceFlag = other.m_instanceFlag;
    m_instanceValue = other.m_instanceValue;
    m_instanceText = other.m_instanceText;
    return *this;
}

FixtureInstanceSettings FixtureInstance::settings() const
{
    FixtureInstanceSettings record;
    record.spaceId = m_location.spaceId;
    record.text = m_instanceText;
    record.angle = m_angle;
    record.flag = m_instanceFlag;
    record.width = m_width;
    record.height = m_height;
    record.shape = ElementShape(m_planShape);
    record.value = m_instanceValue;
    return record;
}

void FixtureInstance::setAngle(int degrees)
{
    m_angle = std::uint16_t(wrapDegrees(degrees));
}

void FixtureInstance::offsetAngle(int degrees)
{
    setAngle(int(m_angle) + wrapDegrees(degrees));
}

void FixtureInstance::setCellSize(std::uint16_t width, std::uint16_t height)
{
    m_width = width;
    m_height = height;
}

void FixtureInstance::streamOut(OutStream& out) const
{
    out << static_cast<quint32>(m_fixtureId);
    Archive::writeValue(out, m_location);
    out << static_cast<quint16>(m_angle) << static_cast<quint16>(m_width)
        << static_cast<quint16>(m_height) << static_cast<quint8>(m_planShape) << m_instanceFlag
        << static_cast<quint32>(m_instanceValue) << m_instanceText;
}

void FixtureInstance::readLegacyLocation(InStream& in)
{
    quint32 space = 0;
    QPoint position;
    in >> space >> position;
    Archive::StreamDetail::checkElement(in);
    m_location = SpaceLocation(space, QPointF(double(position.x()) * legacyPlanScale,
                                              double(position.y()) * legacyPlanScale));
}

void FixtureInstance::streamIn(InStream& in)
{
    quint32 fixture = 0;
    in >> fixture;
    Archive::StreamDetail::checkElement(in);
    m_fixtureId = fixture;
    if (in.version >= firstVersionWithPlanUnits)
        Archive::readValue(in, m_location);
    else
        readLegacyLocation(in);
    quint16 angle = 0, width = 0, height = 0;
    quint8 shape = 0;
    bool flag = false;
    quint32 value = 0;
    QString text;
    in >> angle >> width >> height >> shape >> flag >> value >> text;
    Archive::StreamDetail::checkElement(in);
    if (in.version < firstVersionWithPlanUnits) {
        width = quint16(width * legacyPlanScale);
        height = quint16(height * legacyPlanScale);
    }
    m_angle = angle;
    m_width = width;
    m_height = height;
    m_planShape = shape;
    m_instanceFlag = flag;
    m_instanceValue = value;
    m_instanceText = text;
}

FixtureInstance* FixtureInstance::clone() const
{
    auto* copy = new FixtureInstance(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
