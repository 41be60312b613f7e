// The canvas helper's first page and its flow over a real engine and project: the page fills
// from the open project's canvas, sends whole millimetres, hides the grid spacing with the grid
// and re-translates its units; the helper opens from the launch action, folds its edits into one
// "Configure Canvas" step and asks before discarding them.
#include "helpers/browse_for_canvas_image_helper_page.h"
#include "helpers/canvas_backgrounds_helper_page.h"
#include "helpers/canvas_properties_helper_page.h"
#include "helpers/configure_canvas_helper.h"
#include "helpers/configure_canvas_property_widget.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/set_image_clip_rect_helper_page.h"
#include "helpers/set_image_scale_helper_page.h"

#include "appengine/engine_project_test.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"
#include "plan/background_element_property_model.h"
#include "plan/edit_background_element_scene.h"
#include "plan/project_background_element_model.h"
#include "property_models/project_canvas_property_model.h"
#include "property_models/property_model_engine_services.h"
#include "widgets/card_button.h"
#include "widgets/style_engine_services.h"
#include "widgets/switch_control.h"
#include "widgets/tovik_length_strategy.h"
#include "widgets/util/helper/helper_undo_manager.h"
#include "zelkor_core/image_layer.h"
#include "zelkor_core/versioned_settings.h"
#include "zelkor_widgets/input/length_spin_box.h"
#include "zelkor_widgets/input/zelkor_double_spin_box.h"
#include "zelkor_widgets/plan_transform_controller.h"
#include "zelkor_widgets/plan_view.h"

#include "support/bmp_row_writer.h"
#include "support/helper_overlays.h"

#include "appengine/usage_tracker.h"
#include "operations/layout_operations.h"
#include "project/pendax_project_resource_manager.h"

#include "model/background_element.h"
#include "model/layout.h"
#include "model/project_properties.h"

#include "archive/array_change_signal.h"
#include "archive/object_change_signal.h"
#include "archive/object_ptr.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Counts how often a file is opened, as the kernel reports it (inotify): each decoding of a
// picture opens its file. Closings are watched too, since the kernel merges an event into an
// unread one just like it.
class FileOpenings
{
public:
    explicit FileOpenings(const QString& path) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            m_watch =
                inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_CLOSE);
    }
    ~FileOpenings()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileOpenings(const FileOpenings&) = delete;
    FileOpenings& operator=(const FileOpenings&) = delete;

    bool isWatching() const { return m_watch >= 0; }

    // The openings since the last call.
    int take()
    {
        int count = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t length; (length = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                count += (event->mask & IN_OPEN) ? 1 : 0;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return count;
    }

private:
    int m_fd;
    int m_watch = -1;
};

class ConfigureCanvasHelperTest : public EngineTest::EngineProjectTest
{
protected:
    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        addLayout();
        canvas = engineProjectCanvasModel(*engine);
        ASSERT_NE(canvas, nullptr);
        activate();
        window = std::make_unique<QWidget>();
        window->resize(1100, 800);
        window->show();
    }

    void TearDown() override
    {
        *watching = false;
        helper.reset();
        window.reset();
        EngineTest::EngineProjectTest::TearDown();
    }

    void registerServices() override
    {
        registerStyleEngineServices();
        registerUndoEngineServices();
        registerPropertyModelEngineServices();
    }

    // Layout 0 of 5000 x 4000 with a visible grid of spacing 250, in millimetres.
    void addLayout()
    {
        Archive::EditTransaction transaction(project->databaseId());
        UsageTracker::ensureUsageRecords(project->databaseId());
        auto resources = Archive::ObjectPtr<PendaxProjectResourceManager>::edit(
            PendaxProjectResourceManager::fixedId);
        const std::uint32_t id = PendaxOperations::createLayout(false, *resources);
        ASSERT_EQ(id, 0u);
        QSize size(5000, 4000);
        PendaxOperations::swapLayoutSize(id, size);
        auto layout = Archive::ObjectPtr<Layout>::edit(id);
        layout->setGridVisible(true);
        layout->setGridSpacing(250);
        Archive::ObjectPtr<ProjectProperties>::edit(0)->setPlanUnits(
            Zelkor::LengthUnit::Millimeters);
        transaction.commit();
    }

    // What the application's watches hand the engine after a commit.
    void layoutsCommitted()
    {
        engine->onLayoutsChanged(Archive::ArrayChangeSignal(
            project->databaseId(), 23, std::make_shared<Archive::ArrayObjectChanges>()));
    }
    void setUnits(Zelkor::LengthUnit unit)
    {
        const ObjectSlot former = Archive::ConstObjectPtr<ProjectProperties>::find(0).slot();
        ASSERT_TRUE(canvas->setValue(ProjectCanvasPropertyModel::Units, QVariant::fromValue(unit)));
        engine->onProjectPropertiesChanged(Archive::ObjectChangeSignal(
            project->databaseId(), 0, 0, Archive::ConstObjectPtr<ProjectProperties>::find(0).slot(),
            former));
    }

    static QSize storedSize() { return Archive::ConstObjectPtr<Layout>::find(0)->getSize(); }
    QUndoStack& stack() const { return engineUndoManager(*engine)->projectStack(); }

    void open()
    {
        helper = std::make_unique<ConfigureCanvasHelper>(*engine, window.get());
        helper->open();
        QApplication::setActiveWindow(helper->window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(helper->window()));
        ASSERT_EQ(helper->getCurrentPage(), helper->propertiesPage());
    }

    // Next on the image page with a picture that does not decode: the notice tells so, and the
    // helper stays on the image page. Returns the notice's texts, a line each.
    QString expectNextRefusesTheImage()
    {
        helper_overlays::OverlayAnswer notice;
        notice.click = QStringLiteral("OK");
        helper_overlays::answerOverlay(notice);
        click(helper->nextButton());
        EXPECT_TRUE(notice.shown);
        EXPECT_TRUE(notice.texts.contains(QStringLiteral("The image cannot be read")));
        EXPECT_EQ(helper->getCurrentPage(), helper->browsePage());
        return notice.texts.join(QLatin1Char('\n'));
    }

    // Opens the helper and adds the picture at path as a background, uncropped, through the
    // pages a user takes; the background's id, INVALID_OBJECT when a page refused.
    Archive::ObjectId addBackgroundFrom(const QString& path)
    {
        open();
        click(widget()->backgroundCard());
        helper->browsePage()->setFilePath(path);
        click(helper->nextButton());
        click(helper->nextButton());
        if (helper->getCurrentPage() != helper->clipPage())
            return Archive::INVALID_OBJECT;
        click(helper->finishButton());
        BackgroundElementModel* model = helper->backgroundModel();
        return model->count() == 1 ? model->idAt(0) : Archive::INVALID_OBJECT;
    }

    ConfigureCanvasPropertyWidget* widget() const
    {
        return helper->propertiesPage()->propertyWidget();
    }

    // Types text into a length box and confirms it by moving on with Tab.
    static void typeLength(LengthSpinBox* box, const QString& text)
    {
        auto* spin = box->findChild<QAbstractSpinBox*>();
        ASSERT_NE(spin, nullptr);
        auto* edit = spin->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        spin->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(spin->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // Answers the discard question with the button of that text once it shows; tells whether
    // it came.
    std::shared_ptr<bool> expectQuestion(const QString& answer)
    {
        auto asked = std::make_shared<bool>(false);
        auto attempt = std::make_shared<std::function<void(int)>>();
        const std::weak_ptr<std::function<void(int)>> self = attempt;
        const std::shared_ptr<bool> alive = watching;
        *attempt = [answer, asked, self, alive](int triesLeft) {
            if (!*alive)
                return;
            if (QPushButton* button = questionButton(answer)) {
                *asked = true;
                button->click();
                return;
            }
            if (triesLeft > 0)
                if (auto next = self.lock())
                    QTimer::singleShot(10, [next, triesLeft] { (*next)(triesLeft - 1); });
        };
        QTimer::singleShot(0, [attempt] { (*attempt)(300); });
        return asked;
    }

    static QPushButton* questionButton(const QString& text)
    {
        bool question = false;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* label = qobject_cast<QLabel*>(widget))
                question = question ||
                           (label->isVisible() && label->text() == "Discard all changes made?");
        if (!question)
            return nullptr;
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* button = qobject_cast<QPushButton*>(widget);
            if (button && button->isVisible() && button->text() == text &&
                button->objectName().isEmpty())
                return button;
        }
        return nullptr;
    }

    ProjectCanvasPropertyModel* canvas = nullptr;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<ConfigureCanvasHelper> helper;
    std::shared_ptr<bool> watching = std::make_shared<bool>(true);
};

