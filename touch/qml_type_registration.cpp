#include "touch/qml_type_registration.h"

#include "touch/qml_boolean.h"
#include "touch/qml_calendar_item.h"
#include "touch/qml_date_list_model.h"
#include "touch/qml_edit_event_models_and_constants.h"
#include "touch/qml_enums.h"
#include "touch/qml_grid_line_canvas.h"
#include "touch/qml_group.h"
#include "touch/qml_group_sort_filter_model.h"
#include "touch/qml_multi_selection_model.h"
#include "touch/qml_numeric_list_model.h"
#include "touch/qml_object_visibility_model.h"
#include "touch/qml_paginating_model.h"
#include "touch/qml_scene.h"
#include "touch/qml_scene_filter_model.h"
#include "touch/qml_schedule_item_list.h"
#include "touch/qml_space.h"
#include "touch/qml_space_group_model.h"
#include "touch/qml_space_sort_filter_model.h"
#include "touch/qml_tag.h"
#include "touch/qml_tag_filter_model.h"
#include "touch/qml_tag_set.h"
#include "touch/qml_tag_set_filter_model.h"

#include <QtQml>

namespace Touch {
namespace V1 {

namespace {

constexpr const char* moduleUri = "TouchCore";

template <typename T> bool registerCoreType(const char* name)
{
    return qmlRegisterType<T>(moduleUri, 1, 0, name) != -1;
}

} // namespace

bool registerEnumNamespace()
{
    return qmlRegisterUncreatableMetaObject(staticMetaObject, "Touch", 1, 0, "Touch",
                                            QStringLiteral("Error: Cannot create enum")) != -1;
}

bool registerTypes()
{
    // In table order; a failure does not stop the rest.
    const bool results[] = {
        registerCoreType<QmlBoolean>("Boolean"),
        registerCoreType<QmlCalendarItem>("CalendarData"),
        registerCoreType<QmlDateListModel>("DateListModel"),
        registerCoreType<QmlEditEventModelsAndConstants>("EditEventModelsAndConstants"),
        registerCoreType<QmlGridLineCanvas>("GridLineCanvas"),
        registerCoreType<QmlGroup>("Group"),
        registerCoreType<QmlGroupSortFilterModel>("GroupSortFilterModel"),
        registerCoreType<QmlMultiSelectionModel>("MultiSelectionModel"),
        registerCoreType<QmlNumericListModel>("NumericListModel"),
        registerCoreType<QmlPaginatingModel>("PaginatingModel"),
        registerCoreType<QmlScene>("Scene"),
        registerCoreType<QmlSceneFilterModel>("SceneSortFilterModel"),
        registerCoreType<QmlScheduleItemList>("ScheduleItemList"),
        registerCoreType<QmlObjectVisibilityModel>("ObjectVisibilityModel"),
        registerCoreType<QmlSpace>("Space"),
        registerCoreType<QmlSpaceGroupModel>("SpaceGroupModel"),
        registerCoreType<QmlSpaceSortFilterModel>("SpaceSortFilterModel"),
        registerCoreType<QmlTag>("Tag"),
        registerCoreType<QmlTagFilterModel>("TagFilterModel"),
        registerCoreType<QmlTagSet>("TagSet"),
        registerCoreType<QmlTagSetFilterModel>("TagSetFilterModel"),
    };
    bool all = true;
    for (bool result : results)
        all = all && result;
    return all;
}

} // namespace V1
} // namespace Touch
