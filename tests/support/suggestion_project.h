// A new default project database for the engine's suggestion library, as the engine's
// activation leaves it: the defaults written, a test's own edits, then the onboarding state's
// commits routed to the engine's change dispatch and the library filled. Closing empties the
// library and the project's undo stack and destroys the database.
#pragma once

#include "helpers/suggestion_engine_services.h"
#include "helpers/suggestion_library.h"

#include "appengine/tovik_app_engine.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "project/flavour_definition.h"
#include "project/new_project_defaults.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "model/onboarding_state.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_change_signal.h"
#include "archive/object_transponder.h"

#include <QUndoStack>

#include <functional>
#include <memory>

struct SuggestionProject
{
    // -1 while closed.
    int dbId = -1;
    std::unique_ptr<Archive::ObjectTransponder> onboardingWatch;

    void open(TovikAppEngine& engine, const FlavourDefinition& flavour,
              const std::function<void()>& beforeOpen = {})
    {
        dbId = Archive::Database::create(makePendaxKindRecord(0, 0), projectKindTable().data(), -1);
        Archive::Database::setDefaultId(dbId);
        {
            Archive::EditTransaction transaction(dbId);
            ensureProjectDefaults(dbId, flavour, [] { return 7u; });
            transaction.commit();
        }
        if (beforeOpen)
            beforeOpen();
        onboardingWatch = std::make_unique<Archive::ObjectTransponder>(
            getArrayIdForType<OnboardingState>(), OnboardingState::singletonId, dbId);
        TovikAppEngine* owner = &engine;
        onboardingWatch->callback = [owner](const Archive::ObjectChangeSignal& signal) {
            owner->onOnboardingStateChanged(signal);
        };
        engineSuggestionLibrary(engine)->projectOpened();
    }

    void close(TovikAppEngine& engine)
    {
        if (dbId < 0)
            return;
        engineSuggestionLibrary(engine)->projectClosed();
        engineUndoManager(engine)->projectStack().clear();
        onboardingWatch.reset();
        Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
        dbId = -1;
    }
};
