#include "helpers/new_project_background_element_model.h"
#include "helpers/new_project_canvas_property_model.h"
#include "model/background_element.h"
#include "support/test_files.h"
#include "widgets/tovik_length_strategy.h"
#include "zelkor_core/image_layer.h"
#include "zelkor_core/layer_compositor.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace {

class NewProjectCanvasModels : public ::testing::Test
{
protected:
    // Writes a PNG of the given size, filled with one colour.
    QString image(const QString& name, int width, int height)
    {
        const QString path = folder.filePath(name);
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }

    static BackgroundElement elementFor(const QString& path, QPointF position = {},
                                        double scale = 1.0, QRectF clip = {})
    {
        BackgroundElement element;
        element.setImageName(path);
        element.setPosition(position);
        element.setScale(scale);
        element.setCropRect(clip);
        return element;
    }

    // The images bottom first, by the letter each file is named after.
    std::string order() const
    {
        std::string letters;
        for (const auto& element : model.elements())
            letters += QFileInfo(element->getImageName()).baseName().toStdString();
        return letters;
    }

    std::string selected() const
    {
        std::string letters;
        for (int i = 0; i < model.count(); ++i) {
            if (model.isSelected(static_cast<Archive::ObjectId>(i)))
                letters += order()[static_cast<std::size_t>(i)];
        }
        return letters;
    }

    bitvector idsOf(const std::string& letters) const
    {
        bitvector ids(BackgroundElementModel::MaxElements);
        const std::string present = order();
        for (char letter : letters)
            ids.set(present.find(letter));
        return ids;
    }

    void addLetters(const std::string& letters)
    {
        for (char letter : letters)
            model.addElement(elementFor(image(QString("%1.png").arg(letter), 4, 4)));
    }

    QTemporaryDir folder;
    NewProjectBackgroundElementModel model{nullptr};
    NewProjectCanvasPropertyModel canvas;
};

TEST_F(NewProjectCanvasModels, SameFileTwiceGivesOneImageId)
{
    const QString first = image("W.png", 8, 8);
    const QString second = image("X.png", 8, 8);
    model.addElement(elementFor(first));
    model.addElement(elementFor(second));
    model.addElement(elementFor(first, QPointF(10, 10)));
    ASSERT_EQ(model.count(), 3);
    const auto& images = model.elements();
    EXPECT_FALSE(images[0]->getImageId().isNull());
    EXPECT_EQ(images[0]->getImageId(), images[2]->getImageId());
    EXPECT_NE(images[0]->getImageId(), images[1]->getImageId());
    // Replacing the second image with the first file gives it that file's id.
    model.replaceElement(1, elementFor(first));
    EXPECT_EQ(images[1]->getImageId(), images[0]->getImageId());
}

TEST_F(NewProjectCanvasModels, ReplacingWithANewFileGivesANewIdAndKeepsTheFields)
{
    model.addElement(elementFor(image("W.png", 8, 8)));
    const QUuid old = model.elements()[0]->getImageId();
    BackgroundElement replacement = elementFor(image("Y.png", 8, 8), QPointF(3, 4), 0.5);
    replacement.setFlags(7);
    replacement.setImageId(old);
    model.replaceElement(0, replacement);
    const BackgroundElement& stored = *model.elements()[0];
    EXPECT_NE(stored.getImageId(), old);
    EXPECT_EQ(stored.getPosition(), QPointF(3, 4));
    EXPECT_EQ(stored.getScale(), 0.5);
    EXPECT_EQ(stored.getFlags(), 7);
}

struct ZOrderCase
{
    const char* selection;
    const char* operation;
    const char* order;
    const char* selected;
};

class NewProjectCanvasZOrder : public NewProjectCanvasModels,
                               public ::testing::WithParamInterface<ZOrderCase>
{
};

