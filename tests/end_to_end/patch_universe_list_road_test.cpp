// The Patch tab's universe list in the program as main builds it, as a new user meets it: a new
// project whose controller's DMX and DALI lines show under "Local", then Art-Net universes 0/0/1
// and 0/0/11 and two sACN universes added as the configure-outputs helper adds them. The list,
// below the plan at the window's first size and so scrolling, shows every universe's whole name,
// so that 0/0/1 and 0/0/11 can be told apart; undo takes the universes away again.
#include "program_road.h"

#include "patch/patch_universe_item_delegate.h"
#include "patch/patch_universe_list_view.h"
#include "patch/patch_widget.h"

#include "widgets/card_style.h"
#include "widgets/tovik_gui.h"

#include "commands/add_universe_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/tovik_app_engine.h"

#include "model/universe.h"

#include <QScrollBar>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace PatchUniverseListRoadTesting {

using namespace EndToEnd;

TEST(PatchUniverseListRoad, EveryUniverseShowsItsWholeName)
{
    AppRun run({});
    ASSERT_TRUE(openNewProject(run));
    TovikAppEngine& engine = *run.app->engine();
    PatchWidget* patch = run.app->mainWindow()->findChild<PatchWidget*>();
    ASSERT_NE(patch, nullptr);
    clickContextTab(*run.app->mainWindow(), QStringLiteral("Patch"));
    settle();

    const std::vector<UniverseAddress> added{{OutputDriverType::ArtNet, 1},
                                             {OutputDriverType::ArtNet, 11},
                                             {OutputDriverType::Sacn, 0},
                                             {OutputDriverType::Sacn, 1}};
    auto add = std::make_unique<AddUniverseCommand>(engine, added);
    ASSERT_TRUE(engineUndoManager(engine)->push(add));
    settle(300);

    PatchUniverseListView* list = patch->universeList();
    const auto* delegate = dynamic_cast<const PatchUniverseItemDelegate*>(list->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const QAbstractItemModel* model = list->model();
    ASSERT_GE(model->rowCount(), 7);
    QStringList shown;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.rect = list->visualRect(index);
        option.state |= QStyle::State_Sibling;
        const CardStyle card = delegate->createItem(option, index);
        EXPECT_FALSE(card.titleElided())
            << card.title.toStdString() << " cut in a row of " << option.rect.width() << " pixels";
        shown << card.title;
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("0/0/1 (1)"))) << shown.join(", ").toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("0/0/11 (11)"))) << shown.join(", ").toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("DMX 1"))) << shown.join(", ").toStdString();

    engineUndoManager(engine)->projectStack().undo();
    settle(300);
    EXPECT_LT(model->rowCount(), 7);
}

} // namespace PatchUniverseListRoadTesting
