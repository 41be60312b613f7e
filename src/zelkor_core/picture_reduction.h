// PictureReduction gathers the pixels of a region of a picture, in whatever order a decoder
// gives them (top-down, bottom-up, or the seven passes of an interlaced PNG), into a picture of
// a smaller or equal size: each held pixel is the average of the region's pixels that fall on
// it. Only the held picture and the sums of the rows not yet complete are kept, so a decoder
// that reads rows never holds the whole image. Used by the row readers of image files.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

class PictureReduction
{
public:
    // The region of the image whose pixels are gathered and the size they are held at (at most
    // the region's size each way); alpha: the pixels carry transparency.
    PictureReduction(const QRect& region, const QSize& target, bool alpha);

    // The bytes the sums of every row take at most, beside the held picture.
    static std::int64_t sumBytes(const QRect& region, const QSize& target);

    // Whether the held picture could be made.
    bool isValid() const { return !m_picture.isNull(); }

    // Pixels of image row y in RGBA order, 8 bits each: count pixels, the first at column x and
    // each further one step columns on. Pixels outside the region are passed over.
    void addPixels(int y, int x, int step, const unsigned char* rgba, int count);

    // Whether every pixel of the region has arrived.
    bool isComplete() const { return m_rowsLeft == 0; }

    // The held picture; rows that did not receive all their pixels are left transparent black.
    QImage take();

private:
    template <typename Sum>
    void add(std::vector<std::vector<Sum>>& sums, int row, int x, int step,
             const unsigned char* rgba, int count);
    template <typename Sum> void finish(std::vector<std::vector<Sum>>& sums, int row);

    QRect m_region;
    QSize m_target;
    bool m_alpha;
    QImage m_picture;
    // The held column and row of each column and row of the region.
    std::vector<int> m_columnOf;
    std::vector<int> m_rowOf;
    // How many region columns and rows fall on each held column and row.
    std::vector<int> m_columnCount;
    std::vector<int> m_rowCount;
    // The pixels each held row still waits for.
    std::vector<std::int64_t> m_pending;
    int m_rowsLeft = 0;
    // The running sums of each held row (four per held pixel), made when the row's first pixel
    // arrives and freed when it is complete: 16-bit while no held pixel can pass 65,535.
    bool m_narrow = true;
    std::vector<std::vector<std::uint16_t>> m_narrowSums;
    std::vector<std::vector<std::uint32_t>> m_wideSums;
};
