// The background model of the open project's canvas: one layer per listed image in list order,
// the selection and the action state it drives, reordering at the ends of the list, drag
// previews, the element edit and the undo steps every edit becomes.
#include "background_project_test.h"

#include "commands/delete_background_element_command.h"

#include "zelkor_core/image_layer.h"
#include "zelkor_core/layer_compositor.h"

#include <QAction>
#include <QFile>
#include <QSignalSpy>

#include <cmath>
#include <functional>

namespace BackgroundTest {

using Model = BackgroundElementModel;

class ProjectBackgroundElementModelTest : public BackgroundProjectTest
{
protected:
    // Three overlapping images, listed a, b, c (c top-most).
    void addThree()
    {
        a = add(image("a.png", QSize(100, 100)), QPointF(0, 0));
        b = add(image("b.bmp", QSize(100, 100), "BMP"), QPointF(50, 50));
        c = add(image("c.jpg", QSize(100, 100), "JPEG"), QPointF(80, 80));
    }

    Archive::ObjectId a = Archive::INVALID_OBJECT;
    Archive::ObjectId b = Archive::INVALID_OBJECT;
    Archive::ObjectId c = Archive::INVALID_OBJECT;
};

TEST_F(ProjectBackgroundElementModelTest, ActionsHaveTheirTextsAndFollowCountAndSelection)
{
    struct Case
    {
        QAction* action;
        const char* text;
        const char* toolTip;
    };
    const Case cases[] = {
        {model->addAction(), "Add a background...", "Import background images for the canvas"},
        {model->configureAction(), "Edit background...", "Configure background images"},
        {model->editAction(), "Edit", "Replace the selected image"},
        {model->deleteAction(), "Delete", "Remove the selected image from background"},
        {model->clearAction(), "Clear background", "Remove background from canvas"},
        {model->raiseAction(), "Raise", "Raise the selected image"},
        {model->lowerAction(), "Lower", "Lower the selected image"},
        {model->toTopAction(), "Bring to top", "Bring the selected images to the top"},
        {model->toBottomAction(), "Send to bottom", "Send the selected images to the bottom"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.action->text(), c.text);
        EXPECT_TRUE(c.action->toolTip().contains(c.toolTip)) << c.text;
    }

    EXPECT_FALSE(model->configureAction()->isVisible());
    EXPECT_FALSE(model->clearAction()->isVisible());
    EXPECT_FALSE(model->clearAction()->isEnabled());
    model->clearElements();
    EXPECT_EQ(stack().count(), 0);

    addThree();
    EXPECT_TRUE(model->configureAction()->isVisible());
    EXPECT_TRUE(model->clearAction()->isEnabled());
    model->setSelection(idSet({a, b}), Model::Select);
    for (QAction* action : {model->deleteAction(), model->toTopAction(), model->toBottomAction()})
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    for (QAction* action : {model->editAction(), model->raiseAction(), model->lowerAction()})
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    model->setSelection(a, Model::Deselect);
    EXPECT_TRUE(model->editAction()->isEnabled());
    EXPECT_TRUE(model->raiseAction()->isEnabled());
}

TEST_F(ProjectBackgroundElementModelTest, LayersFollowTheListAndTheScaledClip)
{
    addThree();
    const Archive::ObjectId d =
        add(image("d.png", QSize(300, 200)), QPointF(1000, 500), 2.5, QRectF(10, 20, 100, 40));
    EXPECT_EQ(model->layer(d)->rect(), QRectF(1000, 500, 250, 100));
    EXPECT_EQ(model->layer(d)->imageSize(), QSize(100, 40));
    EXPECT_EQ(stack().undoText(), "Create Background");

    const auto& layers = model->compositor()->layers();
    ASSERT_EQ(layers.size(), 4u);
    const std::vector<Archive::ObjectId> ids{a, b, c, d};
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(layers[i], model->layer(ids[i])) << i;

    EXPECT_EQ(model->elementAt(QPointF(90, 90)), c);
    EXPECT_EQ(model->elementAt(QPointF(60, 60)), b);
    EXPECT_EQ(model->elementAt(QPointF(10, 10)), a);
    EXPECT_EQ(model->elementAt(QPointF(-10, 10)), Archive::INVALID_OBJECT);

    model->moveElementsToBottom(idSet({c}));
    EXPECT_EQ(order(), (std::vector<Archive::ObjectId>{c, a, b, d}));
    EXPECT_EQ(layers.front(), model->layer(c));
    EXPECT_EQ(model->elementAt(QPointF(90, 90)), b);
}

TEST_F(ProjectBackgroundElementModelTest, RaiseAndLowerStopAtTheEnds)
{
    addThree();
    const int steps = stack().count();
    model->raiseElements(idSet({b}));
    EXPECT_EQ(order(), (std::vector<Archive::ObjectId>{a, c, b}));
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().undoText(), "Set Background Image Z Order");

