#include "archive/binary_in_stream.h"
#include "archive/binary_out_stream.h"
#include "archive/object_tag.h"
#include "archive/polymorphic_slot.h"
#include "archive/stream_containers.h"
#include "zelkor_core/date_time.h"

#include "stream_test_objects.h"
#include "stream_test_support.h"

#include <QFile>

#include <gtest/gtest.h>

#include <array>
#include <bitset>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <vector>

using namespace StreamTest;

namespace {

using BinaryStreamTest = StreamFileTest;

const QByteArray magic = QByteArray::fromHex("5c5cff335c5c33ff");

} // namespace

TEST_F(BinaryStreamTest, HeaderLayout)
{
    const QByteArray header("ab");
    const QByteArray empty("");
    const struct
    {
        const QByteArray* header;
        const char* expected;
    } cases[] = {{&header, "5c5cff335c5c33ff0028000000026162"},
                 {nullptr, "5c5cff335c5c33ff0028ffffffff"},
                 {&empty, "5c5cff335c5c33ff002800000000"}};
    for (const auto& c : cases) {
        {
            BinaryOutStream out(40);
            out.open(path("header.bin"), c.header);
            out.close();
        }
        EXPECT_EQ(hex(fileBytes(path("header.bin"))), c.expected);
        BinaryInStream in;
        QByteArray read("unchanged");
        in.open(path("header.bin"), 40, &read);
        EXPECT_EQ(in.version, 40);
        EXPECT_EQ(read.isNull(), c.header == nullptr);
        if (c.header)
            EXPECT_EQ(read, *c.header);
    }
}

