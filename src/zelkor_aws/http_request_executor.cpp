#include "zelkor_aws/http_request_executor.h"

#include "zelkor_aws/backoff_strategy.h"
#include "zelkor_aws/http_delete_reply.h"
#include "zelkor_aws/http_get_reply.h"
#include "zelkor_aws/http_post_reply.h"
#include "zelkor_aws/http_put_reply.h"
#include "zelkor_aws/http_request_signer_factory.h"

HttpRequestExecutor::HttpRequestExecutor(QNetworkAccessManager* manager,
                                         std::unique_ptr<HttpRequestSignerFactory> signerFactory,
                                         HttpRetryStrategy* retryStrategy,
                                         std::unique_ptr<BackoffStrategy> backoff, QObject* parent)
    : QObject(parent), m_manager(manager), m_signerFactory(std::move(signerFactory)),
      m_retryStrategy(retryStrategy), m_backoff(std::move(backoff))
{
}

HttpRequestExecutor::~HttpRequestExecutor()
{
    // The replies go first: they refer to the signer factory.
    qDeleteAll(findChildren<HttpReply*>(QString(), Qt::FindDirectChildrenOnly));
}

template <typename Reply, typename... Body>
HttpReply* HttpRequestExecutor::make(const QNetworkRequest& request, Body... body)
{
    HttpReply::Setup setup;
    setup.request = request;
    setup.signerFactory = m_signerFactory.get();
    setup.backoff = m_backoff;
    setup.manager = m_manager;
    setup.retryStrategy = m_retryStrategy;
    setup.replySizeLimit = m_replySizeLimit;
    setup.stallTimeout = m_stallTimeout;
    return new Reply(setup, body..., this);
}

HttpReply* HttpRequestExecutor::get(const QNetworkRequest& request)
{
    return make<HttpGetReply>(request);
}

HttpReply* HttpRequestExecutor::deleteResource(const QNetworkRequest& request)
{
    return make<HttpDeleteReply>(request);
}

HttpReply* HttpRequestExecutor::post(const QNetworkRequest& request, QIODevice* body)
{
    return make<HttpPostReply>(request, body);
}

HttpReply* HttpRequestExecutor::put(const QNetworkRequest& request, QIODevice* body)
{
    return make<HttpPutReply>(request, body);
}
