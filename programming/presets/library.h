// The registry of effect preset templates: one entry per template in a fixed order, each with
// the template's uuid (its identity), its per-project id (0xFFFF: none) and its icon, owning the
// factory that describes and makes the template. Rows (positions, not stable) are what the add
// and remove signals carry. Lookups answer "not found" values (row -1, id 0xFFFF, null), never
// errors. The application's registry derives from it (`TovikPresetLibrary`). Main thread only;
// the signals are direct.
#pragma once

#include "programming/presets/abstract_preset_template.h"
#include "programming/presets/factory_interface.h"

#include "model/programming/preset_template_state.h"
#include "model/programming/timeline_el_type.h"

#include <QIcon>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <QUuid>

#include <cstdint>
#include <memory>
#include <vector>

namespace PresetTemplates {

// A row of the registry.
using index_t = std::int32_t;

constexpr PresetTemplateId noPresetTemplateId = 0xFFFF;

class Library : public QObject
{
    Q_OBJECT

public:
    class Entry
    {
    public:
        Entry(const QUuid& uuid, std::unique_ptr<FactoryInterface> factory);
        Entry(Entry&&) noexcept;
        Entry& operator=(Entry&&) noexcept;
        ~Entry();

        QString name() const { return factory->name(); }
        QStringList tags() const { return factory->tags(); }
        TimelineElType elementType() const { return factory->elementType(); }
        std::unique_ptr<AbstractPresetTemplate> create(const Library& library) const
        {
            return factory->create(library);
        }

        // The icon, drawn once from the template's defaults: when the entry is added, or for an
        // entry added with IconDrawing::OnFirstUse when it is first asked for (on the thread
        // that shows it, the GUI thread).
        const QIcon& icon() const;

        PresetTemplateId id = noPresetTemplateId;
        QUuid uuid;
        std::unique_ptr<FactoryInterface> factory;

    private:
        friend class Library;
        mutable QIcon m_icon;
        // The registry the icon is still to be drawn from; null once drawn.
        mutable const Library* m_iconFrom = nullptr;
    };

    // When an entry's icon is drawn. The built-in templates' icons depend on nothing but their
    // defaults and most programs never show them, so they wait for their first showing rather
    // than making every start draw some hundred of them.
    enum class IconDrawing { WhenAdded, OnFirstUse };

    using Entries = std::vector<Entry>;

    Library();
    // Destroys the entries last first.
    ~Library() override;

    // Appends the entry and draws its icon (now or on first use); an entry without a factory, or
    // with the uuid of an entry present, is dropped without a signal.
    void addPresetTemplate(Entry&& entry, IconDrawing drawing = IconDrawing::WhenAdded);
    void removePresetTemplate(const QUuid& uuid);
    // Entries whose uuid the map holds take its id; the others keep theirs. Emits idsChanged.
    void assignPresetTemplateIds(const PresetTemplateState::TemplateIds& ids);
    // Every entry back to 0xFFFF; no signal.
    void clearPresetTemplateIds();

    // The first entry with the id; 0xFFFF names no entry.
    int rowOfTemplate(PresetTemplateId id) const;
    PresetTemplateId indexOfTemplate(const QUuid& uuid) const;
    std::unique_ptr<AbstractPresetTemplate> createPresetTemplate(PresetTemplateId id) const;
    Entries::const_iterator findEntry(const QUuid& uuid) const;
    Entries::iterator findEntry(const QUuid& uuid);
    // Every entry's tags, sorted case-sensitively, each once.
    QStringList allTags() const;
    const Entries& entries() const { return m_entries; }
    const QSize& iconSize() const { return m_iconSize; }

    // The template new dynamic scenes start with.
    virtual QUuid defaultPresetTemplateUuid() const = 0;

signals:
    void presetDataChanged();
    void idsChanged();
    void aboutToAddPresetTemplate(index_t index);
    void addedPresetTemplate(index_t index);
    void aboutToRemovePresetTemplate(index_t index);
    void removedPresetTemplate(index_t index);

private:
    // Through a temporary instance from a value that holds the template's defaults.
    QIcon drawIcon(const Entry& entry) const;

    Entries m_entries;
    QSize m_iconSize{64, 64};
};

} // namespace PresetTemplates