TEST_F(ConfigureCanvasHelperTest, ThePageShowsTheCanvasAndItsQuestions)
{
    open();
    auto* page = widget();
    EXPECT_EQ(page->unitsCombo()->count(), 6);
    EXPECT_EQ(page->unitsCombo()->currentText(), QStringLiteral("Millimeters"));
    EXPECT_EQ(page->widthBox()->value(), 5000);
    EXPECT_EQ(page->heightBox()->value(), 4000);
    EXPECT_EQ(page->gridSpacingBox()->value(), 250);
    EXPECT_TRUE(page->gridSwitch()->isChecked());
    EXPECT_TRUE(page->gridSpacingBox()->isVisible());
    EXPECT_EQ(page->widthBox()->maximum(), 81920);
    EXPECT_EQ(page->widthBox()->minimum(), 1);
    EXPECT_EQ(page->backgroundCard()->defaultAction(), helper->backgroundModel()->addAction());
    EXPECT_EQ(page->backgroundCard()->text(), QStringLiteral("Add a background..."));
    EXPECT_EQ(page->clearCard()->text(), QStringLiteral("Clear background"));
    EXPECT_EQ(page->fitButton()->defaultAction(), canvas->action(0));

    QStringList labels;
    for (auto* label : page->findChildren<QLabel*>())
        labels << label->text();
    for (const char* question :
         {"What units are you working in?", "Background images",
          "What is the width and height of the canvas?", "Do you want to display grid lines?",
          "What is the spacing between the grid lines?"})
        EXPECT_TRUE(labels.contains(QLatin1String(question))) << question;

    // Only Finish and Cancel on the first page.
    EXPECT_TRUE(helper->finishButton()->isVisible());
    EXPECT_TRUE(helper->cancelButton()->isVisible());
    EXPECT_FALSE(helper->backButton()->isVisible());
    EXPECT_FALSE(helper->nextButton()->isVisible());
    EXPECT_EQ(helper->title(), QStringLiteral("Configure Canvas"));
}

TEST_F(ConfigureCanvasHelperTest, ALengthIsStoredInWholeMillimetres)
{
    setUnits(Zelkor::LengthUnit::Feet);
    open();
    EXPECT_EQ(widget()->unitsCombo()->currentText(), QStringLiteral("Feet"));
    // What the box reports for 120.7 mm: the fraction is cut off, not rounded.
    emit widget()->widthBox()->valueChanged(120.7);
    EXPECT_EQ(storedSize(), QSize(120, 4000));
}

TEST_F(ConfigureCanvasHelperTest, TheGridSwitchHidesAndShowsTheSpacingQuestion)
{
    open();
    auto* page = widget();
    click(page->gridSwitch());
    layoutsCommitted();
    EXPECT_FALSE(Archive::ConstObjectPtr<Layout>::find(0)->isGridVisible());
    EXPECT_FALSE(page->gridSpacingBox()->isVisible());
    EXPECT_FALSE(page->gridSpacingLabel()->isVisible());

    click(page->gridSwitch());
    layoutsCommitted();
    EXPECT_TRUE(page->gridSpacingBox()->isVisible());
    EXPECT_TRUE(page->gridSpacingLabel()->isVisible());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus == page->gridSpacingBox() || page->gridSpacingBox()->isAncestorOf(focus));
}

TEST_F(ConfigureCanvasHelperTest, ALanguageChangeKeepsTheChosenUnit)
{
    setUnits(Zelkor::LengthUnit::Meters);
    open();
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(widget(), &change);
    EXPECT_EQ(widget()->unitsCombo()->currentText(), QStringLiteral("Meters"));
    EXPECT_EQ(widget()->unitsCombo()->itemText(0), QStringLiteral("None"));
    EXPECT_EQ(widget()->unitsCombo()->itemText(5), QStringLiteral("Inches"));
}

TEST_F(ConfigureCanvasHelperTest, FinishLeavesOneConfigureCanvasStep)
{
    open();
    ASSERT_TRUE(helper->undoManager()->isActive());
    ASSERT_TRUE(helper->undoManager()->isCurrentStack());
    typeLength(widget()->widthBox(), QStringLiteral("6000"));
    EXPECT_EQ(stack().count(), 0);
    layoutsCommitted();
    typeLength(widget()->heightBox(), QStringLiteral("4500"));
    layoutsCommitted();
    click(helper->finishButton());
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(storedSize(), QSize(6000, 4500));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Configure Canvas"));
}

