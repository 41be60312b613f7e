#include "archive/object_tag.h"
#include "archive/polymorphic_slot.h"
#include "archive/stream_containers.h"
#include "archive/text_in_stream.h"
#include "archive/text_out_stream.h"
#include "zelkor_core/date_time.h"

#include "stream_test_objects.h"
#include "stream_test_support.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

using namespace StreamTest;

namespace {

const char* const declaration = "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\" ?>\n";

class TextStreamTest : public StreamFileTest
{
protected:
    // The body a writer puts after the head, up to the closing "</ArchiveStream>".
    QByteArray body(const std::function<void(OutStream&)>& write)
    {
        {
            TextOutStream out(3);
            out.open(path("body.txt"));
            write(out);
            out.close();
        }
        const QByteArray all = fileBytes(path("body.txt"));
        const QByteArray head = QByteArray(declaration) +
                                "\n<StreamData version=\"\">\n<ArchiveStream version=\"3\">\n";
        EXPECT_TRUE(all.startsWith(head));
        EXPECT_TRUE(all.endsWith("</ArchiveStream>\n"));
        return all.mid(head.size(), all.size() - head.size() - 17);
    }

    // A reader over a file with the standard head and the given body.
    void openBody(TextInStream& in, const QByteArray& bodyText)
    {
        writeFile(path("in.txt"),
                  QByteArray(declaration) +
                      "\n<StreamData version=\"\">\n<ArchiveStream version=\"3\">\n" + bodyText +
                      "</ArchiveStream>\n");
        in.open(path("in.txt"), 3);
    }
};

} // namespace

TEST_F(TextStreamTest, HeadLines)
{
    const QByteArray header("a b/~-._Z9\xff", 11);
    {
        TextOutStream out(738);
        out.open(path("head.txt"), &header);
    }
    EXPECT_EQ(fileBytes(path("head.txt")),
              QByteArray(declaration) +
                  "\n<StreamData version=\"a%20b%2F~-._Z9%FF\">\n<ArchiveStream version=\"738\">\n"
                  "</ArchiveStream>\n");
    TextInStream in;
    QByteArray read;
    in.open(path("head.txt"), 738, &read);
    EXPECT_EQ(read, header);
    EXPECT_EQ(in.version, 738);
    EXPECT_TRUE(in.isReadable());
}

TEST_F(TextStreamTest, EveryHeaderByteRoundTrips)
{
    QByteArray header;
    for (int i = 0; i < 256; ++i)
        header.append(static_cast<char>(i));
    {
        TextOutStream out(1);
        out.open(path("bytes.txt"), &header);
    }
    TextInStream in;
    QByteArray read;
    in.open(path("bytes.txt"), 1, &read);
    EXPECT_EQ(read, header);
}

