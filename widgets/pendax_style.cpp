#include "widgets/pendax_style.h"

#include "widgets/pendax_pixmaps.h"
#include "widgets/style_painting.h"
#include "zelkor_core/painting_helpers.h"
#include "zelkor_widgets/kit_utilities.h"
#include "zelkor_widgets/progress_style_animation.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTextCharFormat>
#include <QWidget>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace {

const QString arrowImage = QStringLiteral("vlrn:/theme/images/pendax_arrow.png");
const QString disabledArrowImage = QStringLiteral("vlrn:/theme/images/pendax_arrow_disabled.png");
const QColor pillGrey(0xC0, 0xC0, 0xC0);
constexpr int stripeSpacing = 22;

// Antialiasing on and the painter moved by half a pixel, restored when the scope ends.
class ShiftedPainter
{
public:
    explicit ShiftedPainter(QPainter* painter) : m_painter(painter)
    {
        m_painter->save();
        m_painter->setRenderHint(QPainter::Antialiasing, true);
        m_painter->translate(0.5, 0.5);
    }
    ~ShiftedPainter() { m_painter->restore(); }
    ShiftedPainter(const ShiftedPainter&) = delete;
    ShiftedPainter& operator=(const ShiftedPainter&) = delete;

private:
    QPainter* m_painter;
};

bool isKind(const QWidget* widget, const char* className)
{
    return widget && const_cast<QWidget*>(widget)->qt_metacast(className);
}

bool isVerticalTab(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast ||
           shape == QTabBar::TriangularWest || shape == QTabBar::TriangularEast;
}

bool isSouthTab(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedSouth || shape == QTabBar::TriangularSouth;
}

bool isRoundedTab(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedNorth || shape == QTabBar::RoundedSouth ||
           shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast;
}

// One-bit check box and radio outlines share the keyboard-focus rule.
QColor indicatorPen(const QStyleOption* option)
{
    const bool keyboardFocus = (option->state & QStyle::State_HasFocus) &&
                               (option->state & QStyle::State_KeyboardFocusChange);
    return option->palette.color(keyboardFocus ? QPalette::Shadow : QPalette::Dark);
}

const QIcon& tabCloseIcon()
{
    static const QIcon icon = [] {
        QIcon built;
        built.addFile(QStringLiteral("vlrn:/theme/images/close_tab_normal.svg"), QSize(),
                      QIcon::Normal, QIcon::Off);
        built.addFile(QStringLiteral("vlrn:/theme/images/close_tab_down.svg"), QSize(),
                      QIcon::Normal, QIcon::On);
        built.addFile(QStringLiteral("vlrn:/theme/images/close_tab_hover.svg"), QSize(),
                      QIcon::Active, QIcon::Off);
        return built;
    }();
    return icon;
}

// The elements this style draws itself; for them an empty or negative rect draws nothing.
// Fusion keeps its own rule for the rest (a drop indicator, for one, is a rect 0 pixels high).
bool drawsPrimitive(QStyle::PrimitiveElement element)
{
    switch (element) {
    case QStyle::PE_Frame:
    case QStyle::PE_FrameDefaultButton:
    case QStyle::PE_FrameTabBarBase:
    case QStyle::PE_FrameFocusRect:
    case QStyle::PE_FrameLineEdit:
    case QStyle::PE_FrameMenu:
    case QStyle::PE_FrameTabWidget:
    case QStyle::PE_IndicatorArrowDown:
    case QStyle::PE_IndicatorSpinDown:
    case QStyle::PE_IndicatorArrowLeft:
    case QStyle::PE_IndicatorArrowRight:
    case QStyle::PE_IndicatorArrowUp:
    case QStyle::PE_IndicatorSpinUp:
    case QStyle::PE_IndicatorCheckBox:
    case QStyle::PE_IndicatorRadioButton:
    case QStyle::PE_IndicatorTabClose:
    case QStyle::PE_PanelMenu:
        return true;
    default:
        return false;
    }
}

bool drawsControl(QStyle::ControlElement element)
{
    switch (element) {
    case QStyle::CE_TabBarTabShape:
    case QStyle::CE_TabBarTabLabel:
    case QStyle::CE_ProgressBarGroove:
    case QStyle::CE_ProgressBarContents:
    case QStyle::CE_ProgressBarLabel:
    case QStyle::CE_ToolButtonLabel:
    case QStyle::CE_Splitter:
    case QStyle::CE_ToolBar:
        return true;
    default:
        return false;
    }
}

bool drawsComplexControl(QStyle::ComplexControl control)
{
    return control == QStyle::CC_ComboBox || control == QStyle::CC_ScrollBar ||
           control == QStyle::CC_GroupBox;
}

} // namespace

QPalette& secondaryTextPalette()
{
    static QPalette palette;
    return palette;
}

std::array<QFont, 7>& pendaxFonts()
{
    static std::array<QFont, 7> fonts;
    return fonts;
}

std::optional<int> PendaxStyle::Palette::customRole(const QString&) const
{
    return std::nullopt;
}

void PendaxStyle::Palette::setCustomColour(QPalette::ColorGroup, int, const QColor&) {}

PendaxStyle::PendaxStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    m_palette.load();
    m_rightArrow = QIcon(rotatedPixmap(arrowImage, -90));
    m_leftArrow = QIcon(rotatedPixmap(arrowImage, 90));

    QPalette& secondary = secondaryTextPalette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        secondary.setBrush(QPalette::Active, role, QColor(0x99, 0x99, 0x99));
        secondary.setBrush(QPalette::Inactive, role, QColor(0x99, 0x99, 0x99));
        secondary.setBrush(QPalette::Disabled, role, QColor(0x78, 0x78, 0x78));
    }
    auto& fonts = pendaxFonts();
    const int sizes[6] = {19, 16, 15, 12, 11, 9};
    for (int i = 0; i < 6; ++i) {
        fonts[size_t(i)] = QApplication::font();
        fonts[size_t(i)].setPointSize(sizes[i]);
    }
    // The monospaced face installed with the application's fonts.
    fonts[6] = QFont(QStringLiteral("DejaVu Sans Mono"));
    fonts[6].setPointSize(11);
}

