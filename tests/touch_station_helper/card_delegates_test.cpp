// The card delegates of the touch station configuration: the project page cards with their
// settings button under real mouse events, the space and group rows of the fixture page tree
// with their strips and detail lines, and the tag set cards with their colours.
#include "touch_config_widget_support.h"
#include "touch_station_project.h"

#include "helpers/touch_station/fixture_page_model.h"
#include "helpers/touch_station/project_page_card_delegate.h"
#include "helpers/touch_station/project_page_templates_model.h"
#include "helpers/touch_station/space_item_delegate.h"
#include "helpers/touch_station/tag_set_item_delegate.h"

#include "model/interface/page_meta_types.h"

#include "appengine/selection_engine_services.h"
#include "appengine/space_group_cache.h"
#include "appengine/space_meta_data.h"
#include "appengine/tovik_app_engine.h"

#include "widgets/tag_set_delegate.h"

#include <QApplication>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace TouchConfigTest;
using namespace TouchStationTest;
using PageType = Touch::PageTemplateType;

// The project page list as the selection page shows it, drawn by the card delegate.
class ProjectPageCards : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.setModel(&pages);
        view.setItemDelegate(&delegate);
        view.resize(400, 500);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        setChecked(PageType::Welcome, true);
    }

    void setChecked(PageType type, bool checked)
    {
        pages.setData(pages.indexOfPageType(type), checked ? Qt::Checked : Qt::Unchecked,
                      Qt::CheckStateRole);
    }

    QPoint buttonOf(PageType type) const
    {
        return actionPoint(view, delegate, pages.indexOfPageType(type));
    }

    ProjectPageTemplatesModel pages;
    ProjectPageCardDelegate delegate;
    OpenListView view;
};

TEST_F(ProjectPageCards, ASettingsPressReportsThePageOnceAndKeepsTheCheck)
{
    QSignalSpy settings(&delegate, &ProjectPageCardDelegate::settingsClicked);
    const QPoint button = buttonOf(PageType::Welcome);
    ASSERT_FALSE(button.isNull()) << "a checked Welcome card has a settings button";
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, button);
    ASSERT_EQ(settings.count(), 1);
    EXPECT_EQ(settings.at(0).at(0).value<PageType>(), PageType::Welcome);
    EXPECT_EQ(int(settings.at(0).at(0).value<PageType>()), 203);
    EXPECT_TRUE(pages.isPageChecked(PageType::Welcome));

    // Elsewhere on the card: the check toggles, nothing is reported.
    const QRect card = view.visualRect(pages.indexOfPageType(PageType::Welcome));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, card.center() - QPoint(80, 0));
    EXPECT_EQ(settings.count(), 1);
    EXPECT_FALSE(pages.isPageChecked(PageType::Welcome));
    // Unchecked: no button any more.
    EXPECT_TRUE(buttonOf(PageType::Welcome).isNull());
}

TEST_F(ProjectPageCards, OnlyCheckedTagsAndWelcomeCardsHaveAButton)
{
    for (const PageType type : {PageType::Tags, PageType::Spaces, PageType::Schedule})
        setChecked(type, true);
    EXPECT_FALSE(buttonOf(PageType::Tags).isNull());
    EXPECT_FALSE(buttonOf(PageType::Welcome).isNull());
    EXPECT_TRUE(buttonOf(PageType::Spaces).isNull());
    EXPECT_TRUE(buttonOf(PageType::Schedule).isNull());
    setChecked(PageType::Tags, false);
    EXPECT_TRUE(buttonOf(PageType::Tags).isNull());

    // Groups never; a row whose type does not convert counts as type 0 and has none either.
    QStandardItemModel other;
    for (const QVariant& type : {QVariant::fromValue(PageType::Groups), QVariant(QString("x")),
                                 QVariant::fromValue(PageType::Welcome)}) {
        auto* item = new QStandardItem(QStringLiteral("Page"));
        item->setData(type, Qt::UserRole + 1);
        item->setData(Qt::Checked, Qt::CheckStateRole);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        other.appendRow(item);
    }
    view.setModel(&other);
    EXPECT_TRUE(actionPoint(view, delegate, other.index(0, 0)).isNull());
    EXPECT_TRUE(actionPoint(view, delegate, other.index(1, 0)).isNull());
    EXPECT_FALSE(actionPoint(view, delegate, other.index(2, 0)).isNull());
    view.setModel(&pages);
}

TEST_F(ProjectPageCards, ARightPressOnTheButtonFallsThroughAndToggles)
{
    QSignalSpy settings(&delegate, &ProjectPageCardDelegate::settingsClicked);
    const QPoint button = buttonOf(PageType::Welcome);
    const QModelIndex welcome = pages.indexOfPageType(PageType::Welcome);
    QMouseEvent right(QEvent::MouseButtonPress, button, Qt::RightButton, Qt::RightButton, {});
    EXPECT_FALSE(delegate.editorEvent(&right, &pages, view.itemOption(welcome), welcome));
    EXPECT_EQ(settings.count(), 0);
    EXPECT_TRUE(pages.isPageChecked(PageType::Welcome)) << "the check toggle ignores it";
}

