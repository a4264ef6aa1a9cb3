"""SMTP server on 127.0.0.1 for the mail tests.

Listens on a free port, prints it on stdout, writes every mail it takes into the folder given
(mailNNN.eml, and mailNNN.envelope with sender and recipients), and ends when stdin closes.
Further arguments ADDRESS=MAILDIR also deliver each mail for ADDRESS into that Maildir, where
the POP3 test server finds it.
"""
import asyncio
import json
import os
import sys

from aiosmtpd.smtp import SMTP


class Capture:
    def __init__(self, folder, mailboxes):
        self.folder = folder
        self.mailboxes = mailboxes
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, "mail%03d" % self.count)
        with open(base + ".envelope", "w", encoding="utf-8") as f:
            json.dump({"from": envelope.mail_from, "to": envelope.rcpt_tos}, f)
        with open(base + ".tmp", "wb") as f:
            f.write(envelope.original_content)
        os.rename(base + ".tmp", base + ".eml")
        for rcpt in envelope.rcpt_tos:
            maildir = self.mailboxes.get(rcpt.lower())
            if maildir:
                name = "%d.capture%d_%d" % (os.getpid(), self.count, len(os.listdir(maildir + "/tmp")))
                with open(os.path.join(maildir, "tmp", name), "wb") as f:
                    f.write(envelope.original_content)
                os.rename(os.path.join(maildir, "tmp", name), os.path.join(maildir, "new", name))
        return "250 Message accepted"


async def main(folder, mailboxes):
    loop = asyncio.get_running_loop()
    handler = Capture(folder, mailboxes)
    server = await loop.create_server(
        lambda: SMTP(handler, hostname="kalvo-test"), "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await loop.run_in_executor(None, sys.stdin.read)
    server.close()


mailboxes = {}
for pair in sys.argv[2:]:
    address, _, maildir = pair.partition("=")
    mailboxes[address.lower()] = maildir
asyncio.run(main(sys.argv[1], mailboxes))
