// The application's breadcrumb drawing: every item is a Compact card holding its text, every
// separator a right-pointing chevron in the window text colour.
#pragma once

#include "widgets/card_style.h"
#include "zelkor_core/breadcrumb_widget_delegate.h"

class TovikBreadcrumbDelegate : public BreadcrumbWidgetDelegate
{
public:
    void paintItem(QPainter* painter, const QRect& rect, const QString& text, const QIcon& icon,
                   int index, QStyle::State state, QWidget* widget) override;
    void paintSeparator(QPainter* painter, const QRect& rect, QWidget* widget) override;
    QSize itemSizeHint(const QString& text, const QIcon& icon, QWidget* widget) override;
    QSize separatorSize(QWidget* widget) override;
    void paintBackground(QPainter* painter, const QRect& rect, QWidget* widget) override;
    void paintForeground(QPainter* painter, const QRect& rect, QWidget* widget) override;

    // The card of one item; its style is null when the widget's style is not the application's.
    static CardStyle cardFor(const QString& text, QWidget* widget);
};
