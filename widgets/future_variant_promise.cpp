#include "widgets/future_variant_promise.h"

#include "widgets/future_variant.h"

FutureVariantPromise::FutureVariantPromise() = default;

FutureVariantPromise::~FutureVariantPromise() = default;

void FutureVariantPromise::setValue(const QVariant& value)
{
    m_value = value;
    emit variantReady(*m_value, QPrivateSignal());
}

FutureVariant* FutureVariantPromise::future()
{
    std::shared_ptr<FutureVariantPromise> shared = weak_from_this().lock();
    if (!shared)
        return nullptr;
    return new FutureVariant(std::move(shared));
}
