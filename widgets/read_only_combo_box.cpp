#include "widgets/read_only_combo_box.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionComboBox>

ReadOnlyComboBox::ReadOnlyComboBox(QWidget* parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void ReadOnlyComboBox::showPopup() {}

void ReadOnlyComboBox::hidePopup() {}

bool ReadOnlyComboBox::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        // Not handled here, so the application hands a wheel event on to the parent.
        return false;
    default:
        return QComboBox::event(event);
    }
}

void ReadOnlyComboBox::mousePressEvent(QMouseEvent*) {}

void ReadOnlyComboBox::mouseReleaseEvent(QMouseEvent*) {}

void ReadOnlyComboBox::keyPressEvent(QKeyEvent*) {}

void ReadOnlyComboBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, this);
}
