"""SMTP server on 127.0.0.1 for the mail tests.

Listens on a free port, prints it on stdout, writes every mail it takes into the folder given
(mailNNN.eml, and mailNNN.envelope with sender and recipients), and ends when stdin closes.
Further arguments ADDRESS=MAILDIR also deliver each mail for ADDRESS into that Maildir, where
the POP3 test server finds it. The argument --require-starttls makes it a server that refuses
mail until the client has switched to TLS, as many providers' servers do.
"""
import asyncio
import json
import os
import ssl
import subprocess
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


def tls_context(folder):
    key, cert = os.path.join(folder, "tls.key"), os.path.join(folder, "tls.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                    "-subj", "/CN=127.0.0.1", "-keyout", key, "-out", cert],
                   check=True, capture_output=True)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    return context


async def main(folder, mailboxes, require_starttls):
    loop = asyncio.get_running_loop()
    handler = Capture(folder, mailboxes)
    options = {}
    if require_starttls:
        options = {"tls_context": tls_context(folder), "require_starttls": True}
    server = await loop.create_server(
        lambda: SMTP(handler, hostname="kalvo-test", **options), "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await loop.run_in_executor(None, sys.stdin.read)
    server.close()


mailboxes = {}
require_starttls = False
for pair in sys.argv[2:]:
    if pair == "--require-starttls":
        require_starttls = True
        continue
    address, _, maildir = pair.partition("=")
    mailboxes[address.lower()] = maildir
asyncio.run(main(sys.argv[1], mailboxes, require_starttls))
