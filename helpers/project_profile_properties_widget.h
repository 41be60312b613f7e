// The editors of a project's profile: its name, its author and free notes, bound to a
// ProjectProfilePropertyModel. The name and the author reach the model when their edit ends
// (Return, Enter or leaving the field), the notes when their editor loses the focus.
#pragma once

#include "zelkor_widgets/abstract_property_widget.h"
#include "zelkor_widgets/translatable_widget.h"

class ProjectProfilePropertyModel;
class QLabel;
class QLineEdit;
class QTextEdit;

class ProjectProfilePropertiesWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    ProjectProfilePropertiesWidget(ProjectProfilePropertyModel* model, QWidget* parent = nullptr);

    void retranslate() override;

    QLineEdit* nameEdit() const { return m_nameEdit; }
    QLineEdit* authorEdit() const { return m_authorEdit; }
    QTextEdit* notesEdit() const { return m_notesEdit; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void setEditorValue(int propertyId, const QVariant& value) override;
    void setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags) override;

private:
    QLabel* m_nameLabel;
    QLineEdit* m_nameEdit;
    QLabel* m_authorLabel;
    QLineEdit* m_authorEdit;
    QLabel* m_notesLabel;
    QTextEdit* m_notesEdit;
};
