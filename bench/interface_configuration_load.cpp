// Interface configuration load: 50 pages of 40 controls of mixed kinds read from the binary
// object stream (each record made by the registry from its class code) and the skins that a
// configuration over those pages collects from its theme, together (BM_ReadAndCollect) beside a
// plain QDataStream reading the same field values (goal: within three times the plain read).
// The read and the collection are also measured alone.
#include "model/interface/interface_button.h"
#include "model/interface/interface_clock.h"
#include "model/interface/interface_colour_picker.h"
#include "model/interface/interface_configuration.h"
#include "model/interface/interface_keypad.h"
#include "model/interface/interface_label.h"
#include "model/interface/interface_page.h"
#include "model/interface/interface_slider.h"
#include "model/interface/interface_theme.h"

#include "archive/array_definition.h"
#include "archive/binary_in_stream.h"
#include "archive/binary_out_stream.h"
#include "archive/database.h"
#include "archive/database_settings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"
#include "archive/registry.h"

#include <QBuffer>
#include <QDataStream>
#include <QRect>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr quint16 loadStreamVersion = 738;
constexpr int pageCount = 50;
constexpr int controlsPerPage = 40;

std::unique_ptr<InterfaceControl> mixedControl(int index)
{
    std::unique_ptr<InterfaceControl> control;
    switch (index % 6) {
    case 0: {
        auto button = std::make_unique<InterfaceButton>();
        button->setBehaviour(index % 8);
        control = std::move(button);
        break;
    }
    case 1:
        control = std::make_unique<InterfaceSlider>();
        break;
    case 2:
        control = std::make_unique<InterfaceColourPicker>();
        break;
    case 3:
        control = std::make_unique<InterfaceKeypad>();
        break;
    case 4:
        control = std::make_unique<InterfaceLabel>();
        break;
    default:
        control = std::make_unique<InterfaceClock>();
        break;
    }
    control->setName(QStringLiteral("Control %1").arg(index));
    control->setSkinName(QStringLiteral("Skin %1").arg(index % 4));
    control->setRect(QRect(index % 13, index % 7, 80, 40));
    return control;
}

std::vector<std::unique_ptr<InterfaceControl>> mixedControls()
{
    std::vector<std::unique_ptr<InterfaceControl>> controls;
    for (int i = 0; i < pageCount * controlsPerPage; ++i)
        controls.push_back(mixedControl(i));
    return controls;
}

// Each control as its class code and its fields.
QByteArray controlRecords(const std::vector<std::unique_ptr<InterfaceControl>>& controls)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out(loadStreamVersion, &buffer);
    for (const auto& control : controls) {
        out << quint16(control->typeCode());
        control->streamOut(out);
    }
    return bytes;
}

std::vector<std::unique_ptr<Archive::ObjectBase>> readControls(QByteArray& bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in(&buffer);
    in.version = loadStreamVersion;
    std::vector<std::unique_ptr<Archive::ObjectBase>> read;
    read.reserve(pageCount * controlsPerPage);
    for (int i = 0; i < pageCount * controlsPerPage; ++i) {
        quint16 code = 0;
        in >> code;
        read.push_back(Archive::Registry::createObject(code));
        read.back()->streamIn(in);
    }
    return read;
}

