#!/usr/bin/env python3
"""A stand-in for one or more KiNET power supplies on UDP port 6038, written from the datagram
description alone (python3 standard library only). It answers the discover broadcast, the port
query and the device query as the supplies would; run it beside the program, for example in a
network namespace of its own.

  fake_kinet_supply.py --supply JSON [--supply JSON ...] [--mode MODE] [--log FILE]

Each --supply is a JSON object:
  "ip"          the supply's IPv4 address; it answers from it (the address must be local)
  "mac"         "00:0a:c5:00:00:01"
  "version"     protocol version word (1 or 2; default 2)
  "serial"      serial word (product code in bits 16 to 31), default 0x31000001
  "long"        true: answer with type 0x000F and a 64-bit serial word
  "description" the first text, e.g. "M:Maker D:PDS-60ca #:1234 R:A"
  "name"        the second text
  "ports"       {"1": value, ...} the port list (answer 0x000B)
  "devices"     {"port": count, ...} devices per port (answer 0x0208, 8-byte identifiers)
  "counts"      true: also answer 0x0202 (port 1, one device) and 0x0206 (count bytes)

--mode: normal (default); junk (datagrams without the magic, or of an unknown type, then the
normal answers); truncated (every answer cut short, no whole answer); silent (no answers).
Prints "ready" once listening; stops on SIGTERM. --log writes one line per datagram received
(source and hex payload).
"""
import argparse
import json
import select
import signal
import socket
import struct
import sys

PORT = 6038
MAGIC = 0x4ADC0104

DISCOVER = 0x0001
ANSWER = 0x0002
ANSWER_LONG = 0x000F
PORT_QUERY = 0x000A
PORT_LIST = 0x000B
DEVICE_QUERY_V1 = 0x0201
DEVICE_QUERY_V2 = 0x0207
PORT_VALUE = 0x0202
PORT_COUNT = 0x0206
DEVICE_LIST = 0x0208


def header(version, kind):
    return struct.pack("<IHHI", MAGIC, version, kind, 0)


def parse_mac(text):
    return bytes(int(part, 16) for part in text.split(":"))


class Supply:
    def __init__(self, spec):
        self.ip = spec["ip"]
        self.mac = parse_mac(spec.get("mac", "00:0a:c5:00:00:01"))
        self.version = int(spec.get("version", 2))
        self.serial = int(str(spec.get("serial", "0x31000001")), 0)
        self.long = bool(spec.get("long", False))
        self.description = spec.get("description", "M:Maker D:Supply #:1").encode("utf-8")
        self.name = spec.get("name", "Supply").encode("utf-8")
        self.ports = {int(k): int(v) for k, v in spec.get("ports", {}).items()}
        self.devices = {int(k): int(v) for k, v in spec.get("devices", {}).items()}
        self.counts = bool(spec.get("counts", False))
        self.socket = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.socket.bind((self.ip, PORT))

    def answer(self):
        kind = ANSWER_LONG if self.long else ANSWER
        body = socket.inet_aton(self.ip) + self.mac + struct.pack("<H", self.version)
        body += struct.pack("<Q" if self.long else "<I", self.serial)
        body += struct.pack("<I", 0)
        return header(1, kind) + body + self.description + b"\0" + self.name + b"\0"

    def port_list(self):
        data = header(1, PORT_LIST) + bytes([len(self.ports), 0, 0, 0])
        for port, value in sorted(self.ports.items()):
            data += bytes([port & 0xFF, value & 0xFF]) + bytes(6)
        return data

    def device_answers(self):
        answers = []
        records = b""
        count = 0
        for port, devices in sorted(self.devices.items()):
            for first in range(0, devices, 31):
                batch = min(31, devices - first)
                data = b"".join(struct.pack(">HIH", 0x4B4E, port * 1000 + first + i, 0)
                                for i in range(batch))
                records += bytes([port & 0xFF, 3, len(data), 0]) + data
                count += 1
        if count:
            answers.append(header(2, DEVICE_LIST) + bytes([count, 0, 0, 0]) + records)
        if self.counts:
            answers.append(header(2, PORT_VALUE) + struct.pack("<I", 0x01020304))
            answers.append(header(2, PORT_COUNT) + bytes([1, 1, 0, 0]))
        return answers


def junk():
    return [b"\x00" * 12, b"not kinet at all, only text",
            struct.pack("<IHHI", 0x12345678, 1, ANSWER, 0) + bytes(40),
            header(1, 0x7777) + bytes(20)]


def send(supply, data, target, mode):
    if mode == "silent":
        return
    if mode == "truncated":
        for cut in (13, 16, 22, 27, len(data) - 1):
            if 0 < cut < len(data):
                supply.socket.sendto(data[:cut], target)
        return
    supply.socket.sendto(data, target)


def main():
    parser = argparse.ArgumentParser(description="Fake KiNET power supplies")
    parser.add_argument("--supply", action="append", default=[])
    parser.add_argument("--mode", default="normal",
                        choices=["normal", "junk", "truncated", "silent"])
    parser.add_argument("--log")
    arguments = parser.parse_args()
    supplies = [Supply(json.loads(text)) for text in arguments.supply]
    listener = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_BROADCAST, 1)
    listener.bind(("", PORT))
    log = open(arguments.log, "a") if arguments.log else None
    running = [True]
    signal.signal(signal.SIGTERM, lambda *_: running.__setitem__(0, False))
    print("ready", flush=True)
    by_socket = {supply.socket: supply for supply in supplies}
    while running[0]:
        try:
            readable, _, _ = select.select([listener] + list(by_socket), [], [], 0.2)
        except InterruptedError:
            continue
        for sock in readable:
            data, source = sock.recvfrom(2048)
            if log:
                log.write("%s %s\n" % (source[0], data.hex()))
                log.flush()
            if len(data) < 12 or struct.unpack_from("<I", data)[0] != MAGIC:
                continue
            kind = struct.unpack_from("<H", data, 6)[0]
            if sock is listener and kind == DISCOVER:
                for supply in supplies:
                    if arguments.mode == "junk":
                        for datagram in junk():
                            supply.socket.sendto(datagram, source)
                    send(supply, supply.answer(), source, arguments.mode)
            elif sock in by_socket:
                supply = by_socket[sock]
                if kind == PORT_QUERY:
                    send(supply, supply.port_list(), source, arguments.mode)
                elif kind in (DEVICE_QUERY_V1, DEVICE_QUERY_V2):
                    for answer in supply.device_answers():
                        send(supply, answer, source, arguments.mode)
    return 0


if __name__ == "__main__":
    sys.exit(main())
