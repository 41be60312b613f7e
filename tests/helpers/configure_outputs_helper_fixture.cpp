#include "configure_outputs_helper_test.h"

#include "helpers/universe_helper_page.h"

#include "commands/add_universe_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "property_models/property_model_engine_services.h"

#include "widgets/card_button.h"
#include "widgets/tovik_message_overlay_dialog.h"
#include "widgets/util/helper/helper_menu_page.h"

#include "appengine/engine_service_factories.h"
#include "appengine/selection_filter.h"
#include "appengine/selection_manager_access.h"
#include "appengine/tovik_selection_manager.h"
#include "operations/pendax_operations.h"

#include "commands/project_controller.h"

#include "model/controller.h"
#include "model/universe.h"

#include "archive/edit_transaction.h"

#include "archive/object_iterator.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

namespace ConfigureOutputsTest {

namespace {

class OutputSelectionService : public EngineService, public SelectionManagerAccess
{
public:
    SelectionManager& selectionManager() override { return manager; }
    void setSelectionFilter(std::unique_ptr<SelectionFilter>) override {}
    std::unique_ptr<SelectionFilter> takeSelectionFilter() override { return nullptr; }

    // The application's manager: the universe commands select through it.
    TovikSelectionManager manager{nullptr};
};

TovikMessageOverlayDialog* visibleOverlay()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        for (auto* overlay : widget->findChildren<TovikMessageOverlayDialog*>())
            if (overlay->isVisible())
                return overlay;
        if (auto* overlay = dynamic_cast<TovikMessageOverlayDialog*>(widget))
            if (overlay->isVisible())
                return overlay;
    }
    return nullptr;
}

} // namespace

UniverseAddress artNet(std::uint32_t number)
{
    return {OutputDriverType::ArtNet, number};
}

UniverseAddress sacn(std::uint32_t number)
{
    return {OutputDriverType::Sacn, number};
}

UniverseAddress dmx(std::uint32_t number)
{
    return {OutputDriverType::Dmx, number};
}

void HelperFixture::SetUp()
{
    EngineTest::EngineProjectTest::SetUp();
    {
        // The project's own controller, of a kind with network outputs.
        Archive::EditTransaction transaction(project->databaseId());
        if (!Archive::findCurrentObject<Controller>(ProjectController::id)) {
            Archive::ObjectId id = ProjectController::id;
            auto controller = Archive::ObjectPtr<Controller>::create();
            controller->setKind(7);
            Archive::addObject(getArrayIdForType<Controller>(), id, controller);
        }
        transaction.commit();
    }
    activate();
    const int dbId = project->databaseId();
    TovikAppEngine* owner = engine.get();
    universeWatch = std::make_unique<Archive::ArrayTransponder>(30, dbId);
    universeWatch->callback = [owner](const Archive::ArrayChangeSignal& signal) {
        owner->onUniversesChanged(signal);
    };
    controllerWatch = std::make_unique<Archive::ObjectTransponder>(19, 0, dbId);
    controllerWatch->callback = [owner](const Archive::ObjectChangeSignal& signal) {
        owner->onControllerChanged(signal);
    };
    propertiesWatch = std::make_unique<Archive::ObjectTransponder>(0, 0, dbId);
    propertiesWatch->callback = [owner](const Archive::ObjectChangeSignal& signal) {
        owner->onProjectPropertiesChanged(signal);
    };
    PendaxOperations::setUserInterface(&ui);
}

void HelperFixture::TearDown()
{
    for (const QPointer<QTimer>& poll : polls)
        delete poll.data();
    polls.clear();
    // A helper still open is cancelled as the user would, its questions answered with Discard,
    // so that every undo scope it opened ends before it is destroyed.
    for (int attempt = 0; helper && helper->isVisible() && attempt < 4; ++attempt) {
        OverlaySeen ignored;
        answerNextOverlay(QStringLiteral("Discard"), ignored);
        helper->reject();
        for (const QPointer<QTimer>& poll : polls)
            delete poll.data();
        polls.clear();
    }
    helper.reset();
    universeWatch.reset();
    controllerWatch.reset();
    propertiesWatch.reset();
    PendaxOperations::setUserInterface(nullptr);
    EngineTest::EngineProjectTest::TearDown();
}

void HelperFixture::registerServices()
{
    registerUndoEngineServices();
    registerPropertyModelEngineServices();
    EngineServiceFactories::set(SelectionManagerAccess::member, [this](TovikAppEngine&) {
        auto service = std::make_unique<OutputSelectionService>();
        selection = &service->manager;
        return std::unique_ptr<EngineService>(std::move(service));
    });
}

void HelperFixture::fill(const std::vector<UniverseAddress>& addresses)
{
    auto command = std::make_unique<AddUniverseCommand>(*engine, addresses);
    ASSERT_TRUE(engineUndoManager(*engine)->push(command));
    projectStack().clear();
}

void HelperFixture::openHelper()
{
    helper = std::make_unique<ConfigureOutputsHelper>(*engine, nullptr);
    helper->resize(1000, 800);
    helper->open();
    QApplication::processEvents();
}

void HelperFixture::clickCard(int value)
{
    auto* menu =
        static_cast<HelperMenuPage*>(helper->page(ConfigureOutputsHelper::SelectProtocolPageId));
    CardButton* card = menu->optionButton(QVariant(value));
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(card, Qt::LeftButton);
}

void HelperFixture::clickFinish()
{
    ASSERT_TRUE(helper->finishButton()->isVisible());
    QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
}

void HelperFixture::clickCancel()
{
    ASSERT_TRUE(helper->cancelButton()->isVisible());
    QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
}

void HelperFixture::answerNextOverlay(const QString& button, OverlaySeen& seen)
{
    auto* poll = new QTimer;
    polls.emplace_back(poll);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, button, &seen] {
        TovikMessageOverlayDialog* overlay = visibleOverlay();
        if (!overlay)
            return;
        poll->stop();
        poll->deleteLater();
        seen.shown = true;
        for (const QLabel* label : overlay->findChildren<QLabel*>())
            seen.texts << label->text();
        QPushButton* chosen = nullptr;
        for (QPushButton* candidate : overlay->findChildren<QPushButton*>()) {
            seen.buttons << candidate->text();
            if (candidate->text() == button)
                chosen = candidate;
        }
        if (chosen)
            QTest::mouseClick(chosen, Qt::LeftButton);
        else
            overlay->reject();
    });
    poll->start();
}

HelperPageId HelperFixture::currentId() const
{
    const std::optional<HelperPageId> id = helper->pageId(helper->getCurrentPage());
    return id ? *id : -100;
}

UniverseHelperPage* HelperFixture::listPage(HelperPageId id) const
{
    return dynamic_cast<UniverseHelperPage*>(helper->page(id));
}

QUndoStack& HelperFixture::projectStack() const
{
    return engineUndoManager(*engine)->projectStack();
}

std::map<Archive::ObjectId, UniverseAddress> HelperFixture::universes()
{
    std::map<Archive::ObjectId, UniverseAddress> found;
    Archive::ObjectIterator<Universe> it;
    while (it.next())
        found.emplace(it.id(), it.get()->address());
    return found;
}

std::vector<std::size_t> HelperFixture::selectedUniverses() const
{
    std::vector<std::size_t> ids;
    const bitvector& set = selection->selection(30);
    for (auto bit = set.find_first(); bit != bitvector::npos; bit = set.find_next(bit))
        ids.push_back(bit);
    return ids;
}

} // namespace ConfigureOutputsTest
