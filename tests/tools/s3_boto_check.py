#!/usr/bin/env python3
"""boto3 and botocore as the reference S3 client for the S3 client's tests, on loopback only.

s3_boto_check.py <endpoint> <ca> <access key id> <secret> <bucket> <command> [arguments]

Commands, each printing one JSON line:
- store <file> <key>: uploads the file with boto3 (one PutObject up to 5,242,880 bytes, parts of
  5,242,880 bytes above, as the program does); {"etag"}.
- attempt <file> <key>: as store, but a refused upload is an answer too: {"stored", "error"}.
- objects: every object of the bucket, [{"key", "etag", "md5", "type", "size"}].
- signatures <log>: for every request of a fault peer's log (tests/tools/s3_fault_peer.py), the
  SigV4 signature botocore computes from the request as it was received, with the headers its
  "Authorization" names; [{"method", "path", "sent", "computed"}].
"""
import hashlib, json, sys
from urllib.parse import urlsplit

import boto3, boto3.exceptions, botocore.config, botocore.exceptions
from boto3.s3.transfer import TransferConfig
from botocore.auth import S3SigV4Auth
from botocore.awsrequest import AWSRequest
from botocore.credentials import Credentials

endpoint, ca, key_id, secret, bucket, command = sys.argv[1:7]
arguments = sys.argv[7:]
region = 'eu-west-2'


def client():
    config = botocore.config.Config(retries={'max_attempts': 1}, s3={'addressing_style': 'path'})
    return boto3.client('s3', endpoint_url=endpoint, verify=ca, region_name=region,
                        aws_access_key_id=key_id, aws_secret_access_key=secret, config=config)


def store(path, key):
    part = 5 * 1024 * 1024
    config = TransferConfig(multipart_threshold=part + 1, multipart_chunksize=part,
                            use_threads=False)
    s3 = client()
    s3.upload_file(path, bucket, key, Config=config)
    return {'etag': s3.head_object(Bucket=bucket, Key=key)['ETag']}


def attempt(path, key):
    try:
        store(path, key)
        return {'stored': True, 'error': ''}
    except (botocore.exceptions.ClientError, boto3.exceptions.S3UploadFailedError) as error:
        return {'stored': False, 'error': str(error)}


def objects():
    s3 = client()
    found = []
    for page in s3.get_paginator('list_objects_v2').paginate(Bucket=bucket):
        for item in page.get('Contents', []):
            got = s3.get_object(Bucket=bucket, Key=item['Key'])
            data = got['Body'].read()
            found.append({'key': item['Key'], 'etag': item['ETag'], 'size': item['Size'],
                          'md5': hashlib.md5(data).hexdigest(), 'type': got.get('ContentType')})
    return found


def signatures(log):
    checked = []
    credentials = Credentials(key_id, secret)
    with open(log) as f:
        for line in f:
            if not line.strip():
                continue
            entry = json.loads(line)
            headers = {name: value for name, value in entry['headers']}
            lowered = {name.lower(): value for name, value in headers.items()}
            authorization = lowered.get('authorization', '')
            signed = authorization.partition('SignedHeaders=')[2].partition(',')[0].split(';')
            sent = authorization.partition('Signature=')[2]
            request = AWSRequest(method=entry['method'],
                                 url='https://' + lowered.get('host', '') + entry['path'],
                                 headers={name: value for name, value in headers.items()
                                          if name.lower() in signed})
            request.context['timestamp'] = lowered.get('x-amz-date', '')
            auth = S3SigV4Auth(credentials, 's3', region)
            canonical = auth.canonical_request(request)
            computed = auth.signature(auth.string_to_sign(request, canonical), request)
            checked.append({'method': entry['method'], 'path': entry['path'], 'sent': sent,
                            'computed': computed, 'canonical': canonical})
    return checked


if command == 'store':
    print(json.dumps(store(*arguments)))
elif command == 'attempt':
    print(json.dumps(attempt(*arguments)))
elif command == 'objects':
    print(json.dumps(objects()))
elif command == 'signatures':
    print(json.dumps(signatures(*arguments)))
else:
    sys.exit('unknown command ' + command)
