// The helper dialog: registry, history, navigation and its vetoes, the button display, keys,
// the parent window's close request, checkpoints and the message overlays, driven by real clicks
// and keys where the user would use them.
#include "support/helper_overlays.h"
#include "widgets/theme_resources.h"
#include "widgets/tovik_message_overlay_dialog.h"
#include "widgets/tovik_style.h"
#include "widgets/util/helper/helper_checkpoint_widget.h"
#include "widgets/util/helper/helper_checkpoints.h"
#include "widgets/util/helper/helper_module.h"
#include "widgets/util/helper/helper_page.h"
#include "widgets/util/helper/helper_widget.h"
#include "widgets/util/helper/show_helper_event.h"
#include "zelkor_widgets/center_layout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QtTest/qtestspontaneevent.h>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace helper_widget_test {

// A page that records how it is entered and left and may refuse to be left.
class ProbePage : public HelperPage
{
public:
    explicit ProbePage(QWidget* helper) : HelperPage(helper) {}

    bool isValid() const override { return valid; }
    bool handlesBack() const override { return ownBack; }
    void back() override { ++ownBackCount; }
    void enter() override { ++enterCount; }
    bool leave(HelperLeaveReason reason) override
    {
        reasons.push_back(reason);
        if (onLeave)
            onLeave();
        return allowLeave;
    }
    HelperNavigationMask defaultNavigation() const override { return defaults; }
    void setValid(bool value)
    {
        valid = value;
        emit validityChanged();
    }

    bool valid = true;
    bool allowLeave = true;
    bool ownBack = false;
    int ownBackCount = 0;
    int enterCount = 0;
    std::vector<HelperLeaveReason> reasons;
    std::function<void()> onLeave;
    HelperNavigationMask defaults = HelperNavigation::Back | HelperNavigation::Next;
};

class RecordingHelper : public HelperWidget
{
public:
    explicit RecordingHelper(QWidget* parent) : HelperWidget(parent) {}
    void onNext(HelperPageId current) override { nextCalls.push_back(current); }
    bool canCancel() override { return allowCancel; }
    std::vector<HelperPageId> nextCalls;
    bool allowCancel = true;
};

// Pages 0 to count-1 under a shown main window.
struct Fixture
{
    explicit Fixture(int count = 4)
    {
        window.resize(900, 700);
        window.show();
        helper = new RecordingHelper(&window);
        for (int i = 0; i < count; ++i) {
            auto* page = new ProbePage(helper);
            page->setButtonMask(HelperNavigation::Cancel | HelperNavigation::Finish);
            helper->addPage(i, page);
            pages.push_back(page);
        }
    }

    std::vector<HelperPageId> ids() const
    {
        std::vector<HelperPageId> result;
        for (const auto& entry : helper->history())
            result.push_back(entry.id);
        return result;
    }

    std::vector<bool> entered() const
    {
        std::vector<bool> result;
        for (const auto& entry : helper->history())
            result.push_back(entry.entered);
        return result;
    }

    QWidget window;
    RecordingHelper* helper;
    std::vector<ProbePage*> pages;
};

bool sendKey(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    press.setAccepted(false);
    QApplication::sendEvent(widget, &press);
    return press.isAccepted();
}

TEST(HelperWidgetTest, ShowingTheHelperShowsTheLowestIdAndCoversItsWindow)
{
    Fixture fixture;
    auto* low = new ProbePage(fixture.helper);
    fixture.helper->addPage(-5, low);
    fixture.helper->show();
    EXPECT_EQ(fixture.helper->getCurrentPage(), low);
    EXPECT_EQ(fixture.helper->geometry(), QRect(0, 0, 900, 700));
    fixture.window.resize(640, 480);
    EXPECT_EQ(fixture.helper->size(), QSize(640, 480));
}

TEST(HelperWidgetTest, RefusedMovesChangeNothing)
{
    Fixture fixture;
    ASSERT_TRUE(fixture.helper->showPage(1));
    EXPECT_FALSE(fixture.helper->showPage(42));
    EXPECT_FALSE(fixture.helper->showPage(1));
    EXPECT_FALSE(fixture.helper->goBackToPage(1));
    EXPECT_FALSE(fixture.helper->goBackToPage(3));
    EXPECT_FALSE(fixture.helper->showPages({1, 1}));
    EXPECT_FALSE(fixture.helper->showPages({}));
    EXPECT_EQ(fixture.ids(), (std::vector<HelperPageId>{1}));
    EXPECT_EQ(fixture.pages[1]->reasons.size(), 0u);
}

