// The start of a time-of-day tag: a sun event with an offset in minutes, or a fixed clock time.
// A combo box chooses the event ("Fixed time" or one of the sun events of its event set); a
// page stack beside it shows the fixed-time editor or the offset. Every edit pushes its own
// tag command and then reports valueChanged; the page reloads the editors with refresh after
// the tag changes, which never pushes anything.
#pragma once

#include "helpers/configure_tags/components/form_component.h"

#include "commands/operations/time_id.h"

class QComboBox;
class QSpinBox;
class QStackedWidget;
class QTime;
class QTimeEdit;

class AstroOrActualTimeComponent : public FormComponent
{
    Q_OBJECT
public:
    enum EventSet : std::int32_t { AllEvents = 0, MorningEvents = 1, EveningEvents = 2 };

    explicit AstroOrActualTimeComponent(EventSet events);

    void retranslate() override;

    // The caption names the tag ("%1 starts at") instead of "Start time".
    void setShowsTagName(bool shows);
    // Reloads the editors from the tag, with their signals blocked.
    void refresh();
    // The chosen start as a comparable time.
    TovikOperations::TimeId startTime() const;
    // Set the editors as the user would (signals not blocked).
    void setOffset(int minutes);
    void setActualTime(const QTime& time);

    QComboBox* eventComboBox() const { return m_eventCombo; }
    QSpinBox* offsetSpinBox() const { return m_offsetSpinBox; }
    QTimeEdit* actualTimeEdit() const { return m_actualTimeEdit; }
    QStackedWidget* pageStack() const { return m_pages; }

protected:
    QWidget* createEditor() override;

private:
    void populateEvents();
    void selectEvent(int code);
    void updateStartLabel();
    void onEventChosen(int index);
    void onOffsetChanged(int minutes);
    void onActualTimeChanged(const QTime& time);

    bool m_showsTagName = false;
    QComboBox* m_eventCombo = nullptr;
    QSpinBox* m_offsetSpinBox = nullptr;
    QTimeEdit* m_actualTimeEdit = nullptr;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_offsetLabel = nullptr;
    EventSet m_events;
};