TEST_P(NewProjectCanvasZOrder, GathersTheSelectionAndKeepsIt)
{
    const ZOrderCase& c = GetParam();
    addLetters("WXYZ");
    ASSERT_EQ(order(), "WXYZ");
    const bitvector ids = idsOf(c.selection);
    model.setSelection(ids, BackgroundElementModel::Clear | BackgroundElementModel::Select);
    QSignalSpy changed(&model, &BackgroundElementModel::elementsChanged);
    const std::string operation = c.operation;
    if (operation == "raise")
        model.raiseElements(ids);
    else if (operation == "lower")
        model.lowerElements(ids);
    else if (operation == "top")
        model.moveElementsToTop(ids);
    else
        model.moveElementsToBottom(ids);
    EXPECT_EQ(order(), c.order);
    EXPECT_EQ(selected(), c.selected);
    EXPECT_EQ(changed.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewProjectCanvasZOrder,
    ::testing::Values(ZOrderCase{"X", "raise", "WYXZ", "X"}, ZOrderCase{"X", "lower", "XWYZ", "X"},
                      ZOrderCase{"WY", "raise", "XWYZ", "WY"},
                      ZOrderCase{"Z", "raise", "WXYZ", "Z"}, ZOrderCase{"W", "lower", "WXYZ", "W"},
                      ZOrderCase{"Y", "raise", "WXZY", "Y"}, ZOrderCase{"X", "top", "WYZX", "X"},
                      ZOrderCase{"Y", "bottom", "YWXZ", "Y"}, ZOrderCase{"WY", "top", "XZWY", "WY"},
                      ZOrderCase{"XZ", "bottom", "XZWY", "XZ"},
                      ZOrderCase{"YZ", "lower", "WYZX", "YZ"}));

TEST_F(NewProjectCanvasModels, RaiseActionRunsOnTheSelection)
{
    addLetters("WXYZ");
    model.setSelection(1, BackgroundElementModel::Clear | BackgroundElementModel::Select);
    ASSERT_TRUE(model.raiseAction()->isEnabled());
    model.raiseAction()->trigger();
    EXPECT_EQ(order(), "WYXZ");
    EXPECT_EQ(selected(), "X");
}

TEST_F(NewProjectCanvasModels, ActionsFollowCountAndSelection)
{
    EXPECT_FALSE(model.configureAction()->isVisible());
    EXPECT_FALSE(model.clearAction()->isEnabled());
    EXPECT_FALSE(model.deleteAction()->isEnabled());
    addLetters("WX");
    EXPECT_TRUE(model.configureAction()->isVisible());
    EXPECT_TRUE(model.clearAction()->isEnabled());
    // The added image is the only selected one.
    EXPECT_EQ(selected(), "X");
    model.setSelection(idsOf("WX"), BackgroundElementModel::Select);
    EXPECT_TRUE(model.deleteAction()->isEnabled());
    EXPECT_TRUE(model.toTopAction()->isEnabled());
    EXPECT_TRUE(model.toBottomAction()->isEnabled());
    EXPECT_FALSE(model.editAction()->isEnabled());
    EXPECT_FALSE(model.raiseAction()->isEnabled());
    EXPECT_FALSE(model.lowerAction()->isEnabled());
    EXPECT_EQ(model.addAction()->text(), "Add a background...");
}

TEST_F(NewProjectCanvasModels, RemovingKeepsTheOthersInOrderWithTheirSelection)
{
    addLetters("WXYZ");
    model.setSelection(idsOf("YZ"), BackgroundElementModel::Clear | BackgroundElementModel::Select);
    QSignalSpy changed(&model, &BackgroundElementModel::elementsChanged);
    model.removeElements(idsOf("X"));
    EXPECT_EQ(order(), "WYZ");
    EXPECT_EQ(selected(), "YZ");
    model.deleteAction()->trigger();
    EXPECT_EQ(order(), "W");
    EXPECT_EQ(selected(), "");
    EXPECT_EQ(changed.count(), 2);
    model.clearElements();
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(model.compositor()->layers().size(), 0u);
}

TEST_F(NewProjectCanvasModels, FitToBackgroundMovesTheUnionToTheOriginAndSizesTheCanvas)
{
    canvas.setBackgroundModel(&model);
    model.addElement(
        elementFor(image("plan.png", 1000, 500), QPointF(-100, 50), 2.0, QRectF(0, 0, 1000, 500)));
    QSignalSpy values(&canvas, &AbstractPropertyModel::valueChanged);
    QSignalSpy changed(&model, &BackgroundElementModel::elementsChanged);
    canvas.fitToBackground();
    EXPECT_EQ(model.elements()[0]->getPosition(), QPointF(0, 0));
    EXPECT_EQ(canvas.value(CanvasPropertyModel::Size).toSize(), QSize(2000, 1000));
    EXPECT_EQ(model.bounds(), QRectF(0, 0, 2000, 1000));
    EXPECT_EQ(model.layer(0)->rect(), QRectF(0, 0, 2000, 1000));
    EXPECT_EQ(changed.count(), 1);
    bool sizeSignalled = false;
    for (const auto& arguments : values)
        sizeSignalled |= arguments.at(0).toInt() == CanvasPropertyModel::Size;
    EXPECT_TRUE(sizeSignalled);
}

TEST_F(NewProjectCanvasModels, FitToBackgroundWithoutAReadableImageLeavesTheCanvas)
{
    canvas.setBackgroundModel(&model);
    const QString path = image("gone.png", 100, 100);
    model.addElement(elementFor(path, QPointF(-30, -40)));
    ASSERT_TRUE(QFile::remove(path));
    model.offsetElements(bitvector(), QPointF()); // clears the cached union
    QSignalSpy values(&canvas, &AbstractPropertyModel::valueChanged);
    canvas.fitToBackground();
    EXPECT_EQ(canvas.value(CanvasPropertyModel::Size).toSize(), QSize(8000, 6000));
    EXPECT_EQ(model.elements()[0]->getPosition(), QPointF(-30, -40));
    EXPECT_EQ(values.count(), 0);
}

TEST_F(NewProjectCanvasModels, FitToBackgroundWithoutAModelDoesNothing)
{
    QSignalSpy values(&canvas, &AbstractPropertyModel::valueChanged);
    canvas.action(0)->trigger();
    EXPECT_EQ(values.count(), 0);
    EXPECT_EQ(canvas.value(CanvasPropertyModel::Size).toSize(), QSize(8000, 6000));
}

TEST_F(NewProjectCanvasModels, FitToBackgroundActionIsHiddenAndNamed)
{
    ASSERT_NE(canvas.action(0), nullptr);
    EXPECT_FALSE(canvas.action(0)->isVisible());
    EXPECT_EQ(canvas.action(0)->text(), "Fit to background");
    EXPECT_EQ(canvas.action(1), nullptr);
}

TEST_F(NewProjectCanvasModels, UnreadableZeroSizeAndNonImageFilesAreRefused)
{
    const QString empty = TestFiles::writeFile(folder.filePath("empty.png"), QByteArray());
    const QString text = TestFiles::writeFile(folder.filePath("notes.png"), "not an image at all");
    const QString truncated = TestFiles::writeFile(folder.filePath("cut.png"), "\x89PNG\r\n\x1a\n");
    std::vector<QString> refused{empty, text, truncated, folder.filePath("missing.png"),
                                 folder.path()};
    if (::geteuid() != 0) {
        const QString locked = image("locked.png", 4, 4);
        QFile::setPermissions(locked, QFileDevice::Permissions());
        refused.push_back(locked);
    }
    QSignalSpy changed(&model, &BackgroundElementModel::elementsChanged);
    for (const QString& path : refused) {
        model.addElement(elementFor(path));
        EXPECT_EQ(model.count(), 0) << path.toStdString();
    }
    EXPECT_EQ(changed.count(), 0);
    // Replacing with such a file is refused too.
    model.addElement(elementFor(image("W.png", 4, 4)));
    model.replaceElement(0, elementFor(text));
    EXPECT_EQ(model.elements()[0]->getImageName(), folder.filePath("W.png"));
}

TEST_F(NewProjectCanvasModels, ImageWithAValidHeaderButCutDataIsRefused)
{
    // A PNG whose header announces 64 x 64 pixels but whose picture data is cut short: the size
    // reads, the picture does not.
    QImage noise(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            noise.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y * 7) % 256, (x ^ y) * 4));
    }
    const QString whole = folder.filePath("whole.png");
    ASSERT_TRUE(noise.save(whole, "PNG"));
    QFile source(whole);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    const QString cut =
        TestFiles::writeFile(folder.filePath("cut.png"), bytes.left(bytes.size() / 2));
    ASSERT_TRUE(QImage(cut).isNull());
    QSignalSpy changed(&model, &BackgroundElementModel::elementsChanged);
    model.addElement(elementFor(cut));
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    model.addElement(elementFor(whole));
    ASSERT_EQ(model.count(), 1);
    model.replaceElement(0, elementFor(cut));
    EXPECT_EQ(model.elements()[0]->getImageName(), whole);
}

