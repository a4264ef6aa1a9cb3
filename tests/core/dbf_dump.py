"""Reads a dBASE table with dbfread (an independent reader) and writes what it saw as JSON."""
import json
import sys

from dbfread import DBF

table = DBF(sys.argv[1], char_decode_errors="strict", load=True)
out = {
    "encoding": table.encoding,
    "version": table.header.dbversion,
    "language_driver": table.header.language_driver,
    "numrecords": table.header.numrecords,
    "fields": [[f.name, f.type, f.length, f.decimal_count] for f in table.fields],
    "records": [list(r.values()) for r in table.records],
    "deleted": len(table.deleted),
}
with open(sys.argv[2], "w", encoding="utf-8") as f:
    json.dump(out, f, ensure_ascii=False)
