// A straight line over a schedule view's content that the user can hover, select and drag:
// horizontal (orientation 1, placed by y) or vertical (2, placed by x), in content pixels. Its
// state word is a QStyle::State for the renderer.
#pragma once

#include <QObject>

#include <cstdint>

namespace Scheduling {

class MouseAreaGuide : public QObject
{
    Q_OBJECT

public:
    MouseAreaGuide(int position, int orientation, QObject* parent = nullptr);

    void setVisible(bool visible);
    void setPosition(int position);
    void setEnabled(bool enabled);
    // The next three are ignored while the guide is not interactive.
    void setHovered(bool hovered);
    void setSelected(bool selected);
    void setDragging(bool dragging);
    // Leaving interactive mode drops the hovered, selected and dragging states.
    void setInteractive(bool interactive);
    // The cache's id; -1 outside a cache.
    void setId(int id) { m_id = id; }

    bool isVisible() const { return m_visible; }
    int position() const { return m_position; }
    int orientation() const { return m_orientation; }
    std::uint32_t state() const { return m_state; }
    bool isEnabled() const;
    bool isHovered() const;
    bool isSelected() const;
    bool isDragging() const;
    bool isInteractive() const { return m_interactive; }
    int id() const { return m_id; }

signals:
    void positionChanged(int from, int to);
    void draggingChanged(bool isDragging);
    void visibilityChanged(bool visible);
    void stateChanged();

private:
    // Sets or clears bits of the state word; true when it changed.
    bool setStateBits(std::uint32_t bits, bool on);

    bool m_visible = true;
    std::int32_t m_position;
    std::int32_t m_orientation;
    std::uint32_t m_state;
    bool m_interactive = true;
    std::int32_t m_id = -1;
};

} // namespace Scheduling
