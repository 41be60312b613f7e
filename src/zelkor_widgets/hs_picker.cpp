#include "zelkor_widgets/hs_picker.h"

#include "zelkor_core/painting_helpers.h"
#include "zelkor_widgets/hs_picker_overlay.h"

#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double fullTurn = 2.0 * M_PI;

} // namespace

HSPicker::HSPicker(QWidget* parent)
    : QWidget(parent), m_pointerMover([](const QPoint& global) { QCursor::setPos(global); })
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

HSPicker::~HSPicker()
{
    for (HSPickerOverlay* overlay : m_overlays)
        disconnect(overlay, nullptr, this, nullptr);
}

QSize HSPicker::sizeHint() const
{
    return QSize(scaledPixels(200), scaledPixels(200));
}

QSize HSPicker::minimumSizeHint() const
{
    return QSize(scaledPixels(100), scaledPixels(100));
}

void HSPicker::setPointerMover(PointerMover mover)
{
    m_pointerMover = std::move(mover);
}

void HSPicker::setHueSaturation(uint hue, int sat)
{
    m_markerHue = float(std::min(hue, 360u)) / 360.0f;
    m_markerSaturation = float(std::min(uint(sat), 255u)) / 255.0f;
    repaint();
}

void HSPicker::clearMarker()
{
    m_markerHue = -1.0f;
    update();
}

void HSPicker::addOverlay(HSPickerOverlay* overlay)
{
    m_overlays.push_back(overlay);
    connect(overlay, &HSPickerOverlay::changed, this, qOverload<>(&QWidget::update));
    // A destroyed overlay leaves the list at once, so it is never painted afterwards.
    connect(overlay, &QObject::destroyed, this, &HSPicker::forgetOverlay);
    update();
}

void HSPicker::removeOverlay(HSPickerOverlay* overlay)
{
    const auto it = std::find(m_overlays.begin(), m_overlays.end(), overlay);
    if (it == m_overlays.end())
        return;
    disconnect(overlay, nullptr, this, nullptr);
    // Every entry goes: with its connections cut, a second entry would outlive the overlay.
    m_overlays.erase(std::remove(it, m_overlays.end(), overlay), m_overlays.end());
    update();
}

void HSPicker::forgetOverlay(QObject* overlay)
{
    m_overlays.erase(std::remove(m_overlays.begin(), m_overlays.end(), overlay), m_overlays.end());
    update();
}

QPoint HSPicker::positionFor(float hue, float saturation) const
{
    const double angle = fullTurn * hue;
    return QPoint(int(width() / 2 + m_radius * saturation * std::sin(angle)),
                  int(height() / 2 - m_radius * saturation * std::cos(angle)));
}

void HSPicker::emitSelection(bool finished)
{
    // Without a marker there is no hue to report (the stored -1 would come out as a huge uint).
    if (m_markerHue < 0.0f)
        return;
    const uint hue = uint(int(m_markerHue * 360));
    const uint sat = uint(int(m_markerSaturation * 255));
    if (finished)
        emit colourSelectFinished(hue, sat);
    else
        emit colourSelectInProgress(hue, sat);
}

