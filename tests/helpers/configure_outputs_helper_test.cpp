// The configure-outputs helper driven by clicks: its pages and buttons, the protocol menu and
// its live counts, adding universes and finishing as one undo step, the capacity refusals, and
// cancelling with the discard question and the saved selection.
#include "configure_outputs_helper_test.h"

#include "helpers/create_universe_helper_pages.h"
#include "helpers/kinet_outputs_page.h"
#include "helpers/universe_helper_page.h"

#include "commands/delete_universes_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/card_button.h"
#include "widgets/universe_range_edit.h"
#include "widgets/util/helper/helper_menu_page.h"

#include "model/universe.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace ConfigureOutputsTest {

namespace {

class ConfigureOutputsHelperTest : public HelperFixture
{
protected:
    // Opens the protocol's create page from its list, types the text and clicks "Add".
    void addThroughPage(int protocol, const QString& text)
    {
        const HelperPageId list = protocol == 4 ? ConfigureOutputsHelper::ArtNetPageId
                                                : ConfigureOutputsHelper::SacnPageId;
        ASSERT_EQ(currentId(), list);
        listPage(list)->addAction()->trigger();
        CreateUniverseHelperPage* page =
            protocol == 4 ? static_cast<CreateUniverseHelperPage*>(helper->createArtNetPage())
                          : helper->createSacnPage();
        ASSERT_EQ(helper->getCurrentPage(), page);
        QTest::keyClicks(page->rangeEdit(), text);
        EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Add"));
        clickFinish();
    }

    QString cardText(int value) const
    {
        auto* menu = static_cast<HelperMenuPage*>(
            helper->page(ConfigureOutputsHelper::SelectProtocolPageId));
        return menu->optionButton(QVariant(value))->cardStyle().detail;
    }

