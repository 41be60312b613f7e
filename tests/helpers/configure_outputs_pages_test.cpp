// The pages of the configure-outputs helper inside the running helper: the universe lists with
// their titles, actions, cards and delete confirmation; the create pages' boxes and field; the
// output properties page's validation, discard question, mirroring check and commit step.
#include "configure_outputs_helper_test.h"

#include "helpers/configure_output_properties_helper_page.h"
#include "helpers/create_universe_helper_pages.h"
#include "helpers/universe_helper_page.h"

#include "property_models/configure_outputs_property_model.h"
#include "property_models/property_model_engine_services.h"

#include "widgets/information_popup_button.h"
#include "widgets/ip_configuration_widget.h"
#include "widgets/object_view_widget.h"
#include "widgets/switch_control.h"
#include "widgets/theme_resources.h"
#include "widgets/tovik_segmented_control.h"
#include "widgets/tovik_title_label.h"
#include "widgets/universe_range_edit.h"
#include "widgets/util/helper/helper_undo_manager.h"

#include "output/universe_display_texts.h"

#include "model/controller.h"
#include "model/dmx_refresh_rate.h"
#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/universe.h"

#include "archive/edit_transaction.h"
#include "archive/object_ptr.h"

#include "archive/const_object_ptr.h"

#include "zelkor_widgets/semi_scroll_area.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSpinBox>
#include <QStringList>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace ConfigureOutputsTest {

namespace {

class ConfigureOutputsPagesTest : public HelperFixture
{
protected:
    QAbstractItemView* view(HelperPageId id) const { return listPage(id)->listWidget()->view(); }

    void selectRows(HelperPageId id, const std::vector<int>& rows)
    {
        QAbstractItemView* list = view(id);
        list->selectionModel()->clearSelection();
        for (const int row : rows)
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::Select);
    }

    CreateArtNetUniverseHelperPage* artNetPage() const { return helper->createArtNetPage(); }

    void openArtNetCreatePage()
    {
        openHelper();
        clickCard(4);
        listPage(ConfigureOutputsHelper::ArtNetPageId)->addAction()->trigger();
        ASSERT_EQ(currentId(), ConfigureOutputsHelper::CreateArtNetPageId);
    }

    // Replaces the range field's text by typing.
    void type(const QString& text)
    {
        UniverseRangeEdit* edit = helper->getCurrentPage()->findChild<UniverseRangeEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    void openSettings(int protocol, HelperPageId list)
    {
        openHelper();
        clickCard(protocol);
        listPage(list)->settingsAction()->trigger();
        ASSERT_EQ(currentId(), ConfigureOutputsHelper::OutputPropertiesPageId);
    }

    // Puts one three-channel element of a new fixture on the universe's first channel.
    void patchUniverse(Archive::ObjectId universeId)
    {
        Archive::EditTransaction transaction(project->databaseId());
        FixtureModel type;
        FixtureModelElement typeElement;
        typeElement.patchPoints = {PatchPointData(0, 3)};
        type.setElements({typeElement});
        Archive::ObjectId typeId = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<FixtureModel>(), typeId,
                           Archive::ObjectPtr<FixtureModel>::create(type));
        Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<Fixture>(), fixtureId,
                           Archive::ObjectPtr<Fixture>::create());
        auto fixture = Archive::ObjectPtr<Fixture>::edit(fixtureId);
        fixture->setModel(typeId);
        const std::uint32_t element = fixture->elementIds().at(0);
        Archive::ObjectPtr<Universe>::edit(universeId)
            ->addPatchRecord(PatchRecord(element, 0, 0, 3));
        transaction.commit();
    }

    ConfigureOutputsPropertyModel* model() const { return engineConfigureOutputsModel(*engine); }
    ConfigureOutputsPropertyWidget* form() const
    {
        return helper->outputPropertiesPage()->propertyWidget();
    }
};