TEST_F(NewProjectCanvasModels, OffsetElementsEmitsNothing)
{
    addLetters("WX");
    QSignalSpy changed(&model, &BackgroundElementModel::elementsChanged);
    model.offsetElements(idsOf("X"), QPointF(5, -7));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(model.elements()[1]->getPosition(), QPointF(5, -7));
    EXPECT_EQ(model.elements()[0]->getPosition(), QPointF(0, 0));
    // The union follows the moved image: (0,0,4,4) with (5,-7,4,4).
    EXPECT_EQ(model.bounds(), QRectF(0, -7, 9, 11));
}

TEST_F(NewProjectCanvasModels, BoundsAreCachedUntilAChange)
{
    const QString path = image("W.png", 10, 20);
    model.addElement(elementFor(path, QPointF(1, 2), 3.0));
    EXPECT_EQ(model.bounds(), QRectF(1, 2, 30, 60));
    // A different file under the same name is not read again until the model changes.
    image("W.png", 40, 40);
    EXPECT_EQ(model.bounds(), QRectF(1, 2, 30, 60));
    model.offsetElements(bitvector(), QPointF());
    EXPECT_EQ(model.bounds(), QRectF(1, 2, 120, 120));
}

TEST_F(NewProjectCanvasModels, ClipAndScaleGiveTheLayerRectangle)
{
    const QString path = image("W.png", 200, 100);
    model.addElement(elementFor(path, QPointF(7, 8), 2.5, QRectF(10, 20, 100, 40)));
    const auto layer = model.layer(0);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->sourceRect(), QRect(10, 20, 100, 40));
    EXPECT_EQ(layer->rect(), QRectF(7, 8, 250, 100));
    EXPECT_EQ(layer->scaleMode(), ImageLayer::Stretch);
    // Fractional clips: left and top rounded, right and bottom from the rounded far edges.
    model.replaceElement(0, elementFor(path, QPointF(), 1.0, QRectF(10.4, 20.6, 50.2, 30.3)));
    EXPECT_EQ(layer->sourceRect(), QRect(QPoint(10, 21), QPoint(60, 50)));
    EXPECT_EQ(model.bounds(), QRectF(0, 0, 51, 30));
}

