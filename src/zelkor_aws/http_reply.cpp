#include "zelkor_aws/http_reply.h"

#include "zelkor_aws/backoff_strategy.h"
#include "zelkor_aws/http_request_signer.h"
#include "zelkor_aws/http_request_signer_factory.h"
#include "zelkor_aws/http_retry_strategy.h"

#include <QNetworkReply>
#include <QTimer>

HttpReply::HttpReply(const Setup& setup, QObject* parent)
    : QObject(parent), m_backoff(setup.backoff), m_manager(setup.manager), m_request(setup.request),
      m_signerFactory(setup.signerFactory), m_retryStrategy(setup.retryStrategy),
      m_replySizeLimit(setup.replySizeLimit)
{
}

HttpReply::~HttpReply()
{
    if (QNetworkReply* reply = m_currentReply.data()) {
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
}

void HttpReply::trySend()
{
    m_signedRequest = m_request;
    m_currentSigner.reset();
    if (m_signerFactory)
        m_currentSigner = m_signerFactory->createSigner(verb(), m_signedRequest);
    if (!m_currentSigner) {
        // Reported from the event loop: the caller connects only after the reply is made.
        QTimer::singleShot(0, this, [this] { onSigningFailed(); });
        return;
    }
    connect(m_currentSigner.get(), &HttpRequestSigner::signingComplete, this,
            &HttpReply::onSigningComplete);
    connect(m_currentSigner.get(), &HttpRequestSigner::signingFailed, this,
            &HttpReply::onSigningFailed);
    m_signing = true;
    m_currentSigner->sign();
    m_signing = false;
}

void HttpReply::onSigningComplete()
{
    if (m_finished || m_currentReply)
        return;
    QNetworkReply* reply = sendRequest();
    m_currentReply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, &HttpReply::downloadProgress);
    connect(reply, &QNetworkReply::uploadProgress, this, &HttpReply::uploadProgress);
    connect(reply, &QNetworkReply::finished, this, &HttpReply::onReplyFinished);
    if (m_replySizeLimit >= 0) {
        // A body beyond the limit is not kept: the attempt fails instead of filling memory.
        const qint64 limit = m_replySizeLimit;
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply, limit](qint64 received) {
            if (received > limit || reply->bytesAvailable() > limit)
                reply->abort();
        });
    }
}

void HttpReply::onSigningFailed()
{
    if (m_finished)
        return;
    if (m_signing) {
        // A signer that fails inside `sign` may do so while the reply is being made.
        QTimer::singleShot(0, this, [this] { finish(nullptr); });
        return;
    }
    finish(nullptr);
}

void HttpReply::onReplyFinished()
{
    QNetworkReply* reply = m_currentReply.data();
    if (!reply || sender() != reply)
        return;
    const int maxRetries = m_backoff ? m_backoff->maxRetries() : 0;
    const bool retry = reply->error() != QNetworkReply::NoError && !m_retriesCancelled &&
                       m_attempts < maxRetries && m_retryStrategy &&
                       m_retryStrategy->shouldRetry(reply);
    if (!retry) {
        finish(reply);
        return;
    }
    disconnect(reply, nullptr, this, nullptr);
    reply->deleteLater();
    m_currentReply = nullptr;
    const qint64 delay = m_backoff->delay(m_attempts);
    QTimer::singleShot(static_cast<int>(delay), this, [this] { trySend(); });
    ++m_attempts;
}

void HttpReply::finish(QNetworkReply* reply)
{
    if (m_finished)
        return;
    m_finished = true;
    emit finished(reply);
    if (reply) {
        disconnect(reply, nullptr, this, nullptr);
        reply->deleteLater();
    }
    m_currentReply = nullptr;
}
