// The image and SVG views: fitting, centring, placeholders and files that do not load.
#include "widgets/image_view.h"
#include "widgets/svg_view.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace picture_views_test {

QImage renderView(QWidget& view)
{
    QImage image(view.size() * view.devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(view.devicePixelRatioF());
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

bool isRed(const QColor& colour)
{
    return colour.alpha() == 255 && colour.red() == 255 && colour.green() == 0 &&
           colour.blue() == 0;
}

int inkCount(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
    }
    return count;
}

TEST(ImageViewTest, WideSourceIsFittedAndCentred)
{
    ImageView view;
    view.resize(200, 200);
    QPixmap source(400, 100);
    source.fill(Qt::red);
    view.setPixmap(source);
    const QImage image = renderView(view);
    // 400 x 100 in 200 x 200: 200 x 50 at y 75.
    EXPECT_FALSE(isRed(image.pixelColor(100, 74)));
    EXPECT_TRUE(isRed(image.pixelColor(0, 75)));
    EXPECT_TRUE(isRed(image.pixelColor(199, 124)));
    EXPECT_FALSE(isRed(image.pixelColor(100, 125)));
    EXPECT_EQ(view.minimumSizeHint(), QSize(50, 50));
}

TEST(ImageViewTest, ResizeRescalesTheSource)
{
    ImageView view;
    view.resize(200, 200);
    QPixmap source(100, 100);
    source.fill(Qt::red);
    view.setPixmap(source);
    view.resize(300, 100);
    QResizeEvent resize(QSize(300, 100), QSize(200, 200));
    QApplication::sendEvent(&view, &resize);
    const QImage image = renderView(view);
    // 100 x 100 in 300 x 100: at x 100.
    EXPECT_FALSE(isRed(image.pixelColor(99, 50)));
    EXPECT_TRUE(isRed(image.pixelColor(100, 50)));
    EXPECT_TRUE(isRed(image.pixelColor(199, 50)));
    EXPECT_FALSE(isRed(image.pixelColor(200, 50)));
}

TEST(ImageViewTest, PlaceholderTextWithoutPixmap)
{
    ImageView view;
    view.resize(200, 100);
    EXPECT_EQ(inkCount(renderView(view)), 0);
    view.setText("No preview");
    const int textInk = inkCount(renderView(view));
    EXPECT_GT(textInk, 0);

    QPixmap source(10, 10);
    source.fill(Qt::red);
    view.setPixmap(source);
    EXPECT_TRUE(isRed(renderView(view).pixelColor(100, 50)));
    view.setPixmap(QPixmap());
    const QImage back = renderView(view);
    EXPECT_EQ(inkCount(back), textInk);
    EXPECT_FALSE(isRed(back.pixelColor(100, 50)));
}

class SvgFiles : public ::testing::Test
{
protected:
    QString write(const QString& name, const QByteArray& text)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
        return path;
    }

    // A red 100 x 100 square with a blue stripe one unit wide at x 10.
    QString stripedSquare()
    {
        return write("square.svg",
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" "
                     "viewBox=\"0 0 100 100\"><rect width=\"100\" height=\"100\" fill=\"#ff0000\"/>"
                     "<rect x=\"10\" width=\"1\" height=\"100\" fill=\"#0000ff\"/></svg>");
    }

    QTemporaryDir folder;
};

TEST_F(SvgFiles, SquarePictureIsFittedByHeightAndCentred)
{
    SvgView view;
    view.resize(100, 50);
    view.load(stripedSquare());
    const QImage image = renderView(view);
    const double ratio = view.devicePixelRatioF();
    // 50 x 50 logical pixels at x 25; in device pixels the square is 50 * ratio wide.
    const int left = int(25 * ratio);
    const int right = int(75 * ratio);
    const int y = int(25 * ratio);
    EXPECT_EQ(image.pixelColor(left - 1, y).alpha(), 0);
    EXPECT_TRUE(isRed(image.pixelColor(left, y)));
    EXPECT_TRUE(isRed(image.pixelColor(right - 1, y)));
    EXPECT_EQ(image.pixelColor(right, y).alpha(), 0);
    if (ratio == 2.0) {
        // Rendered at 100 x 100 device pixels: the one-unit stripe is one whole device column.
        EXPECT_EQ(image.pixelColor(left + 10, y), QColor(Qt::blue));
        EXPECT_TRUE(isRed(image.pixelColor(left + 9, y)));
        EXPECT_TRUE(isRed(image.pixelColor(left + 11, y)));
    }
}

// The same view on a display of device pixel ratio 2: the test runs itself again in a process
// whose screens are scaled by two.
TEST(SvgViewHighDensityTest, RendersAtTheDevicePixelRatio)
{
    if (qEnvironmentVariableIsSet("ZELKOR_SVG_VIEW_SCALED")) {
        ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
        return;
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_SCALE_FACTOR", "2");
    environment.insert("ZELKOR_SVG_VIEW_SCALED", "1");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=SvgFiles.SquarePictureIsFittedByHeightAndCentred:"
                 "SvgViewHighDensityTest.*"});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    EXPECT_TRUE(child.readAllStandardOutput().contains("[  PASSED  ] 2 tests"));
}

TEST_F(SvgFiles, MissingOrInvalidFilesLeaveTheViewEmpty)
{
    SvgView view;
    view.resize(100, 50);
    view.load(folder.filePath("missing.svg"));
    EXPECT_EQ(inkCount(renderView(view)), 0);
    view.load(write("broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect"));
    EXPECT_EQ(inkCount(renderView(view)), 0);

    view.load(stripedSquare());
    EXPECT_GT(inkCount(renderView(view)), 0);
    view.load(write("nonsense.svg", "not a picture"));
    EXPECT_EQ(inkCount(renderView(view)), 0);
}

// Collects the warnings printed while it lives (a painter on an empty pixmap warns).
class WarningCollector
{
public:
    WarningCollector() { previous = qInstallMessageHandler(&WarningCollector::collect); }
    ~WarningCollector() { qInstallMessageHandler(previous); }
    static QStringList& warnings()
    {
        static QStringList list;
        return list;
    }

private:
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            warnings().append(text);
    }
    QtMessageHandler previous;
};

TEST_F(SvgFiles, ZeroHeightOrAPictureWithoutSizeRendersNothing)
{
    WarningCollector collector;
    WarningCollector::warnings().clear();
    SvgView flat;
    flat.resize(100, 0);
    flat.load(stripedSquare());
    flat.resize(100, 1);
    flat.resize(100, 0);
    QResizeEvent resize(QSize(100, 0), QSize(100, 1));
    QApplication::sendEvent(&flat, &resize);

    SvgView empty;
    empty.resize(100, 50);
    empty.load(write("empty.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0\" "
                                  "height=\"0\"/>"));
    EXPECT_EQ(inkCount(renderView(empty)), 0);
    EXPECT_TRUE(WarningCollector::warnings().isEmpty())
        << WarningCollector::warnings().join('\n').toStdString();
}

} // namespace picture_views_test
