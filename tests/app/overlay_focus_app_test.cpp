// The keyboard focus in the running application once a question, an input dialog or the progress
// overlay laid over its window hides again: as after a modal dialog, the widget that had it before
// (the fixture's name field, the plan) has it again and takes the next keys, also when the
// overlay is kept for later use or deleted while it shows; a widget focused while the overlay
// showed keeps the focus. The same holds for a helper run over the window once it is finished or
// cancelled, also when a notice, a question or an input dialog shows right after it: that keeps
// the focus while it shows and gives it to the widget the helper had it from when it ends.
#include "app_run.h"
#include "fixture_selection.h"

#include "app/program_services.h"

#include "zelkor_core/progress_handler.h"

#include "helpers/about_helper.h"
#include "helpers/project_properties_helper.h"

#include "widgets/card_button.h"
#include "widgets/future_variant.h"
#include "widgets/tovik_message_overlay_dialog.h"
#include "widgets/tovik_plan_view.h"
#include "widgets/tovik_progress_overlay_widget.h"
#include "widgets/util/helper/helper_widget.h"
#include "widgets/validated_input_dialog.h"

#include "appengine/tovik_selection_manager.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace {

enum class Overlay {
    QuestionEscape,
    NoticeReturn,
    KeptInputReturn,
    KeptInputEscape,
    Progress,
    // A notice shown without waiting that its caller drops while it shows, deleting it.
    DroppedNotice,
};

enum class Target {
    NameField,
    Plan,
};

struct Case
{
    const char* name;
    Overlay overlay;
    Target target;
};

// Runs once the overlay of the kind shows, in its nested loop where it has one.
void whenShown(const std::function<bool()>& shown, const std::function<void()>& answer)
{
    QTimer::singleShot(0, [=] {
        if (AppRun::waitUntil(shown, 10000))
            answer();
    });
}

QWidget* shownOverlay(TovikGui& window)
{
    for (auto* overlay : window.findChildren<TovikOverlayWidget*>())
        if (overlay->isVisible())
            return overlay;
    return nullptr;
}

// The key goes where the window system sends it: to the application's focus widget.
void pressKey(TovikGui& window, Qt::Key key)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &window, key);
}

bool holdsFocus(const QWidget* cover)
{
    const QWidget* focus = QApplication::focusWidget();
    return cover && focus && (focus == cover || cover->isAncestorOf(focus));
}

// The widget of the kind has the focus and the next key reaches it: a letter goes into the name
// field, Tab on the plan selects the other fixture.
void expectFocusAndNextKey(Target kind, FixtureSelection::OneFixtureSelected& on)
{
    TovikGui& window = *on.run->app->mainWindow();
    QLineEdit* name = on.form->nameEdit();
    QWidget* target = kind == Target::NameField ? static_cast<QWidget*>(name) : window.planView();
    EXPECT_EQ(QApplication::focusWidget(), target) << "the focus came back";
    if (kind == Target::NameField) {
        const QString before = name->text();
        pressKey(window, Qt::Key_Q);
        EXPECT_EQ(name->text().size(), before.size() + 1) << "Q went into the name field";
        name->setText(before);
    } else {
        TovikSelectionManager& selection = *engineSelectionManager(*on.run->app->engine());
        const bool first = selection.isSelected(2, on.fixtures[0]);
        pressKey(window, Qt::Key_Tab);
        EXPECT_NE(selection.isSelected(2, on.fixtures[0]), first)
            << "Tab on the plan selected the other fixture";
    }
}

void focusTarget(Target kind, FixtureSelection::OneFixtureSelected& on)
{
    QWidget* target = kind == Target::NameField ? static_cast<QWidget*>(on.form->nameEdit())
                                                : on.run->app->mainWindow()->planView();
    target->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(AppRun::waitUntil([&] { return target->hasFocus(); }, 10000));
}