TEST_F(NewProjectCanvasModels, HitTestFindsTheTopMostImage)
{
    const QString path = image("W.png", 10, 10);
    model.addElement(elementFor(path, QPointF(0, 0)));
    model.addElement(elementFor(path, QPointF(5, 5)));
    EXPECT_EQ(model.elementAt(QPointF(7, 7)), 1u);
    EXPECT_EQ(model.elementAt(QPointF(2, 2)), 0u);
    EXPECT_EQ(model.elementAt(QPointF(50, 50)), Archive::INVALID_OBJECT);
    // Layers are painted bottom first in list order.
    ASSERT_EQ(model.compositor()->layers().size(), 2u);
    EXPECT_EQ(model.compositor()->layers()[0], model.layer(0));
    EXPECT_EQ(model.compositor()->layers()[1], model.layer(1));
}

TEST_F(NewProjectCanvasModels, DragMovesTheDrawnImagesAndCancelRestoresThemExactly)
{
    const QString path = image("W.png", 10, 10);
    model.addElement(elementFor(path, QPointF(0.25, 0.5)));
    model.addElement(elementFor(path, QPointF(20, 0)));
    model.setSelection(0, BackgroundElementModel::Clear | BackgroundElementModel::Select);
    QSignalSpy changed(&model, &BackgroundElementModel::elementsChanged);
    model.moveSelected(QPointF(3.1, -2.7), false);
    EXPECT_EQ(model.layer(0)->rect(), QRectF(3.35, -2.2, 10, 10));
    EXPECT_EQ(model.layer(1)->rect(), QRectF(20, 0, 10, 10));
    EXPECT_EQ(model.elements()[0]->getPosition(), QPointF(0.25, 0.5));
    model.moveSelected(QPointF(7, 7), false);
    model.restoreSelected();
    EXPECT_EQ(model.layer(0)->rect(), QRectF(0.25, 0.5, 10, 10));
    EXPECT_EQ(changed.count(), 0);
}

