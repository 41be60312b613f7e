#include "widgets/scene/editor_card_widget.h"

#include "widgets/card_style.h"
#include "widgets/style_painting.h"
#include "widgets/theme_icons.h"

#include "appengine/style_hooks.h"

#include "zelkor_widgets/zelkor_tool_button.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QPainter>

EditorCardWidget::Frame::Frame(EditorCardWidget* card) : QFrame(card), m_card(card) {}

void EditorCardWidget::Frame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette::ColorRole role =
        m_card->clearable() ? QPalette::Button : QPalette::AlternateBase;
    const QPen pen(palette().color(role));
    const QBrush brush(palette().color(QPalette::Active, QPalette::Base));
    paintRoundedFrame(&painter, QRectF(0, 0, width(), height()), pen, brush, cardCornerRadius());
}

EditorCardWidget::EditorCardWidget(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent), m_clearAction(new QAction(this)),
      m_clearButton(new ZelkorToolButton(this)), m_contentWidget(nullptr)
{
    m_clearAction->setEnabled(false);
    m_clearAction->setVisible(false);
    QObject::connect(m_clearAction, &QAction::triggered, this, [this] { clear(); });

    m_clearButton->setDefaultAction(m_clearAction);
    m_clearButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed, QSizePolicy::PushButton);
    policy.setRetainSizeWhenHidden(true);
    m_clearButton->setSizePolicy(policy);

    m_contentWidget = new Frame(this);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addWidget(m_clearButton, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(buttonRow, 0);
    layout->addWidget(m_contentWidget, 1);
    loadIcon();
}

void EditorCardWidget::retranslate()
{
    StyleHooks::setActionText(m_clearAction, QApplication::translate("QWidget", "Clear"),
                              QString());
}

QWidget* EditorCardWidget::contentWidget() const
{
    return m_contentWidget;
}

void EditorCardWidget::setClearable(bool clearable)
{
    if (clearable == m_clearable)
        return;
    m_clearable = clearable;
    m_clearAction->setEnabled(clearable);
    m_clearAction->setVisible(clearable);
    m_contentWidget->update();
}

void EditorCardWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        loadIcon();
    TranslatableWidget<QWidget, Ui::NoForm>::changeEvent(event);
}

void EditorCardWidget::loadIcon()
{
    m_clearAction->setIcon(createThemeIcon(u"knockout", {{QIcon::Normal, QIcon::Off}}));
}
