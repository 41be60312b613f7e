#include "zelkor_widgets/screen_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QRect ensureRectOnScreen(const QRect& rect, const QVector<QRect>& available, const QRect& primary)
{
    if (available.isEmpty())
        return rect;
    for (const QRect& screen : available) {
        if (screen.intersects(rect))
            return rect;
    }
    QRect moved = rect;
    moved.moveCenter(primary.center());
    return moved;
}

QRect centerRectOnScreen(const QRect& rect, const QRect& available)
{
    QRect centred(QPoint(0, 0), QSize(std::min(rect.width(), available.width()),
                                      std::min(rect.height(), available.height())));
    centred.moveCenter(available.center());
    return centred;
}

void ensureRectOnScreen(QRect& rect)
{
    QVector<QRect> available;
    const auto screens = QGuiApplication::screens();
    for (const QScreen* screen : screens)
        available.append(screen->availableGeometry());
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    rect = ensureRectOnScreen(rect, available, primary->availableGeometry());
}

void centerRectOnScreen(QRect& rect, QWidget* widget)
{
    const QScreen* screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    rect = centerRectOnScreen(rect, screen->availableGeometry());
}
