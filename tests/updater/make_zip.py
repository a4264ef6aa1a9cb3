#!/usr/bin/env python3
"""Writes a zip archive for the downloader's tests.

make_zip.py OUT MEMBER...   MEMBER is NAME=SIZE (SIZE bytes), NAME=@FILE (the bytes of FILE)
or NAME->TARGET (a symbolic link).
"""
import sys
import zipfile


def main():
    out, members = sys.argv[1], sys.argv[2:]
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
            if what.startswith("@"):
                with open(what[1:], "rb") as f:
                    archive.writestr(name, f.read())
            else:
                size = int(what)
                archive.writestr(name, (b"kalvo-neu-" * (size // 10 + 1))[:size])


if __name__ == "__main__":
    main()