TEST(HelperWidgetTest, ShowPagesSkipsRepeatsAndBackPassesNotEnteredPages)
{
    Fixture fixture;
    fixture.helper->showPage(0);
    // (current, A, A, B) from X = 0 with A = 1 and B = 2.
    ASSERT_TRUE(fixture.helper->showPages({0, 1, 1, 2}));
    EXPECT_EQ(fixture.ids(), (std::vector<HelperPageId>{0, 1, 2}));
    EXPECT_EQ(fixture.entered(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(fixture.pages[1]->enterCount, 0);
    EXPECT_EQ(fixture.helper->backTargetPage(), fixture.pages[0]);

    ASSERT_TRUE(fixture.helper->goBackToPage(1));
    EXPECT_EQ(fixture.ids(), (std::vector<HelperPageId>{0, 1}));
    EXPECT_EQ(fixture.pages[1]->enterCount, 1);
    EXPECT_EQ(fixture.pages[2]->reasons, (std::vector<HelperLeaveReason>{HelperLeaveReason::Back}));

    fixture.helper->showPages({2, 3});
    fixture.helper->back();
    EXPECT_EQ(fixture.helper->getCurrentPage(), fixture.pages[1]);
    EXPECT_EQ(fixture.ids(), (std::vector<HelperPageId>{0, 1}));
}

TEST(HelperWidgetTest, BackAndNextButtonsByRealClicks)
{
    Fixture fixture;
    fixture.helper->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fixture.window));
    EXPECT_FALSE(fixture.helper->backButton()->isEnabled());
    QTest::mouseClick(fixture.helper->nextButton(), Qt::LeftButton);
    EXPECT_EQ(fixture.helper->nextCalls, (std::vector<HelperPageId>{0}));

    int handled = 0;
    fixture.pages[0]->setNextHandler([&handled] { ++handled; });
    QTest::mouseClick(fixture.helper->nextButton(), Qt::LeftButton);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(fixture.helper->nextCalls.size(), 1u);

    fixture.pages[0]->setValid(false);
    EXPECT_FALSE(fixture.helper->nextButton()->isEnabled());
    EXPECT_FALSE(fixture.helper->finishButton()->isEnabled());
    fixture.helper->next();
    EXPECT_EQ(handled, 1);

    fixture.helper->showPage(2);
    EXPECT_TRUE(fixture.helper->backButton()->isEnabled());
    std::vector<HelperPageId> atBackHandler;
    fixture.pages[2]->setBackHandler([&] { atBackHandler = fixture.ids(); });
    QTest::mouseClick(fixture.helper->backButton(), Qt::LeftButton);
    // The back handler runs after the page was left, before the history is cut.
    EXPECT_EQ(atBackHandler, (std::vector<HelperPageId>{0, 2}));
    EXPECT_EQ(fixture.pages[2]->reasons.back(), HelperLeaveReason::Back);
    EXPECT_EQ(fixture.helper->getCurrentPage(), fixture.pages[0]);
}

TEST(HelperWidgetTest, PageOwnBackStepDoesNotNavigate)
{
    Fixture fixture;
    fixture.helper->showPage(0);
    fixture.helper->showPage(1);
    fixture.pages[1]->ownBack = true;
    fixture.helper->back();
    EXPECT_EQ(fixture.pages[1]->ownBackCount, 1);
    EXPECT_EQ(fixture.helper->getCurrentPage(), fixture.pages[1]);
    EXPECT_TRUE(fixture.pages[1]->reasons.empty());
}

TEST(HelperWidgetTest, SkipOnBackPageIsPassedOver)
{
    Fixture fixture;
    fixture.pages[1]->pageFlags |= HelperPageFlag::SkipOnBack;
    fixture.helper->showPage(0);
    fixture.helper->showPage(1);
    fixture.helper->showPage(2);
    fixture.helper->back();
    EXPECT_EQ(fixture.helper->getCurrentPage(), fixture.pages[0]);
    EXPECT_EQ(fixture.ids(), (std::vector<HelperPageId>{0}));
}

TEST(HelperWidgetTest, HomeLeavesWithHomeAndShowsTheFirstPage)
{
    Fixture fixture;
    fixture.helper->showPage(0);
    fixture.helper->showPage(1);
    fixture.helper->showPage(2);
    fixture.helper->home();
    EXPECT_EQ(fixture.pages[2]->reasons, (std::vector<HelperLeaveReason>{HelperLeaveReason::Home}));
    EXPECT_EQ(fixture.ids(), (std::vector<HelperPageId>{0}));
    EXPECT_EQ(fixture.pages[0]->enterCount, 2);
}

TEST(HelperWidgetTest, VetoesAndReentryKeepTheHelperWhereItIs)
{
    Fixture fixture;
    fixture.helper->showPage(0);
    fixture.pages[0]->allowLeave = false;
    EXPECT_FALSE(fixture.helper->showPage(1));
    EXPECT_EQ(fixture.ids(), (std::vector<HelperPageId>{0}));

    fixture.pages[0]->allowLeave = true;
    bool nested = true;
    fixture.pages[0]->onLeave = [&] { nested = fixture.helper->showPage(2); };
    EXPECT_TRUE(fixture.helper->showPage(1));
    EXPECT_FALSE(nested);
    EXPECT_EQ(fixture.ids(), (std::vector<HelperPageId>{0, 1}));
}

TEST(HelperWidgetTest, FinishAndCancelVetoesInOrder)
{
    struct Case
    {
        bool finishing;
        bool handlerAllows;
        bool helperAllows;
        bool pageAllows;
        bool closed;
        size_t leaves;
    };
    const Case cases[] = {
        {true, false, true, true, false, 0},  {true, true, true, false, false, 1},
        {true, true, true, true, true, 1},    {false, false, true, true, false, 0},
        {false, true, false, true, false, 0}, {false, true, true, false, false, 1},
        {false, true, true, true, true, 1},
    };
    for (const Case& c : cases) {
        Fixture fixture;
        fixture.helper->show();
        ProbePage* page = fixture.pages[0];
        page->allowLeave = c.pageAllows;
        fixture.helper->allowCancel = c.helperAllows;
        page->setFinishHandler([&c] { return c.handlerAllows; });
        page->setCancelHandler([&c] { return c.handlerAllows; });
        if (c.finishing)
            fixture.helper->accept();
        else
            fixture.helper->reject();
        EXPECT_EQ(fixture.helper->isVisible(), !c.closed) << c.finishing << c.handlerAllows;
        EXPECT_EQ(page->reasons.size(), c.leaves);
        if (c.leaves)
            EXPECT_EQ(page->reasons.back(),
                      c.finishing ? HelperLeaveReason::Finish : HelperLeaveReason::Cancel);
        if (c.closed)
            EXPECT_EQ(fixture.helper->result(),
                      c.finishing ? QDialog::Accepted : QDialog::Rejected);
    }
}

