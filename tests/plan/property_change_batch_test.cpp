// A property change batch hands the model one set of values when it ends, leaving out values
// that equal what the model or the batch already holds.
#include "plan/property_change_batch.h"

#include "plan/array_creation_tool_model_access.h"

#include "appengine/tovik_state_text.h"

#include "zelkor_widgets/abstract_property_model.h"

#include <gtest/gtest.h>

#include <memory>

namespace PropertyChangeBatchTest {

class RecordingModel : public AbstractPropertyModel, public ArrayCreationToolModelAccess
{
public:
    QVariant value(int key) const override { return key == FixtureArray::WidthKey ? 3 : 0; }
    AbstractPropertyModel& propertyModel() override { return *this; }
    const FixtureArray& fixtureArray() const override { return m_array; }
    const std::vector<FixtureArrayPosition>& placements() const override { return m_placements; }
    FixtureArray::ErrorStatus& errorStatus() const override { return *m_status; }
    TovikStateText& stateText() const override { return *m_text; }
    QAbstractItemModel* spaceModel() const override { return nullptr; }
    bool setValues(const PropertyChangeMap& values) override
    {
        received.push_back(values);
        return true;
    }
    void setUndoFramework(ArrayCreationToolUndoAccess*) override {}

    std::vector<PropertyChangeMap> received;

private:
    FixtureArray m_array;
    std::vector<FixtureArrayPosition> m_placements;
    std::unique_ptr<FixtureArray::ErrorStatus> m_status =
        std::make_unique<FixtureArray::ErrorStatus>();
    std::unique_ptr<TovikStateText> m_text = std::make_unique<TovikStateText>();
};

TEST(PropertyChangeBatch, HandsOverOnlyChangedValuesOnceWhenItEnds)
{
    RecordingModel model;
    {
        PropertyChangeBatch batch(model);
        batch.set(FixtureArray::WidthKey, 3); // the model's value
        batch.set(FixtureArray::HeightKey, 4);
        batch.set(FixtureArray::HeightKey, 4); // the collected value
        batch.set(FixtureArray::HeightKey, 5); // replaces it
        EXPECT_TRUE(model.received.empty());
    }
    ASSERT_EQ(model.received.size(), 1u);
    EXPECT_EQ(model.received[0], (PropertyChangeMap{{FixtureArray::HeightKey, 5}}));
}

TEST(PropertyChangeBatch, EmptyBatchHandsOverNothing)
{
    RecordingModel model;
    {
        PropertyChangeBatch batch(model);
        batch.set(FixtureArray::WidthKey, 3);
        EXPECT_FALSE(batch.commit());
    }
    EXPECT_TRUE(model.received.empty());
}

TEST(PropertyChangeBatch, CommitHandsOverAtOnceAndStartsAgain)
{
    RecordingModel model;
    {
        PropertyChangeBatch batch(model);
        batch.set(FixtureArray::AngleKey, 90);
        EXPECT_TRUE(batch.commit());
        EXPECT_TRUE(batch.pending().empty());
    }
    EXPECT_EQ(model.received.size(), 1u);
}

} // namespace PropertyChangeBatchTest