// Shows the overlay of the kind over the window and answers it from its keyboard focus; meanwhile
// runs before the answer, while the overlay shows.
void showAndAnswer(Overlay kind, FixtureSelection::OneFixtureSelected& on,
                   ValidatedInputDialog& kept, const std::function<void()>& meanwhile = {})
{
    TovikGui& window = *on.run->app->mainWindow();
    const auto answerWith = [&window, meanwhile](Qt::Key key) {
        return [&window, meanwhile, key] {
            if (meanwhile)
                meanwhile();
            QWidget* overlay = shownOverlay(window);
            QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(overlay && focus &&
                        (focus == overlay || overlay->isAncestorOf(focus)) == !meanwhile)
                << "the overlay holds the focus while it shows";
            if (meanwhile) {
                // The program, not the user, finishes the overlay.
                if (auto* dialog = qobject_cast<TovikOverlayDialog*>(overlay))
                    dialog->reject();
                return;
            }
            QTest::keyClick(focus ? focus : &window, key);
            if (auto* dialog = qobject_cast<TovikOverlayDialog*>(shownOverlay(window)))
                dialog->reject();
        };
    };
    switch (kind) {
    case Overlay::QuestionEscape:
        whenShown([&] { return shownOverlay(window) != nullptr; }, answerWith(Qt::Key_Escape));
        EXPECT_FALSE(HelperWidget::confirmDiscardChanges(&window));
        break;
    case Overlay::NoticeReturn:
        whenShown([&] { return shownOverlay(window) != nullptr; }, answerWith(Qt::Key_Return));
        HelperWidget::execNotice(&window, QStringLiteral("Saved"), QString(), QStringLiteral("OK"));
        break;
    case Overlay::KeptInputReturn:
    case Overlay::KeptInputEscape: {
        const bool typed = kind == Overlay::KeptInputReturn;
        whenShown([&] { return kept.isVisible(); },
                  [&, typed, answer = answerWith(typed ? Qt::Key_Return : Qt::Key_Escape)] {
                      if (typed)
                          QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Front"));
                      answer();
                  });
        const QVariant text = kept.exec();
        if (!meanwhile)
            EXPECT_EQ(text, typed ? QVariant(QStringLiteral("Front")) : QVariant());
        break;
    }
    case Overlay::Progress: {
        // The progress of a long project operation, as the application reports it.
        ProgressHandler progress = on.run->app->createProgressHandler();
        progress.beginStage(2);
        progress.advance(1);
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.progressOverlay()->isVisible());
        EXPECT_TRUE(window.progressOverlay()->hasFocus());
        if (meanwhile)
            meanwhile();
        progress.advance(1);
        progress.endStage();
        break;
    }
    case Overlay::DroppedNotice: {
        std::unique_ptr<FutureVariant> future = HelperWidget::showMessageAsync(
            &window, QStringLiteral("Saved"), QString(), QStringLiteral("OK"));
        QCoreApplication::processEvents();
        EXPECT_TRUE(holdsFocus(shownOverlay(window))) << "the overlay holds the focus";
        if (meanwhile)
            meanwhile();
        future.reset();
        break;
    }
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(shownOverlay(window), nullptr) << "the overlay hid";
}

