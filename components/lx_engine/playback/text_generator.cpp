#include "components/lx_engine/playback/text_generator.h"

#include "components/lx_engine/playback/committed_object.h"

#include "model/programming/font_data.h"
#include "model/programming/text_slot_values.h"
#include "model/project_properties.h"

#include "archive/object_access.h"

namespace {

Archive::ConstObjectPtr<FontData> textFontOf(const TextBuffer& buffer)
{
    if (buffer.settings.font < 0)
        return {};
    return EngineObjects::findCommitted<FontData>(Archive::ObjectId(buffer.settings.font));
}

const BitmapFont* glyphsOf(const Archive::ConstObjectPtr<FontData>& font)
{
    return font ? &font->glyphs() : nullptr;
}

bool hasTemplateParts(const TextTemplate& textTemplate)
{
    return !textTemplate.parts().empty();
}

} // namespace

std::recursive_mutex& TextGenerator::textLock()
{
    static std::recursive_mutex lock;
    return lock;
}

TextGenerator& TextGenerator::instance()
{
    static TextGenerator generator;
    return generator;
}

std::uint32_t TextGenerator::bufferKey(std::int32_t timelineId, std::uint16_t elementId)
{
    return ((std::uint32_t(timelineId) & 0xFFFFu) << 16) | elementId;
}

bool TextGenerator::isReservedSlot(const QString& name)
{
    return name == QLatin1String("time") || name == QLatin1String("date");
}

void TextGenerator::loadSlots()
{
    std::lock_guard<std::recursive_mutex> lock(textLock());
    forgetSampleCache();
    const auto values = EngineObjects::findCommitted<TextSlotValues>(TextSlotValues::fixedId);
    if (!values)
        return;
    for (const auto& entry : values->values()) {
        if (isReservedSlot(entry.first))
            continue;
        TextSlot& slot = m_slots[entry.first];
        slot.value = entry.second;
        updateUsers(slot);
    }
}

void TextGenerator::clear()
{
    std::lock_guard<std::recursive_mutex> lock(textLock());
    forgetSampleCache();
    m_buffers.clear();
    m_slots.clear();
}

void TextGenerator::configureBuffer(std::int32_t timelineId, std::uint16_t elementId,
                                    const TextTemplate& textTemplate,
                                    const TextBufferSettings& settings, std::uint16_t targetWidth,
                                    std::uint16_t targetHeight)
{
    std::lock_guard<std::recursive_mutex> lock(textLock());
    const std::uint32_t key = bufferKey(timelineId, elementId);
    TextBuffer& buffer = m_buffers[key];
    for (const DynamicTextPart& part : buffer.textTemplate.parts()) {
        if (part.kind != DynamicTextPart::Slot)
            continue;
        const auto slot = m_slots.find(part.value);
        if (slot != m_slots.end())
            slot->second.users.erase(key);
    }

    const TextBufferSettings old = buffer.settings;
    buffer.settings = settings;
    if (old.font != settings.font || old.choice2 != settings.choice2 ||
        old.choice5 != settings.choice5 || old.switch6 != settings.switch6 ||
        old.quantity8 != settings.quantity8)
        updateYOffset(buffer);
    if ((old.font != settings.font || old.choice2 != settings.choice2 ||
         old.choice4 != settings.choice4) &&
        hasTemplateParts(buffer.textTemplate))
        layOut(buffer);

    if (buffer.textTemplate != textTemplate) {
        buffer.textTemplate = textTemplate;
        applyUpdateRule(buffer);
    }

    if (buffer.targetWidth != targetWidth || buffer.targetHeight != targetHeight) {
        buffer.targetWidth = targetWidth;
        buffer.targetHeight = targetHeight;
        updateYOffset(buffer);
        layOut(buffer);
    }

    for (const DynamicTextPart& part : buffer.textTemplate.parts())
        if (part.kind == DynamicTextPart::Slot && !isReservedSlot(part.value))
            m_slots[part.value].users.insert(key);
}

void TextGenerator::refreshBuffer(std::int32_t timelineId, std::uint16_t elementId)
{
    std::lock_guard<std::recursive_mutex> lock(textLock());
    if (TextBuffer* buffer = findBuffer(bufferKey(timelineId, elementId))) {
        updateYOffset(*buffer);
        layOut(*buffer);
    }
}

void TextGenerator::setSlotValue(const QString& name, const QString& value)
{
    std::lock_guard<std::recursive_mutex> lock(textLock());
    const auto slot = m_slots.find(name);
    if (slot == m_slots.end())
        return;
    slot->second.value = value;
    updateUsers(slot->second);
}

void TextGenerator::touchSlot(const QString& name)
{
    std::lock_guard<std::recursive_mutex> lock(textLock());
    const auto slot = m_slots.find(name);
    if (slot != m_slots.end())
        updateUsers(slot->second);
}

bool TextGenerator::hasSlot(const QString& name) const
{
    std::lock_guard<std::recursive_mutex> lock(textLock());
    return m_slots.count(name) != 0;
}

bool TextGenerator::getSlotValue(const QString& name, QString& value) const
{
    std::lock_guard<std::recursive_mutex> lock(textLock());
    const auto slot = m_slots.find(name);
    if (slot == m_slots.end())
        return false;
    value = slot->second.value;
    return true;
}

