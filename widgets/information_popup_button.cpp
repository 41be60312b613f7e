#include "widgets/information_popup_button.h"

#include "zelkor_widgets/popover_widget.h"

#include <QEvent>
#include <QLabel>
#include <QStyle>

InformationPopupButton::InformationPopupButton(QWidget* parent)
    : ProxyWidget<QToolButton>(parent), m_label(std::make_unique<QLabel>())
{
    QToolButton* button = widget();
    button->setAutoRaise(true);
    button->setCheckable(true);
    button->setIconSize(QSize(16, 16));
    connect(button, &QToolButton::clicked, this, &InformationPopupButton::showInformation);

    m_label->setWordWrap(true);
    const QStyle* labelStyle = m_label->style();
    m_label->setContentsMargins(labelStyle->pixelMetric(QStyle::PM_LayoutLeftMargin),
                                labelStyle->pixelMetric(QStyle::PM_LayoutTopMargin),
                                labelStyle->pixelMetric(QStyle::PM_LayoutRightMargin),
                                labelStyle->pixelMetric(QStyle::PM_LayoutBottomMargin));
    m_label->installEventFilter(this);
    setEnabled(false);
}

InformationPopupButton::~InformationPopupButton()
{
    // The label may sit in an open popover; it goes with the button all the same, and its last
    // parent change must not reach a half-destroyed button.
    m_label->removeEventFilter(this);
}

void InformationPopupButton::setInformation(const QString& text)
{
    m_label->setText(text);
    setEnabled(!text.isEmpty());
}

QString InformationPopupButton::information() const
{
    return m_label->text();
}

void InformationPopupButton::setIcon(const QIcon& icon)
{
    widget()->setIcon(icon);
}

bool InformationPopupButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_label.get() && event->type() == QEvent::ParentChange)
        updateChecked();
    return ProxyWidget<QToolButton>::eventFilter(watched, event);
}

void InformationPopupButton::showInformation()
{
    // An empty text never opens a popover, even if the button was enabled by other means.
    if (!m_label->text().isEmpty())
        PopoverWidget::showPopover(m_label.get(), widget(), widget()->rect(), Qt::RightEdge, false);
    // The click toggled the check mark; it stands for the popover only, which may not have
    // opened (an empty text, a closing window) or may have been open already.
    updateChecked();
}

void InformationPopupButton::updateChecked()
{
    widget()->setChecked(m_label->parentWidget() != nullptr);
}
