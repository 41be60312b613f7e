#include "touch/context/v1_context_data.h"

#include "touch/context/theme_context_inputs.h"
#include "touch/models/schedule_view_coordinator.h"
#include "touch/qml_date_time_format.h"
#include "touch/qml_event_details_model.h"
#include "touch/qml_event_property_model.h"
#include "touch/qml_group_object_model.h"
#include "touch/qml_project_model.h"
#include "touch/qml_scene_object_model.h"
#include "touch/qml_schedule_edit_interface.h"
#include "touch/qml_schedule_view_item_data.h"
#include "touch/qml_schedule_view_state.h"
#include "touch/qml_space_object_model.h"
#include "touch/qml_system_time_monitor.h"
#include "touch/qml_tag_object_model.h"
#include "touch/qml_tag_set_object_model.h"

#include <QQmlContext>

namespace Touch::V1 {

// Members are built in declaration order and, should one constructor throw, the ones already
// built are deleted again.
ContextData::ContextData(const ThemeContextInputs& in)
    : m_dateTime(std::make_unique<QmlDateTimeFormat>(in.dateTimeFormat)),
      m_eventDetails(std::make_unique<QmlEventDetailsModel>(in.coordinator->eventDetailsModel())),
      m_eventEditProperties(
          std::make_unique<QmlEventPropertyModel>(in.coordinator->eventPropertyModel())),
      m_groupModel(std::make_unique<QmlGroupObjectModel>(in.groupModel)),
      m_project(std::make_unique<QmlProjectModel>(in.projectModel, in.activeSkin, in.themeManager)),
      m_sceneModel(std::make_unique<QmlSceneObjectModel>(in.sceneModel)),
      m_scheduleEditState(
          std::make_unique<QmlScheduleEditInterface>(in.coordinator->editInterface())),
      m_scheduleItems(std::make_unique<QmlScheduleViewItemData>(in.coordinator->viewItemCache())),
      m_scheduleState(std::make_unique<QmlScheduleViewState>(in.coordinator->viewState())),
      m_spaceModel(std::make_unique<QmlSpaceObjectModel>(in.spaceModel)),
      m_systemTimeMonitor(std::make_unique<QmlSystemTimeMonitor>(in.systemTimeMonitor)),
      m_tagModel(std::make_unique<QmlTagObjectModel>(in.tagModel)),
      m_tagSetModel(std::make_unique<QmlTagSetObjectModel>(in.tagSetModel))
{
}

ContextData::~ContextData() = default;

std::vector<std::pair<QString, QObject*>> ContextData::properties() const
{
    return {{QStringLiteral("dateTime"), m_dateTime.get()},
            {QStringLiteral("eventDetails"), m_eventDetails.get()},
            {QStringLiteral("eventEditProperties"), m_eventEditProperties.get()},
            {QStringLiteral("groupModel"), m_groupModel.get()},
            {QStringLiteral("project"), m_project.get()},
            {QStringLiteral("sceneModel"), m_sceneModel.get()},
            {QStringLiteral("scheduleEditState"), m_scheduleEditState.get()},
            {QStringLiteral("scheduleItems"), m_scheduleItems.get()},
            {QStringLiteral("scheduleState"), m_scheduleState.get()},
            {QStringLiteral("spaceModel"), m_spaceModel.get()},
            {QStringLiteral("systemTimeMonitor"), m_systemTimeMonitor.get()},
            {QStringLiteral("tagModel"), m_tagModel.get()},
            {QStringLiteral("tagSetModel"), m_tagSetModel.get()}};
}

void ContextData::publish(QQmlContext* context) const
{
    for (const auto& [name, object] : properties())
        context->setContextProperty(name, object);
}

} // namespace Touch::V1