TEST_F(ConfigureCanvasHelperTest, ReturnInACanvasLengthBoxCommitsItAndKeepsTheHelperOpen)
{
    open();
    ASSERT_TRUE(helper->finishButton()->isVisible());
    struct Case
    {
        const char* name;
        LengthSpinBox* box;
        Qt::Key key;
        QString typed;
        QSize stored;
    };
    const Case cases[] = {
        {"width, Return", widget()->widthBox(), Qt::Key_Return, QStringLiteral("6000"),
         QSize(6000, storedSize().height())},
        {"height, Enter", widget()->heightBox(), Qt::Key_Enter, QStringLiteral("4500"),
         QSize(6000, 4500)},
    };
    for (const Case& c : cases) {
        auto* spin = c.box->findChild<QAbstractSpinBox*>();
        ASSERT_NE(spin, nullptr) << c.name;
        auto* edit = spin->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr) << c.name;
        spin->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, c.typed);
        QTest::keyClick(edit, c.key);
        EXPECT_TRUE(helper->isVisible()) << c.name;
        EXPECT_EQ(storedSize(), c.stored) << c.name;
        layoutsCommitted();
    }
    // Finish still closes the helper with both lengths as one step.
    click(helper->finishButton());
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(storedSize(), QSize(6000, 4500));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Configure Canvas"));
}

TEST_F(ConfigureCanvasHelperTest, CancelWithoutChangesClosesAtOnce)
{
    open();
    const auto asked = expectQuestion(QStringLiteral("Cancel"));
    click(helper->cancelButton());
    EXPECT_FALSE(*asked);
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(stack().count(), 0);
}

TEST_F(ConfigureCanvasHelperTest, CancelAfterAChangeAsksAndDiscardRevertsIt)
{
    open();
    typeLength(widget()->widthBox(), QStringLiteral("7000"));
    layoutsCommitted();
    ASSERT_EQ(storedSize(), QSize(7000, 4000));

    auto asked = expectQuestion(QStringLiteral("Cancel"));
    click(helper->cancelButton());
    EXPECT_TRUE(*asked);
    EXPECT_TRUE(helper->isVisible());

    asked = expectQuestion(QStringLiteral("Discard"));
    click(helper->cancelButton());
    EXPECT_TRUE(*asked);
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(storedSize(), QSize(5000, 4000));
    EXPECT_EQ(stack().count(), 0);
}

TEST_F(ConfigureCanvasHelperTest, EscapeWhileTypingALengthLeavesTheCanvasAsItWas)
{
    const QSize before = storedSize();
    for (const bool width : {true, false}) {
        SCOPED_TRACE(width ? "width" : "height");
        open();
        LengthSpinBox* box = width ? widget()->widthBox() : widget()->heightBox();
        auto* spin = box->findChild<QAbstractSpinBox*>();
        ASSERT_NE(spin, nullptr);
        auto* edit = spin->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        spin->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("7000"));
        const auto asked = expectQuestion(QStringLiteral("Cancel"));
        QTest::keyClick(edit, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(*asked);
        EXPECT_FALSE(helper->isVisible());
        helper.reset();
        QApplication::processEvents();
        EXPECT_EQ(storedSize(), before);
        EXPECT_EQ(stack().count(), 0);
    }
}

TEST_F(ConfigureCanvasHelperTest, TheConfigureActionOpensTheHelper)
{
    HelperLaunchActions actions(*engine);
    ASSERT_TRUE(actions.isAvailable(0));
    EXPECT_TRUE(actions.action(0)->isEnabled());
    const QPointer<QWidget> previousParent = HelperWidget::defaultParent;
    HelperWidget::defaultParent = window.get();

    // The helper runs modally; once it shows, its first page is checked and it is cancelled.
    auto seen = std::make_shared<QString>();
    std::function<void(int)> look = [seen, &look](int triesLeft) {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* shown = qobject_cast<ConfigureCanvasHelper*>(widget);
            if (shown && shown->isVisible()) {
                *seen =
                    shown->getCurrentPage() == shown->propertiesPage() ? shown->title() : QString();
                shown->cancelButton()->click();
                return;
            }
        }
        if (triesLeft > 0)
            QTimer::singleShot(10, [&look, triesLeft] { look(triesLeft - 1); });
    };
    QTimer::singleShot(0, [&look] { look(300); });
    actions.action(0)->trigger();
    for (int i = 0; i < 400 && seen->isEmpty(); ++i)
        QTest::qWait(10);
    HelperWidget::defaultParent = previousParent;
    EXPECT_EQ(*seen, QStringLiteral("Configure Canvas"));
}

TEST_F(ConfigureCanvasHelperTest, AddingTheFirstImageLeadsThroughTheListToTheImagePage)
{
    VersionedSettings::instance()->setValue(BrowseForCanvasImageHelperPage::settingsKey(),
                                            QStringLiteral("/kept/last.png"));
    open();
    click(widget()->backgroundCard());
    ASSERT_EQ(helper->getCurrentPage(), helper->browsePage());
    std::vector<HelperPageId> history;
    for (const auto& entry : helper->history())
        history.push_back(entry.id);
    EXPECT_EQ(history, (std::vector<HelperPageId>{0, 1, 2}));
    EXPECT_TRUE(helper->backgroundModel()->isEditing());
    EXPECT_TRUE(helper->browsePage()->filePath().isEmpty());
    EXPECT_TRUE(helper->nextButton()->isVisible());
    EXPECT_FALSE(helper->finishButton()->isVisible());
    EXPECT_FALSE(helper->backButton()->isVisible());

    // Cancel drops the edit and, without images, returns to the first page.
    click(helper->cancelButton());
    EXPECT_TRUE(helper->isVisible());
    EXPECT_EQ(helper->getCurrentPage(), helper->propertiesPage());
    EXPECT_FALSE(helper->backgroundModel()->isEditing());
    EXPECT_EQ(helper->backgroundModel()->count(), 0);
    EXPECT_EQ(helper->propertyModel()->value(BackgroundElementPropertyModel::ImagePath),
              QVariant(QString()));
    EXPECT_EQ(VersionedSettings::instance()->value(BrowseForCanvasImageHelperPage::settingsKey()),
              QVariant(QStringLiteral("/kept/last.png")));
}

