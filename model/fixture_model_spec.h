// The header of a fixture model: its key and RDM identities, definition uuid, name and legacy
// mark, class, element shape and cell size, the geometry of its visible elements (16.16 fixed
// point in element cells) and its default dimmer curve. Stored inside block 121; older archives
// are read with their own key, RDM and geometry forms and ten-times larger cell sizes.
#pragma once

#include "model/fixture_model_key.h"
#include "model/rdm_key.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

class InStream;
class OutStream;

class FixtureModelSpec
{
public:
    using GeometryPoint = std::pair<std::int32_t, std::int32_t>;
    static constexpr std::uint16_t minimumElementSize = 40;
    static constexpr std::uint16_t maximumElementSize = 10240;

    static constexpr int staticTypeCode() { return 121; }
    static QString legacySuffix();

    // The name, with " (Legacy)" when asked for and the model is a legacy model.
    QString displayName(bool withLegacySuffix) const;
    // Each size clamped to 40 to 10240.
    void setElementSize(std::uint16_t width, std::uint16_t height);
    // The geometry's grid size in element cells; 65537 / 65536 both ways without points.
    std::pair<double, double> geometryExtent() const;
    // Back to the defaults.
    void clear() { *this = FixtureModelSpec(); }

    // The fields without the block tags, gated on the stream's archive version.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const FixtureModelSpec& other) const;
    bool operator!=(const FixtureModelSpec& other) const { return !(*this == other); }

    FixtureModelKey key;
    std::set<RdmKey> rdmKeys;
    QUuid uuid;
    QString name;
    bool legacy = false;
    std::uint8_t modelClass = 0;
    std::uint8_t elementShape = 1;
    std::uint16_t elementWidth = 0xFFFF;
    std::uint16_t elementHeight = 0xFFFF;
    std::vector<GeometryPoint> geometry{GeometryPoint(0, 0)};
    std::uint64_t extraValue = 0;
    std::uint8_t dimmerCurve = 0;
    std::uint16_t personality = 0xFFFF;
    std::uint16_t generatorVersion = 0xFFFF;

private:
    void readGeometry(InStream& in);
};