    model->raiseElements(idSet({b}));
    model->lowerElements(idSet({a}));
    EXPECT_EQ(order(), (std::vector<Archive::ObjectId>{a, c, b}));
    EXPECT_EQ(stack().count(), steps + 1);

    model->lowerElements(idSet({b}));
    EXPECT_EQ(order(), (std::vector<Archive::ObjectId>{a, b, c}));
    model->moveElementsToTop(idSet({a, b}));
    EXPECT_EQ(order(), (std::vector<Archive::ObjectId>{c, a, b}));
    EXPECT_EQ(storedOrder(), order());
}

TEST_F(ProjectBackgroundElementModelTest, DragPreviewsRestoresAndCommitsOneOffset)
{
    addThree();
    model->setSelection(idSet({a, c}), Model::Select);
    const int steps = stack().count();
    model->moveSelected(QPointF(12.5, -3), false);
    EXPECT_EQ(model->layer(a)->rect().topLeft(), QPointF(12.5, -3));
    EXPECT_EQ(model->layer(c)->rect().topLeft(), QPointF(92.5, 77));
    EXPECT_EQ(model->layer(b)->rect().topLeft(), QPointF(50, 50));
    EXPECT_EQ(model->selectedRect(), QRectF(12.5, -3, 180, 180));
    model->restoreSelected();
    EXPECT_EQ(model->layer(a)->rect().topLeft(), QPointF(0, 0));
    EXPECT_EQ(model->layer(c)->rect().topLeft(), QPointF(80, 80));

    model->moveSelected(QPointF(0, 0), true);
    EXPECT_EQ(stack().count(), steps);
    model->moveSelected(QPointF(5, 6), true);
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().undoText(), "Set Background Image Position");
    EXPECT_EQ(model->element(c)->getPosition(), QPointF(85, 86));
    EXPECT_EQ(model->layer(c)->rect().topLeft(), QPointF(85, 86));
    stack().undo();
    EXPECT_EQ(model->layer(a)->rect().topLeft(), QPointF(0, 0));
}

TEST_F(ProjectBackgroundElementModelTest, ElementsRemovedElsewhereLoseTheirSelection)
{
    addThree();
    model->setSelection(idSet({b, c}), Model::Select);
    QSignalSpy changed(model.get(), &Model::elementsChanged);
    auto command = std::make_unique<DeleteBackgroundElementCommand>(idSet({b}));
    ASSERT_TRUE(engineUndoManager(*engine)->push(command));
    EXPECT_EQ(stack().undoText(), "Delete Background");
    EXPECT_FALSE(model->isSelected(b));
    EXPECT_TRUE(model->isSelected(c));
    EXPECT_FALSE(model->layer(b));
    EXPECT_EQ(model->compositor()->layers().size(), 2u);
    EXPECT_GE(changed.count(), 1);

    model->clearElements();
    EXPECT_EQ(model->count(), 0);
    EXPECT_TRUE(model->selection().none());
    EXPECT_TRUE(model->compositor()->layers().empty());
    stack().undo();
    EXPECT_EQ(order(), (std::vector<Archive::ObjectId>{a, c}));
}

