#include "zelkor_core/checker_brush.h"
#include "zelkor_core/painting_helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const QColor kGrey128(128, 128, 128);
const QColor kGrey192(192, 192, 192);

TEST(CheckerBrush, SameColoursShareOneTileFreedWithTheLastBrush)
{
    const int before = CheckerBrush::cachedTileCount();
    {
        auto first = std::make_unique<CheckerBrush>(8);
        CheckerBrush second(8);
        EXPECT_EQ(CheckerBrush::cachedTileCount(), before + 1);
        EXPECT_EQ(CheckerBrush::tileUseCount(kGrey128, kGrey192, 8), 2);
        EXPECT_EQ(first->texture().cacheKey(), second.texture().cacheKey());
        EXPECT_EQ(second.style(), Qt::TexturePattern);
        EXPECT_EQ(second.texture().size(), QSize(16, 16));
        first.reset();
        EXPECT_EQ(CheckerBrush::tileUseCount(kGrey128, kGrey192, 8), 1);
        EXPECT_EQ(second.texture().size(), QSize(16, 16)); // still drawable
    }
    EXPECT_EQ(CheckerBrush::tileUseCount(kGrey128, kGrey192, 8), 0);
    EXPECT_EQ(CheckerBrush::cachedTileCount(), before);
}

TEST(CheckerBrush, TileLayout)
{
    CheckerBrush brush(Qt::red, Qt::blue, 4);
    const QImage tile = brush.texture().toImage();
    ASSERT_EQ(tile.size(), QSize(8, 8));
    EXPECT_EQ(QColor(tile.pixel(0, 0)), QColor(Qt::blue)); // top-left square: colour2
    EXPECT_EQ(QColor(tile.pixel(3, 3)), QColor(Qt::blue));
    EXPECT_EQ(QColor(tile.pixel(4, 0)), QColor(Qt::red));
    EXPECT_EQ(QColor(tile.pixel(0, 4)), QColor(Qt::red));
    EXPECT_EQ(QColor(tile.pixel(7, 7)), QColor(Qt::blue)); // bottom-right square
    EXPECT_EQ(brush.colour1(), QColor(Qt::red));
    EXPECT_EQ(brush.tileSize(), 4);
}

TEST(CheckerBrush, DistinctKeysAndCopies)
{
    CheckerBrush a(Qt::red, Qt::blue, 4);
    CheckerBrush b(Qt::blue, Qt::red, 4);
    CheckerBrush c(Qt::red, Qt::blue, 5);
    EXPECT_NE(a.texture().cacheKey(), b.texture().cacheKey());
    EXPECT_NE(a.texture().cacheKey(), c.texture().cacheKey());
    {
        CheckerBrush copy(a);
        EXPECT_EQ(CheckerBrush::tileUseCount(Qt::red, Qt::blue, 4), 2);
        copy = b;
        EXPECT_EQ(CheckerBrush::tileUseCount(Qt::red, Qt::blue, 4), 1);
        EXPECT_EQ(CheckerBrush::tileUseCount(Qt::blue, Qt::red, 4), 2);
    }
    EXPECT_EQ(CheckerBrush::tileUseCount(Qt::blue, Qt::red, 4), 1);
}

TEST(PaintingHelpers, DpiSnapsToMultiplesOf96)
{
    EXPECT_EQ(snappedDpi(110), 96);
    EXPECT_EQ(snappedDpi(150), 192);
    EXPECT_EQ(snappedDpi(96), 96);
    EXPECT_EQ(snappedDpi(300), 288);
}

TEST(PaintingHelpers, Use96DpiAttribute)
{
    const bool old = QCoreApplication::testAttribute(Qt::AA_Use96Dpi);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    EXPECT_EQ(screenDpiX(), 96);
    EXPECT_EQ(screenDpiY(), 96);
    EXPECT_EQ(screenDpi(), 96);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, old);
}

void writeImage(const QString& path, QSize size = QSize(4, 4))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(path, "PNG"));
}

