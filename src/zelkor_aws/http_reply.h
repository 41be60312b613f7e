// One logical HTTP request sent as a sequence of attempts: each attempt is signed anew from the
// unchanged request, sent, and, when it fails and the retry strategy accepts it, retried after
// the back-off's delay, at most maxRetries times. `finished` comes exactly once, with the network
// reply of the last attempt (deleted later, read it during the signal) or null when signing
// failed. A Qt child of its executor; deleted by its receiver, never by itself. Destroying it
// aborts the attempt in flight. An attempt on which no byte moves either way for the stall
// time-out is aborted and not retried; `abort` ends the request at once.
#pragma once

#include "zelkor_aws/http_verb.h"

#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>

class BackoffStrategy;
class HttpRequestSigner;
class HttpRequestSignerFactory;
class HttpRetryStrategy;
class QNetworkAccessManager;
class QNetworkReply;

class HttpReply : public QObject
{
    Q_OBJECT
public:
    struct Setup
    {
        QNetworkRequest request;
        HttpRequestSignerFactory* signerFactory = nullptr;
        std::shared_ptr<BackoffStrategy> backoff;
        QNetworkAccessManager* manager = nullptr;
        HttpRetryStrategy* retryStrategy = nullptr;
        // A reply whose body grows beyond it is aborted (a failure); negative: no limit.
        qint64 replySizeLimit = -1;
        // An attempt on which nothing is sent or received for so many milliseconds fails;
        // 0 or less: no limit.
        int stallTimeout = 0;
    };

    ~HttpReply() override;

    virtual HttpVerb verb() const = 0;

    // No further retries; the attempt in flight runs to its end.
    void cancelRetries() { m_retriesCancelled = true; }
    // Retries scheduled so far.
    int attempts() const { return m_attempts; }
    // No further retries and the attempt in flight aborted: `finished` follows from the event
    // loop with a null reply, unless it came already.
    void abort();
    // The last attempt stalled.
    bool timedOut() const { return m_timedOut; }
    // Why the request failed, once `finished` came with a failure; empty otherwise.
    const QString& errorText() const { return m_errorText; }

signals:
    void downloadProgress(qint64 bytesTransferred, qint64 totalBytes);
    void uploadProgress(qint64 bytesTransferred, qint64 totalBytes);
    void finished(QNetworkReply* reply);

protected:
    HttpReply(const Setup& setup, QObject* parent);

    virtual QNetworkReply* sendRequest() = 0;
    // One attempt: the request copied afresh, a new signer, its signing started. The kinds call
    // it from their constructors.
    void trySend();

    QNetworkAccessManager* manager() const { return m_manager; }
    const QNetworkRequest& signedRequest() const { return m_signedRequest; }

private:
    void onSigningComplete();
    void onSigningFailed();
    void onReplyFinished();
    void onStalled();
    void finish(QNetworkReply* reply);
    // Lets go of the attempt in flight without its signals, aborting it.
    void dropCurrentReply();

    std::shared_ptr<BackoffStrategy> m_backoff;
    QNetworkRequest m_signedRequest;
    QNetworkAccessManager* m_manager;
    int m_attempts = 0;
    const QNetworkRequest m_request;
    HttpRequestSignerFactory* m_signerFactory;
    std::unique_ptr<HttpRequestSigner> m_currentSigner;
    QPointer<QNetworkReply> m_currentReply;
    HttpRetryStrategy* m_retryStrategy;
    bool m_retriesCancelled = false;
    qint64 m_replySizeLimit;
    bool m_signing = false;
    bool m_finished = false;
    int m_stallTimeout;
    QTimer m_stallTimer;
    bool m_timedOut = false;
    QString m_errorText;
};
