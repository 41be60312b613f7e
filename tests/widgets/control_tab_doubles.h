// Doubles of the engine members the Control tab reads: the helper launch actions (member 73),
// the project summary model (45) and the integration bindings' error answer (57).
#pragma once

#include "appengine/engine_service.h"
#include "appengine/helper_launch_action_access.h"
#include "appengine/integration_binding_errors_access.h"

#include "zelkor_widgets/abstract_property_model.h"

#include <QAction>
#include <QObject>
#include <QVariant>

#include <array>
#include <map>
#include <memory>

namespace ControlTabTest {

class LaunchActionsDouble : public EngineService, public HelperLaunchActionAccess
{
public:
    LaunchActionsDouble()
    {
        for (int index = 0; index < actionCount; ++index) {
            actions[std::size_t(index)] = std::make_unique<QAction>();
            actions[std::size_t(index)]->setText(QStringLiteral("Action %1").arg(index));
        }
    }
    QAction* launchAction(int index) const override
    {
        return index >= 0 && index < actionCount ? actions[std::size_t(index)].get() : nullptr;
    }
    bool isLaunchActionAvailable(int) const override { return true; }

    std::array<std::unique_ptr<QAction>, actionCount> actions;
};

// Answers the values it holds; set() changes one and announces it.
class SummaryModelDouble : public AbstractPropertyModel
{
public:
    QVariant value(int propertyId) const override
    {
        const auto found = values.find(propertyId);
        return found == values.end() ? QVariant() : found->second;
    }
    void set(int propertyId, const QVariant& value)
    {
        values[propertyId] = value;
        emit valueChanged(propertyId, value);
    }
    std::map<int, QVariant> values;
};

class SummaryService : public EngineService
{
public:
    QObject* object() override { return &model; }
    SummaryModelDouble model;
};

class BindingErrorsObject : public QObject
{
    Q_OBJECT
signals:
    void bindingErrorsChanged();
};

class BindingErrorsService : public EngineService, public IntegrationBindingErrorsAccess
{
public:
    bool hasBindingErrors() const override { return errors; }
    QObject* object() override { return &notifier; }
    void setErrors(bool value)
    {
        errors = value;
        emit notifier.bindingErrorsChanged();
    }
    bool errors = false;
    BindingErrorsObject notifier;
};

} // namespace ControlTabTest