TEST(HelperWidgetTest, PagesUnwoundDuringCancelLeaveWithCancel)
{
    Fixture fixture;
    fixture.helper->showPage(0);
    fixture.helper->showPage(1);
    fixture.pages[1]->setCancelHandler([&fixture] { return fixture.helper->goBackToPage(0); });
    fixture.helper->reject();
    EXPECT_EQ(fixture.pages[1]->reasons,
              (std::vector<HelperLeaveReason>{HelperLeaveReason::Cancel}));
    // After the close the pending reason is gone: Back leaves with Back again.
    fixture.helper->showPage(2);
    fixture.helper->back();
    EXPECT_EQ(fixture.pages[2]->reasons.back(), HelperLeaveReason::Back);
}

TEST(HelperWidgetTest, ReturnAndEscapeActOnlyThroughVisibleEnabledButtonsAndAreConsumed)
{
    Fixture fixture;
    fixture.helper->show();
    fixture.pages[0]->setValid(false);
    EXPECT_TRUE(sendKey(fixture.helper, Qt::Key_Return));
    EXPECT_TRUE(sendKey(fixture.helper, Qt::Key_Enter));
    EXPECT_TRUE(fixture.helper->isVisible());

    fixture.pages[0]->setButtonMask(HelperNavigation::Finish);
    EXPECT_FALSE(fixture.helper->cancelButton()->isVisibleTo(fixture.helper));
    EXPECT_TRUE(sendKey(fixture.helper, Qt::Key_Escape));
    EXPECT_TRUE(fixture.helper->isVisible());
    EXPECT_TRUE(fixture.pages[0]->reasons.empty());
    EXPECT_FALSE(sendKey(fixture.helper, Qt::Key_A));

    fixture.pages[0]->setValid(true);
    QTest::keyClick(fixture.helper, Qt::Key_Return);
    EXPECT_FALSE(fixture.helper->isVisible());
    EXPECT_EQ(fixture.helper->result(), QDialog::Accepted);
}

TEST(HelperWidgetTest, EscapeWithCancelVisibleRejects)
{
    Fixture fixture;
    fixture.helper->show();
    QTest::keyClick(fixture.helper, Qt::Key_Escape);
    EXPECT_FALSE(fixture.helper->isVisible());
    EXPECT_EQ(fixture.pages[0]->reasons,
              (std::vector<HelperLeaveReason>{HelperLeaveReason::Cancel}));
}

TEST(HelperWidgetTest, ClosingTheWindowCancelsTheHelperInstead)
{
    for (const bool pageAllows : {false, true}) {
        Fixture fixture;
        fixture.helper->show();
        fixture.pages[0]->allowLeave = pageAllows;
        EXPECT_FALSE(fixture.window.close());
        QCoreApplication::processEvents();
        EXPECT_TRUE(fixture.window.isVisible());
        EXPECT_EQ(fixture.pages[0]->reasons,
                  (std::vector<HelperLeaveReason>{HelperLeaveReason::Cancel}));
        EXPECT_EQ(fixture.helper->isVisible(), !pageAllows);
    }
}

TEST(HelperWidgetTest, ClosingTheWindowAfterTheHelperClosedClosesIt)
{
    Fixture fixture;
    fixture.helper->show();
    fixture.helper->accept();
    ASSERT_FALSE(fixture.helper->isVisible());
    // A helper that is no longer open must not hold the window open.
    EXPECT_TRUE(fixture.window.close());
    QCoreApplication::processEvents();
    EXPECT_EQ(fixture.helper->result(), QDialog::Accepted);
    EXPECT_EQ(fixture.pages[0]->reasons,
              (std::vector<HelperLeaveReason>{HelperLeaveReason::Finish}));
}

TEST(HelperWidgetTest, CloseRequestOvertakenByFinishCancelsNothing)
{
    Fixture fixture;
    fixture.helper->show();
    EXPECT_FALSE(fixture.window.close());
    // The helper finishes before the posted close request arrives.
    fixture.helper->accept();
    QCoreApplication::processEvents();
    EXPECT_EQ(fixture.helper->result(), QDialog::Accepted);
    EXPECT_EQ(fixture.pages[0]->reasons,
              (std::vector<HelperLeaveReason>{HelperLeaveReason::Finish}));
}

// Finish text comes from the page, else from the helper's finishButtonText.
class NamedFinishHelper : public HelperWidget
{
public:
    using HelperWidget::HelperWidget;
    QString finishButtonText() const override { return finishText; }
    QString cancelButtonText() const override { return QStringLiteral("Stop"); }
    HelperNavigationMask enabledNavigation() const override { return allowed; }
    QString finishText = QStringLiteral("Create");
    HelperNavigationMask allowed = HelperNavigation::Next | HelperNavigation::Finish;
};

TEST(HelperWidgetTest, DefaultButtonTextsAndTheirOverrides)
{
    Fixture fixture(1);
    fixture.helper->showPage(0);
    EXPECT_EQ(fixture.helper->finishButton()->text(), QStringLiteral("Finish"));
    EXPECT_EQ(fixture.helper->nextButton()->text(), QStringLiteral("Next"));
    EXPECT_EQ(fixture.helper->backButton()->text(), QStringLiteral("Back"));

    QWidget window;
    NamedFinishHelper helper(&window);
    auto* page = new ProbePage(&helper);
    helper.addPage(0, page);
    helper.showPage(0);
    EXPECT_EQ(helper.finishButton()->text(), QStringLiteral("Create"));
    EXPECT_EQ(helper.cancelButton()->text(), QStringLiteral("Stop"));
    page->setFinishButtonText(QStringLiteral("Done"));
    EXPECT_EQ(helper.finishButton()->text(), QStringLiteral("Done"));
    page->setFinishButtonText(QString());
    EXPECT_EQ(helper.finishButton()->text(), QStringLiteral("Create"));
}