TEST(OverlayFocusApp, TheWidgetThatHadTheFocusHasItAgainWhenTheOverlayHides)
{
    const ProgramServices services;
    FixtureSelection::OneFixtureSelected on;
    ASSERT_TRUE(on.open());
    TovikGui& window = *on.run->app->mainWindow();
    ASSERT_TRUE(window.planView());
    // An input dialog kept over the window for later use, as the panels keep theirs.
    ValidatedInputDialog kept(&window);
    kept.setValidator(QRegularExpression(QStringLiteral("^[A-Za-z]+$")));
    kept.hide();

    const Case cases[] = {
        {"question answered with Escape, name field", Overlay::QuestionEscape, Target::NameField},
        {"question answered with Escape, plan", Overlay::QuestionEscape, Target::Plan},
        {"notice answered with Return, name field", Overlay::NoticeReturn, Target::NameField},
        {"kept input dialog answered with Return, name field", Overlay::KeptInputReturn,
         Target::NameField},
        {"kept input dialog answered with Escape, plan", Overlay::KeptInputEscape, Target::Plan},
        {"kept input dialog answered with Return again, plan", Overlay::KeptInputReturn,
         Target::Plan},
        {"progress overlay, name field", Overlay::Progress, Target::NameField},
        {"progress overlay, plan", Overlay::Progress, Target::Plan},
        {"notice dropped while it shows, name field", Overlay::DroppedNotice, Target::NameField},
        {"notice dropped while it shows, plan", Overlay::DroppedNotice, Target::Plan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        focusTarget(c.target, on);
        showAndAnswer(c.overlay, on, kept);
        expectFocusAndNextKey(c.target, on);
    }
}

TEST(OverlayFocusApp, AWidgetFocusedWhileTheOverlayShowedKeepsTheFocus)
{
    const ProgramServices services;
    FixtureSelection::OneFixtureSelected on;
    ASSERT_TRUE(on.open());
    TovikGui& window = *on.run->app->mainWindow();
    QLineEdit* name = on.form->nameEdit();
    QWidget* plan = window.planView();
    ValidatedInputDialog kept(&window);
    kept.hide();

    const std::pair<const char*, Overlay> cases[] = {
        {"question", Overlay::QuestionEscape},
        {"kept input dialog", Overlay::KeptInputEscape},
        {"progress overlay", Overlay::Progress},
        {"notice dropped while it shows", Overlay::DroppedNotice},
    };
    for (const auto& [caseName, kind] : cases) {
        SCOPED_TRACE(caseName);
        name->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(AppRun::waitUntil([&] { return name->hasFocus(); }, 10000));
        // While the overlay shows, the program puts the focus on the plan.
        showAndAnswer(kind, on, kept, [&] { plan->setFocus(Qt::OtherFocusReason); });
        EXPECT_EQ(QApplication::focusWidget(), plan) << "the plan kept the focus";
    }
}

enum class HelperEnd {
    // Return on the helper's focused button: its "Close" (Finish) button.
    FinishReturn,
    // The window's close request, which cancels the helper instead.
    CancelCloseRequest,
};

// What the program does right after the helper's run returned, while the window's controls take
// no input yet; it may delete the helper.
using RightAfterHelper = std::function<void(std::unique_ptr<ProjectPropertiesHelper>&)>;

// Runs the project properties helper over the window as its launch action does and ends it from
// its keyboard focus. The helper is deleted as soon as its run returns (and rightAfter ran).
void runHelper(HelperEnd end, FixtureSelection::OneFixtureSelected& on,
               const RightAfterHelper& rightAfter = {})
{
    TovikGui& window = *on.run->app->mainWindow();
    auto helper = std::make_unique<ProjectPropertiesHelper>(*on.run->app->engine(), nullptr);
    ASSERT_EQ(helper->parentWidget(), &window) << "the helper runs over the main window";
    bool ended = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (ended || !helper->isVisible() || window.projectPage()->isEnabled())
            return;
        ended = true;
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(holdsFocus(helper.get())) << "the helper holds the focus";
        if (end == HelperEnd::FinishReturn)
            QTest::keyClick(focus ? focus : helper.get(), Qt::Key_Return);
        else
            window.close();
    });
    watch.start();
    const int result = helper->exec();
    watch.stop();
    if (rightAfter)
        rightAfter(helper);
    helper.reset();
    EXPECT_TRUE(ended) << "the helper showed over the window";
    EXPECT_EQ(result, end == HelperEnd::FinishReturn ? QDialog::Accepted : QDialog::Rejected);
    // The window's controls take input again, unless a helper this one ran from inside still
    // shows over them.
    const auto settled = [&] {
        if (window.projectPage()->isEnabled())
            return true;
        const QList<HelperWidget*> helpers = window.findChildren<HelperWidget*>();
        return std::any_of(helpers.begin(), helpers.end(),
                           [](const HelperWidget* other) { return other->isVisible(); });
    };
    ASSERT_TRUE(AppRun::waitUntil(settled, 10000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isVisible()) << "the window stayed";
}

TEST(OverlayFocusApp, TheWidgetThatHadTheFocusHasItAgainWhenAHelperEnds)
{
    const ProgramServices services;
    FixtureSelection::OneFixtureSelected on;
    ASSERT_TRUE(on.open());
    ASSERT_TRUE(on.run->app->mainWindow()->planView());

    const std::tuple<const char*, HelperEnd, Target> cases[] = {
        {"finished with Return, name field", HelperEnd::FinishReturn, Target::NameField},
        {"finished with Return, plan", HelperEnd::FinishReturn, Target::Plan},
        {"cancelled by the close request, name field", HelperEnd::CancelCloseRequest,
         Target::NameField},
        {"cancelled by the close request, plan", HelperEnd::CancelCloseRequest, Target::Plan},
    };
    for (const auto& [caseName, end, target] : cases) {
        SCOPED_TRACE(caseName);
        focusTarget(target, on);
        runHelper(end, on);
        expectFocusAndNextKey(target, on);
    }
}

