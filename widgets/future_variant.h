// The listening end of a FutureVariantPromise: it shares the promise (keeping it alive) and
// passes on every value the promise announces after the future was made.
#pragma once

#include <QObject>
#include <QVariant>

#include <memory>

class FutureVariantPromise;

class FutureVariant : public QObject
{
    Q_OBJECT

public:
    explicit FutureVariant(std::shared_ptr<FutureVariantPromise> promise);
    ~FutureVariant() override;

signals:
    void variantReady(QVariant variant);

private:
    std::shared_ptr<FutureVariantPromise> m_promise;
};
