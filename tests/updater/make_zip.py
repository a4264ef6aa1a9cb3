#!/usr/bin/env python3
"""Writes a zip archive for the downloader's tests.

make_zip.py OUT MEMBER...   MEMBER is NAME=SIZE (SIZE bytes), NAME=@FILE (the bytes of FILE),
NAME=zeros:SIZE (SIZE zero bytes, written in pieces), NAME=SIZE~CLAIMED (SIZE bytes whose
headers claim CLAIMED bytes) or NAME->TARGET (a symbolic link).
"""
import struct
import sys
import zipfile


def claim(out, name, size):
    """Writes size as the member's uncompressed size into its local and central headers."""
    with zipfile.ZipFile(out) as archive:
        info = archive.getinfo(name)
        at = archive.start_dir
    with open(out, "r+b") as f:
        data = bytearray(f.read())
        struct.pack_into("<I", data, info.header_offset + 22, size)
        while data[at:at + 4] == b"PK\x01\x02":
            lengths = struct.unpack_from("<HHH", data, at + 28)
            if data[at + 46:at + 46 + lengths[0]] == name.encode():
                struct.pack_into("<I", data, at + 24, size)
            at += 46 + sum(lengths)
        f.seek(0)
        f.write(data)


def main():
    out, members = sys.argv[1], sys.argv[2:]
    claims = []
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as archive:
        for member in members:
            if "->" in member:
                name, target = member.split("->", 1)
                info = zipfile.ZipInfo(name)
                info.create_system = 3
                info.external_attr = 0o120777 << 16
                archive.writestr(info, target)
                continue
            name, what = member.split("=", 1)
            if what.startswith("zeros:"):
                left = int(what[len("zeros:"):])
                with archive.open(name, "w", force_zip64=True) as f:
                    piece = bytes(1 << 20)
                    while left > 0:
                        f.write(piece[:min(left, len(piece))])
                        left -= len(piece)
            elif "~" in what:
                size, claimed = (int(x) for x in what.split("~"))
                archive.writestr(name, (b"kalvo-neu-" * (size // 10 + 1))[:size])
                claims.append((name, claimed))
            elif what.startswith("@"):
                with open(what[1:], "rb") as f:
                    archive.writestr(name, f.read())
            else:
                size = int(what)
                archive.writestr(name, (b"kalvo-neu-" * (size // 10 + 1))[:size])
    for name, claimed in claims:
        claim(out, name, claimed)


if __name__ == "__main__":
    main()
