#include "scheduling/views/mouse_area_guide.h"

#include <QStyle>

namespace Scheduling {

MouseAreaGuide::MouseAreaGuide(int position, int orientation, QObject* parent)
    : QObject(parent), m_position(position), m_orientation(orientation),
      m_state(QStyle::State_Enabled)
{
}

bool MouseAreaGuide::setStateBits(std::uint32_t bits, bool on)
{
    const std::uint32_t next = on ? (m_state | bits) : (m_state & ~bits);
    if (next == m_state)
        return false;
    m_state = next;
    return true;
}

void MouseAreaGuide::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    emit visibilityChanged(visible);
}

void MouseAreaGuide::setPosition(int position)
{
    if (position == m_position)
        return;
    const int from = m_position;
    m_position = position;
    emit positionChanged(from, position);
}

void MouseAreaGuide::setEnabled(bool enabled)
{
    if (setStateBits(QStyle::State_Enabled, enabled))
        emit stateChanged();
}

void MouseAreaGuide::setHovered(bool hovered)
{
    if (m_interactive && setStateBits(QStyle::State_MouseOver, hovered))
        emit stateChanged();
}

void MouseAreaGuide::setSelected(bool selected)
{
    if (m_interactive && setStateBits(QStyle::State_Selected, selected))
        emit stateChanged();
}

void MouseAreaGuide::setDragging(bool dragging)
{
    if (!m_interactive || !setStateBits(QStyle::State_Editing, dragging))
        return;
    emit stateChanged();
    emit draggingChanged(dragging);
}

void MouseAreaGuide::setInteractive(bool interactive)
{
    if (interactive == m_interactive)
        return;
    m_interactive = interactive;
    const bool wasDragging = isDragging();
    const bool changed = setStateBits(
        QStyle::State_MouseOver | QStyle::State_Selected | QStyle::State_Editing, false);
    if (changed)
        emit stateChanged();
    if (wasDragging)
        emit draggingChanged(false);
}

bool MouseAreaGuide::isEnabled() const
{
    return m_state & QStyle::State_Enabled;
}

bool MouseAreaGuide::isHovered() const
{
    return m_state & QStyle::State_MouseOver;
}

bool MouseAreaGuide::isSelected() const
{
    return m_state & QStyle::State_Selected;
}

bool MouseAreaGuide::isDragging() const
{
    return m_state & QStyle::State_Editing;
}

} // namespace Scheduling
