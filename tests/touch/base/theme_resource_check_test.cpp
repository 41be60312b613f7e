// The theme resource check: a sound resource file (made here as rcc makes one, and the shipped
// theme's) passes and registers; truncated files, sections and offsets past the end, names and
// data anywhere, a zero tree, folders that loop or overrun the tree and compressed bombs are
// refused, zstd data frame by frame; and no single damaged byte of a sound file, plain or
// zstd-compressed, lets a file through that Qt then reads outside itself (the registration and a
// walk over every file, under the sanitizers).
#include "touch/base/theme_resource_check.h"

#include "support/resource_file_bytes.h"
#include "theme_resource_fuzz_entries.h"

#include <QDirIterator>
#include <QFile>
#include <QResource>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

// The shipped standard theme's theme.rcc, as the build writes it (a generated file names it).
const char* shippedThemeRccFile();

namespace {

using Touch::ThemeResourceCheck;

QByteArray soundResource(ResourceFileBytes::Offsets* offsets = nullptr)
{
    return ResourceFileBytes::make({{QStringLiteral("ProjectWindow.qml"), QByteArray("Item {}\n")},
                                    {QStringLiteral("skin.png"), QByteArray(40, 'p')}},
                                   offsets);
}

void putResource32(QByteArray& bytes, int at, quint32 value)
{
    qToBigEndian(value, bytes.data() + at);
}

void putResource16(QByteArray& bytes, int at, quint16 value)
{
    qToBigEndian(value, bytes.data() + at);
}

// Registers the bytes under a root, reads every file found below it and unregisters them.
int readEveryResourceFile(const QByteArray& bytes)
{
    const QString root = QStringLiteral("/resource-check");
    if (!QResource::registerResource(reinterpret_cast<const uchar*>(bytes.constData()), root))
        return -1;
    int files = 0;
    QDirIterator it(QStringLiteral(":") + root, QDirIterator::Subdirectories);
    for (int guard = 0; it.hasNext() && guard < 10000; ++guard) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly)) {
            (void)file.readAll();
            ++files;
        }
    }
    QResource::unregisterResource(reinterpret_cast<const uchar*>(bytes.constData()), root);
    return files;
}

TEST(ThemeResourceCheck, ASoundFilePassesAndItsFilesRead)
{
    const QByteArray bytes = soundResource();
    EXPECT_EQ(ThemeResourceCheck::problem(bytes), QString());
    EXPECT_EQ(readEveryResourceFile(bytes), 2);
    EXPECT_EQ(ThemeResourceCheck::problem(ResourceFileBytes::theme()), QString());
}

TEST(ThemeResourceCheck, DamagedFilesAreRefused)
{
    ResourceFileBytes::Offsets at;
    const QByteArray base = soundResource(&at);
    const int rootNode = at.tree;
    const int fileNode = at.tree + 22;
    const struct
    {
        const char* name;
        std::function<void(QByteArray&)> damage;
    } cases[] = {
        {"Empty", [](QByteArray& b) { b.clear(); }},
        {"OnlyTheMagic", [](QByteArray& b) { b = b.left(4); }},
        {"HeaderCut", [](QByteArray& b) { b = b.left(22); }},
        {"LastNodeCut", [](QByteArray& b) { b.chop(1); }},
        {"HalfTheFile", [](QByteArray& b) { b = b.left(b.size() / 2); }},
        {"NotAResourceFile", [](QByteArray& b) { b[0] = 'Q'; }},
        {"VersionZero", [](QByteArray& b) { putResource32(b, 4, 0); }},
        {"VersionFour", [](QByteArray& b) { putResource32(b, 4, 4); }},
        {"TreePastTheEnd", [](QByteArray& b) { putResource32(b, 8, quint32(b.size())); }},
        {"DataPastTheEnd", [](QByteArray& b) { putResource32(b, 12, 0xFFFFFFF0u); }},
        {"NamesPastTheEnd", [](QByteArray& b) { putResource32(b, 16, quint32(b.size()) + 9); }},
        {"TreeInTheHeader", [](QByteArray& b) { putResource32(b, 8, 0); }},
        {"NameAnywhere", [fileNode](QByteArray& b) { putResource32(b, fileNode, 0x7FFFFFF0u); }},
        {"NameLengthPastTheEnd", [&at](QByteArray& b) { putResource16(b, at.names, 0xFFFF); }},
        {"DataAnywhere",
         [fileNode](QByteArray& b) { putResource32(b, fileNode + 10, 0xFFFFFF00u); }},
        {"DataSizePastTheEnd", [&at](QByteArray& b) { putResource32(b, at.data, 0x00FFFFFFu); }},
        {"ZeroTree",
         [rootNode](QByteArray& b) {
             b.replace(rootNode, b.size() - rootNode, QByteArray(b.size() - rootNode, '\0'));
         }},
        {"RootIsAFile", [rootNode](QByteArray& b) { putResource16(b, rootNode + 4, 0); }},
        {"FolderPastTheTree", [rootNode](QByteArray& b) { putResource32(b, rootNode + 6, 1000); }},
        {"FolderHoldsItself", [rootNode](QByteArray& b) { putResource32(b, rootNode + 10, 0); }},
        {"UnknownFlags", [fileNode](QByteArray& b) { putResource16(b, fileNode + 4, 0x80); }},
        {"CompressedBomb",
         [fileNode, &at](QByteArray& b) {
             putResource16(b, fileNode + 4, 0x1);
             // The first file's data: its size, then the size it would unpack to.
             putResource32(b, at.data + 4, 0xFFFFFFF0u);
         }},
    };
    for (const auto& c : cases) {
        QByteArray bytes = base;
        c.damage(bytes);
        EXPECT_FALSE(ThemeResourceCheck::problem(bytes).isEmpty()) << c.name;
    }
}

