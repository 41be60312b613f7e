// The waypoint strip of the interaction selection pages: the Input, Properties and Output cards
// with chevrons between them. It marks the step the user is on and shows under each card what
// the binding editor holds so far; the Properties card appears once both endpoints are chosen.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

class IntegrationBindingEditor;
class QLabel;
class WaypointLabel;

class IntegrationBindingWaypointWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    IntegrationBindingWaypointWidget(IntegrationBindingEditor* editor, QWidget* parent = nullptr);

    // 0 input, 1 properties, 2 output; any other marks no card.
    void setCurrentStep(int step);
    void retranslate() override;

    WaypointLabel* inputCard() const { return m_inputCard; }
    WaypointLabel* propertiesCard() const { return m_propertiesCard; }
    WaypointLabel* outputCard() const { return m_outputCard; }
    QLabel* secondChevron() const { return m_secondChevron; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void updateChevrons();
    void updateInput();
    void updateProperties();
    void updateOutput();

    IntegrationBindingEditor* m_editor;
    WaypointLabel* m_inputCard;
    WaypointLabel* m_propertiesCard;
    WaypointLabel* m_outputCard;
    QLabel* m_firstChevron;
    QLabel* m_secondChevron;
};