PendaxStyle::~PendaxStyle() = default;

void PendaxStyle::reloadPalette()
{
    m_palette.load();
}

QColor PendaxStyle::highlightedOutline() const
{
    QColor outline = m_palette.color(QPalette::Highlight).darker(125);
    if (outline.value() > 160)
        outline.setHsl(outline.hslHue(), outline.hslSaturation(), 160, outline.alpha());
    return outline;
}

QAbstractAnimation* PendaxStyle::animation(QObject* target) const
{
    const auto found = m_animations.find(target);
    return found != m_animations.end() ? found->second.data() : nullptr;
}

void PendaxStyle::startAnimation(QAbstractAnimation* animation) const
{
    if (!animation)
        return;
    QObject* target = animation->parent();
    if (this->animation(target))
        stopAnimation(target);
    animation->start();
    m_animations[target] = animation;
}

void PendaxStyle::stopAnimation(QObject* target) const
{
    const auto found = m_animations.find(target);
    if (found == m_animations.end())
        return;
    if (QAbstractAnimation* running = found->second.data()) {
        running->stop();
        running->deleteLater();
    }
    m_animations.erase(found);
}

QPalette PendaxStyle::standardPalette() const
{
    return m_palette;
}

// ---- Primitives ---------------------------------------------------------------------------

void PendaxStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const
{
    if (!option || !painter || (drawsPrimitive(element) && option->rect.isEmpty()))
        return;
    const QRect rect = option->rect;
    switch (element) {
    case PE_Frame:
        if (isKind(widget, "QComboBoxPrivateContainer") ||
            isKind(widget, "ShowMoreComboBoxPopup")) {
            QStyleOption raised(*option);
            raised.state |= State_Raised;
            proxy()->drawPrimitive(PE_PanelMenu, &raised, painter, widget);
        } else {
            painter->fillRect(rect, option->palette.brush(QPalette::Midlight));
        }
        return;
    case PE_FrameDefaultButton:
    case PE_FrameTabBarBase:
        return;
    case PE_FrameFocusRect: {
        const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
        if (!focus || !(focus->state & State_KeyboardFocusChange))
            return;
        ShiftedPainter shifted(painter);
        QColor pen = option->palette.color(QPalette::LinkVisited);
        pen.setAlpha(80);
        QColor brush = option->palette.color(QPalette::Highlight);
        brush.setAlpha(30);
        painter->setPen(pen);
        painter->setBrush(brush);
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        return;
    }
    case PE_FrameLineEdit:
        drawLineEditFrame(option, painter);
        return;
    case PE_FrameMenu: {
        ShiftedPainter shifted(painter);
        painter->setPen(option->palette.color(QPalette::Dark));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        return;
    }
    case PE_PanelMenu: {
        ShiftedPainter shifted(painter);
        painter->setPen(option->palette.color(QPalette::Dark));
        painter->setBrush(option->palette.brush(QPalette::Base));
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        return;
    }
    case PE_FrameTabWidget: {
        const QPixmap frame(QStringLiteral("vlrn:/theme/images/pendax_frame_tab_north.png"));
        if (rect.isEmpty())
            return;
        // Without the image the frame stays Fusion's.
        if (frame.isNull()) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        qDrawBorderPixmap(painter, rect, QMargins(66, 2, 66, 6), frame);
        return;
    }
    case PE_IndicatorArrowDown:
    case PE_IndicatorSpinDown:
        if (!drawArrow(option, painter, 0))
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    case PE_IndicatorArrowLeft:
        if (!drawArrow(option, painter, 90))
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    case PE_IndicatorArrowRight:
        if (!drawArrow(option, painter, -90))
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    case PE_IndicatorArrowUp:
    case PE_IndicatorSpinUp:
        if (!drawArrow(option, painter, 180))
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    case PE_IndicatorCheckBox: {
        if (!qstyleoption_cast<const QStyleOptionButton*>(option))
            return;
        ShiftedPainter shifted(painter);
        const QRect box = rect.adjusted(0, 0, -1, -1);
        const QPalette& palette = option->palette;
        painter->setBrush(
            palette.brush((option->state & State_Sunken) ? QPalette::Button : QPalette::Base));
        painter->setPen(indicatorPen(option));
        painter->drawRect(box);
        if (option->state & State_NoChange) {
            const int inset = int(scaledPixels(3.0));
            painter->setPen(QPen(palette.color(QPalette::Highlight), 1));
            painter->setBrush(palette.brush(QPalette::ButtonText));
            painter->drawRect(box.adjusted(inset, inset, -inset, -inset));
        } else if (option->state & State_On) {
            const double w = box.width();
            const double h = box.height();
            painter->translate(box.topLeft());
            painter->translate(-0.8, 0.5);
            painter->setPen(QPen(palette.color(QPalette::ButtonText), 2));
            painter->setBrush(Qt::NoBrush);
            QPainterPath check(QPointF(5, h / 2));
            check.lineTo(w / 2, h - 3);
            check.lineTo(w - 2.5, 3);
            painter->drawPath(check);
        }
        return;
    }
    case PE_IndicatorRadioButton: {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        const QPalette& palette = option->palette;
        const QPoint centre = rect.center();
        painter->setBrush(
            palette.brush((option->state & State_Sunken) ? QPalette::Button : QPalette::Base));
        painter->setPen(indicatorPen(option));
        const auto circle = [&](double a) {
            return QRectF(centre.x() + 1 - a, centre.y() + 1 - a, 2 * a, 2 * a);
        };
        painter->drawEllipse(circle(scaledPixels(6.5)));
        if (option->state & State_On) {
            painter->setPen(palette.color(QPalette::Highlight));
            painter->setBrush(palette.brush(QPalette::ButtonText));
            painter->drawEllipse(circle(scaledPixels(2.8)));
        }
        painter->restore();
        return;
    }
    case PE_IndicatorTabClose: {
        const int side =
            std::min({pixelMetric(PM_SmallIconSize, option, widget), rect.width(), rect.height()});
        if (side <= 0)
            return;
        const State state = option->state;
        QIcon::Mode mode = QIcon::Normal;
        if (!(state & State_Enabled) || !(state & (State_Raised | State_Sunken | State_Selected)))
            mode = QIcon::Disabled;
        else if (state & State_Raised)
            mode = QIcon::Active;
        const QIcon::State iconState = (state & State_Sunken) ? QIcon::On : QIcon::Off;
        const QPixmap pixmap = tabCloseIcon().pixmap(QSize(side, side), mode, iconState);
        proxy()->drawItemPixmap(painter, rect, Qt::AlignCenter, pixmap);
        return;
    }
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void PendaxStyle::drawLineEditFrame(const QStyleOption* option, QPainter* painter) const
{
    const QRect r = option->rect;
    if (r.isEmpty())
        return;
    ShiftedPainter shifted(painter);
    const bool focus = option->state & State_HasFocus;
    const QColor outline =
        focus ? highlightedOutline() : m_palette.color(QPalette::Disabled, QPalette::WindowText);
    painter->setPen(QPen(outline, 1));
    painter->setBrush(option->palette.brush(QPalette::Base));
    painter->drawRoundedRect(QRectF(r.x(), r.y(), r.width() - 1, r.height() - 1), 2, 2);
    if (focus) {
        QColor ring = highlightedOutline();
        ring.setAlpha(40);
        painter->setPen(ring);
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(r.x() + 1, r.y() + 1, r.width() - 3, r.height() - 3), 1.7,
                                 1.7);
    }
    painter->setPen(QColor(0, 0, 0, 18));
    painter->drawLine(QPoint(r.x() + 2, r.y() + 1), QPoint(r.x() + r.width() - 3, r.y() + 1));
}

bool PendaxStyle::drawArrow(const QStyleOption* option, QPainter* painter, int angle) const
{
    const QRect r = option->rect;
    if (r.width() < 2 || r.height() < 2)
        return true;
    const QPixmap pixmap =
        colourisedPixmap(disabledArrowImage, option->palette.color(QPalette::WindowText), angle);
    if (pixmap.isNull())
        return false;
    const int pw = pixmap.width();
    const int ph = pixmap.height();
    const int s = std::min({ph, pw, r.width(), r.height()});
    QSize size = pw > ph ? QSize(s, s * ph / pw) : QSize(s * pw / ph, s);
    const QPoint centre = r.center();
    QRect target(QPoint(0, 0), size);
    target.moveCenter(centre);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(target, pixmap);
    painter->restore();
    return true;
}

// ---- Controls -----------------------------------------------------------------------------

void PendaxStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    if (!option || !painter || (drawsControl(element) && option->rect.isEmpty()))
        return;
    switch (element) {
    case CE_TabBarTabShape:
        drawTabShape(option, painter, widget);
        return;
    case CE_TabBarTabLabel:
        drawTabLabel(option, painter, widget);
        return;
    case CE_ProgressBarGroove:
        return;
    case CE_ProgressBarContents:
        drawProgressContents(option, painter);
        return;
    case CE_ProgressBarLabel: {
        const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
        if (!bar)
            return;
        painter->save();
        QRect r = bar->rect;
        if (!(bar->state & State_Horizontal)) {
            QTransform turn;
            turn.translate(r.width() - 1, -1);
            turn.rotate(90);
            painter->setTransform(turn, true);
            r = QRect(r.x(), r.y(), r.height(), r.width());
        }
        painter->setPen(Qt::white);
        painter->drawText(r, Qt::AlignCenter | Qt::AlignAbsolute, bar->text);
        painter->restore();
        return;
    }
    case CE_ToolButtonLabel: {
        const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        if (!button)
            return;
        QStyleOptionToolButton copy(*button);
        if (copy.state & (State_Sunken | State_On))
            copy.palette.setBrush(QPalette::ButtonText, m_palette.brush(QPalette::LinkVisited));
        QProxyStyle::drawControl(element, &copy, painter, widget);
        return;
    }
    case CE_Splitter:
        if (option->state & State_Enabled)
            painter->fillRect(option->rect, option->palette.brush((option->state & State_MouseOver)
                                                                      ? QPalette::Midlight
                                                                      : QPalette::Button));
        return;
    case CE_ToolBar: {
        const auto* bar = qstyleoption_cast<const QStyleOptionToolBar*>(option);
        if (!bar)
            return;
        QProxyStyle::drawControl(element, option, painter, widget);
        if (bar->toolBarArea == Qt::TopToolBarArea || bar->toolBarArea == Qt::NoToolBarArea) {
            const QRect r = bar->rect;
            painter->save();
            painter->setPen(m_palette.color(QPalette::Button));
            painter->drawLine(r.bottomLeft(), r.bottomRight());
            painter->restore();
        }
        return;
    }
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

void PendaxStyle::drawTabShape(const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    if (!tab)
        return;
    if (!isRoundedTab(tab->shape)) {
        QCommonStyle::drawControl(CE_TabBarTabShape, option, painter, widget);
        return;
    }
    if (tab->rect.isEmpty())
        return;
    painter->save();
    const bool selected = tab->state & State_Selected;
    const bool horizontal = !isVerticalTab(tab->shape);
    const bool rightToLeft = horizontal && tab->direction == Qt::RightToLeft;
    const bool last = tab->position == QStyleOptionTab::End ||
                      (rightToLeft && tab->position == QStyleOptionTab::Beginning);
    const bool only = tab->position == QStyleOptionTab::OnlyOneTab;

    // The shape is laid out as a North tab (length along x, pointer down) and turned into place.
    const QRect r = tab->rect;
    const int length = horizontal ? r.width() : r.height();
    const int thickness = horizontal ? r.height() : r.width();
    QTransform place;
    switch (tab->shape) {
    case QTabBar::RoundedSouth:
        place = QTransform(1, 0, 0, -1, r.x(), r.y() + r.height());
        break;
    case QTabBar::RoundedWest:
        place = QTransform(0, 1, 1, 0, r.x(), r.y());
        break;
    case QTabBar::RoundedEast:
        place = QTransform(0, 1, -1, 0, r.x() + r.width(), r.y());
        break;
    default:
        place = QTransform::fromTranslate(r.x(), r.y());
    }
    painter->setTransform(place, true);

    QRect local(0, 0, length, thickness);
    if (!last && !only)
        local.setRight(local.right() + pixelMetric(PM_TabBarTabOverlap, option, widget));
    const int p = pixelMetric(PM_PointerHeight, option, widget);
    const int q = pixelMetric(PM_PointerWidth, option, widget);
    local.setBottom(local.bottom() - p);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    if (!selected) {
        const bool hover = (tab->state & State_Enabled) && (tab->state & State_MouseOver);
        painter->fillRect(local, tab->palette.brush(hover ? QPalette::Midlight : QPalette::Button));
    } else {
        const double left = local.x();
        const double top = local.y();
        const double right = local.x() + local.width();
        const double bottom = local.y() + local.height();
        const double cx = local.center().x();
        const QPointF points[] = {
            {left, top},      {right, top},           {right, bottom}, {cx + q / 2.0, bottom},
            {cx, bottom + p}, {cx - q / 2.0, bottom}, {left, bottom}};
        painter->setBrush(tab->palette.brush(QPalette::Dark));
        painter->drawPolygon(points, 7);
    }
    painter->restore();
}

void PendaxStyle::drawTabLabel(const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    if (!tab)
        return;
    painter->save();
    const QRect r = tab->rect;
    if (isVerticalTab(tab->shape)) {
        const bool east =
            tab->shape == QTabBar::RoundedEast || tab->shape == QTabBar::TriangularEast;
        QTransform turn = east ? QTransform::fromTranslate(r.x() + r.width(), r.y())
                               : QTransform::fromTranslate(r.x(), r.y() + r.height());
        turn.rotate(east ? 90 : -90);
        painter->setTransform(turn, true);
    }
    QRect textRect;
    QRect iconRect;
    tabLayout(*tab, widget, &textRect, &iconRect);
    const bool enabled = tab->state & State_Enabled;
    const bool selected = tab->state & State_Selected;
    if (!tab->icon.isNull()) {
        const QPixmap pixmap =
            tab->icon.pixmap(tab->iconSize, enabled ? QIcon::Normal : QIcon::Disabled,
                             selected ? QIcon::On : QIcon::Off);
        painter->drawPixmap(iconRect.topLeft(), pixmap);
    }
    const QRect text = proxy()->subElementRect(SE_TabBarTabText, option, widget);
    proxy()->drawItemText(
        painter, text, int(Qt::AlignCenter) | textMnemonicFlags(this, option, widget), tab->palette,
        enabled, tab->text, selected ? QPalette::Light : QPalette::WindowText);
    painter->restore();
}

void PendaxStyle::tabLayout(const QStyleOptionTab& option, const QWidget* widget, QRect* textRect,
                            QRect* iconRect) const
{
    const bool vertical = isVerticalTab(option.shape);
    QRect tr = option.rect;
    if (vertical)
        tr.setRect(0, 0, tr.height(), tr.width());
    int verticalShift = pixelMetric(PM_TabBarTabShiftVertical, &option, widget);
    const int horizontalShift = pixelMetric(PM_TabBarTabShiftHorizontal, &option, widget);
    const int hPadding = pixelMetric(PM_TabBarTabHSpace, &option, widget) / 2;
    const int vPadding = pixelMetric(PM_TabBarTabVSpace, &option, widget) / 2;
    const bool south = isSouthTab(option.shape);
    if (south)
        verticalShift = -verticalShift;
    tr.adjust(hPadding, verticalShift - vPadding, horizontalShift - hPadding, vPadding);
    if (option.state & State_Selected) {
        tr.setTop(tr.top() - verticalShift);
        tr.setRight(tr.right() - horizontalShift);
    }
    // Room for the selected tab's pointer.
    const int p = pixelMetric(PM_PointerHeight, &option, widget);
    if (south)
        tr.setBottom(tr.bottom() + p - 1);
    else
        tr.setBottom(tr.bottom() - (p + 1));

    if (!option.leftButtonSize.isEmpty())
        tr.setLeft(tr.left() + 4 +
                   (vertical ? option.leftButtonSize.height() : option.leftButtonSize.width()));
    if (!option.rightButtonSize.isEmpty())
        tr.setRight(tr.right() - 4 -
                    (vertical ? option.rightButtonSize.height() : option.rightButtonSize.width()));

    QRect icon;
    if (!option.icon.isNull()) {
        QSize size = option.iconSize;
        if (!size.isValid()) {
            const int extent = pixelMetric(PM_SmallIconSize, &option, widget);
            size = QSize(extent, extent);
        }
        icon = QRect(tr.left(), tr.center().y() - size.height() / 2, size.width(), size.height());
        if (!vertical)
            icon = visualRect(option.direction, option.rect, icon);
        tr.setLeft(tr.left() + size.width() + 4);
    }
    if (!vertical)
        tr = visualRect(option.direction, option.rect, tr);
    if (textRect)
        *textRect = tr;
    if (iconRect)
        *iconRect = icon;
}

void PendaxStyle::drawProgressContents(const QStyleOption* option, QPainter* painter) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
    if (!bar || bar->rect.isEmpty())
        return;
    ShiftedPainter shifted(painter);
    const bool vertical = !(bar->state & State_Horizontal);
    QRect r = bar->rect;
    if (vertical) {
        QTransform turn;
        turn.translate(r.width() - 1, -1);
        turn.rotate(90);
        painter->setTransform(turn, true);
        r = QRect(r.x(), r.y(), r.height(), r.width());
    }
    const int x = r.x();
    const int y = r.y();
    const int w = r.width();
    const int h = r.height();
    const int right = x + w - 1;
    const int bottom = y + h - 1;

    // Background: the dark colour fading into grey towards the middle.
    const QColor dark = bar->palette.color(QPalette::Dark);
    QLinearGradient gradient(x, y, x, bottom - 1);
    gradient.setColorAt(0, dark);
    const double stops[4][2] = {{0.02, 0.4472135954999579},
                                {0.08, 0.6324555320336759},
                                {0.18, 0.7745966692414834},
                                {0.32, 0.8944271909999159}};
    const int darkHue = dark.hsvHue();
    const int darkSaturation = dark.hsvSaturation();
    // The intermediate stops are opaque, so the pill never shows what lies behind it.
    for (const auto& stop : stops) {
        const double value = dark.value() + stop[1] * (pillGrey.value() - dark.value());
        gradient.setColorAt(stop[0],
                            QColor::fromHsv(darkHue, darkSaturation, int(std::lround(value)), 255));
    }
    gradient.setColorAt(0.5, pillGrey);
    const double radius = (h - 1) / 2.0;
    QPainterPath pill;
    pill.addRoundedRect(QRectF(x, y, w - 1, h - 1), radius, radius);
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawPath(pill);

    const bool busy = bar->minimum == 0 && bar->maximum == 0;
    if (busy || bar->progress > bar->minimum) {
        const qint64 span = std::max<qint64>(qint64(bar->maximum) - bar->minimum, 1);
        const int f = int(double(qint64(std::max(bar->progress, bar->minimum)) - bar->minimum) *
                          (w - 1) / double(span));
        bool reversed = (!vertical && bar->direction == Qt::RightToLeft) || vertical;
        if (bar->invertedAppearance)
            reversed = !reversed;
        QRect progress;
        if (busy)
            progress = QRect(QPoint(x, y), QPoint(right - 1, bottom - 1));
        else if (!reversed)
            progress = QRect(QPoint(x, y), QPoint(x + f - 1, bottom - 1));
        else
            progress = QRect(QPoint(right - 1 - f, y), QPoint(right - 1, bottom - 1));
        painter->save();
        painter->setClipPath(pill, Qt::IntersectClip);
        if (!busy && bar->progress != bar->maximum)
            painter->setClipRect(progress, Qt::IntersectClip);
        QObject* target = bar->styleObject;
        if (busy) {
            int offset = 0;
            // An animation stopped while its bar was hidden is replaced, or the stripes would
            // stand still once the bar is shown again.
            auto* running = qobject_cast<ProgressStyleAnimation*>(animation(target));
            if (running && running->state() != QAbstractAnimation::Stopped)
                offset = running->animationStep() % stripeSpacing;
            else if (target)
                startAnimation(new ProgressStyleAnimation(60, target));
            painter->setPen(QPen(m_palette.color(QPalette::Link), 9));
            const int stripeHeight = h - 1;
            for (int x0 = progress.left() - stripeHeight; x0 < progress.right();
                 x0 += stripeSpacing)
                painter->drawLine(QPoint(x0 + offset, progress.bottom() + 1),
                                  QPoint(x0 + stripeHeight + offset, progress.top() - 2));
        } else {
            if (target)
                stopAnimation(target);
            painter->fillRect(progress, m_palette.brush(QPalette::Link));
        }
        painter->restore();
    } else if (bar->styleObject) {
        stopAnimation(bar->styleObject);
    }

    painter->setBrush(Qt::NoBrush);
    painter->setPen(pillGrey);
    painter->drawPath(pill);
}

// ---- Complex controls ---------------------------------------------------------------------

void PendaxStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const
{
    if (!option || !painter || (drawsComplexControl(control) && option->rect.isEmpty()))
        return;
    switch (control) {
    case CC_ComboBox:
        if (qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            painter->save();
            drawComboBox(option, painter, widget);
            painter->restore();
        }
        return;
    case CC_ScrollBar: {
        const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!slider)
            return;
        painter->save();
        if (slider->subControls & SC_ScrollBarGroove)
            painter->fillRect(proxy()->subControlRect(control, option, SC_ScrollBarGroove, widget),
                              option->palette.brush(QPalette::Midlight));
        if (slider->subControls & SC_ScrollBarSlider) {
            ShiftedPainter shifted(painter);
            const bool pressedOrHovered = (slider->activeSubControls & SC_ScrollBarSlider) &&
                                          (slider->state & (State_Sunken | State_MouseOver));
            painter->setBrush(pressedOrHovered ? QBrush(pillGrey)
                                               : option->palette.brush(QPalette::Mid));
            painter->setPen(Qt::NoPen);
            const QRect s = proxy()->subControlRect(control, option, SC_ScrollBarSlider, widget);
            QRectF shape;
            if (slider->orientation == Qt::Horizontal)
                shape = QRectF(s.x(), s.y() + 2, s.width() - 1, s.height() - 5);
            else
                shape = QRectF(s.x() + 2, s.y(), s.width() - 5, s.height() - 1);
            const double radius =
                (slider->orientation == Qt::Horizontal ? shape.height() : shape.width()) / 2;
            if (shape.width() > 0 && shape.height() > 0)
                painter->drawRoundedRect(shape, radius, radius);
        }
        painter->restore();
        return;
    }
    case CC_GroupBox: {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (!box)
            return;
        painter->save();
        if ((box->subControls & SC_GroupBoxLabel) && !box->text.isEmpty()) {
            const QRect label = proxy()->subControlRect(control, option, SC_GroupBoxLabel, widget);
            painter->setPen(QPen(box->palette.color(QPalette::WindowText), 1));
            const int flags =
                int(box->textAlignment) | Qt::AlignLeft | textMnemonicFlags(this, option, widget);
            proxy()->drawItemText(painter, label, flags, box->palette, box->state & State_Enabled,
                                  box->text, QPalette::NoRole);
            if (box->state & State_HasFocus) {
                QStyleOptionFocusRect focus;
                focus.QStyleOption::operator=(*box);
                focus.rect = label.adjusted(-2, -1, 2, 1);
                proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
            }
        }
        if (box->subControls & SC_GroupBoxCheckBox) {
            QStyleOptionButton check;
            check.QStyleOption::operator=(*box);
            check.rect = proxy()->subControlRect(control, option, SC_GroupBoxCheckBox, widget);
            proxy()->drawPrimitive(PE_IndicatorCheckBox, &check, painter, widget);
        }
        painter->restore();
        return;
    }
    default:
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
}

void PendaxStyle::drawComboBox(const QStyleOptionComplex* option, QPainter* painter,
                               const QWidget* widget) const
{
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    const QRect rect = combo->rect;
    if (rect.isEmpty())
        return;
    const bool frame = combo->subControls & SC_ComboBoxFrame;
    QString name = styleCacheKey(QStringLiteral("combobox"), option, rect.size());
    if ((combo->state & State_On) || frame)
        name += frame ? QStringLiteral("-raised") : QStringLiteral("-sunken");
    if (combo->editable)
        name += QStringLiteral("-editable");
    if (combo->state & State_Enabled)
        name += QStringLiteral("-enabled");

    QPixmap cached;
    if (!QPixmapCache::find(name, &cached)) {
        const double ratio = qApp ? qApp->devicePixelRatio() : 1.0;
        cached = QPixmap(int(std::lround(rect.width() * ratio)),
                         int(std::lround(rect.height() * ratio)));
        cached.setDevicePixelRatio(ratio);
        cached.fill(Qt::transparent);
        QPainter cachePainter(&cached);
        QStyleOptionComboBox local(*combo);
        local.rect = QRect(0, 0, rect.width(), rect.height());
        const QRect arrow = proxy()->subControlRect(CC_ComboBox, &local, SC_ComboBoxArrow, widget);
        const State kept =
            State_Enabled | State_HasFocus | State_MouseOver | State_KeyboardFocusChange;
        State reduced = local.state & kept;
        if (local.state & State_On)
            reduced = (reduced | State_Sunken) & ~State_MouseOver;
        const bool rightToLeft = local.direction == Qt::RightToLeft;

        if (local.editable) {
            QStyleOptionFrame field;
            field.QStyleOption::operator=(local);
            field.state = reduced;
            proxy()->drawPrimitive(PE_FrameLineEdit, &field, &cachePainter, widget);
            cachePainter.save();
            cachePainter.setClipRect(arrow.adjusted(0, 0, 1, 0));
            QStyleOptionFrame button(field);
            if (rightToLeft)
                button.rect.setRight(arrow.right() + 6);
            else
                button.rect.setLeft(arrow.left() - 6);
            proxy()->drawPrimitive(PE_PanelButtonCommand, &button, &cachePainter, widget);
            cachePainter.restore();
            QColor outline;
            if (local.palette.window().texture().isNull())
                outline = local.palette.color(QPalette::Window).darker(140);
            else
                outline = QColor(0, 0, 0, 160);
            const bool keyboardFocus =
                (local.state & State_HasFocus) && (local.state & State_KeyboardFocusChange);
            cachePainter.setPen(keyboardFocus ? local.palette.color(QPalette::Highlight)
                                              : outline.lighter(110));
            if (!(local.state & State_On)) {
                const int lx = rightToLeft ? arrow.right() - 1 : arrow.left();
                cachePainter.drawLine(lx, arrow.top() + 1, lx, arrow.bottom() - 1);
            } else {
                const int lx = rightToLeft ? arrow.right() : arrow.left();
                cachePainter.drawLine(lx, arrow.top() + 2, lx, arrow.bottom() - 2);
            }
        } else if (frame) {
            QStyleOptionButton button;
            button.QStyleOption::operator=(local);
            button.state = reduced;
            proxy()->drawPrimitive(PE_PanelButtonCommand, &button, &cachePainter, widget);
        }
        if (local.subControls & SC_ComboBoxArrow) {
            const QPixmap image((local.state & State_Enabled) ? arrowImage : disabledArrowImage);
            if (!image.isNull()) {
                const QPoint centre = arrow.center();
                const QRect target(centre.x() - image.width() / 4 + 1,
                                   centre.y() - image.height() / 4 + 1, image.width() / 2,
                                   image.height() / 2);
                cachePainter.setRenderHint(QPainter::SmoothPixmapTransform, true);
                cachePainter.drawPixmap(target, image);
            }
        }
        cachePainter.end();
        QPixmapCache::insert(name, cached);
    }
    painter->drawPixmap(rect.topLeft(), cached);
}

// ---- Sizes, rectangles and hints ----------------------------------------------------------

int PendaxStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const
{
    // The selected tab's pointer lies beyond Qt's own metrics.
    if (quint32(metric) == quint32(PM_PointerWidth))
        return 14;
    if (quint32(metric) == quint32(PM_PointerHeight))
        return 8;
    switch (metric) {
    case PM_DefaultFrameWidth:
        return 1;
    case PM_ScrollBarExtent:
        return int(scaledPixels(14.0));
    case PM_ScrollBarSliderMin:
        return int(scaledPixels(10.0));
    case PM_SplitterWidth:
        return int(scaledPixels(4.0));
    case PM_TabBarTabOverlap:
        return -2;
    case PM_TabBarTabHSpace:
    case PM_TabCloseIndicatorWidth:
    case PM_TabCloseIndicatorHeight:
        return 12;
    case PM_TabBarTabVSpace:
        return 17;
    case PM_TabBarBaseHeight:
    case PM_TabBarTabShiftHorizontal:
    case PM_TabBarTabShiftVertical:
        return 0;
    case PM_TabBarBaseOverlap:
        return 4;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize PendaxStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                    const QSize& size, const QWidget* widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_SpinBox)
        result.rheight() -= 1;
    return result;
}

int PendaxStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_EtchDisabledText:
    case SH_DitherDisabledText:
    case SH_Menu_SubMenuPopupDelay:
        return 0;
    case SH_TabBar_Alignment:
        return Qt::AlignCenter;
    case SH_TabBar_PreferNoArrows:
        return 1;
    case SH_Slider_AbsoluteSetButtons:
        return Qt::LeftButton;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

QIcon PendaxStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                const QWidget* widget) const
{
    switch (standardIcon) {
    case SP_MessageBoxInformation:
        return QIcon(QStringLiteral("vlrn:/theme/images/pendax_mb_information.svg"));
    case SP_MessageBoxWarning:
        return QIcon(QStringLiteral("vlrn:/icons/issue_warning"));
    case SP_MessageBoxCritical:
        return QIcon(QStringLiteral("vlrn:/theme/images/pendax_mb_critical.svg"));
    case SP_MessageBoxQuestion:
        return QIcon(QStringLiteral("vlrn:/icons/help_questionmark.svg"));
    case SP_ToolBarHorizontalExtensionButton:
        return QIcon(QStringLiteral("vlrn:/icons/view_more.svg"));
    // Without the arrow image the arrows stay Fusion's.
    case SP_ArrowLeft:
        if (!m_leftArrow.isNull())
            return m_leftArrow;
        break;
    case SP_ArrowRight:
        if (!m_rightArrow.isNull())
            return m_rightArrow;
        break;
    default:
        break;
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

QRect PendaxStyle::subElementRect(SubElement element, const QStyleOption* option,
                                  const QWidget* widget) const
{
    switch (element) {
    case SE_ProgressBarGroove:
    case SE_ProgressBarContents:
    case SE_ProgressBarLabel:
        return option ? option->rect : QRect();
    case SE_TabWidgetTabPane:
        return tabPaneRect(option, false);
    case SE_TabWidgetTabContents:
        return tabPaneRect(option, true);
    case SE_TabBarTabLeftButton:
        return tabButtonRect(option, true, widget);
    case SE_TabBarTabRightButton:
        return tabButtonRect(option, false, widget);
    case SE_TabBarTabText: {
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        if (!tab)
            return QRect();
        QRect text;
        tabLayout(*tab, widget, &text, nullptr);
        return text;
    }
    default:
        return QProxyStyle::subElementRect(element, option, widget);
    }
}

QRect PendaxStyle::tabPaneRect(const QStyleOption* option, bool contents) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
    if (!frame)
        return QRect();
    const int o = frame->lineWidth > 0 ? pixelMetric(PM_TabBarBaseOverlap, option) : 0;
    const int W = frame->rect.width();
    const int H = frame->rect.height();
    const int tw = frame->tabBarSize.width();
    const int th = frame->tabBarSize.height();
    QRect pane;
    switch (frame->shape) {
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth:
        pane = QRect(QPoint(0, 0), QPoint(W - 1, std::min(H - th + o, H) - 1));
        break;
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest: {
        const int left = std::max(tw - o, 0);
        pane = QRect(QPoint(left, 0), QPoint(left + std::min(W - tw + o, W) - 1, H - 1));
        break;
    }
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast:
        pane = QRect(QPoint(0, 0), QPoint(std::min(W - tw + o, W) - 1, H - 1));
        break;
    default: {
        const int top = std::max(th - o, 0);
        pane = QRect(QPoint(0, top), QPoint(W - 1, top + std::min(H - th + o, H) - 1));
    }
    }
    if (contents && frame->lineWidth > 0)
        pane.adjust(5, 2, -5, -5);
    return pane;
}

QRect PendaxStyle::tabButtonRect(const QStyleOption* option, bool left, const QWidget* widget) const
{
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    if (!tab)
        return QRect();
    const QSize size = left ? tab->leftButtonSize : tab->rightButtonSize;
    const int inset = pixelMetric(PM_TabBarTabHSpace, option, widget) / 2;
    const QRect r = tab->rect;
    const int p = pixelMetric(PM_PointerHeight, option, widget);
    const bool selected = tab->state & State_Selected;
    int hShift = pixelMetric(PM_TabBarTabShiftHorizontal, option, widget);
    int vShift = pixelMetric(PM_TabBarTabShiftVertical, option, widget);
    if (selected) {
        hShift = 0;
        vShift = 0;
    }
    if (!isVerticalTab(tab->shape)) {
        const bool south = isSouthTab(tab->shape);
        const int spare =
            south ? r.height() - size.height() + p - 1 : r.height() - size.height() - p - 1;
        // Halves rounded up.
        const int top = spare >= 0 ? (spare + 1) / 2 : -((-spare) / 2);
        const int x = left ? r.x() + inset : r.x() + r.width() - inset - size.width();
        // Across the bar the place is measured from 0, as the tab bar lays its tabs out there.
        QRect button(x + hShift, top + (south ? -vShift : vShift), size.width(), size.height());
        return visualRect(tab->direction, r, button);
    }
    const bool west = tab->shape == QTabBar::RoundedWest || tab->shape == QTabBar::TriangularWest;
    const bool atBottom = west ? left : !left;
    const int x = (r.width() - size.width()) / 2;
    const int y = atBottom ? r.y() + r.height() - inset - size.height() : r.y() + inset;
    return QRect(x, y, size.width(), size.height());
}

QRect PendaxStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                  SubControl subControl, const QWidget* widget) const
{
    const QRect fusion = QProxyStyle::subControlRect(control, option, subControl, widget);
    if (control == CC_ScrollBar)
        return scrollBarRect(option, subControl, widget, fusion);
    if (control == CC_GroupBox)
        return groupBoxRect(option, subControl, widget, fusion);
    return fusion;
}

