// The older property-model base and the corner meta-type that such models carry.
#include "zelkor_core/corner.h"
#include "zelkor_core/deprecated_abstract_property_model.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Three properties, of which id 1 is absent; values are the ids squared.
class SquaresModel : public Deprecated::AbstractPropertyModel
{
public:
    SquaresModel()
    {
        setPropertyCount(3, true);
        setPropertyPresent(1, false);
    }
    QVariant value(int id) const override
    {
        return hasProperty(id) ? QVariant(id * id) : QVariant();
    }
};

TEST(DeprecatedAbstractPropertyModel, DefaultsAndTheValueSignal)
{
    SquaresModel model;
    EXPECT_EQ(model.propertyCount(), 3);
    EXPECT_TRUE(model.title().isEmpty());
    EXPECT_FALSE(model.setValue(0, 5));
    EXPECT_EQ(int(model.flags(0)), 3);
    EXPECT_EQ(model.editorKind(0), 0);
    EXPECT_EQ(model.propertyGroup(0), 0);
    EXPECT_FALSE(model.value(1).isValid());
    EXPECT_FALSE(model.value(3).isValid());
    QSignalSpy spy(&model, &Deprecated::AbstractPropertyModel::valueChanged);
    model.emitValueChanged(2);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 2);
    EXPECT_EQ(spy.at(0).at(1).toInt(), 4);
}

TEST(Corner, TravelsInVariantsUnderItsName)
{
    const int id = Zelkor::registerCornerMetaType();
    EXPECT_EQ(QMetaType::type("Zelkor::Corner"), id);
    EXPECT_EQ(sizeof(Zelkor::Corner), 1u);
    const struct
    {
        QVariant value;
        int corner;
    } cases[] = {{QVariant::fromValue(Zelkor::BottomLeft), 2}, {QVariant(3), 3},
                 {QVariant(QStringLiteral("1")), 1},           {QVariant(258u), 2},
                 {QVariant(QStringLiteral("left")), 0},        {QVariant(), 0}};
    for (const auto& entry : cases)
        EXPECT_EQ(int(Zelkor::cornerFromVariant(entry.value)), entry.corner)
            << entry.value.toString().toStdString();
}

} // namespace
