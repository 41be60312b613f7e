// A property model that answers what a test puts into it, records every edit and step the panel
// sends, and refuses the edits of chosen ids. It stands in an engine member's slot so that a
// panel finds it where it looks for its model.
#pragma once

#include "appengine/engine_service.h"

#include "zelkor_widgets/abstract_property_model.h"

#include <QAction>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace PanelTest {

class RecordingPropertyModel : public AbstractPropertyModel
{
public:
    explicit RecordingPropertyModel(int actionCount = 0)
    {
        for (int id = 0; id < actionCount; ++id)
            actions.push_back(new QAction(QStringLiteral("action %1").arg(id), this));
    }

    QVariant value(int propertyId) const override
    {
        const auto found = values.find(propertyId);
        return found == values.end() ? QVariant() : found->second;
    }
    Flags flags(int propertyId) const override
    {
        const auto found = flagsById.find(propertyId);
        return found == flagsById.end() ? Flags(Enabled | Visible) : found->second;
    }
    bool setValue(int propertyId, const QVariant& value) override
    {
        sets.emplace_back(propertyId, value);
        return !refused.count(propertyId);
    }
    bool offsetValue(int propertyId, const QVariant& delta) override
    {
        steps.emplace_back(propertyId, delta);
        return true;
    }
    QAction* action(int actionId) const override
    {
        return actionId >= 0 && actionId < int(actions.size()) ? actions[actionId] : nullptr;
    }
    std::vector<int> propertyIds() const override { return ids; }

    // Stores the value and tells the panel.
    void put(int propertyId, const QVariant& value)
    {
        values[propertyId] = value;
        emit valueChanged(propertyId, value);
    }
    void putFlags(int propertyId, Flags flags)
    {
        flagsById[propertyId] = flags;
        emit flagsChanged(propertyId, flags);
    }

    std::vector<int> ids;
    std::map<int, QVariant> values;
    std::map<int, Flags> flagsById;
    std::set<int> refused;
    std::vector<QAction*> actions;
    std::vector<std::pair<int, QVariant>> sets;
    std::vector<std::pair<int, QVariant>> steps;
};

// The engine member that holds a recording model.
class RecordingModelService : public EngineService
{
public:
    explicit RecordingModelService(int actionCount) : model(actionCount) {}
    QObject* object() override { return &model; }
    RecordingPropertyModel model;
};

} // namespace PanelTest
