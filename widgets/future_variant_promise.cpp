#include "widgets/future_variant_promise.h"

#include "widgets/future_variant.h"

FutureVariantPromise::FutureVariantPromise() = default;

FutureVariantPromise::~FutureVariantPromise() = default;

void FutureVariantPromise::setValue(const QVariant& value)
{
    m_value = value;
    // A listener may delete the last future and with it this promise; the value it receives
    // must outlive that.
    const QVariant announced = *m_value;
    emit variantReady(announced, QPrivateSignal());
}

FutureVariant* FutureVariantPromise::future()
{
    std::shared_ptr<FutureVariantPromise> shared = weak_from_this().lock();
    if (!shared)
        return nullptr;
    return new FutureVariant(std::move(shared));
}
