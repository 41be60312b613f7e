// Edits the user number of a tag set or a tag in a number spin box whose steps skip the numbers
// other objects of the pool hold; the subclasses commit a finished number as a renumbering.
#pragma once

#include "helpers/configure_tags/components/form_component.h"

class UserNumberSpinBox;

class NumberComponent : public FormComponent
{
    Q_OBJECT
public:
    QVariant value() const override;
    void setValue(const QVariant& value) override;
    void retranslate() override;

    // The typed array whose free numbers the spin box respects (46 tag sets, 47 tags).
    void setNumberKind(int arrayId);
    // The owner of the number pool (the tag set of a tag); -1 for none.
    void setNumberScope(int id);
    // No number shown and no pool checks, for when no object is selected.
    void clearNumber();

    UserNumberSpinBox* spinBox() const { return m_spinBox; }

protected:
    QWidget* createEditor() override;
    virtual void commit() = 0;

private:
    UserNumberSpinBox* m_spinBox = nullptr;
};
