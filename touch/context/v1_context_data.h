// The thirteen objects of QML interface version 1, each a wrapper over one station model, in
// the order they are published; deleted in the reverse order ("tagSetModel" first).
#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QQmlContext;

namespace Touch {

struct ThemeContextInputs;

namespace V1 {

class QmlDateTimeFormat;
class QmlEventDetailsModel;
class QmlEventPropertyModel;
class QmlGroupObjectModel;
class QmlProjectModel;
class QmlSceneObjectModel;
class QmlScheduleEditInterface;
class QmlScheduleViewItemData;
class QmlScheduleViewState;
class QmlSpaceObjectModel;
class QmlSystemTimeMonitor;
class QmlTagObjectModel;
class QmlTagSetObjectModel;

class ContextData
{
public:
    // Builds the thirteen wrappers in order; the inputs' models must all be set.
    explicit ContextData(const ThemeContextInputs& inputs);
    ~ContextData();

    // The context property names and their objects, in publishing order.
    std::vector<std::pair<QString, QObject*>> properties() const;
    void publish(QQmlContext* context) const;

private:
    std::unique_ptr<QmlDateTimeFormat> m_dateTime;
    std::unique_ptr<QmlEventDetailsModel> m_eventDetails;
    std::unique_ptr<QmlEventPropertyModel> m_eventEditProperties;
    std::unique_ptr<QmlGroupObjectModel> m_groupModel;
    std::unique_ptr<QmlProjectModel> m_project;
    std::unique_ptr<QmlSceneObjectModel> m_sceneModel;
    std::unique_ptr<QmlScheduleEditInterface> m_scheduleEditState;
    std::unique_ptr<QmlScheduleViewItemData> m_scheduleItems;
    std::unique_ptr<QmlScheduleViewState> m_scheduleState;
    std::unique_ptr<QmlSpaceObjectModel> m_spaceModel;
    std::unique_ptr<QmlSystemTimeMonitor> m_systemTimeMonitor;
    std::unique_ptr<QmlTagObjectModel> m_tagModel;
    std::unique_ptr<QmlTagSetObjectModel> m_tagSetModel;
};

} // namespace V1
} // namespace Touch