// zstd data written by hand, its numbers little-endian as zstd writes them.
QByteArray littleEndian(quint64 value, int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
    return bytes;
}

const QByteArray zstdMagic("\x28\xB5\x2F\xFD", 4);

// A block holding its bytes as they are; type 3 is reserved.
QByteArray zstdBlock(const QByteArray& content, bool last, quint32 type = 0)
{
    return littleEndian((quint32(content.size()) << 3) | (type << 1) | (last ? 1 : 0), 3) + content;
}

// One segment, the size stated in one byte, the content in one raw block: a frame zstd reads.
QByteArray zstdFrame(const QByteArray& content)
{
    return zstdMagic + char(0x20) + char(content.size()) + zstdBlock(content, true);
}

// A frame that states the size in eight bytes, whatever its one block holds.
QByteArray zstdFrameStating(quint64 size, const QByteArray& content = QByteArray("Item {}\n"))
{
    return zstdMagic + char(0xE0) + littleEndian(size, 8) + zstdBlock(content, true);
}

QByteArray skippableFrame(const QByteArray& content, quint32 size)
{
    return littleEndian(0x184D2A53u, 4) + littleEndian(size, 4) + content;
}

// A resource file whose one file, "ProjectWindow.qml", holds the data with the node flags.
QByteArray resourceWithData(const QByteArray& data, quint16 flags)
{
    ResourceFileBytes::Offsets at;
    QByteArray bytes = ResourceFileBytes::make({{QStringLiteral("ProjectWindow.qml"), data}}, &at);
    putResource16(bytes, at.tree + 22 + 4, flags);
    return bytes;
}

// What Qt reads from the resource file's "ProjectWindow.qml"; null when it cannot.
QByteArray readWindowFile(const QByteArray& bytes)
{
    const QString root = QStringLiteral("/resource-window");
    if (!QResource::registerResource(reinterpret_cast<const uchar*>(bytes.constData()), root))
        return QByteArray();
    QByteArray content;
    QFile file(QStringLiteral(":") + root + QStringLiteral("/ProjectWindow.qml"));
    if (file.open(QIODevice::ReadOnly))
        content = file.readAll();
    QResource::unregisterResource(reinterpret_cast<const uchar*>(bytes.constData()), root);
    return content;
}