// A helper deleted while it shows (its caller gone with it) hides without a hide event of its
// own: the window's controls take input again all the same.
TEST(OverlayFocusApp, AHelperDeletedWhileItShowsGivesTheWindowsControlsBack)
{
    const ProgramServices services;
    FixtureSelection::OneFixtureSelected on;
    ASSERT_TRUE(on.open());
    TovikGui& window = *on.run->app->mainWindow();
    auto helper = std::make_unique<ProjectPropertiesHelper>(*on.run->app->engine(), nullptr);
    helper->show();
    ASSERT_TRUE(AppRun::waitUntil([&] { return !window.projectPage()->isEnabled(); }, 10000));
    helper.reset();
    EXPECT_TRUE(AppRun::waitUntil([&] { return window.projectPage()->isEnabled(); }, 2000))
        << "the project page takes input again";
}

enum class After {
    NoticeReturn,
    QuestionEscape,
};

// A notice or question shown right after a helper ended takes the focus and keeps it while it
// shows, although the helper's own give-back comes meanwhile: its button takes the key. When it
// is answered, the widget that had the focus before the helper has it again.
TEST(OverlayFocusApp, ANoticeShownRightAfterAHelperKeepsTheFocusUntilItIsAnswered)
{
    const ProgramServices services;
    FixtureSelection::OneFixtureSelected on;
    ASSERT_TRUE(on.open());
    TovikGui& window = *on.run->app->mainWindow();

    const std::tuple<const char*, HelperEnd, bool, After, Target> cases[] = {
        {"finished, helper kept, notice, plan", HelperEnd::FinishReturn, false, After::NoticeReturn,
         Target::Plan},
        {"finished, helper deleted, notice, name field", HelperEnd::FinishReturn, true,
         After::NoticeReturn, Target::NameField},
        {"cancelled, helper kept, question, name field", HelperEnd::CancelCloseRequest, false,
         After::QuestionEscape, Target::NameField},
        {"cancelled, helper deleted, question, plan", HelperEnd::CancelCloseRequest, true,
         After::QuestionEscape, Target::Plan},
    };
    for (const auto& [caseName, end, deleteHelper, after, target] : cases) {
        SCOPED_TRACE(caseName);
        focusTarget(target, on);
        bool answered = false;
        runHelper(end, on, [&, deleteHelper = deleteHelper, after = after](auto& helper) {
            if (deleteHelper)
                helper.reset();
            // Waits for the overlay only once the helper's run returned: a wait begun earlier
            // would run inside the helper's loop and give up before the overlay shows.
            whenShown(
                [&] { return shownOverlay(window) != nullptr; },
                [&, after] {
                    // The window's controls take input again and the helper's give-back came.
                    EXPECT_TRUE(AppRun::waitUntil([&] { return window.projectPage()->isEnabled(); },
                                                  10000));
                    QCoreApplication::processEvents();
                    EXPECT_TRUE(holdsFocus(shownOverlay(window))) << "the overlay kept the focus";
                    pressKey(window,
                             after == After::NoticeReturn ? Qt::Key_Return : Qt::Key_Escape);
                    answered = shownOverlay(window) == nullptr;
                    // Never left waiting when the key went elsewhere.
                    if (auto* dialog = qobject_cast<TovikOverlayDialog*>(shownOverlay(window)))
                        dialog->reject();
                });
            if (after == After::NoticeReturn)
                HelperWidget::execNotice(&window, QStringLiteral("Saved"), QString(),
                                         QStringLiteral("OK"));
            else
                EXPECT_FALSE(HelperWidget::confirmDiscardChanges(&window));
        });
        EXPECT_TRUE(answered) << "the key on the overlay's focus answered it";
        expectFocusAndNextKey(target, on);
    }
}

