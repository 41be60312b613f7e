#!/usr/bin/env python3
"""An S3 peer that fails on purpose, for the S3 client's tests, on 127.0.0.1 over TLS.

s3_fault_peer.py <certificate> <key> <rules.json> <log> [<upstream port>]

Prints its port and serves until its standard input closes. The rules file is read again for
every request: {"rules": [...]}, each rule {"method", "query" (a text the query holds), "path"
(a text the path holds), "times" (how often it applies), "status", "code" (an S3 error code),
"date" ("none", "ahead:<seconds>" or a literal text), "body" (raw text), "huge" (an error document
of that many bytes), "nested" (elements nested that deep), "etag_bytes" (a success with an ETag of
that size), "delay" (seconds before the answer), "forward" (after the delay, pass the request on), "drop"
(after the delay, close the connection without an answer)}. The first rule that matches answers; without
one the request goes to the upstream server (moto) when there is one, else it is answered 200
with an ETag (and an upload id for "?uploads"). Every request is logged as one JSON line when
it has arrived, before its answer: {"method", "path", "headers", "size", "body" (when short),
"begin"} with "begin" counting the requests in progress, this one included.
"""
import email.utils, http.client, json, socket, ssl, sys, threading, time, datetime
from http.server import ThreadingHTTPServer, BaseHTTPRequestHandler

cert, key, rules_path, log_path = sys.argv[1:5]
upstream = int(sys.argv[5]) if len(sys.argv) > 5 else None
lock = threading.Lock()
state = {'used': {}, 'running': 0}


def error_document(code):
    return ('<?xml version="1.0" encoding="UTF-8"?><Error><Code>%s</Code><Message>Scripted</Message>'
            '<Resource>/</Resource><RequestId>fault-1</RequestId></Error>' % code).encode()


class Handler(BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'

    def log_message(self, *args):
        pass

    def setup(self):
        super().setup()
        self.connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    def do_GET(self):
        self.route()

    def do_PUT(self):
        self.route()

    def do_POST(self):
        self.route()

    def do_DELETE(self):
        self.route()

    def find_rule(self):
        with open(rules_path) as f:
            text = f.read()
        rules = json.loads(text).get('rules', [])
        with lock:
            # New rules start their counts afresh.
            if state.get('rules') != text:
                state['rules'] = text
                state['used'] = {}
        path, _, query = self.path.partition('?')
        for index, rule in enumerate(rules):
            if rule.get('method', self.command) != self.command:
                continue
            if rule.get('query', '') not in query or rule.get('path', '') not in path:
                continue
            with lock:
                used = state['used'].get(index, 0)
                if 'times' in rule and used >= rule['times']:
                    continue
                state['used'][index] = used + 1
            return rule
        return None

    def route(self):
        length = int(self.headers.get('Content-Length') or 0)
        body = self.rfile.read(length) if length else b''
        with lock:
            state['running'] += 1
            begin = state['running']
            # Logged as it arrives, before the answer: once a client has its answer, the
            # request is in the log.
            entry = {'method': self.command, 'path': self.path,
                     'headers': [[k, v] for k, v in self.headers.raw_items()],
                     'size': len(body), 'begin': begin}
            if len(body) <= 65536:
                entry['body'] = body.decode('utf-8', 'replace')
            with open(log_path, 'a') as f:
                f.write(json.dumps(entry) + '\n')
        self.counted = True
        try:
            self.answer(body)
        finally:
            self.uncount()

    def uncount(self):
        # A request stops counting as running before the last bytes of its answer leave, so
        # that a client which has its answer never finds it still counted.
        if getattr(self, 'counted', False):
            self.counted = False
            with lock:
                state['running'] -= 1

    def send(self, status, body, headers=()):
        # Only the headers given: a scripted "Date" (or none) is the only one.
        self.send_response_only(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header('Content-Length', str(len(body)))
        self.uncount()
        self.end_headers()
        self.wfile.write(body)

    def answer(self, body):
        rule = self.find_rule()
        if rule is None:
            return self.forward(body) if upstream else self.succeed()
        if 'delay' in rule:
            time.sleep(rule['delay'])
        if rule.get('forward') and upstream:
            return self.forward(body)
        if rule.get('drop'):
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
            return
        headers = []
        date = rule.get('date')
        if date is None:
            headers.append(('Date', email.utils.format_datetime(
                datetime.datetime.now(datetime.timezone.utc), usegmt=True)))
        elif date.startswith('ahead:'):
            moment = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(
                seconds=int(date[6:]))
            headers.append(('Date', email.utils.format_datetime(moment, usegmt=True)))
        elif date != 'none':
            headers.append(('Date', date))
        if 'etag_bytes' in rule:
            return self.send(200, b'', headers + [('ETag', '"' + 'e' * (rule['etag_bytes'] - 2) + '"')])
        if 'huge' in rule:
            filler = b'<Error><Code>SlowDown</Code><Message>' + b'x' * rule['huge'] + b'</Message></Error>'
            return self.send(rule.get('status', 503), filler, headers)
        if 'nested' in rule:
            depth = rule['nested']
            document = b'<Error>' + b'<a>' * depth + b'</a>' * depth + b'<Code>SlowDown</Code></Error>'
            return self.send(rule.get('status', 503), document, headers)
        if 'body' in rule:
            return self.send(rule.get('status', 503), rule['body'].encode(), headers)
        return self.send(rule.get('status', 503), error_document(rule.get('code', 'SlowDown')),
                         headers)

    def succeed(self):
        path, _, query = self.path.partition('?')
        if self.command == 'POST' and query == 'uploads':
            document = (b'<?xml version="1.0" encoding="UTF-8"?><InitiateMultipartUploadResult>'
                        b'<Bucket>b</Bucket><Key>k</Key><UploadId>fault-upload</UploadId>'
                        b'</InitiateMultipartUploadResult>')
            return self.send(200, document)
        if self.command == 'DELETE':
            return self.send(204, b'')
        return self.send(200, b'', [('ETag', '"fault-etag"')])

    def forward(self, body):
        context = ssl.create_default_context()
        context.check_hostname = False
        context.verify_mode = ssl.CERT_NONE
        connection = http.client.HTTPSConnection('127.0.0.1', upstream, context=context,
                                                 timeout=120)
        headers = {k: v for k, v in self.headers.raw_items()}
        connection.request(self.command, self.path, body=body, headers=headers)
        reply = connection.getresponse()
        data = reply.read()
        passed = [(k, v) for k, v in reply.getheaders()
                  if k.lower() not in ('content-length', 'transfer-encoding', 'connection')]
        connection.close()
        self.send(reply.status, data, passed)


server = ThreadingHTTPServer(('127.0.0.1', 0), Handler)
server.daemon_threads = True
server.handle_error = lambda request, address: None
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
sys.stdin.read()