QRect PendaxStyle::scrollBarRect(const QStyleOptionComplex* option, SubControl subControl,
                                 const QWidget* widget, const QRect& fusion) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!bar)
        return fusion;
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int thickness = horizontal ? bar->rect.height() : bar->rect.width();
    const int L = (horizontal ? bar->rect.width() : bar->rect.height()) - 1;
    const int g = L - 3;
    int s = g;
    if (bar->maximum != bar->minimum) {
        const qint64 range = qint64(bar->maximum) - bar->minimum;
        const qint64 p = qint64(g) * bar->pageStep / std::max<qint64>(range + bar->pageStep, 1);
        const int minimum = proxy()->pixelMetric(PM_ScrollBarSliderMin, option, widget);
        s = (range > (1 << 30) - 1 || p < minimum) ? minimum : int(p);
        s = std::min(s, g);
    }
    const int pos = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                            std::max(g - s, 0), bar->upsideDown);
    // Along the bar from `from` to `to`, across it the full thickness.
    const auto span = [&](int from, int to) {
        return horizontal ? QRect(QPoint(from, 0), QPoint(to, thickness - 1))
                          : QRect(QPoint(0, from), QPoint(thickness - 1, to));
    };
    QRect result;
    switch (subControl) {
    case SC_ScrollBarSlider:
        result = span(pos + 2, pos + s + 1);
        break;
    case SC_ScrollBarSubPage:
        result = span(0, pos + 1);
        break;
    case SC_ScrollBarAddPage:
        result = span(pos + 2 + s, L - 4);
        break;
    case SC_ScrollBarGroove:
        result = QRect(0, 0, bar->rect.width(), bar->rect.height());
        break;
    case SC_ScrollBarAddLine:
    case SC_ScrollBarSubLine:
        return QRect();
    default:
        return fusion;
    }
    return visualRect(bar->direction, bar->rect, result);
}

