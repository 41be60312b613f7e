// One placement on a pixel matrix: a whole fixture, laid out as its model's geometry grid turned
// by an angle about its reference cell, or a single fixture element in one cell. The cells of a
// placement are derived (from the fixture's model, as the database holds it) and cached until the
// placement changes. Stored inside block 178 as the two ids, the cell and the angle.
#pragma once

#include <QPoint>

#include <cstdint>
#include <utility>
#include <vector>

class FixtureModel;
class InStream;
class OutStream;

class PixmatFixtureInfo
{
public:
    // (fixture id, element id), ordered as unsigned numbers.
    using Key = std::pair<std::uint32_t, std::uint32_t>;
    // The element id of a whole-fixture placement.
    static constexpr std::uint32_t wholeFixture = 0xFFFFFFFFu;

    static constexpr int staticTypeCode() { return 178; }

    PixmatFixtureInfo() = default;
    PixmatFixtureInfo(std::uint32_t fixtureId, std::uint32_t elementId, const QPoint& position,
                      std::uint16_t angle = 0);
    // Copies take the cached cells under the cache lock.
    PixmatFixtureInfo(const PixmatFixtureInfo& other);
    PixmatFixtureInfo& operator=(const PixmatFixtureInfo& other);

    Key key() const { return {fixtureId, elementId}; }
    bool isWholeFixture() const { return elementId == wholeFixture; }

    // The cells, one per visible element of a whole fixture in its `visibleElementIds` order;
    // computed first (from the database) when the cache is dirty. A filled cache is never
    // replaced from const access, so the cells of committed placements may be read on any
    // thread.
    const std::vector<QPoint>& getPixels(int dbId = 0) const;
    // Recomputes the cells from the fixture and model as the calling thread sees them in the
    // database; a missing fixture or model gives no cells.
    void computePixels(int dbId = 0) const;
    // Forgets the cached cells.
    void markDirty();
    bool isDirty() const;
    // Smallest and largest x and y of the cached cells (INT_MAX / INT_MIN without cells).
    std::pair<QPoint, QPoint> getPixelBounds() const;

    // The stored fields without the block tags; reading leaves the cells dirty.
    void write(OutStream& out) const;
    void read(InStream& in);

    // Same key, cell and angle, and the same cells.
    bool operator==(const PixmatFixtureInfo& other) const;
    bool operator!=(const PixmatFixtureInfo& other) const { return !(*this == other); }

    std::uint32_t fixtureId = wholeFixture;
    std::uint32_t elementId = wholeFixture;
    QPoint position;
    std::uint16_t angle = 0;

private:
    mutable std::vector<QPoint> pixels;
    mutable bool pixelsDirty = true;
};

// The direction factors (sin a, cos a) / max(|sin a|, |cos a|) of an angle in degrees, in single
// precision; exactly -1, 0 or 1 at multiples of 45 degrees.
std::pair<float, float> pixelRotationFactors(std::uint16_t angle);

// The cells of a model's geometry placed at base and turned by angle degrees about the centre
// of the model's grid, stretched so that neighbouring pixels stay in neighbouring cells at any
// angle. Replaces the contents of cells.
void rotateModelPixels(const FixtureModel& model, const QPoint& base, std::uint16_t angle,
                       std::vector<QPoint>& cells);
