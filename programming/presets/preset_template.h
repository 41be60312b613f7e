// The generic middle of the template family, one instantiation per element type T: it hands the
// typed record of a value of type T to the typed hooks that each concrete template implements,
// and leaves a value of any other type alone (no payload is ever read as the wrong record).
// Every template of one element type shares this code.
#pragma once

#include "programming/presets/abstract_preset_template.h"
#include "programming/presets/library.h"
#include "programming/presets/preset_record_type.h"

#include "model/programming/preset_parameter_value.h"
#include "model/programming/timeline_el_type.h"

#include <cstdint>
#include <type_traits>

namespace PresetTemplates {

template <std::int32_t T> class PresetTemplate : public AbstractPresetTemplate
{
public:
    using Record = typename PresetRecordType<T>::type;
    static constexpr TimelineElType elementType = TimelineElType(T);

    void syncState(const PresetParameterValue& value) final
    {
        readRecord(value, [&](const Record& record) { doSyncState(record); });
    }

    void initialiseValue(PresetParameterValue& value) final
    {
        value.setType(T);
        value.setPresetTemplateId(library().indexOfTemplate(getId()));
        editRecord(value, [&](Record& record) {
            doWriteDefaults(record);
            doSyncState(record);
        });
    }

    QVariant getValue(const PresetParameterValue& value, PropertyKey key) const final
    {
        QVariant result;
        readRecord(value, [&](const Record& record) { result = doGetValue(record, key); });
        return result;
    }

    void setValue(PresetParameterValue& value, PropertyKey key, const QVariant& newValue) final
    {
        editRecord(value, [&](Record& record) { doSetValue(record, key, newValue); });
    }

    void randomise(PresetParameterValue& value) final
    {
        editRecord(value, [&](Record& record) { doRandomise(record); });
    }

    QIcon getIcon(const PresetParameterValue& value, const QSize& size) const final
    {
        QIcon icon;
        readRecord(value, [&](const Record& record) { icon = doGetIcon(record, size); });
        return icon;
    }

protected:
    explicit PresetTemplate(const Library& library) : AbstractPresetTemplate(library) {}

    // Recomputes derived state; nothing for templates without any.
    virtual void doSyncState(const Record&) {}
    // Every default the template names; other fields keep the type's default record.
    virtual void doWriteDefaults(Record& record) = 0;
    virtual QVariant doGetValue(const Record& record, PropertyKey key) const = 0;
    virtual void doSetValue(Record& record, PropertyKey key, const QVariant& value) = 0;
    virtual void doRandomise(Record& record) = 0;
    virtual QIcon doGetIcon(const Record& record, const QSize& size) const = 0;

private:
    static constexpr bool inlineRecord = std::is_same_v<Record, std::uint32_t>;

    // The record of a value of type T, or nothing for any other value.
    template <class Fn> static void readRecord(const PresetParameterValue& value, Fn&& fn)
    {
        if (value.type() != T)
            return;
        if constexpr (inlineRecord) {
            const std::uint32_t inlineValue = value.staticSceneId();
            fn(inlineValue);
        } else if (const Record* record = value.template recordAs<Record>()) {
            fn(*record);
        }
    }

    template <class Fn> static void editRecord(PresetParameterValue& value, Fn&& fn)
    {
        if (value.type() != T)
            return;
        if constexpr (inlineRecord) {
            std::uint32_t inlineValue = value.staticSceneId();
            fn(inlineValue);
            value.setStaticSceneId(inlineValue);
        } else if (Record* record = value.template recordAs<Record>()) {
            fn(*record);
        }
    }
};

} // namespace PresetTemplates
