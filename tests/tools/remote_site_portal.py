#!/usr/bin/env python3
"""A remote-site portal for the client's tests, on loopback over TLS.

remote_site_portal.py [--listen ADDRESS:PORT] <scenario.json> <log> <certificate> <key>

Listens on ADDRESS:PORT (127.0.0.1 and a free port without --listen), prints its port and
serves until its standard input closes. The scenario file is read again
for every request, so a test may change it between steps. Members: "accounts" (email to
{"password", "id", "two_factor_status", "secret"}), "sites", "devices" (site id to a list of
JSON:API resources), "tasks", "details" (device id to a "reported" object), "grants" (context
"project", "tenant" or "resources" to the "data" member of the reply), "device_keys" (the
"meta" of the connection-data reply), "file_targets", "signing_key" ({"access_key_id",
"secret_access_key"}: "/file_uploads/sign" answers the SigV4 signature of "to_sign" under it,
the key derived from the date stamp, region and service of its scope line), "rotate" (a new token on every reply) and
"overrides": a list of {"method", "path" (start of the path), "status", "body" (JSON),
"raw" (text), "delay", "silence", "cut", "huge", "devices", "times", "after" (so many matching
requests pass untouched first)} applied to the first matching request. Every request is logged as one JSON line: method, raw path and query, the
headers in order with their case, the body and the TLS server name; a client that closes its
connection while a delayed or silent answer waits is logged as {"closed": path}.
"""
import base64, hashlib, hmac, json, os, select, socket, ssl, struct, sys, threading, time, urllib.parse
from http.server import ThreadingHTTPServer, BaseHTTPRequestHandler

arguments = sys.argv[1:]
listen = ('127.0.0.1', 0)
if arguments[:1] == ['--listen']:
    address, _, port = arguments[1].rpartition(':')
    listen = (address, int(port))
    arguments = arguments[2:]
scenario_path, log_path, cert, key = arguments[:4]
lock = threading.Lock()
state = {'token': None, 'issued': 0, 'pending_2fa': None, 'user': None, 'used': {}}


def load():
    with open(scenario_path) as f:
        return json.load(f)


def record(entry):
    with lock:
        with open(log_path, 'a') as f:
            f.write(json.dumps(entry) + '\n')


def totp(secret, counter):
    raw = base64.b32decode(secret.upper() + '=' * (-len(secret) % 8))
    digest = hmac.new(raw, struct.pack('>Q', counter), hashlib.sha1).digest()
    offset = digest[-1] & 0x0F
    code = (struct.unpack('>I', digest[offset:offset + 4])[0] & 0x7FFFFFFF) % 1000000
    return '%06d' % code


def code_ok(secret, code):
    now = int(time.time()) // 30
    return any(hmac.compare_digest(totp(secret, now + step), code) for step in (-1, 0, 1))


def errors(*details):
    return {'errors': [{'status': '422', 'detail': d} for d in details]}


def new_token():
    with lock:
        state['issued'] += 1
        state['token'] = 'tok-%d-%s' % (state['issued'], os.urandom(6).hex())
        return state['token']


