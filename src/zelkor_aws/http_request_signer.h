// Signs one attempt of an HTTP request, in place on the request its factory was given; the
// outcome arrives as one of the two signals, at once or later. Owned by the reply that asked for
// it, without a Qt parent.
#pragma once

#include <QObject>

class HttpRequestSigner : public QObject
{
    Q_OBJECT
public:
    ~HttpRequestSigner() override;

    virtual void sign() = 0;

signals:
    void signingComplete();
    void signingFailed();
};