TEST_F(BinaryStreamTest, TypedValuesByteForByte)
{
    const struct
    {
        std::function<void(OutStream&)> write;
        const char* expected;
    } cases[] = {
        {[](OutStream& o) { o << qint64(-2); }, "fffffffffffffffe"},
        {[](OutStream& o) { o << qint32(-2); }, "fffffffe"},
        {[](OutStream& o) { o << qint16(0x1234); }, "1234"},
        {[](OutStream& o) { o << qint8(-1); }, "ff"},
        {[](OutStream& o) { o << quint64(0x8000000000000001ULL); }, "8000000000000001"},
        {[](OutStream& o) { o << quint32(0xA1B2C3D4); }, "a1b2c3d4"},
        {[](OutStream& o) { o << quint16(0xBEEF); }, "beef"},
        {[](OutStream& o) { o << quint8(0x7F); }, "7f"},
        {[](OutStream& o) { o << 0.1f; }, "3fb99999a0000000"},
        {[](OutStream& o) { o << 1.5; }, "3ff8000000000000"},
        {[](OutStream& o) { o << true << false; }, "0100"},
        {[](OutStream& o) { o << QStringLiteral("A\u00e9"); }, "00000004004100e9"},
        {[](OutStream& o) { o << QString(); }, "ffffffff"},
        {[](OutStream& o) { o << QPoint(1, -1); }, "00000001ffffffff"},
        {[](OutStream& o) { o << QPointF(1.5, -2.25); }, "3ff8000000000000c002000000000000"},
        {[](OutStream& o) { o << QByteArray("ab"); }, "000000026162"},
        {[](OutStream& o) { o << QByteArray(); }, "ffffffff"},
        {[](OutStream& o) { o << QUuid("{00112233-4455-6677-8899-aabbccddeeff}"); },
         "00112233445566778899aabbccddeeff"},
        {[](OutStream& o) { o << QDate(2000, 1, 1); }, "0000000000256859"},
        {[](OutStream& o) { o << QDate(); }, "8000000000000000"},
        {[](OutStream& o) { o << QTime(1, 0); }, "0036ee80"},
        {[](OutStream& o) { o << QTime(); }, "ffffffff"},
        {[](OutStream& o) { o << QDateTime(QDate(2000, 1, 1), QTime(1, 0), Qt::UTC); },
         "00000000002568590036ee8001"},
        {[](OutStream& o) { o << QRect(1, 2, 3, 4); }, "00000001000000020000000300000005"},
        {[](OutStream& o) { o << QRectF(1.5, 0, 0, 1.5); },
         "3ff8000000000000000000000000000000000000000000003ff8000000000000"},
        {[](OutStream& o) { o << QSize(3, 4); }, "0000000300000004"},
        {[](OutStream& o) { o << QSizeF(1.5, 0); }, "3ff80000000000000000000000000000"},
        {[](OutStream& o) { o << QVariant(5); }, "000000020000000005"},
        {[](OutStream& o) { o << QStringList{QStringLiteral("a")}; }, "00000001000000020061"},
        {[](OutStream& o) { o << boost::dynamic_bitset<std::uint64_t>(); }, "001800000000"},
        {[](OutStream& o) {
             boost::dynamic_bitset<std::uint64_t> bits(65);
             bits.set(0).set(9).set(64);
             o << bits;
         },
         "0018000000410102000000000000"
         "01"},
        {[](OutStream& o) { o << DateTime(1, 2, 3, 4, 5, 6, 7); }, "00230102030405060"
                                                                   "7"},
        {[](OutStream& o) { o << std::chrono::seconds(-1); }, "ffffffffffffffff"},
        {[](OutStream& o) { o << std::chrono::milliseconds(256); }, "0000000000000100"},
        {[](OutStream& o) {
             o.writeOpeningTag(52, true);
             o.writeClosingTag(52);
         },
         "0034"},
        {[](OutStream& o) { o.writeRawData("xyz", 3); }, "78797a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hex(written(c.write)), c.expected);
}

TEST_F(BinaryStreamTest, EveryTypedValueRoundTrips)
{
    boost::dynamic_bitset<std::uint64_t> bits(130);
    bits.set(1).set(64).set(129);
    const QDateTime zoned(QDate(2021, 7, 1), QTime(12, 30, 15, 250), Qt::OffsetFromUTC, 3600);
    {
        BinaryOutStream out(7);
        out.open(path("all.bin"));
        out << qint64(-1234567890123LL) << qint32(-7) << qint16(-300) << qint8(-5)
            << quint64(18446744073709551615ULL) << quint32(4000000000u) << quint16(65000)
            << quint8(200) << 0.1f << 3.14159265358979 << true << QStringLiteral("text")
            << QPoint(-3, 4) << QPointF(0.5, -0.25) << QByteArray("\x00\x01", 2)
            << QUuid::createUuid() << zoned << QDate(2253, 12, 31) << QTime(23, 59, 59, 999)
            << QRect(-1, -2, 10, 20) << QRectF(0.5, 1.5, 2.5, 3.5) << QSize(640, 480)
            << QSizeF(1.25, 2.5) << QVariant(QStringLiteral("variant"))
            << QStringList{QStringLiteral("a"), QString()} << bits << DateTime(0, 1, 2, 3, 4, 5, 6)
            << std::chrono::seconds(86400) << std::chrono::milliseconds(-5) << long(-9)
            << (unsigned long)(9);
        out.close();
    }
    BinaryInStream in;
    in.open(path("all.bin"), 7);
    qint64 i64;
    qint32 i32;
    qint16 i16;
    qint8 i8;
    quint64 u64;
    quint32 u32;
    quint16 u16;
    quint8 u8;
    float f;
    double d;
    bool b;
    QString s;
    QPoint p;
    QPointF pf;
    QByteArray ba;
    QUuid uuid;
    QDateTime dt;
    QDate date;
    QTime time;
    QRect r;
    QRectF rf;
    QSize sz;
    QSizeF szf;
    QVariant v;
    QStringList list;
    boost::dynamic_bitset<std::uint64_t> readBits;
    DateTime calendar;
    std::chrono::seconds secs;
    std::chrono::milliseconds msecs;
    long l;
    unsigned long ul;
    in >> i64 >> i32 >> i16 >> i8 >> u64 >> u32 >> u16 >> u8 >> f >> d >> b >> s >> p >> pf >> ba >>
        uuid >> dt >> date >> time >> r >> rf >> sz >> szf >> v >> list >> readBits >> calendar >>
        secs >> msecs >> l >> ul;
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
    EXPECT_TRUE(b);
    EXPECT_EQ(s, "text");
    EXPECT_EQ(p, QPoint(-3, 4));
    EXPECT_EQ(pf, QPointF(0.5, -0.25));
    EXPECT_EQ(ba, QByteArray("\x00\x01", 2));
    EXPECT_FALSE(uuid.isNull());
    EXPECT_EQ(dt, zoned);
    EXPECT_EQ(dt.offsetFromUtc(), 3600);
    EXPECT_EQ(date, QDate(2253, 12, 31));
    EXPECT_EQ(time, QTime(23, 59, 59, 999));
    EXPECT_EQ(r, QRect(-1, -2, 10, 20));
    EXPECT_EQ(rf, QRectF(0.5, 1.5, 2.5, 3.5));
    EXPECT_EQ(sz, QSize(640, 480));
    EXPECT_EQ(szf, QSizeF(1.25, 2.5));
    EXPECT_EQ(v, QVariant(QStringLiteral("variant")));
    EXPECT_EQ(list, (QStringList{QStringLiteral("a"), QString()}));
    EXPECT_EQ(readBits, bits);
    EXPECT_EQ(calendar, DateTime(0, 1, 2, 3, 4, 5, 6));
    EXPECT_EQ(calendar.weekday, 3);
    EXPECT_EQ(secs.count(), 86400);
    EXPECT_EQ(msecs.count(), -5);
    EXPECT_EQ(l, -9);
    EXPECT_EQ(ul, 9u);
}

TEST_F(BinaryStreamTest, OpenErrors)
{
    BinaryInStream missing;
    EXPECT_EQ(errorText<std::runtime_error>([&] { missing.open(path("none.bin"), 1); }),
              "Unable to open file, file doesn't exist");

    writeFile(path("short.bin"), QByteArray::fromHex("5c5cff335c"));
    BinaryInStream tooShort;
    EXPECT_EQ(errorText<std::runtime_error>([&] { tooShort.open(path("short.bin"), 1); }),
              "Error file not in valid format");

    writeFile(path("magic.bin"), QByteArray::fromHex("5c5cff335c5c33fe0001ffffffff"));
    BinaryInStream wrongMagic;
    EXPECT_EQ(errorText<std::runtime_error>([&] { wrongMagic.open(path("magic.bin"), 1); }),
              "Error file not in valid format");

    writeFile(path("cut.bin"), magic + QByteArray::fromHex("00010000"));
    BinaryInStream cutHeader;
    EXPECT_EQ(errorText<std::runtime_error>([&] { cutHeader.open(path("cut.bin"), 1); }),
              "Error reading file header");

    // A header length far beyond the file is a cut header too, without allocating it.
    writeFile(path("long.bin"), magic + QByteArray::fromHex("00017ffffff0616263"));
    BinaryInStream longHeader;
    EXPECT_EQ(errorText<std::runtime_error>([&] { longHeader.open(path("long.bin"), 1); }),
              "Error reading file header");
}

TEST_F(BinaryStreamTest, VersionCheck)
{
    {
        BinaryOutStream out(40);
        out.open(path("v40.bin"));
    }
    expectRefusedAsTooNew<BinaryInStream>(path("v40.bin"), 39, 40);
    for (quint16 newest : {40, 41}) {
        BinaryInStream in;
        in.open(path("v40.bin"), newest);
        EXPECT_EQ(in.version, 40);
        EXPECT_TRUE(in.isReadable());
    }
}

TEST_F(BinaryStreamTest, TagsPeekAndMismatch)
{
    MemoryReader reader(written([](OutStream& o) {
        o.writeOpeningTag(52, true);
        o.writeOpeningTag(51, true);
        o.writeOpeningTag(0xFFFF, true);
    }));
    BinaryInStream& in = reader.stream();
    EXPECT_EQ(in.version, InStream::NoVersion);
    EXPECT_TRUE(in.isReadable());
    EXPECT_EQ(in.peekTag(), 52);
    EXPECT_EQ(in.peekTag(), 52);
    EXPECT_EQ(in.readOpeningTag(52), 52);
    in.readClosingTag(52);
    EXPECT_EQ(errorText<std::runtime_error>([&] { in.readOpeningTag(52); }),
              "Tag mismatch when trying to read opening tag ObjectBase");
    EXPECT_EQ(in.peekTag(), 0xFFFF);
    in.readOpeningTag(0xFFFF);
    EXPECT_EQ(errorText<std::runtime_error>([&] { in.peekTag(); }), "Error reading from file");
    EXPECT_EQ(errorText<std::runtime_error>([&] { in.readOpeningTag(52); }),
              "Error reading from file");
}

namespace {

// Reads one value of every typed operation, in the order `writeEveryType` writes them; answers
// what was read, with the null states of texts and byte arrays, and whether the stream failed.
QVariantList readEveryType(InStream& in)
{
    qint64 i64 = 1;
    qint32 i32 = 1;
    qint16 i16 = 1;
    qint8 i8 = 1;
    quint64 u64 = 1;
    quint32 u32 = 1;
    quint16 u16 = 1;
    quint8 u8 = 1;
    float f = 1;
    double d = 1;
    bool b = false;
    QString text, nullText, emptyText;
    QPoint point;
    QPointF pointF;
    QByteArray bytes, nullBytes, emptyBytes;
    QUuid uuid;
    QDateTime dateTime;
    QDate date;
    QTime time;
    QRect rect;
    QRectF rectF;
    QSize size;
    QSizeF sizeF;
    QVariant variant;
    QStringList list;
    in >> i64 >> i32 >> i16 >> i8 >> u64 >> u32 >> u16 >> u8 >> f >> d >> b >> text >> nullText >>
        emptyText >> point >> pointF >> bytes >> nullBytes >> emptyBytes >> uuid >> dateTime >>
        date >> time >> rect >> rectF >> size >> sizeF >> variant >> list;
    char raw[3] = {'-', '-', '-'};
    in.readRawData(raw, sizeof(raw));
    return {i64,
            i32,
            i16,
            i8,
            u64,
            u32,
            u16,
            u8,
            f,
            d,
            b,
            text,
            text.isNull(),
            nullText.isNull(),
            emptyText.isNull(),
            point,
            pointF,
            bytes,
            bytes.isNull(),
            nullBytes.isNull(),
            emptyBytes.isNull(),
            uuid,
            dateTime,
            date,
            time,
            rect,
            rectF,
            size,
            sizeF,
            variant,
            list,
            QByteArray(raw, sizeof(raw)),
            in.failed()};
}

void writeEveryType(OutStream& out)
{
    out << qint64(-1234567890123) << qint32(-123456) << qint16(-1234) << qint8(-12)
        << quint64(0xF123456789ABCDEFu) << quint32(0xF1234567u) << quint16(0xF123) << quint8(0xF1)
        << 0.1f << -2.75 << true << QStringLiteral("t\u00e9xt") << QString()
        << QString(QLatin1String("")) << QPoint(-3, 4) << QPointF(-3.5, 4.25)
        << QByteArray("by\0tes", 6) << QByteArray() << QByteArray("")
        << QUuid(QStringLiteral("{6ba7b810-9dad-11d1-80b4-00c04fd430c8}"))
        << QDateTime(QDate(2031, 12, 31), QTime(23, 59, 58), Qt::UTC) << QDate(1999, 1, 2)
        << QTime(1, 2, 3, 4) << QRect(1, 2, 30, 40) << QRectF(0.5, 1.5, 2.5, 3.5) << QSize(640, 480)
        << QSizeF(6.5, 4.5) << QVariant(QStringLiteral("v"))
        << QStringList{QStringLiteral("a"), QString()};
    out.writeRawData("raw", 3);
}

} // namespace

// A file's bytes are decoded in memory; an attached device goes through QDataStream. Both give
// the same values and the same failure, also when the data ends at any byte of any value.
TEST_F(BinaryStreamTest, FileAndDeviceReadersDecodeAlike)
{
    const QByteArray body = written(writeEveryType);
    QByteArray head;
    {
        BinaryOutStream out(40);
        out.open(path("head.bin"));
        out.close();
        head = fileBytes(path("head.bin"));
    }
    for (int length = 0; length <= body.size(); ++length) {
        const QByteArray cut = body.left(length);
        MemoryReader device(cut);
        writeFile(path("cut.bin"), head + cut);
        BinaryInStream file;
        file.open(path("cut.bin"), 40);
        const QVariantList fromDevice = readEveryType(device.stream());
        const QVariantList fromFile = readEveryType(file);
        EXPECT_EQ(fromFile, fromDevice) << "data cut after " << length << " bytes";
        EXPECT_EQ(fromDevice.last().toBool(), length < body.size()) << length;
    }
}

// Bodies that no writer makes (odd text lengths, lengths beyond the data, values after a
// corrupt one): the in-memory decoding of a file agrees with QDataStream over a device.
TEST_F(BinaryStreamTest, FileAndDeviceReadersAgreeOnMalformedBodies)
{
    QByteArray head;
    {
        BinaryOutStream out(40);
        out.open(path("head.bin"));
        out.close();
        head = fileBytes(path("head.bin"));
    }
    const std::vector<QByteArray> bodies = {
        QByteArray::fromHex("00000003006100620063"),     // odd text length, then more bytes
        QByteArray::fromHex("00000001"),                 // odd text length at the end
        QByteArray::fromHex("fffffffe0061"),             // even text length beyond the data
        QByteArray::fromHex("7ffffffe00610062"),         // a claimed gigabyte of text
        QByteArray::fromHex("00000000ffffffff00000000"), // empty, null, empty
        QByteArray::fromHex("ffffffff00000003"),         // null text, then a short byte array
    };
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        for (int length = 0; length <= bodies[i].size(); ++length) {
            const QByteArray cut = bodies[i].left(length);
            MemoryReader device(cut);
            writeFile(path("odd.bin"), head + cut);
            BinaryInStream file;
            file.open(path("odd.bin"), 40);
            EXPECT_EQ(readEveryType(file), readEveryType(device.stream()))
                << "body " << i << " cut after " << length << " bytes";
        }
    }
}

TEST_F(BinaryStreamTest, ShortValueReadIsReportedAtTheNextTag)
{
    MemoryReader reader(QByteArray::fromHex("0001"));
    BinaryInStream& in = reader.stream();
    qint32 value = 99;
    in >> value;
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(errorText<std::runtime_error>([&] { in.readOpeningTag(0); }),
              "Error reading from file");
}

TEST_F(BinaryStreamTest, HostileCountsFailFast)
{
    const auto variantThenTag = [](BinaryInStream& in) {
        QVariant value(7);
        in >> value;
        EXPECT_FALSE(value.isValid());
        in.readOpeningTag(6);
    };
    // Each claims about two billion elements or bits, and holds a few bytes.
    const struct
    {
        const char* prefix;
        std::function<void(BinaryInStream&)> read;
    } cases[] = {
        {"0006",
         [](BinaryInStream& in) {
             std::vector<quint8> values;
             Archive::readValue(in, values);
         }},
        {"0008",
         [](BinaryInStream& in) {
             std::map<quint8, quint8> values;
             Archive::readValue(in, values);
         }},
        {"0018",
         [](BinaryInStream& in) {
             boost::dynamic_bitset<std::uint64_t> bits;
             in >> bits;
         }},
        {"",
         [](BinaryInStream& in) {
             QStringList list;
             in >> list;
             in.readOpeningTag(6);
         }},
        {"",
         [](BinaryInStream& in) {
             QString text;
             in >> text;
             in.readOpeningTag(6);
         }},
        {"0000000900", variantThenTag}, // a variant list
        {"0000000b00", variantThenTag}, // a variant string list
        {"0000003100", variantThenTag}, // a variant byte-array list
        // A variant map whose one value is a variant list.
        {"0000000800"
         "00000001"
         "000000020061"
         "0000000900",
         variantThenTag},
    };
    for (const auto& c : cases) {
        MemoryReader reader(QByteArray::fromHex(c.prefix) +
                            QByteArray::fromHex("7ffffff00102030405"));
        const AddressSpaceLimit limit(rlim_t(256) << 20); // far below what the counts claim
        EXPECT_EQ(errorText<std::exception>([&] { c.read(reader.stream()); }),
                  "Error reading from file")
            << c.prefix;
    }
}

TEST_F(BinaryStreamTest, VariantContainersRoundTrip)
{
    const QVariantHash hash{{QStringLiteral("h"), 2.5}};
    const QVariantList list{1, QStringList{QStringLiteral("x"), QString()}, hash};
    const QByteArrayList bytes{"p", QByteArray()};
    const QVariantMap map{{QStringLiteral("a"), list},
                          {QStringLiteral("b"), QVariant::fromValue(bytes)},
                          {QStringLiteral("c"), QVariant()}};
    MemoryReader reader(written([&](OutStream& o) { o << QVariant(map) << QVariant(list); }));
    QVariant readMap, readList;
    reader.stream() >> readMap >> readList;
    EXPECT_FALSE(reader.stream().failed());
    EXPECT_EQ(readMap.toMap().value(QStringLiteral("a")), QVariant(list));
    EXPECT_EQ(readMap.toMap().value(QStringLiteral("b")).value<QByteArrayList>(), bytes);
    EXPECT_TRUE(readMap.toMap().contains(QStringLiteral("c")));
    EXPECT_EQ(readList, QVariant(list));
}

TEST_F(BinaryStreamTest, VariantNestingBeyondAnyStoredValueIsCorrupt)
{
    QByteArray bytes;
    for (int level = 0; level < 100; ++level)
        bytes += QByteArray::fromHex("0000000900"
                                     "00000001");
    bytes += QByteArray::fromHex("000000020000000005");
    MemoryReader reader(bytes);
    QVariant value;
    reader.stream() >> value;
    EXPECT_TRUE(reader.stream().failed());
    EXPECT_FALSE(value.isValid());
}

TEST_F(BinaryStreamTest, ContainerConventionsByteForByte)
{
    EXPECT_EQ(hex(written([](OutStream& o) {
                  Archive::writeValue(o, std::vector<quint8>{1, 2});
              })),
              "00060000000201"
              "02");
    EXPECT_EQ(hex(written([](OutStream& o) {
                  Archive::writeValue(o, std::map<quint8, qint16>{{2, -1}, {1, 5}});
              })),
              "0008000000020100050"
              "2ffff");
    EXPECT_EQ(hex(written([](OutStream& o) {
                  Archive::writeValue(o, std::pair<quint8, bool>{7, true});
              })),
              "00100701");
    EXPECT_EQ(hex(written([](OutStream& o) {
                  std::bitset<10> bits;
                  bits.set(0).set(9);
                  Archive::writeValue(o, bits);
              })),
              "00130102");
    EXPECT_EQ(hex(written([](OutStream& o) {
                  Archive::writeValue(o, std::optional<quint8>(9));
                  Archive::writeValue(o, std::optional<quint8>());
              })),
              "00250109"
              "002500");
    EXPECT_EQ(hex(written([](OutStream& o) {
                  Archive::writeValue(o, std::vector<Archive::ObjectTag>{{1, 2, 3}});
              })),
              "000600000001"
              "0037000000020000000300000001");
}

TEST_F(BinaryStreamTest, ContainersRoundTrip)
{
    const std::vector<qint32> vector{3, -1, 7};
    const std::list<QString> list{QStringLiteral("a"), QString()};
    const std::map<quint32, QString> map{{5, QStringLiteral("five")}, {1, QStringLiteral("one")}};
    const std::set<qint16> set{9, -9};
    const QList<double> qlist{0.5, -1.5};
    const std::array<quint16, 3> array{1, 2, 3};
    std::bitset<70> bits;
    bits.set(69).set(3);
    const std::vector<std::pair<qint32, std::vector<QString>>> nested{{1, {QStringLiteral("x")}},
                                                                      {2, {}}};
    const std::optional<Archive::ObjectTag> tag(Archive::ObjectTag(4, 5, 6));

    MemoryReader reader(written([&](OutStream& o) {
        Archive::writeValue(o, vector);
        Archive::writeValue(o, list);
        Archive::writeValue(o, map);
        Archive::writeValue(o, set);
        Archive::writeValue(o, qlist);
        Archive::writeValue(o, array);
        Archive::writeValue(o, bits);
        Archive::writeValue(o, nested);
        Archive::writeValue(o, tag);
    }));
    auto& in = reader.stream();
    std::vector<qint32> vector2{100};
    std::list<QString> list2;
    std::map<quint32, QString> map2{{77, QString()}};
    std::set<qint16> set2;
    QList<double> qlist2;
    std::array<quint16, 3> array2{};
    std::bitset<70> bits2;
    std::vector<std::pair<qint32, std::vector<QString>>> nested2;
    std::optional<Archive::ObjectTag> tag2;
    Archive::readValue(in, vector2);
    Archive::readValue(in, list2);
    Archive::readValue(in, map2);
    Archive::readValue(in, set2);
    Archive::readValue(in, qlist2);
    Archive::readValue(in, array2);
    Archive::readValue(in, bits2);
    Archive::readValue(in, nested2);
    Archive::readValue(in, tag2);
    EXPECT_EQ(vector2, vector);
    EXPECT_EQ(list2, list);
    EXPECT_EQ(map2, map);
    EXPECT_EQ(set2, set);
    EXPECT_EQ(qlist2, qlist);
    EXPECT_EQ(array2, array);
    EXPECT_EQ(bits2, bits);
    EXPECT_EQ(nested2, nested);
    EXPECT_EQ(tag2, tag);
}

TEST_F(BinaryStreamTest, FixedArrayRefusesMoreElementsThanItHolds)
{
    MemoryReader reader(written([](OutStream& o) {
        Archive::writeValue(o, std::array<qint32, 3>{1, 2, 3});
    }));
    std::array<qint32, 2> smaller{};
    EXPECT_EQ(errorText<std::runtime_error>([&] { Archive::readValue(reader.stream(), smaller); }),
              "Array count 3 exceeds the array length 2");
}

TEST_F(BinaryStreamTest, DateTimeWithFieldsOutOfRangeReadsCleared)
{
    MemoryReader reader(QByteArray::fromHex("0023"
                                            "3c00000000000000") +
                        QByteArray::fromHex("0023"
                                            "ffffff07ffffff"));
    DateTime value(1, 1, 1, 1, 1, 1, 1);
    reader.stream() >> value;
    EXPECT_FALSE(value.hasTime());
    EXPECT_FALSE(value.hasDate());
    EXPECT_EQ(value.weekday, 7);
}

TEST_F(BinaryStreamTest, ObjectSlots)
{
    auto sample = std::make_unique<Sample>();
    sample->number = -4;
    sample->name = QStringLiteral("four");
    const QByteArray bytes = written([&](OutStream& o) {
        Archive::writeObjectSlot(o, sample);
        Archive::writeObjectSlot(o, static_cast<const Sample*>(nullptr));
    });
    EXPECT_EQ(hex(bytes), "2329"
                          "fffffffc"
                          "00000008006600"
                          "6f00750072"
                          "0012");

    MemoryReader reader(bytes);
    std::unique_ptr<Archive::ObjectBase> slot;
    Archive::readObjectSlot(reader.stream(), slot);
    auto* read = dynamic_cast<Sample*>(slot.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->number, -4);
    EXPECT_EQ(read->name, "four");
    std::shared_ptr<Sample> shared = std::make_shared<Sample>();
    Archive::readObjectSlot(reader.stream(), shared);
    EXPECT_EQ(shared, nullptr);
}

TEST_F(BinaryStreamTest, ObjectSlotsRefuseCodesThatDoNotFit)
{
    const auto intoBaseSlot = [](InStream& in) {
        std::unique_ptr<Archive::ObjectBase> slot;
        Archive::readObjectSlot(in, slot);
    };
    const struct
    {
        quint16 code;
        std::function<void(InStream&)> read;
        std::string expected;
    } cases[] = {
        {55, intoBaseSlot, "Registry code 55 is not an object class"},
        {9002, intoBaseSlot, "Registry code 9002 is not an object class"},
        {52,
         [](InStream& in) {
             std::unique_ptr<Sample> slot;
             Archive::readObjectSlot(in, slot);
         },
         "Registry code 52 (ObjectBase) is not a class of the object slot's type"},
        {52,
         [](InStream& in) {
             std::unique_ptr<Record> slot;
             Archive::readObjectSlot<Record, Record>(in, slot);
         },
         "Registry code 52 (ObjectBase) is not a class of this object slot's kind"},
        {13, intoBaseSlot, "Registry code 13 is not an object class"},
        {99, intoBaseSlot, "Bad registry lookup, id 99"},
        {9003, intoBaseSlot, "Class not available, id 9003"},
    };
    for (const auto& c : cases) {
        QByteArray bytes;
        bytes.append(char(c.code >> 8)).append(char(c.code & 0xFF)).append(8, '\0');
        MemoryReader reader(bytes);
        EXPECT_EQ(errorText<std::runtime_error>([&] { c.read(reader.stream()); }), c.expected);
    }
}

TEST_F(BinaryStreamTest, RecordSlotOfAnotherRoot)
{
    Record record;
    record.value = 0x0102;
    const QByteArray bytes = written([&](OutStream& o) { Archive::writeObjectSlot(o, &record); });
    EXPECT_EQ(hex(bytes), "232a0102");
    MemoryReader reader(bytes);
    std::unique_ptr<Record> slot;
    Archive::readObjectSlot<Record, Record>(reader.stream(), slot);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->value, 0x0102);
}