std::pair<QImage, QImage> HSPicker::wheelImages(int d)
{
    QImage colours(d, d, QImage::Format_ARGB32);
    QImage greys(d, d, QImage::Format_ARGB32);
    colours.fill(0);
    greys.fill(0);
    const int r = d / 2;
    const auto put = [&](int x, int y, double hue, double saturation) {
        const QColor c = QColor::fromHsvF(hue, saturation, 1.0, 1.0);
        colours.setPixel(x, y, c.rgba());
        const int grey = (11 * c.red() + 16 * c.green() + 5 * c.blue()) / 32;
        greys.setPixel(x, y, qRgba(grey, grey, grey, 255));
    };
    // One octant, mirrored eight ways about the centre between pixels r - 1 and r. Offset i
    // counts rows above (or columns right of) the centre, j the other axis.
    for (int i = 0; i < r; ++i) {
        for (int j = 0; j <= i; ++j) {
            if (i * i + j * j > r * r)
                continue;
            const double a = i == 0 ? 0.0 : std::atan(double(j) / double(i)) / fullTurn;
            const double s = std::sqrt(double(i * i + j * j)) / r;
            const int up = r - 1 - i, down = r + i;
            const int left = r - 1 - i, right = r + i;
            const int upJ = r - 1 - j, downJ = r + j;
            const int leftJ = r - 1 - j, rightJ = r + j;
            put(rightJ, up, a, s);          // near up, clockwise
            put(right, upJ, 0.25 - a, s);   // near right, above
            put(right, downJ, 0.25 + a, s); // near right, below
            put(rightJ, down, 0.5 - a, s);  // near down, right side
            put(leftJ, down, 0.5 + a, s);   // near down, left side
            put(left, downJ, 0.75 - a, s);  // near left, below
            put(left, upJ, 0.75 + a, s);    // near left, above
            put(leftJ, up, 1.0 - a, s);     // near up, anticlockwise
        }
    }
    return {colours, greys};
}

void HSPicker::paintEvent(QPaintEvent*)
{
    if (m_painting)
        return;
    m_painting = true;
    const int d = std::min(width(), height()) & ~1;
    m_radius = d / 2;
    if (m_wheel.first.isNull() || m_wheel.first.width() != d) {
        auto images = wheelImages(d);
        m_wheel = {QPixmap::fromImage(images.first), QPixmap::fromImage(images.second)};
    }
    QPainter painter(this);
    painter.drawPixmap((width() - d) / 2, (height() - d) / 2,
                       isEnabled() ? m_wheel.first : m_wheel.second);
    if (m_markerHue != -1.0f) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        const int D = scaledPixels(9);
        const QPoint p = positionFor(m_markerHue, m_markerSaturation);
        painter.drawEllipse(p.x() - D / 2, p.y() - D / 2, D, D);
    }
    const std::vector<HSPickerOverlay*> overlays = m_overlays;
    for (HSPickerOverlay* overlay : overlays)
        overlay->paint(painter, *this);
    m_painting = false;
}

bool HSPicker::handlePosition(const QPointF& position, bool isPress)
{
    // The radius follows the widget's size also before the first paint.
    m_radius = (std::min(width(), height()) & ~1) / 2;
    const int r = m_radius;
    if (r <= 0)
        return false;
    int dx = int(std::lround(position.x())) - width() / 2;
    int dy = int(std::lround(position.y())) - height() / 2;
    double distance = std::sqrt(double(dx * dx + dy * dy));
    if (dx * dx + dy * dy > r * r) {
        if (isPress)
            return false;
        const int l = int(std::sqrt(double(dx * dx + dy * dy)));
        dx = dx * r / l;
        dy = dy * r / l;
        if (m_pointerMover)
            m_pointerMover(mapToGlobal(QPoint(width() / 2 + dx, height() / 2 + dy)));
        m_warped = true;
        distance = r;
    }
    double angle;
    if (dy == 0) {
        angle = dx >= 0 ? M_PI / 2 : 3 * M_PI / 2;
    } else {
        angle = std::atan2(double(dx), double(-dy));
        if (angle < 0)
            angle += fullTurn;
    }
    m_markerHue = float(angle / fullTurn);
    m_markerSaturation = float(distance / r);
    m_selecting = true;
    emitSelection(false);
    repaint();
    return true;
}

void HSPicker::mousePressEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        handlePosition(event->localPos(), true);
    setCursor(Qt::BlankCursor);
}

void HSPicker::mouseMoveEvent(QMouseEvent* event)
{
    if (m_warped) {
        m_warped = false;
        return;
    }
    if (event->buttons() & Qt::LeftButton)
        handlePosition(event->localPos(), false);
}

void HSPicker::mouseReleaseEvent(QMouseEvent*)
{
    // Only a release that ends a selection reports it: a press outside the wheel or a click of
    // another button has nothing to finish (and no marker may be shown).
    if (m_selecting) {
        m_selecting = false;
        emitSelection(true);
    }
    unsetCursor();
}