TEST_F(ConfigureCanvasHelperTest, TheBackgroundsPageOffersItsActionsInOrder)
{
    open();
    helper->showPage(ConfigureCanvasHelper::BackgroundsPageId);
    QApplication::processEvents();
    auto* page = helper->backgroundsPage();
    auto* model = helper->backgroundModel();
    const QList<QAction*> actions = page->toolBar()->actions();
    ASSERT_EQ(actions.size(), 14);
    const QList<QAction*> expected = {page->transformController()->zoomInAction(),
                                      page->transformController()->zoomOutAction(),
                                      page->view()->zoomToFitAction(),
                                      nullptr,
                                      model->toBottomAction(),
                                      model->lowerAction(),
                                      model->raiseAction(),
                                      model->toTopAction(),
                                      nullptr,
                                      canvas->action(0),
                                      nullptr,
                                      model->addAction(),
                                      model->editAction(),
                                      model->deleteAction()};
    for (int i = 0; i < expected.size(); ++i) {
        if (expected[i])
            EXPECT_EQ(actions[i], expected[i]) << i;
        else
            EXPECT_TRUE(actions[i]->isSeparator() || page->toolBar()->widgetForAction(actions[i]))
                << i;
    }
    EXPECT_EQ(page->transformController()->zoomInAction()->text(), QStringLiteral("Zoom in"));
    EXPECT_EQ(page->view()->zoomToFitAction()->text(), QStringLiteral("Zoom to fit"));
    EXPECT_EQ(page->transformController()->maximum(), 100);
    EXPECT_EQ(page->transformController()->minimum(), 1);

    // A new canvas size fits the view again.
    QSignalSpy fits(page->view()->zoomToFitAction(), &QAction::triggered);
    model->setCanvasSize(QSize(9000, 3000));
    EXPECT_GE(fits.count(), 1);
}

TEST_F(ConfigureCanvasHelperTest, BackFromTheListReturnsToTheFirstPage)
{
    open();
    helper->backgroundModel()->configureAction()->setEnabled(true);
    helper->backgroundModel()->configureAction()->trigger();
    ASSERT_EQ(helper->getCurrentPage(), helper->backgroundsPage());
    EXPECT_TRUE(helper->backButton()->isVisible());
    EXPECT_TRUE(helper->finishButton()->isVisible());
    click(helper->backButton());
    EXPECT_EQ(helper->getCurrentPage(), helper->propertiesPage());
}

} // namespace

namespace {

// Sends a move with the left button held, which QTest's mouseMove cannot.
void dragTo(QWidget* port, const QPoint& point)
{
    QMouseEvent move(QEvent::MouseMove, point, port->mapToGlobal(point), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(port, &move);
}

} // namespace

TEST_F(ConfigureCanvasHelperTest, AnImageIsScaledAndCroppedWithTheMouseAndCommitted)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("floor.png"));
    QImage image(1000, 500, QImage::Format_RGB32);
    image.fill(Qt::lightGray);
    ASSERT_TRUE(image.save(path));
    open();
    click(widget()->backgroundCard());
    ASSERT_EQ(helper->getCurrentPage(), helper->browsePage());
    helper->browsePage()->setFilePath(path);
    click(helper->nextButton());
    ASSERT_EQ(helper->getCurrentPage(), helper->scalePage());
    EXPECT_EQ(helper->editScene()->mode(), EditBackgroundElementScene::ScaleMode);
    EXPECT_TRUE(helper->nextButton()->isEnabled());
    EXPECT_NEAR(helper->scalePage()->pixelBox()->maximum(), std::sqrt(1250000.0), 0.01);

    // The scale line, drawn with the mouse on the page's view.
    PlanView* view = helper->scalePage()->view();
    QTest::qWait(50);
    // The new image fills the view.
    const double fit =
        std::min(view->viewport()->width() / 1000.0, view->viewport()->height() / 500.0);
    EXPECT_GT(view->transform().m11(), fit * 0.8);
    EXPECT_LE(view->transform().m11(), fit * 1.01);
    QWidget* port = view->viewport();
    const QPoint from = view->mapFromScene(QPointF(100, 250));
    const QPoint to = view->mapFromScene(QPointF(600, 250));
    QTest::mousePress(port, Qt::LeftButton, {}, from);
    dragTo(port, to);
    QTest::mouseRelease(port, Qt::LeftButton, {}, to);
    const QLineF line =
        helper->propertyModel()->value(BackgroundElementPropertyModel::ScaleLine).toLineF();
    EXPECT_NEAR(line.length(), 500.0, 500.0 / view->transform().m11());
    EXPECT_NEAR(helper->scalePage()->pixelBox()->value(), line.length(), 0.01);

    // A zero real length disables Next.
    helper->propertyModel()->setValue(BackgroundElementPropertyModel::RealLength, 0.0);
    EXPECT_FALSE(helper->nextButton()->isEnabled());
    helper->propertyModel()->setValue(BackgroundElementPropertyModel::RealLength, 5000.0);
    EXPECT_TRUE(helper->nextButton()->isEnabled());
    click(helper->nextButton());
    ASSERT_EQ(helper->getCurrentPage(), helper->clipPage());
    EXPECT_EQ(helper->editScene()->mode(), EditBackgroundElementScene::CropMode);
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Commit"));
    EXPECT_EQ(helper->clipPage()->leftBox()->maximum(), 999);
    EXPECT_EQ(helper->clipPage()->topBox()->maximum(), 499);

    // The crop's right edge, dragged with the mouse.
    PlanView* clipView = helper->clipPage()->view();
    QTest::qWait(50);
    QWidget* clipPort = clipView->viewport();
    EXPECT_EQ(clipView->zoomToFitAction()->text(), QStringLiteral("Zoom to fit"));
    EXPECT_EQ(helper->clipPage()->transformController()->zoomActualAction()->text(),
              QStringLiteral("Zoom actual"));
    const QPoint edge = clipView->mapFromScene(QPointF(1000, 250));
    const QPoint inside = clipView->mapFromScene(QPointF(700, 250));
    QTest::mouseMove(clipPort, edge);
    ASSERT_EQ(helper->editScene()->hoveredEdges(), int(EditBackgroundElementScene::RightEdge));
    QTest::mousePress(clipPort, Qt::LeftButton, {}, edge);
    dragTo(clipPort, inside);
    QTest::mouseRelease(clipPort, Qt::LeftButton, {}, inside);
    const int width = helper->clipPage()->widthBox()->value();
    EXPECT_NEAR(width, 700, 2.0 / clipView->transform().m11() + 1);
    EXPECT_EQ(helper->propertyModel()->clipRect().width(), width);

    click(helper->finishButton());
    EXPECT_TRUE(helper->isVisible());
    EXPECT_EQ(helper->getCurrentPage(), helper->backgroundsPage());
    EXPECT_EQ(helper->backgroundModel()->count(), 1);
}

