// The time of day at which a type-of-day or season tag set updates its current tag; each edit
// pushes "Set tag set update time", and edits of one set merge.
#pragma once

#include "helpers/configure_tags/components/form_component.h"

class QTime;
class QTimeEdit;

class TimeOfDayComponent : public FormComponent
{
    Q_OBJECT
public:
    QVariant value() const override;
    void setValue(const QVariant& value) override;
    void retranslate() override;

    QTimeEdit* timeEdit() const { return m_timeEdit; }

protected:
    QWidget* createEditor() override;

private:
    void commit(const QTime& time);

    QTimeEdit* m_timeEdit = nullptr;
};
