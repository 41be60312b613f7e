// The description of a custom tag set in a text editor of one to five lines. The text is
// committed whenever the editor loses the focus; Tab moves the focus on. Successive edits merge
// into one undo step ("Set tag description").
#pragma once

#include "helpers/configure_tags/components/form_component.h"

class ShrinkWrappedTextEdit;

class DescriptionComponent : public FormComponent
{
    Q_OBJECT
public:
    QVariant value() const override;
    void setValue(const QVariant& value) override;
    void retranslate() override;

    ShrinkWrappedTextEdit* textEdit() const { return m_textEdit; }

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    QWidget* createEditor() override;

private:
    void commit();

    ShrinkWrappedTextEdit* m_textEdit = nullptr;
};
