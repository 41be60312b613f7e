// The simulated clock's strip on the project simulation tool bar: a button showing the simulated
// date and time that opens the date-and-time editor in a popover, the simulation rate ("Rate:
// 60×") with buttons that step it through 1 to 3600, and a button that resets it to 1.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class PopoverWidgetAction;
class QAction;
class QDateTime;
class QLabel;
class QToolButton;
class SimulatedAbsoluteTime;
class SimulatedDateTimeEdit;

class SimulatedAbsoluteTimeWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    static constexpr std::array<std::uint32_t, 10> rateSteps{1,   10,  30,  60,   120,
                                                             240, 480, 900, 1800, 3600};

    explicit SimulatedAbsoluteTimeWidget(SimulatedAbsoluteTime& clock, QWidget* parent = nullptr);
    ~SimulatedAbsoluteTimeWidget() override;

    void retranslate() override;

    SimulatedDateTimeEdit* editor() const { return m_editor.get(); }
    PopoverWidgetAction* dateTimeAction() const { return m_dateTimeAction; }
    QToolButton* dateTimeButton() const { return m_dateTimeButton; }
    QLabel* rateLabel() const { return m_rateLabel; }
    QAction* increaseRateAction() const { return m_increaseRate; }
    QAction* decreaseRateAction() const { return m_decreaseRate; }
    QAction* resetRateAction() const { return m_resetRate; }
    const QString& dateTimeFormat() const { return m_dateTimeFormat; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void increaseRate();
    void decreaseRate();
    void showDateTime(const QDateTime& dateTime);
    void showRate();
    void updateIcons();
    void updateDateTimeFormat();
    // Keeps the date-time button as wide as the widest text its format gives, so that the rate
    // buttons beside it stay in place as the shown date changes.
    void updateDateTimeWidth();

    SimulatedAbsoluteTime& m_clock;
    std::unique_ptr<SimulatedDateTimeEdit> m_editor;
    PopoverWidgetAction* m_dateTimeAction;
    QAction* m_increaseRate;
    QAction* m_decreaseRate;
    QAction* m_resetRate;
    QToolButton* m_dateTimeButton;
    QLabel* m_rateLabel;
    QToolButton* m_decreaseButton;
    QToolButton* m_increaseButton;
    QToolButton* m_resetButton;
    QString m_dateTimeFormat;
    int m_widestDateTime = 0;
    QFont m_widestDateTimeFont;
};