TEST_F(ConfigureCanvasHelperTest, TheCropBoxesFollowTheImageAndTheSceneWithoutWritingBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("plan.png"));
    ASSERT_TRUE(QImage(1000, 500, QImage::Format_RGB32).save(path));
    open();
    auto* model = helper->propertyModel();
    ASSERT_TRUE(model->setValue(BackgroundElementPropertyModel::ImagePath, path));
    SetImageClipRectHelperPage* page = helper->clipPage();
    EXPECT_EQ(page->leftBox()->minimum(), 0);
    EXPECT_EQ(page->leftBox()->maximum(), 999);
    EXPECT_EQ(page->topBox()->maximum(), 499);
    EXPECT_EQ(page->leftBox()->suffix(), QStringLiteral("px"));

    // The left box writes the model; the width box then allows what is left of the image.
    page->leftBox()->setValue(200);
    EXPECT_EQ(model->clipRect().left(), 200);
    EXPECT_EQ(page->widthBox()->minimum(), 1);
    EXPECT_EQ(page->widthBox()->maximum(), 800);

    // A change made elsewhere is shown without being written back.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (QSpinBox* box : {page->leftBox(), page->topBox(), page->widthBox(), page->heightBox()})
        spies.push_back(std::make_unique<QSignalSpy>(box, qOverload<int>(&QSpinBox::valueChanged)));
    model->setValue(BackgroundElementPropertyModel::ClipRect, QRect(10, 20, 30, 40));
    ASSERT_EQ(model->clipRect(), QRect(10, 20, 30, 40));
    for (const auto& spy : spies)
        EXPECT_EQ(spy->count(), 0);
    EXPECT_EQ(page->leftBox()->value(), 10);
    EXPECT_EQ(page->topBox()->value(), 20);
    EXPECT_EQ(page->widthBox()->value(), 30);
    EXPECT_EQ(page->heightBox()->value(), 40);
}

TEST_F(ConfigureCanvasHelperTest, ThePixelLengthIsCappedAtTheImageDiagonal)
{
    struct Case
    {
        QSize size;
        double diagonal;
    };
    // Sides above 46,340 pixels overflow a 32-bit sum of squares.
    const Case cases[] = {{{300, 400}, 500.0},
                          {{0, 0}, 0.0},
                          {{60000, 80000}, 100000.0},
                          {{30000, 30000}, std::sqrt(1.8e9)}};
    for (const Case& c : cases)
        EXPECT_NEAR(SetImageScaleHelperPage::imageDiagonal(c.size), c.diagonal, 1e-6)
            << c.size.width() << " x " << c.size.height();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("plan.png"));
    ASSERT_TRUE(QImage(300, 400, QImage::Format_RGB32).save(path));
    open();
    ASSERT_TRUE(helper->propertyModel()->setValue(BackgroundElementPropertyModel::ImagePath, path));
    SetImageScaleHelperPage* page = helper->scalePage();
    EXPECT_DOUBLE_EQ(page->pixelBox()->maximum(), 500.0);
    EXPECT_EQ(page->pixelBox()->suffix(), QStringLiteral("px"));
    EXPECT_TRUE(page->isValid());
    helper->propertyModel()->setValue(BackgroundElementPropertyModel::PixelLength, 0.0);
    EXPECT_FALSE(page->isValid());
    helper->propertyModel()->setValue(BackgroundElementPropertyModel::PixelLength, 12.0);
    EXPECT_TRUE(page->isValid());
    helper->propertyModel()->setValue(BackgroundElementPropertyModel::RealLength, -3.0);
    EXPECT_FALSE(page->isValid());
    EXPECT_EQ(page->transformController()->presetLevels,
              (std::set<double>{1, 2, 5, 10, 20, 50, 100, 200, 400, 800}));
}

namespace {

// Chooses the image by the path field and moves on to the scale page.
void goToScalePage(ConfigureCanvasHelper& helper, const QString& path)
{
    QTest::mouseClick(helper.propertiesPage()->propertyWidget()->backgroundCard(), Qt::LeftButton);
    ASSERT_EQ(helper.getCurrentPage(), helper.browsePage());
    helper.browsePage()->setFilePath(path);
    QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
    ASSERT_EQ(helper.getCurrentPage(), helper.scalePage());
}

TEST_F(ConfigureCanvasHelperTest, ReturnInALengthBoxCommitsTheLengthAndKeepsTheHelperOpen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("floor.png"));
    ASSERT_TRUE(QImage(1000, 500, QImage::Format_RGB32).save(path));
    open();
    goToScalePage(*helper, path);
    SetImageScaleHelperPage* page = helper->scalePage();
    struct Case
    {
        const char* name;
        QAbstractSpinBox* box;
        int property;
        QString typed;
        double stored;
    };
    const Case cases[] = {
        {"real length", page->realLengthBox()->widget(), BackgroundElementPropertyModel::RealLength,
         QStringLiteral("2500"), 2500.0},
        {"pixel length", page->pixelBox(), BackgroundElementPropertyModel::PixelLength,
         QStringLiteral("123"), 123.0},
    };
    for (const Case& c : cases) {
        auto* edit = c.box->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr) << c.name;
        c.box->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(c.box->hasFocus()) << c.name;
        edit->selectAll();
        QTest::keyClicks(edit, c.typed);
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(edit, key);
            EXPECT_TRUE(helper->isVisible()) << c.name;
            EXPECT_EQ(helper->getCurrentPage(), helper->scalePage()) << c.name;
            EXPECT_DOUBLE_EQ(helper->propertyModel()->value(c.property).toDouble(), c.stored)
                << c.name;
        }
    }
    EXPECT_TRUE(helper->nextButton()->isEnabled());
    EXPECT_EQ(helper->backgroundModel()->count(), 0);
}

