// TovikStyle's sizes, sub-element and sub-control rectangles and style hints; what is not
// listed is Fusion's.
#include "widgets/tovik_style.h"

#include "zelkor_core/painting_helpers.h"

#include <QStyleOption>

#include <algorithm>

namespace {

// The 13-pixel column of the spin box and combo box buttons, 10 pixels in from the right edge.
QRect buttonColumn(int width, int top, int bottom)
{
    const int margin = scaledPixels(10);
    const int pen = scaledPixels(2);
    const int arrow = scaledPixels(11);
    const int left = (width - 1) - pen / 2 - margin - arrow + 1;
    const int right = left + arrow + pen - 1;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect spinBoxRect(const QStyleOptionSpinBox* spin, QStyle::SubControl subControl)
{
    const int width = spin->rect.width();
    const int height = spin->rect.height();
    const bool buttons = spin->buttonSymbols != QAbstractSpinBox::NoButtons;
    switch (subControl) {
    case QStyle::SC_SpinBoxUp:
        return buttons ? buttonColumn(width, 0, height / 2 - 1) : QRect();
    case QStyle::SC_SpinBoxDown:
        return buttons ? buttonColumn(width, height / 2, height - 1) : QRect();
    case QStyle::SC_SpinBoxFrame:
        return spin->rect;
    case QStyle::SC_SpinBoxEditField:
        if (!buttons)
            return spin->rect;
        return QRect(QPoint(0, 0), QPoint(width - 1 - scaledPixels(21), height - 1));
    default:
        return QRect();
    }
}

QRect comboBoxRect(const QStyleOptionComplex* option, QStyle::SubControl subControl)
{
    const int width = option->rect.width();
    const int height = option->rect.height();
    switch (subControl) {
    case QStyle::SC_ComboBoxFrame:
        return option->rect;
    case QStyle::SC_ComboBoxEditField:
        return QRect(QPoint(0, 0), QPoint(width - 1 - scaledPixels(21), height - 1));
    case QStyle::SC_ComboBoxArrow:
        return buttonColumn(width, 0, height - 1);
    case QStyle::SC_ComboBoxListBoxPopup:
        return option->rect.translated(0, scaledPixels(6));
    default:
        return QRect();
    }
}

// Scroll bars without arrow buttons: the slider is proportional to the page, at least the
// style's minimum length, and inset 2 pixels from both long edges.
QRect scrollBarRect(const QStyle* style, const QStyleOptionSlider* bar,
                    QStyle::SubControl subControl, const QWidget* widget)
{
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? bar->rect.width() : bar->rect.height();
    const int thickness = horizontal ? bar->rect.height() : bar->rect.width();
    int sliderLength = length;
    if (bar->minimum != bar->maximum) {
        const qint64 range = qint64(bar->maximum) - bar->minimum;
        qint64 proportional = 0;
        // Limits the wrong way round can make the divisor zero: then only the minimum length.
        if (range <= (qint64(1) << 30) - 1 && range + bar->pageStep > 0)
            proportional = qint64(length) * bar->pageStep / (range + bar->pageStep);
        const int minimum = style->pixelMetric(QStyle::PM_ScrollBarSliderMin, bar, widget);
        sliderLength = int(std::max<qint64>(minimum, std::min<qint64>(length, proportional)));
    }
    const int start = QStyle::sliderPositionFromValue(
        bar->minimum, bar->maximum, bar->sliderPosition, length - sliderLength, bar->upsideDown);
    // Along the bar from `from` for `span` pixels, across the bar from `across` for `width`.
    const auto along = [horizontal](int from, int span, int across, int width) {
        return horizontal ? QRect(from, across, span, width) : QRect(across, from, width, span);
    };
    const int inset = scaledPixels(2);
    switch (subControl) {
    case QStyle::SC_ScrollBarSubPage:
        return along(0, start, 0, thickness);
    case QStyle::SC_ScrollBarAddPage:
        return along(start + sliderLength, length - start - sliderLength, 0, thickness);
    case QStyle::SC_ScrollBarSlider:
        return along(start, sliderLength, inset, thickness - 2 * inset);
    case QStyle::SC_ScrollBarGroove:
        return bar->rect;
    default:
        return QRect();
    }
}

} // namespace

QRect TovikStyle::subElementRect(SubElement element, const QStyleOption* option,
                                 const QWidget* widget) const
{
    const QRect& rect = option->rect;
    switch (element) {
    case SE_PushButtonContents:
        if (!qstyleoption_cast<const QStyleOptionButton*>(option))
            return QRect();
        return visualRect(option->direction, rect, rect.adjusted(12, 12, -12, -12));
    case SE_CheckBoxIndicator:
    case SE_RadioButtonIndicator:
        return QRect(4, (rect.height() - 20) / 2, 20, 20);
    case SE_CheckBoxContents:
    case SE_RadioButtonContents:
        return QRect(QPoint(rect.x() + 20 + 2 * 4 + 4, rect.y()), rect.bottomRight());
    case SE_CheckBoxFocusRect:
    case SE_RadioButtonFocusRect:
        return QRect(0, (rect.height() - 28) / 2, 28, 28);
    case SE_ProgressBarGroove:
    case SE_ProgressBarContents:
    case SE_ProgressBarLabel:
        return rect;
    case SE_TabWidgetTabContents:
        return QProxyStyle::subElementRect(SE_TabWidgetTabPane, option, widget)
            .adjusted(4, 4 + 2, -4, -4);
    case SE_LineEditContents:
        if (!qstyleoption_cast<const QStyleOptionFrame*>(option))
            return QRect();
        return visualRect(option->direction, rect, rect.adjusted(10, 10, -10, -10));
    default:
        return QProxyStyle::subElementRect(element, option, widget);
    }
}

QRect TovikStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                 SubControl subControl, const QWidget* widget) const
{
    switch (control) {
    case CC_SpinBox:
        if (const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option))
            return visualRect(option->direction, option->rect, spinBoxRect(spin, subControl));
        return QRect();
    case CC_ComboBox:
        return visualRect(option->direction, option->rect, comboBoxRect(option, subControl));
    case CC_ScrollBar:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option))
            return visualRect(option->direction, option->rect,
                              scrollBarRect(proxy(), bar, subControl, widget));
        return QRect();
    default:
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
}

int TovikStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                            const QWidget* widget) const
{
    switch (metric) {
    case PM_DefaultFrameWidth:
    case PM_ToolBarItemSpacing:
        return scaledPixels(2);
    case PM_ScrollBarExtent:
    case PM_TabBarTabVSpace:
        return scaledPixels(16);
    case PM_TabBarTabHSpace:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return scaledPixels(20);
    case PM_MenuHMargin:
    case PM_MenuVMargin:
        return scaledPixels(8);
    case PM_SplitterWidth:
        return scaledPixels(6);
    case PM_ToolBarItemMargin:
        return scaledPixels(4);
    case PM_TabBarBaseOverlap:
    case PM_ToolBarFrameWidth:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize TovikStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const
{
    const int w = size.width();
    const int h = size.height();
    const int row = scaledPixels(28);
    switch (type) {
    case CT_PushButton: {
        const int d = 2 * (scaledPixels(2) + scaledPixels(12));
        return QSize(w + d, h + d);
    }
    // Both indicators widen the contents by the 32 pixels before the label, so a button laid
    // out at its size hint shows the whole label.
    case CT_CheckBox:
    case CT_RadioButton:
        return QSize(w + row + scaledPixels(4), std::max(row, h));
    case CT_ToolButton:
        return QSize(w + scaledPixels(8), h + scaledPixels(8));
    case CT_ComboBox:
        return QSize(w + scaledPixels(21) +
                         proxy()->pixelMetric(PM_TextCursorWidth, option, widget) + 24,
                     h + 20);
    case CT_ProgressBar:
        return QSize(w, scaledPixels(18));
    case CT_LineEdit:
        return QSize(w + 20, h + 20);
    case CT_SpinBox:
        if (qstyleoption_cast<const QStyleOptionSpinBox*>(option)) {
            const double extra = scaledPixels(10.0) + scaledPixels(10.0) +
                                 proxy()->pixelMetric(PM_TextCursorWidth, option, widget) +
                                 scaledPixels(11.0) + scaledPixels(10.0);
            return QSize(int(w + extra), h);
        }
        return size;
    default:
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
}

int TovikStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_EtchDisabledText:
    case SH_ComboBox_Popup:
    case SH_ItemView_ShowDecorationSelected:
        return 0;
    case SH_LineEdit_PasswordCharacter:
        return 0x2022;
    case SH_SpinBox_ButtonsInsideFrame:
        return 1;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}
