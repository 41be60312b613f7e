// A promise of one QVariant value, meant to be owned by a std::shared_ptr: every setValue stores
// the value and announces it; future() hands out a listener object that keeps the promise alive.
#pragma once

#include <QObject>
#include <QVariant>

#include <memory>
#include <optional>

class FutureVariant;

class FutureVariantPromise : public QObject,
                             public std::enable_shared_from_this<FutureVariantPromise>
{
    Q_OBJECT

public:
    FutureVariantPromise();
    ~FutureVariantPromise() override;

    void setValue(const QVariant& value);
    // A new future sharing this promise, owned by the caller; null when no shared pointer owns
    // the promise.
    FutureVariant* future();

signals:
    void variantReady(QVariant variant, QPrivateSignal);

private:
    std::optional<QVariant> m_value;
};
