// The developer widget gallery: opened from "Style Helper" in developer mode, every page shown in
// the dark and the light theme, and the live demonstrations (the size row, red backgrounds, the
// card actions, the progress bars, the overlays' results) driven with real events.
#include "app_run.h"

#include "widgets/gallery/card_test_item_delegate.h"
#include "widgets/gallery/style_helper.h"
#include "widgets/gallery/style_helper_page.h"
#include "widgets/gallery/test_non_blocking_overlay_dialog.h"

#include "widgets/main_window_engine_services.h"
#include "widgets/style_engine_services.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_message_overlay_dialog.h"
#include "widgets/tovik_progress_bar.h"
#include "widgets/tovik_segmented_control.h"
#include "widgets/util/helper/helper_menu_page.h"

#include "commands/undo_engine_services.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"

#include "support/event_wait.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

class StyleHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerStyleEngineServices();
        registerUndoEngineServices();
        registerMainWindowEngineService();
        run = std::make_unique<AppRun>(QStringList{QStringLiteral("--developer")});
        ASSERT_TRUE(run->waitForLaunch());
    }
    void TearDown() override
    {
        // The next test of the program starts in the default theme.
        setTheme("dark");
        run.reset();
        TovikGui::setDeveloperMode(false);
        EngineServiceFactories::clearAll();
    }
    TovikAppEngine& engine() { return *run->app->engine(); }
    void setTheme(const char* name)
    {
        engine().preferences().setValue(TovikPreferences::Theme, QString::fromLatin1(name));
        QCoreApplication::processEvents();
    }

    std::unique_ptr<AppRun> run;
};

// Clicks a button of the overlay once it shows.
void clickWhenShown(TovikMessageOverlayDialog* overlay, const QString& text)
{
    auto* poll = new QTimer(overlay);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, overlay, text] {
        if (!overlay->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        for (QPushButton* button : overlay->findChildren<QPushButton*>())
            if (button->text() == text) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        QTest::keyClick(overlay, Qt::Key_Escape);
    });
    poll->start();
}

// A check box takes clicks on its indicator and text only: clicked near its left end.
void clickBox(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

} // namespace

TEST_F(StyleHelperTest, TheToolBarActionOpensTheGalleryAndCloseEndsIt)
{
    TovikGui* window = run->app->mainWindow();
    ASSERT_NE(window, nullptr);
    QAction* action = window->styleHelperAction();
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isEnabled());
    EXPECT_TRUE(action->toolTip().isEmpty() || action->toolTip() == action->text());
    StyleHelper* seen = nullptr;
    QString title;
    // Polled, since the gallery shows only once its handler runs it (over the main window).
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::allWidgets())
            if (auto* gallery = qobject_cast<StyleHelper*>(top); gallery && gallery->isVisible()) {
                poll.stop();
                seen = gallery;
                title = gallery->title();
                QTest::mouseClick(gallery->finishButton(), Qt::LeftButton);
                return;
            }
    });
    poll.start();
    action->trigger();
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(title, QStringLiteral("Widget Gallery"));
}

TEST_F(StyleHelperTest, EveryPageShowsInBothThemes)
{
    for (const char* theme : {"dark", "light"}) {
        SCOPED_TRACE(theme);
        setTheme(theme);
        StyleHelper gallery(nullptr);
        gallery.open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&gallery));
        auto* menu = dynamic_cast<HelperMenuPage*>(gallery.getCurrentPage());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->optionCount(), 7);
        EXPECT_EQ(gallery.finishButton()->text(), QStringLiteral("Close"));
        const QStringList titles = {"Buttons",    "Input Widgets", "Item Views", "Bar Widgets",
                                    "Containers", "Walkthrough",   "Overlays"};
        for (int id = StyleHelper::ButtonsPage; id <= StyleHelper::OverlaysPage; ++id) {
            QTest::mouseClick(menu->optionButton(id), Qt::LeftButton);
            StyleHelperPage* page = gallery.demoPage(id);
            ASSERT_EQ(gallery.getCurrentPage(), page) << id;
            EXPECT_TRUE(page->isVisible());
            QStringList labels;
            for (QLabel* label : page->findChildren<QLabel*>())
                labels << label->text();
            EXPECT_TRUE(labels.contains(titles[id - 1])) << labels.join('|').toStdString();
            EXPECT_TRUE(gallery.backButton()->isVisible());
            QTest::mouseClick(gallery.backButton(), Qt::LeftButton);
            ASSERT_EQ(gallery.getCurrentPage(), menu);
        }
        // The icon segments got icons of the theme.
        EXPECT_FALSE(gallery.iconSegments()->segmentList().at(0).icon.isNull());
        gallery.reject();
    }
}

