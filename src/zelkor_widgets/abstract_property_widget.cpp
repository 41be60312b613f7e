#include "zelkor_widgets/abstract_property_widget.h"

#include "zelkor_widgets/input/delta_double_spin_box.h"
#include "zelkor_widgets/input/delta_spin_box.h"
#include "zelkor_widgets/input/length_spin_box.h"
#include "zelkor_widgets/input/natural_time_edit_widget.h"
#include "zelkor_widgets/input/segmented_control.h"
#include "zelkor_widgets/input/zelkor_slider.h"

#include "zelkor_core/chrono_meta_type.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextEdit>

namespace {

bool isValidValue(const QVariant& value)
{
    return value.type() != QVariant::Invalid;
}

int millisecondsMetaType()
{
    static const int type =
        qRegisterMetaType<std::chrono::milliseconds>("std::chrono::milliseconds");
    return type;
}

} // namespace

AbstractPropertyWidget::~AbstractPropertyWidget()
{
    if (m_model)
        disconnect(m_model.data(), nullptr, this, nullptr);
}

void AbstractPropertyWidget::setModel(AbstractPropertyModel* model)
{
    AbstractPropertyModel* previous = m_model.data();
    if (previous ? model == previous : model == nullptr)
        return;
    if (previous) {
        disconnect(previous, nullptr, this, nullptr);
        for (const int id : previous->propertyIds()) {
            setEditorValue(id, QVariant());
            setEditorFlags(id, AbstractPropertyModel::Flags());
        }
    }
    m_model = model;
    if (model) {
        for (const int id : model->propertyIds()) {
            setEditorValue(id, model->value(id));
            setEditorFlags(id, model->flags(id));
        }
        connect(model, &AbstractPropertyModel::valueChanged, this,
                &AbstractPropertyWidget::setEditorValue);
        connect(model, &AbstractPropertyModel::flagsChanged, this,
                &AbstractPropertyWidget::setEditorFlags);
    }
    onModelChanged(previous, model);
}

bool AbstractPropertyWidget::setPropertyValue(int propertyId, const QVariant& value)
{
    return m_model && m_model->setValue(propertyId, value);
}

bool AbstractPropertyWidget::offsetPropertyValue(int propertyId, const QVariant& delta)
{
    return m_model && m_model->offsetValue(propertyId, delta);
}

void AbstractPropertyWidget::refreshProperty(int propertyId)
{
    if (m_model)
        setEditorValue(propertyId, m_model->value(propertyId));
}

void AbstractPropertyWidget::refreshPropertyFlags(int propertyId)
{
    if (m_model)
        setEditorFlags(propertyId, m_model->flags(propertyId));
}

void AbstractPropertyWidget::onModelChanged(AbstractPropertyModel*, AbstractPropertyModel*) {}

void AbstractPropertyWidget::setIntValue(QSpinBox* editor, const QVariant& value)
{
    const QSignalBlocker blocker(editor);
    if (isValidValue(value)) {
        editor->setValue(value.toInt());
    } else {
        editor->setValue(editor->minimum());
        editor->clear();
    }
}

void AbstractPropertyWidget::setOptionalIntValue(DeltaSpinBox* editor, const QVariant& value)
{
    const QSignalBlocker blocker(editor);
    if (isValidValue(value)) {
        editor->setValue(value.toInt());
        editor->setDeltaMode(false);
    } else {
        editor->setDeltaMode(true);
    }
}

void AbstractPropertyWidget::setRealValue(QDoubleSpinBox* editor, const QVariant& value)
{
    const QSignalBlocker blocker(editor);
    if (isValidValue(value)) {
        editor->setValue(value.toDouble());
    } else {
        editor->setValue(editor->minimum());
        editor->clear();
    }
}

void AbstractPropertyWidget::setOptionalRealValue(DeltaDoubleSpinBox* editor, const QVariant& value)
{
    const QSignalBlocker blocker(editor);
    if (isValidValue(value)) {
        editor->setValue(double(value.value<float>()));
        editor->setDeltaMode(false);
    } else {
        editor->setDeltaMode(true);
    }
}

void AbstractPropertyWidget::setLengthValue(LengthSpinBox* editor, const QVariant& value)
{
    const QSignalBlocker blocker(editor);
    if (isValidValue(value))
        editor->setValue(value.toDouble());
    else
        editor->widget()->clear();
}

void AbstractPropertyWidget::setCheckedValue(QAbstractButton* editor, const QVariant& value)
{
    if (!editor->isCheckable() || !isValidValue(value))
        return;
    const QSignalBlocker blocker(editor);
    editor->setChecked(value.toBool());
}

void AbstractPropertyWidget::setCheckBoxValue(QCheckBox* editor, const QVariant& value)
{
    const QSignalBlocker blocker(editor);
    if (isValidValue(value)) {
        editor->setCheckState(value.toBool() ? Qt::Checked : Qt::Unchecked);
        editor->setTristate(false);
    } else {
        editor->setCheckState(Qt::PartiallyChecked);
    }
}

void AbstractPropertyWidget::setComboValue(QComboBox* editor, const QVariant& value, int role)
{
    const QSignalBlocker blocker(editor);
    editor->setCurrentIndex(
        isValidValue(value)
            ? editor->findData(value, role, Qt::MatchExactly | Qt::MatchCaseSensitive)
            : -1);
}

void AbstractPropertyWidget::setSegmentValue(SegmentedControl* editor, const QVariant& value)
{
    const QSignalBlocker blocker(editor);
    editor->setCurrentIndex(isValidValue(value) ? editor->findData(value) : -1);
}

void AbstractPropertyWidget::setTimeValue(NaturalTimeEditWidget* editor, const QVariant& value)
{
    const QSignalBlocker blocker(editor);
    const int milliseconds = millisecondsMetaType();
    if (!isValidValue(value))
        editor->clear();
    else if (value.userType() == milliseconds || value.canConvert(milliseconds))
        editor->setTime(static_cast<millisecs>(value.value<std::chrono::milliseconds>().count()));
    else if (value.canConvert<int>())
        editor->setTime(value.toInt());
    else
        editor->clear();
}

void AbstractPropertyWidget::setSliderValue(ZelkorSlider* editor, const QVariant& value)
{
    const QSignalBlocker blocker(editor);
    if (isValidValue(value))
        editor->setValue(value.toInt());
    else
        editor->clear();
}

void AbstractPropertyWidget::setLineEditValue(QLineEdit* editor, const QVariant& value)
{
    const QSignalBlocker blocker(editor);
    if (isValidValue(value))
        editor->setText(value.toString());
    else
        editor->clear();
}

void AbstractPropertyWidget::setTextEditValue(QTextEdit* editor, const QVariant& value)
{
    const QSignalBlocker blocker(editor);
    if (isValidValue(value))
        editor->setText(value.toString());
    else
        editor->clear();
}
