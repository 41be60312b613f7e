// The read-only combo box, the progress bar that keeps its size, the application's disclosure
// button and the recent-file menu.
#include "widgets/read_only_combo_box.h"
#include "widgets/recent_file_menu.h"
#include "widgets/tovik_progress_bar.h"
#include "widgets/tovik_progressive_disclosure_button.h"
#include "zelkor_core/recent_files.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

namespace small_controls_test {

// A page that counts the wheel events reaching it.
class WheelCountingPage : public QWidget
{
public:
    int wheels = 0;

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        ++wheels;
        event->accept();
    }
};

TEST(ReadOnlyComboBoxTest, ClicksKeysAndWheelChangeNothingAndWheelReachesTheParent)
{
    WheelCountingPage page;
    auto* layout = new QVBoxLayout(&page);
    auto* combo = new ReadOnlyComboBox;
    combo->addItems({"Red", "Green", "Blue"});
    combo->setCurrentIndex(1);
    layout->addWidget(combo);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, combo->rect().center());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Space, Qt::Key_F4, Qt::Key_B})
        QTest::keyClick(combo, key);
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(combo->currentIndex(), 1);

    const QPoint centre = combo->rect().center();
    QWheelEvent wheel(centre, combo->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Only a wheel event from the window system travels on to the parent.
    // (sendEvent would clear the mark), as the window system delivers it.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(combo, &wheel);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(page.wheels, 1);

    combo->showPopup();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST(ReadOnlyComboBoxTest, TabSkipsIt)
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* before = new QLineEdit;
    auto* combo = new ReadOnlyComboBox;
    auto* after = new QLineEdit;
    layout->addWidget(before);
    layout->addWidget(combo);
    layout->addWidget(after);
    EXPECT_EQ(combo->focusPolicy(), Qt::NoFocus);
    page.show();
    QApplication::setActiveWindow(&page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
}

TEST(ReadOnlyComboBoxTest, ChangingTheItemInCodeRepaintsTheLabel)
{
    ReadOnlyComboBox combo;
    combo.addItems({"I", "WWWWWW"});
    combo.resize(200, 30);
    QPalette palette = combo.palette();
    // The label is drawn in Text, or in the style's own label role.
    palette.setColor(QPalette::Text, Qt::red);
    palette.setColor(QPalette::ButtonText, Qt::red);
    combo.setPalette(palette);
    auto redInk = [&combo] {
        QImage image(combo.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        combo.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += (c.alpha() > 128 && c.red() > 128 && c.green() < 64) ? 1 : 0;
            }
        }
        return count;
    };
    const int narrow = redInk();
    combo.setCurrentIndex(1);
    EXPECT_GT(redInk(), narrow);
}

TEST(TovikProgressBarTest, KeepsItsPreferredSizeInATightLayout)
{
    QWidget page;
    auto* layout = new QHBoxLayout(&page);
    auto* bar = new TovikProgressBar;
    layout->addWidget(bar);
    EXPECT_EQ(bar->minimumSizeHint(), bar->sizeHint());
    page.resize(5, 5);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_GE(bar->width(), bar->sizeHint().width());
    EXPECT_GE(bar->height(), bar->sizeHint().height());
}

TEST(TovikProgressiveDisclosureButtonTest, TextTakesTheLinkColourOnlyWithFocus)
{
    TovikProgressiveDisclosureButton button;
    button.setText("More options");
    QPalette palette = button.palette();
    palette.setColor(QPalette::All, QPalette::Link, Qt::red);
    button.setPalette(palette);
    button.resize(button.sizeHint());
    auto hasRed = [&button] {
        QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = button.height(); x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() > 128 && c.red() > 160 && c.green() < 64 && c.blue() < 64)
                    return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(hasRed());
    button.show();
    QApplication::setActiveWindow(&button);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&button));
    button.setFocus();
    ASSERT_TRUE(button.hasFocus());
    EXPECT_TRUE(hasRed());
    button.setEnabled(false);
    EXPECT_FALSE(hasRed());
}

