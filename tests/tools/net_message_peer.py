#!/usr/bin/env python3
"""An independent decoder and encoder of the controller messages, written from the message
tables alone (python3 standard library only), that the codec's tests compare against.

  net_message_peer.py decode HEX      -> one JSON object with the header and payload fields
  net_message_peer.py encode JSON     -> the message as hex; JSON names "kind" and its fields
"""
import datetime
import json
import struct
import sys
import uuid

MAGIC = bytes.fromhex("93817f5d")
EPOCH = 1262304000


def text(data, offset, width):
    field = data[offset:offset + width]
    if len(field) < width:
        return None
    if field[-1] == 0:
        field = field[:field.index(0)]
    return field.decode("utf-8", "replace")


def fixed(value, width):
    raw = value.encode("utf-8")[:width]
    while raw:
        try:
            raw.decode("utf-8")
            break
        except UnicodeDecodeError:
            raw = raw[:-1]
    return raw + bytes(width - len(raw))


def terminated(value, width):
    raw = value.encode("utf-8")[:width - 1]
    return raw + bytes(width - len(raw))


def subject(data, offset):
    return {"type": struct.unpack_from(">H", data, offset)[0] & 0xFF,
            "serial": text(data, offset + 2, 16)}


def decode(data):
    if data[:4] != MAGIC:
        return {"error": "magic"}
    version, length, kind, tag = struct.unpack_from(">HHHH", data, 4)
    out = {"version": version, "length": length, "type": kind, "tag": tag}
    if length != len(data):
        out["error"] = "length"
        return out
    if kind == 0x01:
        out["request"], out["code"] = struct.unpack_from(">II", data, 12)
    elif kind == 0x06:
        out["on"] = data[12]
    elif kind == 0x0A:
        sub = data[12]
        out["sub"] = sub
        if sub == 0:
            out["rights"], out["key"] = struct.unpack_from(">II", data, 13)
        elif sub == 2:
            out["rights"] = struct.unpack_from(">I", data, 13)[0]
        elif sub == 1:
            if length in (45, 63):
                out["user"] = "admin"
                out["digest"] = data[13:45].hex()
                if length == 63:
                    out["subject"] = subject(data, 45)
            elif length in (73, 91):
                out["user"] = text(data, 13, 28)
                out["digest"] = data[41:73].hex()
                if length == 91:
                    out["subject"] = subject(data, 73)
        elif sub == 3:
            out["user"] = text(data, 13, 28)
            out["digest"] = data[41:73].hex()
            out["subject"] = subject(data, 73)
    elif kind == 0x0C:
        out["device"] = data[13]
        out["variant"] = data[15]
        out["serial"] = text(data, 16, 16)
        out["firmware"] = list(data[32:36])
        out["prefix"], out["http"], out["https"] = struct.unpack_from(">HHH", data, 36)
        out["revision"] = data[42] if length >= 44 else 1
        if length >= 44:
            out["initialised"] = data[43]
        if length > 61:
            out["uuid"] = str(uuid.UUID(bytes=bytes(data[44:60])))
            out["value"] = struct.unpack_from(">H", data, 60)[0]
            entries = []
            if version == 1:
                count, first = struct.unpack_from(">HH", data, 62)
                out["time"] = struct.unpack_from(">I", data, 66)[0] + EPOCH
                out["text"] = text(data, 70, 128)
                for i in range(count):
                    entries.append(list(struct.unpack_from(">BBI", data, first + 6 * i)))
            else:
                has_time = length >= 66 and (length - 66) % 6 == 0
                end = length - (4 if has_time else 0)
                for offset in range(62, end - 5, 6):
                    entries.append(list(struct.unpack_from(">BBI", data, offset)))
                if has_time:
                    out["time"] = struct.unpack_from(">I", data, length - 4)[0] + EPOCH
            out["entries"] = entries
    elif kind in (0x04, 0x0F):
        out["device"], out["variant"] = data[12], data[13]
        out["serial"] = text(data, 14, 16)
        out["firmware"] = list(data[30:34])
        out["revision"] = data[34]
        if kind == 0x04:
            out["port"] = struct.unpack_from(">H", data, 35)[0]
            if length == 53:
                out["name"] = text(data, 37, 16)
    elif kind == 0x10:
        out["operation"], count = data[12], data[13]
        out["names"] = [[text(data, 14 + 48 * i, 32), text(data, 46 + 48 * i, 16)]
                        for i in range(count)]
    elif kind == 0x21:
        decode_status(data, out)
    elif kind == 0x23:
        out["clock"] = list(data[12:19])
    elif kind == 0x34:
        count, out["more"] = data[12], data[13]
        out["uuids"] = [str(uuid.UUID(bytes=bytes(data[14 + 16 * i:30 + 16 * i])))
                        for i in range(count)]
    elif kind == 0x26:
        decode_trigger(data, out)
    elif kind == 0x3E:
        out["operation"], out["present"] = data[12], data[13]
        out["user"] = text(data, 14, 28)
        if length == 106:
            out["new"] = text(data, 42, 28)
            out["rights"] = struct.unpack_from(">I", data, 70)[0]
            out["digest"] = data[74:106].hex()
    return out