TEST_F(ConfigureOutputsPagesTest, UniverseListTitleAndDeleteActionFollowTheRows)
{
    openHelper();
    clickCard(16);
    UniverseHelperPage* page = listPage(ConfigureOutputsHelper::SacnPageId);
    EXPECT_EQ(page->titleLabel()->text(), QStringLiteral("There are no sACN outputs"));
    EXPECT_FALSE(page->deleteAction()->isVisible());
    EXPECT_TRUE(page->addAction()->isVisible());
    EXPECT_TRUE(page->settingsAction()->isVisible());

    page->addAction()->trigger();
    type(QStringLiteral("9"));
    clickFinish();
    ASSERT_EQ(currentId(), ConfigureOutputsHelper::SacnPageId);
    EXPECT_EQ(page->titleLabel()->text(), QStringLiteral("sACN Outputs"));
    EXPECT_TRUE(page->deleteAction()->isVisible());
    EXPECT_FALSE(page->deleteAction()->isEnabled());
}

TEST_F(ConfigureOutputsPagesTest, UniverseListDmxNeverAddsOrDeletes)
{
    fill({dmx(0), dmx(1)});
    openHelper();
    clickCard(1);
    UniverseHelperPage* page = listPage(ConfigureOutputsHelper::DmxPageId);
    EXPECT_EQ(page->titleLabel()->text(), QStringLiteral("DMX Outputs"));
    EXPECT_FALSE(page->addAction()->isVisible());
    selectRows(ConfigureOutputsHelper::DmxPageId, {0, 1});
    EXPECT_EQ(page->selectedIds().count(), 2u);
    EXPECT_FALSE(page->deleteAction()->isEnabled());
    OverlaySeen seen;
    answerNextOverlay(QStringLiteral("Delete"), seen);
    page->deleteAction()->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(seen.shown);
    EXPECT_EQ(universes().size(), 2u);
}

TEST_F(ConfigureOutputsPagesTest, UniverseListCardTexts)
{
    fill({artNet(0x0123), sacn(4)});
    openHelper();
    struct Case
    {
        int protocol;
        HelperPageId page;
        QString title;
    };
    const Case cases[] = {
        {4, ConfigureOutputsHelper::ArtNetPageId,
         QStringLiteral("Net 1 Sub-Net 2 Universe 3 (Port 291)")},
        {16, ConfigureOutputsHelper::SacnPageId, QStringLiteral("5")},
    };
    for (const Case& c : cases) {
        clickCard(c.protocol);
        QAbstractItemView* list = view(c.page);
        ASSERT_EQ(list->model()->rowCount(), 1);
        auto* delegate = dynamic_cast<AbstractTovikItemDelegate*>(list->itemDelegate());
        ASSERT_NE(delegate, nullptr);
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.rect = QRect(0, 0, 300, 70);
        const CardStyle card = delegate->createItem(option, list->model()->index(0, 0));
        EXPECT_EQ(card.title, c.title);
        EXPECT_EQ(card.detail, QStringLiteral("0 channel(s) used"));
        EXPECT_TRUE(card.options & CardStyle::ShowDetailedText);
        QTest::mouseClick(helper->backButton(), Qt::LeftButton);
    }
}