TEST_F(ProjectBackgroundElementModelTest, ElementEditAddsAndReplacesThroughThePropertyModel)
{
    QSignalSpy started(model.get(), &Model::editStarted);
    model->addAction()->trigger();
    EXPECT_TRUE(model->isEditing());
    EXPECT_EQ(model->editId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(started.count(), 1);
    model->startNewElement();
    EXPECT_EQ(started.count(), 1);

    const QString path = image("plan.png", QSize(64, 48));
    properties.setImagePath(path);
    model->commitEdit();
    EXPECT_FALSE(model->isEditing());
    EXPECT_TRUE(properties.imagePath().isEmpty());
    ASSERT_EQ(model->count(), 1);
    const Archive::ObjectId id = model->idAt(0);
    EXPECT_EQ(stack().undoText(), "Create Background");
    // Canvas unit None: ten millimetres per pixel.
    EXPECT_EQ(model->layer(id)->rect(), QRectF(0, 0, 640, 480));
    EXPECT_FALSE(model->element(id)->getImageId().isNull());

    model->editSelectedElement();
    EXPECT_FALSE(model->isEditing());
    model->setSelection(id, Model::Select);
    model->editAction()->trigger();
    EXPECT_EQ(model->editId(), id);
    EXPECT_EQ(started.count(), 2);
    EXPECT_EQ(properties.imagePath(), path);
    properties.setValue(BackgroundElementPropertyModel::ClipWidth, 32);
    const int steps = stack().count();
    model->commitEdit();
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().undoText(), "Set Background");
    EXPECT_EQ(model->layer(id)->rect(), QRectF(0, 0, 320, 480));

    // The committed data itself, image id included, is no change.
    model->replaceElement(id, *model->element(id));
    EXPECT_EQ(stack().count(), steps + 1);

    model->setSelection(id, Model::Select);
    model->editSelectedElement();
    model->endEdit();
    EXPECT_FALSE(model->isEditing());
    EXPECT_EQ(stack().count(), steps + 1);
}

TEST_F(ProjectBackgroundElementModelTest, ReCroppingKeepsThePictureWhereItWasOnTheCanvas)
{
    // An image of 100 x 80 pixels at two millimetres per pixel, cropped to (30, 20, 40, 30)
    // and placed at (100, 200): its pixel (0, 0) lies at (40, 160) on the canvas.
    const QString path = image("plan.png", QSize(100, 80));
    const QString other = image("other.png", QSize(50, 50));
    struct Case
    {
        const char* what;
        std::function<void()> edit;
        QPointF position;
    };
    const Case cases[] = {
        {"a narrower crop from the same corner",
         [&] { properties.setValue(BackgroundElementPropertyModel::ClipWidth, 20); },
         QPointF(100, 200)},
        {"the whole image again", [&] { properties.resetClip(); }, QPointF(40, 160)},
        {"a crop whose corner moved in",
         [&] {
             properties.setValue(BackgroundElementPropertyModel::ClipRect, QRect(50, 25, 10, 10));
         },
         QPointF(140, 210)},
        {"a crop and a new scale",
         [&] {
             properties.resetClip();
             properties.setValue(BackgroundElementPropertyModel::RealLength, 4.0);
         },
         QPointF(-20, 120)},
        {"another file", [&] { properties.setImagePath(other); }, QPointF(100, 200)},
    };
    for (const Case& c : cases) {
        const Archive::ObjectId id = add(path, QPointF(100, 200), 2.0, QRectF(30, 20, 40, 30));
        model->setSelection(id, Model::Clear | Model::Select);
        model->editSelectedElement();
        ASSERT_TRUE(model->isEditing()) << c.what;
        c.edit();
        model->commitEdit();
        EXPECT_EQ(model->element(id)->getPosition(), c.position) << c.what;
        EXPECT_EQ(model->layer(id)->rect().topLeft(), c.position) << c.what;
        model->removeElements(idSet({id}));
    }
}