TEST_F(BinaryStreamTest, ContextValues)
{
    MemoryReader reader{QByteArray()};
    InStream& in = reader.stream();
    EXPECT_FALSE(in.storedValue(0).isValid());
    in.storeValue(2, 17u);
    EXPECT_FALSE(in.storedValue(1).isValid());
    EXPECT_EQ(in.storedValue(2).toUInt(), 17u);
    EXPECT_FALSE(in.storedValue(0x10000).isValid());
    EXPECT_FALSE(in.storedValue(-1).isValid());

    // The object id a loader sets is a uint value like any other, until it is cleared or
    // replaced through storeValue; clearing also drops a value stored under its key.
    in.storeObjectId(41);
    EXPECT_EQ(in.storedValue(InStream::ObjectIdKey), QVariant(41u));
    in.storeValue(InStream::ObjectIdKey, QStringLiteral("x"));
    EXPECT_EQ(in.storedValue(InStream::ObjectIdKey), QVariant(QStringLiteral("x")));
    in.storeObjectId(42);
    EXPECT_EQ(in.storedValue(InStream::ObjectIdKey), QVariant(42u));
    in.clearObjectId();
    EXPECT_FALSE(in.storedValue(InStream::ObjectIdKey).isValid());
    EXPECT_EQ(in.storedValue(2).toUInt(), 17u);
}

TEST_F(BinaryStreamTest, FailedFlushIsAnError)
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    BinaryOutStream out(1);
    out.open(QStringLiteral("/dev/full"));
    out << QByteArray(1024, 'x');
    EXPECT_EQ(errorText<std::runtime_error>([&] { out.close(); }), "Error writing to file");
    out.close(); // closed already: nothing more to report
}

TEST_F(BinaryStreamTest, WriterOpenFailure)
{
    BinaryOutStream out(1);
    EXPECT_EQ(errorText<std::runtime_error>([&] { out.open(path("no/such/folder/x.bin")); }),
              "Unable to open file");
    EXPECT_FALSE(out.isWritable());
}
