// PendaxProjectResourceManager::rekeyConflictingResources and clearConflicts: the two ways of
// settling the conflicting keys the resource index found.
#include "project/pendax_project_resource_manager.h"
#include "project/resource_kind.h"

#include "model/adjustment.h"
#include "model/background_element.h"
#include "model/composition.h"
#include "model/fixture_model.h"
#include "model/interface/interface_font.h"
#include "model/interface/interface_theme.h"
#include "model/layout.h"
#include "model/media_clip.h"
#include "model/programming/dmx_recording.h"
#include "model/project_properties.h"
#include "model/touch_station.h"

#include "archive/edit_iterator.h"
#include "archive/object_ptr.h"

#include <vector>

namespace {

class Rekeying
{
public:
    Rekeying(const std::set<QUuid>& conflicting, int dbId)
        : m_conflicting(conflicting), m_dbId(dbId)
    {
    }

    bool conflicts(const QUuid& key) const { return m_conflicting.count(key) != 0; }
    // A new key for the object; notes that one was given.
    QUuid renew(std::uint32_t kind, const QString& path)
    {
        m_rekeyed = true;
        return newResourceKey(kind, path);
    }
    bool rekeyed() const { return m_rekeyed; }

    void backgroundElements(const std::vector<std::uint32_t>& ids)
    {
        for (const std::uint32_t id : ids) {
            const auto element =
                Archive::ConstObjectPtr<BackgroundElement>::findCurrent(id, m_dbId);
            if (!element || !conflicts(element->getImageId()))
                continue;
            auto writable = Archive::ObjectPtr<BackgroundElement>::edit(id, m_dbId);
            writable->setImageId(renew(BackgroundImageResource, writable->getImageName()));
        }
    }

    // An object of T whose key (read and written through the two callables) conflicts gets a
    // new one.
    template <class T, class Key, class SetKey, class Path>
    void objects(std::uint32_t kind, Key key, SetKey setKey, Path path)
    {
        Archive::EditIterator<T> objects(m_dbId);
        while (objects.next()) {
            const QUuid current = key(*objects.get());
            if (current.isNull() || !conflicts(current))
                continue;
            auto writable = objects.edit();
            setKey(*writable, renew(kind, path(*writable)));
        }
    }

private:
    const std::set<QUuid>& m_conflicting;
    int m_dbId;
    bool m_rekeyed = false;
};

void rekeyStations(Rekeying& rekeying, int dbId)
{
    Archive::EditIterator<TouchStation> stations(dbId);
    while (stations.next()) {
        for (const std::uint8_t slot : {std::uint8_t(0), std::uint8_t(1)}) {
            if (!rekeying.conflicts(stations.get()->getImageResource(slot)))
                continue;
            auto writable = stations.edit();
            writable->setImageResource(
                slot, rekeying.renew(StationImageResource, writable->getImagePath(slot)));
        }
    }
}

void rekeyContentImages(Rekeying& rekeying, int dbId)
{
    rekeying.objects<Adjustment>(
        ContentImageResource,
        [](const Adjustment& a) {
            return a.mask.kind == OutputMask::ImageMask ? a.mask.imageId : QUuid();
        },
        [](Adjustment& a, const QUuid& key) { a.mask.imageId = key; },
        [](const Adjustment& a) { return a.mask.imageName; });
    Archive::EditIterator<Composition> compositions(dbId);
    while (compositions.next()) {
        for (const auto& target : compositions.get()->targets()) {
            const std::uint8_t number = target.first;
            for (std::size_t i = 0; i < target.second.instances.size(); ++i) {
                const OutputMask& mask = compositions.get()->targets().at(number).mask;
                if (mask.kind != OutputMask::ImageMask || !rekeying.conflicts(mask.imageId))
                    continue;
                ContentTarget* writable = compositions.edit()->editTarget(number);
                writable->mask.imageId =
                    rekeying.renew(ContentImageResource, writable->mask.imageName);
            }
        }
    }
}

void rekeyThemes(Rekeying& rekeying, int dbId)
{
    Archive::EditIterator<InterfaceTheme> themes(dbId);
    while (themes.next())
        themes.edit()->forEachImageSource([&rekeying](ThemeImageSourceLookup& source) {
            if (rekeying.conflicts(source.uuid))
                source.uuid = rekeying.renew(ThemeImageResource, source.path);
        });
}

} // namespace

QUuid newResourceKey(std::uint32_t, const QString&)
{
    return QUuid::createUuid();
}

bool PendaxProjectResourceManager::rekeyConflictingResources(int dbId)
{
    Rekeying rekeying(m_conflictingKeys, dbId);
    const auto properties = Archive::ConstObjectPtr<ProjectProperties>::findCurrent(
        ProjectProperties::singletonId, dbId);
    if (properties)
        rekeying.backgroundElements(properties->layoutTemplate().backgroundElementIds);
    auto layouts = Archive::ObjectIterator<Layout>::withPendingEdits(dbId);
    while (layouts.next())
        rekeying.backgroundElements(layouts.get()->getBackgroundElementIds());
    rekeyStations(rekeying, dbId);
    rekeying.objects<MediaClip>(
        MediaClipResource, [](const MediaClip& c) { return c.resourceId(); },
        [](MediaClip& c, const QUuid& key) { c.setResourceId(key); },
        [](const MediaClip& c) { return c.resourceName(); });
    rekeying.objects<DmxRecording>(
        RecordedDmxResource, [](const DmxRecording& r) { return r.resource(); },
        [](DmxRecording& r, const QUuid& key) { r.setResource(key); },
        [](const DmxRecording& r) { return r.file(); });
    rekeying.objects<FixtureModel>(
        FixturePersonalityResource, [](const FixtureModel& m) { return m.extraUuid(); },
        [](FixtureModel& m, const QUuid& key) { m.setExtraUuid(key); },
        [](const FixtureModel& m) { return m.extraText2(); });
    rekeyContentImages(rekeying, dbId);
    rekeying.objects<InterfaceFont>(
        InterfaceFontResource, [](const InterfaceFont& f) { return f.uuid(); },
        [](InterfaceFont& f, const QUuid& key) { f.setUuid(key); },
        [](const InterfaceFont& f) { return f.fontFamily(); });
    rekeyThemes(rekeying, dbId);
    return rekeying.rekeyed();
}

void PendaxProjectResourceManager::clearConflicts(const QList<QUuid>& keys)
{
    for (const QUuid& key : keys)
        m_conflictingKeys.erase(key);
}