TEST(HelperWidgetTest, NextAndFinishFollowTheHelperMaskAndThePageValidity)
{
    struct HandlingPage : ProbePage
    {
        using ProbePage::ProbePage;
        bool handlesNext() const override { return ownNext; }
        bool ownNext = false;
    };
    struct Case
    {
        int allowed;
        bool valid;
        bool ownNext;
        bool nextEnabled;
        bool finishEnabled;
    };
    const Case cases[] = {
        {6, true, false, true, true},
        {6, false, false, false, false},
        {6, false, true, true, false},
        {2, true, false, true, false},
        {4, true, false, false, true},
        {0, true, true, false, false},
        {1 | 8 | 16, true, false, false, false},
    };
    for (const Case& c : cases) {
        QWidget window;
        NamedFinishHelper helper(&window);
        auto* page = new HandlingPage(&helper);
        page->valid = c.valid;
        page->ownNext = c.ownNext;
        helper.addPage(0, page);
        helper.allowed = HelperNavigationMask(c.allowed);
        helper.showPage(0);
        EXPECT_EQ(helper.nextButton()->isEnabled(), c.nextEnabled) << c.allowed << c.valid;
        EXPECT_EQ(helper.finishButton()->isEnabled(), c.finishEnabled) << c.allowed << c.valid;
        // validityChanged of the helper re-reads enabledNavigation.
        helper.allowed = HelperNavigation::Next | HelperNavigation::Finish;
        emit helper.validityChanged();
        EXPECT_EQ(helper.nextButton()->isEnabled(), c.valid || c.ownNext);
        EXPECT_EQ(helper.finishButton()->isEnabled(), c.valid);
    }
}

TEST(HelperWidgetTest, BackStaysEnabledOnTheFirstPageThatHandlesBack)
{
    Fixture fixture(1);
    fixture.pages[0]->ownBack = true;
    fixture.helper->showPage(0);
    EXPECT_TRUE(fixture.helper->backButton()->isEnabled());
    fixture.pages[0]->ownBack = false;
    emit fixture.pages[0]->historyChanged();
    EXPECT_FALSE(fixture.helper->backButton()->isEnabled());
}

TEST(HelperWidgetTest, TabOrderRunsCancelHomeBackPageNextFinish)
{
    Fixture fixture(1);
    HelperPage* page = fixture.pages[0];
    page->setFocusPolicy(Qt::StrongFocus);
    fixture.helper->show();
    HelperWidget* helper = fixture.helper;
    const std::vector<QWidget*> expected = {helper->cancelButton(), helper->homeButton(),
                                            helper->backButton(),   page,
                                            helper->nextButton(),   helper->finishButton()};
    for (size_t i = 0; i + 1 < expected.size(); ++i)
        EXPECT_EQ(expected[i]->nextInFocusChain(), expected[i + 1]) << i;
    EXPECT_EQ(page->focusPolicy(), Qt::StrongFocus);
}

// A page with fields of its own, its first field its focus proxy, as the helpers' pages are:
// Tab runs through the fields, then Next and Finish, then Cancel and Back and into the fields
// again; Shift+Tab runs back the same way.
TEST(HelperWidgetTest, TabRunsFromThePageFieldsToNextAndFinish)
{
    Fixture fixture(1);
    HelperPage* page = fixture.pages[0];
    auto* layout = new QVBoxLayout(page);
    auto* first = new QLineEdit(page);
    auto* second = new QLineEdit(page);
    layout->addWidget(first);
    layout->addWidget(second);
    page->setFocusProxy(first);
    page->setButtonMask(HelperNavigation::Back | HelperNavigation::Next | HelperNavigation::Cancel |
                        HelperNavigation::Finish);
    HelperWidget* helper = fixture.helper;
    helper->show();
    QApplication::setActiveWindow(helper);
    ASSERT_TRUE(QTest::qWaitForWindowActive(helper));
    helper->backButton()->setEnabled(true);
    ASSERT_EQ(QApplication::focusWidget(), first);

    const std::vector<QWidget*> forward = {second,
                                           helper->nextButton(),
                                           helper->finishButton(),
                                           helper->cancelButton(),
                                           helper->backButton(),
                                           first};
    for (QWidget* expected : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected) << expected->metaObject()->className();
    }
    for (auto it = std::next(forward.rbegin()); it != forward.rend(); ++it) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), *it) << (*it)->metaObject()->className();
    }
}

