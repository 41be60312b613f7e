// Test doubles of the painter panels' engine members: a fixture painter that records what it is
// asked and places what it is told to, and a fixture model list over a standard item model
// whose rows hold a name and a model key (role 258).
#pragma once

#include "widgets/fixture_painter_access.h"

#include "appengine/engine_service.h"

#include <QStandardItemModel>

#include <string>
#include <vector>

namespace PainterPanelTest {

class RecordingFixturePainter : public FixturePainterAccess, public EngineService
{
public:
    FixtureModelKey currentModelKey() const override { return current; }
    void paintModel(const FixtureModelKey& key, bool asDrag) override
    {
        calls.push_back((asDrag ? "drag-paint " : "paint ") + key.toString().toStdString());
        current = key;
        emit policyChanged();
    }
    void dragModel(const FixtureModelKey& key, QObject* source) override
    {
        calls.push_back("drag " + key.toString().toStdString());
        dragSource = source;
    }
    void cloneInstance(Archive::ObjectId instanceId) override
    {
        calls.push_back("clone " + std::to_string(instanceId));
    }
    void stopPainting() override
    {
        calls.push_back("stop");
        current = FixtureModelKey();
        emit policyChanged();
    }
    QObject* object() override { return this; }

    // Changes what is placed as the canvas would, without a call from the panel.
    void place(const FixtureModelKey& key)
    {
        current = key;
        emit policyChanged();
    }

    FixtureModelKey current;
    std::vector<std::string> calls;
    QObject* dragSource = nullptr;
};

class FixtureModelList : public EngineService
{
public:
    QObject* object() override { return &model; }

    void add(const QString& name, const FixtureModelKey& key)
    {
        auto* item = new QStandardItem(name);
        item->setData(QVariant::fromValue(key), Qt::UserRole + 2);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        model.appendRow(item);
    }

    QStandardItemModel model;
};

} // namespace PainterPanelTest
