#include "zelkor_core/picture_reduction.h"

#include <algorithm>
#include <limits>

namespace {

// Maps each of the n source places onto one of the m held places (m <= n), evenly, and counts
// how many fall on each.
void spread(int n, int m, std::vector<int>& of, std::vector<int>& count)
{
    of.resize(std::size_t(std::max(n, 0)));
    count.assign(std::size_t(std::max(m, 0)), 0);
    for (int i = 0; i < n; ++i) {
        const int held = int(std::int64_t(i) * m / n);
        of[std::size_t(i)] = held;
        ++count[std::size_t(held)];
    }
}

int largest(const std::vector<int>& counts)
{
    return counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
}

} // namespace

PictureReduction::PictureReduction(const QRect& region, const QSize& target, bool alpha)
    : m_region(region), m_target(target), m_alpha(alpha)
{
    if (region.isEmpty() || target.isEmpty() || target.width() > region.width() ||
        target.height() > region.height())
        return;
    m_picture = QImage(target, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (m_picture.isNull())
        return;
    m_picture.fill(0);
    spread(region.width(), target.width(), m_columnOf, m_columnCount);
    spread(region.height(), target.height(), m_rowOf, m_rowCount);
    m_pending.resize(std::size_t(target.height()));
    for (int row = 0; row < target.height(); ++row)
        m_pending[std::size_t(row)] = std::int64_t(region.width()) * m_rowCount[std::size_t(row)];
    m_rowsLeft = target.height();
    m_narrow = std::int64_t(largest(m_columnCount)) * largest(m_rowCount) * 255 <=
               std::numeric_limits<std::uint16_t>::max();
    if (m_narrow)
        m_narrowSums.resize(std::size_t(target.height()));
    else
        m_wideSums.resize(std::size_t(target.height()));
}

std::int64_t PictureReduction::sumBytes(const QRect& region, const QSize& target)
{
    if (region.isEmpty() || target.isEmpty())
        return 0;
    const std::int64_t perColumn = (region.width() + target.width() - 1) / target.width();
    const std::int64_t perRow = (region.height() + target.height() - 1) / target.height();
    const std::int64_t bytes = perColumn * perRow * 255 <= 65535 ? 2 : 4;
    return std::int64_t(target.width()) * target.height() * 4 * bytes;
}

void PictureReduction::addPixels(int y, int x, int step, const unsigned char* rgba, int count)
{
    if (m_picture.isNull() || y < m_region.top() || y > m_region.bottom() || step < 1)
        return;
    const int row = m_rowOf[std::size_t(y - m_region.top())];
    if (m_pending[std::size_t(row)] <= 0)
        return;
    if (m_narrow)
        add(m_narrowSums, row, x, step, rgba, count);
    else
        add(m_wideSums, row, x, step, rgba, count);
}

template <typename Sum>
void PictureReduction::add(std::vector<std::vector<Sum>>& sums, int row, int x, int step,
                           const unsigned char* rgba, int count)
{
    std::vector<Sum>& line = sums[std::size_t(row)];
    if (line.empty())
        line.assign(std::size_t(m_target.width()) * 4, 0);
    // The first and last of the given pixels that lie in the region.
    const int left = m_region.left();
    const int right = m_region.right();
    // A pass of an interlaced file may begin right of a narrow region; the division below rounds
    // towards zero and would take its first pixel as one of the region's.
    if (x > right)
        return;
    int first = 0;
    if (x < left)
        first = (left - x + step - 1) / step;
    int last = count - 1;
    if (std::int64_t(x) + std::int64_t(last) * step > right)
        last = int((right - std::int64_t(x)) / step);
    if (first > last)
        return;
    for (int i = first; i <= last; ++i) {
        const unsigned char* pixel = rgba + std::size_t(i) * 4;
        Sum* sum = &line[std::size_t(m_columnOf[std::size_t(x + i * step - left)]) * 4];
        if (m_alpha) {
            // Premultiplied, as the held picture is, so that transparent pixels lend no colour.
            const unsigned alpha = pixel[3];
            sum[0] = Sum(sum[0] + (pixel[0] * alpha + 127) / 255);
            sum[1] = Sum(sum[1] + (pixel[1] * alpha + 127) / 255);
            sum[2] = Sum(sum[2] + (pixel[2] * alpha + 127) / 255);
            sum[3] = Sum(sum[3] + alpha);
        } else {
            sum[0] = Sum(sum[0] + pixel[0]);
            sum[1] = Sum(sum[1] + pixel[1]);
            sum[2] = Sum(sum[2] + pixel[2]);
        }
    }
    m_pending[std::size_t(row)] -= last - first + 1;
    if (m_pending[std::size_t(row)] <= 0)
        finish(sums, row);
}

template <typename Sum> void PictureReduction::finish(std::vector<std::vector<Sum>>& sums, int row)
{
    std::vector<Sum> line;
    line.swap(sums[std::size_t(row)]);
    --m_rowsLeft;
    auto* out = reinterpret_cast<QRgb*>(m_picture.scanLine(row));
    const std::uint32_t rows = std::uint32_t(m_rowCount[std::size_t(row)]);
    for (int column = 0; column < m_target.width(); ++column) {
        const std::uint32_t n = rows * std::uint32_t(m_columnCount[std::size_t(column)]);
        const Sum* sum = &line[std::size_t(column) * 4];
        const auto mean = [n](std::uint32_t total) { return int((total + n / 2) / n); };
        out[column] = m_alpha ? qRgba(mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3]))
                              : qRgb(mean(sum[0]), mean(sum[1]), mean(sum[2]));
    }
}

QImage PictureReduction::take()
{
    m_narrowSums.clear();
    m_wideSums.clear();
    return std::move(m_picture);
}
