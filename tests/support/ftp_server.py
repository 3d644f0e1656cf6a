"""FTP server for the upload tests, on 127.0.0.1 and a free port.

Accounts: "olvanta" (password "secret", full rights) and "reader" (password
"reader", may only read), both at the root folder. Prints "port N" once it
listens. Writes one line per event to the --events file: "connect",
"login USER", "cmd VERB ARG" for every command received (the password of
PASS is never written) and "disconnect". A file, not the output pipe: a pipe
that nobody reads would stop the server once it is full.

Misbehaviour on request, to test how the client copes:
  --stall VERB             never answers VERB (the command is still logged)
  --hold VERB              answers VERB only once the --release file exists;
                           a VERB whose client has hung up meanwhile is not
                           carried out ("dropped VERB")
  --release FILE           the file that lets held commands go on
  --refuse "VERB=REPLY"    answers VERB with REPLY ("450 Busy") and does nothing
  --pwd-reply TEXT         answers PWD with TEXT from the --pwd-reply-from'th
                           PWD of a session on (\r and \n written as escapes)
  --endless-listing        MLSD and LIST send lines for ever
  --listing-rate N         listings trickle at about N bytes a second
  --masquerade ADDR        names ADDR in its PASV replies instead of its own
"""

import argparse
import errno
import os
import socket
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


EVENTS = None


def say(text):
    sys.stdout.write(text + "\n")
    sys.stdout.flush()


def event(text):
    if EVENTS is not None:
        EVENTS.write(text + "\n")
        EVENTS.flush()


class NoReplaceFS(AbstractedFS):
    """Refuses to rename onto an existing file, as some servers do."""

    def rename(self, src, dst):
        if os.path.exists(dst):
            raise OSError(errno.EEXIST, "File exists")
        return AbstractedFS.rename(self, src, dst)


class EndlessListing:
    """A producer of listing lines that never ends."""

    def __init__(self, machine):
        self.machine = machine
        self.count = 0

    def more(self):
        lines = []
        for _ in range(1000):
            self.count += 1
            if self.machine:
                lines.append("type=file;size=1;modify=20240101000000; f%09d.txt\r\n" % self.count)
            else:
                lines.append("-rw-r--r--   1 owner    group           1 Jan 01 00:00 f%09d.txt\r\n" % self.count)
        return "".join(lines).encode("ascii")


class Handler(FTPHandler):
    stall = set()
    hold = set()
    release = None
    refuse = {}
    pwd_reply = None
    pwd_reply_from = 1
    endless = False

    def on_connect(self):
        self.pwd_count = 0
        event("connect")

    def on_disconnect(self):
        event("disconnect")

    def on_login(self, username):
        event("login " + username)

    def pre_process_command(self, line, cmd, arg):
        event("cmd " + cmd + ("" if cmd == "PASS" or arg is None else " " + arg))
        if cmd in self.stall:
            return
        if cmd in self.hold:
            self.held(line, cmd, arg)
            return
        self.carry_out(line, cmd, arg)

    def client_hung_up(self):
        """True when the client has closed or shut down the control connection."""
        try:
            return self.socket.recv(1, socket.MSG_PEEK | socket.MSG_DONTWAIT) == b""
        except BlockingIOError:
            return False
        except OSError:
            return True

    def held(self, line, cmd, arg):
        # Polled on the server's own loop, so that other sessions go on meanwhile.
        if not self._closed and not os.path.exists(self.release):
            self.ioloop.call_later(0.02, self.held, line, cmd, arg)
            return
        if self._closed or self.client_hung_up():
            event("dropped " + cmd)
            return
        self.carry_out(line, cmd, arg)

    def carry_out(self, line, cmd, arg):
        if cmd in self.refuse:
            self.respond(self.refuse[cmd])
            return
        return FTPHandler.pre_process_command(self, line, cmd, arg)

    def ftp_PWD(self, line):
        self.pwd_count += 1
        if self.pwd_reply is not None and self.pwd_count >= self.pwd_reply_from:
            self.respond(self.pwd_reply)
            return
        return FTPHandler.ftp_PWD(self, line)

    def ftp_MLSD(self, path):
        if self.endless:
            self.push_dtp_data(EndlessListing(True), isproducer=True, cmd="MLSD")
            return path
        return FTPHandler.ftp_MLSD(self, path)

    def ftp_LIST(self, path):
        if self.endless:
            self.push_dtp_data(EndlessListing(False), isproducer=True, cmd="LIST")
            return path
        return FTPHandler.ftp_LIST(self, path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--events", help="the file that receives the event lines")
    parser.add_argument("--readonly", action="append", default=[],
                        help="a folder below the root that the full account may only read")
    parser.add_argument("--throttle", type=int, default=0, help="upload bytes per second")
    parser.add_argument("--no-replace", action="store_true")
    parser.add_argument("--no-mlsd", action="store_true")
    parser.add_argument("--stall", action="append", default=[])
    parser.add_argument("--hold", action="append", default=[])
    parser.add_argument("--release")
    parser.add_argument("--refuse", action="append", default=[])
    parser.add_argument("--pwd-reply")
    parser.add_argument("--pwd-reply-from", type=int, default=1)
    parser.add_argument("--endless-listing", action="store_true")
    parser.add_argument("--listing-rate", type=int, default=0)
    parser.add_argument("--masquerade")
    args = parser.parse_args()
    global EVENTS
    if args.events:
        EVENTS = open(args.events, "a", encoding="utf-8")

    authorizer = DummyAuthorizer()
    authorizer.add_user("olvanta", "secret", args.root, perm="elradfmwMT")
    authorizer.add_user("reader", "reader", args.root, perm="elr")
    for folder in args.readonly:
        authorizer.override_perm("olvanta", os.path.join(args.root, folder), perm="elr", recursive=True)

    Handler.authorizer = authorizer
    Handler.banner = "olvanta test server"
    Handler.permit_foreign_addresses = False
    Handler.auth_failed_timeout = 0.1
    if args.no_replace:
        Handler.abstracted_fs = NoReplaceFS
    if args.no_mlsd:
        Handler.proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items() if k != "MLSD"}
    if args.throttle > 0:
        ThrottledDTPHandler.read_limit = args.throttle
        Handler.dtp_handler = ThrottledDTPHandler
    if args.listing_rate > 0:
        ThrottledDTPHandler.write_limit = args.listing_rate
        Handler.dtp_handler = ThrottledDTPHandler
    Handler.stall = set(args.stall)
    Handler.hold = set(args.hold)
    Handler.release = args.release
    Handler.refuse = {verb: reply for verb, reply in (r.split("=", 1) for r in args.refuse)}
    if args.pwd_reply is not None:
        Handler.pwd_reply = args.pwd_reply.encode("latin-1").decode("unicode_escape")
        Handler.pwd_reply_from = args.pwd_reply_from
    Handler.endless = args.endless_listing
    if args.masquerade:
        Handler.masquerade_address = args.masquerade

    server = FTPServer(("127.0.0.1", 0), Handler)
    say("port %d" % server.address[1])
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    import logging
    logging.basicConfig(level=logging.CRITICAL)
    main()
