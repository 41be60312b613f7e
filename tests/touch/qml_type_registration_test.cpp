#include "touch/qml_type_registration.h"

#include <QMetaType>
#include <QtQml>

#include <gtest/gtest.h>

namespace {

TEST(TouchQmlTypeRegistration, RegistersTheTwentyOneTypesInOrder)
{
    ASSERT_TRUE(Touch::V1::registerEnumNamespace());
    ASSERT_TRUE(Touch::V1::registerTypes());
    const char* names[] = {"Boolean",
                           "CalendarData",
                           "DateListModel",
                           "EditEventModelsAndConstants",
                           "GridLineCanvas",
                           "Group",
                           "GroupSortFilterModel",
                           "MultiSelectionModel",
                           "NumericListModel",
                           "PaginatingModel",
                           "Scene",
                           "SceneSortFilterModel",
                           "ScheduleItemList",
                           "ObjectVisibilityModel",
                           "Space",
                           "SpaceGroupModel",
                           "SpaceSortFilterModel",
                           "Tag",
                           "TagFilterModel",
                           "TagSet",
                           "TagSetFilterModel"};
    // Type ids are handed out in registration order.
    int previous = qmlTypeId("Touch", 1, 0, "Touch");
    EXPECT_NE(previous, -1);
    for (const char* name : names) {
        const int id = qmlTypeId("TouchCore", 1, 0, name);
        EXPECT_GT(id, previous) << name;
        previous = id;
    }
    EXPECT_EQ(qmlTypeId("TouchCore", 1, 0, "ColourOverride"), -1);
    EXPECT_EQ(qmlTypeId("TouchCore", 1, 0, "QmlCalendarItem"), -1);
    EXPECT_NE(QMetaType::type("Touch::V1::QmlCalendarItem*"), QMetaType::UnknownType);
    EXPECT_NE(QMetaType::type("QQmlListProperty<Touch::V1::QmlSceneFilterModel>"),
              QMetaType::UnknownType);
}

} // namespace
