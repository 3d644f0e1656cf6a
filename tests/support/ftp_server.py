"""FTP server for the upload tests, on 127.0.0.1 and a free port.

Accounts: "olvanta" (password "secret", full rights) and "reader" (password
"reader", may only read), both at the root folder. Prints "port N" once it
listens. Writes one line per event to the --events file: "connect",
"login USER" and "cmd VERB ARG" for every command received (the password of
PASS is never written). A file, not the output pipe: a pipe that nobody reads
would stop the server once it is full.
"""

import argparse
import errno
import os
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


class Handler(FTPHandler):
    def on_connect(self):
        event("connect")

    def on_login(self, username):
        event("login " + username)

    def pre_process_command(self, line, cmd, arg):
        event("cmd " + cmd + ("" if cmd == "PASS" or arg is None else " " + arg))
        return FTPHandler.pre_process_command(self, line, cmd, arg)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--events", help="the file that receives the event lines")
    parser.add_argument("--readonly", action="append", default=[],
                        help="a folder below the root that the full account may only read")
    parser.add_argument("--throttle", type=int, default=0, help="upload bytes per second")
    parser.add_argument("--no-replace", action="store_true")
    parser.add_argument("--no-mlsd", action="store_true")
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

    server = FTPServer(("127.0.0.1", 0), Handler)
    say("port %d" % server.address[1])
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    import logging
    logging.basicConfig(level=logging.CRITICAL)
    main()
