// The property model of one background image: file, clip and scale, with the announcements the
// helper's editors follow.
#include "plan/background_element_property_model.h"

#include "model/background_element.h"
#include "zelkor_core/image_file_picture.h"
#include "zelkor_core/length_unit.h"

#include <QAction>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace BackgroundElementPropertyModelTest {

// A canvas model that answers only its length unit.
class UnitModel : public AbstractPropertyModel
{
public:
    QVariant value(int propertyId) const override
    {
        return propertyId == 0 ? QVariant::fromValue(unit) : QVariant();
    }
    Zelkor::LengthUnit unit = Zelkor::LengthUnit::None;
};

class BackgroundElementPropertyModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        imagePath = folder.filePath("plan.png");
        QImage image(200, 80, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(imagePath));
    }

    std::vector<int> announcedIds(const QSignalSpy& spy) const
    {
        std::vector<int> ids;
        for (const auto& arguments : spy)
            ids.push_back(arguments.at(0).toInt());
        return ids;
    }

    QTemporaryDir folder;
    QString imagePath;
    UnitModel canvas;
    BackgroundElementPropertyModel model{&canvas};
};

TEST_F(BackgroundElementPropertyModelTest, NewFileClipsWholeImageAndKeepsPosition)
{
    BackgroundElement stored;
    stored.setImageName(imagePath);
    stored.setScale(1.0);
    stored.setPosition({30, 40});
    stored.setCropRect({10, 10, 50, 20});
    model.loadFromElement(stored);
    EXPECT_TRUE(model.resetAction()->isEnabled());

    const QString other = folder.filePath("other.jpg");
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(other));
    EXPECT_TRUE(model.setValue(BackgroundElementPropertyModel::ImagePath, other));
    EXPECT_EQ(model.value(BackgroundElementPropertyModel::ImageSize).toSize(), QSize(120, 90));
    EXPECT_EQ(model.clipRect(), QRect(0, 0, 120, 90));
    EXPECT_FALSE(model.resetAction()->isEnabled());
    EXPECT_EQ(model.position(), QPointF(30, 40));
}

