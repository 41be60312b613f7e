// Edits a sun-event time: one of the six sun events and an offset in whole minutes
// (-1440 to 1440). Setting a value never signals.
#pragma once

#include "scheduling/event/astro_time.h"

#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QSpinBox;

class AstroTimeEdit : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    explicit AstroTimeEdit(QWidget* parent = nullptr);

    // The chosen event (NauticalDawn while none is chosen) and the offset in seconds.
    Scheduling::AstroTime time() const;
    // The offset is shown in minutes, truncated toward zero.
    void setTime(const Scheduling::AstroTime& time);

    QComboBox* eventBox() const { return m_event; }
    QSpinBox* offsetBox() const { return m_offset; }

    void retranslate() override;

signals:
    void editingFinished(const Scheduling::AstroTime& time);
    void timeChanged(const Scheduling::AstroTime& time);

private:
    QComboBox* m_event;
    QLabel* m_offsetLabel;
    QSpinBox* m_offset;
};