TextGenerator::SlotValues TextGenerator::slotValues() const
{
    std::lock_guard<std::recursive_mutex> lock(textLock());
    SlotValues values;
    for (const auto& slot : m_slots)
        values.emplace_hint(values.end(), slot.first, slot.second.value);
    return values;
}

std::uint16_t TextGenerator::addRenderListener(std::int32_t timelineId, std::uint16_t elementId,
                                               TextBuffer::Listener listener)
{
    std::lock_guard<std::recursive_mutex> lock(textLock());
    TextBuffer* buffer = findBuffer(bufferKey(timelineId, elementId));
    return buffer ? buffer->addListener(std::move(listener)) : TextBuffer::noListener;
}

void TextGenerator::removeRenderListener(std::int32_t timelineId, std::uint16_t elementId,
                                         std::uint16_t id)
{
    std::lock_guard<std::recursive_mutex> lock(textLock());
    if (TextBuffer* buffer = findBuffer(bufferKey(timelineId, elementId)))
        buffer->removeListener(id);
}

void TextGenerator::onTextSlotValuesChange(const TextSlotValues* previous,
                                           const TextSlotValues* current)
{
    static const TextSlotValues::Values none;
    const TextSlotValues::Values& before = previous ? previous->values() : none;
    const TextSlotValues::Values& after = current ? current->values() : none;
    std::lock_guard<std::recursive_mutex> lock(textLock());
    if (before == after)
        return;
    auto old = before.begin();
    auto now = after.begin();
    while (old != before.end() || now != after.end()) {
        if (old == before.end() || (now != after.end() && now->first < old->first)) {
            setSlotValue(now->first, now->second);
            ++now;
        } else if (now == after.end() || old->first < now->first) {
            setSlotValue(old->first, QString());
            ++old;
        } else {
            if (old->second != now->second)
                setSlotValue(now->first, now->second);
            ++old;
            ++now;
        }
    }
}

std::uint32_t TextGenerator::sample(std::int32_t timelineId, std::uint16_t elementId,
                                    std::int32_t phase, std::uint8_t passes, std::uint16_t x,
                                    std::uint16_t y) const
{
    const std::uint32_t key = bufferKey(timelineId, elementId);
    // The pass count is not part of the one-entry cache.
    if (m_cache.valid && m_cache.key == key && m_cache.phase == phase && m_cache.x == x &&
        m_cache.y == y)
        return m_cache.result;
    if (m_lastBuffer == m_buffers.end() || m_lastBuffer->first != key)
        m_lastBuffer = m_buffers.find(key);
    const std::uint32_t result =
        m_lastBuffer == m_buffers.end() ? 0 : m_lastBuffer->second.sample(phase, passes, x, y);
    m_cache = SampleCache{true, key, phase, x, y, result};
    return result;
}

const TextBuffer* TextGenerator::buffer(std::int32_t timelineId, std::uint16_t elementId) const
{
    return findBuffer(bufferKey(timelineId, elementId));
}

void TextGenerator::applyUpdateRule(TextBuffer& buffer)
{
    const std::int32_t mode = buffer.updateMode();
    if (mode == TextProperties::OnRelease)
        return;
    const bool scrolls = buffer.scrollKind() >= TextBuffer::RightToLeft &&
                         buffer.scrollKind() <= TextBuffer::BottomToTop;
    if (mode == TextProperties::OnLoop && scrolls && !buffer.loops()) {
        buffer.dirty = true;
        return;
    }
    recache(buffer);
}

void TextGenerator::recache(TextBuffer& buffer)
{
    const auto font = textFontOf(buffer);
    const auto properties =
        EngineObjects::findCommitted<ProjectProperties>(ProjectProperties::singletonId);
    const TextBuffer::SlotLookup slotLookup = [this](const QString& name) -> const QString* {
        const auto slot = m_slots.find(name);
        return slot == m_slots.end() ? nullptr : &slot->second.value;
    };
    buffer.recacheText(slotLookup, properties.get(), glyphsOf(font));
    forgetSampleCache();
}

void TextGenerator::layOut(TextBuffer& buffer)
{
    const auto font = textFontOf(buffer);
    buffer.layOut(glyphsOf(font));
    forgetSampleCache();
}

void TextGenerator::updateYOffset(TextBuffer& buffer)
{
    const auto font = textFontOf(buffer);
    buffer.updateYOffset(glyphsOf(font));
    forgetSampleCache();
}

void TextGenerator::updateUsers(const TextSlot& slot)
{
    // A copy: a render listener may change the registry.
    const std::set<std::uint32_t> users = slot.users;
    for (const std::uint32_t key : users)
        if (TextBuffer* buffer = findBuffer(key))
            applyUpdateRule(*buffer);
}

void TextGenerator::forgetSampleCache() const
{
    // A changed bitmap must not be answered from the cache; a dropped buffer not through the
    // kept map position.
    m_cache.valid = false;
    m_lastBuffer = m_buffers.end();
}

TextBuffer* TextGenerator::findBuffer(std::uint32_t key)
{
    const auto found = m_buffers.find(key);
    return found == m_buffers.end() ? nullptr : &found->second;
}

const TextBuffer* TextGenerator::findBuffer(std::uint32_t key) const
{
    const auto found = m_buffers.find(key);
    return found == m_buffers.end() ? nullptr : &found->second;
}
