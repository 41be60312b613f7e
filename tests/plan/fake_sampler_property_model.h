// The fixture sampler's property model for the plan tests (member 39): records every sampler
// the pixel grid editor hands it through its invokable setSampler.
#pragma once

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"

#include <QObject>

#include <memory>
#include <vector>

class FakeSamplerPropertyModel : public QObject, public EngineService
{
    Q_OBJECT
public:
    static constexpr int member = 39;

    Q_INVOKABLE void setSampler(int samplerId) { samplers.push_back(samplerId); }
    QObject* object() override { return this; }

    std::vector<int> samplers;
};

// Fills the model's slot of the next engine with a fake that `model` then points at.
inline void registerFakeSamplerPropertyModel(FakeSamplerPropertyModel*& model)
{
    EngineServiceFactories::set(FakeSamplerPropertyModel::member, [&model](TovikAppEngine&) {
        auto made = std::make_unique<FakeSamplerPropertyModel>();
        model = made.get();
        return std::unique_ptr<EngineService>(std::move(made));
    });
}