TEST(PaintingHelpers, HighResolutionLookup)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath("run.png");
    const QString doubled = dir.filePath("run@2x.png");
    writeImage(plain);
    EXPECT_EQ(highResolutionPathAt(plain, 2.0), plain); // no @2x file yet
    writeImage(doubled);
    EXPECT_EQ(highResolutionPathAt(plain, 2.0), doubled);
    EXPECT_EQ(highResolutionPathAt(plain, 1.5), plain); // scale 1.5 looks for no @2x file

    // The base name ends at the first dot, the complete suffix follows it.
    const QString level = dir.filePath("floor.level1.png");
    writeImage(level);
    EXPECT_EQ(highResolutionPathAt(level, 2.0), level);
    writeImage(dir.filePath("floor@2x.level1.png"));
    EXPECT_EQ(highResolutionPathAt(level, 2.0), dir.filePath("floor@2x.level1.png"));

    // At scale 1.5 or below an existing file comes back in its rebuilt form.
    const QString messy = dir.path() + "/./run.png";
    EXPECT_EQ(highResolutionPathAt(messy, 1.0), dir.path() + "/./run.png");
    EXPECT_EQ(highResolutionPathAt(dir.filePath("missing.png"), 1.0), dir.filePath("missing.png"));

    // A bare file name gains the folder "./".
    const QString oldCurrent = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString bare = highResolutionPathAt("run.png", 1.0);
    const QString bareDoubled = highResolutionPathAt("run.png", 2.0);
    QDir::setCurrent(oldCurrent);
    EXPECT_EQ(bare, QString("./run.png"));
    EXPECT_EQ(bareDoubled, QString("./run@2x.png"));
}

TEST(PaintingHelpers, IconsAndPixmapsFromFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("icon.png");
    writeImage(path, QSize(32, 32));
    EXPECT_TRUE(iconFromFiles({dir.filePath("none.png")}).isNull());
    EXPECT_FALSE(iconFromFiles({dir.filePath("none.png"), path}).isNull());
    EXPECT_TRUE(pixmapFromFile(dir.filePath("none.png"), 16).isNull());
    EXPECT_EQ(pixmapFromFile(path, 16).size(), QSize(16, 16));
    EXPECT_EQ(pixmapFromFile(path, 16, 8).height(), 8);
    EXPECT_EQ(loadPixmap(path).size(), QSize(32, 32));
}

TEST(PaintingHelpers, DrawPixmapAtNaturalSize)
{
    QPixmap red(4, 4);
    red.fill(Qt::red);
    QImage canvas(20, 20, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        drawPixmapAt(&painter, red, 2, 3);
        drawPixmapAt(&painter, QPointF(10, 10), red);
        drawPixmapInto(&painter, QRectF(0, 15, 8, 2), red);
    }
    EXPECT_EQ(QColor(canvas.pixel(2, 3)), QColor(Qt::red));
    EXPECT_EQ(QColor(canvas.pixel(5, 6)), QColor(Qt::red));
    EXPECT_EQ(canvas.pixel(6, 3), 0u);
    EXPECT_EQ(canvas.pixel(1, 3), 0u);
    EXPECT_EQ(QColor(canvas.pixel(13, 13)), QColor(Qt::red));
    EXPECT_EQ(canvas.pixel(14, 14), 0u);
    EXPECT_EQ(QColor(canvas.pixel(7, 16)), QColor(Qt::red)); // stretched into the target
    EXPECT_EQ(canvas.pixel(8, 16), 0u);
}

// A paint device that records the text items drawn on it and where.
class TextRecorder : public QPaintDevice
{
public:
    struct Item
    {
        QPointF position;
        QString text;
    };

    class Engine : public QPaintEngine
    {
    public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            items.push_back({p, item.text()});
        }
        Type type() const override { return QPaintEngine::User; }
        std::vector<Item> items;
    };

    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 1000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

    // The items joined into lines by their baseline.
    std::vector<Item> lines() const
    {
        std::vector<Item> result;
        for (const Item& item : engine.items) {
            if (!result.empty() && qFuzzyCompare(result.back().position.y(), item.position.y()))
                result.back().text += item.text;
            else
                result.push_back(item);
        }
        return result;
    }

    mutable Engine engine;
};

class ElidedText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        font.setFamily("DejaVu Sans");
        font.setPixelSize(12);
        spacing = QFontMetricsF(font).lineSpacing();
    }

    std::vector<TextRecorder::Item> draw(const QRectF& rect, int flags, uint maxLines)
    {
        TextRecorder device;
        {
            QPainter painter(&device);
            painter.setFont(font);
            drawElidedText(&painter, rect, text, flags, maxLines);
        }
        return device.lines();
    }

    const QString text = QStringLiteral(
        "The quick brown fox jumps over the lazy dog while the lighting desk fades every "
        "fixture of the installation to a warm amber glow");
    const QChar ellipsis = QChar(0x2026);
    QFont font;
    qreal spacing = 0;
};