// A second helper run right after the first ended takes the focus over as a notice does: once
// it ends too, the widget that had the focus before the first has it again.
TEST(OverlayFocusApp, AHelperRunRightAfterAHelperGivesTheFocusBackWhenItEnds)
{
    const ProgramServices services;
    FixtureSelection::OneFixtureSelected on;
    ASSERT_TRUE(on.open());

    const std::tuple<const char*, HelperEnd, bool, Target> cases[] = {
        {"finished, first kept, plan", HelperEnd::FinishReturn, false, Target::Plan},
        {"cancelled, first deleted, name field", HelperEnd::CancelCloseRequest, true,
         Target::NameField},
    };
    for (const auto& [caseName, end, deleteHelper, target] : cases) {
        SCOPED_TRACE(caseName);
        focusTarget(target, on);
        runHelper(end, on, [&, deleteHelper = deleteHelper](auto& helper) {
            if (deleteHelper)
                helper.reset();
            runHelper(HelperEnd::FinishReturn, on);
        });
        expectFocusAndNextKey(target, on);
    }
}

enum class OuterEnd {
    // The user ends the outer helper later with Return on its focused widget.
    ReturnLater,
    // The program finishes or cancels the outer helper right after the inner one's run returned,
    // before the inner helper's give-back came.
    FinishRightAfter,
    CancelRightAfter,
};

// A helper run from inside a helper gives the focus back to the outer helper's widget when it
// ends; the outer helper gives it to the widget that had it before, also when it ends right after
// the inner one, whether the inner one is deleted by then or kept.
TEST(OverlayFocusApp, AHelperRunFromInsideAHelperGivesTheFocusBackToTheOuterOne)
{
    const ProgramServices services;
    FixtureSelection::OneFixtureSelected on;
    ASSERT_TRUE(on.open());
    TovikGui& window = *on.run->app->mainWindow();

    const std::tuple<const char*, OuterEnd, bool, Target> cases[] = {
        {"outer ended later, inner deleted, plan", OuterEnd::ReturnLater, true, Target::Plan},
        {"outer finished right after, inner deleted, name field", OuterEnd::FinishRightAfter, true,
         Target::NameField},
        {"outer finished right after, inner kept, plan", OuterEnd::FinishRightAfter, false,
         Target::Plan},
        {"outer cancelled right after, inner kept, name field", OuterEnd::CancelRightAfter, false,
         Target::NameField},
    };
    for (const auto& [caseName, outerEnd, deleteInner, target] : cases) {
        SCOPED_TRACE(caseName);
        focusTarget(target, on);
        auto outer = std::make_unique<ProjectPropertiesHelper>(*on.run->app->engine(), nullptr);
        std::unique_ptr<ProjectPropertiesHelper> keptInner;
        bool ran = false;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(
            &watch, &QTimer::timeout, [&, outerEnd = outerEnd, deleteInner = deleteInner] {
                if (ran || !outer->isVisible() || window.projectPage()->isEnabled())
                    return;
                ran = true;
                watch.stop();
                QWidget* outerFocus = QApplication::focusWidget();
                EXPECT_TRUE(holdsFocus(outer.get())) << "the outer helper holds the focus";
                runHelper(HelperEnd::FinishReturn, on, [&](auto& inner) {
                    if (!deleteInner)
                        keptInner = std::move(inner);
                    if (outerEnd == OuterEnd::FinishRightAfter)
                        outer->accept();
                    else if (outerEnd == OuterEnd::CancelRightAfter)
                        outer->reject();
                });
                if (outerEnd != OuterEnd::ReturnLater)
                    return;
                QTest::qWait(50);
                EXPECT_FALSE(window.projectPage()->isEnabled())
                    << "the window's controls take no input while the outer helper still shows";
                EXPECT_EQ(QApplication::focusWidget(), outerFocus)
                    << "the outer helper's widget has the focus again";
                pressKey(window, Qt::Key_Return);
            });
        watch.start();
        const int result = outer->exec();
        watch.stop();
        outer.reset();
        EXPECT_TRUE(ran) << "the inner helper ran";
        EXPECT_EQ(result,
                  outerEnd == OuterEnd::CancelRightAfter ? QDialog::Rejected : QDialog::Accepted);
        ASSERT_TRUE(AppRun::waitUntil([&] { return window.projectPage()->isEnabled(); }, 10000));
        QCoreApplication::processEvents();
        expectFocusAndNextKey(target, on);
        keptInner.reset();
    }
}