QRect PendaxStyle::groupBoxRect(const QStyleOptionComplex* option, SubControl subControl,
                                const QWidget* widget, const QRect& fusion) const
{
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (!box)
        return fusion;
    const QRect r = box->rect;
    const QFontMetrics& metrics = box->fontMetrics;
    const QRect tb = metrics.boundingRect(box->text);
    const int iw = proxy()->pixelMetric(PM_IndicatorWidth, option, widget);
    const int ih = proxy()->pixelMetric(PM_IndicatorHeight, option, widget);
    const int th = tb.height() + 2;
    QRect result;
    switch (subControl) {
    case SC_GroupBoxContents: {
        const int top = r.y() + 6 +
                        std::max(metrics.height(),
                                 proxy()->pixelMetric(PM_ExclusiveIndicatorHeight, option, widget));
        return QRect(QPoint(r.x() + 6, top), QPoint(r.right() - 6, r.bottom() - 6));
    }
    case SC_GroupBoxFrame:
        return fusion;
    case SC_GroupBoxLabel:
        if (box->subControls & SC_GroupBoxCheckBox)
            result = QRect(QPoint(iw + 12, 1), QPoint(iw + tb.width() + 13, th));
        else
            result = QRect(QPoint(7, 1), QPoint(tb.width() + 8, th));
        break;
    case SC_GroupBoxCheckBox:
        result = QRect(7, ih < th ? (th - ih) / 2 : 0, iw, ih);
        break;
    default:
        return QRect();
    }
    return visualRect(box->direction, QRect(QPoint(0, 0), r.size()), result);
}

