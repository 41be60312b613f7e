// The application engine's theme list (member 8): the theme library model, refilled from the
// theme library (member 7) at activation step 3 and whenever the project folder is set, and
// emptied at deactivation step 34.
#pragma once

#include "touch/appengine/theme_library_model.h"

#include "appengine/engine_service.h"

class TovikAppEngine;

class ThemeLibraryModelService : public EngineService
{
public:
    explicit ThemeLibraryModelService(TovikAppEngine& engine);

    void attach(int step, const EngineProjectContext& context) override;
    void detach(int step) override;
    void setProjectFolder(const QString& folder) override;
    QObject* object() override { return &m_model; }
    ThemeLibraryModel& model() { return m_model; }

private:
    void refill();

    TovikAppEngine& m_engine;
    ThemeLibraryModel m_model;
};
