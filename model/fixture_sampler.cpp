#include "model/fixture_sampler.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <optional>

namespace {

const Archive::ModelFactoryRegistrar
    fixtureSamplerRegistrar(FixtureSampler::staticTypeCode(),
                            &Archive::newInstance<FixtureSampler, Archive::ObjectBase>);

} // namespace

void FixtureSampler::setGrid(std::uint16_t rows, std::uint16_t columns)
{
    m_rows = rows;
    m_columns = columns;
    m_hasGrid = true;
}

void FixtureSampler::setGeometry(const FixtureSamplerGeometry& geometry)
{
    m_geometry = geometry;
    m_hasGeometry = true;
}

void FixtureSampler::streamOut(OutStream& out) const
{
    out << static_cast<quint16>(m_hasGrid ? m_rows : 0)
        << static_cast<quint16>(m_hasGrid ? m_columns : 0);
    std::optional<FixtureSamplerGeometry> geometry;
    if (m_hasGeometry)
        geometry = m_geometry;
    Archive::writeValue(out, geometry);
}

void FixtureSampler::streamIn(InStream& in)
{
    quint16 rows = 0, columns = 0;
    in >> rows >> columns;
    Archive::StreamDetail::checkElement(in);
    // A stored grid with a zero count is no grid: what the object held stays.
    if (rows != 0 && columns != 0)
        setGrid(rows, columns);
    std::optional<FixtureSamplerGeometry> geometry;
    Archive::readValue(in, geometry);
    if (geometry)
        setGeometry(*geometry);
}

FixtureSampler* FixtureSampler::clone() const
{
    auto* copy = new FixtureSampler(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