// ---- Polish -------------------------------------------------------------------------------

void PendaxStyle::polish(QWidget* widget)
{
    const bool polished = widget && widget->testAttribute(Qt::WA_WState_Polished);
    QProxyStyle::polish(widget);
    if (!widget)
        return;
    if (widget->qt_metacast("SegmentedControl")) {
        QPalette palette = widget->palette();
        const QColor link = m_palette.color(QPalette::Link);
        palette.setBrush(QPalette::Base, m_palette.brush(QPalette::Base));
        palette.setBrush(QPalette::Highlight, link);
        palette.setBrush(QPalette::Button, QBrush(link, Qt::SolidPattern));
        palette.setBrush(QPalette::Light, QColor(0xE6, 0xE6, 0xE6));
        palette.setBrush(QPalette::Text, link);
        palette.setBrush(QPalette::HighlightedText, QColor(Qt::white));
        const QColor grey(0xC0, 0xC0, 0xC0);
        palette.setBrush(QPalette::Disabled, QPalette::Highlight, grey);
        palette.setBrush(QPalette::Disabled, QPalette::Button, grey);
        palette.setBrush(QPalette::Disabled, QPalette::Text, grey);
        palette.setBrush(QPalette::Disabled, QPalette::HighlightedText, QColor(0xFD, 0xFD, 0xFD));
        widget->setPalette(palette);
    } else if (widget->qt_metacast("QToolButton")) {
        widget->setFocusPolicy(Qt::StrongFocus);
    } else if (widget->qt_metacast("QTabBar")) {
        widget->setAttribute(Qt::WA_Hover, true);
    } else if (auto* calendar = qobject_cast<QCalendarWidget*>(widget)) {
        calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
        QTextCharFormat weekend = calendar->weekdayTextFormat(Qt::Saturday);
        weekend.setForeground(m_palette.brush(QPalette::Dark));
        calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
        calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
    } else if (auto* spinBox = qobject_cast<QAbstractSpinBox*>(widget)) {
        if (!polished && !spinBox->specialValueText().isEmpty())
            installSpecialValueTextSelector(spinBox);
    }
}

void PendaxStyle::unpolish(QWidget* widget)
{
    QProxyStyle::unpolish(widget);
    if (widget && widget->qt_metacast("QTabBar"))
        widget->setAttribute(Qt::WA_Hover, false);
}
