#include "zelkor_core/checker_brush.h"

#include <QPainter>
#include <QPixmap>

#include <map>
#include <tuple>

namespace {

struct TileKey
{
    QColor colour1;
    QColor colour2;
    int tileSize;
};

// Keys are ordered by the 8-bit values the tile is painted with; the order stays consistent
// even for colours that differ only in their model (RGB, HSV, ...) and paint the same tile.
struct TileKeyLess
{
    bool operator()(const TileKey& a, const TileKey& b) const
    {
        return std::make_tuple(a.colour1.rgba(), a.colour2.rgba(), a.tileSize) <
               std::make_tuple(b.colour1.rgba(), b.colour2.rgba(), b.tileSize);
    }
};

struct TileEntry
{
    QPixmap pixmap;
    int useCount = 0;
};

using TileMap = std::map<TileKey, TileEntry, TileKeyLess>;

// Constant-initialised, so it stays readable after the cache object has been destroyed at exit.
bool g_cacheAlive = false;

struct TileCache
{
    TileCache() { g_cacheAlive = true; }
    ~TileCache() { g_cacheAlive = false; }
    TileMap tiles;
};

TileCache g_cache;

QPixmap paintTile(const QColor& colour1, const QColor& colour2, int tileSize)
{
    QPixmap tile(2 * tileSize, 2 * tileSize);
    tile.fill(colour1);
    QPainter painter(&tile);
    painter.fillRect(0, 0, tileSize, tileSize, colour2);
    painter.fillRect(tileSize, tileSize, tileSize, tileSize, colour2);
    return tile;
}

} // namespace

CheckerBrush::CheckerBrush(int tileSize)
    : CheckerBrush(QColor(128, 128, 128), QColor(192, 192, 192), tileSize)
{
}

CheckerBrush::CheckerBrush(const QColor& colour1, const QColor& colour2, int tileSize)
    : m_colour1(colour1), m_colour2(colour2), m_tileSize(tileSize)
{
    acquireTile();
}

CheckerBrush::CheckerBrush(const CheckerBrush& other)
    : QBrush(), m_colour1(other.m_colour1), m_colour2(other.m_colour2), m_tileSize(other.m_tileSize)
{
    acquireTile();
}

CheckerBrush& CheckerBrush::operator=(const CheckerBrush& other)
{
    if (this == &other)
        return *this;
    releaseTile();
    m_colour1 = other.m_colour1;
    m_colour2 = other.m_colour2;
    m_tileSize = other.m_tileSize;
    acquireTile();
    return *this;
}

CheckerBrush::~CheckerBrush()
{
    releaseTile();
}

void CheckerBrush::acquireTile()
{
    if (!g_cacheAlive)
        return;
    const TileKey key{m_colour1, m_colour2, m_tileSize};
    auto it = g_cache.tiles.find(key);
    if (it == g_cache.tiles.end())
        it = g_cache.tiles.emplace(key, TileEntry{paintTile(m_colour1, m_colour2, m_tileSize), 0})
                 .first;
    ++it->second.useCount;
    setTexture(it->second.pixmap);
}

void CheckerBrush::releaseTile()
{
    // After the cache's destruction at exit, late brushes leave it alone.
    if (!g_cacheAlive)
        return;
    auto it = g_cache.tiles.find(TileKey{m_colour1, m_colour2, m_tileSize});
    if (it == g_cache.tiles.end())
        return;
    if (--it->second.useCount <= 0)
        g_cache.tiles.erase(it);
}

int CheckerBrush::cachedTileCount()
{
    return g_cacheAlive ? int(g_cache.tiles.size()) : 0;
}

int CheckerBrush::tileUseCount(const QColor& colour1, const QColor& colour2, int tileSize)
{
    if (!g_cacheAlive)
        return 0;
    auto it = g_cache.tiles.find(TileKey{colour1, colour2, tileSize});
    return it == g_cache.tiles.end() ? 0 : it->second.useCount;
}
