// Property panels bind editors to property models: attaching, replacing and losing a model,
// the silent editor setters, and the forwarding proxy models.
#include "zelkor_widgets/abstract_property_widget.h"
#include "zelkor_widgets/abstract_proxy_property_model.h"
#include "zelkor_widgets/deprecated_abstract_proxy_property_model.h"
#include "zelkor_widgets/input/delta_double_spin_box.h"
#include "zelkor_widgets/input/delta_spin_box.h"
#include "zelkor_widgets/input/length_spin_box.h"
#include "zelkor_widgets/input/natural_time_edit_widget.h"
#include "zelkor_widgets/input/segmented_control.h"
#include "zelkor_widgets/input/zelkor_slider.h"

#include "zelkor_core/chrono_meta_type.h"
#include "zelkor_core/default_length_strategy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <map>

namespace property_widget_test {

// A model with fixed values per id.
class TableModel : public AbstractPropertyModel
{
public:
    TableModel(std::vector<int> ids, std::map<int, QVariant> values)
        : m_ids(std::move(ids)), m_values(std::move(values))
    {
    }
    QVariant value(int id) const override
    {
        const auto it = m_values.find(id);
        return it == m_values.end() ? QVariant() : it->second;
    }
    bool setValue(int id, const QVariant& value) override
    {
        if (id == 99)
            return false;
        m_values[id] = value;
        emitValueChanged(id);
        return true;
    }
    Flags flags(int id) const override
    {
        return id == 2 ? Flags(Visible) : Flags(Enabled | Visible);
    }
    std::vector<int> propertyIds() const override { return m_ids; }

private:
    std::vector<int> m_ids;
    std::map<int, QVariant> m_values;
};

// Records every call of its virtual operations.
class RecordingWidget : public AbstractPropertyWidget
{
public:
    QStringList log;
    using AbstractPropertyWidget::setCheckBoxValue;
    using AbstractPropertyWidget::setCheckedValue;
    using AbstractPropertyWidget::setComboValue;
    using AbstractPropertyWidget::setIntValue;
    using AbstractPropertyWidget::setLengthValue;
    using AbstractPropertyWidget::setLineEditValue;
    using AbstractPropertyWidget::setOptionalIntValue;
    using AbstractPropertyWidget::setOptionalRealValue;
    using AbstractPropertyWidget::setRealValue;
    using AbstractPropertyWidget::setSegmentValue;
    using AbstractPropertyWidget::setSliderValue;
    using AbstractPropertyWidget::setTextEditValue;
    using AbstractPropertyWidget::setTimeValue;

protected:
    void setEditorValue(int id, const QVariant& value) override
    {
        log << QStringLiteral("value %1 %2")
                   .arg(id)
                   .arg(value.isValid() ? value.toString() : QStringLiteral("-"));
    }
    void setEditorFlags(int id, AbstractPropertyModel::Flags flags) override
    {
        log << QStringLiteral("flags %1 %2").arg(id).arg(int(flags));
    }
    void onModelChanged(AbstractPropertyModel* previous, AbstractPropertyModel* current) override
    {
        log << QStringLiteral("model %1 %2")
                   .arg(previous ? previous->objectName() : QStringLiteral("null"))
                   .arg(current ? current->objectName() : QStringLiteral("null"));
    }
};

TEST(AbstractPropertyModel, DefaultsOfTheBase)
{
    AbstractPropertyModel model;
    EXPECT_TRUE(model.text().isEmpty());
    EXPECT_FALSE(model.value(1).isValid());
    EXPECT_FALSE(model.setValue(1, 5));
    EXPECT_FALSE(model.offsetValue(1, 5));
    EXPECT_EQ(int(model.flags(1)), 3);
    EXPECT_EQ(model.action(0), nullptr);
    EXPECT_TRUE(model.propertyIds().empty());
    QSignalSpy flags(&model, &AbstractPropertyModel::flagsChanged);
    model.emitFlagsChanged(4);
    ASSERT_EQ(flags.count(), 1);
    EXPECT_EQ(flags[0][0].toInt(), 4);
    EXPECT_EQ(int(flags[0][1].value<AbstractPropertyModel::Flags>()), 3);
}

TEST(AbstractPropertyWidget, ReplacingAModelEmptiesTheOldEditorsFirst)
{
    TableModel a({1, 2}, {{1, 10}, {2, 20}});
    a.setObjectName(QStringLiteral("A"));
    TableModel b({3}, {{3, 30}});
    b.setObjectName(QStringLiteral("B"));
    RecordingWidget widget;
    widget.setModel(&a);
    EXPECT_EQ(widget.log,
              (QStringList{"value 1 10", "flags 1 3", "value 2 20", "flags 2 2", "model null A"}));
    widget.log.clear();
    widget.setModel(&a);
    EXPECT_TRUE(widget.log.isEmpty());
    widget.setModel(&b);
    EXPECT_EQ(widget.log, (QStringList{"value 1 -", "flags 1 0", "value 2 -", "flags 2 0",
                                       "value 3 30", "flags 3 3", "model A B"}));
    widget.log.clear();
    a.emitValueChanged(1);
    EXPECT_TRUE(widget.log.isEmpty());
    EXPECT_TRUE(widget.setPropertyValue(3, 31));
    EXPECT_EQ(widget.log, (QStringList{"value 3 31"}));
    b.emitFlagsChanged(3);
    EXPECT_EQ(widget.log.last(), QStringLiteral("flags 3 3"));
}

TEST(AbstractPropertyWidget, DestroyedModelLeavesTheWidgetUnbound)
{
    RecordingWidget widget;
    {
        TableModel model({1}, {{1, 5}});
        widget.setModel(&model);
    }
    widget.log.clear();
    EXPECT_FALSE(widget.setPropertyValue(1, 6));
    EXPECT_FALSE(widget.offsetPropertyValue(1, 1));
    widget.refreshProperty(1);
    widget.refreshPropertyFlags(1);
    widget.setModel(nullptr);
    EXPECT_TRUE(widget.log.isEmpty());
    EXPECT_EQ(widget.model(), nullptr);
}

TEST(AbstractPropertyWidget, SettersShowValuesSilently)
{
    RecordingWidget panel;
    QSpinBox spin;
    spin.setRange(5, 50);
    QSignalSpy spinChanges(&spin, QOverload<int>::of(&QSpinBox::valueChanged));
    RecordingWidget::setIntValue(&spin, 12);
    EXPECT_EQ(spin.value(), 12);
    RecordingWidget::setIntValue(&spin, QVariant());
    EXPECT_EQ(spin.value(), 5);
    EXPECT_TRUE(spin.cleanText().isEmpty());
    EXPECT_EQ(spinChanges.count(), 0);

    QCheckBox check;
    QSignalSpy checkChanges(&check, &QCheckBox::stateChanged);
    RecordingWidget::setCheckBoxValue(&check, QVariant());
    EXPECT_EQ(check.checkState(), Qt::PartiallyChecked);
    RecordingWidget::setCheckBoxValue(&check, true);
    EXPECT_EQ(check.checkState(), Qt::Checked);
    EXPECT_FALSE(check.isTristate());
    EXPECT_EQ(checkChanges.count(), 0);

    QComboBox combo;
    combo.addItem(QStringLiteral("One"), QStringLiteral("a"));
    combo.addItem(QStringLiteral("Two"), QStringLiteral("b"));
    QSignalSpy comboChanges(&combo, QOverload<int>::of(&QComboBox::currentIndexChanged));
    RecordingWidget::setComboValue(&combo, QStringLiteral("b"));
    EXPECT_EQ(combo.currentIndex(), 1);
    RecordingWidget::setComboValue(&combo, QStringLiteral("B"));
    EXPECT_EQ(combo.currentIndex(), -1);
    RecordingWidget::setComboValue(&combo, QStringLiteral("a"));
    RecordingWidget::setComboValue(&combo, QVariant());
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(comboChanges.count(), 0);

    QPushButton button;
    button.setCheckable(true);
    button.setChecked(true);
    RecordingWidget::setCheckedValue(&button, QVariant());
    EXPECT_TRUE(button.isChecked());
    RecordingWidget::setCheckedValue(&button, false);
    EXPECT_FALSE(button.isChecked());
    QPushButton plain;
    RecordingWidget::setCheckedValue(&plain, true);
    EXPECT_FALSE(plain.isChecked());

    SegmentedControl segments;
    segments.addItem(QStringLiteral("x"), 1);
    segments.addItem(QStringLiteral("y"), 2);
    QSignalSpy segmentChanges(&segments, &SegmentedControl::currentIndexChanged);
    RecordingWidget::setSegmentValue(&segments, 2);
    EXPECT_EQ(segments.currentIndex(), 1);
    RecordingWidget::setSegmentValue(&segments, QVariant());
    EXPECT_EQ(segments.currentIndex(), -1);
    EXPECT_EQ(segmentChanges.count(), 0);

    QLineEdit line;
    QSignalSpy lineChanges(&line, &QLineEdit::textChanged);
    RecordingWidget::setLineEditValue(&line, QString());
    RecordingWidget::setLineEditValue(&line, QStringLiteral("Hall"));
    EXPECT_EQ(line.text(), QStringLiteral("Hall"));
    RecordingWidget::setLineEditValue(&line, QVariant());
    EXPECT_TRUE(line.text().isEmpty());
    EXPECT_EQ(lineChanges.count(), 0);

    QTextEdit text;
    QSignalSpy textChanges(&text, &QTextEdit::textChanged);
    RecordingWidget::setTextEditValue(&text, QStringLiteral("Notes"));
    EXPECT_EQ(text.toPlainText(), QStringLiteral("Notes"));
    EXPECT_EQ(textChanges.count(), 0);
}

TEST(AbstractPropertyWidget, KitEditorSetters)
{
    DeltaSpinBox delta;
    delta.setRange(0, 100);
    RecordingWidget::setOptionalIntValue(&delta, QVariant());
    EXPECT_TRUE(delta.isDeltaMode());
    RecordingWidget::setOptionalIntValue(&delta, 42);
    EXPECT_FALSE(delta.isDeltaMode());
    EXPECT_EQ(delta.value(), 42);

    DeltaDoubleSpinBox real;
    real.setDecimals(6);
    RecordingWidget::setOptionalRealValue(&real, 0.1);
    // Read as a single-precision float first.
    EXPECT_DOUBLE_EQ(real.value(), std::round(double(0.1f) * 1e6) / 1e6);

    auto strategy = std::make_shared<Zelkor::DefaultLengthStrategy>();
    LengthSpinBox length(strategy);
    QSignalSpy lengthChanges(&length, &LengthSpinBox::valueChanged);
    RecordingWidget::setLengthValue(&length, 250);
    EXPECT_EQ(length.value(), 250.0);
    RecordingWidget::setLengthValue(&length, QVariant());
    EXPECT_TRUE(length.widget()->cleared());
    EXPECT_EQ(length.value(), 250.0);
    EXPECT_EQ(lengthChanges.count(), 0);

    NaturalTimeEditWidget time;
    QSignalSpy timeChanges(&time, &NaturalTimeEditWidget::timeChanged);
    RecordingWidget::setTimeValue(&time, QVariant::fromValue(std::chrono::milliseconds(1500)));
    EXPECT_EQ(time.time(), 1500);
    RecordingWidget::setTimeValue(&time, 2500);
    EXPECT_EQ(time.time(), 2500);
    RecordingWidget::setTimeValue(&time, QVariant());
    EXPECT_EQ(time.time(), NaturalTimeEditWidget::noTime);
    RecordingWidget::setTimeValue(&time, QVariant::fromValue(QSize(1, 1)));
    EXPECT_EQ(time.time(), NaturalTimeEditWidget::noTime);
    EXPECT_EQ(timeChanges.count(), 0);
    EXPECT_NE(QMetaType::type("std::chrono::milliseconds"), 0);

    ZelkorSlider slider;
    slider.setRange(0, 100);
    QSignalSpy sliderChanges(&slider, &QSlider::valueChanged);
    RecordingWidget::setSliderValue(&slider, 40);
    EXPECT_EQ(slider.value(), 40);
    RecordingWidget::setSliderValue(&slider, QVariant());
    EXPECT_TRUE(slider.isIndeterminate());
    EXPECT_EQ(sliderChanges.count(), 0);
}

TEST(AbstractProxyPropertyModel, ForwardsAndReannouncesWithItsOwnAnswers)
{
    AbstractProxyPropertyModel proxy;
    EXPECT_EQ(int(proxy.flags(1)), 0);
    EXPECT_FALSE(proxy.value(1).isValid());
    EXPECT_FALSE(proxy.setValue(1, 2));

    TableModel source({1}, {{1, 7}});
    proxy.setSourceModel(&source);
    EXPECT_EQ(proxy.value(1), QVariant(7));
    EXPECT_EQ(int(proxy.flags(1)), 3);
    EXPECT_TRUE(proxy.propertyIds().empty());
    QSignalSpy values(&proxy, &AbstractPropertyModel::valueChanged);
    EXPECT_TRUE(proxy.setValue(1, 8));
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values[0][1], QVariant(8));
    proxy.setSourceModel(nullptr);
    source.emitValueChanged(1);
    EXPECT_EQ(values.count(), 1);
}

// The older model: a proxy forwards and re-announces through its own slots.
class OldModel : public Deprecated::AbstractPropertyModel
{
public:
    OldModel() { setPropertyCount(4, true); }
    QVariant value(int id) const override { return id * 100; }
    QString title() const override { return QStringLiteral("Old"); }
};

TEST(DeprecatedAbstractProxyPropertyModel, ForwardsEveryQuestion)
{
    Deprecated::AbstractProxyPropertyModel proxy;
    EXPECT_FALSE(proxy.value(1).isValid());
    OldModel source;
    proxy.setSourceModel(&source);
    EXPECT_EQ(proxy.value(2), QVariant(200));
    EXPECT_EQ(proxy.title(), QStringLiteral("Old"));
    QSignalSpy values(&proxy, &Deprecated::AbstractPropertyModel::valueChanged);
    QSignalSpy flags(&proxy, &Deprecated::AbstractPropertyModel::flagsChanged);
    source.emitValueChanged(3);
    emit source.flagsChanged(1, Deprecated::AbstractPropertyModel::Readable);
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values[0][1], QVariant(300));
    ASSERT_EQ(flags.count(), 1);
}

} // namespace property_widget_test
