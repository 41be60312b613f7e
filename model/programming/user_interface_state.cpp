#include "model/programming/user_interface_state.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/registry.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    userInterfaceStateRegistrar(UserInterfaceState::staticTypeCode(),
                                &Archive::newInstance<UserInterfaceState, Archive::ObjectBase>);

constexpr quint16 firstVersionWithReportSettings = 2;
constexpr quint16 firstVersionWithExportSelections = 18;
constexpr quint16 lastVersionWithWideKind7Id = 36;
constexpr quint16 firstVersionWithExtraTabs = 62;
constexpr int targetKeyCode = 127;

void readLegacyTabBar(InStream& in, UserInterfaceState::TabBar& bar)
{
    Archive::readValue(in, bar.tabs);
    quint32 current = 0;
    in >> current;
    in.throwIfFailed();
    bar.currentTab = current;
}

void writeLegacyTabBar(OutStream& out, const UserInterfaceState::TabBar& bar)
{
    Archive::writeValue(out, bar.tabs);
    out << quint32(bar.currentTab);
}

// Old keys of kind 7 kept their 16-bit id in bits 24-39.
std::uint64_t upgradedLegacyKey(std::uint64_t key, quint16 version)
{
    if (version > lastVersionWithWideKind7Id || (key & 0xFF) != 7)
        return key;
    const std::uint64_t field = (key >> 24) & 0xFFFF;
    key &= ~(std::uint64_t(0xFFFF) << 24);
    key &= ~(std::uint64_t(0xFFFF) << 8);
    return key | field << 8;
}

void readLegacyKeyFlags(InStream& in, UserInterfaceState::KeyFlags& flags)
{
    flags.clear();
    in.readOpeningTag(Archive::Codes::List);
    quint32 count = 0;
    in >> count;
    in.throwIfFailed();
    for (quint32 i = 0; i < count; ++i) {
        in.readOpeningTag(Archive::Codes::Pair);
        in.readOpeningTag(targetKeyCode);
        quint64 key = 0;
        in >> key;
        in.readClosingTag(targetKeyCode);
        bool flag = false;
        in >> flag;
        in.readClosingTag(Archive::Codes::Pair);
        in.throwIfFailed();
        flags.emplace_back(upgradedLegacyKey(key, in.version), flag);
    }
    in.readClosingTag(Archive::Codes::List);
}

void writeLegacyKeyFlags(OutStream& out, const UserInterfaceState::KeyFlags& flags)
{
    out.writeOpeningTag(Archive::Codes::List, true);
    out << quint32(flags.size());
    for (const auto& entry : flags) {
        out.writeOpeningTag(Archive::Codes::Pair, true);
        out.writeOpeningTag(targetKeyCode, true);
        out << quint64(entry.first);
        out.writeClosingTag(targetKeyCode);
        out << entry.second;
        out.writeClosingTag(Archive::Codes::Pair);
    }
    out.writeClosingTag(Archive::Codes::List);
}

} // namespace

void UserInterfaceState::streamIn(InStream& in)
{
    Archive::readValue(in, legacyColours);
    Archive::readValue(in, paletteColours);
    readLegacyKeyFlags(in, keyFlags);
    readLegacyTabBar(in, layoutTabs);
    Archive::readValue(in, layoutPlans);
    readLegacyTabBar(in, daliTabs);
    readLegacyTabBar(in, pixelMatrixTabs);
    Archive::readValue(in, pixelMatrixPlans);
    if (in.version >= firstVersionWithExtraTabs)
        readLegacyTabBar(in, extraTabs);
    else
        extraTabs = TabBar();
    readLegacyTabBar(in, timelineTabs);
    Archive::readValue(in, timelineTransforms);
    readLegacyTabBar(in, interfaceTabs);
    Archive::readValue(in, triggerValues);
    readLegacyTabBar(in, triggerTabs);
    if (in.version >= firstVersionWithReportSettings)
        Archive::readValue(in, reportSettings);
    else
        reportSettings.clear();
    if (in.version >= firstVersionWithExportSelections)
        Archive::readValue(in, exportSelections);
    else
        exportSelections.clear();
}

void UserInterfaceState::streamOut(OutStream& out) const
{
    Archive::writeValue(out, legacyColours);
    Archive::writeValue(out, paletteColours);
    writeLegacyKeyFlags(out, keyFlags);
    writeLegacyTabBar(out, layoutTabs);
    Archive::writeValue(out, layoutPlans);
    writeLegacyTabBar(out, daliTabs);
    writeLegacyTabBar(out, pixelMatrixTabs);
    Archive::writeValue(out, pixelMatrixPlans);
    writeLegacyTabBar(out, extraTabs);
    writeLegacyTabBar(out, timelineTabs);
    Archive::writeValue(out, timelineTransforms);
    writeLegacyTabBar(out, interfaceTabs);
    Archive::writeValue(out, triggerValues);
    writeLegacyTabBar(out, triggerTabs);
    Archive::writeValue(out, reportSettings);
    Archive::writeValue(out, exportSelections);
}

UserInterfaceState* UserInterfaceState::clone() const
{
    auto* copy = new UserInterfaceState(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