def decode_status(data, out):
    (out["flags"], out["second"], out["value1"], out["byte1"], out["byte2"], out["utc"],
     out["clock"], out["gateway"], out["sntp_word"], out["sntp"], out["interval"], out["dns1"],
     out["dns2"]) = struct.unpack_from(">IIQBBhqIIIIII", data, 12)
    out["uuid"] = str(uuid.UUID(bytes=bytes(data[64:80])))
    out["text"] = text(data, 80, 128)
    out["third"], out["value2"], out["guest"], out["settings"] = struct.unpack_from(
        ">IQII", data, 208)
    out["log"], n, m, out["test"] = data[228], data[229], data[230], data[231]
    out["devices"] = [list(data[232 + 2 * i:234 + 2 * i]) for i in range(n)]
    accounts = []
    for i in range(m):
        offset = 232 + 2 * n + 32 * i
        accounts.append([text(data, offset, 28),
                         struct.unpack_from("<I", data, offset + 28)[0]])
    out["accounts"] = accounts


def decode_trigger(data, out):
    out["uuid"] = str(uuid.UUID(bytes=bytes(data[12:28])))
    out["value"], out["returned"], word = struct.unpack_from(">IiI", data, 28)
    out["flag"] = word >> 31
    variables = []
    for i in range(word & 0xFF):
        kind, value, extra = struct.unpack_from(">iiI", data, 40 + 12 * i)
        if kind == 2:
            variables.append([kind, data[value:value + extra].decode("utf-8", "replace")])
        else:
            variables.append([kind, value, extra])
    out["variables"] = variables


def header(kind, length, version=0):
    return MAGIC + struct.pack(">HHHH", version, length, kind, 0)


def encode(spec):
    kind = spec["kind"]
    if kind == "login":
        body = b"\x01"
        if "user" in spec:
            body += fixed(spec["user"], 28)
        body += bytes.fromhex(spec["digest"])
        if "subject" in spec:
            body += struct.pack(">H", spec["subject"]["type"])
            body += terminated(spec["subject"]["serial"], 16)
        return header(0x0A, 12 + len(body)) + body
    if kind == "info":
        body = struct.pack(">HH", spec["device"], spec["variant"])
        body += terminated(spec["serial"], 16) + bytes(spec["firmware"])
        body += struct.pack(">HHH", spec["prefix"], spec["http"], spec["https"])
        body += bytes([spec["revision"], spec["initialised"]])
        wire_time = max(0, spec["time"] - EPOCH)
        entries = b"".join(struct.pack(">BBI", *e) for e in spec["entries"])
        body += uuid.UUID(spec["uuid"]).bytes + struct.pack(">H", spec["value"])
        if spec["version"] == 1:
            body += struct.pack(">HHI", len(spec["entries"]), 198, wire_time)
            body += fixed(spec["text"], 128) + entries
        else:
            body += entries + struct.pack(">I", wire_time)
        return header(0x0C, 12 + len(body), spec["version"]) + body
    if kind == "status":
        devices = spec.get("devices", [])
        accounts = spec.get("accounts", [])
        body = struct.pack(">IIQBBhqIIIIII", spec["flags"], 0, 0, 0, 0, spec["utc"],
                           spec["clock"], 0, 0, 0, 0, 0, 0)
        body += uuid.UUID(spec["uuid"]).bytes + fixed(spec["text"], 128)
        body += struct.pack(">IQII", 0, 0, spec["guest"], 0)
        body += bytes([2, len(devices), len(accounts), 0])
        body += b"".join(bytes(d) for d in devices)
        body += b"".join(fixed(name, 28) + struct.pack("<I", rights)
                         for name, rights in accounts)
        return header(0x21, 12 + len(body)) + body
    if kind == "resources":
        uuids = spec["uuids"]
        body = bytes([len(uuids), spec["more"]]) + b"".join(uuid.UUID(u).bytes for u in uuids)
        return header(0x34, 1038) + body + bytes(1026 - len(body))
    if kind == "trigger":
        variables = spec["variables"]
        body = uuid.UUID(spec["uuid"]).bytes
        body += struct.pack(">IiI", spec["value"], spec["returned"], len(variables))
        texts = b""
        start = 40 + 12 * len(variables)
        for variable in variables:
            if variable[0] == 2:
                raw = variable[1].encode("utf-8")
                body += struct.pack(">iiI", 2, start + len(texts), len(raw))
                texts += raw
            else:
                body += struct.pack(">iiI", *variable)
        return header(0x26, 12 + len(body) + len(texts)) + body + texts
    if kind == "clock":
        moment = datetime.datetime.fromisoformat(spec["time"])
        fields = [moment.second, moment.minute, moment.hour, moment.isoweekday() % 7,
                  moment.day - 1, moment.month - 1, max(0, moment.year - 2000)]
        return header(0x23, 19) + bytes(fields)
    raise SystemExit("unknown kind " + kind)


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    if sys.argv[1] == "decode":
        print(json.dumps(decode(bytes.fromhex(sys.argv[2])), sort_keys=True))
    elif sys.argv[1] == "encode":
        print(encode(json.loads(sys.argv[2])).hex())
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main()