// The progress of an operation the program runs right after a helper ended, before the window's
// controls take input again, takes the focus over as a notice does; once the window's controls
// take input, the widget that had the focus before the helper has it again.
TEST(OverlayFocusApp, AProgressShownRightAfterAHelperGivesTheFocusBack)
{
    const ProgramServices services;
    FixtureSelection::OneFixtureSelected on;
    ASSERT_TRUE(on.open());
    TovikGui& window = *on.run->app->mainWindow();

    const std::tuple<const char*, HelperEnd, bool, Target> cases[] = {
        {"finished, helper kept, plan", HelperEnd::FinishReturn, false, Target::Plan},
        {"cancelled, helper deleted, name field", HelperEnd::CancelCloseRequest, true,
         Target::NameField},
    };
    for (const auto& [caseName, end, deleteHelper, target] : cases) {
        SCOPED_TRACE(caseName);
        focusTarget(target, on);
        runHelper(end, on, [&, deleteHelper = deleteHelper](auto& helper) {
            if (deleteHelper)
                helper.reset();
            ProgressHandler progress = on.run->app->createProgressHandler();
            progress.beginStage(2);
            progress.advance(1);
            EXPECT_TRUE(holdsFocus(window.progressOverlay())) << "the progress holds the focus";
            progress.advance(1);
            progress.endStage();
            EXPECT_FALSE(window.progressOverlay()->isVisible());
        });
        expectFocusAndNextKey(target, on);
    }
}

// A widget the program focuses right after a helper ended keeps the focus: the helper's give-back
// that comes once the window's controls take input again leaves it there. On the landing page,
// whose controls a helper leaves enabled, the program can focus one at once.
TEST(OverlayFocusApp, AWidgetFocusedRightAfterAHelperKeepsTheFocus)
{
    const ProgramServices services;
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    TovikGui& window = *run.app->mainWindow();
    ASSERT_TRUE(AppRun::waitUntil([&] { return window.landingPage()->isVisible(); }, 10000));
    QList<CardButton*> cards;
    for (CardButton* card : window.landingPage()->findChildren<CardButton*>())
        if (card->isVisible() && card->focusPolicy() != Qt::NoFocus)
            cards.push_back(card);
    ASSERT_GE(cards.size(), 2);

    for (const bool deleteHelper : {false, true}) {
        SCOPED_TRACE(deleteHelper ? "helper deleted" : "helper kept");
        cards[0]->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(AppRun::waitUntil([&] { return cards[0]->hasFocus(); }, 10000));
        auto helper = std::make_unique<AboutHelper>(*run.app->engine(), nullptr);
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(AppRun::waitUntil([&] { return holdsFocus(helper.get()); }, 10000))
                << "the helper holds the focus";
            helper->reject();
        });
        EXPECT_EQ(helper->exec(), QDialog::Rejected);
        if (deleteHelper)
            helper.reset();
        cards[1]->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(AppRun::waitUntil([&] { return window.projectPage()->isEnabled(); }, 10000));
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), cards[1]) << "the card focused meanwhile kept it";
    }
}

// An input dialog the program shows right after a helper ended keeps the focus the helper's
// give-back would take, and gives it back to the widget the helper had it from when it hides.
TEST(OverlayFocusApp, AnInputShownRightAfterAHelperKeepsTheFocus)
{
    const ProgramServices services;
    FixtureSelection::OneFixtureSelected on;
    ASSERT_TRUE(on.open());
    TovikGui& window = *on.run->app->mainWindow();
    ValidatedInputDialog kept(&window);
    kept.setValidator(QRegularExpression(QStringLiteral("^[A-Za-z]+$")));
    kept.hide();

    const std::tuple<const char*, HelperEnd, bool, Target> cases[] = {
        {"finished, helper kept, plan", HelperEnd::FinishReturn, false, Target::Plan},
        {"cancelled, helper deleted, name field", HelperEnd::CancelCloseRequest, true,
         Target::NameField},
    };
    for (const auto& [caseName, end, deleteHelper, target] : cases) {
        SCOPED_TRACE(caseName);
        focusTarget(target, on);
        runHelper(end, on, [&, deleteHelper = deleteHelper](auto& helper) {
            if (deleteHelper)
                helper.reset();
            kept.reset();
            kept.show();
        });
        EXPECT_TRUE(holdsFocus(&kept)) << "the input dialog kept the focus";
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Front"));
        EXPECT_EQ(kept.text(), QStringLiteral("Front")) << "the typing went into the dialog";
        kept.reject();
        QCoreApplication::processEvents();
        EXPECT_FALSE(kept.isVisible());
        expectFocusAndNextKey(target, on);
    }
}

} // namespace
