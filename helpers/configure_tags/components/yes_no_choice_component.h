// A yes/no setting of a tag set: the caption asks the question, a switch answers it. Every flip
// of the switch is committed by the subclass as its own undo step.
#pragma once

#include "helpers/configure_tags/components/form_component.h"

#include "commands/set_property_command.h"

class SwitchControl;

class YesNoChoiceComponent : public FormComponent
{
    Q_OBJECT
public:
    QVariant value() const override;
    void setValue(const QVariant& value) override;
    void retranslate() override;

    SwitchControl* switchControl() const { return m_switch; }

protected:
    QWidget* createEditor() override;
    virtual void commit(bool on) = 0;
    // Sets the caption to the component's question.
    virtual void retranslateQuestion() = 0;

    // Pushes a plain flag command of a tag-set class (flag flips never merge).
    template <class Object>
    void pushFlag(bool (Object::*getter)() const, void (Object::*setter)(bool), bool on,
                  const QString& text);

private:
    SwitchControl* m_switch = nullptr;
};

template <class Object>
void YesNoChoiceComponent::pushFlag(bool (Object::*getter)() const, void (Object::*setter)(bool),
                                    bool on, const QString& text)
{
    if (objectId() < 0)
        return;
    pushCommand(std::make_unique<SetPropertyCommand<Object, bool, bool>>(objectId(), on, getter,
                                                                         text, setter, false));
}
