// The project's list of every interaction endpoint that can currently be chosen: one list of
// sources (inputs) and one of sinks (outputs), each an ordered list of kinds, each kind with the
// objects (providers) that offer it and their indexes. The interactions helper offers these
// endpoints, and an interaction whose endpoint is no longer listed is reset.
//
// A transient singleton of the object database (typed array 37, object id 33): never streamed,
// rebuilt when a project is activated and then kept up to date by the operations that add or
// remove spaces, tag sets, DALI interfaces and controller inputs, on the library taken for
// editing inside their transactions. Kinds and providers keep the order of their first addition;
// indexes are sorted; nothing empty is kept.
#pragma once

#include "model/integrations/integration_property_key.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QMetaType>
#include <QUuid>

#include <cstdint>
#include <vector>

// Which list: 0 the sources, 1 the sinks; any other value addresses nothing.
enum IntegrationPropertyAccessor : std::int32_t {
    IntegrationSourceList = 0,
    IntegrationSinkList = 1
};

// The object that offers endpoints: typed array and object id.
struct IntegrationPropertyProvider
{
    std::uint32_t arrayId = 0;
    std::uint32_t objectId = 0;

    bool operator==(const IntegrationPropertyProvider& other) const
    {
        return arrayId == other.arrayId && objectId == other.objectId;
    }
    bool operator!=(const IntegrationPropertyProvider& other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(IntegrationPropertyProvider)

class IntegrationPropertyLibrary : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId fixedId = 33;
    // The DALI groups of an interface, and the index of a broadcast to all of them.
    static constexpr std::uint32_t daliGroupCount = 16;
    static constexpr std::uint32_t daliBroadcastIndex = 192;

    struct ProviderEntry
    {
        std::uint32_t arrayId = 0;
        std::uint32_t objectId = 0;
        // Ascending, no duplicates, never empty.
        std::vector<std::uint32_t> indexes;
    };
    struct KindEntry
    {
        QUuid kind;
        // Never empty.
        std::vector<ProviderEntry> providers;
    };
    using List = std::vector<KindEntry>;

    IntegrationPropertyLibrary() = default;
    ~IntegrationPropertyLibrary() override;

    // Queries; an accessor other than 0 or 1, or a kind, provider or row not listed, answers
    // nothing (null, 0, the null GUID, empty, false).
    const List* list(std::int32_t accessor) const;
    int kindCount(std::int32_t accessor) const;
    QUuid kindAt(std::int32_t accessor, int row) const;
    std::vector<IntegrationPropertyProvider> providers(std::int32_t accessor,
                                                       const QUuid& kind) const;
    // One key per index of that provider of that kind, in ascending index order.
    std::vector<IntegrationPropertyKey> keys(std::int32_t accessor, const QUuid& kind,
                                             const IntegrationPropertyProvider& provider) const;
    bool contains(std::int32_t accessor, const IntegrationPropertyKey& key) const;

    // Adding what is listed and removing what is not change nothing.
    void add(std::int32_t accessor, const QUuid& kind, std::uint32_t arrayId,
             std::uint32_t objectId, std::uint32_t index);
    // Prunes the provider and then the kind when left empty.
    void remove(std::int32_t accessor, const QUuid& kind, std::uint32_t arrayId,
                std::uint32_t objectId, std::uint32_t index);
    void addSource(const QUuid& kind, std::uint32_t arrayId, std::uint32_t objectId,
                   std::uint32_t index);
    void addSink(const QUuid& kind, std::uint32_t arrayId, std::uint32_t objectId,
                 std::uint32_t index);
    void removeSource(const QUuid& kind, std::uint32_t arrayId, std::uint32_t objectId,
                      std::uint32_t index);
    void removeSink(const QUuid& kind, std::uint32_t arrayId, std::uint32_t objectId,
                    std::uint32_t index);
    // From every kind of both lists.
    void removeProvider(std::uint32_t arrayId, std::uint32_t objectId);

    // Active Scene and Intensity Master of the space, as source and sink.
    void addSpace(std::uint32_t spaceId);
    void removeSpace(std::uint32_t spaceId);
    // The tag set as the calling thread sees it: an Emergency set offers the controller's
    // Emergency endpoint, any other set its Active Tag endpoint, each as source and sink. An id
    // that names no tag set changes nothing. Removing an Emergency set keeps the Emergency
    // endpoint while another Emergency set remains.
    void addTagSet(std::uint32_t tagSetId, int dbId = 0);
    void removeTagSet(std::uint32_t tagSetId, int dbId = 0);
    // The DALI kinds of the interface's groups and of its broadcast.
    void addDaliInterface(std::uint32_t interfaceId);
    void removeDaliInterface(std::uint32_t interfaceId);

    // Digital Input for a non-zero input mode, Analog Input for mode 0.
    static QUuid inputKind(std::uint8_t mode);
    void addInput(std::uint32_t controllerId, std::uint32_t input, std::uint8_t mode);
    void removeInput(std::uint32_t controllerId, std::uint32_t input, std::uint8_t mode);
    void changeInputMode(std::uint32_t controllerId, std::uint32_t input, std::uint8_t oldMode,
                         std::uint8_t newMode);
    // The input leaves the sources of its old kind and joins those of its new one (Digital
    // Input when digital, else Analog Input).
    void replaceInputSource(std::uint32_t controllerId, std::uint32_t input, bool oldDigital,
                            bool newDigital);

    // Empties both lists and fills them from the committed project: the controller's endpoints,
    // then every DALI interface, space and tag set in object order.
    void rebuild(int dbId = 0);

    // Nothing is streamed.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    // The code of `Archive::ObjectBase`: the library has no registry entry of its own.
    int typeCode() const override;
    IntegrationPropertyLibrary* clone() const override;

private:
    List* mutableList(std::int32_t accessor);
    void addBoth(const QUuid& kind, std::uint32_t arrayId, std::uint32_t objectId,
                 std::uint32_t index);
    void removeBoth(const QUuid& kind, std::uint32_t arrayId, std::uint32_t objectId,
                    std::uint32_t index);
    void addControllerEndpoints(int dbId);

    List m_sources;
    List m_sinks;
};

template <> inline Archive::ArrayId getArrayIdForType<IntegrationPropertyLibrary>()
{
    return 37;
}
