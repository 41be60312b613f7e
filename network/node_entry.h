// One node as the node controller knows it: its record and one TCP session to it, with the file
// transfer running on that session. A controller opens each session with AUTH_SESSION_INFO,
// before which everything else it sends is dropped; a remote device is ready as soon as the
// connection stands. Uploads go out in acknowledged windows of chunks (firmware for digest
// devices with an MD5 trailer), downloads are appended in arrival order, resource lists fill a
// caller's set. Every later message goes to the message handler (the node controller's
// dispatch), which feeds acknowledgements, chunks and lists back through the on... calls.
// Progress and results are signals, which the node controller passes on with the node's key.
#pragma once

#include "model/node_info.h"
#include "network/message/net_message.h"
#include "protocols/rdm_keys.h"

#include <QAbstractSocket>
#include <QBasicTimer>
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QSharedPointer>
#include <QUuid>

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>

class QCryptographicHash;
class QIODevice;
class QTcpSocket;
class QTimer;

class NodeEntry : public QObject
{
    Q_OBJECT

public:
    // Transfer results.
    enum TransferResult {
        Success = 0,
        TimedOut = 1,
        ConnectionLost = 2,
        RemoteError = 3,
        Refused = 4,
        Cancelled = 5,
        Rejected = 6,
        // A download that grew past its limit: refused and aborted.
        TooLarge = 7,
    };
    static constexpr int handshakeMilliseconds = 2000;
    static constexpr int resourceListMilliseconds = 2000;
    static constexpr int downloadMilliseconds = 5000;
    // The session socket keeps at most this many unread bytes; beyond them TCP's flow control
    // holds the node, so a fast download never piles up in memory.
    static constexpr qint64 sessionReadBufferBytes = 256 * 1024;
    // No project comes near this size: a download that grows past it is the node's fault and is
    // refused.
    static constexpr std::int64_t defaultDownloadLimit = std::int64_t(1) << 30;
    // An override database holds a few RDM UIDs for each fixture the controller found, packed:
    // a few hundred bytes, a few megabytes for the largest sites. 16 MiB is far beyond any real
    // one and keeps a faulty controller from filling the temporary folder with a gibibyte.
    static constexpr std::int64_t defaultOverrideDownloadLimit = std::int64_t(16) << 20;

    using MessageHandler = std::function<void(const NetMessage::Message&, NodeEntry&)>;

    NodeEntry(QObject* parent, bool controllerKind);
    ~NodeEntry() override;

    NodeInfo record;
    // The variant of every RDM device the node reported, by UID: the key its description
    // reports are cached under. At most rdmVariantLimit UIDs; later ones are not kept.
    static constexpr std::size_t rdmVariantLimit = 65536;
    std::map<Rdm::DeviceId, Rdm::DeviceVariant> rdmVariants;
    std::uint32_t multicastKey = 0;
    std::uint32_t sessionKey = 0;
    std::uint32_t groups = 0;

    bool isControllerKind() const { return m_controllerKind; }
    // Whether a session to the node has ever become ready.
    bool hasBeenReady() const { return m_hasBeenReady; }
    // The session's peer; null while not connected.
    QHostAddress peerAddress() const;
    std::uint16_t peerPort() const;
    void setMessageHandler(MessageHandler handler) { m_handler = std::move(handler); }

    // Nothing while connecting or connected, or while the network scope does not allow the host.
    void connectTo(const QString& address, std::uint16_t port);
    void setIdentify(bool on);
    // Writes `length` bytes while the session is ready; answers whether it was.
    bool send(const NetMessage::Buffer& buffer, int length);
    void disconnectNode();

    // kind: the caller's transfer kind (1 a project); the stream id is kind + 1.
    void startUpload(const QSharedPointer<QIODevice>& device, std::uint8_t kind);
    void startFirmwareUpload(const QSharedPointer<QIODevice>& device);
    // request: the download request message the node controller built. A download that would
    // grow past limit bytes is aborted and ends with TooLarge.
    void startDownload(const NetMessage::Buffer& request, int length,
                       const QSharedPointer<QIODevice>& device,
                       std::int64_t limit = defaultDownloadLimit);
    void abortTransfer();
    // False while another list is pending; the promise is fulfilled when the list is complete,
    // times out or the session drops.
    bool requestResourceList(std::set<QUuid>* target, std::promise<void>* promise);

    // Fed by the dispatch.
    void onTransferAck(std::uint64_t value);
    void onDownloadChunk(const QByteArray& data);
    void onResourceList(const NetMessage::Message& message);
    // An upload in progress sends the chunks its window allows.
    void sendChunks();

signals:
    // The session became ready.
    void sessionReady();
    void uploadProgress(int progress, int total);
    // firmware: the upload was a firmware image (stream 3).
    void uploadResult(int result, bool firmware);
    void downloadProgress(qint64 received, int total);
    void downloadResult(int result);

private slots:
    void onConnected();
    void onReadyRead();
    void onError(QAbstractSocket::SocketError error);
    void onTransferTimeout();
    void onBytesWritten();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // What the request timer waits for: the session info after connecting, or the rest of a
    // resource list.
    enum RequestKind { NoRequest, HandshakeRequest, ResourceListRequest };

    void handshakeMessage(const NetMessage::Message& message);
    void becomeReady();
    void beginTransfer(const QSharedPointer<QIODevice>& device);
    void endTransfer(int result);
    void startRequestTimer(RequestKind kind, int milliseconds);
    void dropRequestTimer();
    void finishResourceList();
    std::int64_t transferTotal() const;
    void reportUploadProgress(std::int64_t acknowledged);
    // The whole upload is acknowledged: success once the socket has written everything.
    void finishUpload();
    void restartTransferTimer(int milliseconds);

    bool m_controllerKind = false;
    bool m_hasBeenReady = false;
    QTcpSocket* m_socket = nullptr;
    int m_receivedCount = 0;
    QByteArray m_receiveBuffer;
    std::int32_t m_streamId = 0;
    std::int64_t m_sentOffset = 0;
    std::int64_t m_acknowledgedOffset = 0;
    // The node has acknowledged the whole upload; the result waits until the socket has
    // written every queued byte, so that nothing is lost when the entry goes.
    bool m_finishing = false;
    std::int64_t m_downloaded = 0;
    std::int64_t m_downloadLimit = defaultDownloadLimit;
    QSharedPointer<QIODevice> m_device;
    QTimer* m_transferTimer = nullptr;
    int m_timerValue = 0;
    std::unique_ptr<QCryptographicHash> m_digest;
    QByteArray m_digestBytes;
    std::set<QUuid>* m_resourceTarget = nullptr;
    std::promise<void>* m_resourcePromise = nullptr;
    QBasicTimer m_requestTimer;
    RequestKind m_requestKind = NoRequest;
    MessageHandler m_handler;
};