// Counts the tool-button panels a style draws.
class PanelCountingStyle : public QProxyStyle
{
public:
    PanelCountingStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_PanelButtonTool)
            ++panels;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    mutable int panels = 0;
};

TEST(TovikProgressiveDisclosureButtonTest, ToolButtonPanelOnlyUnderTheMouse)
{
    PanelCountingStyle style;
    TovikProgressiveDisclosureButton button;
    button.setStyle(&style);
    button.setText("More options");
    button.resize(button.sizeHint());
    QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
    button.render(&image);
    EXPECT_EQ(style.panels, 0);
    button.setAttribute(Qt::WA_Hover);
    button.setAttribute(Qt::WA_UnderMouse);
    button.render(&image);
    EXPECT_EQ(style.panels, 1);
}

TEST(RecentFileMenuTest, EmptyListDisablesTheMenuAndAFileEnablesIt)
{
    RecentFiles files(5);
    RecentFileMenu menu(&files);
    EXPECT_FALSE(menu.isEnabled());
    EXPECT_TRUE(menu.actions().isEmpty());
    files.add("/nonexistent/projects/hall.tsr");
    EXPECT_TRUE(menu.isEnabled());
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions()[0]->text(), "hall.tsr");
    files.clear();
    EXPECT_FALSE(menu.isEnabled());
}

TEST(RecentFileMenuTest, SameNamesShowDistinctToolTipsAndReportTheirOwnPaths)
{
    RecentFiles files(5);
    files.add("/nonexistent/a/stage.tsr");
    files.add("/nonexistent/b/stage.tsr");
    RecentFileMenu menu(&files);
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 2);
    // Most recent first.
    EXPECT_EQ(actions[0]->text(), "stage.tsr");
    EXPECT_EQ(actions[1]->text(), "stage.tsr");
    EXPECT_EQ(actions[0]->toolTip(), "/nonexistent/b/stage.tsr");
    EXPECT_EQ(actions[1]->toolTip(), "/nonexistent/a/stage.tsr");

    QSignalSpy chosen(&menu, qOverload<const QString&>(&RecentFileMenu::triggered));
    actions[1]->trigger();
    actions[0]->trigger();
    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen.at(0).at(0).toString(), "/nonexistent/a/stage.tsr");
    EXPECT_EQ(chosen.at(1).at(0).toString(), "/nonexistent/b/stage.tsr");
}

TEST(RecentFileMenuTest, AnEntryThatReordersTheListStaysAliveWhileItsChoiceIsReported)
{
    RecentFiles files(5);
    files.add("/nonexistent/a/stage.tsr");
    files.add("/nonexistent/b/hall.tsr");
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* menuBar = new QMenuBar;
    layout->setMenuBar(menuBar);
    auto* menu = new RecentFileMenu(&files, &window);
    menu->setTitle("Recent");
    menuBar->addMenu(menu);
    // Opening the chosen project moves it to the front of the list, which rebuilds the menu.
    QObject::connect(menu, qOverload<const QString&>(&RecentFileMenu::triggered), &files,
                     [&files](const QString& path) { files.add(path); });
    ASSERT_EQ(menu->actions().size(), 2);
    QAction* chosen = menu->actions()[1];
    QPointer<QAction> guard(chosen);
    int reported = 0;
    bool alive = false;
    QObject::connect(menuBar, &QMenuBar::triggered, &window, [&](QAction* action) {
        ++reported;
        alive = !guard.isNull() && action == guard.data();
    });
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(menuBar, Qt::LeftButton, Qt::NoModifier,
                      menuBar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(chosen).center());
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(alive);
    ASSERT_EQ(files.count(), 2);
    EXPECT_EQ(files.at(0), "/nonexistent/a/stage.tsr");
    const QList<QAction*> rebuilt = menu->actions();
    ASSERT_EQ(rebuilt.size(), 2);
    EXPECT_EQ(rebuilt[0]->toolTip(), "/nonexistent/a/stage.tsr");
    EXPECT_EQ(rebuilt[1]->toolTip(), "/nonexistent/b/hall.tsr");
    // The old entries go once control is back in the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

} // namespace small_controls_test