TEST_F(ProjectBackgroundElementModelTest, AFullProjectRefusesWithTheCapacityMessage)
{
    edit([] {
        for (int i = 0; i < 300; ++i)
            PendaxOperations::createBackgroundElement();
    });
    BackgroundElement element;
    element.setImageName(image("x.png", QSize(4, 4)));
    model->addElement(element);
    EXPECT_EQ(stack().count(), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "There is insufficient capacity to create these background elements.");
    EXPECT_EQ(ui.messages[0].informativeText,
              "You can only create 0 more background elements in this project.");
    EXPECT_EQ(model->count(), 0);
}

TEST_F(ProjectBackgroundElementModelTest, DamagedDataGivesLayersWithoutPicturesAndWritesNothing)
{
    const Archive::ObjectId good = add(image("good.png", QSize(20, 10)), QPointF());
    QFile empty(images.filePath("empty.png"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    QFile text(images.filePath("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not an image");
    text.close();
    const QString missing = images.filePath("missing.png");
    const Archive::ObjectId broken[] = {
        add(empty.fileName(), QPointF(), 1.0, QRectF(0, 0, 10, 10)),
        add(text.fileName(), QPointF(), 1.0, QRectF(0, 0, 10, 10)),
        add(missing, QPointF(), 1.0, QRectF(0, 0, 10, 10)),
    };
    for (const Archive::ObjectId id : broken) {
        ASSERT_NE(id, Archive::INVALID_OBJECT);
        EXPECT_TRUE(model->layer(id)->pixmap().isNull());
        EXPECT_EQ(model->layer(id)->rect().size(), QSizeF(0, 0));
    }

    struct Case
    {
        double scale;
        QRectF clip;
        QSizeF drawn;
    };
    const Case cases[] = {
        {0.0, QRectF(0, 0, 20, 10), QSizeF(20, 10)},
        {-4.0, QRectF(0, 0, 20, 10), QSizeF(20, 10)},
        {std::nan(""), QRectF(0, 0, 20, 10), QSizeF(20, 10)},
        {1e30, QRectF(0, 0, 20, 10), QSizeF(20, 10)},
        {1e8, QRectF(0, 0, 20, 10), QSizeF(1 << 30, 1e9)},
        {1.0, QRectF(500, 500, 20, 10), QSizeF(0, 0)},
        {1.0, QRectF(15, 5, -10, -4), QSizeF(0, 0)},
    };
    for (const Case& c : cases) {
        edit([&] {
            auto element = Archive::ObjectPtr<BackgroundElement>::edit(good);
            element->setScale(c.scale);
            element->setCropRect(c.clip);
        });
        EXPECT_EQ(model->layer(good)->rect().size(), c.drawn) << c.scale;
    }

    // An id listed twice and one that names no element.
    const auto listed = storedOrder();
    edit([&] {
        auto ids = listed;
        ids.push_back(good);
        ids.push_back(250);
        Archive::ObjectPtr<Layout>::edit(0)->setBackgroundElementIds(ids);
    });
    EXPECT_EQ(model->count(), static_cast<int>(listed.size()) + 1);
    EXPECT_EQ(model->element(250), nullptr);
    EXPECT_EQ(model->layer(250)->rect(), QRectF());
    EXPECT_EQ(model->compositor()->layers().size(), listed.size() + 1);
    model->setSelection(idSet({good, 250}), Model::Select);
    model->moveSelected(QPointF(3, 3), false);
    model->restoreSelected();
    EXPECT_EQ(model->elementAt(QPointF(1, 1)), Archive::INVALID_OBJECT);
}

} // namespace BackgroundTest
