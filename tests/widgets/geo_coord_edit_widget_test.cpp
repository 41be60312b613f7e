// The coordinate editor: decimal and degrees-minutes-seconds input, clamping, hemispheres,
// intermediate texts and the silent setter; decimal texts checked against Python's arithmetic.
#include "protocols/python_script.h"
#include "widgets/geo_coord_edit_widget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QValidator>
#include <gtest/gtest.h>

namespace geo_coord_edit_test {

// Types the text into the editor and presses Return, as a user finishes an edit.
QString enter(GeoCoordEditWidget& editor, const QString& text)
{
    QLineEdit* edit = editor.widget();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Key by key, also the degree sign and primes, which have no key code of their own.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
    }
    QTest::keyClick(edit, Qt::Key_Return);
    return edit->text();
}

QString dms(int degrees, int minutes, int seconds, const char* letter)
{
    return QStringLiteral("%1\u00b0 %2\u2032 %3\u2033 %4")
        .arg(degrees)
        .arg(minutes)
        .arg(seconds)
        .arg(QLatin1String(letter));
}

struct TextCase
{
    int kind;
    const char* typed;
    int degrees, minutes, seconds;
    const char* letter;
};

class GeoCoordTexts : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(GeoCoordTexts, FinishedEditGivesTheCanonicalText)
{
    const TextCase c = GetParam();
    GeoCoordEditWidget editor(c.kind);
    editor.show();
    QSignalSpy changed(&editor, &GeoCoordEditWidget::coordinateChanged);
    EXPECT_EQ(enter(editor, QString::fromUtf8(c.typed)),
              dms(c.degrees, c.minutes, c.seconds, c.letter));
    ASSERT_EQ(changed.count(), 1);
    const GeoCoord coord = changed.at(0).at(0).value<GeoCoord>();
    EXPECT_EQ(coord.degrees, c.degrees);
    EXPECT_EQ(coord.minutes, c.minutes);
    EXPECT_EQ(coord.seconds, c.seconds);
    const bool southOrWest = QByteArray(c.letter) == "S" || QByteArray(c.letter) == "W";
    EXPECT_EQ(coord.hemisphere, southOrWest ? GeoCoord::South : GeoCoord::North);
    EXPECT_EQ(editor.coordinate(), coord);
}

constexpr int Lat = GeoCoordEditWidget::Latitude;
constexpr int Lon = GeoCoordEditWidget::Longitude;

INSTANTIATE_TEST_SUITE_P(
    Inputs, GeoCoordTexts,
    ::testing::Values(
        TextCase{Lat, "51.5", 51, 30, 0, "N"}, TextCase{Lat, "-33.8688", 33, 52, 7, "S"},
        TextCase{Lat, "95 10 20 N", 90, 0, 0, "N"}, TextCase{Lat, "89 75 75 S", 89, 59, 59, "S"},
        TextCase{Lat, "-10 0 0 N", 10, 0, 0, "S"},
        TextCase{Lat, "51\u00b0 30\u2032 26\u2033 N", 51, 30, 26, "N"},
        TextCase{Lat, "51 30 ", 51, 30, 0, "N"}, TextCase{Lat, "45\u00b0 ", 45, 0, 0, "N"},
        TextCase{Lat, "45", 45, 0, 0, "N"}, TextCase{Lon, "181.0", 180, 0, 0, "E"},
        TextCase{Lon, "-200", 180, 0, 0, "W"}, TextCase{Lon, "0 7 39 W", 0, 7, 39, "W"},
        // A leading minus keeps its hemisphere also on zero degrees.
        TextCase{Lon, "-0 7 39", 0, 7, 39, "W"}, TextCase{Lat, "-0 30 0", 0, 30, 0, "S"},
        TextCase{Lon, "12 5 9 e", 12, 5, 9, "E"},
        TextCase{Lon, "99999999999999999999 1 2 W", 180, 0, 0, "W"}));

struct ValidatorCase
{
    const char* text;
    QValidator::State state;
};

class GeoCoordValidator : public ::testing::TestWithParam<ValidatorCase>
{
};

TEST_P(GeoCoordValidator, AcceptsOnlyWholeForms)
{
    GeoCoordEditWidget editor(GeoCoordEditWidget::Latitude);
    QString text = QString::fromUtf8(GetParam().text);
    int position = text.size();
    const QValidator::State state = editor.widget()->validator()->validate(text, position);
    // Invalid and intermediate both keep editing from finishing; only acceptance counts.
    EXPECT_EQ(state == QValidator::Acceptable, GetParam().state == QValidator::Acceptable);
}

INSTANTIATE_TEST_SUITE_P(Texts, GeoCoordValidator,
                         ::testing::Values(ValidatorCase{"51 30", QValidator::Intermediate},
                                           ValidatorCase{"51 30 ", QValidator::Acceptable},
                                           ValidatorCase{"45\u00b0", QValidator::Intermediate},
                                           ValidatorCase{"51 30 26 E", QValidator::Invalid},
                                           ValidatorCase{"abc", QValidator::Invalid},
                                           ValidatorCase{"51.", QValidator::Intermediate},
                                           ValidatorCase{"-0.1276", QValidator::Acceptable}));