TEST(HelperWidgetTest, WidgetTreeNamesAndLayout)
{
    QWidget window;
    HelperWidget helper(&window);
    const QStringList names = {QStringLiteral("backButton"), QStringLiteral("cancelButton"),
                               QStringLiteral("finishButton"), QStringLiteral("homeButton"),
                               QStringLiteral("nextButton")};
    QStringList found;
    for (QPushButton* button : helper.findChildren<QPushButton*>())
        found.push_back(button->objectName());
    found.sort();
    EXPECT_EQ(found, names);
    QWidget* card = helper.findChild<QWidget*>(QStringLiteral("helperWidgetContent"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_EQ(card->sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_TRUE(helper.backButton()->sizePolicy().retainSizeWhenHidden());
    EXPECT_TRUE(helper.windowFlags().testFlag(Qt::SubWindow));

    auto* centre = dynamic_cast<CenterLayout*>(helper.layout());
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->contentsMargins(), QMargins(50, 50, 50, 50));
    EXPECT_DOUBLE_EQ(centre->widthRatio(), 0.5);
    helper.setContentWidthRatio(1.5);
    EXPECT_DOUBLE_EQ(centre->widthRatio(), 1.0);
    helper.setContentWidthRatio(-0.5);
    EXPECT_DOUBLE_EQ(centre->widthRatio(), 0.0);
}

TEST(HelperWidgetTest, ButtonPalettesTakeTheStyleRoles)
{
    registerThemeResources();
    const QStringList savedPaths = QDir::searchPaths(QStringLiteral("vlrn"));
    QDir::setSearchPaths(QStringLiteral("vlrn"), {QStringLiteral(":/dark"), QStringLiteral(":/")});
    QWidget window;
    HelperWidget helper(&window);
    TovikStyle style;
    QDir::setSearchPaths(QStringLiteral("vlrn"), savedPaths);
    // The roles must differ, or the table could not tell them apart.
    ASSERT_NE(style.colour(QPalette::Active, TovikStyle::Positive),
              style.colour(QPalette::Active, TovikStyle::Negative));
    ASSERT_NE(style.colour(QPalette::Active, TovikStyle::Back),
              style.colour(QPalette::Active, TovikStyle::Negative));
    helper.setStyle(&style);
    struct Case
    {
        QPushButton* button;
        TovikStyle::ColourRole fill;
        TovikStyle::ColourRole text;
        bool allGroups;
    };
    const Case cases[] = {
        {helper.finishButton(), TovikStyle::Positive, TovikStyle::PositiveText, true},
        {helper.cancelButton(), TovikStyle::Negative, TovikStyle::NegativeText, true},
        {helper.backButton(), TovikStyle::Back, TovikStyle::BackText, false},
    };
    for (const Case& c : cases) {
        const QPalette palette = c.button->palette();
        for (const QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            if (!c.allGroups && group != QPalette::Active)
                continue;
            EXPECT_EQ(palette.color(group, QPalette::Button), style.colour(group, c.fill))
                << c.button->objectName().toStdString() << group;
            EXPECT_EQ(palette.color(group, QPalette::ButtonText), style.colour(group, c.text))
                << c.button->objectName().toStdString() << group;
        }
    }
    helper.setStyle(nullptr);
}

TEST(HelperWidgetTest, PageChangedCarriesEveryEnteredId)
{
    Fixture fixture;
    std::vector<HelperPageId> changes;
    QObject::connect(fixture.helper, &HelperWidget::pageChanged,
                     [&changes](HelperPageId id) { changes.push_back(id); });
    fixture.helper->showPage(0);
    fixture.helper->showPage(1);
    fixture.helper->showPages({2, 3});
    fixture.helper->back();
    fixture.helper->home();
    EXPECT_FALSE(fixture.helper->showPage(0));
    EXPECT_EQ(changes, (std::vector<HelperPageId>{0, 1, 3, 1, 0}));
}

TEST(HelperWidgetTest, ButtonsFollowTheEnteredPage)
{
    Fixture fixture;
    auto* page = new ProbePage(fixture.helper);
    page->defaults = HelperNavigation::Back | HelperNavigation::Next | HelperNavigation::Finish;
    page->setButtonMask(HelperNavigation::Cancel);
    page->setNextButtonText(QStringLiteral("Onwards"));
    fixture.helper->addPage(10, page);
    fixture.helper->show();
    fixture.helper->showPage(10);
    const auto visible = [&fixture](QPushButton* button) {
        return button->isVisibleTo(fixture.helper);
    };
    // The default navigation gives only Back and Next.
    EXPECT_TRUE(visible(fixture.helper->backButton()));
    EXPECT_TRUE(visible(fixture.helper->nextButton()));
    EXPECT_TRUE(visible(fixture.helper->cancelButton()));
    EXPECT_FALSE(visible(fixture.helper->finishButton()));
    EXPECT_FALSE(visible(fixture.helper->homeButton()));
    EXPECT_EQ(fixture.helper->nextButton()->text(), QStringLiteral("Onwards"));
    EXPECT_EQ(fixture.helper->backButton()->text(), QStringLiteral("Back"));
    page->setBackButtonText(QStringLiteral("Previous"));
    EXPECT_EQ(fixture.helper->backButton()->text(), QStringLiteral("Previous"));
    page->setButtonMask(HelperNavigation::Home);
    EXPECT_TRUE(visible(fixture.helper->homeButton()));
    EXPECT_FALSE(visible(fixture.helper->cancelButton()));
    EXPECT_EQ(fixture.helper->cancelButton()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(fixture.helper->homeButton()->text(), QStringLiteral("Home"));

    // A page no longer current no longer drives the buttons.
    fixture.helper->back();
    page->setNextButtonText(QStringLiteral("Later"));
    EXPECT_EQ(fixture.helper->nextButton()->text(), QStringLiteral("Next"));
}

TEST(HelperWidgetTest, FocusGoesToThePageOrTheFirstUsableButton)
{
    Fixture fixture;
    auto* focusable = new ProbePage(fixture.helper);
    focusable->setFocusPolicy(Qt::StrongFocus);
    fixture.helper->addPage(10, focusable);
    fixture.window.activateWindow();
    fixture.helper->show();
    QApplication::setActiveWindow(&fixture.window);
    EXPECT_EQ(fixture.helper->focusWidget(), fixture.helper->nextButton());
    fixture.pages[0]->setValid(false);
    fixture.helper->showPage(1);
    fixture.helper->showPage(10);
    EXPECT_EQ(fixture.helper->focusWidget(), focusable);
}

TEST(HelperWidgetTest, ShowingPostsTheHelperEventToTheApplication)
{
    struct Watcher : QObject
    {
        int shown = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == ShowHelperEvent::type())
                ++shown;
            return false;
        }
    } watcher;
    // Events of earlier helpers are delivered first.
    QCoreApplication::processEvents();
    qApp->installEventFilter(&watcher);
    Fixture fixture;
    fixture.helper->show();
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&watcher);
    EXPECT_EQ(watcher.shown, 1);
}