TEST_F(TextStreamTest, ValueTexts)
{
    const struct
    {
        std::function<void(OutStream&)> write;
        const char* expected;
    } cases[] = {
        {[](OutStream& o) { o << qint8(-5); }, "    <int8>-5</int8>\n"},
        {[](OutStream& o) { o << quint8(200); }, "    <uint8>200</uint8>\n"},
        {[](OutStream& o) { o << qint64(-1) << quint64(18446744073709551615ULL); },
         "    <int64>-1</int64>\n    <uint64>18446744073709551615</uint64>\n"},
        {[](OutStream& o) { o << qint16(-2) << quint16(3) << qint32(4) << quint32(5); },
         "    <int16>-2</int16>\n    <uint16>3</uint16>\n    <int32>4</int32>\n"
         "    <uint32>5</uint32>\n"},
        {[](OutStream& o) { o << 3.14159265; }, "    <double>3.14159265</double>\n"},
        {[](OutStream& o) { o << 0.1f; }, "    <float>0.1</float>\n"},
        {[](OutStream& o) { o << 1e300; }, "    <double>1e+300</double>\n"},
        {[](OutStream& o) { o << true << false; }, "    <bool>1</bool>\n    <bool>0</bool>\n"},
        {[](OutStream& o) { o << QStringLiteral("a<b"); }, "    <string>a&ltb</string>\n"},
        {[](OutStream& o) { o << QStringLiteral("&lt"); }, "    <string>&amplt</string>\n"},
        {[](OutStream& o) { o << QStringLiteral("\"'>"); }, "    <string>&quot&apos&gt</string>\n"},
        {[](OutStream& o) { o << QPointF(1.5, -2); }, "    <QPointF>1.5,-2</QPointF>\n"},
        {[](OutStream& o) { o << QSize(3, 4) << QSizeF(0.5, 2); },
         "    <QSize>3,4</QSize>\n    <QSizeF>0.5,2</QSizeF>\n"},
        {[](OutStream& o) { o << QRect(1, 2, 3, 4); }, "    <QRect>1,2,3,4</QRect>\n"},
        {[](OutStream& o) { o << QRectF(0.5, 1, 2, 3.25); }, "    <QRectF>0.5,1,2,3.25</QRectF>\n"},
        {[](OutStream& o) { o << QByteArray("a b"); }, "    <QByteArray>a b</QByteArray>\n"},
        {[](OutStream& o) { o << QUuid(); },
         "    <QUuid>{00000000-0000-0000-0000-000000000000}</QUuid>\n"},
        {[](OutStream& o) { o << QTime(1, 2, 3); }, "    <QTime>01:02:03</QTime>\n"},
        {[](OutStream& o) { o << QDate(2021, 3, 1); }, "    <QDate>Mon Mar 1 2021</QDateTime>\n"},
        {[](OutStream& o) { o << QVariant() << QStringList(); },
         "    <QVariant></QVariant>\n    <QStringList></QStringList>\n"},
        {[](OutStream& o) { o << std::chrono::seconds(7); }, "    <int64>7</int64>\n"},
        {[](OutStream& o) { o << boost::dynamic_bitset<std::uint64_t>(); },
         "    <bitvector>\n        <uint32>0</uint32>\n    </bitvector>\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(body(c.write).toStdString(), c.expected);
}

TEST_F(TextStreamTest, NestedLayout)
{
    Sample sample;
    sample.number = 5;
    sample.name = QStringLiteral("n");
    EXPECT_EQ(body([&](OutStream& o) {
                  Archive::writeObjectSlot(o, &sample);
                  Archive::writeObjectSlot(o, static_cast<const Sample*>(nullptr));
                  o << DateTime(1, 2, 3, 4, 5, 6, 7);
                  Archive::writeValue(o, std::vector<Archive::ObjectTag>{{1, 2, 3}});
              }).toStdString(),
              "    <StreamSample>\n"
              "        <int32>5</int32>\n"
              "        <string>n</string>\n"
              "    </StreamSample>\n"
              "    <NULL></NULL>\n"
              "    <DateTime>\n"
              "        <uint8>1</uint8>\n"
              "        <uint8>2</uint8>\n"
              "        <uint8>3</uint8>\n"
              "        <uint8>4</uint8>\n"
              "        <uint8>5</uint8>\n"
              "        <uint8>6</uint8>\n"
              "        <uint8>7</uint8>\n"
              "    </DateTime>\n"
              "    <vector>\n"
              "        <uint32>1</uint32>\n"
              "        <ObjectTag>\n"
              "            <uint32>2</uint32>\n"
              "            <uint32>3</uint32>\n"
              "            <uint32>1</uint32>\n"
              "        </ObjectTag>\n"
              "    </vector>\n");
}

TEST_F(TextStreamTest, EveryTypedValueRoundTrips)
{
    const QString text = QStringLiteral(" lead\nfeed &amp; <tag> \"q\" 'a' \u00e9\u4e2d");
    const QUuid uuid = QUuid::createUuid();
    const QDateTime stamp(QDate(2021, 7, 1), QTime(12, 30, 15));
    {
        TextOutStream out(9);
        out.open(path("all.txt"));
        out << qint64(-1234567890123LL) << qint32(-7) << qint16(-300) << qint8(-5)
            << quint64(18446744073709551615ULL) << quint32(4000000000u) << quint16(65000)
            << quint8(200) << 0.1f << 3.14159265358979 << std::numeric_limits<double>::infinity()
            << true << text << QPointF(0.1, -0.25) << QByteArray("word") << uuid << stamp
            << QDate(2253, 12, 31) << QTime(23, 59, 59) << QRect(-1, -2, 10, 20)
            << QRectF(0.5, 1.5, 2.5, 1e-9) << QSize(640, 480) << QSizeF(0.1, 2.5)
            << boost::dynamic_bitset<std::uint64_t>() << DateTime(0, 1, 2, 3, 4, 5, 6)
            << std::chrono::seconds(86400) << std::chrono::milliseconds(-5);
        Archive::writeValue(out, std::map<quint32, QString>{{1, QStringLiteral("x")}});
        out.close();
    }
    TextInStream in;
    in.open(path("all.txt"), 9);
    qint64 i64;
    qint32 i32;
    qint16 i16;
    qint8 i8;
    quint64 u64;
    quint32 u32;
    quint16 u16;
    quint8 u8;
    float f;
    double d, inf;
    bool b;
    QString s;
    QPointF pf;
    QByteArray ba;
    QUuid id;
    QDateTime dt;
    QDate date;
    QTime time;
    QRect r;
    QRectF rf;
    QSize sz;
    QSizeF szf;
    boost::dynamic_bitset<std::uint64_t> bits(3);
    DateTime calendar;
    std::chrono::seconds secs;
    std::chrono::milliseconds msecs;
    std::map<quint32, QString> map;
    in >> i64 >> i32 >> i16 >> i8 >> u64 >> u32 >> u16 >> u8 >> f >> d >> inf >> b >> s >> pf >>
        ba >> id >> dt >> date >> time >> r >> rf >> sz >> szf >> bits >> calendar >> secs >> msecs;
    Archive::readValue(in, map);
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(i64, -1234567890123LL);
    EXPECT_EQ(i32, -7);
    EXPECT_EQ(i16, -300);
    EXPECT_EQ(i8, -5);
    EXPECT_EQ(u64, 18446744073709551615ULL);
    EXPECT_EQ(u32, 4000000000u);
    EXPECT_EQ(u16, 65000);
    EXPECT_EQ(u8, 200);
    EXPECT_EQ(f, 0.1f);
    EXPECT_EQ(d, 3.14159265358979);
    EXPECT_TRUE(std::isinf(inf));
    EXPECT_TRUE(b);
    EXPECT_EQ(s, text);
    EXPECT_EQ(pf, QPointF(0.1, -0.25));
    EXPECT_EQ(ba, "word");
    EXPECT_EQ(id, uuid);
    EXPECT_EQ(dt, stamp);
    EXPECT_EQ(date, QDate(2253, 12, 31));
    EXPECT_EQ(time, QTime(23, 59, 59));
    EXPECT_EQ(r, QRect(-1, -2, 10, 20));
    EXPECT_EQ(rf, QRectF(0.5, 1.5, 2.5, 1e-9));
    EXPECT_EQ(sz, QSize(640, 480));
    EXPECT_EQ(szf.width(), 0.1);
    EXPECT_EQ(szf.height(), 2.5);
    EXPECT_EQ(bits.size(), 0u);
    EXPECT_EQ(calendar, DateTime(0, 1, 2, 3, 4, 5, 6));
    EXPECT_EQ(calendar.weekday, 3);
    EXPECT_EQ(secs.count(), 86400);
    EXPECT_EQ(msecs.count(), -5);
    EXPECT_EQ(map, (std::map<quint32, QString>{{1, QStringLiteral("x")}}));
}

TEST_F(TextStreamTest, ReadingFollowsTheTextRules)
{
    TextInStream in;
    openBody(in, "<QByteArray>a b</QByteArray>\n<bool> 1</bool><int8>-5</int8><int8>300</int8>"
                 "<QVariant></QVariant><QStringList></QStringList>\n"
                 "  stray text <uint16>  42  </uint16>");
    QByteArray bytes;
    bool flag = true;
    qint8 small = 0, wrapped = 0;
    QVariant variant(5);
    QStringList list{QStringLiteral("kept")};
    quint16 spaced = 0;
    in >> bytes >> flag >> small >> wrapped >> variant >> list >> spaced;
    EXPECT_EQ(bytes, "a");
    EXPECT_FALSE(flag); // the first character is a blank
    EXPECT_EQ(small, -5);
    EXPECT_EQ(wrapped, 44); // 300: the low 8 bits
    EXPECT_EQ(variant, QVariant(5));
    EXPECT_EQ(list, QStringList{QStringLiteral("kept")});
    EXPECT_EQ(spaced, 42);
    EXPECT_FALSE(in.failed());
}

TEST_F(TextStreamTest, HeadErrors)
{
    writeFile(path("decl.txt"), "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\" ?\n");
    TextInStream wrongDeclaration;
    EXPECT_EQ(errorText<std::runtime_error>([&] { wrongDeclaration.open(path("decl.txt"), 1); }),
              "Error file not in valid format");

    writeFile(path("noquotes.txt"),
              QByteArray(declaration) + "\n<StreamData version=\"\">\n<ArchiveStream version=3>\n");
    TextInStream noQuotes;
    EXPECT_EQ(errorText<std::runtime_error>([&] { noQuotes.open(path("noquotes.txt"), 1); }),
              "Error file version information not present");

    TextInStream missing;
    EXPECT_EQ(errorText<std::runtime_error>([&] { missing.open(path("none.txt"), 1); }),
              "Unable to open file, file doesn't exist");
}

TEST_F(TextStreamTest, BlankLinesBeforeTheStreamDataLine)
{
    writeFile(path("blank.txt"), QByteArray(declaration) +
                                     "\n\n<StreamData version=\"h%21\">\n"
                                     "<ArchiveStream version=\"12\">\n</ArchiveStream>\n");
    TextInStream in;
    QByteArray header;
    in.open(path("blank.txt"), 12, &header);
    EXPECT_EQ(header, "h!");
    EXPECT_EQ(in.version, 12);
}

TEST_F(TextStreamTest, VersionCheck)
{
    {
        TextOutStream out(40);
        out.open(path("v40.txt"));
    }
    expectRefusedAsTooNew<TextInStream>(path("v40.txt"), 39, 40);
    TextInStream same;
    same.open(path("v40.txt"), 40);
    EXPECT_EQ(same.version, 40);
}

TEST_F(TextStreamTest, TagsPeekAndMismatch)
{
    TextInStream in;
    openBody(in, "    <ObjectBase>\n    </ObjectBase>\n    <ArchiveArray>\n");
    EXPECT_EQ(in.peekTag(), 52);
    EXPECT_EQ(in.peekTag(), 52);
    EXPECT_EQ(in.readOpeningTag(52), 52);
    in.readClosingTag(52);
    EXPECT_EQ(errorText<std::runtime_error>([&] { in.readOpeningTag(52); }),
              "Tag mismatch when trying to read opening tag ObjectBase");

    TextInStream unknown;
    openBody(unknown, "<Unknown>");
    EXPECT_EQ(errorText<std::runtime_error>([&] { unknown.peekTag(); }),
              "Bad registry lookup, string Unknown");

    TextInStream closing;
    openBody(closing, "<int32>5</int16>");
    qint32 value;
    EXPECT_EQ(errorText<std::runtime_error>([&] { closing >> value; }),
              "Tag mismatch when trying to read opening tag int32");
}

TEST_F(TextStreamTest, BadNumberIsReportedAtTheNextTag)
{
    TextInStream in;
    openBody(in, "<int32>x12</int32>\n<int32>1</int32>\n");
    qint32 value = 7;
    in >> value;
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(errorText<std::runtime_error>([&] { in >> value; }), "Error reading from file");
}

TEST_F(TextStreamTest, HostileCountFailsFast)
{
    // A cut file: the count claims far more elements than follow.
    writeFile(path("cut.txt"), QByteArray(declaration) +
                                   "\n<StreamData version=\"\">\n<ArchiveStream version=\"3\">\n"
                                   "<vector>\n<uint32>4294967295</uint32>\n<int32>1</int32>\n");
    TextInStream in;
    in.open(path("cut.txt"), 3);
    std::vector<qint32> values;
    EXPECT_EQ(errorText<std::runtime_error>([&] { Archive::readValue(in, values); }),
              "Error reading from file");
}

TEST_F(TextStreamTest, ValuesWithoutATextFormAreRefused)
{
    const struct
    {
        std::function<void(OutStream&)> write;
        std::string expected;
    } cases[] = {
        {[](OutStream& o) { o << QPoint(1, 2); }, "Bad registry lookup, number 17"},
        {[](OutStream& o) { o.writeRawData("x", 1); }, "The text stream cannot write raw data"},
        {[](OutStream& o) {
             boost::dynamic_bitset<std::uint64_t> bits(3);
             o << bits;
         },
         "The text stream cannot write raw data"},
        {[](OutStream& o) { o << QVariant(1); }, "The text stream cannot write a QVariant value"},
        {[](OutStream& o) { o << QStringList{QStringLiteral("a")}; },
         "The text stream cannot write a QStringList value"},
        {[](OutStream& o) { o << QByteArray("a<b"); },
         "The text stream cannot write a byte array holding '<'"},
        {[](OutStream& o) { o << QByteArray("a\xff"); },
         "The text stream cannot write a byte array that is not UTF-8"},
    };
    for (const auto& c : cases) {
        TextOutStream out(1);
        out.open(path("refused.txt"));
        EXPECT_EQ(errorText<std::runtime_error>([&] { c.write(out); }), c.expected);
    }
    TextInStream in;
    openBody(in, "<QPoint>1,2</QPoint>");
    QPoint point;
    EXPECT_EQ(errorText<std::runtime_error>([&] { in >> point; }),
              "Bad registry lookup, number 17");
}

TEST_F(TextStreamTest, ObjectSlotsRoundTrip)
{
    Sample sample;
    sample.number = 12;
    sample.name = QStringLiteral("<twelve>");
    {
        TextOutStream out(2);
        out.open(path("slots.txt"));
        Archive::writeObjectSlot(out, &sample);
        Archive::writeObjectSlot(out, static_cast<const Sample*>(nullptr));
        out << qint32(1);
        out.close();
    }
    TextInStream in;
    in.open(path("slots.txt"), 2);
    std::unique_ptr<Sample> first;
    auto second = std::make_unique<Sample>();
    Archive::readObjectSlot(in, first);
    Archive::readObjectSlot(in, second);
    qint32 after = 0;
    in >> after;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->number, 12);
    EXPECT_EQ(first->name, "<twelve>");
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(after, 1);
}

TEST_F(TextStreamTest, FailedFlushIsAnError)
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    TextOutStream out(1);
    out.open(QStringLiteral("/dev/full"));
    out << QString(20000, QLatin1Char('x'));
    EXPECT_EQ(errorText<std::runtime_error>([&] { out.close(); }), "Error writing to file");
}

TEST_F(TextStreamTest, StatusChecksFollowTheFile)
{
    TextOutStream out(1);
    EXPECT_EQ(errorText<std::runtime_error>([&] { out.checkStatus(); }), "Error writing to file");
    out.open(path("status.txt"));
    EXPECT_NO_THROW(out.checkStatus());
    out.close();
    EXPECT_EQ(errorText<std::runtime_error>([&] { out.checkStatus(); }), "Error writing to file");

    TextInStream in;
    EXPECT_EQ(errorText<std::runtime_error>([&] { in.checkStatus(); }), "Error reading from file");
    in.open(path("status.txt"), 1);
    EXPECT_NO_THROW(in.checkStatus());
}
