#include "zelkor_widgets/colour_palette_editor_widget.h"

#include "zelkor_core/painting_helpers.h"
#include "zelkor_widgets/colour_palette.h"
#include "zelkor_widgets/colour_value.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>

#include <algorithm>
#include <cmath>

ColourPaletteEditorWidget::ColourPaletteEditorWidget(QWidget* parent) : QWidget(parent)
{
    registerRgbDataMetaTypes();
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_hs = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this);
    m_vs = style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, this);
    m_swatch = scaledPixels(30);
    m_px = m_swatch + m_hs;
    m_py = m_swatch + m_vs;
}

void ColourPaletteEditorWidget::setPalette(ColourPalette* palette)
{
    if (palette == m_palette)
        return;
    if (m_palette)
        disconnect(m_palette, nullptr, this, nullptr);
    m_palette = palette;
    if (m_palette)
        connect(m_palette, &ColourPalette::changed, this,
                &ColourPaletteEditorWidget::paletteChanged);
    forgetMissingSwatches();
    updateGeometry();
    update();
}

void ColourPaletteEditorWidget::setEditable(bool editable)
{
    if (editable == m_editable)
        return;
    m_editable = editable;
    // Badges exist only in edit mode: a pointer resting on one now rests on its swatch, and a
    // click there picks the colour instead of deleting it.
    if (!editable)
        m_onBadge = false;
    updateCursor();
    update();
}

int ColourPaletteEditorWidget::colourCount() const
{
    return m_palette ? m_palette->count() : 0;
}

int ColourPaletteEditorWidget::columnsFor(int width) const
{
    return std::max(1, int(double(width - m_hs) / m_px));
}

int ColourPaletteEditorWidget::heightForWidth(int width) const
{
    const int n = colourCount();
    if (n <= 0)
        return 0;
    const int c = columnsFor(width);
    return int(std::ceil(double(n) / c) * m_py + m_vs);
}

QSize ColourPaletteEditorWidget::sizeHint() const
{
    const int w = m_hs + 4 * m_px;
    return QSize(w, heightForWidth(w));
}

int ColourPaletteEditorWidget::hitAt(const QPoint& point, int offsetX, int zone, bool clamp) const
{
    const int x = point.x() - m_hs - offsetX;
    const int y = point.y() - m_vs;
    if (x < 0 || y < 0)
        return -1;
    const int c = columnsFor(width());
    const int column = x / m_px;
    if (column >= c)
        return -1;
    const int row = y / m_py;
    if (x - column * m_px >= zone || y - row * m_py >= zone)
        return -1;
    const int k = column + c * row;
    const int n = colourCount();
    if (k < n)
        return k;
    return clamp && n > 0 ? n - 1 : -1;
}

int ColourPaletteEditorWidget::swatchAt(const QPoint& point, bool clamp) const
{
    return hitAt(point, 0, m_swatch, clamp);
}

int ColourPaletteEditorWidget::deleteBadgeAt(const QPoint& point) const
{
    return hitAt(point, scaledPixels(18), scaledPixels(12), false);
}

QRect ColourPaletteEditorWidget::slotRect(int slot, int columns) const
{
    return QRect(m_hs + (slot % columns) * m_px, m_vs + (slot / columns) * m_py, m_swatch,
                 m_swatch);
}

QRect ColourPaletteEditorWidget::swatchRect(int index) const
{
    return slotRect(index, columnsFor(width()));
}

void ColourPaletteEditorWidget::updateCursor()
{
    if (m_dragSource != -1)
        setCursor(Qt::ClosedHandCursor);
    else if (m_editable && m_hovered != -1 && !m_onBadge)
        setCursor(Qt::OpenHandCursor);
    else
        unsetCursor();
}

void ColourPaletteEditorWidget::forgetMissingSwatches()
{
    const int n = colourCount();
    if (m_hovered >= n) {
        m_hovered = -1;
        m_onBadge = false;
    }
    // A press or a drag on a swatch that is gone ends without reporting or moving anything.
    if (m_pressed >= n)
        m_pressed = -1;
    if (m_dragSource >= n || m_dragTarget >= n)
        m_dragSource = m_dragTarget = -1;
    updateCursor();
}

