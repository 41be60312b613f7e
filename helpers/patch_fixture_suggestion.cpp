#include "helpers/patch_fixture_suggestion.h"

#include "widgets/util/product_constants.h"

#include "output/patch_cache.h"

PatchFixtureSuggestion::PatchFixtureSuggestion(PatchCache& patchCache)
    : m_patchCache(patchCache), m_patched(!patchCache.records().empty())
{
    connect(&m_patchCache, &PatchCache::patchChanged, this, &PatchFixtureSuggestion::onPatchChanged,
            Qt::DirectConnection);
}

PatchFixtureSuggestion::~PatchFixtureSuggestion() = default;

const QUuid& PatchFixtureSuggestion::id() const
{
    static const QUuid value(QStringLiteral("{D6975A1A-ED8A-4599-B481-4B1C555DAD7F}"));
    return value;
}

QString PatchFixtureSuggestion::title() const
{
    return tr("Patch a fixture");
}

QString PatchFixtureSuggestion::description() const
{
    return tr("Patching a fixture tells %1 how to talk to the physical light. Dragging fixtures "
              "to the patch will address them in selection order.")
        .arg(ProductConstants::applicationName);
}

bool PatchFixtureSuggestion::isComplete() const
{
    return m_patched;
}

QUuid PatchFixtureSuggestion::walkthroughId() const
{
    return QUuid(QStringLiteral("{6BB33B3E-13DC-4AB2-BE8A-475D75E75BC0}"));
}

void PatchFixtureSuggestion::onPatchChanged()
{
    const bool patched = !m_patchCache.records().empty();
    if (patched == m_patched)
        return;
    m_patched = patched;
    emit completeChanged(patched);
}
