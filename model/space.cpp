#include "model/space.h"

#include "model/legacy_streamed_data.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/object_access.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <set>

namespace {

const Archive::ModelFactoryRegistrar
    spaceRegistrar(Space::staticTypeCode(), &Archive::newInstance<Space, Archive::ObjectBase>);

// Up to this archive version the project space could be stored with another type.
constexpr quint16 lastVersionWithTypedProjectSpace = 551;

} // namespace

int Space::depthOf(std::uint32_t spaceId, int dbId)
{
    std::set<std::uint32_t> seen;
    int depth = 0;
    while (spaceId != Archive::INVALID_OBJECT && seen.insert(spaceId).second) {
        const auto space = Archive::ConstObjectPtr<Space>::findCurrent(spaceId, dbId);
        if (!space)
            break;
        ++depth;
        spaceId = space->getLocation().spaceId;
    }
    return depth;
}

void Space::setOutline(const QPolygonF& outline)
{
    m_outline.assign(outline.begin(), outline.end());
}

QPolygonF Space::getPlanOutline() const
{
    QPolygonF polygon;
    for (const QPointF& point : m_outline)
        polygon.append(point + m_location.position);
    return polygon;
}

void Space::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_userId);
    out << static_cast<quint32>(m_colour);
    Archive::writeValue(out, m_location);
    Archive::writeValue(out, m_outline);
    out << static_cast<quint8>(m_type) << static_cast<quint32>(m_pixelMatrixId);
}

void Space::streamIn(InStream& in)
{
    Archive::readValue(in, m_userId);
    quint32 colour = 0;
    in >> colour;
    Archive::StreamDetail::checkElement(in);
    m_colour = colour;
    Archive::readValue(in, m_location);
    Archive::readValue(in, m_outline);
    quint8 type = 0;
    quint32 matrix = 0;
    in >> type >> matrix;
    Archive::StreamDetail::checkElement(in);
    m_type = SpaceType(type);
    m_pixelMatrixId = matrix;
    if (in.version <= lastVersionWithTypedProjectSpace &&
        LegacyStreamedData::objectIdOf(in) == projectSpaceId)
        m_type = SpaceType::Dependent;
}

Space* Space::clone() const
{
    auto* copy = new Space(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
