#!/usr/bin/env python3
"""Writes property lists for the reader's table test into the folder given.

good/<name>.xml and good/<name>.bin hold the same value in both forms; bad/<name> holds
lists the reader must refuse."""
import datetime
import os
import plistlib
import struct
import sys

out = sys.argv[1]
os.makedirs(os.path.join(out, "good"), exist_ok=True)
os.makedirs(os.path.join(out, "bad"), exist_ok=True)


def nested(depth):
    value = "leaf"
    for _ in range(depth):
        value = [value]
    return value


good = {
    "scalars": {
        "small": 7,
        "negative": -42,
        "large": 2 ** 40 + 3,
        "real": 2.5,
        "yes": True,
        "no": False,
        "ascii": "Summer 2009",
        "long": "a name longer than fifteen characters",
        "unicode": "Ferien \u00e9t\u00e9 \u65e5\u672c \U0001F600",
        "empty": "",
    },
    "date": {"when": datetime.datetime(2009, 7, 14, 10, 30, 15)},
    "data": {"bytes": bytes(range(40))},
    "containers": {
        "list": list(range(20)),
        "emptyList": [],
        "emptyDict": {},
        "inner": {"names": ["one", "two"], "count": 2},
    },
    "shared": {"a": ["same"], "b": ["same"]},
    "toplist": ["x", 1, True],
    "deepEnough": nested(60),
}
for name, value in good.items():
    with open(os.path.join(out, "good", name + ".xml"), "wb") as f:
        plistlib.dump(value, f, fmt=plistlib.FMT_XML)
    with open(os.path.join(out, "good", name + ".bin"), "wb") as f:
        plistlib.dump(value, f, fmt=plistlib.FMT_BINARY)


def bad(name, content):
    with open(os.path.join(out, "bad", name), "wb") as f:
        f.write(content)


def binary(objects, top=0, offset_size=1, ref_size=1, offsets=None, count=None, table=None):
    """A binary list from raw encoded objects, with any trailer field overridden."""
    body = b"bplist00"
    positions = []
    for obj in objects:
        positions.append(len(body))
        body += obj
    if offsets is not None:
        positions = offsets
    table_offset = len(body) if table is None else table
    fmt = {1: ">B", 2: ">H", 4: ">I", 8: ">Q"}[offset_size]
    for position in positions:
        body += struct.pack(fmt, position)
    trailer = struct.pack(">6xBBQQQ", offset_size, ref_size,
                          len(objects) if count is None else count, top, table_offset)
    return body + trailer


sample = plistlib.dumps(good["containers"], fmt=plistlib.FMT_BINARY)
for cut in (1, 8, 20, len(sample) // 2, len(sample) - 1):
    bad("truncated%d.bin" % cut, sample[:-cut] if cut < len(sample) else sample[:1])
xml = plistlib.dumps(good["containers"], fmt=plistlib.FMT_XML)
bad("truncated.xml", xml[: len(xml) // 2])

# An array holding itself, and two arrays holding each other.
bad("selfCycle.bin", binary([b"\xa1\x00"]))
bad("mutualCycle.bin", binary([b"\xa1\x01", b"\xa1\x00"]))
# A dict whose value is the dict itself.
bad("dictCycle.bin", binary([b"\xd1\x01\x00", b"\x51k"]))

bad("tooDeep.bin", plistlib.dumps(nested(200), fmt=plistlib.FMT_BINARY))
bad("tooDeep.xml", plistlib.dumps(nested(200), fmt=plistlib.FMT_XML))

leaf = b"\x51a"
bad("offsetPastEnd.bin", binary([leaf], offsets=[250]))
bad("offsetInHeader.bin", binary([leaf], offsets=[2]))
bad("topPastCount.bin", binary([leaf], top=1))
bad("refPastCount.bin", binary([b"\xa1\x07", leaf]))
bad("countPastTable.bin", binary([leaf], count=1 << 40))
bad("tablePastEnd.bin", binary([leaf], table=1 << 40))
bad("zeroOffsetSize.bin", binary([leaf], offset_size=1, ref_size=0))
# Lengths that run past the objects: an array, a string, and a length object claiming 2^62.
bad("arrayPastEnd.bin", binary([b"\xaf\x13\x7f\xff"]))
bad("stringPastEnd.bin", binary([b"\x5f\x10\xf0abc"]))
bad("hugeLength.bin", binary([b"\x4f\x13" + struct.pack(">Q", 1 << 62)]))
bad("dictKeyNotText.bin", binary([b"\xd1\x01\x01", b"\x10\x05"]))
bad("unknownMarker.bin", binary([b"\x70"]))
bad("headerOnly.bin", b"bplist00")

bad("entity.xml", b"""<?xml version="1.0"?>
<!DOCTYPE plist [<!ENTITY a "aaaaaaaaaaaaaaaaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;">]>
<plist version="1.0"><string>&b;&b;&b;</string></plist>
""")
bad("externalEntity.xml", b"""<?xml version="1.0"?>
<!DOCTYPE plist [<!ENTITY x SYSTEM "file:///etc/passwd">]>
<plist version="1.0"><string>&x;</string></plist>
""")
bad("keyWithoutValue.xml", b"<plist><dict><key>a</key></dict></plist>")
bad("valueWithoutKey.xml", b"<plist><dict><string>a</string></dict></plist>")
bad("badInteger.xml", b"<plist><integer>12x</integer></plist>")
bad("badData.xml", b"<plist><data>!!!!</data></plist>")
bad("unknownElement.xml", b"<plist><thing/></plist>")
bad("twoValues.xml", b"<plist><true/><false/></plist>")
bad("notXml.xml", b"just some words")

# The helper above, undamaged, gives a sound list: the refusals come from the damage alone.
with open(os.path.join(out, "good", "handBuilt.bin"), "wb") as f:
    f.write(binary([b"\xa2\x01\x02", leaf, b"\x5f\x10\x05hello"]))
with open(os.path.join(out, "good", "handBuilt.xml"), "wb") as f:
    plistlib.dump(["a", "hello"], f, fmt=plistlib.FMT_XML)