TEST(HelperWidgetTest, CheckpointsJumpAheadAndBack)
{
    Fixture fixture(5);
    const auto text = [] { return QStringLiteral("step"); };
    fixture.helper->setCheckpoints({{fixture.pages[0], text, text},
                                    {fixture.pages[2], text, text},
                                    {fixture.pages[4], text, text}});
    auto* strip = fixture.helper->findChild<HelperCheckpointWidget*>();
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->isHidden());
    EXPECT_EQ(fixture.ids(), (std::vector<HelperPageId>{0}));

    // Unreached: jumps forward, the checkpoints in between count as passed.
    emit strip->checkpointClicked(fixture.pages[4]);
    EXPECT_EQ(fixture.ids(), (std::vector<HelperPageId>{0, 2, 4}));
    EXPECT_EQ(fixture.entered(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(fixture.helper->checkpoints()->state(fixture.pages[2]), HelperCheckpoints::Passed);
    // A reached checkpoint is not shown again with showPage.
    EXPECT_FALSE(fixture.helper->showPage(2));

    // Passed: returns to it and cuts the history.
    emit strip->checkpointClicked(fixture.pages[2]);
    EXPECT_EQ(fixture.ids(), (std::vector<HelperPageId>{0, 2}));
    emit strip->checkpointClicked(fixture.pages[2]);
    EXPECT_EQ(fixture.ids(), (std::vector<HelperPageId>{0, 2}));
    emit strip->checkpointClicked(fixture.pages[1]);
    EXPECT_EQ(fixture.ids(), (std::vector<HelperPageId>{0, 2}));

    // A locking page disables the strip and ignores its clicks.
    fixture.pages[3]->pageFlags |= HelperPageFlag::LockCheckpoints;
    fixture.helper->showPage(3);
    EXPECT_FALSE(strip->isEnabled());
    emit strip->checkpointClicked(fixture.pages[0]);
    EXPECT_EQ(fixture.helper->getCurrentPage(), fixture.pages[3]);
}

TEST(HelperWidgetTest, ModulePagesTakeNegativeIds)
{
    Fixture fixture;
    HelperModule module(fixture.helper);
    EXPECT_EQ(module.addPage(7, new ProbePage(fixture.helper)), -1);
    EXPECT_EQ(module.addPage(3, new ProbePage(fixture.helper)), -2);
    EXPECT_EQ(module.pageId(3), std::optional<HelperPageId>(-2));
    EXPECT_FALSE(module.showPage(5));
    fixture.helper->showPage(0);
    EXPECT_TRUE(module.showPage(7));
    EXPECT_EQ(fixture.helper->pageId(fixture.helper->getCurrentPage()),
              std::optional<HelperPageId>(-1));
    EXPECT_TRUE(module.showPage(3));
    EXPECT_TRUE(module.goBackToPage(7));
}

TEST(HelperWidgetTest, RegisteringAnIdAgainRepointsIt)
{
    Fixture fixture(1);
    auto* second = new ProbePage(fixture.helper);
    fixture.helper->addPage(0, second);
    EXPECT_EQ(fixture.helper->page(0), second);
    EXPECT_FALSE(fixture.helper->pageId(fixture.pages[0]).has_value());
    EXPECT_EQ(fixture.helper->pageId(second), std::optional<HelperPageId>(0));
}

using helper_overlays::buttonNamed;
using helper_overlays::onOverlay;
using helper_overlays::OverlayWatch;

TEST(HelperWidgetTest, MessageOverlayAnswersWithTheClickedValue)
{
    Fixture fixture;
    fixture.helper->show();
    QPointer<QWidget> parentOfOverlay;
    OverlayWatch watch = onOverlay([&parentOfOverlay](TovikMessageOverlayDialog* overlay) {
        parentOfOverlay = overlay->parentWidget();
        QTest::mouseClick(buttonNamed(overlay, QStringLiteral("Two")), Qt::LeftButton);
    });
    const QVariant answer =
        HelperWidget::execMessage(fixture.helper, QStringLiteral("Title"), QStringLiteral("Text"),
                                  {{QStringLiteral("One"), {}, 3, 1},
                                   {QStringLiteral("Two"), {}, 2, 2},
                                   {QStringLiteral("Three"), {}, 0, QVariant()}});
    EXPECT_EQ(answer, QVariant(2));
    EXPECT_EQ(parentOfOverlay.data(), &fixture.window);

    watch = onOverlay([](TovikMessageOverlayDialog* overlay) {
        QTest::mouseClick(buttonNamed(overlay, QStringLiteral("Three")), Qt::LeftButton);
    });
    // A button without a value answers with an invalid value.
    EXPECT_FALSE(HelperWidget::execMessage(fixture.helper, QString(), QString(),
                                           {{QStringLiteral("Three"), {}, 0, QVariant()}})
                     .isValid());
}

TEST(HelperWidgetTest, ConfirmDiscardChanges)
{
    Fixture fixture;
    fixture.helper->show();
    OverlayWatch watch = onOverlay([](TovikMessageOverlayDialog* overlay) {
        QTest::mouseClick(buttonNamed(overlay, QStringLiteral("Discard")), Qt::LeftButton);
    });
    EXPECT_TRUE(fixture.pages[0]->confirmDiscardChanges());
    watch = onOverlay([](TovikMessageOverlayDialog* overlay) {
        QTest::mouseClick(buttonNamed(overlay, QStringLiteral("Cancel")), Qt::LeftButton);
    });
    EXPECT_FALSE(HelperWidget::confirmDiscardChanges(fixture.helper));
    // Closed by the overlay itself, without a button.
    watch = onOverlay([](TovikMessageOverlayDialog* overlay) { overlay->hide(); });
    EXPECT_FALSE(HelperWidget::confirmDiscardChanges(fixture.helper));
}

TEST(HelperWidgetTest, TheDiscardQuestionStartsOnCancel)
{
    Fixture fixture;
    fixture.helper->show();
    fixture.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fixture.window));
    QString focused;
    OverlayWatch watch = onOverlay([&focused](TovikMessageOverlayDialog*) {
        QWidget* focus = QApplication::focusWidget();
        auto* button = qobject_cast<QAbstractButton*>(focus);
        focused = button ? button->text() : QStringLiteral("no button");
        if (focus)
            QTest::keyClick(focus, Qt::Key_Space);
    });
    // Space on the first focused button keeps the changes.
    EXPECT_FALSE(HelperWidget::confirmDiscardChanges(fixture.helper));
    EXPECT_EQ(focused, QStringLiteral("Cancel"));
}