TEST(GeoCoordEditWidget, IntermediateTextDoesNotFinish)
{
    GeoCoordEditWidget editor(GeoCoordEditWidget::Latitude);
    editor.show();
    QSignalSpy changed(&editor, &GeoCoordEditWidget::coordinateChanged);
    EXPECT_EQ(enter(editor, QStringLiteral("51 30")), QStringLiteral("51 30"));
    EXPECT_EQ(changed.count(), 0);
}

TEST(GeoCoordEditWidget, StartsUnsetAndShownAsNorth)
{
    GeoCoordEditWidget editor(GeoCoordEditWidget::Latitude);
    EXPECT_EQ(editor.coordinate().hemisphere, GeoCoord::NotSet);
    EXPECT_EQ(editor.widget()->text(), dms(0, 0, 0, "N"));
}

TEST(GeoCoordEditWidget, SetCoordinateEmitsOnlyOnChangeAndUnchangedEditEmitsAgain)
{
    GeoCoordEditWidget editor(GeoCoordEditWidget::Longitude);
    editor.show();
    QSignalSpy changed(&editor, &GeoCoordEditWidget::coordinateChanged);
    const GeoCoord west(GeoCoord::South, 0, 7, 39);
    editor.setCoordinate(west);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(editor.widget()->text(), dms(0, 7, 39, "W"));
    editor.setCoordinate(west);
    EXPECT_EQ(changed.count(), 1);
    enter(editor, dms(0, 7, 39, "W"));
    EXPECT_EQ(changed.count(), 2);
}

TEST(GeoCoordEditWidget, ChangedKindKeepsTheTextAndTakesNewLetters)
{
    GeoCoordEditWidget editor(GeoCoordEditWidget::Latitude);
    editor.show();
    enter(editor, QStringLiteral("10 0 0 S"));
    editor.setKind(GeoCoordEditWidget::Longitude);
    EXPECT_EQ(editor.widget()->text(), dms(10, 0, 0, "S"));
    EXPECT_EQ(enter(editor, QStringLiteral("120 0 0 W")), dms(120, 0, 0, "W"));
    GeoCoord coord;
    EXPECT_FALSE(GeoCoordEditWidget::parse(QStringLiteral("10 0 0 N"),
                                           GeoCoordEditWidget::Longitude, &coord));
}

// Decimal degrees against Python's exact arithmetic on the typed decimal with truncation:
// 51.3 is 51° 18′ 0″, not the 17′ 59″ that binary floating point would give.
TEST(GeoCoordEditWidget, DecimalDegreesAgreeWithPython)
{
    const QString python = systemPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 not installed";
    const QStringList texts{"51.5072",   "-0.1276", "12.3456789", "-89.99999",
                            "0.0001",    "45.25",   "-179.5",     "33.8688",
                            "7.1",       "-0",      "51.3",       "-0.3",
                            "10.05",     "179.9",   "0.000277",   "+2.05",
                            "-180.0001", "007.25",  "181",        "0.99999999999999999999"};
    const QString script = QStringLiteral(
        "import sys\n"
        "from fractions import Fraction\n"
        "for t in sys.argv[1:]:\n"
        "    v = max(min(Fraction(t), 180), -180)\n"
        "    a = abs(v); d = int(a); r = (a - d) * 60; m = int(r); s = int((r - m) * 60)\n"
        "    print(1 if v < 0 else 0, d, m, s)\n");
    QProcess process;
    process.start(python, QStringList{QStringLiteral("-c"), script} + texts);
    ASSERT_TRUE(process.waitForFinished(30000));
    const QStringList lines =
        QString::fromLatin1(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        GeoCoord coord;
        ASSERT_TRUE(GeoCoordEditWidget::parse(texts.at(i), GeoCoordEditWidget::Longitude, &coord));
        EXPECT_EQ(QStringLiteral("%1 %2 %3 %4")
                      .arg(coord.hemisphere)
                      .arg(coord.degrees)
                      .arg(coord.minutes)
                      .arg(coord.seconds)
                      .toStdString(),
                  lines.at(i).toStdString())
            << texts.at(i).toStdString();
    }
}

// Decimal texts longer than any floating-point number still clamp to the limit.
TEST(GeoCoordEditWidget, OverlongDecimalClampsToTheLimit)
{
    const QString digits = QStringLiteral("1") + QString(400, QLatin1Char('0'));
    struct Case
    {
        QString text;
        GeoCoord expected;
    };
    const Case cases[] = {
        {digits, GeoCoord(GeoCoord::North, 180, 0, 0)},
        {QStringLiteral("-") + digits + QStringLiteral(".5"), GeoCoord(GeoCoord::South, 180, 0, 0)},
        {QString(400, QLatin1Char('0')) + QStringLiteral("12.5"),
         GeoCoord(GeoCoord::North, 12, 30, 0)},
    };
    for (const Case& c : cases) {
        GeoCoord coord;
        ASSERT_TRUE(GeoCoordEditWidget::parse(c.text, GeoCoordEditWidget::Longitude, &coord));
        EXPECT_EQ(coord, c.expected) << c.text.left(8).toStdString();
    }
}

} // namespace geo_coord_edit_test
