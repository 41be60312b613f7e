// Sends HTTP requests through a network access manager as replies of attempts that are signed by
// the signer factory's signers and retried, while the retry strategy accepts a failure, after the
// back-off's delays. Replies are its Qt children; a reply that outlives it keeps its share of the
// back-off. Without a signer factory every request fails as unsigned; without a retry strategy
// or back-off nothing is retried.
#pragma once

#include <QObject>

#include <memory>

class BackoffStrategy;
class HttpReply;
class HttpRequestSignerFactory;
class HttpRetryStrategy;
class QIODevice;
class QNetworkAccessManager;
class QNetworkRequest;

class HttpRequestExecutor : public QObject
{
    Q_OBJECT
public:
    // The retry strategy is not owned and must outlive the executor.
    HttpRequestExecutor(QNetworkAccessManager* manager,
                        std::unique_ptr<HttpRequestSignerFactory> signerFactory,
                        HttpRetryStrategy* retryStrategy, std::unique_ptr<BackoffStrategy> backoff,
                        QObject* parent = nullptr);
    ~HttpRequestExecutor() override;

    // The first attempt starts before these return; the caller connects to the reply's signals
    // then and deletes the reply when it is done with it. A body must stay valid until the reply
    // finished.
    HttpReply* get(const QNetworkRequest& request);
    HttpReply* deleteResource(const QNetworkRequest& request);
    HttpReply* post(const QNetworkRequest& request, QIODevice* body);
    HttpReply* put(const QNetworkRequest& request, QIODevice* body);

    // Replies made afterwards fail an attempt whose answer grows beyond so many bytes; negative
    // (the default): no limit.
    void setReplySizeLimit(qint64 bytes) { m_replySizeLimit = bytes; }
    // Replies made afterwards fail an attempt on which no byte moves either way for so many
    // milliseconds; 0 or less (the default): no limit.
    void setStallTimeout(int milliseconds) { m_stallTimeout = milliseconds; }
    int stallTimeout() const { return m_stallTimeout; }

private:
    template <typename Reply, typename... Body>
    HttpReply* make(const QNetworkRequest& request, Body... body);

    QNetworkAccessManager* m_manager;
    std::unique_ptr<HttpRequestSignerFactory> m_signerFactory;
    HttpRetryStrategy* m_retryStrategy;
    std::shared_ptr<BackoffStrategy> m_backoff;
    qint64 m_replySizeLimit = -1;
    int m_stallTimeout = 0;
};
