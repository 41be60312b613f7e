// TovikStyle's drawing: flat, rounded primitives, controls and complex controls in the colours
// of the option palette or of the style's own palette; everything else is Fusion's.
#include "widgets/tovik_style.h"

#include "widgets/style_painting.h"
#include "zelkor_core/painting_helpers.h"

#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QStyleOption>
#include <QWindow>

#include <cmath>

namespace {

QPalette::ColorGroup groupByState(const QStyleOption* option)
{
    return option->state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled;
}

bool isMenu(const QWidget* widget)
{
    return qobject_cast<const QMenu*>(widget) != nullptr;
}

QPen styleLinePen(const QColor& colour, double width)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// An input frame: accent border while focused, AlternateBase otherwise, on Base.
void paintInputFrame(QPainter* painter, const QStyleOption* option)
{
    const QPalette::ColorGroup group = groupByState(option);
    const QPalette& palette = option->palette;
    const QColor border = palette.color(
        group, option->state & QStyle::State_HasFocus ? QPalette::Button : QPalette::AlternateBase);
    paintColouredFrame(painter, option->rect, border, palette.color(group, QPalette::Base), 6);
}

// A chevron of the arrow size centred in the option rect, in the style palette.
void paintArrowPrimitive(QPainter* painter, const QStyleOption* option, const QPalette& palette,
                         int direction)
{
    const bool vertical = direction == 1 || direction == 2;
    const double longSide = scaledPixels(11.0);
    const double shortSide = scaledPixels(6.0);
    const QSizeF size = vertical ? QSizeF(longSide, shortSide) : QSizeF(shortSide, longSide);
    QRectF box(QPointF(), size);
    box.moveCenter(QRectF(option->rect).center());
    const bool hovered =
        (option->state & QStyle::State_MouseOver) && (option->state & QStyle::State_Enabled);
    const QColor colour =
        palette.color(groupByState(option), hovered ? QPalette::Button : QPalette::WindowText);
    paintChevron(painter, direction, box, styleLinePen(colour, scaledPixels(2.0)));
}

void paintCommandPanel(QPainter* painter, const QStyleOption* option, const QWidget* widget)
{
    if (isMenu(widget))
        return;
    const QColor base = option->palette.color(groupByState(option), QPalette::Button);
    QColor fill = base;
    QColor border = base;
    if (option->state & QStyle::State_Enabled) {
        if (option->state & (QStyle::State_Sunken | QStyle::State_On))
            fill = shadeColour(base, 133);
        else if (option->state & QStyle::State_MouseOver)
            fill = shadeColour(base, 114);
        border = shadeColour(base, 114);
    }
    paintFrame(painter, option->rect, QPen(QBrush(border), scaledPixels(1.0)), QBrush(fill), 6);
    if (option->state & QStyle::State_HasFocus) {
        const int inset = int(scaledPixels(4.0));
        paintFrame(painter, option->rect.adjusted(inset, inset, -inset, -inset),
                   QPen(QBrush(shadeColour(base, 133)), scaledPixels(1.0)), Qt::NoBrush,
                   int(scaledPixels(2.0)));
    }
}

void paintCheckBoxIndicator(QPainter* painter, const QStyleOption* option, const QWidget* widget)
{
    const QPalette& palette = option->palette;
    const bool enabled = option->state & QStyle::State_Enabled;
    const bool off = option->state & QStyle::State_Off;
    QColor fill;
    QColor border;
    if (off)
        fill = palette.color(QPalette::Window);
    else
        fill = palette.color(enabled ? QPalette::Button : QPalette::AlternateBase);
    if (!enabled)
        border = palette.color(QPalette::AlternateBase);
    else
        border = palette.color(off ? QPalette::WindowText : QPalette::Button);
    paintColouredFrame(painter, option->rect, border, fill, isMenu(widget) ? 2 : 6);
    if (option->state & QStyle::State_NoChange) {
        const QColor window = palette.color(QPalette::Window);
        paintColouredFrame(painter, option->rect.adjusted(4, 4, -4, -4), window, window, 2);
    } else if (option->state & QStyle::State_On) {
        paintCheckMark(painter, palette, option->rect, enabled);
    }
}

void paintRadioIndicator(QPainter* painter, const QStyleOption* option)
{
    const QPalette& palette = option->palette;
    const bool on = option->state & QStyle::State_On;
    QPalette::ColorRole role = QPalette::WindowText;
    if (!(option->state & QStyle::State_Enabled))
        role = QPalette::AlternateBase;
    else if (on)
        role = QPalette::Button;
    const int width = int(scaledPixels(on ? 5.0 : 2.0));
    paintFrame(painter, option->rect, QPen(QBrush(palette.color(role)), width), Qt::NoBrush,
               option->rect.width() / 2);
}

void paintToolBarSeparator(QPainter* painter, const QStyleOption* option)
{
    const int thickness = int(scaledPixels(2.0));
    const QRect& rect = option->rect;
    const QColor colour = option->palette.color(QPalette::AlternateBase);
    if (option->state & QStyle::State_Horizontal)
        painter->fillRect(QRect((rect.width() - 2) / 2, rect.top(), thickness, rect.height()),
                          colour);
    else
        painter->fillRect(QRect(rect.left(), (rect.height() - 2) / 2, rect.width(), thickness),
                          colour);
}

void paintFocusOutline(QPainter* painter, const QStyleOption* option)
{
    paintFrame(painter, option->rect,
               QPen(QBrush(option->palette.color(QPalette::Button)), scaledPixels(1.0)),
               Qt::NoBrush, 10);
}

void paintPushButtonLabel(const QStyle* style, QPainter* painter, const QStyleOptionButton* button,
                          const QWidget* widget)
{
    const QRect& rect = button->rect;
    const bool enabled = button->state & QStyle::State_Enabled;
    QRect textRect = rect;
    int alignment = Qt::AlignCenter;
    const int mnemonic = textMnemonicFlags(style, button, widget);
    if (!button->icon.isNull()) {
        QIcon::Mode mode = QIcon::Normal;
        if (!enabled)
            mode = QIcon::Disabled;
        else if (button->state & QStyle::State_HasFocus)
            mode = QIcon::Active;
        const QIcon::State state = button->state & QStyle::State_On ? QIcon::On : QIcon::Off;
        QWindow* window = widget ? widget->window()->windowHandle() : nullptr;
        const QPixmap pixmap = button->icon.pixmap(window, button->iconSize, mode, state);
        const int ratio = qMax(1, int(pixmap.devicePixelRatio()));
        const QSize iconSize = pixmap.size() / ratio;
        int labelWidth = iconSize.width();
        if (!button->text.isEmpty())
            labelWidth +=
                4 + button->fontMetrics.boundingRect(rect, Qt::AlignCenter | mnemonic, button->text)
                        .width();
        const QRect iconRect =
            QStyle::visualRect(button->direction, rect,
                               QRect(rect.x() + (rect.width() - labelWidth) / 2,
                                     rect.y() + (rect.height() - iconSize.height()) / 2,
                                     iconSize.width(), iconSize.height()));
        if (button->direction == Qt::RightToLeft)
            textRect.setRight(iconRect.left() - 4 - 1);
        else
            textRect.setLeft(iconRect.left() + iconRect.width() + 4);
        alignment = QStyle::visualAlignment(button->direction, Qt::AlignLeft | Qt::AlignVCenter);
        painter->drawPixmap(iconRect.topLeft(), pixmap);
    }
    style->drawItemText(painter, textRect, alignment | mnemonic, button->palette, enabled,
                        button->text, QPalette::ButtonText);
}

void paintTabLabel(const QStyle* style, QPainter* painter, const QStyleOptionTab* tab,
                   const QWidget* widget)
{
    const int dx = int(scaledPixels(10.0));
    const int dy = int(scaledPixels(8.0));
    const QRect textRect = tab->rect.adjusted(dx, dy, -dx, -dy);
    const bool selected = tab->state & QStyle::State_Selected;
    const bool accent = selected && (tab->state & QStyle::State_Enabled);
    painter->save();
    painter->setPen(
        tab->palette.color(groupByState(tab), accent ? QPalette::Button : QPalette::WindowText));
    style->drawItemText(painter, textRect, Qt::AlignCenter | textMnemonicFlags(style, tab, widget),
                        tab->palette, tab->state & QStyle::State_Enabled, tab->text,
                        QPalette::NoRole);
    if (selected) {
        const double w = scaledPixels(2.0);
        const double y = QRectF(tab->rect).bottom() - w / 2;
        painter->setPen(QPen(QBrush(tab->palette.color(QPalette::Button)), w));
        painter->drawLine(QLineF(textRect.left(), y, textRect.right(), y));
    }
    painter->restore();
}

// The pill of a progress bar: a block moving back and forth while busy, otherwise the filled
// part, never shorter than the bar's height.
void paintProgressContents(QPainter* painter, const QStyleOptionProgressBar* bar)
{
    const QRect& rect = bar->rect;
    QRect pill;
    if (bar->minimum == bar->maximum) {
        if (rect.width() <= 0)
            return;
        const int chunk = rect.width() / 4;
        const int travel = rect.width() - chunk;
        // A negative value (a reset bar) keeps the block inside the bar: t runs from 0 to 2.
        double t = std::fmod(double(bar->progress) / travel, 2.0);
        if (t < 0)
            t += 2.0;
        const int position = int((1.0 - std::abs(1.0 - t)) * travel);
        pill = QRect(rect.x() + position, rect.y(), chunk, rect.height());
    } else {
        const qint64 progress = qBound<qint64>(qMin(bar->minimum, bar->maximum), bar->progress,
                                               qMax(bar->minimum, bar->maximum));
        const qint64 filled = qint64(rect.width() - rect.height()) * (progress - bar->minimum) /
                              (qint64(bar->maximum) - bar->minimum);
        pill = QRect(rect.x(), rect.y(), rect.height() + int(filled), rect.height());
    }
    paintFrame(painter, pill, Qt::NoPen, QBrush(bar->palette.color(QPalette::Button)),
               rect.height() / 2);
}

void paintComboLabel(const QStyle* style, QPainter* painter, const QStyleOptionComboBox* combo,
                     const QWidget* widget)
{
    const int inset = int(scaledPixels(10.0));
    QRect editRect =
        style->subControlRect(QStyle::CC_ComboBox, combo, QStyle::SC_ComboBoxEditField, widget)
            .adjusted(inset, inset, -inset, -inset);
    const bool enabled = combo->state & QStyle::State_Enabled;
    int iconWidth = 0;
    if (!combo->currentIcon.isNull()) {
        const QPixmap pixmap = combo->currentIcon.pixmap(
            combo->iconSize, enabled ? QIcon::Normal : QIcon::Disabled, QIcon::Off);
        iconWidth = combo->iconSize.width();
        const QRect iconRect = QStyle::alignedRect(
            Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter,
            QSize(iconWidth + int(scaledPixels(4.0)), editRect.height()), editRect);
        const QSize logical = pixmap.size() / qMax(1.0, pixmap.devicePixelRatio());
        QRect pixmapRect(QPoint(), logical);
        pixmapRect.moveCenter(iconRect.center());
        painter->drawPixmap(pixmapRect.topLeft(), pixmap);
    }
    if (combo->currentText.isEmpty() || combo->editable)
        return;
    QRect textRect = editRect;
    if (iconWidth > 0)
        textRect.setLeft(textRect.left() + iconWidth + 4);
    textRect = QStyle::visualRect(combo->direction, editRect, textRect);
    style->drawItemText(painter, textRect,
                        QStyle::visualAlignment(combo->direction, Qt::AlignLeft | Qt::AlignVCenter),
                        combo->palette, enabled, combo->currentText, QPalette::ButtonText);
}

void paintShapedFrame(QPainter* painter, const QStyleOptionFrame* frame)
{
    switch (frame->frameShape) {
    case QFrame::Box:
    case QFrame::Panel:
    case QFrame::StyledPanel: {
        const QPalette::ColorGroup group = groupByState(frame);
        paintColouredFrame(painter, frame->rect,
                           frame->palette.color(group, QPalette::AlternateBase),
                           frame->palette.color(group, QPalette::Window), 6);
        break;
    }
    case QFrame::HLine:
    case QFrame::VLine:
        painter->fillRect(frame->rect,
                          frame->palette.color(QPalette::Active, QPalette::AlternateBase));
        break;
    default:
        break;
    }
}

// The colour of a spin box step chevron: accent while pressed or hovered, Text while it can
// step, disabled Text when it cannot.
QColor spinStepColour(const QPalette& palette, const QStyleOptionSpinBox* spin,
                      QAbstractSpinBox::StepEnabledFlag flag, QStyle::SubControl control)
{
    const bool enabled = (spin->state & QStyle::State_Enabled) && (spin->stepEnabled & flag);
    if (!enabled)
        return palette.color(QPalette::Disabled, QPalette::Text);
    return palette.color(QPalette::Active,
                         spin->activeSubControls & control ? QPalette::Button : QPalette::Text);
}

} // namespace

void TovikStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const
{
    switch (element) {
    case PE_FrameFocusRect:
    case PE_IndicatorItemViewItemDrop:
        paintFocusOutline(painter, option);
        return;
    case PE_FrameTabWidget: {
        const double w = scaledPixels(2.0);
        const QRect& rect = option->rect;
        painter->save();
        painter->setPen(QPen(QBrush(option->palette.color(QPalette::AlternateBase)), w));
        painter->drawLine(
            QLineF(rect.left(), rect.top() + w / 2, rect.right(), rect.top() + w / 2));
        painter->restore();
        return;
    }
    case PE_PanelButtonCommand:
        paintCommandPanel(painter, option, widget);
        return;
    case PE_PanelButtonTool:
        if ((option->state & State_MouseOver) && (option->state & State_Enabled)) {
            const QColor colour = option->palette.color(QPalette::AlternateBase);
            paintColouredFrame(painter, option->rect, colour, colour, 2);
        }
        // A tool button reached with Tab shows where the keyboard is.
        if ((option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange))
            paintFocusOutline(painter, option);
        return;
    case PE_PanelLineEdit:
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option))
            if (frame->lineWidth > 0)
                paintInputFrame(painter, frame);
        return;
    case PE_IndicatorArrowUp:
        paintArrowPrimitive(painter, option, m_palette, 1);
        return;
    case PE_IndicatorArrowDown:
        paintArrowPrimitive(painter, option, m_palette, 2);
        return;
    case PE_IndicatorArrowLeft:
        paintArrowPrimitive(painter, option, m_palette, 3);
        return;
    case PE_IndicatorArrowRight:
        paintArrowPrimitive(painter, option, m_palette, 4);
        return;
    case PE_IndicatorBranch:
        if (option->state & State_Children)
            paintArrowPrimitive(painter, option, m_palette, option->state & State_Open ? 2 : 4);
        return;
    case PE_IndicatorCheckBox:
        paintCheckBoxIndicator(painter, option, widget);
        return;
    case PE_IndicatorRadioButton:
        paintRadioIndicator(painter, option);
        return;
    case PE_IndicatorToolBarSeparator:
        paintToolBarSeparator(painter, option);
        return;
    case PE_PanelTipLabel:
        paintFrame(painter, option->rect,
                   QPen(QBrush(option->palette.color(QPalette::Button)), scaledPixels(2.0)),
                   QBrush(option->palette.color(QPalette::ToolTipBase)), 6);
        return;
    case PE_PanelScrollAreaCorner:
        return;
    case PE_PanelMenu: {
        const QPalette application;
        paintColouredFrame(painter, option->rect, application.color(QPalette::Highlight),
                           application.color(QPalette::Window), 6);
        return;
    }
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void TovikStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    const QStyle* style = proxy();
    switch (element) {
    case CE_PushButton:
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            style->drawPrimitive(PE_PanelButtonCommand, button, painter, widget);
            QStyleOptionButton label = *button;
            label.rect = style->subElementRect(SE_PushButtonContents, button, widget);
            style->drawControl(CE_PushButtonLabel, &label, painter, widget);
        }
        return;
    case CE_PushButtonLabel:
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option))
            paintPushButtonLabel(style, painter, button, widget);
        return;
    case CE_CheckBox:
    case CE_RadioButton:
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            const bool check = element == CE_CheckBox;
            QStyleOptionButton part = *button;
            part.rect = style->subElementRect(
                check ? SE_CheckBoxIndicator : SE_RadioButtonIndicator, button, widget);
            style->drawPrimitive(check ? PE_IndicatorCheckBox : PE_IndicatorRadioButton, &part,
                                 painter, widget);
            part.rect = style->subElementRect(check ? SE_CheckBoxContents : SE_RadioButtonContents,
                                              button, widget);
            style->drawControl(check ? CE_CheckBoxLabel : CE_RadioButtonLabel, &part, painter,
                               widget);
            if ((button->state & State_HasFocus) && (button->state & State_KeyboardFocusChange)) {
                QStyleOptionFocusRect focus;
                focus.QStyleOption::operator=(*button);
                focus.type = QStyleOption::SO_FocusRect;
                focus.version = QStyleOptionFocusRect::Version;
                focus.rect = style->subElementRect(
                    check ? SE_CheckBoxFocusRect : SE_RadioButtonFocusRect, button, widget);
                if (check)
                    style->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
                else
                    paintFrame(
                        painter, focus.rect,
                        QPen(QBrush(button->palette.color(QPalette::Button)), scaledPixels(1.0)),
                        Qt::NoBrush, focus.rect.width() / 2);
            }
        }
        return;
    case CE_TabBarTabShape:
        if (option->state & State_MouseOver)
            painter->fillRect(option->rect, option->palette.color(QPalette::AlternateBase));
        return;
    case CE_TabBarTabLabel:
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option))
            paintTabLabel(style, painter, tab, widget);
        return;
    case CE_ProgressBarGroove:
        paintFrame(painter, option->rect, Qt::NoPen,
                   QBrush(option->palette.color(QPalette::Disabled, QPalette::AlternateBase)),
                   option->rect.height() / 2);
        return;
    case CE_ProgressBarContents:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option))
            paintProgressContents(painter, bar);
        return;
    case CE_ProgressBarLabel:
        return;
    case CE_ToolButtonLabel:
        if (const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
            QStyleOptionToolButton label = *tool;
            if (tool->state & State_On)
                label.palette.setColor(QPalette::All, QPalette::ButtonText,
                                       tool->palette.color(QPalette::Link));
            QProxyStyle::drawControl(element, &label, painter, widget);
        }
        return;
    case CE_MenuItem:
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            // Fusion shows an icon in place of the check box or over the radio mark, and a
            // themed icon has no checked picture: a toggle or choice with an icon (a tool bar's
            // entry in its extension menu, the colour picker's slider modes) draws its check
            // box or mark instead, so that its state shows.
            if (item->checkType != QStyleOptionMenuItem::NotCheckable && !item->icon.isNull()) {
                QStyleOptionMenuItem toggle = *item;
                toggle.icon = QIcon();
                QProxyStyle::drawControl(element, &toggle, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    case CE_Splitter:
        if (option->state & State_MouseOver) {
            const bool enabled = option->state & State_Enabled;
            painter->fillRect(
                option->rect,
                enabled ? option->palette.color(QPalette::Active, QPalette::Button)
                        : option->palette.color(QPalette::Disabled, QPalette::AlternateBase));
        }
        return;
    case CE_ComboBoxLabel:
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option))
            paintComboLabel(style, painter, combo, widget);
        return;
    case CE_ShapedFrame:
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option))
            paintShapedFrame(painter, frame);
        return;
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

void TovikStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const
{
    const QStyle* style = proxy();
    const double w = scaledPixels(2.0);
    switch (control) {
    case CC_SpinBox:
        if (const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option)) {
            if (spin->frame)
                paintInputFrame(painter, spin);
            if (spin->buttonSymbols == QAbstractSpinBox::NoButtons)
                return;
            const double a = scaledPixels(6.0);
            const int half = spin->rect.height() / 2;
            const QRect up = style->subControlRect(CC_SpinBox, spin, SC_SpinBoxUp, widget);
            const QRect down = style->subControlRect(CC_SpinBox, spin, SC_SpinBoxDown, widget);
            const QRect upBox(int(up.x() + w / 2), int(half - 2 * a), int(up.width() - w), int(a));
            const QRect downBox(int(down.x() + w / 2), int(half + a), int(down.width() - w),
                                int(a));
            paintChevron(painter, 1, upBox,
                         styleLinePen(spinStepColour(m_palette, spin,
                                                     QAbstractSpinBox::StepUpEnabled, SC_SpinBoxUp),
                                      w));
            paintChevron(
                painter, 2, downBox,
                styleLinePen(spinStepColour(m_palette, spin, QAbstractSpinBox::StepDownEnabled,
                                            SC_SpinBoxDown),
                             w));
        }
        return;
    case CC_ComboBox:
        paintInputFrame(painter, option);
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            const QRect arrow = style->subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget);
            const QRect box(int(arrow.x() + w / 2), arrow.y() + (arrow.height() - 6) / 2,
                            int(arrow.width() - w), 6);
            const bool accent =
                (combo->state & State_Enabled) && (combo->activeSubControls & SC_ComboBoxArrow);
            const QColor colour =
                m_palette.color(groupByState(combo), accent ? QPalette::Button : QPalette::Text);
            paintChevron(painter, 2, box, styleLinePen(colour, w));
        }
        return;
    case CC_ScrollBar:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            const QRect slider =
                style->subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
            const int thickness =
                bar->orientation == Qt::Horizontal ? slider.height() : slider.width();
            paintFrame(painter, slider, Qt::NoPen,
                       QBrush(bar->palette.color(QPalette::AlternateBase)), thickness / 2);
        }
        return;
    case CC_ToolButton:
        if (const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
            const QRect button = style->subControlRect(CC_ToolButton, tool, SC_ToolButton, widget);
            if (tool->subControls & SC_ToolButton) {
                QStyleOption panel = *tool;
                panel.type = QStyleOption::SO_Default;
                panel.version = QStyleOption::Version;
                panel.rect = button;
                style->drawPrimitive(PE_PanelButtonTool, &panel, painter, widget);
            }
            QStyleOptionToolButton label = *tool;
            label.rect = button;
            style->drawControl(CE_ToolButtonLabel, &label, painter, widget);
        }
        return;
    default:
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
}