class Handler(BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'

    def log_message(self, *args):
        pass

    def setup(self):
        super().setup()
        # Headers and body go out as separate writes: without this each answer would wait for
        # the client's delayed acknowledgement.
        self.connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    def send(self, code, document=None, raw=None, ctype='application/vnd.api+json'):
        body = raw if raw is not None else json.dumps(document).encode()
        self.send_response(code)
        self.send_header('Content-Type', ctype)
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        self.route()

    def do_POST(self):
        self.route()

    def route(self):
        length = int(self.headers.get('Content-Length') or 0)
        body = self.rfile.read(length) if length else b''
        record({'method': self.command, 'path': self.path,
                'headers': [[k, v] for k, v in self.headers.raw_items()],
                'body': body.decode('utf-8', 'replace'),
                'server_name': getattr(self.connection, 'sni', None)})
        scenario = load()
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qsl(url.query, keep_blank_values=True)
        override = self.find_override(scenario, url.path)
        if override is not None and self.apply(override):
            return
        if url.path in ('/authenticate', '/two_factor_authenticate'):
            return self.login(scenario, url.path, body)
        if self.headers.get('Authorization') != 'Bearer %s' % state['token'] or not state['token']:
            return self.send(401, errors('Not authorized'))
        meta = {'token': new_token()} if scenario.get('rotate') else {}
        document = self.answer(scenario, url.path, query, body)
        if document is None:
            return self.send(404, errors('Not found'))
        if meta:
            document.setdefault('meta', {}).update(meta)
        self.send(200, document)

    def find_override(self, scenario, path):
        for override in scenario.get('overrides', []):
            if override.get('method', self.command) != self.command:
                continue
            if not path.startswith(override.get('path', '')):
                continue
            name = json.dumps(override, sort_keys=True)
            with lock:
                used = state['used'].get(name, 0)
                skipped = override.get('after', 0)
                if 'times' in override and used >= skipped + override['times']:
                    continue
                state['used'][name] = used + 1
                if used < skipped:
                    continue
            return override
        return None

    def closed_within(self, seconds):
        """Waits, and answers True (logging {"closed": path}) when the client closes first."""
        deadline = time.monotonic() + seconds
        while True:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                return False
            if not self.connection.pending():
                readable, _, _ = select.select([self.connection], [], [], remaining)
                if not readable:
                    return False
            try:
                data = self.connection.recv(1)
            except (OSError, ValueError):
                data = b''
            if not data:
                record({'closed': self.path})
                self.close_connection = True
                return True

    def apply(self, override):
        if 'delay' in override and self.closed_within(override['delay']):
            return True
        if override.get('silence'):
            self.closed_within(3600)
            return True
        if override.get('cut'):
            self.wfile.write(b'HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n{"data"')
            self.wfile.flush()
            self.connection.shutdown(2)
            self.close_connection = True
            return True
        if override.get('huge'):
            filler = b'{"data": [' + b'0,' * (override['huge'] // 2) + b'0]}'
            self.send(200, raw=filler)
            return True
        if 'devices' in override:
            count = override['devices']
            items = ','.join('{"id":"d%d","type":"logicalDevices","attributes":{"name":"Device %d",'
                             '"model":"MUV 80","serialNumber":"S%d","manufacturerName":"Selvane",'
                             '"online":true}}' % (i, i, i) for i in range(count))
            self.send(200, raw=('{"data":[' + items + ']}').encode())
            return True
        if 'raw' in override:
            self.send(override.get('status', 200), raw=override['raw'].encode(), ctype='text/html')
            return True
        if 'status' in override or 'body' in override:
            self.send(override.get('status', 200), override.get('body', {}))
            return True
        return False

    def login(self, scenario, path, body):
        try:
            request = json.loads(body)
        except ValueError:
            return self.send(400, errors('Bad request'))
        if path == '/authenticate':
            account = scenario.get('accounts', {}).get(request.get('email'))
            if not account or account.get('password') != request.get('password'):
                return self.send(401, errors('Invalid email or password'))
            status = account.get('two_factor_status', '')
            with lock:
                state['pending_2fa'] = account if status == 'active' else None
                state['user'] = None if status in ('active', 'needs_setup') else account['id']
            meta = {'token': new_token()}
            if status:
                meta['two_factor_status'] = status
            return self.send(200, {'meta': meta})
        account = state['pending_2fa']
        if (not account or self.headers.get('Authorization') != 'Bearer %s' % state['token']
                or not code_ok(account['secret'], str(request.get('one_time_password')))):
            return self.send(422, errors('Invalid one-time password'))
        with lock:
            state['user'] = account['id']
        self.send(200, {'meta': {'token': new_token()}})

    def answer(self, scenario, path, query, body):
        parts = path.split('/')
        if path == '/users/current':
            return {'data': {'id': state['user'], 'type': 'users'}} if state['user'] else None
        if len(parts) == 4 and parts[1] == 'users' and parts[3] == 'projects':
            return {'data': scenario.get('sites', [])}
        if len(parts) == 4 and parts[1] == 'projects':
            site = urllib.parse.unquote(parts[2])
            if parts[3] == 'logical_devices':
                return {'data': scenario.get('devices', {}).get(site, [])}
            if parts[3] == 'tasks':
                return {'data': scenario.get('tasks', {}).get(site, [])}
        if path == '/logical_devices/connection_data':
            return {'meta': scenario.get('device_keys', {})}
        if path == '/file_uploads/sign':
            signing = scenario.get('signing_key')
            if not signing:
                return {'data': {'type': 'signatures', 'attributes': {
                    'signature': 'fixed-signature', 'accessKeyId': 'fixed-access-key'}}}
            to_sign = dict(query).get('to_sign', '')
            lines = to_sign.split('\n')
            scope = lines[2].split('/') if len(lines) == 4 else ['', '', '', '']
            key = ('AWS4' + signing['secret_access_key']).encode()
            for item in scope[:3] + ['aws4_request']:
                key = hmac.new(key, item.encode(), hashlib.sha256).digest()
            signature = hmac.new(key, to_sign.encode(), hashlib.sha256).hexdigest()
            return {'data': {'type': 'signatures', 'attributes': {
                'signature': signature, 'accessKeyId': signing['access_key_id']}}}
        if path == '/permissions/get_cumulated':
            items = dict(query)
            context = items.get('context', 'resources')
            return {'data': scenario.get('grants', {}).get(context, {})}
        if len(parts) >= 3 and parts[1] == 'logical_devices':
            device = urllib.parse.unquote(parts[2])
            if len(parts) == 3:
                details = scenario.get('details', {}).get(device)
                if details is None:
                    return None
                return {'data': {'id': device, 'attributes': {'reported': details}}}
            if parts[3:] == ['file_uploads']:
                return {'data': {'attributes': {'files': scenario.get('file_targets', [])}}}
            if parts[3:] == ['file_uploads', 'transfer']:
                return {}
        return None


server = ThreadingHTTPServer(listen, Handler)
server.daemon_threads = True
# Clients that abort or refuse the certificate are part of the tests.
server.handle_error = lambda request, address: None
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)


def remember_name(sock, name, ctx):
    sock.sni = name


context.sni_callback = remember_name
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
sys.stdin.read()
os._exit(0)
