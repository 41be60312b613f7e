// A stand-in for the array creation tool's property model in the array tool's tests: values by
// key with the derived keys the tool reads (footprint, global position, size pairs), the value
// rule of the fixture array, and a count of the batches it was handed.
#pragma once

#include "plan/array_creation_tool_model_access.h"

#include "commands/fixture_array_property_target.h"

#include "appengine/tovik_state_text.h"

#include "zelkor_widgets/abstract_property_model.h"

#include <QPointF>
#include <QSize>
#include <QSizeF>

#include <map>
#include <memory>
#include <numeric>
#include <vector>

namespace ArrayToolTest {

class ArrayModelDouble : public AbstractPropertyModel,
                         public ArrayCreationToolModelAccess,
                         public FixtureArrayPropertyTarget
{
    Q_OBJECT
public:
    ArrayModelDouble()
    {
        for (const auto& [key, value] : std::map<int, QVariant>{
                 {FixtureArray::ShapeKey, int(FixtureArray::Rectangle)},
                 {FixtureArray::FixtureWidthKey, 100},
                 {FixtureArray::FixtureHeightKey, 100},
                 {FixtureArray::LocalPositionKey, QPointF()},
                 {FixtureArray::WidthKey, 1},
                 {FixtureArray::HeightKey, 1},
                 {FixtureArray::XSpacingKey, 0.0},
                 {FixtureArray::YSpacingKey, 0.0},
                 {FixtureArray::RadiusKey, 0.0},
                 {FixtureArray::AngleKey, 0},
                 {FixtureArray::FixtureAngleKey, 0},
                 {FixtureArray::StartCornerKey, 3},
                 {FixtureArray::DirectionKey, 0}})
            m_values[key] = value;
    }

    QVariant value(int key) const override
    {
        switch (key) {
        case FixtureArray::FixtureDimensionsKey:
            return QSize(m_values.at(FixtureArray::FixtureWidthKey).toInt(),
                         m_values.at(FixtureArray::FixtureHeightKey).toInt());
        case FixtureArray::FixtureSizeKey:
            return QSizeF(value(FixtureArray::FixtureDimensionsKey).toSize());
        case FixtureArray::GlobalPositionKey:
            return m_values.at(FixtureArray::LocalPositionKey).toPointF() + spaceOrigin;
        case FixtureArray::XKey:
            return value(FixtureArray::LocalPositionKey).toPointF().x();
        case FixtureArray::YKey:
            return value(FixtureArray::LocalPositionKey).toPointF().y();
        case FixtureArray::SizeKey:
            return QSize(m_values.at(FixtureArray::WidthKey).toInt(),
                         m_values.at(FixtureArray::HeightKey).toInt());
        case FixtureArray::SpacingKey:
            return QSizeF(m_values.at(FixtureArray::XSpacingKey).toDouble(),
                          m_values.at(FixtureArray::YSpacingKey).toDouble());
        default: {
            const auto found = m_values.find(key);
            return found != m_values.end() ? found->second : QVariant();
        }
        }
    }

    bool setValue(int key, const QVariant& value) override
    {
        if (!FixtureArray::isValidPropertyValue(*this, key, value))
            return false;
        ++singleEdits;
        apply(key, value);
        emit valueChanged(key, this->value(key));
        return true;
    }

    bool offsetValue(int key, const QVariant& delta) override
    {
        if (key != FixtureArray::LocalPositionKey)
            return false;
        return setValue(key, value(key).toPointF() + delta.toPointF());
    }

    std::vector<int> propertyIds() const override
    {
        std::vector<int> keys(22);
        std::iota(keys.begin(), keys.end(), 2);
        return keys;
    }

    // ArrayCreationToolModelAccess
    AbstractPropertyModel& propertyModel() override { return *this; }
    const FixtureArray& fixtureArray() const override { return m_array; }
    const std::vector<FixtureArrayPosition>& placements() const override { return positions; }
    FixtureArray::ErrorStatus& errorStatus() const override { return *m_status; }
    TovikStateText& stateText() const override { return *m_text; }
    QAbstractItemModel* spaceModel() const override { return nullptr; }
    bool setValues(const PropertyChangeMap& values) override
    {
        ++batches;
        if (!FixtureArray::areValidPropertyValues(*this, values))
            return false;
        for (const auto& [key, value] : values)
            apply(key, value);
        emit multipleValuesChanged(values);
        return true;
    }
    void setUndoFramework(ArrayCreationToolUndoAccess*) override {}

    // FixtureArrayPropertyTarget
    bool applyValue(int key, const QVariant& value) override
    {
        apply(key, value);
        emit valueChanged(key, this->value(key));
        return true;
    }
    bool applyValues(const PropertyChangeMap& values) override { return setValues(values); }
    QString propertyName(int) const override { return QString(); }
    void setInitialising(bool) override {}

    int batches = 0;
    int singleEdits = 0;
    // Where the parent space's origin lies in the scene.
    QPointF spaceOrigin;
    std::vector<FixtureArrayPosition> positions;

signals:
    void multipleValuesChanged(const PropertyChangeMap& values);

private:
    void apply(int key, const QVariant& value)
    {
        switch (key) {
        case FixtureArray::GlobalPositionKey:
            m_values[FixtureArray::LocalPositionKey] = value.toPointF() - spaceOrigin;
            break;
        case FixtureArray::SizeKey:
            m_values[FixtureArray::WidthKey] = value.toSize().width();
            m_values[FixtureArray::HeightKey] = value.toSize().height();
            break;
        case FixtureArray::FixtureDimensionsKey:
            m_values[FixtureArray::FixtureWidthKey] = value.toSize().width();
            m_values[FixtureArray::FixtureHeightKey] = value.toSize().height();
            break;
        case FixtureArray::XKey:
            m_values[FixtureArray::LocalPositionKey] =
                QPointF(value.toDouble(), this->value(FixtureArray::YKey).toDouble());
            break;
        case FixtureArray::YKey:
            m_values[FixtureArray::LocalPositionKey] =
                QPointF(this->value(FixtureArray::XKey).toDouble(), value.toDouble());
            break;
        default:
            m_values[key] = value;
            break;
        }
    }

    std::map<int, QVariant> m_values;
    FixtureArray m_array;
    std::unique_ptr<FixtureArray::ErrorStatus> m_status =
        std::make_unique<FixtureArray::ErrorStatus>();
    std::unique_ptr<TovikStateText> m_text = std::make_unique<TovikStateText>();
};

} // namespace ArrayToolTest
