// Edits a length of time in seconds as days (0 to 366) and a time of day in hours and minutes.
// Setting a value never signals.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include "zelkor_core/chrono_meta_type.h"

#include <QWidget>

#include <chrono>

class QSpinBox;
class QTimeEdit;

class DurationEdit : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    explicit DurationEdit(QWidget* parent = nullptr);

    std::chrono::seconds value() const;
    void setValue(std::chrono::seconds seconds);
    // For durations that never reach a day.
    void setDaysHidden(bool hidden);

    QSpinBox* daysBox() const { return m_days; }
    QTimeEdit* timeBox() const { return m_time; }

    void retranslate() override;

signals:
    void editingFinished(std::chrono::seconds value);
    void valueChanged(std::chrono::seconds value);

private:
    QSpinBox* m_days;
    QTimeEdit* m_time;
};
