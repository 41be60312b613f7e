// HSPicker: a circular hue-saturation wheel (hue clockwise from straight up, saturation from the
// centre to the rim, full value) with a marker the user drags. Overlays draw on top of it.
#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class HSPickerOverlay;

class HSPicker : public QWidget
{
    Q_OBJECT
public:
    // Moves the system pointer to a global position; replaceable for tests.
    using PointerMover = std::function<void(const QPoint& globalPosition)>;

    explicit HSPicker(QWidget* parent = nullptr);
    ~HSPicker() override;

    virtual void setHueSaturation(uint hue, int sat);
    void clearMarker();
    void addOverlay(HSPickerOverlay* overlay);
    void removeOverlay(HSPickerOverlay* overlay);
    const std::vector<HSPickerOverlay*>& overlays() const { return m_overlays; }

    QPoint positionFor(float hue, float saturation) const;
    void emitSelection(bool finished);

    float markerHue() const { return m_markerHue; }
    float markerSaturation() const { return m_markerSaturation; }
    int radius() const { return m_radius; }
    // The cached wheel (coloured, grey); null pixmaps before the first paint.
    const std::pair<QPixmap, QPixmap>& wheelCache() const { return m_wheel; }

    void setPointerMover(PointerMover mover);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

    // The wheel of diameter d as two images: hue-saturation colours and their grey copy.
    static std::pair<QImage, QImage> wheelImages(int diameter);

signals:
    void colourSelectInProgress(uint hue, uint sat);
    void colourSelectFinished(uint hue, uint sat);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool handlePosition(const QPointF& position, bool isPress);
    void forgetOverlay(QObject* overlay);

    float m_markerHue = -1.0f;
    float m_markerSaturation = 0.0f;
    int m_radius = 0;
    std::pair<QPixmap, QPixmap> m_wheel;
    std::vector<HSPickerOverlay*> m_overlays;
    bool m_painting = false;
    bool m_warped = false;
    // A selection was reported in progress and not yet finished by a release.
    bool m_selecting = false;
    PointerMover m_pointerMover;
};
