"""seed.py TARGET CONTENT CORPUS: writes well-formed first inputs for a fuzz target."""

import io
import json
import sys
import zipfile
from pathlib import Path


def response(content):
    yield b'{"code":"1001"}'
    yield b"HTTP/1.1 200 OK\nSet-Cookie: session=1; Path=/\n"
    # Text after a NUL byte, and a row nested far deeper than any reader allows, within the fuzzer's length.
    yield b'{"code":"1001"}\0garbage'
    yield b"[1]\0[2]"
    row = b'{"id":1,"x":' + b"[" * 4000 + b"]" * 4000 + b"}"
    yield b'{"user_notifications":[{"table":"hunters","revision":2,"updated":[' + row + b'],"deleted":[]}],"masters":[]}'
    for table in sorted(content.glob("masters/*.json")):
        yield json.dumps(json.loads(table.read_text())[:1], ensure_ascii=False).encode()


def room(_content):
    """An event for each code, whose payload nests tables of bytes and of ints. See platform/rooms/Protocol.cpp."""
    def table(values):
        return bytes([0x80 + len(values)]) + b"".join(bytes([key]) + value for key, value in enumerate(values))

    state = table([b"\x01", b"\x92\x01\x01"] * 7)
    pair = table([state, state])
    for code in range(128):
        for payload in (state, pair, table([pair] * 5)):
            yield b"\x94\x02\x65\x00\x81" + bytes([code]) + payload


def archive(content):
    for path in sorted(content.glob("assets/**/*.zip"), key=lambda path: path.stat().st_size)[:8]:
        yield path.read_bytes()
    for name in ("folder/", "folder/file", "../file", "folder/./../file"):
        made = io.BytesIO()
        with zipfile.ZipFile(made, "w", zipfile.ZIP_DEFLATED) as entries:
            entries.writestr(name, "text " * 20)
            entries.writestr("other", "", zipfile.ZIP_STORED)
        yield made.getvalue()


target, content_folder, corpus = sys.argv[1:]
seeds = {"response": response, "room": room, "archive": archive}[target]
for number, seed in enumerate(seeds(Path(content_folder))):
    Path(corpus, f"seed-{number}").write_bytes(seed)