TEST_F(StyleHelperTest, TheSizeRowAndTheRedBackgroundsFollowTheDemoWidgets)
{
    StyleHelper gallery(nullptr);
    gallery.open();
    gallery.showPage(StyleHelper::ButtonsPage);
    StyleHelperPage* page = gallery.demoPage(StyleHelper::ButtonsPage);
    ASSERT_FALSE(page->demoWidgets().empty());
    QWidget* demo = page->demoWidgets().front();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(demo, &enter);
    EXPECT_EQ(page->sizeLabel()->text(),
              QString::number(demo->width()) + 'x' + QString::number(demo->height()));
    // A section label is plain: entering it leaves the row.
    const QString before = page->sizeLabel()->text();
    for (QLabel* label : page->contentWidget()->findChildren<QLabel*>())
        if (label->text() == QStringLiteral("Push buttons"))
            QApplication::sendEvent(label, &enter);
    EXPECT_EQ(page->sizeLabel()->text(), before);

    ASSERT_TRUE(eventsUntil([&] { return page->autoFillBox()->isVisible(); }))
        << page->isVisible() << gallery.isVisible();
    clickBox(page->autoFillBox());
    ASSERT_TRUE(page->autoFillBox()->isChecked()) << page->autoFillBox()->geometry().width();
    for (QWidget* widget : page->demoWidgets()) {
        EXPECT_TRUE(widget->autoFillBackground());
        EXPECT_EQ(widget->palette().brush(QPalette::Active, QPalette::Window).color(),
                  QColor(Qt::red));
    }
    clickBox(page->autoFillBox());
    for (QWidget* widget : page->demoWidgets()) {
        EXPECT_FALSE(widget->autoFillBackground());
        EXPECT_EQ(widget->backgroundRole(), page->backgroundRole());
    }
    // The other pages keep their own box.
    EXPECT_FALSE(gallery.demoPage(StyleHelper::InputsPage)->autoFillBox()->isChecked());
}

TEST_F(StyleHelperTest, CardActionsFlipTheFirstAndLeaveTheOthers)
{
    StyleHelper gallery(nullptr);
    gallery.resize(900, 700);
    gallery.open();
    gallery.showPage(StyleHelper::ItemViewsPage);
    StyleHelperPage* page = gallery.demoPage(StyleHelper::ItemViewsPage);
    QCheckBox* actions = nullptr;
    QCheckBox* enabled = nullptr;
    for (QCheckBox* box : page->findChildren<QCheckBox*>()) {
        if (box->text() == QStringLiteral("Show Actions"))
            actions = box;
        if (box->text() == QStringLiteral("Enabled"))
            enabled = box;
    }
    ASSERT_TRUE(actions && enabled);
    clickBox(actions);
    QListView* list = gallery.listView();
    ASSERT_TRUE(eventsUntil([&] { return list->isVisible() && list->visualRect(list->model()->index(0, 0)).isValid(); }));
    const QModelIndex first = gallery.listModel()->index(0, 0);
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualRect(first);
    option.state |= QStyle::State_Enabled;
    const CardStyle card = gallery.cardDelegate()->createItem(option, first);
    ASSERT_EQ(card.actions.size(), 3u);
    const auto centreOf = [&](quint32 id) {
        for (int x = card.rect.left(); x < card.rect.right(); ++x)
            for (int y = card.rect.top(); y < card.rect.bottom(); y += 2)
                if (card.actionAt(QPointF(x, y)).first == id)
                    return card.actionAt(QPointF(x, y)).second.center().toPoint();
        return QPoint(-1, -1);
    };
    const QPoint add = centreOf(0), edit = centreOf(1), remove = centreOf(2);
    ASSERT_NE(add, QPoint(-1, -1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, add);
    EXPECT_TRUE(first.data(CardTestItemDelegate::OnRole).toBool());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, edit);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, remove);
    EXPECT_TRUE(first.data(CardTestItemDelegate::OnRole).toBool());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, add);
    EXPECT_FALSE(first.data(CardTestItemDelegate::OnRole).toBool());
    EXPECT_EQ(card.actions[2].state, QStyle::State_None);

    // Unchecking "Enabled" disables the list's items only.
    clickBox(enabled);
    EXPECT_FALSE(gallery.listModel()->item(0)->isEnabled());
    EXPECT_TRUE(gallery.treeModel()->item(0)->isEnabled());
}

