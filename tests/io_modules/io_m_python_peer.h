// A web peer on 127.0.0.1 for HTTP and mail tests: python3's http.server, over TLS when given
// a certificate. Mode "http" answers /redirect with a 302 to /ok, /slow after five seconds,
// /hostile with a damaged reply cut short, anything else with 200 "hello"; mode "mail" is the mail
// service's HTTP API: it challenges a request without credentials (401, WWW-Authenticate: Basic),
// checks the Authorization header against "api:<key>", parses the multipart body with the email
// package and answers JSON (an HTML page for a domain that starts with "html."). Every request and
// every parsed body is recorded as one JSON line. The peer ends when the test closes it.
#pragma once

#include "protocols/python_script.h"

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class IoMPythonPeer
{
public:
    IoMPythonPeer(const QString& mode, const QString& certificate = QString(),
                  const QString& key = QString(), const QString& apiKey = QString())
    {
        const QString python = systemPython();
        if (python.isEmpty())
            return;
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(python, {QStringLiteral("-c"), QString::fromUtf8(script()), mode, logPath(),
                                 certificate, key, apiKey});
        if (!m_process.waitForStarted(10000))
            return;
        for (int i = 0; i < 200 && !m_process.canReadLine(); ++i)
            m_process.waitForReadyRead(100);
        m_port = m_process.readLine().trimmed().toInt();
    }
    ~IoMPythonPeer()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    bool ok() const { return m_port > 0; }
    int port() const { return m_port; }
    QString logPath() const { return m_dir.filePath(QStringLiteral("peer.log")); }
    // The recorded lines so far.
    QList<QJsonObject> records() const
    {
        QList<QJsonObject> all;
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return all;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.isEmpty())
                all.append(QJsonDocument::fromJson(line).object());
        return all;
    }

private:
    static QByteArray script()
    {
        return R"PY(
import sys, os, json, ssl, base64, threading, time, email, email.policy
from http.server import ThreadingHTTPServer, BaseHTTPRequestHandler
mode, log, cert, key, apikey = sys.argv[1:6]
lock = threading.Lock()
def record(entry):
    with lock:
        with open(log, 'a') as f:
            f.write(json.dumps(entry) + '\n')
class Handler(BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    def log_message(self, *args):
        pass
    def reply(self, code, body, ctype='text/plain', extra=()):
        self.send_response(code)
        self.send_header('Content-Type', ctype)
        self.send_header('Content-Length', str(len(body)))
        for k, v in extra:
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(body)
    def do_GET(self): self.route()
    def do_POST(self): self.route()
    def do_PUT(self): self.route()
    def do_DELETE(self): self.route()
    def do_PATCH(self): self.route()
    def route(self):
        length = int(self.headers.get('Content-Length') or 0)
        body = self.rfile.read(length) if length else b''
        record({'method': self.command, 'path': self.path,
                'headers': {k.lower(): v for k, v in self.headers.items()},
                'body': body.decode('latin-1') if len(body) < 4096 else ''})
        if mode == 'mail':
            return self.mail(body)
        path = self.path.split('?')[0]
        if path == '/slow':
            time.sleep(5)
        if path == '/redirect':
            return self.reply(302, b'', extra=[('Location', '/ok')])
        if path == '/hostile':
            out = b'HTTP/1.1 200 \xff\xfeO\x00K\r\nX-Bad: \xc3\x28\x00z\r\n'
            out += b''.join(b'X-H%d: v\r\n' % i for i in range(10000))
            out += b'Content-Length: 100\r\n\r\nshort'
            self.wfile.write(out)
            self.wfile.flush()
            self.close_connection = True
            return
        self.reply(200, b'hello', extra=[('X-Test', 'one')])
    def mail(self, body):
        auth = self.headers.get('Authorization')
        challenge = [('WWW-Authenticate', 'Basic realm="mail"')]
        if not auth:
            return self.reply(401, b'Forbidden', extra=challenge)
        if auth != 'Basic ' + base64.b64encode(('api:' + apikey).encode()).decode():
            return self.reply(401, b'Forbidden', extra=challenge)
        head = b'Content-Type: ' + self.headers['Content-Type'].encode() + b'\r\n\r\n'
        message = email.message_from_bytes(head + body, policy=email.policy.HTTP)
        parts = []
        for part in message.iter_parts():
            data = part.get_payload(decode=True) or b''
            parts.append({'name': part.get_param('name', header='content-disposition'),
                          'filename': part.get_filename(),
                          'type': part.get_content_type(),
                          'charset': part.get_content_charset(),
                          'size': len(data),
                          'text': data.decode('utf-8', 'replace') if len(data) < 4096 else ''})
        record({'parts': parts})
        if '/v3/html.' in self.path:
            return self.reply(200, b'<html><body>Queued</body></html>', 'text/html')
        answer = json.dumps({'id': '<1@test>', 'message': 'Queued. Thank you.'}).encode()
        self.reply(200, answer, 'application/json; charset=utf-8')
server = ThreadingHTTPServer(('127.0.0.1', 0), Handler)
server.daemon_threads = True
if cert:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
sys.stdin.read()
os._exit(0)
)PY";
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};
