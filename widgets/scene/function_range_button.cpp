#include "widgets/scene/function_range_button.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <cmath>

FunctionRangeButton::FunctionRangeButton(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
    QFont buttonFont = font();
    buttonFont.setPointSize(10);
    setFont(buttonFont);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

void FunctionRangeButton::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

void FunctionRangeButton::setState(std::int32_t state)
{
    if (state == m_state)
        return;
    m_state = state;
    update();
}

QSize FunctionRangeButton::sizeHint() const
{
    return QSize(80, heightForWidth(80));
}

QSize FunctionRangeButton::minimumSizeHint() const
{
    return sizeHint();
}

int FunctionRangeButton::heightForWidth(int width) const
{
    QStyleOptionButton option;
    option.initFrom(this);
    const QSize pad =
        style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(-1, -1), this);
    const QRectF bounds = QFontMetricsF(font()).boundingRect(
        QRectF(0, 0, width - pad.width(), 0), Qt::AlignCenter | Qt::TextWordWrap, m_text);
    return pad.height() + int(std::ceil(bounds.height()));
}

void FunctionRangeButton::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    option.initFrom(this);
    option.features = QStyleOptionButton::None;
    option.state = (option.state & ~QStyle::State_MouseOver) | QStyle::State_Raised;
    if (underMouse() && hasMouseTracking())
        option.state |= QStyle::State_MouseOver;

    const QPalette& own = palette();
    const QColor button = m_state == Full      ? own.color(QPalette::Button)
                          : m_state == Partial ? own.color(QPalette::AlternateBase)
                                               : own.color(QPalette::Window);
    const QColor text =
        m_state == Full ? own.color(QPalette::ButtonText) : own.color(QPalette::WindowText);
    QPalette shown;
    shown.setColor(QPalette::All, QPalette::Button, button);
    shown.setColor(QPalette::All, QPalette::ButtonText, text);
    option.palette = shown;

    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    style()->drawItemText(&painter, contents, Qt::AlignCenter | Qt::TextWordWrap, shown,
                          isEnabled(), m_text, QPalette::ButtonText);
}

void FunctionRangeButton::mousePressEvent(QMouseEvent*)
{
    emit pressed();
}
