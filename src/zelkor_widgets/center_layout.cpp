#include "zelkor_widgets/center_layout.h"

#include <QWidget>

#include <algorithm>

namespace {

double clampRatio(double ratio)
{
    return std::min(1.0, std::max(0.0, ratio));
}

bool mayExpand(QSizePolicy::Policy policy)
{
    return (policy & (QSizePolicy::ExpandFlag | QSizePolicy::IgnoreFlag)) != 0;
}

} // namespace

CenterLayout::CenterLayout(QWidget* parent) : QLayout(parent) {}

CenterLayout::~CenterLayout()
{
    delete m_item;
}

void CenterLayout::setWidthRatio(double ratio)
{
    ratio = clampRatio(ratio);
    if (ratio == m_widthRatio)
        return;
    m_widthRatio = ratio;
    invalidate();
}

void CenterLayout::setHeightRatio(double ratio)
{
    ratio = clampRatio(ratio);
    if (ratio == m_heightRatio)
        return;
    m_heightRatio = ratio;
    invalidate();
}

void CenterLayout::addItem(QLayoutItem* item)
{
    if (item == m_item)
        return;
    delete m_item;
    m_item = item;
    invalidate();
}

QLayoutItem* CenterLayout::itemAt(int index) const
{
    return index == 0 ? m_item : nullptr;
}

QLayoutItem* CenterLayout::takeAt(int index)
{
    if (index != 0 || !m_item)
        return nullptr;
    QLayoutItem* item = m_item;
    m_item = nullptr;
    invalidate();
    return item;
}

int CenterLayout::count() const
{
    return m_item ? 1 : 0;
}

Qt::Orientations CenterLayout::expandingDirections() const
{
    return {};
}

void CenterLayout::invalidate()
{
    m_cacheValid = false;
    QLayout::invalidate();
}

void CenterLayout::updateCache() const
{
    if (m_cacheValid)
        return;
    const QMargins margins = contentsMargins();
    const QSize extra(margins.left() + margins.right(), margins.top() + margins.bottom());
    if (m_item) {
        const QSize minimum = m_item->minimumSize();
        m_maximumSize = m_item->maximumSize().expandedTo(minimum);
        m_clampedHint = m_item->sizeHint().expandedTo(minimum).boundedTo(m_maximumSize);
        m_minimumWithMargins = minimum + extra;
    } else {
        m_maximumSize = QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m_clampedHint = QSize(0, 0);
        m_minimumWithMargins = extra;
    }
    m_hintWithMargins = m_clampedHint + extra;
    m_cacheValid = true;
}

QSize CenterLayout::minimumSize() const
{
    updateCache();
    return m_minimumWithMargins;
}

QSize CenterLayout::sizeHint() const
{
    updateCache();
    return m_hintWithMargins;
}

void CenterLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    if (!m_item)
        return;
    updateCache();
    const QMargins margins = contentsMargins();
    // Margins wider than the rectangle leave no room, never a negative one.
    const int availableWidth = std::max(0, rect.width() - margins.left() - margins.right());
    const int availableHeight = std::max(0, rect.height() - margins.top() - margins.bottom());
    const QSize hint = m_item->sizeHint();
    QSizePolicy policy;
    if (QWidget* widget = m_item->widget())
        policy = widget->sizePolicy();

    int width = mayExpand(policy.horizontalPolicy())
                    ? std::max(hint.width(), int(availableWidth * m_widthRatio))
                    : std::min(hint.width(), availableWidth);
    int height = mayExpand(policy.verticalPolicy())
                     ? std::max(hint.height(), int(availableHeight * m_heightRatio))
                     : std::min(hint.height(), availableHeight);
    width = std::min(width, m_maximumSize.width());
    height = std::min(height, m_maximumSize.height());
    m_item->setGeometry(QRect(rect.x() + (rect.width() - width) / 2,
                              rect.y() + (rect.height() - height) / 2, width, height));
}
