// The occupancy timeout of an occupancy tag set in whole minutes, 1 to 60. Every change of the
// spin box commits minutes × 60 seconds; a run of steps merges into one undo step ("Set
// occupancy timeout").
#pragma once

#include "helpers/configure_tags/components/form_component.h"

class QSpinBox;

class OccupancyTimeoutComponent : public FormComponent
{
    Q_OBJECT
public:
    QVariant value() const override;
    // The value in whole minutes.
    void setValue(const QVariant& value) override;
    void retranslate() override;

    QSpinBox* spinBox() const { return m_spinBox; }

protected:
    QWidget* createEditor() override;

private:
    void commit(int minutes);

    QSpinBox* m_spinBox = nullptr;
};