// PNG's chunk checksum (CRC-32 over the chunk type and data).
quint32 pngChunkCrc(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG file whose header names the size but that holds no picture data.
bool writePngHeaderOnly(const QString& path, quint32 width, quint32 height)
{
    const auto bigEndian = [](quint32 value) {
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = char(value >> (24 - 8 * i));
        return bytes;
    };
    QByteArray header = QByteArray("IHDR") + bigEndian(width) + bigEndian(height);
    header += QByteArray("\x08\x02\x00\x00\x00", 5);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QByteArray("\x89PNG\r\n\x1a\n", 8));
    file.write(bigEndian(13) + header + bigEndian(pngChunkCrc(header)));
    // A few bytes of picture data: the reader stops at the first data chunk.
    const QByteArray data = QByteArray("IDAT") + QByteArray("\x78\x9c\x03\x00", 4);
    file.write(bigEndian(4) + data + bigEndian(pngChunkCrc(data)));
    const QByteArray end("IEND");
    file.write(bigEndian(0) + end + bigEndian(pngChunkCrc(end)));
    return file.error() == QFile::NoError;
}

TEST_F(ConfigureCanvasHelperTest, AHugeImageHeaderGivesBoundedRanges)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("huge.png"));
    ASSERT_TRUE(writePngHeaderOnly(path, 30000, 30000));
    open();
    // The file holds no picture: the image page refuses it.
    click(widget()->backgroundCard());
    ASSERT_EQ(helper->getCurrentPage(), helper->browsePage());
    helper->browsePage()->setFilePath(path);
    {
        helper_overlays::OverlayAnswer notice;
        notice.click = QStringLiteral("OK");
        helper_overlays::answerOverlay(notice);
        click(helper->nextButton());
        EXPECT_TRUE(notice.shown);
        ASSERT_EQ(helper->getCurrentPage(), helper->browsePage());
    }

    // A picture of that size takes gigabytes to decode, more than a test may use: the ranges of
    // the scale and crop pages are checked with the size the model reads from the header.
    helper->propertyModel()->setValue(BackgroundElementPropertyModel::ImagePath, path);
    EXPECT_EQ(helper->propertyModel()->value(BackgroundElementPropertyModel::ImageSize).toSize(),
              QSize(30000, 30000));
    EXPECT_NEAR(helper->scalePage()->pixelBox()->maximum(), std::sqrt(1.8e9), 0.01);
    EXPECT_EQ(helper->clipPage()->leftBox()->maximum(), 29999);
    EXPECT_EQ(helper->clipPage()->widthBox()->maximum(), 30000);

    // A real picture 30,000 pixels wide goes on from the image page to the scale page.
    const QString wide = dir.filePath(QStringLiteral("wide.png"));
    ASSERT_TRUE(QImage(30000, 2, QImage::Format_RGB32).save(wide));
    helper->browsePage()->setFilePath(wide);
    click(helper->nextButton());
    ASSERT_EQ(helper->getCurrentPage(), helper->scalePage());
    EXPECT_EQ(helper->propertyModel()->value(BackgroundElementPropertyModel::ImageSize).toSize(),
              QSize(30000, 2));
    EXPECT_NEAR(helper->scalePage()->pixelBox()->maximum(), std::sqrt(9.00000004e8), 0.01);
    EXPECT_TRUE(helper->nextButton()->isEnabled());

    // A typed real length of 10^9 stops at the box's maximum.
    LengthSpinBox* real = helper->scalePage()->realLengthBox();
    auto* edit = real->widget()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    real->widget()->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("1000000000"));
    QTest::keyClick(edit, Qt::Key_Return);
    const double stored =
        helper->propertyModel()->value(BackgroundElementPropertyModel::RealLength).toDouble();
    EXPECT_GT(stored, 0.0);
    EXPECT_LE(stored, real->maximum());

    // Lengths of 0 typed disable Next.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("0"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(helper->nextButton()->isEnabled());

    click(helper->nextButton());
    EXPECT_EQ(helper->getCurrentPage(), helper->scalePage());
    helper->propertyModel()->setValue(BackgroundElementPropertyModel::RealLength, 100.0);
    click(helper->nextButton());
    ASSERT_EQ(helper->getCurrentPage(), helper->clipPage());
    EXPECT_EQ(helper->clipPage()->leftBox()->maximum(), 29999);
    EXPECT_EQ(helper->clipPage()->widthBox()->maximum(), 30000);
    EXPECT_EQ(helper->clipPage()->topBox()->maximum(), 1);
}

TEST_F(ConfigureCanvasHelperTest, AnImageWhoseFileIsGoneIsReCroppedFromTheProjectsCopy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("floor.png"));
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(path));
    const Archive::ObjectId id = addBackgroundFrom(path);
    ASSERT_NE(id, Archive::INVALID_OBJECT);
    BackgroundElementModel* model = helper->backgroundModel();
    const QUuid imageId = model->element(id)->getImageId();

    // Saving keeps the project's own copy (as the save stores it); then the drawing's file goes
    // away, as on another machine.
    QTemporaryDir projectFolder;
    ASSERT_TRUE(projectFolder.isValid());
    {
        Archive::EditTransaction transaction(project->databaseId());
        Archive::ObjectPtr<PendaxProjectResourceManager>::edit(
            PendaxProjectResourceManager::fixedId)
            ->storeToFolder(
                projectFolder.filePath(QStringLiteral("resources")),
                Archive::ConstObjectPtr<ProjectProperties>::find(0)->resourceCategoryMask());
        transaction.commit();
    }
    ASSERT_TRUE(QFile::remove(path));

    model->setSelection(id, BackgroundElementModel::Clear | BackgroundElementModel::Select);
    model->editAction()->trigger();
    ASSERT_EQ(helper->getCurrentPage(), helper->browsePage());
    EXPECT_EQ(helper->browsePage()->filePath(), path);
    ASSERT_TRUE(helper->nextButton()->isEnabled());
    click(helper->nextButton());
    ASSERT_EQ(helper->getCurrentPage(), helper->scalePage());
    EXPECT_EQ(helper->scalePage()->pixelBox()->maximum(), 500.0);
    click(helper->nextButton());
    ASSERT_EQ(helper->getCurrentPage(), helper->clipPage());
    EXPECT_EQ(helper->clipPage()->leftBox()->maximum(), 399);
    EXPECT_EQ(helper->editScene()->sceneRect(), QRectF(0, 0, 400, 300));
    helper->clipPage()->leftBox()->setValue(100);
    click(helper->finishButton());
    ASSERT_EQ(helper->getCurrentPage(), helper->backgroundsPage());

    // The element keeps its image and its file's name, with the new crop.
    const BackgroundElement* stored = model->element(id);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->getImageId(), imageId);
    EXPECT_EQ(stored->getImageName(), path);
    EXPECT_EQ(stored->getCropRect(), QRectF(100, 0, 300, 300));
    EXPECT_EQ(model->layer(id)->imageSize(), QSize(300, 300));
}

