// Edits a duration of a tag set in a natural time editor. The editor reports while the user
// types; every new duration is committed by the subclass, converted to its stored unit. The
// value shown and read is in milliseconds.
#pragma once

#include "helpers/configure_tags/components/form_component.h"

class NaturalTimeEditWidget;

class EditTimeComponent : public FormComponent
{
    Q_OBJECT
public:
    QVariant value() const override;
    void setValue(const QVariant& value) override;

    // The digits of the seconds' fraction the editor shows.
    virtual int fractionDigits() const;

    NaturalTimeEditWidget* timeEdit() const { return m_timeEdit; }

protected:
    QWidget* createEditor() override;
    virtual void commit(int milliseconds) = 0;

private:
    NaturalTimeEditWidget* m_timeEdit = nullptr;
};
