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
      m_replySizeLimit(setup.replySizeLimit), m_stallTimeout(setup.stallTimeout)
{
    m_stallTimer.setSingleShot(true);
    connect(&m_stallTimer, &QTimer::timeout, this, &HttpReply::onStalled);
}

HttpReply::~HttpReply()
{
    dropCurrentReply();
}

void HttpReply::dropCurrentReply()
{
    m_stallTimer.stop();
    if (QNetworkReply* reply = m_currentReply.data()) {
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
    m_currentReply = nullptr;
}

void HttpReply::abort()
{
    m_retriesCancelled = true;
    if (m_finished)
        return;
    dropCurrentReply();
    // Whatever runs meanwhile (a signer, a back-off delay) finds the request finished.
    m_finished = true;
    m_errorText = tr("Cancelled");
    QTimer::singleShot(0, this, [this] { emit finished(nullptr); });
}

void HttpReply::onStalled()
{
    if (m_finished || !m_currentReply)
        return;
    m_timedOut = true;
    dropCurrentReply();
    m_errorText = tr("No answer from %1 for %2 s")
                      .arg(m_request.url().host())
                      .arg((m_stallTimeout + 999) / 1000);
    finish(nullptr);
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
    if (m_stallTimeout > 0) {
        // Any byte either way, or the answer's headers, shows the peer is alive.
        const auto alive = [this] { m_stallTimer.start(); };
        connect(reply, &QNetworkReply::uploadProgress, this, alive);
        connect(reply, &QNetworkReply::downloadProgress, this, alive);
        connect(reply, &QNetworkReply::metaDataChanged, this, alive);
        m_stallTimer.start(m_stallTimeout);
    }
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
    m_stallTimer.stop();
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
    m_stallTimer.stop();
    if (m_errorText.isEmpty()) {
        if (!reply)
            m_errorText = tr("The request could not be signed");
        else if (reply->error() != QNetworkReply::NoError)
            m_errorText = reply->errorString();
    }
    emit finished(reply);
    if (reply) {
        disconnect(reply, nullptr, this, nullptr);
        reply->deleteLater();
    }
    m_currentReply = nullptr;
}
