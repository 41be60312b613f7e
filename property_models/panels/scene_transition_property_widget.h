// One row that edits the fade time of a scene transition, on the transition model the scene
// editor owns; the scene editor's properties panel embeds it.
#pragma once

#include "zelkor_widgets/abstract_property_widget.h"
#include "zelkor_widgets/translatable_widget.h"

class NaturalTimeEditWidget;
class QLabel;

class SceneTransitionPropertyWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    explicit SceneTransitionPropertyWidget(AbstractPropertyModel* model, QWidget* parent = nullptr);
    ~SceneTransitionPropertyWidget() override;

    NaturalTimeEditWidget* fadeEdit() const { return m_fadeEdit; }
    QLabel* fadeCaption() const { return m_fadeCaption; }

protected:
    void setEditorValue(int propertyId, const QVariant& value) override;
    void setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags) override;
    void retranslate() override;

private:
    QLabel* m_fadeCaption;
    NaturalTimeEditWidget* m_fadeEdit;
};