TEST_F(StyleHelperTest, DecorationsProgressAndTheTreeChain)
{
    StyleHelper gallery(nullptr);
    ASSERT_EQ(gallery.listItems().size(), 10);
    EXPECT_TRUE(gallery.listItems()[0]->data(Qt::DecorationRole).isNull());
    const QVariant before = gallery.listItems()[1]->data(Qt::DecorationRole);
    EXPECT_FALSE(before.isNull());
    gallery.refreshDecorations();
    EXPECT_TRUE(gallery.listItems()[0]->data(Qt::DecorationRole).isNull());
    EXPECT_TRUE(gallery.treeItems()[0]->data(Qt::DecorationRole).isNull());
    EXPECT_FALSE(gallery.treeItems()[9]->data(Qt::DecorationRole).isNull());
    // Ten levels deep, each text longer than its parent's.
    EXPECT_EQ(gallery.treeModel()->rowCount(), 1);
    for (int i = 1; i < 10; ++i) {
        EXPECT_EQ(gallery.treeItems()[i]->parent(), gallery.treeItems()[i - 1]);
        EXPECT_GT(gallery.treeItems()[i]->text().size(), gallery.treeItems()[i - 1]->text().size());
    }
    EXPECT_TRUE(gallery.listItems()[0]->data(Qt::UserRole).toString().endsWith(
        QStringLiteral("\n(with an optional extra line)")));

    const QList<TovikProgressBar*>& bars = gallery.progressBars();
    ASSERT_EQ(bars.size(), 3);
    EXPECT_EQ(bars[2]->maximum(), 0);
    EXPECT_TRUE(eventsUntil([&] { return bars[0]->value() > 3; }));
    EXPECT_EQ(bars[0]->value(), bars[1]->value());
    EXPECT_LT(bars[0]->value(), 500);
}

TEST_F(StyleHelperTest, OverlaysReportTheirResults)
{
    StyleHelper gallery(nullptr);
    gallery.resize(900, 700);
    gallery.open();
    gallery.showPage(StyleHelper::OverlaysPage);
    StyleHelperPage* page = gallery.demoPage(StyleHelper::OverlaysPage);
    const auto button = [&](const QString& text) -> QPushButton* {
        for (QPushButton* candidate : page->findChildren<QPushButton*>())
            if (candidate->text() == text)
                return candidate;
        return nullptr;
    };
    EXPECT_EQ(gallery.messageBoxResult()->text(), QStringLiteral("Message box not shown yet"));
    const struct
    {
        const char* click;
        const char* result;
    } blocking[] = {{"&Yes", "Yes"}, {"&No", "No"}, {"", "Cancel"}};
    for (const auto& row : blocking) {
        clickWhenShown(gallery.messageBox(), QString::fromLatin1(row.click));
        QTest::mouseClick(button(QStringLiteral("Show blocking message box")), Qt::LeftButton);
        EXPECT_EQ(gallery.messageBoxResult()->text(), QString::fromLatin1(row.result)) << row.click;
    }
    const struct
    {
        const char* click;
        const char* result;
    } custom[] = {{"1", "1"}, {"2", "Custom button pressed: 2"}, {"", "Standard button pressed"}};
    for (const auto& row : custom) {
        clickWhenShown(gallery.customMessageBox(), QString::fromLatin1(row.click));
        QTest::mouseClick(button(QStringLiteral("Show blocking custom message box")),
                          Qt::LeftButton);
        EXPECT_EQ(gallery.customMessageBoxResult()->text(), QString::fromLatin1(row.result))
            << row.click;
    }

    QTest::mouseClick(button(QStringLiteral("Show non-blocking overlay dialog")), Qt::LeftButton);
    EXPECT_TRUE(gallery.nonBlockingDialog()->isVisible());
    for (QPushButton* accept : gallery.nonBlockingDialog()->findChildren<QPushButton*>())
        if (accept->text() == QStringLiteral("Accept"))
            QTest::mouseClick(accept, Qt::LeftButton);
    EXPECT_FALSE(gallery.nonBlockingDialog()->isVisible());

    // The future's dialog goes by itself after three seconds.
    QTest::mouseClick(button(QStringLiteral("Show non-blocking overlay dialog for future")),
                      Qt::LeftButton);
    const auto futureDialogs = [&] {
        int shown = 0;
        for (auto* dialog : gallery.findChildren<TestNonBlockingOverlayDialog*>())
            shown += dialog != gallery.nonBlockingDialog() && dialog->isVisible();
        return shown;
    };
    EXPECT_EQ(futureDialogs(), 1);
    EXPECT_TRUE(eventsUntil([&] { return futureDialogs() == 0; }, 20000));
}