TEST_F(ElidedText, TwoLineRectWithThreeLinesAllowed)
{
    const QRectF rect(10, 20, 150, 2 * spacing);
    const auto lines = draw(rect, Qt::AlignLeft | Qt::AlignTop, 3);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(text.startsWith(lines[0].text));
    EXPECT_FALSE(lines[0].text.contains(ellipsis));
    // The second line is the rest of the text from its start, elided.
    EXPECT_TRUE(lines[1].text.endsWith(ellipsis));
    const QString rest = lines[1].text.chopped(1);
    EXPECT_TRUE(text.mid(lines[0].text.size()).trimmed().startsWith(rest)) << rest.toStdString();
    EXPECT_GT(rest.size(), 3);
    EXPECT_NEAR(lines[1].position.y() - lines[0].position.y(), spacing, 0.01);
    EXPECT_NEAR(lines[0].position.x(), 10, 0.01);
    EXPECT_LE(QFontMetricsF(font).horizontalAdvance(lines[1].text), 150.0);
}

TEST_F(ElidedText, ZeroLinesStillDrawsOneElidedLine)
{
    const auto lines = draw(QRectF(0, 0, 150, 10 * spacing), Qt::AlignLeft, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].text.endsWith(ellipsis));
    EXPECT_TRUE(text.startsWith(lines[0].text.chopped(1)));
}

TEST_F(ElidedText, ShortTextIsNotElided)
{
    TextRecorder device;
    {
        QPainter painter(&device);
        painter.setFont(font);
        drawElidedText(&painter, QRectF(0, 0, 300, 3 * spacing), "Amber", Qt::AlignLeft, 3);
    }
    const auto lines = device.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, QString("Amber"));
}

TEST_F(ElidedText, BottomAndCentreAlignment)
{
    const QRectF rect(0, 100, 150, 5 * spacing);
    const auto top = draw(rect, Qt::AlignLeft | Qt::AlignTop, 2);
    const auto bottom = draw(rect, Qt::AlignLeft | Qt::AlignBottom, 2);
    const auto centre = draw(rect, Qt::AlignLeft | Qt::AlignVCenter, 2);
    ASSERT_EQ(top.size(), 2u);
    ASSERT_EQ(bottom.size(), 2u);
    ASSERT_EQ(centre.size(), 2u);
    EXPECT_NEAR(bottom[0].position.y() - top[0].position.y(), 3 * spacing, 0.01);
    EXPECT_NEAR(centre[0].position.y() - top[0].position.y(), 1.5 * spacing, 0.01);
    EXPECT_TRUE(bottom[1].text.endsWith(ellipsis));

    // A rect lower than the lines takes no vertical offset.
    const QRectF low(0, 100, 150, 0.5 * spacing);
    const auto lowBottom = draw(low, Qt::AlignLeft | Qt::AlignBottom, 2);
    const auto lowTop = draw(low, Qt::AlignLeft | Qt::AlignTop, 2);
    ASSERT_EQ(lowBottom.size(), 1u);
    ASSERT_EQ(lowTop.size(), 1u);
    EXPECT_NEAR(lowBottom[0].position.y(), lowTop[0].position.y(), 0.01);
}

TEST_F(ElidedText, TextLinesTakeASignedLimitOfAtLeastOneLine)
{
    // A rect of five lines: the limit decides how many are drawn.
    const struct
    {
        int maxLines;
        size_t drawn;
    } cases[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {9, 5}};
    for (const auto& c : cases) {
        TextRecorder device;
        {
            QPainter painter(&device);
            painter.setFont(font);
            drawTextLines(&painter, QRectF(0, 0, 150, 5 * spacing), text,
                          Qt::AlignLeft | Qt::AlignTop, c.maxLines);
        }
        const auto lines = device.lines();
        ASSERT_EQ(lines.size(), c.drawn) << c.maxLines;
        EXPECT_TRUE(lines.back().text.endsWith(ellipsis)) << c.maxLines;
    }
}

