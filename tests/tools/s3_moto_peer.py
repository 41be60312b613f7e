#!/usr/bin/env python3
"""moto's S3 server on loopback over TLS for the S3 client's tests, checking every signature.

s3_moto_peer.py [--listen ADDRESS:PORT] [--unchecked] <certificate> <key> <ca> <bucket>...

Listens on ADDRESS:PORT (127.0.0.1 and a free port without --listen; the certificate must name
the address, as the buckets are made through it).

Starts `python3 -m moto.server` under this interpreter with INITIAL_NO_AUTH_ACTION_COUNT=3: the
first three requests (a user, its access key and a policy allowing S3) are not checked, every
later one is; with --unchecked no signature is checked at all (to see where an object lands
whatever the server's own signature rules). Then creates the buckets in eu-west-2 with that key and prints one JSON line:
{"port", "access_key_id", "secret_access_key"}. Serves until its standard input closes.
"""
import json, os, socket, subprocess, sys, time

arguments = sys.argv[1:]
address, port = '127.0.0.1', 0
if arguments[:1] == ['--listen']:
    address, _, port = arguments[1].rpartition(':')
    port = int(port)
    arguments = arguments[2:]
checked = True
if arguments[:1] == ['--unchecked']:
    checked = False
    arguments = arguments[1:]
cert, key, ca = arguments[:3]
buckets = arguments[3:]

try:
    import boto3, botocore.config
    import moto.server  # noqa: F401
except ImportError as error:
    print(json.dumps({'error': 'moto is not installed (%s)' % error}), flush=True)
    sys.exit(0)

if port == 0:
    probe = socket.socket()
    probe.bind((address, 0))
    port = probe.getsockname()[1]
    probe.close()
environment = dict(os.environ, MOTO_PORT=str(port))
if checked:
    environment['INITIAL_NO_AUTH_ACTION_COUNT'] = '3'
else:
    environment.pop('INITIAL_NO_AUTH_ACTION_COUNT', None)
server = subprocess.Popen([sys.executable, '-m', 'moto.server', '-H', address, '-p', str(port),
                           '-c', cert, '-k', key], env=environment,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
endpoint = 'https://%s:%d' % (address, port)
deadline = time.monotonic() + 60
while True:
    try:
        socket.create_connection((address, port), timeout=1).close()
        break
    except OSError:
        if time.monotonic() > deadline or server.poll() is not None:
            print(json.dumps({'error': 'moto did not start'}), flush=True)
            server.kill()
            sys.exit(0)
        time.sleep(0.1)

config = botocore.config.Config(retries={'max_attempts': 1}, s3={'addressing_style': 'path'})
iam = boto3.client('iam', endpoint_url=endpoint, verify=ca, region_name='eu-west-2',
                   aws_access_key_id='setup', aws_secret_access_key='setup', config=config)
iam.create_user(UserName='uploader')
created = iam.create_access_key(UserName='uploader')['AccessKey']
iam.put_user_policy(UserName='uploader', PolicyName='storage', PolicyDocument=json.dumps({
    'Version': '2012-10-17',
    'Statement': [{'Effect': 'Allow', 'Action': 's3:*', 'Resource': '*'}]}))
s3 = boto3.client('s3', endpoint_url=endpoint, verify=ca, region_name='eu-west-2',
                  aws_access_key_id=created['AccessKeyId'],
                  aws_secret_access_key=created['SecretAccessKey'], config=config)
for bucket in buckets:
    s3.create_bucket(Bucket=bucket,
                     CreateBucketConfiguration={'LocationConstraint': 'eu-west-2'})
print(json.dumps({'port': port, 'access_key_id': created['AccessKeyId'],
                  'secret_access_key': created['SecretAccessKey']}), flush=True)
try:
    sys.stdin.read()
finally:
    server.terminate()
    try:
        server.wait(10)
    except subprocess.TimeoutExpired:
        server.kill()
