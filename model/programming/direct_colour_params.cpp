#include "model/programming/direct_colour_params.h"

#include "model/programming/timeline_el_type.h"

#include "archive/stream_containers.h"

#include <algorithm>

namespace {

const PresetParameterRecords::Registrar
    directColourRecordRegistrar(DirectColourPresetType,
                                &PresetParameterRecords::makeRecord<DirectColourParams>);

using DirectEntry = DirectColourParams::Entry;
using DirectState = DirectColourParams::State;

const DirectEntry* findDirectEntry(const std::vector<DirectEntry>& entries, const QString& name)
{
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const DirectEntry& entry) { return entry.channel == name; });
    return it == entries.end() ? nullptr : &*it;
}

DirectEntry mergedDirectEntry(const DirectEntry& own, const DirectEntry& other)
{
    DirectEntry entry = own;
    if (own.state == DirectState::NoValue) {
        entry.state = other.state;
        entry.value = other.value;
    } else if (own.state == DirectState::Value) {
        const bool keeps = other.state == DirectState::NoValue ||
                           (other.state == DirectState::Value && other.value == own.value);
        if (!keeps)
            entry.state = DirectState::Mixed;
    }
    return entry;
}

} // namespace

void DirectColourParams::read(InStream& in)
{
    entries.clear();
    quint16 count = 0;
    in >> count;
    Archive::StreamDetail::checkElement(in);
    for (quint16 i = 0; i < count; ++i) {
        bool hasValue = false;
        in >> hasValue;
        if (hasValue) {
            Entry entry;
            entry.state = State::Value;
            in >> entry.channel >> entry.value;
            Archive::StreamDetail::checkElement(in);
            entries.push_back(entry);
        }
        Archive::StreamDetail::checkElement(in);
    }
}

void DirectColourParams::write(OutStream& out) const
{
    out << quint16(entries.size());
    for (const Entry& entry : entries) {
        const bool hasValue = entry.state == State::Value;
        out << hasValue;
        if (hasValue)
            out << entry.channel << quint32(entry.value);
    }
}

void DirectColourParams::merge(const DirectColourParams& other)
{
    std::vector<Entry> merged;
    for (const Entry& theirs : other.entries) {
        if (const Entry* own = findDirectEntry(entries, theirs.channel))
            merged.push_back(mergedDirectEntry(*own, theirs));
        else
            merged.push_back(Entry{theirs.channel, State::Mixed, 0});
    }
    for (const Entry& own : entries) {
        if (!findDirectEntry(other.entries, own.channel))
            merged.push_back(Entry{own.channel, State::Mixed, 0});
    }
    entries = std::move(merged);
}

void DirectColourParams::apply(const DirectColourParams& merged)
{
    if (merged.entries.empty()) {
        entries.clear();
        return;
    }
    for (const Entry& source : merged.entries) {
        if (source.state != State::Value)
            continue;
        const auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) {
            return entry.channel == source.channel;
        });
        if (it == entries.end()) {
            entries.push_back(source);
        } else {
            it->state = State::Value;
            it->value = source.value;
        }
    }
}
