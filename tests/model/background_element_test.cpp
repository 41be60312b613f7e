#include "plan_test_support.h"

#include "model/background_element.h"

using namespace ModelTest;
using namespace PlanTest;

namespace {

BackgroundElement sampleBackground()
{
    BackgroundElement element;
    element.setImageId(QUuid(QStringLiteral("{0d2c6b1e-8a51-4c36-9f0e-5a7b1c2d3e4f}")));
    element.setImageName(QStringLiteral("ground floor.png"));
    element.setScale(2.5);
    element.setPosition(QPointF(-120.25, 40.5));
    element.setCropRect(QRectF(1, 2, 300, 400));
    element.setFlags(3);
    return element;
}

} // namespace

TEST(BackgroundElementTest, NewElementWritesItsDefaults)
{
    const BackgroundElement element;
    EXPECT_EQ(element.typeCode(), 460);
    EXPECT_EQ(getArrayIdForType<BackgroundElement>(), 51u);
    EXPECT_EQ(writeBytes([&](OutStream& out) { element.streamOut(out); }),
              Bytes().uuid(QUuid()).text(QString()).bytes() + f64(1.0) + pointF(0, 0) +
                  rectF(0, 0, 0, 0) + Bytes().u8(0).bytes());
}

TEST(BackgroundElementTest, ReadsItsFieldsInOrder)
{
    const BackgroundElement expected = sampleBackground();
    const QByteArray bytes =
        Bytes().uuid(expected.getImageId()).text(expected.getImageName()).bytes() + f64(2.5) +
        pointF(-120.25, 40.5) + rectF(1, 2, 300, 400) + Bytes().u8(3).bytes();
    BackgroundElement element;
    EXPECT_TRUE(readBytes(bytes, 100, [&](InStream& in) { element.streamIn(in); }));
    EXPECT_EQ(element, expected);
    EXPECT_EQ(*objectRoundTrip(expected), expected);
    EXPECT_EQ(*textRoundTrip(expected), expected);
    std::unique_ptr<BackgroundElement> copy(expected.clone());
    EXPECT_EQ(*copy, expected);
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
}

TEST(BackgroundElementTest, EqualityIsFuzzyForGeometryAndExactForScale)
{
    const BackgroundElement a = sampleBackground();
    BackgroundElement b = a;
    b.setPosition(a.getPosition() + QPointF(1e-14, 0));
    EXPECT_EQ(a, b);
    b = a;
    b.setScale(a.getScale() + 1e-14);
    EXPECT_NE(a, b);
    for (auto change : std::vector<std::function<void(BackgroundElement&)>>{
             [](BackgroundElement& e) { e.setImageId(QUuid()); },
             [](BackgroundElement& e) { e.setImageName(QStringLiteral("other")); },
             [](BackgroundElement& e) { e.setCropRect(QRectF(1, 2, 300, 401)); },
             [](BackgroundElement& e) { e.setFlags(0); }}) {
        BackgroundElement c = a;
        change(c);
        EXPECT_NE(a, c);
    }
}
