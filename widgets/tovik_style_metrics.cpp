#include "widgets/tovik_style.h"

void TovikStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
}

QRect TovikStyle::subElementRect(SubElement element, const QStyleOption* option,
                                 const QWidget* widget) const
{
    return QProxyStyle::subElementRect(element, option, widget);
}

QRect TovikStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                 SubControl subControl, const QWidget* widget) const
{
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

int TovikStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                            const QWidget* widget) const
{
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize TovikStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const
{
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int TovikStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const
{
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QIcon TovikStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                               const QWidget* widget) const
{
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}
