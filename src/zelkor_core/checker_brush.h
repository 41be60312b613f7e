// CheckerBrush: a brush whose texture is a checkerboard tile, for transparent backgrounds. Tiles
// are kept in one process-wide cache keyed by (colour1, colour2, tileSize) and shared by every
// brush of the same colours and size; the last brush of a tile frees it. GUI thread only.
#pragma once

#include <QBrush>
#include <QColor>

class CheckerBrush : public QBrush
{
public:
    explicit CheckerBrush(int tileSize);
    CheckerBrush(const QColor& colour1, const QColor& colour2, int tileSize);
    CheckerBrush(const CheckerBrush& other);
    CheckerBrush& operator=(const CheckerBrush& other);
    ~CheckerBrush();

    QColor colour1() const { return m_colour1; }
    QColor colour2() const { return m_colour2; }
    int tileSize() const { return m_tileSize; }

    // Number of distinct tiles in the cache, and how many brushes use one of them (0 when the
    // tile is not cached).
    static int cachedTileCount();
    static int tileUseCount(const QColor& colour1, const QColor& colour2, int tileSize);

private:
    void acquireTile();
    void releaseTile();

    QColor m_colour1;
    QColor m_colour2;
    int m_tileSize;
};
