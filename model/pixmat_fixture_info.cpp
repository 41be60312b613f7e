#include "model/pixmat_fixture_info.h"

#include "model/fixture.h"
#include "model/fixture_model.h"

#include "zelkor_core/angles.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/object_access.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <climits>
#include <cmath>
#include <mutex>

namespace {

const Archive::ModelFactoryRegistrar
    pixmatFixtureInfoRegistrar(PixmatFixtureInfo::staticTypeCode(),
                               &Archive::newInstance<PixmatFixtureInfo>);

// Guards the cell caches of placements that are filled lazily from const access (placements of
// committed matrices are read on several threads).
std::mutex& pixelCacheMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Round half away from zero, as the controller rounds cells.
int roundCell(float v)
{
    return int(std::trunc(v + std::copysign(0.49999997f, v)));
}

std::vector<QPoint> placementCells(const PixmatFixtureInfo& placement, int dbId)
{
    if (!placement.isWholeFixture())
        return {placement.position};
    const auto fixture = Archive::ConstObjectPtr<Fixture>::findCurrent(placement.fixtureId, dbId);
    if (!fixture)
        return {};
    const auto model =
        Archive::ConstObjectPtr<FixtureModel>::findCurrent(fixture->fixtureModelId(), dbId);
    if (!model)
        return {};
    std::vector<QPoint> cells;
    rotateModelPixels(*model, placement.position, placement.angle, cells);
    return cells;
}

} // namespace

std::pair<float, float> pixelRotationFactors(std::uint16_t angle)
{
    const int a = angle;
    const int e = (a + 315) % 360;
    const int f = (a + 225) % 360;
    const float degrees = float(a);
    const float sn =
        (e < 180 ? 1.0f : -1.0f) * (e % 180 >= 90 ? -std::tan(Zelkor::degToRad(degrees)) : 1.0f);
    const float cs = -(f < 180 ? 1.0f : -1.0f) *
                     (f % 180 >= 90 ? -std::tan(Zelkor::degToRad(degrees - 90.0f)) : 1.0f);
    if (a % 45 == 0)
        return {std::round(sn) + 0.0f, std::round(cs) + 0.0f};
    return {sn, cs};
}

void rotateModelPixels(const FixtureModel& model, const QPoint& base, std::uint16_t angle,
                       std::vector<QPoint>& cells)
{
    const auto extent = model.spec().geometryExtent();
    const float hw = float(extent.first * 0.5);
    const float hh = float(extent.second * 0.5);
    const auto [sn, cs] = pixelRotationFactors(angle);
    constexpr float fixedPointUnit = 1.0f / 65536.0f;
    constexpr float cellCentre = 0.5f;
    constexpr float cellBias = 0.49f;
    cells.clear();
    for (const auto& point : model.spec().geometry) {
        const float x0 = float(point.first) * fixedPointUnit + cellCentre - hw;
        const float y0 = float(point.second) * fixedPointUnit + cellCentre - hh;
        const float x = x0 * cs + hw - y0 * sn - cellBias;
        const float y = x0 * sn + (y0 * cs + hh) - cellBias;
        cells.emplace_back(base.x() + roundCell(x), base.y() + roundCell(y));
    }
}

PixmatFixtureInfo::PixmatFixtureInfo(std::uint32_t fixtureId, std::uint32_t elementId,
                                     const QPoint& position, std::uint16_t angle)
    : fixtureId(fixtureId), elementId(elementId), position(position), angle(angle)
{
}

PixmatFixtureInfo::PixmatFixtureInfo(const PixmatFixtureInfo& other)
    : fixtureId(other.fixtureId), elementId(other.elementId), position(other.position),
      angle(other.angle)
{
    std::lock_guard<std::mutex> lock(pixelCacheMutex());
    pixels = other.pixels;
    pixelsDirty = other.pixelsDirty;
}

PixmatFixtureInfo& PixmatFixtureInfo::operator=(const PixmatFixtureInfo& other)
{
    if (this == &other)
        return *this;
    fixtureId = other.fixtureId;
    elementId = other.elementId;
    position = other.position;
    angle = other.angle;
    std::lock_guard<std::mutex> lock(pixelCacheMutex());
    pixels = other.pixels;
    pixelsDirty = other.pixelsDirty;
    return *this;
}

const std::vector<QPoint>& PixmatFixtureInfo::getPixels(int dbId) const
{
    {
        std::lock_guard<std::mutex> lock(pixelCacheMutex());
        if (!pixelsDirty)
            return pixels;
    }
    // The database is asked without the cache lock held; another thread may have filled the
    // cache meanwhile, and a filled cache is never replaced from const access.
    std::vector<QPoint> cells = placementCells(*this, dbId);
    std::lock_guard<std::mutex> lock(pixelCacheMutex());
    if (pixelsDirty) {
        pixels = std::move(cells);
        pixelsDirty = false;
    }
    return pixels;
}

void PixmatFixtureInfo::computePixels(int dbId) const
{
    std::vector<QPoint> cells = placementCells(*this, dbId);
    std::lock_guard<std::mutex> lock(pixelCacheMutex());
    pixels = std::move(cells);
    pixelsDirty = false;
}

void PixmatFixtureInfo::markDirty()
{
    std::lock_guard<std::mutex> lock(pixelCacheMutex());
    pixelsDirty = true;
}

bool PixmatFixtureInfo::isDirty() const
{
    std::lock_guard<std::mutex> lock(pixelCacheMutex());
    return pixelsDirty;
}

std::pair<QPoint, QPoint> PixmatFixtureInfo::getPixelBounds() const
{
    QPoint low(INT_MAX, INT_MAX);
    QPoint high(INT_MIN, INT_MIN);
    for (const QPoint& cell : getPixels()) {
        low.setX(std::min(low.x(), cell.x()));
        low.setY(std::min(low.y(), cell.y()));
        high.setX(std::max(high.x(), cell.x()));
        high.setY(std::max(high.y(), cell.y()));
    }
    return {low, high};
}

void PixmatFixtureInfo::write(OutStream& out) const
{
    out << static_cast<quint32>(fixtureId) << static_cast<quint32>(elementId) << position
        << static_cast<quint16>(angle);
}

void PixmatFixtureInfo::read(InStream& in)
{
    quint32 fixture = 0, element = 0;
    QPoint cell;
    quint16 turn = 0;
    in >> fixture >> element >> cell >> turn;
    Archive::StreamDetail::checkElement(in);
    fixtureId = fixture;
    elementId = element;
    position = cell;
    angle = turn;
    pixels.clear();
    pixelsDirty = true;
}

bool PixmatFixtureInfo::operator==(const PixmatFixtureInfo& other) const
{
    return key() == other.key() && position == other.position && angle == other.angle &&
           getPixels() == other.getPixels();
}
