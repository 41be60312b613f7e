// The base of every property editor panel. It binds the panel's editors to one property model:
// fills them when the model is attached, follows the model's change signals and forwards the
// user's edits. Its setters show a value, or the absence of a common value, in one editor
// without echoing a change back to the model.
#pragma once

#include "zelkor_widgets/abstract_property_model.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

class DeltaDoubleSpinBox;
class DeltaSpinBox;
class LengthSpinBox;
class NaturalTimeEditWidget;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class QTextEdit;
class SegmentedControl;
class ZelkorSlider;

class AbstractPropertyWidget : public QWidget
{
public:
    using QWidget::QWidget;
    ~AbstractPropertyWidget() override;

    // Attaches the model: the old model's editors are emptied, the new model's filled.
    void setModel(AbstractPropertyModel* model);
    AbstractPropertyModel* model() const { return m_model.data(); }

    // The live model's answers; false without a live model.
    bool setPropertyValue(int propertyId, const QVariant& value);
    bool offsetPropertyValue(int propertyId, const QVariant& delta);
    void refreshProperty(int propertyId);
    void refreshPropertyFlags(int propertyId);

protected:
    // Shows one property's value; an invalid value means there is no common value.
    virtual void setEditorValue(int propertyId, const QVariant& value) = 0;
    virtual void setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags) = 0;
    // After the model was replaced; null for no live model.
    virtual void onModelChanged(AbstractPropertyModel* previous, AbstractPropertyModel* current);

    // Each shows the value with the editor's signals blocked.
    static void setIntValue(QSpinBox* editor, const QVariant& value);
    static void setOptionalIntValue(DeltaSpinBox* editor, const QVariant& value);
    static void setRealValue(QDoubleSpinBox* editor, const QVariant& value);
    static void setOptionalRealValue(DeltaDoubleSpinBox* editor, const QVariant& value);
    static void setLengthValue(LengthSpinBox* editor, const QVariant& value);
    static void setCheckedValue(QAbstractButton* editor, const QVariant& value);
    static void setCheckBoxValue(QCheckBox* editor, const QVariant& value);
    static void setComboValue(QComboBox* editor, const QVariant& value, int role = Qt::UserRole);
    static void setSegmentValue(SegmentedControl* editor, const QVariant& value);
    static void setTimeValue(NaturalTimeEditWidget* editor, const QVariant& value);
    static void setSliderValue(ZelkorSlider* editor, const QVariant& value);
    static void setLineEditValue(QLineEdit* editor, const QVariant& value);
    static void setTextEditValue(QTextEdit* editor, const QVariant& value);

private:
    QPointer<AbstractPropertyModel> m_model;
};
