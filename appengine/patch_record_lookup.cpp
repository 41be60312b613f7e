#include "appengine/patch_record_lookup.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

PatchRecordLookup::~PatchRecordLookup() = default;

std::int64_t enginePatchRecordFixture(const TovikAppEngine& engine, std::uint32_t recordId)
{
    const auto* lookup = engine.serviceAs<PatchRecordLookup>(PatchRecordLookup::member);
    return lookup ? lookup->fixtureOfRecord(recordId) : -1;
}
