#include "helpers/interactions/integration_transform_card_button.h"

#include "widgets/theme_icons.h"

#include "zelkor_widgets/action_tool_tip.h"

#include "model/integrations/integration_transform_definition.h"

#include <QMouseEvent>
#include <QToolTip>

IntegrationTransformCardButton::IntegrationTransformCardButton(QWidget* parent) : CardButton(parent)
{
    cardStyle().options |= CardStyle::ShowArrow;
    setAttribute(Qt::WA_Hover);
    createIcons();
}

void IntegrationTransformCardButton::createIcons()
{
    const std::initializer_list<ThemeIconVariant> variants = {{QIcon::Normal, QIcon::Off},
                                                              {QIcon::Disabled, QIcon::Off}};
    m_editIcon = createThemeIcon(u"edit", variants);
    m_deleteIcon = createThemeIcon(u"delete", variants);
}

void IntegrationTransformCardButton::setTransform(
    std::shared_ptr<const IntegrationTransformDefinition> transform)
{
    m_transform = std::move(transform);
    if (m_transform)
        cardStyle().options &= ~CardStyle::Options(CardStyle::ShowArrow);
    else
        cardStyle().options |= CardStyle::ShowArrow;
    updateGeometry();
    update();
}

CardStyle IntegrationTransformCardButton::filledCardStyle() const
{
    CardStyle card = cardStyle();
    initCardStyle(card);
    return card;
}

void IntegrationTransformCardButton::initCardStyle(CardStyle& card) const
{
    CardButton::initCardStyle(card);
    if (m_transform)
        card.actions = {CardAction{editAction, m_editIcon, QStyle::State_Enabled},
                        CardAction{deleteAction, m_deleteIcon, QStyle::State_Enabled}};
}

void IntegrationTransformCardButton::mousePressEvent(QMouseEvent* event)
{
    if (handleMouseEvent(event, filledCardStyle()))
        return;
    CardButton::mousePressEvent(event);
}

bool IntegrationTransformCardButton::actionPressed(quint32 id)
{
    if (id == deleteAction)
        emit deleteClicked();
    else if (id == editAction)
        emit editClicked();
    return true;
}

bool IntegrationTransformCardButton::showActionToolTip(const QPoint& globalPosition, QWidget*,
                                                       const QRect& actionRect, quint32 id)
{
    QString text;
    if (id == editAction)
        text = makeActionToolTip(tr("Edit"), QKeySequence(), tr("Edit interaction properties"));
    else if (id == deleteAction)
        text = makeActionToolTip(tr("Delete"), QKeySequence(), tr("Delete interaction properties"));
    if (!text.isEmpty())
        QToolTip::showText(globalPosition, text, this, actionRect);
    return true;
}

bool IntegrationTransformCardButton::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        if (!handleToolTip(event, filledCardStyle()))
            QToolTip::showText(QPoint(), QString(), this);
        return true;
    }
    if (event->type() == QEvent::StyleChange)
        createIcons();
    return CardButton::event(event);
}