// Qt sizes its buffer by the first frame alone and decompresses all the data into it: every frame
// is walked, each must state its size, and the sizes together stay within the limit.
TEST(ThemeResourceCheck, ZstdFramesAreWalkedAndTheSizesTheyStateBounded)
{
    const QByteArray window("Item {}\n");
    const QByteArray sound = zstdFrame(window);
    constexpr quint64 limit = ThemeResourceCheck::maxUnpackedBytes;
    QByteArray noSize = zstdMagic + char(0x00) + char(0x00) + zstdBlock(window, true);
    const struct
    {
        const char* name;
        QByteArray data;
        quint16 flags;
        // Null: refused; empty: passes; otherwise what Qt reads from the file.
        QByteArray read;
    } cases[] = {
        {"OneFrame", sound, 0x4, window},
        {"AnEmptyFrameAfter", sound + zstdFrame(QByteArray()), 0x4, window},
        {"ASkippableFrameAfter", sound + skippableFrame("xyzzy", 5), 0x4, window},
        {"StatesTheLimit", zstdFrameStating(limit), 0x4, QByteArray("")},
        {"StatesOnePastTheLimit", zstdFrameStating(limit + 1), 0x4, QByteArray()},
        {"StatesOneGibibyte", zstdFrameStating(quint64(1) << 30), 0x4, QByteArray()},
        {"StatesTheMostEightBytesHold", zstdFrameStating(~quint64(0)), 0x4, QByteArray()},
        {"TwoFramesPastTheLimitTogether",
         zstdFrameStating(limit / 2 + 1) + zstdFrameStating(limit / 2), 0x4, QByteArray()},
        {"StatesNoSize", noSize, 0x4, QByteArray()},
        {"NeedsADictionary",
         zstdMagic + char(0x21) + char(0x07) + char(8) + zstdBlock(window, true), 0x4,
         QByteArray()},
        {"ReservedHeaderBit", zstdMagic + char(0x28) + char(8) + zstdBlock(window, true), 0x4,
         QByteArray()},
        {"ReservedBlockType", zstdMagic + char(0x20) + char(8) + zstdBlock(window, true, 3), 0x4,
         QByteArray()},
        {"CutShort", sound.left(sound.size() - 1), 0x4, QByteArray()},
        {"HeaderCutShort", zstdFrameStating(8).left(9), 0x4, QByteArray()},
        {"NoLastBlock", zstdMagic + char(0x20) + char(8) + zstdBlock(window, false), 0x4,
         QByteArray()},
        {"ChecksumCutShort",
         zstdMagic + char(0x24) + char(8) + zstdBlock(window, true) + QByteArray(2, '\0'), 0x4,
         QByteArray()},
        {"BytesAfterTheFrame", sound + "xyz", 0x4, QByteArray()},
        {"ASkippableFrameFirst", skippableFrame("xyzzy", 5) + sound, 0x4, QByteArray()},
        {"ASkippableFrameCutShort", sound + skippableFrame("xyzzy", 100), 0x4, QByteArray()},
        {"NotZstd", QByteArray("Item {}\nItem {}\n"), 0x4, QByteArray()},
        {"Empty", QByteArray(""), 0x4, QByteArray()},
        {"BothCompressions", sound, 0x5, QByteArray()},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = resourceWithData(c.data, c.flags);
        const QString problem = ThemeResourceCheck::problem(bytes);
        EXPECT_EQ(problem.isEmpty(), !c.read.isNull()) << c.name << ": " << problem.toStdString();
        if (!c.read.isEmpty())
            EXPECT_EQ(readWindowFile(bytes), c.read) << c.name;
    }
    EXPECT_EQ(ThemeResourceCheck::problem(resourceWithData(zstdFrameStating(limit + 1), 0x4)),
              QStringLiteral("a compressed file unpacks to too much"));
    EXPECT_EQ(ThemeResourceCheck::problem(resourceWithData(noSize, 0x4)),
              QStringLiteral("a zstd-compressed file does not state its size"));
}

// Every byte of a sound file set to 0x00, 0xFF and 0x80 in turn: what the check lets through,
// Qt registers and reads without leaving the file.
TEST(ThemeResourceCheck, NoSingleDamagedByteGetsPastTheCheckUnsafely)
{
    // The plain file, and one whose window is zstd-compressed.
    for (const QByteArray& base :
         {soundResource(), resourceWithData(zstdFrame(QByteArray("Item {}\n")), 0x4)}) {
        int passed = 0;
        for (int at = 0; at < base.size(); ++at) {
            for (const char value : {'\x00', '\xFF', '\x80'}) {
                QByteArray bytes = base;
                bytes[at] = value;
                if (!ThemeResourceCheck::problem(bytes).isEmpty())
                    continue;
                ++passed;
                fuzzThemeResource(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                  std::size_t(bytes.size()));
            }
        }
        EXPECT_GT(passed, 0) << "bytes that change no offset still pass";
    }
}

// Seeded random bytes behind a sound header: the fuzz target's entry over them.
TEST(ThemeResourceCheck, RandomTreesBehindASoundHeaderAreSafe)
{
    const QByteArray base = soundResource();
    quint32 state = 0x9E3779B9u;
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes = base;
        for (int n = 0; n < 4; ++n) {
            state = state * 1664525u + 1013904223u;
            const int at = 8 + int((state >> 8) % quint32(bytes.size() - 8));
            bytes[at] = char(state >> 24);
        }
        EXPECT_EQ(fuzzThemeResource(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                    std::size_t(bytes.size())),
                  0);
    }
}

TEST(ThemeResourceCheck, FilesAreCheckedAsTheirBytes)
{
    const QString path = QString::fromUtf8(shippedThemeRccFile());
    EXPECT_EQ(ThemeResourceCheck::problemOfFile(path), QString()) << path.toStdString();
    EXPECT_FALSE(
        ThemeResourceCheck::problemOfFile(QStringLiteral("/nonexistent/theme.rcc")).isEmpty());
}

} // namespace