    std::vector<UniverseAddress> addressesNow() const
    {
        std::vector<UniverseAddress> addresses;
        for (const auto& entry : universes())
            addresses.push_back(entry.second);
        std::sort(addresses.begin(), addresses.end());
        return addresses;
    }
};

TEST_F(ConfigureOutputsHelperTest, ConfigureOutputsPagesAndButtonMasks)
{
    openHelper();
    EXPECT_EQ(helper->title(), QStringLiteral("Configure Outputs"));
    const std::pair<HelperPageId, int> masks[] = {{0, 12}, {1, 13}, {2, 13},  {3, 12},
                                                  {4, 13}, {5, 12}, {6, 13},  {7, 8},
                                                  {8, 13}, {9, 1},  {10, 13}, {11, 12}};
    for (const auto& [id, mask] : masks) {
        ASSERT_TRUE(helper->hasPage(id)) << id;
        EXPECT_EQ(int(helper->page(id)->buttonMask()), mask) << id;
    }
    EXPECT_EQ(currentId(), ConfigureOutputsHelper::SelectProtocolPageId);
    EXPECT_TRUE(helper->finishButton()->isVisible());
    EXPECT_FALSE(helper->backButton()->isVisible());
}

TEST_F(ConfigureOutputsHelperTest, ConfigureOutputsMenuValuesLeadToTheirPages)
{
    openHelper();
    const std::pair<int, HelperPageId> routes[] = {{1, 1}, {4, 2}, {16, 4}, {8, 6}};
    for (const auto& [value, target] : routes) {
        clickCard(value);
        EXPECT_EQ(currentId(), target) << value;
        QTest::mouseClick(helper->backButton(), Qt::LeftButton);
        EXPECT_EQ(currentId(), ConfigureOutputsHelper::SelectProtocolPageId) << value;
    }
    // Values that name no protocol change nothing.
    auto* menu =
        static_cast<HelperMenuPage*>(helper->page(ConfigureOutputsHelper::SelectProtocolPageId));
    for (const QVariant& value : {QVariant(2), QVariant(0), QVariant(QStringLiteral("x")),
                                  QVariant(), QVariant(65536 + 4)}) {
        emit menu->activated(value);
        EXPECT_EQ(currentId(), ConfigureOutputsHelper::SelectProtocolPageId)
            << value.toString().toStdString();
    }
}

TEST_F(ConfigureOutputsHelperTest, ConfigureOutputsCardCountsFollowTheModel)
{
    fill({dmx(0), dmx(1), sacn(0)});
    openHelper();
    EXPECT_EQ(cardText(1), QStringLiteral("2 universe(s)"));
    EXPECT_EQ(cardText(4), QStringLiteral("0 universe(s)"));
    EXPECT_EQ(cardText(16), QStringLiteral("1 universe(s)"));
    EXPECT_EQ(cardText(8), QStringLiteral("0 universe(s)"));

    clickCard(4);
    for (const char* text : {"0", "1", "2"})
        addThroughPage(4, QString::fromLatin1(text));
    EXPECT_EQ(currentId(), ConfigureOutputsHelper::ArtNetPageId);
    EXPECT_EQ(cardText(4), QStringLiteral("3 universe(s)"));
    EXPECT_EQ(cardText(1), QStringLiteral("2 universe(s)"));
}

TEST_F(ConfigureOutputsHelperTest, ConfigureOutputsCountsSkipTypesThatAreNotOneBit)
{
    fill({dmx(0), artNet(3)});
    {
        // A universe the registry made without a protocol carries the code 0xFFFF.
        Archive::EditTransaction transaction(project->databaseId());
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(30, id, Archive::ObjectPtr<Universe>::create(0, UniverseAddress()));
        transaction.commit();
    }
    ASSERT_EQ(universes().size(), 3u);
    std::array<int, 16> expected{};
    expected[0] = 1;
    expected[2] = 1;
    EXPECT_EQ(SelectProtocolHelperPage::universeCounts(), expected);
    openHelper();
    EXPECT_EQ(cardText(1), QStringLiteral("1 universe(s)"));
    EXPECT_EQ(cardText(4), QStringLiteral("1 universe(s)"));
}

TEST_F(ConfigureOutputsHelperTest, ConfigureOutputsFinishAtOnceLeavesNoUndoStep)
{
    openHelper();
    clickFinish();
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(helper->result(), int(QDialog::Accepted));
    EXPECT_EQ(projectStack().count(), 0);
}

TEST_F(ConfigureOutputsHelperTest, ConfigureOutputsAddsFoldIntoOneUndoStep)
{
    openHelper();
    clickCard(4);
    addThroughPage(4, QStringLiteral("0-2, 5"));
    EXPECT_EQ(currentId(), ConfigureOutputsHelper::ArtNetPageId);
    const std::vector<UniverseAddress> added = {artNet(0), artNet(1), artNet(2), artNet(5)};
    EXPECT_EQ(addressesNow(), added);

    clickFinish();
    EXPECT_EQ(helper->result(), int(QDialog::Accepted));
    ASSERT_EQ(projectStack().count(), 1);
    EXPECT_EQ(projectStack().text(0), QStringLiteral("Configure outputs"));
    EXPECT_EQ(addressesNow(), added);

    projectStack().undo();
    EXPECT_TRUE(universes().empty());
    projectStack().redo();
    EXPECT_EQ(addressesNow(), added);
}

TEST_F(ConfigureOutputsHelperTest, ConfigureOutputsUndoOfTheStepDeselectsItsUniversesFirst)
{
    fill({dmx(0)});
    openHelper();
    clickCard(16);
    addThroughPage(16, QStringLiteral("1-2"));
    clickFinish();
    ASSERT_EQ(projectStack().count(), 1);

    std::vector<Archive::ObjectId> added;
    Archive::ObjectId kept = Archive::INVALID_OBJECT;
    for (const auto& entry : universes()) {
        if (entry.second.type() == OutputDriverType::Sacn)
            added.push_back(entry.first);
        else
            kept = entry.first;
    }
    ASSERT_EQ(added.size(), 2u);

    bitvector all(80);
    for (const Archive::ObjectId id : added)
        all.set(id);
    all.set(kept);
    selection->select(30, all, SelectionManager::ClearAndSelect);
    projectStack().undo();
    EXPECT_EQ(selectedUniverses(), std::vector<std::size_t>{kept});

    // Before the redo the step's universes (gone now) are deselected again; the kept one stays.
    projectStack().redo();
    EXPECT_EQ(universes().size(), 3u);
    for (const Archive::ObjectId id : added)
        EXPECT_FALSE(selection->isSelected(30, id)) << id;
    EXPECT_TRUE(selection->isSelected(30, kept));
}

TEST_F(ConfigureOutputsHelperTest, ConfigureOutputsAllExistingKeysDisableAdd)
{
    fill({artNet(0), artNet(1)});
    openHelper();
    clickCard(4);
    listPage(ConfigureOutputsHelper::ArtNetPageId)->addAction()->trigger();
    QTest::keyClicks(helper->createArtNetPage()->rangeEdit(), QStringLiteral("0-1"));
    EXPECT_FALSE(helper->finishButton()->isEnabled());
    EXPECT_EQ(helper->createArtNetPage()->statusLabel()->text(),
              QStringLiteral("All of the specified outputs already exist."));
    QTest::keyClicks(helper->createArtNetPage()->rangeEdit(), QStringLiteral(", 7"));
    EXPECT_TRUE(helper->finishButton()->isEnabled());
    EXPECT_TRUE(helper->createArtNetPage()->statusLabel()->text().isEmpty());
}

TEST_F(ConfigureOutputsHelperTest, ConfigureOutputsCapacityRefusalsKeepThePage)
{
    struct Case
    {
        const char* name;
        std::vector<UniverseAddress> present;
        QString text;
        QString informativeText;
    };
    std::vector<UniverseAddress> universes78;
    for (std::uint32_t n = 0; n < 70; ++n)
        universes78.push_back(dmx(n));
    for (std::uint32_t n = 100; n < 108; ++n)
        universes78.push_back(artNet(n));
    std::vector<UniverseAddress> edmx18;
    for (std::uint32_t n = 100; n < 118; ++n)
        edmx18.push_back(artNet(n));
    const Case cases[] = {
        {"78 universes", universes78,
         QStringLiteral("There is insufficient capacity to create the universes(s)."),
         QStringLiteral("You can only create 2 more universe(s) in this project.")},
        {"18 eDMX universes", edmx18,
         QStringLiteral("There is insufficient capacity to create these outputs."),
         QStringLiteral("You can only create 2 more eDMX output(s) in this project.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill(c.present);
        const std::size_t before = universes().size();
        ui.messages.clear();
        openHelper();
        clickCard(4);
        addThroughPage(4, QStringLiteral("1-3"));
        EXPECT_EQ(currentId(), ConfigureOutputsHelper::CreateArtNetPageId);
        EXPECT_EQ(helper->createArtNetPage()->rangeEdit()->text(), QStringLiteral("1-3"));
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(ui.messages[0].text, c.text);
        EXPECT_EQ(ui.messages[0].informativeText, c.informativeText);
        EXPECT_EQ(universes().size(), before);

        // Cancel on the create page returns to the list; Cancel there closes without a question
        // and leaves the project as it was.
        clickCancel();
        EXPECT_EQ(currentId(), ConfigureOutputsHelper::ArtNetPageId);
        clickCancel();
        EXPECT_EQ(helper->result(), int(QDialog::Rejected));
        EXPECT_EQ(projectStack().count(), 0);
        helper.reset();

        // The next case starts from an empty project again.
        std::vector<Archive::ObjectId> ids;
        for (const auto& entry : universes())
            ids.push_back(entry.first);
        bitvector set(128);
        for (const Archive::ObjectId id : ids)
            set.set(id);
        auto remove = std::make_unique<DeleteUniversesCommand>(*engine, set);
        ASSERT_TRUE(engineUndoManager(*engine)->push(remove));
        projectStack().clear();
        ASSERT_TRUE(universes().empty());
    }
}

TEST_F(ConfigureOutputsHelperTest, ConfigureOutputsCancelAsksThenRevertsAndRestoresSelection)
{
    fill({dmx(0), dmx(1)});
    const Archive::ObjectId first = universes().begin()->first;
    selection->select(30, first, SelectionManager::ClearAndSelect);
    const auto start = universes();
    openHelper();
    clickCard(4);
    addThroughPage(4, QStringLiteral("3-4"));
    ASSERT_EQ(universes().size(), 4u);

    OverlaySeen kept;
    answerNextOverlay(QStringLiteral("Cancel"), kept);
    clickCancel();
    EXPECT_TRUE(kept.shown);
    EXPECT_TRUE(kept.texts.contains(QStringLiteral("Discard all changes made?")));
    EXPECT_TRUE(helper->isVisible());
    EXPECT_EQ(universes().size(), 4u);

    OverlaySeen discarded;
    answerNextOverlay(QStringLiteral("Discard"), discarded);
    clickCancel();
    EXPECT_TRUE(discarded.shown);
    EXPECT_EQ(helper->result(), int(QDialog::Rejected));
    EXPECT_EQ(universes().size(), start.size());
    for (const auto& entry : start)
        EXPECT_EQ(universes().at(entry.first), entry.second);
    EXPECT_EQ(selectedUniverses(), std::vector<std::size_t>{first});
    EXPECT_EQ(projectStack().count(), 0);
}

TEST_F(ConfigureOutputsHelperTest, ConfigureOutputsDiscardLeavesNoRemovedUniverseSelected)
{
    fill({dmx(0)});
    selection->clearSelection(30);
    openHelper();
    clickCard(4);
    addThroughPage(4, QStringLiteral("3-4"));
    ASSERT_EQ(universes().size(), 3u);
    // Adding selects the first new universe.
    ASSERT_EQ(selectedUniverses().size(), 1u);

    OverlaySeen discarded;
    answerNextOverlay(QStringLiteral("Discard"), discarded);
    clickCancel();
    ASSERT_TRUE(discarded.shown);
    EXPECT_EQ(helper->result(), int(QDialog::Rejected));
    ASSERT_EQ(universes().size(), 1u);
    EXPECT_TRUE(selectedUniverses().empty());
}

TEST_F(ConfigureOutputsHelperTest, ConfigureOutputsCancelWithoutEditsAsksNothing)
{
    openHelper();
    clickCard(1);
    OverlaySeen seen;
    answerNextOverlay(QString(), seen);
    clickCancel();
    EXPECT_EQ(helper->result(), int(QDialog::Rejected));
    QApplication::processEvents();
    EXPECT_FALSE(seen.shown);
}

TEST_F(ConfigureOutputsHelperTest, ConfigureOutputsKinetCardShowsTheKinetOutputs)
{
    openHelper();
    clickCard(8);
    EXPECT_EQ(currentId(), ConfigureOutputsHelper::KinetPageId);
    EXPECT_EQ(helper->getCurrentPage(), static_cast<HelperPage*>(helper->kinetOutputsPage()));
    for (const QLabel* label : helper->getCurrentPage()->findChildren<QLabel*>())
        EXPECT_NE(label->text(), QStringLiteral("KiNET outputs are not available yet."));
}

} // namespace

} // namespace ConfigureOutputsTest
