// Edits the user name of a tag set or a tag in a line edit; the subclasses commit the finished
// text as a rename of their object class.
#pragma once

#include "helpers/configure_tags/components/form_component.h"

class QLineEdit;

class NameComponent : public FormComponent
{
    Q_OBJECT
public:
    QVariant value() const override;
    void setValue(const QVariant& value) override;
    void retranslate() override;

    void setPlaceholderText(const QString& text);
    void selectAll();

    QLineEdit* lineEdit() const { return m_lineEdit; }

protected:
    QWidget* createEditor() override;
    virtual void commit() = 0;

private:
    QLineEdit* m_lineEdit = nullptr;
};
