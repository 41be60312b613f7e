// How a breadcrumb bar paints its items and the separators between them, and the sizes that
// drawing needs. The bar passes each item's icon and position; a delegate may ignore them.
#pragma once

#include <QSize>
#include <QStyle>

class QIcon;
class QPainter;
class QRect;
class QString;
class QWidget;

class BreadcrumbWidgetDelegate
{
public:
    virtual void paintItem(QPainter* painter, const QRect& rect, const QString& text,
                           const QIcon& icon, int index, QStyle::State state, QWidget* widget) = 0;
    virtual void paintSeparator(QPainter* painter, const QRect& rect, QWidget* widget) = 0;
    virtual QSize itemSizeHint(const QString& text, const QIcon& icon, QWidget* widget) = 0;
    virtual QSize separatorSize(QWidget* widget) = 0;
    // Paints behind all items and separators, before the first item.
    virtual void paintBackground(QPainter* painter, const QRect& rect, QWidget* widget) = 0;
    // Paints over everything, after the last item.
    virtual void paintForeground(QPainter* painter, const QRect& rect, QWidget* widget) = 0;

    virtual ~BreadcrumbWidgetDelegate() = default;
};