// A committed move without a preceding drag: the drawn image and the hit test follow the element.
TEST_F(NewProjectCanvasModels, CommittedMoveTakesTheDrawnImageAlong)
{
    const QString path = image("W.png", 10, 10);
    model.addElement(elementFor(path, QPointF(0, 0)));
    model.moveSelected(QPointF(100, 50), true);
    EXPECT_EQ(model.elements()[0]->getPosition(), QPointF(100, 50));
    EXPECT_EQ(model.layer(0)->rect(), QRectF(100, 50, 10, 10));
    EXPECT_EQ(model.elementAt(QPointF(105, 55)), 0u);
    EXPECT_EQ(model.elementAt(QPointF(5, 5)), Archive::INVALID_OBJECT);
    EXPECT_EQ(model.bounds(), QRectF(100, 50, 10, 10));
}

TEST_F(NewProjectCanvasModels, SelectionFlagsAndSelectedRectangle)
{
    addLetters("WXYZ");
    model.offsetElements(idsOf("Z"), QPointF(10, 10));
    model.offsetAllElements(QPointF());
    model.setSelection(idsOf("WZ"), BackgroundElementModel::Clear | BackgroundElementModel::Select);
    EXPECT_EQ(selected(), "WZ");
    EXPECT_EQ(model.selectedRect(), QRectF(0, 0, 14, 14));
    // Select wins over Deselect.
    model.setSelection(idsOf("X"),
                       BackgroundElementModel::Select | BackgroundElementModel::Deselect);
    EXPECT_EQ(selected(), "WXZ");
    model.setSelection(idsOf("WX"), BackgroundElementModel::Deselect);
    EXPECT_EQ(selected(), "Z");
    // An empty set changes nothing beyond the clearing.
    model.setSelection(bitvector(), BackgroundElementModel::Select);
    EXPECT_EQ(selected(), "Z");
    model.setSelection(bitvector(), BackgroundElementModel::Clear);
    EXPECT_EQ(selected(), "");
    EXPECT_EQ(model.selectedRect(), QRectF());
    EXPECT_FALSE(model.deleteAction()->isEnabled());
    const bitvector all = model.allElementIds();
    EXPECT_EQ(all.count(), 4u);
    EXPECT_TRUE(all.test(3));
}

TEST_F(NewProjectCanvasModels, ThreeHundredImagesDisableAddingAndRefuseMore)
{
    const QString path = image("W.png", 2, 2);
    for (std::size_t i = 0; i < BackgroundElementModel::MaxElements; ++i) {
        ASSERT_TRUE(model.addAction()->isEnabled()) << i;
        model.addElement(elementFor(path, QPointF(double(i), 0)));
    }
    ASSERT_EQ(model.count(), 300);
    EXPECT_FALSE(model.addAction()->isEnabled());
    QSignalSpy changed(&model, &BackgroundElementModel::elementsChanged);
    model.addElement(elementFor(path));
    EXPECT_EQ(model.count(), 300);
    EXPECT_EQ(changed.count(), 0);
    // The z-order operations still work at the capacity.
    model.lowerElements(model.selection());
    EXPECT_EQ(model.elements()[298]->getPosition(), QPointF(299, 0));
    EXPECT_TRUE(model.isSelected(298));
    model.removeElements(model.selection());
    EXPECT_EQ(model.count(), 299);
    EXPECT_TRUE(model.addAction()->isEnabled());
}

TEST_F(NewProjectCanvasModels, UnitsReachTheLengthStrategy)
{
    QSignalSpy values(&canvas, &AbstractPropertyModel::valueChanged);
    EXPECT_TRUE(canvas.setValue(CanvasPropertyModel::Units,
                                QVariant::fromValue(Zelkor::LengthUnit::Meters)));
    EXPECT_EQ(canvas.tovikLengthStrategy()->storedUnit(), Zelkor::LengthUnit::Meters);
    EXPECT_EQ(canvas.lengthStrategy().get(), canvas.tovikLengthStrategy().get());
    std::vector<int> ids;
    for (const auto& arguments : values)
        ids.push_back(arguments.at(0).toInt());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 7}));
    // The stored lengths stay in millimetres.
    EXPECT_EQ(canvas.value(CanvasPropertyModel::Width).toInt(), 8000);
    EXPECT_FALSE(canvas.setUnits(Zelkor::LengthUnit::Meters));
}

} // namespace