TEST_F(BackgroundElementPropertyModelTest, RealLengthStartsByCanvasUnit)
{
    model.setImagePath(imagePath);
    EXPECT_EQ(model.value(BackgroundElementPropertyModel::RealLength).toDouble(), 10.0);
    EXPECT_EQ(model.value(BackgroundElementPropertyModel::PixelLength).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(model.toElement().getScale(), 10.0);

    canvas.unit = Zelkor::LengthUnit::Meters;
    model.setImagePath(folder.filePath("missing.png"));
    EXPECT_EQ(model.value(BackgroundElementPropertyModel::RealLength).toDouble(), 1.0);
    EXPECT_FALSE(model.imageSize().isValid());
}

TEST_F(BackgroundElementPropertyModelTest, LoadedScaleSurvivesTheLengthPair)
{
    BackgroundElement stored;
    stored.setImageName(imagePath);
    stored.setScale(2.5);
    stored.setCropRect({0.5, 1.4, 100, 40});
    stored.setFlags(7);
    model.loadFromElement(stored);
    EXPECT_EQ(model.value(BackgroundElementPropertyModel::RealLength).toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(model.value(BackgroundElementPropertyModel::PixelLength).toDouble(), 1.2);
    EXPECT_EQ(model.clipRect(), QRect(QPoint(1, 1), QPoint(100, 40)));

    const BackgroundElement built = model.toElement();
    EXPECT_DOUBLE_EQ(built.getScale(), 2.5);
    EXPECT_TRUE(built.getImageId().isNull());
    EXPECT_EQ(built.getFlags(), 0);
    EXPECT_EQ(built.id, Archive::INVALID_OBJECT);
    EXPECT_EQ(built.getImageName(), imagePath);
}

TEST_F(BackgroundElementPropertyModelTest, DamagedScalesLoadAsOne)
{
    for (const double scale : {0.0, -2.0, std::nan(""), 1e30}) {
        BackgroundElement stored;
        stored.setImageName(imagePath);
        stored.setScale(scale);
        model.loadFromElement(stored);
        EXPECT_DOUBLE_EQ(model.toElement().getScale(), 1.0) << scale;
    }
}

TEST_F(BackgroundElementPropertyModelTest, ClipEditsStayInsideTheImage)
{
    model.setImagePath(imagePath);
    using P = BackgroundElementPropertyModel;
    struct Case
    {
        int property;
        int value;
        QRect clip;
    };
    const Case cases[] = {
        {P::ClipLeft, 500, QRect(199, 0, 1, 80)},    {P::ClipLeft, -3, QRect(0, 0, 1, 80)},
        {P::ClipWidth, 0, QRect(0, 0, 1, 80)},       {P::ClipWidth, 900, QRect(0, 0, 200, 80)},
        {P::ClipTop, 70, QRect(0, 70, 200, 10)},     {P::ClipHeight, 0, QRect(0, 70, 200, 1)},
        {P::ClipHeight, 300, QRect(0, 70, 200, 80)},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(model.setValue(c.property, c.value));
        EXPECT_EQ(model.clipRect(), c.clip) << c.property << " " << c.value;
    }

    model.setValue(P::ClipRect, QRect(QPoint(150, 60), QPoint(-20, 500)));
    EXPECT_EQ(model.clipRect(), QRect(0, 60, 151, 20));
    EXPECT_TRUE(model.resetAction()->isEnabled());
    model.resetAction()->trigger();
    EXPECT_EQ(model.clipRect(), QRect(0, 0, 200, 80));
    EXPECT_FALSE(model.resetAction()->isEnabled());
}

TEST_F(BackgroundElementPropertyModelTest, AnnouncementsFollowTheEdit)
{
    model.setImagePath(imagePath);
    QSignalSpy changed(&model, &AbstractPropertyModel::valueChanged);
    using P = BackgroundElementPropertyModel;

    model.setValue(P::ScaleLine, QLineF(0, 0, 30, 40));
    EXPECT_EQ(announcedIds(changed), (std::vector<int>{3, 4, 2, 5}));
    EXPECT_EQ(model.value(P::PixelLength).toDouble(), 50.0);

    changed.clear();
    model.setValue(P::ScaleLineEnd, QPointF(30, 40));
    EXPECT_TRUE(changed.isEmpty());
    model.setValue(P::ScaleLineEnd, QPointF(0, 10));
    EXPECT_EQ(announcedIds(changed), (std::vector<int>{4, 2, 5}));

    changed.clear();
    model.setValue(P::PixelLength, 4.0);
    EXPECT_EQ(announcedIds(changed), (std::vector<int>{3, 4, 2, 5}));
    EXPECT_TRUE(model.value(P::ScaleLine).toLineF().isNull());

    changed.clear();
    model.setValue(P::PixelLength, 4.0);
    model.setValue(P::RealLength, 10.0);
    EXPECT_TRUE(changed.isEmpty());

    model.setValue(P::ClipLeft, 20);
    EXPECT_EQ(announcedIds(changed), (std::vector<int>{9, 11, 8}));

    changed.clear();
    EXPECT_FALSE(model.setImagePath(imagePath));
    EXPECT_TRUE(changed.isEmpty());
    model.reset();
    EXPECT_EQ(changed.count(), 13);
    EXPECT_TRUE(model.imagePath().isEmpty());
    EXPECT_FALSE(model.value(7).isValid());
}

} // namespace BackgroundElementPropertyModelTest

namespace BackgroundElementPropertyModelTest {

// A stored crop from a damaged or hostile project converts to whole pixels without overflow:
// edges far beyond any picture are held at 2^29 pixels, so that the crop still covers the
// picture where it lies, and an edge that is not a number is 0. Ordinary crops keep their
// rounding.
TEST(BackgroundElementPropertyModelCrop, DamagedStoredCropsConvertWithoutOverflow)
{
    const double nan = std::nan("");
    const int far = 1 << 29;
    struct Case
    {
        const char* name;
        QRectF stored;
        QRect whole;
    };
    const Case cases[] = {
        {"ordinary", QRectF(0.4, 0.5, 99.6, 49.4), QRect(QPoint(0, 1), QPoint(99, 49))},
        {"halves", QRectF(-1.5, -2.5, 10, 10), QRect(QPoint(-1, -2), QPoint(8, 7))},
        {"far", QRectF(0, 0, 1e12, 1e12), QRect(QPoint(0, 0), QPoint(far - 1, far - 1))},
        {"farthest", QRectF(-1e300, -1e300, 2e300, 2e300),
         QRect(QPoint(-far, -far), QPoint(far - 1, far - 1))},
        {"far left", QRectF(-1e12, 10, 1e12 + 64, 38), QRect(QPoint(-far, 10), QPoint(63, 47))},
        {"not a number", QRectF(nan, nan, 64, 48), QRect(QPoint(0, 0), QPoint(-1, -1))},
        {"infinite", QRectF(0, 0, std::numeric_limits<double>::infinity(), 48),
         QRect(QPoint(0, 0), QPoint(far - 1, 47))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect whole = wholePixelRegion(c.stored);
        EXPECT_EQ(whole, c.whole);
        if (!whole.isEmpty()) {
            EXPECT_GT(whole.width(), 0);
            EXPECT_GT(whole.height(), 0);
        }
    }
}

} // namespace BackgroundElementPropertyModelTest