TEST(HelperWidgetTest, TheWindowShowingTheDiscardQuestionAgainLeavesTheFocusWhereItWas)
{
    Fixture fixture;
    fixture.helper->show();
    fixture.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fixture.window));
    QString focused;
    OverlayWatch watch = onOverlay([&focused](TovikMessageOverlayDialog* overlay) {
        QPushButton* discard = nullptr;
        for (QPushButton* button : overlay->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Discard"))
                discard = button;
        if (!discard) {
            overlay->hide();
            return;
        }
        discard->setFocus(Qt::TabFocusReason);
        // The window system shows a restored window's children again (sendEvent would clear
        // the mark the window system's events carry).
        QShowEvent restored;
        QSpontaneKeyEvent::setSpontaneous(&restored);
        qApp->notify(overlay, &restored);
        QWidget* focus = QApplication::focusWidget();
        auto* button = qobject_cast<QAbstractButton*>(focus);
        focused = button ? button->text() : QStringLiteral("no button");
        if (focus)
            QTest::keyClick(focus, Qt::Key_Space);
    });
    EXPECT_TRUE(HelperWidget::confirmDiscardChanges(fixture.helper));
    EXPECT_EQ(focused, QStringLiteral("Discard"));
}

std::vector<QString> labelTexts(QWidget* overlay)
{
    std::vector<QString> result;
    for (QLabel* label : overlay->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            result.push_back(label->text());
    return result;
}

TEST(HelperWidgetTest, DiscardQuestionTextsAndRoles)
{
    Fixture fixture;
    fixture.helper->show();
    std::vector<QString> texts;
    std::vector<std::pair<QString, QDialogButtonBox::ButtonRole>> roles;
    OverlayWatch watch = onOverlay([&](TovikMessageOverlayDialog* overlay) {
        texts = labelTexts(overlay);
        auto* box = overlay->findChild<QDialogButtonBox*>();
        for (QAbstractButton* button : box->buttons())
            roles.emplace_back(button->text(), box->buttonRole(button));
        overlay->hide();
    });
    HelperWidget::confirmDiscardChanges(fixture.helper);
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("Discard all changes made?")),
              texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("This cannot be undone.")),
              texts.end());
    std::sort(roles.begin(), roles.end());
    EXPECT_EQ(roles, (std::vector<std::pair<QString, QDialogButtonBox::ButtonRole>>{
                         {QStringLiteral("Cancel"), QDialogButtonBox::RejectRole},
                         {QStringLiteral("Discard"), QDialogButtonBox::DestructiveRole}}));
}

TEST(HelperWidgetTest, OverlayButtonRolesFollowTheEntryStyle)
{
    Fixture fixture;
    fixture.helper->show();
    std::map<QString, QDialogButtonBox::ButtonRole> roles;
    OverlayWatch watch = onOverlay([&roles](TovikMessageOverlayDialog* overlay) {
        auto* box = overlay->findChild<QDialogButtonBox*>();
        for (QAbstractButton* button : box->buttons())
            roles[button->text()] = box->buttonRole(button);
        overlay->hide();
    });
    HelperWidget::execMessage(fixture.helper, QString(), QString(),
                              {{QStringLiteral("s0"), {}, 0, 0},
                               {QStringLiteral("s1"), {}, 1, 1},
                               {QStringLiteral("s2"), {}, 2, 2},
                               {QStringLiteral("s3"), {}, 3, 3},
                               {QStringLiteral("s4"), {}, 4, 4},
                               {QStringLiteral("s9"), {}, 9, 9}});
    const std::map<QString, QDialogButtonBox::ButtonRole> expected = {
        {QStringLiteral("s0"), QDialogButtonBox::YesRole},
        {QStringLiteral("s1"), QDialogButtonBox::YesRole},
        {QStringLiteral("s2"), QDialogButtonBox::AcceptRole},
        {QStringLiteral("s3"), QDialogButtonBox::RejectRole},
        {QStringLiteral("s4"), QDialogButtonBox::DestructiveRole},
        {QStringLiteral("s9"), QDialogButtonBox::YesRole}};
    EXPECT_EQ(roles, expected);
}

TEST(HelperWidgetTest, EmptyCheckpointListHidesTheStrip)
{
    Fixture fixture(3);
    const auto text = [] { return QStringLiteral("step"); };
    fixture.helper->setCheckpoints({{fixture.pages[1], text, text}});
    auto* strip = fixture.helper->findChild<HelperCheckpointWidget*>();
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->isHidden());
    EXPECT_EQ(fixture.helper->getCurrentPage(), fixture.pages[1]);
    fixture.helper->setCheckpoints({});
    EXPECT_TRUE(strip->isHidden());
    EXPECT_EQ(fixture.helper->getCurrentPage(), fixture.pages[1]);
}