void ColourPaletteEditorWidget::paletteChanged()
{
    forgetMissingSwatches();
    updateGeometry();
    update();
}

void ColourPaletteEditorWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_hovered == -1 || !m_palette)
        return;
    if (m_onBadge) {
        m_palette->removeAt(m_hovered);
    } else if (m_editable) {
        m_dragSource = m_dragTarget = m_hovered;
        updateCursor();
    } else {
        m_pressed = m_hovered;
    }
    update();
}

void ColourPaletteEditorWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->pos();
    if (m_dragSource == -1) {
        if (m_editable) {
            const int badge = deleteBadgeAt(point);
            if (badge != -1) {
                m_hovered = badge;
                m_onBadge = true;
                updateCursor();
                repaint();
                return;
            }
        }
        const int k = swatchAt(point, false);
        if (k == m_hovered && !m_onBadge)
            return;
        m_hovered = k;
        m_onBadge = false;
        updateCursor();
        update();
        return;
    }
    const int k = swatchAt(point, true);
    if (k == -1 || k == m_dragTarget)
        return;
    m_dragTarget = k;
    update();
}

void ColourPaletteEditorWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_dragSource != -1) {
        if (m_dragTarget != -1) {
            if (m_palette)
                m_palette->moveColour(m_dragSource, m_dragTarget);
            m_dragTarget = -1;
        }
        m_dragSource = -1;
        updateCursor();
        repaint();
    }
    if (m_pressed != -1) {
        const RGBData colour = m_palette ? m_palette->colour(m_pressed) : RGBData();
        m_pressed = -1;
        update();
        emit colourSelected(colour);
    }
}

void ColourPaletteEditorWidget::paintEvent(QPaintEvent*)
{
    if (!m_palette)
        return;
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.palette = palette();
    option.fontMetrics = fontMetrics();
    const int c = columnsFor(width());
    const int n = colourCount();
    const bool dragging = m_dragSource != -1 && m_dragTarget != -1;
    const int inset = scaledPixels(4);
    const int badge = scaledPixels(12);

    const auto drawColour = [&](const QRect& rect, const RGBData& colour) {
        const QRect inner = rect.adjusted(inset, inset, -inset, -inset);
        if (colour.level != 255)
            painter.fillRect(inner, m_checker);
        // A colour without red, green, blue or alpha has no QColor: painting it would show
        // opaque black, a colour it is not.
        const QColor shown = qColourOf(colour);
        if (shown.isValid())
            painter.fillRect(inner, shown);
    };

    for (int k = 0; k < n; ++k) {
        if (k == m_dragSource)
            continue;
        int slot = k;
        if (dragging) {
            if (m_dragTarget <= k && k < m_dragSource)
                slot = k + 1;
            else if (m_dragSource < k && k <= m_dragTarget)
                slot = k - 1;
        }
        option.rect = slotRect(slot, c);
        option.state = QStyle::State_Enabled;
        if (k == m_hovered && !m_onBadge)
            option.state |= QStyle::State_MouseOver;
        option.state |= k == m_pressed ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
        const RGBData colour = m_palette->colour(k);
        drawColour(option.rect, colour);
        if (m_editable) {
            const QRect square(option.rect.right() + 1 - badge, option.rect.top(), badge, badge);
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            painter.drawEllipse(square);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(QPen(Qt::white, 2));
            const int a = scaledPixels(3), b = scaledPixels(9);
            painter.drawLine(square.topLeft() + QPoint(a, a), square.topLeft() + QPoint(b, b));
            painter.drawLine(square.topLeft() + QPoint(b, a), square.topLeft() + QPoint(a, b));
            painter.restore();
        }
        if (k != m_pressed) {
            if (m_hovered == -1) {
                QToolTip::hideText();
            } else {
                const QColor hoveredColour = qColourOf(m_palette->colour(m_hovered));
                setToolTip(tr("rgb(%1,%2,%3)")
                               .arg(hoveredColour.red())
                               .arg(hoveredColour.green())
                               .arg(hoveredColour.blue()));
            }
        }
    }

    if (dragging) {
        const int grow = scaledPixels(2);
        option.rect = slotRect(m_dragTarget, c).adjusted(-grow, -grow, grow, grow);
        option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
        drawColour(option.rect, m_palette->colour(m_dragSource));
    }
}
