// The configure-outputs helper on an activated engine with a real project database: the undo
// manager, the output settings model and a universe selection in the engine's slots, the helper
// opened (undo scope begun, selection saved) and shown offscreen, message overlays answered by
// the button's text as soon as they show, and capacity refusals recorded by the operations'
// message seam.
#pragma once

#include "appengine/engine_project_test.h"
#include "support/recording_user_interface.h"

#include "helpers/configure_outputs_helper.h"

#include "model/universe_address.h"

#include "zelkor_core/app/selection_manager.h"

#include "archive/array_transponder.h"
#include "archive/object_transponder.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <map>
#include <memory>
#include <vector>

class QUndoStack;
class UniverseHelperPage;

namespace ConfigureOutputsTest {

// What one message overlay showed, and the button clicked on it.
struct OverlaySeen
{
    bool shown = false;
    QStringList texts;
    QStringList buttons;
};

class HelperFixture : public EngineTest::EngineProjectTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    void registerServices() override;

    // Creates the universes through the universe command and forgets the undo step.
    void fill(const std::vector<UniverseAddress>& addresses);
    void openHelper();
    void clickCard(int value);
    void clickFinish();
    void clickCancel();
    // Answers the next overlay with the button of that text (none: the overlay is closed).
    void answerNextOverlay(const QString& button, OverlaySeen& seen);

    HelperPageId currentId() const;
    UniverseHelperPage* listPage(HelperPageId id) const;
    QUndoStack& projectStack() const;
    // The committed universes' addresses by id.
    static std::map<Archive::ObjectId, UniverseAddress> universes();
    std::vector<std::size_t> selectedUniverses() const;

    RecordingUserInterface ui;
    SelectionManager* selection = nullptr;
    std::unique_ptr<ConfigureOutputsHelper> helper;
    // The overlay answers still waiting; a test's end stops them.
    std::vector<QPointer<QTimer>> polls;
    // The application's change watches the helper relies on: universes, controller record and
    // project properties reach the engine after every commit.
    std::unique_ptr<Archive::ArrayTransponder> universeWatch;
    std::unique_ptr<Archive::ObjectTransponder> controllerWatch;
    std::unique_ptr<Archive::ObjectTransponder> propertiesWatch;
};

UniverseAddress artNet(std::uint32_t number);
UniverseAddress sacn(std::uint32_t number);
UniverseAddress dmx(std::uint32_t number);

} // namespace ConfigureOutputsTest