TEST_F(ConfigureCanvasHelperTest, AnImageCutShortSinceItWasChosenIsRefusedWhenReEdited)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("floor.png"));
    QImage picture(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * y) % 256, (x ^ y) % 256));
    }
    ASSERT_TRUE(picture.save(path));
    const Archive::ObjectId id = addBackgroundFrom(path);
    ASSERT_NE(id, Archive::INVALID_OBJECT);
    BackgroundElementModel* model = helper->backgroundModel();

    // The file is replaced by the first half of itself (an interrupted copy): its header still
    // names the size, its picture is gone.
    QByteArray bytes;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
    }
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes.left(bytes.size() / 2));
    }
    ASSERT_EQ(QImageReader(path).size(), QSize(200, 100));

    // Editing the image again: Next tells that it cannot be read and stays on the image page.
    model->setSelection(id, BackgroundElementModel::Clear | BackgroundElementModel::Select);
    model->editAction()->trigger();
    ASSERT_EQ(helper->getCurrentPage(), helper->browsePage());
    EXPECT_EQ(helper->browsePage()->filePath(), path);
    ASSERT_TRUE(helper->nextButton()->isEnabled());
    expectNextRefusesTheImage();
}

TEST_F(ConfigureCanvasHelperTest, TheChosenPictureIsDecodedOnceOnItsWayToTheScene)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("scan.png"));
    QImage picture(320, 200, QImage::Format_RGB32);
    picture.fill(QColor(30, 90, 150));
    for (int x = 0; x < 160; ++x)
        picture.setPixel(x, 10, qRgb(250, 20, 20));
    ASSERT_TRUE(picture.save(path));
    FileOpenings openings(path);
    ASSERT_TRUE(openings.isWatching());
    const auto shows = [this](const QString& what) {
        SCOPED_TRACE(what.toStdString());
        const std::shared_ptr<ImageLayer> layer = helper->editScene()->imageLayer();
        EXPECT_EQ(layer->imageSize(), QSize(320, 200));
        const QImage shown = layer->pixmap().toImage();
        ASSERT_EQ(shown.size(), QSize(320, 200));
        EXPECT_EQ(shown.pixel(40, 10), qRgb(250, 20, 20));
        EXPECT_EQ(shown.pixel(200, 100), qRgb(30, 90, 150));
    };

    // Next on a new image reads the file once: the check that it is a picture, its size and
    // what the scale page shows come from that one reading.
    open();
    click(widget()->backgroundCard());
    helper->browsePage()->setFilePath(path);
    EXPECT_EQ(openings.take(), 0);
    click(helper->nextButton());
    ASSERT_EQ(helper->getCurrentPage(), helper->scalePage());
    EXPECT_EQ(openings.take(), 1);
    shows(QStringLiteral("new image"));
    click(helper->nextButton());
    click(helper->finishButton());
    BackgroundElementModel* model = helper->backgroundModel();
    ASSERT_EQ(model->count(), 1);

    // Re-editing it: the scene reads the file when the edit opens; Next checks the unchanged
    // file without reading it again.
    model->setSelection(model->idAt(0),
                        BackgroundElementModel::Clear | BackgroundElementModel::Select);
    model->editAction()->trigger();
    ASSERT_EQ(helper->getCurrentPage(), helper->browsePage());
    openings.take();
    click(helper->nextButton());
    ASSERT_EQ(helper->getCurrentPage(), helper->scalePage());
    EXPECT_EQ(openings.take(), 0);
    shows(QStringLiteral("re-edited image"));
}

// A picture that was read when Next was pressed, then damaged in place with its size kept and
// its modification time put back (a restore from a copy that keeps times): Next after Back reads
// it again and tells that it cannot be read, instead of passing it on as the picture it was.
TEST_F(ConfigureCanvasHelperTest, APictureRewrittenWithItsOldSizeAndTimeIsReadAgain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("plan.png"));
    QImage picture(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * y) % 256, (x ^ y) % 256));
    }
    ASSERT_TRUE(picture.save(path, "PNG"));
    QByteArray bytes;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
    }
    open();
    click(widget()->backgroundCard());
    helper->browsePage()->setFilePath(path);
    click(helper->nextButton());
    ASSERT_EQ(helper->getCurrentPage(), helper->scalePage());
    click(helper->backButton());
    ASSERT_EQ(helper->getCurrentPage(), helper->browsePage());

    const QFileInfo before(path);
    const QDateTime modified = before.lastModified();
    const QDateTime changed = before.metadataChangeTime();
    QByteArray damaged = bytes;
    std::fill(damaged.begin() + damaged.size() / 2, damaged.end(), char(0));
    // The rewrite has to land on a later change time than the first writing, which the file
    // system counts in steps.
    for (int tries = 0; tries < 1000; ++tries) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(damaged), damaged.size());
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
        file.close();
        if (QFileInfo(path).metadataChangeTime() != changed)
            break;
        QTest::qSleep(1);
    }
    const QFileInfo after(path);
    ASSERT_EQ(after.size(), before.size());
    ASSERT_EQ(after.lastModified(), modified);
    ASSERT_NE(after.metadataChangeTime(), changed);
    ASSERT_EQ(QImageReader(path).size(), QSize(200, 100));
    ASSERT_TRUE(QImageReader(path).read().isNull());

    expectNextRefusesTheImage();
}

// The chosen file saved over with another picture while the user went Back from the scale
// page: Next shows the new picture with its own size and a crop on the whole of it, where the
// old picture and its size stayed before.
TEST_F(ConfigureCanvasHelperTest, AChosenFileSavedOverBeforeNextAgainIsShownAnew)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("plan.png"));
    QImage first(200, 100, QImage::Format_RGB32);
    first.fill(qRgb(220, 30, 30));
    ASSERT_TRUE(first.save(path, "PNG"));
    open();
    click(widget()->backgroundCard());
    helper->browsePage()->setFilePath(path);
    click(helper->nextButton());
    ASSERT_EQ(helper->getCurrentPage(), helper->scalePage());
    const std::shared_ptr<ImageLayer> layer = helper->editScene()->imageLayer();
    ASSERT_EQ(layer->imageSize(), QSize(200, 100));
    click(helper->backButton());
    ASSERT_EQ(helper->getCurrentPage(), helper->browsePage());

    QImage second(300, 150, QImage::Format_RGB32);
    second.fill(qRgb(30, 60, 210));
    ASSERT_TRUE(second.save(path, "PNG"));
    click(helper->nextButton());
    ASSERT_EQ(helper->getCurrentPage(), helper->scalePage());
    BackgroundElementPropertyModel* model = helper->propertyModel();
    EXPECT_EQ(model->value(BackgroundElementPropertyModel::ImageSize).toSize(), QSize(300, 150));
    EXPECT_EQ(model->value(BackgroundElementPropertyModel::ClipRect).toRect(),
              QRect(0, 0, 300, 150));
    EXPECT_EQ(layer->imageSize(), QSize(300, 150));
    EXPECT_EQ(helper->editScene()->sceneRect(), QRectF(0, 0, 300, 150));
    const QImage shown = layer->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixel(250, 120), qRgb(30, 60, 210));

    // Back and Next once more with the file unchanged keep what the scale page shows.
    model->setValue(BackgroundElementPropertyModel::ScaleLine, QLineF(10, 10, 110, 10));
    click(helper->backButton());
    click(helper->nextButton());
    ASSERT_EQ(helper->getCurrentPage(), helper->scalePage());
    EXPECT_EQ(model->value(BackgroundElementPropertyModel::ScaleLine).toLineF(),
              QLineF(10, 10, 110, 10));
    EXPECT_EQ(layer->imageSize(), QSize(300, 150));
}

