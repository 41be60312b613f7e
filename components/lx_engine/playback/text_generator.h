// TextGenerator: the text rendering of the engine. It keeps the registry of text slots (set by
// controller scripts, trigger actions and the project's TextSlotValues; "time" and "date" are
// built in and never stored) and one TextBuffer per text element, keyed by
// (timeline id << 16) | element id. A slot change re-renders only the buffers that name it.
//
// One process-wide recursive mutex, the text lock, guards all of it: every operation takes it
// except `sample`, which runs on the engine thread inside the tick that already holds it.
// Callers holding the engine's change lock as well take that one first.
#pragma once

#include "components/lx_engine/playback/abstract_text_generator.h"
#include "components/lx_engine/playback/text_buffer.h"

#include <QString>

#include <cstdint>
#include <map>
#include <mutex>
#include <set>

class TextSlotValues;

class TextGenerator : public AbstractTextGenerator
{
public:
    struct TextSlot
    {
        QString value;
        // Keys of the buffers whose templates name the slot.
        std::set<std::uint32_t> users;
    };
    using SlotMap = std::map<QString, TextSlot>;
    using BufferMap = std::map<std::uint32_t, TextBuffer>;
    using SlotValues = std::map<QString, QString>;

    // The process-wide text lock.
    static std::recursive_mutex& textLock();
    // The process-wide generator the engine and the script and trigger calls use.
    static TextGenerator& instance();
    // (timeline id << 16) | element id, 16 bits each; -1 (no timeline) gives 0xFFFF.
    static std::uint32_t bufferKey(std::int32_t timelineId, std::uint16_t elementId);

    // Sets every slot listed in the project's TextSlotValues, creating slots as needed.
    void loadSlots();
    // Drops every buffer and slot.
    void clear();
    void configureBuffer(std::int32_t timelineId, std::uint16_t elementId,
                         const TextTemplate& textTemplate, const TextBufferSettings& settings,
                         std::uint16_t targetWidth, std::uint16_t targetHeight);
    void refreshBuffer(std::int32_t timelineId, std::uint16_t elementId);
    // Stores the value of an existing slot and updates its buffers; other names are ignored.
    void setSlotValue(const QString& name, const QString& value);
    void touchSlot(const QString& name);
    bool hasSlot(const QString& name) const;
    bool getSlotValue(const QString& name, QString& value) const;
    SlotValues slotValues() const;
    // Called after every layout of the buffer; 0xFFFF when the buffer does not exist or no id
    // is free.
    std::uint16_t addRenderListener(std::int32_t timelineId, std::uint16_t elementId,
                                    TextBuffer::Listener listener);
    void removeRenderListener(std::int32_t timelineId, std::uint16_t elementId, std::uint16_t id);
    // Applies the differences between two versions of the project's slot values.
    void onTextSlotValuesChange(const TextSlotValues* previous,
                                const TextSlotValues* current) override;

    // Coverage 0 to 65536 of the target pixel; the caller holds the text lock.
    std::uint32_t sample(std::int32_t timelineId, std::uint16_t elementId, std::int32_t phase,
                         std::uint8_t passes, std::uint16_t x, std::uint16_t y) const override;

    // The buffer of the key, or null; for inspection under the text lock.
    const TextBuffer* buffer(std::int32_t timelineId, std::uint16_t elementId) const;

private:
    struct SampleCache
    {
        bool valid = false;
        std::uint32_t key = 0;
        std::int32_t phase = 0;
        std::uint16_t x = 0;
        std::uint16_t y = 0;
        std::uint32_t result = 0;
    };

    static bool isReservedSlot(const QString& name);
    void applyUpdateRule(TextBuffer& buffer);
    void recache(TextBuffer& buffer);
    void layOut(TextBuffer& buffer);
    void updateYOffset(TextBuffer& buffer);
    void updateUsers(const TextSlot& slot);
    void forgetSampleCache() const;
    TextBuffer* findBuffer(std::uint32_t key);
    const TextBuffer* findBuffer(std::uint32_t key) const;

    SlotMap m_slots;
    BufferMap m_buffers;
    mutable SampleCache m_cache;
    mutable BufferMap::const_iterator m_lastBuffer = m_buffers.end();
};
