#include "model/fixture_model_spec.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <algorithm>

namespace {

const Archive::ModelFactoryRegistrar
    fixtureModelSpecRegistrar(FixtureModelSpec::staticTypeCode(),
                              &Archive::newInstance<FixtureModelSpec>);

std::uint16_t clampSize(std::uint16_t size)
{
    return std::clamp(size, FixtureModelSpec::minimumElementSize,
                      FixtureModelSpec::maximumElementSize);
}

// The geometry of versions before 55 and of version 62: whole cells as u16 pairs.
void readCellGeometry(InStream& in, std::vector<FixtureModelSpec::GeometryPoint>& geometry)
{
    geometry.clear();
    in.readOpeningTag(Archive::Codes::Vector);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        quint16 x = 0, y = 0;
        in.readOpeningTag(Archive::Codes::Pair);
        in >> x >> y;
        in.readClosingTag(Archive::Codes::Pair);
        Archive::StreamDetail::checkElement(in);
        geometry.emplace_back(std::int32_t(std::uint32_t(x) << 16),
                              std::int32_t(std::uint32_t(y) << 16));
    }
    in.readClosingTag(Archive::Codes::Vector);
}

} // namespace

QString FixtureModelSpec::legacySuffix()
{
    return QStringLiteral(" (Legacy)");
}

QString FixtureModelSpec::displayName(bool withLegacySuffix) const
{
    return withLegacySuffix && legacy ? name + legacySuffix() : name;
}

void FixtureModelSpec::setElementSize(std::uint16_t width, std::uint16_t height)
{
    elementWidth = clampSize(width);
    elementHeight = clampSize(height);
}

std::pair<double, double> FixtureModelSpec::geometryExtent() const
{
    if (geometry.empty())
        return {65537.0 / 65536.0, 65537.0 / 65536.0};
    std::int32_t minX = geometry.front().first, maxX = minX;
    std::int32_t minY = geometry.front().second, maxY = minY;
    for (const GeometryPoint& point : geometry) {
        minX = std::min(minX, point.first);
        maxX = std::max(maxX, point.first);
        minY = std::min(minY, point.second);
        maxY = std::max(maxY, point.second);
    }
    // 32-bit differences, wrapping as the stored geometry always did.
    const auto span = [](std::int32_t low, std::int32_t high) {
        return std::int32_t(std::uint32_t(high) - std::uint32_t(low) + 0x10000u);
    };
    return {span(minX, maxX) / 65536.0, span(minY, maxY) / 65536.0};
}

void FixtureModelSpec::write(OutStream& out) const
{
    FixtureModelKey::streamOutKey(out, key);
    Archive::writeValue(out, rdmKeys);
    out << uuid << displayName(true) << static_cast<quint8>(modelClass)
        << static_cast<quint8>(elementShape) << static_cast<quint16>(elementWidth)
        << static_cast<quint16>(elementHeight);
    Archive::writeValue(out, geometry);
    out << static_cast<quint64>(extraValue) << static_cast<quint8>(dimmerCurve)
        << static_cast<quint16>(personality) << static_cast<quint16>(generatorVersion);
}

void FixtureModelSpec::read(InStream& in)
{
    clear();
    key = FixtureModelKey::streamInKey(in);
    if (in.version >= 110) {
        Archive::readValue(in, rdmKeys);
    } else {
        RdmKey single;
        single.read(in);
        rdmKeys = {single};
    }
    if (in.version >= 7)
        in >> uuid;
    in >> name;
    legacy = name.endsWith(legacySuffix());
    if (legacy)
        name.chop(legacySuffix().size());
    quint8 storedClass = 0, shape = 0;
    quint16 width = 0, height = 0;
    in >> storedClass >> shape >> width >> height;
    modelClass = storedClass;
    elementShape = shape;
    elementWidth = width;
    elementHeight = height;
    readGeometry(in);
    quint64 extra = 0;
    quint8 curve = 0;
    quint16 storedPersonality = 0, generator = 0;
    in >> extra >> curve >> storedPersonality >> generator;
    extraValue = extra;
    dimmerCurve = curve;
    personality = storedPersonality;
    generatorVersion = generator;
}

void FixtureModelSpec::readGeometry(InStream& in)
{
    if (in.version >= 300) {
        Archive::readValue(in, geometry);
        return;
    }
    elementWidth = static_cast<std::uint16_t>(elementWidth * 10);
    elementHeight = static_cast<std::uint16_t>(elementHeight * 10);
    if (in.version < 55 || in.version == 62)
        readCellGeometry(in, geometry);
    else
        Archive::readValue(in, geometry);
}

bool FixtureModelSpec::operator==(const FixtureModelSpec& other) const
{
    return key == other.key && rdmKeys == other.rdmKeys && uuid == other.uuid &&
           name == other.name && legacy == other.legacy && modelClass == other.modelClass &&
           elementShape == other.elementShape && elementWidth == other.elementWidth &&
           elementHeight == other.elementHeight && geometry == other.geometry &&
           extraValue == other.extraValue && dimmerCurve == other.dimmerCurve &&
           personality == other.personality && generatorVersion == other.generatorVersion;
}
