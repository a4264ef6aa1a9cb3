"""Reads one received mail with Python's email package and writes what the tests check.

summary.txt in the output folder, one record per line, fields separated by tabs:
  header <name> <decoded value>      in the order of the mail
  date <ISO form of the Date header>
  envelope-to <address>              from the .envelope file beside the mail
  defects <count of parser defects>
  part <n> <content type> <charset> <transfer encoding> <file name>
Each leaf part's decoded bytes go to part<n>.bin; a text part's text, decoded by its charset,
to part<n>.txt (UTF-8).
"""
import email
import email.policy
import json
import os
import sys

mail_path, out = sys.argv[1], sys.argv[2]
with open(mail_path, "rb") as f:
    msg = email.message_from_bytes(f.read(), policy=email.policy.default)

lines = []
for name, value in msg.items():
    lines.append("header\t%s\t%s" % (name, str(value)))
lines.append("date\t%s" % msg["Date"].datetime.isoformat())
envelope = os.path.splitext(mail_path)[0] + ".envelope"
if os.path.exists(envelope):
    with open(envelope, encoding="utf-8") as f:
        for address in json.load(f)["to"]:
            lines.append("envelope-to\t%s" % address)
defects = len(msg.defects)
n = 0
for part in msg.walk():
    defects += len(part.defects)
    if part.is_multipart():
        continue
    n += 1
    payload = part.get_payload(decode=True)
    with open(os.path.join(out, "part%d.bin" % n), "wb") as f:
        f.write(payload)
    if part.get_content_maintype() == "text":
        with open(os.path.join(out, "part%d.txt" % n), "w", encoding="utf-8") as f:
            f.write(part.get_content())
    lines.append("part\t%d\t%s\t%s\t%s\t%s" % (
        n, part.get_content_type(), part.get_content_charset() or "",
        part.get("Content-Transfer-Encoding", ""), part.get_filename() or ""))
lines.append("defects\t%d" % defects)
with open(os.path.join(out, "summary.txt"), "w", encoding="utf-8") as f:
    f.write("\n".join(lines) + "\n")