TEST(HelperWidgetTest, PageShortcutsWithoutTheirHelper)
{
    auto* helper = new HelperWidget(nullptr);
    auto* page = new ProbePage(helper);
    helper->addPage(0, page);
    page->setParent(nullptr);
    delete helper;
    EXPECT_FALSE(page->isCurrent());
    EXPECT_TRUE(page->confirmDiscardChanges());
    EXPECT_FALSE(
        page->execMessage(QString(), QString(), {{QStringLiteral("x"), {}, 2, 1}}).isValid());
    EXPECT_EQ(page->showMessageAsync(QString(), QString(), QString()), nullptr);
    page->execNotice(QString(), QString(), QString());
    delete page;
}

TEST(HelperWidgetTest, ParentlessHelperCoversTheDefaultParent)
{
    QWidget window;
    window.resize(500, 400);
    HelperWidget::defaultParent = &window;
    {
        HelperWidget helper(nullptr);
        EXPECT_EQ(helper.parentWidget(), &window);
        EXPECT_EQ(helper.size(), QSize(500, 400));
    }
    HelperWidget::defaultParent = nullptr;
    QWidget inner(&window);
    HelperWidget helper(&inner);
    EXPECT_EQ(helper.parentWidget(), &window);
}

TEST(HelperWidgetTest, AsyncMessageDeliversTheClickedValue)
{
    Fixture fixture;
    fixture.helper->show();
    std::unique_ptr<FutureVariant> future = HelperWidget::showMessageAsync(
        fixture.helper, QStringLiteral("Title"), QStringLiteral("Text"), QStringLiteral("OK"));
    ASSERT_NE(future, nullptr);
    std::vector<QVariant> values;
    QObject::connect(future.get(), &FutureVariant::variantReady,
                     [&values](const QVariant& value) { values.push_back(value); });
    TovikMessageOverlayDialog* overlay = nullptr;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* found = dynamic_cast<TovikMessageOverlayDialog*>(widget);
            found && found->isVisible())
            overlay = found;
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->parentWidget(), &fixture.window);
    QTest::mouseClick(buttonNamed(overlay, QStringLiteral("OK")), Qt::LeftButton);
    EXPECT_EQ(values.size(), 1u);
}

class RefusingHelper : public HelperWidget
{
public:
    using HelperWidget::HelperWidget;
    bool start() override { return false; }
    bool showHelp() override
    {
        ++helpAsked;
        return answerHelp;
    }
    void styleChanged() override { order.push_back(1000); }
    int helpAsked = 0;
    bool answerHelp = false;
    std::vector<int> order;
};

class StylePage : public HelperPage
{
public:
    StylePage(QWidget* helper, std::vector<int>& order, int id)
        : HelperPage(helper), m_order(order), m_id(id)
    {
    }
    void updateStyle() override { m_order.push_back(m_id); }
    bool showHelp() override { return answerHelp; }
    bool answerHelp = false;

private:
    std::vector<int>& m_order;
    int m_id;
};

TEST(HelperWidgetTest, RefusedStartEndsExecAtOnce)
{
    QWidget window;
    window.show();
    RefusingHelper helper(&window);
    helper.addPage(0, new HelperPage(&helper));
    EXPECT_EQ(helper.exec(), 0);
    EXPECT_FALSE(helper.isVisible());
    EXPECT_TRUE(helper.history().empty());
}

TEST(HelperWidgetTest, StyleChangeReachesPagesInIdOrder)
{
    QWidget window;
    RefusingHelper helper(&window);
    for (const int id : {5, -2, 3})
        helper.addPage(id, new StylePage(&helper, helper.order, id));
    helper.setStyle(QApplication::style());
    EXPECT_EQ(helper.order, (std::vector<int>{1000, -2, 3, 5}));
}

TEST(HelperWidgetTest, HelpKeyAsksThePageThenTheHelper)
{
    QWidget window;
    RefusingHelper helper(&window);
    auto* page = new StylePage(&helper, helper.order, 0);
    helper.addPage(0, page);
    helper.showPage(0);
    const QKeySequence help(QKeySequence::HelpContents);
    ASSERT_FALSE(help.isEmpty());
    const auto offer = [&helper, &help] {
        QKeyEvent override(QEvent::ShortcutOverride, help[0] & ~Qt::KeyboardModifierMask,
                           Qt::KeyboardModifiers(help[0] & Qt::KeyboardModifierMask));
        override.ignore();
        QApplication::sendEvent(&helper, &override);
        return override.isAccepted();
    };
    EXPECT_FALSE(offer());
    EXPECT_EQ(helper.helpAsked, 1);
    page->answerHelp = true;
    EXPECT_TRUE(offer());
    EXPECT_EQ(helper.helpAsked, 1);
    page->answerHelp = false;
    helper.answerHelp = true;
    EXPECT_TRUE(offer());
}

TEST(HelperWidgetTest, ExecRunsUntilFinishIsClicked)
{
    Fixture fixture;
    QTimer::singleShot(0, fixture.helper, [&fixture] {
        QTest::mouseClick(fixture.helper->finishButton(), Qt::LeftButton);
    });
    EXPECT_EQ(fixture.helper->exec(), int(QDialog::Accepted));
    EXPECT_EQ(fixture.pages[0]->reasons,
              (std::vector<HelperLeaveReason>{HelperLeaveReason::Finish}));
    EXPECT_FALSE(fixture.helper->isVisible());
}

} // namespace helper_widget_test