TEST_F(ElidedText, TextLinesFollowTheHorizontalAlignment)
{
    // Two lines in a rect 150 wide: each line, laid out or elided, ends at the right edge when
    // right-aligned and sits in the middle when centred.
    const QFontMetricsF metrics(font);
    const QRectF rect(20, 0, 150, 2 * spacing);
    const struct
    {
        int flags;
        double free; // the share of a line's free width left of it
    } cases[] = {{Qt::AlignLeft, 0.0}, {Qt::AlignRight, 1.0}, {Qt::AlignHCenter, 0.5}};
    for (const auto& c : cases) {
        TextRecorder device;
        {
            QPainter painter(&device);
            painter.setFont(font);
            drawTextLines(&painter, rect, text, c.flags | Qt::AlignTop, 2);
        }
        const auto lines = device.lines();
        ASSERT_EQ(lines.size(), 2u) << c.flags;
        for (size_t i = 0; i < lines.size(); ++i) {
            const double width = metrics.horizontalAdvance(lines[i].text.trimmed());
            const double expected = rect.left() + c.free * (rect.width() - width);
            EXPECT_NEAR(lines[i].position.x(), expected, 1.0) << c.flags << " line " << i;
        }
    }
}

TEST_F(ElidedText, LineFeedsBreakLinesAndTheLastLineStaysOneLine)
{
    // A line feed starts a new line; the last line shows the rest of the text on that one line.
    const struct
    {
        int maxLines;
        std::vector<QString> drawn;
    } cases[] = {
        {3, {"Alpha", "Beta", "Gamma"}},
        {2, {"Alpha", "Beta Gamma"}},
        {1, {"Alpha Beta Gamma"}},
    };
    for (const auto& c : cases) {
        TextRecorder device;
        {
            QPainter painter(&device);
            painter.setFont(font);
            drawTextLines(&painter, QRectF(0, 0, 150, 3 * spacing), "Alpha\nBeta\nGamma",
                          Qt::AlignLeft | Qt::AlignTop, c.maxLines);
        }
        const auto lines = device.lines();
        ASSERT_EQ(lines.size(), c.drawn.size()) << c.maxLines;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text.trimmed(), c.drawn[i]) << c.maxLines << " line " << i;
            EXPECT_NEAR(lines[i].position.y() - lines[0].position.y(), double(i) * spacing, 0.01);
        }
    }
}

TEST(PaintingHelpers, ScaledPixelsIsIdentity)
{
    EXPECT_EQ(scaledPixels(4.5), 4.5);
    EXPECT_EQ(scaledPixels(10), 10);
    EXPECT_EQ(scaledPixels(7u), 7u);
}

} // namespace

TEST_F(ElidedText, AWordWiderThanTheRectIsCutOnItsOwnLine)
{
    // Two lines in a rect narrower than the first word: the word is cut with an ellipsis within
    // the rect, whichever line it falls on, and the lines before the last stay their own words.
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(QStringLiteral("Dimmable")) * 0.75;
    const struct
    {
        QString text;
        QString firstStart; // the first line, before its ellipsis
        bool firstCut;
        QString second;
    } cases[] = {
        {QStringLiteral("Dimmable Ballast"), QStringLiteral("Dim"), true,
         QStringLiteral("Ballast")},
        {QStringLiteral("Switched Ballast"), QStringLiteral("Swi"), true,
         QStringLiteral("Ballast")},
        {QStringLiteral("RGB Dimmable"), QStringLiteral("RGB"), false, QStringLiteral("Dim")},
    };
    for (const auto& c : cases) {
        for (const int flags : {int(Qt::AlignLeft), int(Qt::AlignHCenter)}) {
            const QRectF rect(30, 0, width, 2 * spacing);
            TextRecorder device;
            {
                QPainter painter(&device);
                painter.setFont(font);
                drawElidedText(&painter, rect, c.text, flags | Qt::AlignTop, 2);
            }
            const auto lines = device.lines();
            ASSERT_EQ(lines.size(), 2u) << c.text.toStdString();
            for (const TextRecorder::Item& line : lines) {
                EXPECT_GE(line.position.x(), rect.left() - 0.5) << line.text.toStdString();
                EXPECT_LE(line.position.x() + metrics.horizontalAdvance(line.text),
                          rect.right() + 1)
                    << c.text.toStdString() << ": " << line.text.toStdString();
            }
            EXPECT_TRUE(lines[0].text.startsWith(c.firstStart)) << lines[0].text.toStdString();
            EXPECT_EQ(lines[0].text.endsWith(ellipsis), c.firstCut) << lines[0].text.toStdString();
            EXPECT_TRUE(lines[1].text.startsWith(c.second)) << lines[1].text.toStdString();
        }
    }
}