TEST_F(ConfigureCanvasHelperTest, AnUnreadableOrVanishedImageCannotBeScaled)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString garbage = dir.filePath(QStringLiteral("garbage.png"));
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not an image at all");
    }
    const QString vanishing = dir.filePath(QStringLiteral("vanishing.png"));
    ASSERT_TRUE(QImage(200, 100, QImage::Format_RGB32).save(vanishing));
    open();

    // A path that names no file leaves Next disabled on the image page.
    click(widget()->backgroundCard());
    ASSERT_EQ(helper->getCurrentPage(), helper->browsePage());
    helper->browsePage()->setFilePath(dir.filePath(QStringLiteral("missing.png")));
    EXPECT_FALSE(helper->nextButton()->isEnabled());

    // A file that is no image, plain text, the first bytes of a picture or a picture cut off
    // after its whole header: Next tells that it cannot be read and stays on the image page;
    // the model keeps no path.
    QImage picture(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * y) % 256, (x ^ y) % 256));
    }
    QByteArray pictureBytes;
    {
        QBuffer buffer(&pictureBytes);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(picture.save(&buffer, "PNG"));
    }
    const QString cut = dir.filePath(QStringLiteral("cut.png"));
    {
        QFile file(cut);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pictureBytes.left(16));
    }
    const QString cutData = dir.filePath(QStringLiteral("cut-data.png"));
    {
        QFile file(cutData);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pictureBytes.left(pictureBytes.size() / 2));
    }
    ASSERT_EQ(QImageReader(cutData).size(), QSize(200, 100));
    for (const QString& unreadable : {garbage, cut, cutData}) {
        helper->browsePage()->setFilePath(unreadable);
        ASSERT_TRUE(helper->nextButton()->isEnabled());
        SCOPED_TRACE(unreadable.toStdString());
        expectNextRefusesTheImage();
        EXPECT_TRUE(helper->propertyModel()
                        ->value(BackgroundElementPropertyModel::ImagePath)
                        .toString()
                        .isEmpty());
    }

    // One removed after it was chosen: Next does nothing.
    helper->browsePage()->setFilePath(vanishing);
    ASSERT_TRUE(helper->nextButton()->isEnabled());
    ASSERT_TRUE(QFile::remove(vanishing));
    click(helper->nextButton());
    EXPECT_EQ(helper->getCurrentPage(), helper->browsePage());

    // A file removed on the scale page: the sizes read stay, and the commit keeps the helper.
    ASSERT_TRUE(QImage(200, 100, QImage::Format_RGB32).save(vanishing));
    helper->browsePage()->setFilePath(vanishing);
    click(helper->nextButton());
    ASSERT_EQ(helper->getCurrentPage(), helper->scalePage());
    ASSERT_TRUE(helper->nextButton()->isEnabled());
    ASSERT_TRUE(QFile::remove(vanishing));
    click(helper->nextButton());
    ASSERT_EQ(helper->getCurrentPage(), helper->clipPage());
    EXPECT_EQ(helper->clipPage()->leftBox()->maximum(), 199);
    click(helper->finishButton());
    EXPECT_TRUE(helper->isVisible());
}

} // namespace

// A picture whose form cannot be read within the bound (a run-length BMP of 9,000 x 9,000
// pixels): Next tells its size and form and what to do instead, and the helper stays on the
// image page. A top-down BMP, whose height Qt gives as negative, is taken with its size.
TEST_F(ConfigureCanvasHelperTest, APictureTooLargeForItsFormIsRefusedOnNextWithWhatToDo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString refused = dir.filePath(QStringLiteral("plan.bmp"));
    {
        QByteArray bytes = BmpRowWriter::header(9000, 9000, 8, false, QVector<QRgb>(256, 0), 1);
        bytes.append(QByteArray(64, '\0'));
        QFile file(refused);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    const QString topDown = dir.filePath(QStringLiteral("top-down.bmp"));
    ASSERT_TRUE(BmpRowWriter::write(topDown, 300, 200, 24, true, {}, [](int y, unsigned char* row) {
        for (int x = 0; x < 300; ++x) {
            row[3 * x] = uchar(x < 150 ? 200 : 20);
            row[3 * x + 1] = uchar(y < 100 ? 40 : 160);
            row[3 * x + 2] = 90;
        }
    }));
    open();
    click(widget()->backgroundCard());
    helper->browsePage()->setFilePath(refused);
    const QString told = expectNextRefusesTheImage();
    EXPECT_TRUE(told.contains(QStringLiteral("run-length compressed 8-bit BMP of 9,000 x 9,000")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("JPEG"))) << told.toStdString();

    helper->browsePage()->setFilePath(topDown);
    click(helper->nextButton());
    if (helper->getCurrentPage() == helper->scalePage())
        click(helper->nextButton());
    ASSERT_EQ(helper->getCurrentPage(), helper->clipPage());
    const std::shared_ptr<ImageLayer> layer = helper->editScene()->imageLayer();
    EXPECT_EQ(layer->imageSize(), QSize(300, 200));
    const QImage shown = layer->pixmap().toImage();
    ASSERT_EQ(shown.size(), QSize(300, 200));
    EXPECT_EQ(shown.pixel(10, 10), qRgb(90, 40, 200));
    EXPECT_EQ(shown.pixel(290, 190), qRgb(90, 160, 20));
}