TEST_F(ConfigureOutputsPagesTest, UniverseListDeleteAsksFirst)
{
    fill({artNet(1), artNet(2), artNet(3)});
    openHelper();
    clickCard(4);
    UniverseHelperPage* page = listPage(ConfigureOutputsHelper::ArtNetPageId);
    EXPECT_FALSE(page->deleteAction()->isEnabled());

    selectRows(ConfigureOutputsHelper::ArtNetPageId, {0});
    EXPECT_TRUE(page->deleteAction()->isEnabled());
    const auto id = std::uint32_t(page->selectedIds().find_first());
    OverlaySeen one;
    answerNextOverlay(QStringLiteral("Cancel"), one);
    page->deleteAction()->trigger();
    ASSERT_TRUE(one.shown);
    EXPECT_TRUE(one.texts.contains(QStringLiteral("Delete an output")));
    EXPECT_TRUE(one.texts.contains(
        QStringLiteral("Do you want to delete %1?").arg(universeDisplayName(id, false, 6))));
    EXPECT_TRUE(one.buttons.contains(QStringLiteral("Cancel")));
    EXPECT_TRUE(one.buttons.contains(QStringLiteral("Delete")));
    EXPECT_EQ(universes().size(), 3u);

    selectRows(ConfigureOutputsHelper::ArtNetPageId, {0, 2});
    OverlaySeen two;
    answerNextOverlay(QStringLiteral("Delete"), two);
    page->deleteAction()->trigger();
    ASSERT_TRUE(two.shown);
    EXPECT_TRUE(two.texts.contains(QStringLiteral("Delete outputs")));
    EXPECT_TRUE(two.texts.contains(QStringLiteral("Do you want to delete 2 outputs?")));
    ASSERT_EQ(universes().size(), 1u);
    EXPECT_EQ(universes().begin()->second, artNet(2));

    // Re-entering the list from the create page starts without a selection.
    selectRows(ConfigureOutputsHelper::ArtNetPageId, {0});
    page->addAction()->trigger();
    clickCancel();
    ASSERT_EQ(currentId(), ConfigureOutputsHelper::ArtNetPageId);
    EXPECT_TRUE(
        view(ConfigureOutputsHelper::ArtNetPageId)->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_FALSE(page->selectedIds().any());
    EXPECT_FALSE(page->deleteAction()->isEnabled());
}

TEST_F(ConfigureOutputsPagesTest, UniverseListDeletedUniversesLeaveTheSelection)
{
    fill({artNet(1), artNet(2), artNet(3)});
    openHelper();
    clickCard(4);
    UniverseHelperPage* page = listPage(ConfigureOutputsHelper::ArtNetPageId);
    selectRows(ConfigureOutputsHelper::ArtNetPageId, {0, 1});
    ASSERT_EQ(page->selectedIds().count(), 2u);
    OverlaySeen seen;
    answerNextOverlay(QStringLiteral("Delete"), seen);
    page->deleteAction()->trigger();
    ASSERT_TRUE(seen.shown);
    ASSERT_EQ(universes().size(), 1u);

    // The deleted universes are no longer selected: the delete action is off and a second
    // delete asks nothing.
    EXPECT_FALSE(page->selectedIds().any());
    EXPECT_FALSE(page->deleteAction()->isEnabled());
    OverlaySeen again;
    answerNextOverlay(QStringLiteral("Delete"), again);
    page->deleteAction()->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(again.shown);
    EXPECT_EQ(universes().size(), 1u);
}

TEST_F(ConfigureOutputsPagesTest, CreateUniversePageBoxesComposeTheText)
{
    openArtNetCreatePage();
    artNetPage()->netBox()->setValue(1);
    artNetPage()->subNetBox()->setValue(2);
    artNetPage()->universeBox()->setValue(3);
    EXPECT_EQ(artNetPage()->rangeEdit()->text(), QStringLiteral("291"));
    EXPECT_TRUE(helper->finishButton()->isEnabled());

    QTest::mouseClick(artNetPage()->wholeSubNetBox(), Qt::LeftButton);
    EXPECT_EQ(artNetPage()->rangeEdit()->text(), QStringLiteral("288-303"));
    EXPECT_FALSE(artNetPage()->universeBox()->isEnabled());
    EXPECT_EQ(artNetPage()->universeKeys().size(), 16u);
}

TEST_F(ConfigureOutputsPagesTest, CreateUniversePageTypingSetsTheBoxes)
{
    openArtNetCreatePage();
    type(QStringLiteral("291"));
    EXPECT_EQ(artNetPage()->netBox()->value(), 1);
    EXPECT_EQ(artNetPage()->subNetBox()->value(), 2);
    EXPECT_EQ(artNetPage()->universeBox()->value(), 3);
    EXPECT_FALSE(artNetPage()->wholeSubNetBox()->isChecked());

    type(QStringLiteral("288-303"));
    EXPECT_TRUE(artNetPage()->wholeSubNetBox()->isChecked());
    EXPECT_EQ(artNetPage()->netBox()->value(), 1);
    EXPECT_EQ(artNetPage()->subNetBox()->value(), 2);
    EXPECT_TRUE(artNetPage()->universeBox()->text().isEmpty());
    EXPECT_FALSE(artNetPage()->universeBox()->isEnabled());

    for (const char* text : {"0-16", "8-23"}) {
        type(QString::fromLatin1(text));
        EXPECT_TRUE(artNetPage()->netBox()->text().isEmpty()) << text;
        EXPECT_TRUE(artNetPage()->subNetBox()->text().isEmpty()) << text;
        EXPECT_TRUE(artNetPage()->universeBox()->text().isEmpty()) << text;
        EXPECT_FALSE(artNetPage()->wholeSubNetBox()->isChecked()) << text;
        EXPECT_TRUE(artNetPage()->universeBox()->isEnabled()) << text;
    }
}

TEST_F(ConfigureOutputsPagesTest, CreateUniversePageLeavingClearsFieldAndKeys)
{
    openArtNetCreatePage();
    type(QStringLiteral("4-6"));
    EXPECT_EQ(artNetPage()->universeKeys().size(), 3u);
    clickCancel();
    ASSERT_EQ(currentId(), ConfigureOutputsHelper::ArtNetPageId);
    EXPECT_TRUE(artNetPage()->rangeEdit()->text().isEmpty());
    EXPECT_TRUE(artNetPage()->universeKeys().empty());

    listPage(ConfigureOutputsHelper::ArtNetPageId)->addAction()->trigger();
    EXPECT_TRUE(artNetPage()->rangeEdit()->text().isEmpty());
    EXPECT_FALSE(helper->finishButton()->isEnabled());
    EXPECT_TRUE(artNetPage()->netBox()->text().isEmpty());
}

TEST_F(ConfigureOutputsPagesTest, CreateUniversePageBadRangeTexts)
{
    openHelper();
    clickCard(16);
    listPage(ConfigureOutputsHelper::SacnPageId)->addAction()->trigger();
    CreateSacnUniverseHelperPage* page = helper->createSacnPage();
    for (const char* text : {"", "-", "1,,2", "99999999999", "0", "64000"}) {
        type(QString::fromLatin1(text));
        const bool refusedWhileTyping = page->rangeEdit()->text() != QString::fromLatin1(text);
        EXPECT_TRUE(refusedWhileTyping || !helper->finishButton()->isEnabled()) << text;
        EXPECT_TRUE(refusedWhileTyping || page->universeKeys().empty()) << text;
    }
    // A very long text never crashes the parse: its one number is past every universe.
    type(QString());
    page->rangeEdit()->setText(QString(100000, QLatin1Char('1')));
    EXPECT_TRUE(page->rangeEdit()->universes().empty());
    page->rangeEdit()->setText(QStringLiteral("1-") + QString(100000, QLatin1Char('9')));
    EXPECT_LE(page->rangeEdit()->universes().size(), 63999u);
    EXPECT_FALSE(helper->finishButton()->isEnabled());
}

TEST_F(ConfigureOutputsPagesTest, OutputPropertiesShowTheChosenProtocol)
{
    openSettings(16, ConfigureOutputsHelper::SacnPageId);
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Commit"));
    EXPECT_TRUE(form()->sacnSection()->isVisible());
    EXPECT_FALSE(form()->dmxSection()->isVisible());
    EXPECT_EQ(helper->outputPropertiesPage()->scrollArea()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(form()->passwordEdit()->maxLength(), 32);
    EXPECT_EQ(form()->passwordEdit()->echoMode(), QLineEdit::Password);
    ASSERT_FALSE(form()->passwordEdit()->actions().isEmpty());
    form()->passwordEdit()->actions().front()->trigger();
    EXPECT_EQ(form()->passwordEdit()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(form()->vlanBox()->minimum(), 0);
    EXPECT_EQ(form()->vlanBox()->maximum(), 4094);

    // Only Commit and Cancel leave the page.
    for (const HelperLeaveReason reason :
         {HelperLeaveReason::Back, HelperLeaveReason::Next, HelperLeaveReason::Home})
        EXPECT_FALSE(helper->outputPropertiesPage()->leave(reason)) << int(reason);
}

TEST_F(ConfigureOutputsPagesTest, OutputPropertiesRefreshRateSegmentFollowsTheModel)
{
    openSettings(1, ConfigureOutputsHelper::DmxPageId);
    for (const DmxRefreshRate rate :
         {DmxRefreshRate::Fast, DmxRefreshRate::Slow, DmxRefreshRate::Normal}) {
        ASSERT_TRUE(model()->setValue(ConfigureOutputsPropertyModel::RefreshRate,
                                      QVariant::fromValue(rate)))
            << int(rate);
        QCoreApplication::processEvents();
        EXPECT_EQ(form()->refreshRateControl()->currentIndex(), int(rate)) << int(rate);
    }
}

TEST_F(ConfigureOutputsPagesTest, OutputPropertiesPasswordRevealButtonCanBeSeen)
{
    // The eye takes its face from the theme's icons, as in the running program.
    registerThemeResources();
    const QStringList savedPaths = QDir::searchPaths(QStringLiteral("vlrn"));
    QDir::setSearchPaths(QStringLiteral("vlrn"), {QStringLiteral(":/light"), QStringLiteral(":/")});
    const auto restorePaths =
        qScopeGuard([&savedPaths] { QDir::setSearchPaths(QStringLiteral("vlrn"), savedPaths); });
    openSettings(16, ConfigureOutputsHelper::SacnPageId);
    QLineEdit* password = form()->passwordEdit();
    ASSERT_EQ(password->actions().size(), 1);
    QAction* reveal = password->actions().front();
    // A trailing action is drawn by its icon alone.
    ASSERT_FALSE(reveal->icon().isNull());
    const QImage masked = reveal->icon().pixmap(16, 16).toImage();
    EXPECT_EQ(reveal->toolTip(), QStringLiteral("Show password"));

    const struct
    {
        QLineEdit::EchoMode echo;
        const char* toolTip;
    } states[] = {{QLineEdit::Normal, "Hide password"}, {QLineEdit::Password, "Show password"}};
    for (const auto& state : states) {
        reveal->trigger();
        EXPECT_EQ(password->echoMode(), state.echo) << state.toolTip;
        EXPECT_EQ(reveal->toolTip(), QString::fromLatin1(state.toolTip));
        EXPECT_FALSE(reveal->icon().isNull()) << state.toolTip;
        EXPECT_EQ(reveal->icon().pixmap(16, 16).toImage() == masked,
                  state.echo == QLineEdit::Password)
            << state.toolTip;
    }
}

TEST_F(ConfigureOutputsPagesTest, OutputPropertiesRefuseAnInvalidAddress)
{
    openSettings(4, ConfigureOutputsHelper::ArtNetPageId);
    QTest::mouseClick(form()->alternateIpSwitch(), Qt::LeftButton);
    EXPECT_TRUE(model()->value(ConfigureOutputsPropertyModel::UseAlternateIp).toBool());
    EXPECT_TRUE(form()->ipEditor()->isAncestorOf(helper->focusWidget()));
    model()->setValue(ConfigureOutputsPropertyModel::AlternateIpAddress,
                      QVariant::fromValue(QHostAddress(QStringLiteral("127.0.0.1"))));
    model()->setValue(ConfigureOutputsPropertyModel::AlternateSubnetMask,
                      QVariant::fromValue(QHostAddress(QStringLiteral("255.0.0.0"))));
    ASSERT_EQ(model()->value(ConfigureOutputsPropertyModel::AddressProblems).toUInt(), 2u);

    form()->vlanBox()->setFocus();
    OverlaySeen notice;
    answerNextOverlay(QStringLiteral("Ok"), notice);
    clickFinish();
    ASSERT_TRUE(notice.shown);
    EXPECT_TRUE(notice.texts.contains(QStringLiteral("The settings are not valid.")));
    EXPECT_TRUE(
        notice.texts.contains(QStringLiteral("The eDMX IP address is a loopback address.")));
    EXPECT_EQ(currentId(), ConfigureOutputsHelper::OutputPropertiesPageId);
    EXPECT_TRUE(form()->ipEditor()->isAncestorOf(helper->focusWidget()));
}

TEST_F(ConfigureOutputsPagesTest, OutputPropertiesCancelAsksOnlyAfterChanges)
{
    openSettings(4, ConfigureOutputsHelper::ArtNetPageId);
    OverlaySeen none;
    answerNextOverlay(QStringLiteral("Discard"), none);
    clickCancel();
    EXPECT_EQ(currentId(), ConfigureOutputsHelper::ArtNetPageId);
    EXPECT_FALSE(none.shown);
    for (const QPointer<QTimer>& poll : polls)
        delete poll.data();

    listPage(ConfigureOutputsHelper::ArtNetPageId)->settingsAction()->trigger();
    QTest::mouseClick(form()->artSyncSwitch(), Qt::LeftButton);
    ASSERT_TRUE(model()->value(ConfigureOutputsPropertyModel::ArtSyncEnabled).toBool());
    OverlaySeen kept;
    answerNextOverlay(QStringLiteral("Cancel"), kept);
    clickCancel();
    EXPECT_TRUE(kept.texts.contains(QStringLiteral("Discard all changes made?")));
    EXPECT_EQ(currentId(), ConfigureOutputsHelper::OutputPropertiesPageId);
    EXPECT_TRUE(model()->value(ConfigureOutputsPropertyModel::ArtSyncEnabled).toBool());

    OverlaySeen discarded;
    answerNextOverlay(QStringLiteral("Discard"), discarded);
    clickCancel();
    EXPECT_TRUE(discarded.shown);
    EXPECT_EQ(currentId(), ConfigureOutputsHelper::ArtNetPageId);
    EXPECT_FALSE(model()->value(ConfigureOutputsPropertyModel::ArtSyncEnabled).toBool());
    EXPECT_FALSE(Archive::ConstObjectPtr<Controller>::find(0)->getArtnetSync());
}

TEST_F(ConfigureOutputsPagesTest, OutputPropertiesCommitIsOneStep)
{
    openSettings(4, ConfigureOutputsHelper::ArtNetPageId);
    form()->vlanBox()->setValue(7);
    QTest::mouseClick(form()->broadcastSwitch(), Qt::LeftButton);
    clickFinish();
    ASSERT_EQ(currentId(), ConfigureOutputsHelper::ArtNetPageId);
    const QUndoStack& scope = helper->undoManager()->undoStack();
    ASSERT_EQ(scope.count(), 1);
    EXPECT_EQ(scope.text(0), QStringLiteral("Configure advanced output settings"));
    const auto controller = Archive::ConstObjectPtr<Controller>::find(0);
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->vlanTag(0), 7);
    EXPECT_EQ(model()->value(ConfigureOutputsPropertyModel::VlanTag).toInt(), 7);
    EXPECT_TRUE(model()->value(ConfigureOutputsPropertyModel::ArtNetBroadcastDisabled).toBool());

    clickFinish();
    ASSERT_EQ(projectStack().count(), 1);
    EXPECT_EQ(projectStack().text(0), QStringLiteral("Configure outputs"));
}

TEST_F(ConfigureOutputsPagesTest, OutputPropertiesMirroringWithoutPatchAsksNothing)
{
    fill({dmx(0), dmx(1)});
    openSettings(1, ConfigureOutputsHelper::DmxPageId);
    OverlaySeen seen;
    answerNextOverlay(QStringLiteral("Cancel"), seen);
    QTest::mouseClick(form()->mirrorSwitch(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(seen.shown);
    EXPECT_TRUE(model()->value(ConfigureOutputsPropertyModel::MirrorDmx).toBool());
    QTest::mouseClick(form()->mirrorSwitch(), Qt::LeftButton);
    EXPECT_FALSE(model()->value(ConfigureOutputsPropertyModel::MirrorDmx).toBool());
    EXPECT_FALSE(seen.shown);
}

TEST_F(ConfigureOutputsPagesTest, OutputPropertiesMirroringRefusedByTheControllerKeepsDmx2)
{
    fill({dmx(0), dmx(1)});
    {
        // A controller model without mirroring.
        Archive::EditTransaction transaction(project->databaseId());
        Archive::ObjectPtr<Controller>::edit(0)->setKind(2);
        transaction.commit();
    }
    ASSERT_EQ(Archive::ConstObjectPtr<Controller>::find(0)->kind(), 2);
    openSettings(1, ConfigureOutputsHelper::DmxPageId);
    QTest::mouseClick(form()->mirrorSwitch(), Qt::LeftButton);
    EXPECT_FALSE(form()->mirrorSwitch()->isChecked());
    EXPECT_FALSE(model()->value(ConfigureOutputsPropertyModel::MirrorDmx).toBool());
    EXPECT_EQ(universes().size(), 2u);
    EXPECT_FALSE(helper->outputPropertiesPage()->undoManager()->canUndo());
}

TEST_F(ConfigureOutputsPagesTest, OutputPropertiesMirroringAsksWhileDmx2IsPatched)
{
    fill({dmx(0), dmx(1)});
    Archive::ObjectId dmx2 = Archive::INVALID_OBJECT;
    for (const auto& entry : universes())
        if (entry.second == dmx(1))
            dmx2 = entry.first;
    ASSERT_NE(dmx2, Archive::INVALID_OBJECT);
    patchUniverse(dmx2);
    openSettings(1, ConfigureOutputsHelper::DmxPageId);

    OverlaySeen refused;
    answerNextOverlay(QStringLiteral("Cancel"), refused);
    QTest::mouseClick(form()->mirrorSwitch(), Qt::LeftButton);
    ASSERT_TRUE(refused.shown);
    EXPECT_TRUE(refused.texts.contains(
        QStringLiteral("Mirroring DMX 1 on DMX 2 will remove the patch from DMX 2")));
    EXPECT_TRUE(refused.texts.contains(QStringLiteral("Are you sure?")));
    EXPECT_TRUE(refused.buttons.contains(QStringLiteral("Unpatch DMX 2")));
    EXPECT_FALSE(form()->mirrorSwitch()->isChecked());
    EXPECT_FALSE(model()->value(ConfigureOutputsPropertyModel::MirrorDmx).toBool());

    OverlaySeen accepted;
    answerNextOverlay(QStringLiteral("Unpatch DMX 2"), accepted);
    QTest::mouseClick(form()->mirrorSwitch(), Qt::LeftButton);
    ASSERT_TRUE(accepted.shown);
    EXPECT_TRUE(model()->value(ConfigureOutputsPropertyModel::MirrorDmx).toBool());
    EXPECT_TRUE(form()->mirrorSwitch()->isChecked());
}

TEST_F(ConfigureOutputsPagesTest, OutputPropertiesTitleAndGroupsFollowTheProtocol)
{
    const struct
    {
        int protocol;
        int pageId;
        const char* title;
        bool alternate, dmx, artNet, kinet, sacn;
    } cases[] = {
        {16, ConfigureOutputsHelper::SacnPageId, "sACN Settings", true, false, false, false, true},
        {1, ConfigureOutputsHelper::DmxPageId, "DMX Settings", false, true, false, false, false},
        {4, ConfigureOutputsHelper::ArtNetPageId, "Art-Net Settings", true, false, true, false,
         false},
    };
    for (const auto& c : cases) {
        openSettings(c.protocol, c.pageId);
        EXPECT_EQ(form()->titleLabel()->text(), QString::fromLatin1(c.title));
        EXPECT_EQ(form()->alternateIpSection()->isVisible(), c.alternate) << c.title;
        EXPECT_EQ(form()->dmxSection()->isVisible(), c.dmx) << c.title;
        EXPECT_EQ(form()->artNetSection()->isVisible(), c.artNet) << c.title;
        EXPECT_EQ(form()->kinetSection()->isVisible(), c.kinet) << c.title;
        EXPECT_EQ(form()->sacnSection()->isVisible(), c.sacn) << c.title;
        clickCancel();
        helper.reset();
    }
}

TEST_F(ConfigureOutputsPagesTest, OutputPropertiesHelpTextsNameTheController)
{
    openSettings(4, ConfigureOutputsHelper::ArtNetPageId);
    EXPECT_EQ(form()->broadcastInformation()->information(),
              QStringLiteral("When Art-Net broadcast is disabled, Tessaro Control must discover an "
                             "Art-Net receiver before sending DMX data."));
    EXPECT_EQ(form()->mirrorInformation()->information(),
              QStringLiteral("When mirroring is enabled, the same patch will be used for DMX 1 "
                             "and DMX 2."));
}

TEST_F(ConfigureOutputsPagesTest, OutputPropertiesAlternateOffHidesTheBoxAndLocksItsEditors)
{
    openSettings(4, ConfigureOutputsHelper::ArtNetPageId);
    ASSERT_FALSE(model()->value(ConfigureOutputsPropertyModel::UseAlternateIp).toBool());
    EXPECT_FALSE(form()->alternateIpEditors()->isVisible());
    EXPECT_FALSE(form()->ipEditor()->isEnabled());
    EXPECT_FALSE(form()->vlanBox()->isEnabled());
    QTest::mouseClick(form()->alternateIpSwitch(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form()->alternateIpEditors()->isVisible());
    EXPECT_TRUE(form()->vlanRow()->isVisible());
    EXPECT_TRUE(form()->ipEditor()->isEnabled());
    EXPECT_TRUE(form()->vlanBox()->isEnabled());
}

TEST_F(ConfigureOutputsPagesTest, OutputPropertiesRefreshRateWithoutOneSelectsNoSegment)
{
    openSettings(1, ConfigureOutputsHelper::DmxPageId);
    // The panel's own entry point for a value of the model: a controller without a rate.
    // Reached through a member pointer on the panel itself: the panel is no Probe, so a cast to
    // one would be undefined.
    struct Probe : ConfigureOutputsPropertyWidget
    {
        using ConfigureOutputsPropertyWidget::setEditorValue;
    };
    void (ConfigureOutputsPropertyWidget::*setEditorValue)(int, const QVariant&) =
        &Probe::setEditorValue;
    (form()->*setEditorValue)(ConfigureOutputsPropertyModel::RefreshRate,
                              QVariant::fromValue(DmxRefreshRate(255)));
    EXPECT_EQ(form()->refreshRateControl()->currentIndex(), -1);
}

TEST_F(ConfigureOutputsPagesTest, OutputPropertiesFocusGoesToTheFieldAtFault)
{
    openSettings(4, ConfigureOutputsHelper::ArtNetPageId);
    QTest::mouseClick(form()->alternateIpSwitch(), Qt::LeftButton);
    // The field that holds the focus, by the editor's field names; empty outside the editor.
    const auto focusedField = [this]() -> QString {
        for (QWidget* widget = helper->focusWidget(); widget; widget = widget->parentWidget()) {
            if (widget == form()->ipEditor())
                return QString();
            if (widget->objectName().endsWith(QLatin1String("Edit")))
                return widget->objectName();
        }
        return QStringLiteral("outside");
    };
    const struct
    {
        uint problems;
        const char* field;
    } cases[] = {{0x0c, "outside"},       {0x04, "subnetMaskEdit"}, {0x01, "ipAddressEdit"},
                 {0x02, "ipAddressEdit"}, {0x08, "ipAddressEdit"},  {0x10, "ipAddressEdit"},
                 {0x00, "outside"},       {0x03, "outside"}};
    for (const auto& c : cases) {
        form()->vlanBox()->setFocus();
        QCoreApplication::processEvents();
        form()->focusAddressProblem(c.problems);
        QCoreApplication::processEvents();
        EXPECT_EQ(focusedField().toStdString(), c.field) << c.problems;
    }
}

} // namespace

} // namespace ConfigureOutputsTest