TEST_F(ProjectPageCards, MovesOverTheButtonAreConsumedElsewhereNot)
{
    const QModelIndex welcome = pages.indexOfPageType(PageType::Welcome);
    const QStyleOptionViewItem option = view.itemOption(welcome);
    QMouseEvent over(QEvent::MouseMove, buttonOf(PageType::Welcome), Qt::NoButton, Qt::NoButton,
                     {});
    EXPECT_TRUE(delegate.editorEvent(&over, &pages, option, welcome));
    QMouseEvent beside(QEvent::MouseMove, option.rect.center() - QPoint(80, 0), Qt::NoButton,
                       Qt::NoButton, {});
    EXPECT_FALSE(delegate.editorEvent(&beside, &pages, option, welcome));
    // A release over the button is consumed as well, and a key goes to the check toggle.
    QMouseEvent release(QEvent::MouseButtonRelease, buttonOf(PageType::Welcome), Qt::LeftButton,
                        Qt::NoButton, {});
    EXPECT_TRUE(delegate.editorEvent(&release, &pages, option, welcome));
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    EXPECT_FALSE(delegate.editorEvent(&space, &pages, option, welcome));
    EXPECT_FALSE(pages.isPageChecked(PageType::Welcome));
}

// A card delegate whose one action is disabled: presses and releases on it are swallowed.
class DisabledActionDelegate : public ProjectPageCardDelegate
{
public:
    int hooks = 0;

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override
    {
        ProjectPageCardDelegate::initItem(item, index);
        for (CardAction& action : item.actions)
            action.state &= ~QStyle::State_Enabled;
    }
    bool onSettingsPressed(quint32 id, const QModelIndex& index) override
    {
        ++hooks;
        return ProjectPageCardDelegate::onSettingsPressed(id, index);
    }
    bool actionClicked(quint32, const QModelIndex&) override
    {
        ++hooks;
        return true;
    }
};

TEST_F(ProjectPageCards, ADisabledActionSwallowsPressAndReleaseWithoutAHook)
{
    DisabledActionDelegate disabled;
    view.setItemDelegate(&disabled);
    QSignalSpy settings(&disabled, &ProjectPageCardDelegate::settingsClicked);
    const QPoint button = actionPoint(view, disabled, pages.indexOfPageType(PageType::Welcome));
    ASSERT_FALSE(button.isNull());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, button);
    EXPECT_EQ(disabled.hooks, 0);
    EXPECT_EQ(settings.count(), 0);
    EXPECT_TRUE(pages.isPageChecked(PageType::Welcome)) << "swallowed, not toggled";
    view.setItemDelegate(&delegate);
}

// The fixture page tree's rows and the tag set cards over a project: the project space with the
// lobby (red) and its group, and the tag sets "Moods" (blue), "Clear" (transparent).
class TouchConfigDelegates : public TouchStationProject
{
protected:
    void SetUp() override
    {
        TouchStationProject::SetUp();
        Touch::registerPageMetaTypes();
        projectSpace = addSpace(none, 0);
        lobby = addSpace(projectSpace, 1, QStringLiteral("Lobby"));
        edit([&] { Archive::editObject<Space>(lobby)->setColour(QColor(200, 20, 20).rgba()); });
        lobbyGroup = addGroup(lobby, 1, QStringLiteral("Downlights"));
        edit(
            [&] { Archive::editObject<Group>(lobbyGroup)->setColour(QColor(20, 200, 20).rgba()); });
        moods = addTagSet(1, QStringLiteral("Moods"));
        edit([&] { Archive::editObject<TagSet>(moods)->setColour(0xFF1020E0u); });
        clear = addTagSet(2, QStringLiteral("Clear"));
        edit([&] { Archive::editObject<TagSet>(clear)->setColour(0u); });
        activateWithThemes();
    }

    // A tree row with the key, the template set and the names of the templates.
    void addRow(const QVariant& key, const Touch::PageTemplateTypes& types, const QString& names)
    {
        auto* item = new QStandardItem(QStringLiteral("Row %1").arg(rows.rowCount()));
        item->setData(key, FixturePageModel::KeyRole);
        item->setData(QVariant::fromValue(types), FixturePageModel::TemplatesRole);
        item->setData(names, FixturePageModel::TemplateNamesRole);
        rows.appendRow(item);
    }

    CardStyle cardOf(const AbstractTovikItemDelegate& delegate, int row) const
    {
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 300, 70);
        option.state = QStyle::State_Enabled;
        option.palette = QApplication::palette();
        return delegate.createItem(option, rows.index(row, 0));
    }

    QStandardItemModel rows;
    std::uint32_t projectSpace = none, lobby = none, lobbyGroup = none, moods = none, clear = none;
};

