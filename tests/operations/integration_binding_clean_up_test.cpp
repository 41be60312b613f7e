// The integration binding clean-ups: endpoints the library no longer offers reset to the empty
// key, and deleted scenes and tags dropped from exactly the transforms that name them.
#include "operations_project.h"

#include "operations/integration_binding_clean_up.h"
#include "operations/integration_binding_clean_up_service.h"

#include "model/integrations/integration_binding.h"
#include "model/integrations/integration_property_library.h"
#include "model/integrations/scene_lookup_transform_definition.h"
#include "model/integrations/scene_number_transform_definition.h"
#include "model/integrations/scene_pair_transform_definition.h"
#include "model/integrations/tag_equality_transform_definition.h"
#include "model/integrations/tag_fraction_transform_definition.h"
#include "model/integrations/tag_pair_transform_definition.h"

#include "zelkor_core/containers/bitvector.h"

#include <QUuid>

#include <memory>

namespace {

constexpr std::uint32_t noId = 0xFFFFFFFFu;

// A tag pair of a class of its own: the clean-up compares exact classes.
class DerivedTagPair : public TagPairTransformDefinition
{
};

class IntegrationBindingCleanUpTest : public OperationsTest::ProjectTest
{
protected:
    std::uint32_t addBinding(std::shared_ptr<const IntegrationTransformDefinition> transform)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto binding = Archive::ObjectPtr<IntegrationBinding>::create();
            binding->setSource(source);
            binding->setSink(sink);
            binding->setTransform(std::move(transform));
            Archive::addObject(getArrayIdForType<IntegrationBinding>(), id, binding, dbId);
        });
        return id;
    }

    static Archive::ConstObjectPtr<IntegrationBinding> binding(std::uint32_t id)
    {
        return Archive::ConstObjectPtr<IntegrationBinding>::find(id);
    }

    template <class T> static const T& transformOf(std::uint32_t id)
    {
        return dynamic_cast<const T&>(*binding(id)->transform());
    }

    const IntegrationPropertyKey source{QUuid::createUuid(), 45, 1, 0};
    const IntegrationPropertyKey sink{QUuid::createUuid(), 45, 2, 3};
};

TEST_F(IntegrationBindingCleanUpTest, DeletedScenesLeaveTheTransformsThatNameThem)
{
    auto pair = std::make_shared<ScenePairTransformDefinition>();
    pair->setOffScene(3);
    pair->setOnScene(7);
    auto lookup = std::make_shared<SceneLookupTransformDefinition>();
    lookup->resize(3);
    lookup->setEntry(0, 2);
    lookup->setEntry(1, 5);
    lookup->setEntry(2, 9);
    auto numbers = std::make_shared<SceneNumberTransformDefinition>();
    numbers->setNumber(5, 1);
    numbers->setNumber(6, 2);
    const std::uint32_t pairId = addBinding(pair);
    const std::uint32_t lookupId = addBinding(lookup);
    const std::uint32_t numbersId = addBinding(numbers);

    bitvector deleted = Zelkor::makeBitvector(500, 7);
    deleted.set(5);
    edit([&] { PendaxOperations::removeScenesFromIntegrationBindings(deleted); });

    EXPECT_EQ(transformOf<ScenePairTransformDefinition>(pairId).offScene(), 3u);
    EXPECT_EQ(transformOf<ScenePairTransformDefinition>(pairId).onScene(), noId);
    EXPECT_EQ(transformOf<SceneLookupTransformDefinition>(lookupId).scenes(),
              (std::vector<std::uint32_t>{2, 9}));
    EXPECT_EQ(transformOf<SceneNumberTransformDefinition>(numbersId).numbers().size(), 1u);
    // The definitions the bindings held before are copied, never changed in place.
    EXPECT_EQ(pair->onScene(), 7u);
    EXPECT_EQ(lookup->scenes().size(), 3u);
}

TEST_F(IntegrationBindingCleanUpTest, TransformsNamingNoDeletedTagOrOfAnotherClassStay)
{
    auto fraction = std::make_shared<TagFractionTransformDefinition>();
    fraction->setLevel(4, 0.5);
    auto derived = std::make_shared<DerivedTagPair>();
    derived->setOnTag(8);
    auto equality = std::make_shared<TagEqualityTransformDefinition>();
    equality->setTag(8);
    auto sceneNumbers = std::make_shared<SceneNumberTransformDefinition>();
    sceneNumbers->setNumber(8, 1);
    const std::uint32_t fractionId = addBinding(fraction);
    const std::uint32_t derivedId = addBinding(derived);
    const std::uint32_t equalityId = addBinding(equality);
    const std::uint32_t sceneId = addBinding(sceneNumbers);
    const std::uint32_t bareId = addBinding(nullptr);

    PendaxOperations::IntegrationBindingCleanUpService service;
    edit([&] { service.removeTagsFromIntegrationBindings(Zelkor::makeBitvector(800, 8)); });

    EXPECT_EQ(binding(fractionId)->transform().get(), fraction.get());
    EXPECT_EQ(binding(derivedId)->transform().get(), derived.get());
    EXPECT_EQ(binding(sceneId)->transform().get(), sceneNumbers.get());
    EXPECT_FALSE(binding(bareId)->transform());
    EXPECT_EQ(transformOf<TagEqualityTransformDefinition>(equalityId).tag(), noId);
}

TEST_F(IntegrationBindingCleanUpTest, UnofferedEndpointsBecomeEmptyAndDropTheTransform)
{
    auto pair = std::make_shared<TagPairTransformDefinition>();
    const std::uint32_t both = addBinding(pair);
    edit([&] {
        IntegrationPropertyLibrary library;
        // The sink's kind and provider are offered, but not its item.
        library.addSink(sink.propertyId, sink.arrayId, sink.objectId, sink.index + 1);
        PendaxOperations::resetUnavailableIntegrationKinds(library);
    });
    const auto reset = binding(both);
    EXPECT_TRUE(reset->source().isEmpty());
    EXPECT_TRUE(reset->sink().isEmpty());
    EXPECT_EQ(reset->sink().index, 0u);
    EXPECT_FALSE(reset->transform());

    const std::uint32_t kept = addBinding(pair);
    edit([&] {
        IntegrationPropertyLibrary library;
        library.addSource(source.propertyId, source.arrayId, source.objectId, source.index);
        library.addSink(sink.propertyId, sink.arrayId, sink.objectId, sink.index);
        PendaxOperations::resetUnavailableIntegrationKinds(library);
    });
    EXPECT_TRUE(binding(kept)->source() == source);
    EXPECT_EQ(binding(kept)->transform().get(), pair.get());
}

} // namespace