void BM_ControlsRead(benchmark::State& state)
{
    QByteArray bytes = controlRecords(mixedControls());
    for (auto _ : state) {
        const auto read = readControls(bytes);
        benchmark::DoNotOptimize(read.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The same field values as plain QDataStream reads of the same bytes.
struct PlainControl
{
    quint16 code = 0;
    quint32 storedId = 0;
    QRect rect;
    QString name, text, skinName, unit, colour, storedText;
    quint32 words[6] = {};
    qint32 ints[8] = {};
    quint8 bytes[6] = {};
    bool flags[2] = {};
    double handleSize = 0;
};

void readPlainKind(QDataStream& in, PlainControl& c)
{
    switch (c.code) {
    case 138:
        in >> c.words[0] >> c.bytes[0] >> c.words[1] >> c.words[2] >> c.bytes[1];
        if (c.bytes[1] == 3)
            in >> c.words[3];
        if (c.bytes[1] == 1 || c.bytes[1] == 2 || c.bytes[1] == 3 || c.bytes[1] == 7)
            in >> c.bytes[2] >> c.words[4];
        else if (c.bytes[1] == 6)
            in >> c.bytes[2];
        in >> c.bytes[3] >> c.words[5] >> c.flags[0] >> c.ints[0] >> c.ints[1];
        break;
    case 139:
        in >> c.flags[0] >> c.bytes[0] >> c.unit >> c.ints[0] >> c.ints[1] >> c.ints[2] >>
            c.bytes[1] >> c.bytes[2] >> c.bytes[3] >> c.words[0] >> c.words[1] >> c.flags[1] >>
            c.handleSize >> c.words[2] >> c.ints[3] >> c.ints[4] >> c.ints[5] >> c.ints[6];
        break;
    case 140:
        in >> c.storedText >> c.colour >> c.words[0] >> c.flags[0] >> c.words[1] >> c.ints[0] >>
            c.ints[1];
        break;
    case 141:
        in >> c.ints[0] >> c.flags[0] >> c.bytes[0] >> c.bytes[1] >> c.ints[1] >> c.ints[2];
        break;
    case 142:
        in >> c.words[0] >> c.flags[0] >> c.ints[0] >> c.ints[1];
        break;
    default:
        in >> c.words[0] >> c.words[1] >> c.words[2] >> c.ints[0] >> c.ints[1];
        break;
    }
}

void BM_PlainRead(benchmark::State& state)
{
    QByteArray bytes = controlRecords(mixedControls());
    for (auto _ : state) {
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_5_15);
        std::vector<PlainControl> read(pageCount * controlsPerPage);
        for (PlainControl& c : read) {
            in >> c.code >> c.storedId >> c.rect >> c.name >> c.text >> c.skinName;
            readPlainKind(in, c);
        }
        benchmark::DoNotOptimize(read.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// A default database holding the configuration, its pages, their controls and a theme with the
// four skins of every control item type.
class InterfaceDatabase
{
public:
    InterfaceDatabase()
    {
        static const Archive::ArrayDefinition definitions[] = {
            {22, 0xBFFFFFFFu, QStringLiteral("interface_configuration"), 100},
            {24, 0xBFFFFFFFu, QStringLiteral("interface_page"), 1000},
            {26, 0xBFFFFFFFu, QStringLiteral("interface_control"), 10000},
            {27, 0xBFFFFFFFu, QStringLiteral("interface_theme"), 100},
            {-1, 0, QString(), 0}};
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("interface bench");
        dbId = Archive::Database::create(settings, definitions, -1);
        Archive::Database::setDefaultId(dbId);
        Archive::EditTransaction transaction(dbId);
        InterfaceTheme theme;
        for (int itemType : {1, 2, 3, 4, 6, 7})
            for (int i = 0; i < 4; ++i)
                theme.addSkin(itemType, QStringLiteral("Skin %1").arg(i));
        Archive::ObjectId themeId = Archive::INVALID_OBJECT;
        Archive::addObject(27, themeId, Archive::ObjectPtr<InterfaceTheme>::create(theme), dbId);
        configuration.setThemeId(themeId);
        const auto controls = mixedControls();
        for (int p = 0; p < pageCount; ++p) {
            InterfacePage page;
            for (int c = 0; c < controlsPerPage; ++c) {
                Archive::ObjectId id = Archive::INVALID_OBJECT;
                Archive::addObject(
                    26, id,
                    Archive::ObjectPtr<Archive::ObjectBase>(std::shared_ptr<Archive::ObjectBase>(
                        controls[std::size_t(p * controlsPerPage + c)]->clone())),
                    dbId);
                page.addControl(id);
            }
            Archive::ObjectId pageId = Archive::INVALID_OBJECT;
            Archive::addObject(24, pageId, Archive::ObjectPtr<InterfacePage>::create(page), dbId);
            configuration.insertPage(std::int32_t(pageId), -1);
        }
        transaction.commit();
    }
    ~InterfaceDatabase()
    {
        Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }

    int dbId = -1;
    InterfaceConfiguration configuration;
};

void BM_CollectSkins(benchmark::State& state)
{
    const InterfaceDatabase database;
    for (auto _ : state) {
        const auto skins = database.configuration.collectSkins();
        benchmark::DoNotOptimize(skins.size());
    }
}

// The goal's measure: the controls read from the stream and the skins collected over the pages
// of the same controls.
void BM_ReadAndCollect(benchmark::State& state)
{
    const InterfaceDatabase database;
    QByteArray bytes = controlRecords(mixedControls());
    for (auto _ : state) {
        const auto read = readControls(bytes);
        const auto skins = database.configuration.collectSkins();
        benchmark::DoNotOptimize(read.data());
        benchmark::DoNotOptimize(skins.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

BENCHMARK(BM_ReadAndCollect);
BENCHMARK(BM_PlainRead);
BENCHMARK(BM_ControlsRead);
BENCHMARK(BM_CollectSkins);