bool sameBrush(const QBrush& a, const QBrush& b)
{
    return a.style() == b.style() && a.color() == b.color() &&
           a.texture().toImage() == b.texture().toImage();
}

TEST_F(TouchConfigDelegates, SpaceAndGroupRowsTakeTheirColoursAndShowTheirPages)
{
    SpaceItemDelegate delegate(engineSpaceMetaData(*engine), engine->spaceGroupCache());
    delegate.detailRole = FixturePageModel::TemplateNamesRole;
    delegate.itemTemplate.options |= CardStyle::ShowDetailedText;
    EXPECT_TRUE(delegate.itemTemplate.options & CardStyle::ShowLeftColourTag);
    addRow(QVariant::fromValue(spaceKey(lobby)), {PageType::SceneRecall}, "Scene Recall");
    addRow(QVariant::fromValue(groupKey(lobbyGroup)), {}, "");
    addRow(QVariant(QStringLiteral("no key")), {}, "");
    addRow(QVariant(QStringLiteral("no key")), {PageType::ColourOverride}, "Colour");
    addRow(QVariant::fromValue(Touch::FixturePageKey(7, 3)), {PageType::SceneRecall}, "x");

    const CardStyle space = cardOf(delegate, 0);
    EXPECT_EQ(space.leftTagBrush.style(), Qt::SolidPattern);
    EXPECT_EQ(space.leftTagBrush.color(), engineSpaceMetaData(*engine)->colour(lobby));
    EXPECT_TRUE(space.options & CardStyle::ShowDetailedText);
    EXPECT_EQ(space.detail, QStringLiteral("Scene Recall"));

    const CardStyle group = cardOf(delegate, 1);
    EXPECT_TRUE(sameBrush(
        group.leftTagBrush,
        engine->spaceGroupCache().stripedBrush(lobbyGroup, group.palette, group.devicePixelRatio)));
    EXPECT_FALSE(group.options & CardStyle::ShowDetailedText) << "no pages, no detail line";

    // A key that does not convert: space -1, whose colour is invalid: no strip colour.
    const CardStyle unknown = cardOf(delegate, 2);
    EXPECT_EQ(unknown.leftTagBrush.style(), Qt::NoBrush);
    EXPECT_FALSE(unknown.options & CardStyle::ShowDetailedText);
    EXPECT_TRUE(cardOf(delegate, 3).options & CardStyle::ShowDetailedText)
        << "a non-empty page set still shows the detail line";
    EXPECT_EQ(cardOf(delegate, 4).leftTagBrush.style(), Qt::NoBrush) << "an unknown kind";

    // Without the detail flag in the template, a row with pages still shows them.
    SpaceItemDelegate plain(engineSpaceMetaData(*engine), engine->spaceGroupCache());
    plain.detailRole = FixturePageModel::TemplateNamesRole;
    EXPECT_EQ(cardOf(plain, 0).detail, QStringLiteral("Scene Recall"));
    EXPECT_TRUE(cardOf(plain, 0).options & CardStyle::ShowDetailedText);
}

TEST_F(TouchConfigDelegates, TagSetCardsAreStripedInTheirColours)
{
    TagSetItemDelegate delegate;
    for (const QVariant& id : {QVariant(moods), QVariant(clear), QVariant(4000u),
                               QVariant(QStringLiteral("Moods")), QVariant(-1)}) {
        auto* item = new QStandardItem(QStringLiteral("Set"));
        item->setData(id, Qt::UserRole);
        item->setData(Qt::Checked, Qt::CheckStateRole);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        rows.appendRow(item);
    }
    // No role: no colouring at all.
    EXPECT_FALSE(cardOf(delegate, 0).options & CardStyle::ShowLeftColourTag);
    delegate.tagSetIdRole = Qt::UserRole;
    const CardStyle blue = cardOf(delegate, 0);
    EXPECT_TRUE(blue.options & CardStyle::ShowLeftColourTag);
    EXPECT_EQ(blue.leftTagBrush.color(), QColor::fromRgba(0xFF1020E0u));
    EXPECT_TRUE(blue.state & QStyle::State_On) << "the check mark of the checked base";
    const CardStyle transparent = cardOf(delegate, 1);
    EXPECT_EQ(transparent.leftTagBrush.color(),
              QPalette().color(QPalette::Current, QPalette::AlternateBase));
    EXPECT_EQ(tagSetStripBrush(0).color(), transparent.leftTagBrush.color());
    // An id without a tag set and values that are no id: no strip.
    for (int row = 2; row < 5; ++row)
        EXPECT_FALSE(cardOf(delegate, row).options & CardStyle::ShowLeftColourTag) << row;
}

} // namespace
