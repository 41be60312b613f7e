// The transform card of the interaction summary page: a card button that shows the
// interaction's transform and, when there is one, an edit and a delete icon. A press on an
// icon emits its signal and does not press the button; without a transform the card carries a
// chevron and is pressed anywhere.
#pragma once

#include "widgets/card_action_event_handler.h"
#include "widgets/card_button.h"

#include <QIcon>

#include <memory>

class IntegrationTransformDefinition;

class IntegrationTransformCardButton : public CardButton, public CardActionEventHandler<>
{
    Q_OBJECT

public:
    static constexpr quint32 editAction = 0;
    static constexpr quint32 deleteAction = 1;

    explicit IntegrationTransformCardButton(QWidget* parent = nullptr);

    void setTransform(std::shared_ptr<const IntegrationTransformDefinition> transform);
    const std::shared_ptr<const IntegrationTransformDefinition>& transform() const
    {
        return m_transform;
    }

    // The card as it is drawn now, with its actions.
    CardStyle filledCardStyle() const;

signals:
    void editClicked();
    void deleteClicked();

protected:
    void initCardStyle(CardStyle& card) const override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    bool actionPressed(quint32 id) override;
    bool showActionToolTip(const QPoint& globalPosition, QWidget* widget, const QRect& actionRect,
                           quint32 id) override;

private:
    void createIcons();

    std::shared_ptr<const IntegrationTransformDefinition> m_transform;
    QIcon m_editIcon;
    QIcon m_deleteIcon;
};
