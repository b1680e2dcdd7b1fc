#!/usr/bin/env python3
"""A stand-in for the stage's browser remote, to develop and check the page without the program.

Serves assets/remote/index.html at / with the program's Content-Security-Policy and speaks the
remote's WebSocket protocol at /ws with a small draw cycle of its own: levels with quotas, a pool
of names (with drawn thumbnails in photo mode), refusals like the stage's. Standard library only.

It prints the page's address (with the key in the fragment) as its first line on stdout and
serves until it is killed. Every command it receives, and every draw's winners, is logged as one
JSON line on stderr. SIGUSR1 drops every WebSocket at once, as a stage that went away would.
"""

import argparse
import asyncio
import base64
import hashlib
import json
import os
import random
import signal
import socket
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE = os.path.join(HERE, "..", "..", "assets", "remote", "index.html")

CSP = ("default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
       "img-src data:; connect-src 'self'")
WS_GUID = b"258EAFA5-E914-47DA-95CA-C5AB0DC85B11"
MAX_MESSAGE = 4096

NAMES = ["Ann Lowry", "Bo Tran", "Carla Mendes", "Dev Patel", "Elif Aydin", "Femi Adeyemi",
         "Grete Olsen", "Hiro Sato", "Ines Duarte", "Jonas Berg", "Kalinda Rao", "Luca Bianchi",
         "Mara Novak", "Nils Eklund", "Oona Virtanen", "Pia Schulz", "Quinn Byrne",
         "Rosa <b>Bold</b> & Co"]


# --- thumbnails -------------------------------------------------------------------------------

def png(width, height, pixel):
    """A truecolour PNG whose pixel(x, y) gives (r, g, b)."""
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y))
                    for y in range(height))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def portrait(seed):
    """A small portrait-shaped picture: a head and shoulders on a coloured ground."""
    rnd = random.Random(seed)
    ground = [rnd.randrange(60, 200) for _ in range(3)]
    skin = rnd.choice([(241, 194, 160), (198, 134, 96), (141, 85, 54), (224, 172, 105)])
    shirt = [rnd.randrange(20, 230) for _ in range(3)]
    w, h = 60, 80

    def pixel(x, y):
        if (x - 30) ** 2 + (y - 30) ** 2 < 13 ** 2:
            return skin
        if y > 50 and (x - 30) ** 2 / 26 ** 2 + (y - 82) ** 2 / 32 ** 2 < 1:
            return shirt
        shade = y * 40 // h
        return [max(0, c - shade) for c in ground]

    return "data:image/png;base64," + base64.b64encode(png(w, h, pixel)).decode()


# --- the draw --------------------------------------------------------------------------------

class Stage:
    def __init__(self, mode, levels, pool_size, key, seed, preset=None):
        self.mode = mode
        self.key = key
        self.rnd = random.Random(seed)
        self.levels = [dict(name=name, won=0, quota=quota) for name, quota in levels]
        self.level = self.levels[0]["name"]
        self.per_draw = 1
        self.per_draw_max = 6 if mode == "photo" else 10
        self.pool = [NAMES[i % len(NAMES)] + ("" if i < len(NAMES) else f" {i // len(NAMES) + 1}")
                     for i in range(pool_size)]
        if preset:
            self.pool.append(preset)
        self.preset = preset
        self.thumbs = {}
        self.state = "idle"
        self.shown = []
        self.revealed = []

    def step(self):
        return {"idle": "start", "armed": "start", "scrolling": "draw", "revealed": "clear"}[self.state]

    def thumb(self, name):
        if self.mode != "photo":
            return None
        if name not in self.thumbs:
            self.thumbs[name] = portrait(name)
        return self.thumbs[name]

    def message(self):
        return {
            "type": "state",
            "state": self.state,
            "step": self.step(),
            "caption": {"start": "Start", "draw": "Draw", "clear": "Clear Screen"}[self.step()],
            "mode": self.mode,
            "level": self.level,
            "levels": self.levels,
            "perDraw": self.per_draw,
            "perDrawMin": 1,
            "perDrawMax": self.per_draw_max,
            "pool": len(self.pool),
            "canChoose": self.state != "scrolling",
            "winners": [{"name": n, "thumb": self.thumb(n)} for n in self.revealed],
        }

    def empty_pool(self):
        return (f"No {'pictures' if self.mode == 'photo' else 'text'} were found "
                "and the lucky draw could not be continued!")

    def current_level(self):
        return next(level for level in self.levels if level["name"] == self.level)

    def press(self, step):
        """Returns (changed, refusal text or None)."""
        if step != self.step():
            return False, None
        if step == "start":
            if not self.pool:
                return False, self.empty_pool()
            level = self.current_level()
            if level["quota"] > 0 and level["won"] >= level["quota"]:
                return False, f"The quota of {level['name']} is full: {level['quota']} winners."
            self.revealed = []
            self.state = "scrolling"
            self.shown = self.rnd.sample(self.pool, min(self.per_draw, len(self.pool)))
            # Like the stage's preset winners: a chosen one takes the first place of a draw.
            if self.preset in self.pool and self.preset not in self.shown:
                self.shown[0] = self.preset
            return True, None
        if step == "draw":
            for name in self.shown:
                self.pool.remove(name)
            self.current_level()["won"] += len(self.shown)
            self.revealed, self.shown = self.shown, []
            self.state = "revealed"
            return True, None
        if not self.pool:
            self.state = "idle"
            return True, self.empty_pool()
        self.revealed = []
        self.state = "armed"
        return True, None

    def choose_level(self, name):
        if self.state == "scrolling":
            return False, "The award level cannot be changed while the draw runs."
        if not any(level["name"] == name for level in self.levels):
            return False, f"There is no award level named {name}."
        self.level = name
        return True, None

    def choose_per_draw(self, value):
        if self.state == "scrolling":
            return False, "The winners per draw cannot be changed while the draw runs."
        self.per_draw = max(1, min(self.per_draw_max, value))
        return True, None


# --- WebSocket, just enough of RFC 6455 ------------------------------------------------------

class Closed(Exception):
    pass


async def read_frame(reader):
    """Returns (opcode, payload) of one unfragmented frame from a page (always masked)."""
    first, second = await reader.readexactly(2)
    opcode = first & 0x0F
    length = second & 0x7F
    if length == 126:
        length, = struct.unpack(">H", await reader.readexactly(2))
    elif length == 127:
        length, = struct.unpack(">Q", await reader.readexactly(8))
    if not second & 0x80 or not first & 0x80 or length > MAX_MESSAGE:
        raise Closed()
    mask = await reader.readexactly(4)
    data = bytearray(await reader.readexactly(length))
    for i in range(length):
        data[i] ^= mask[i % 4]
    return opcode, bytes(data)


def frame(opcode, payload):
    n = len(payload)
    if n < 126:
        head = struct.pack(">BB", 0x80 | opcode, n)
    elif n < 65536:
        head = struct.pack(">BBH", 0x80 | opcode, 126, n)
    else:
        head = struct.pack(">BBQ", 0x80 | opcode, 127, n)
    return head + payload


class Server:
    def __init__(self, stage):
        self.stage = stage
        self.pages = set()    # writers of paired pages
        self.sockets = set()  # writers of every WebSocket, paired or not

    def log(self, **entry):
        print(json.dumps(entry), file=sys.stderr, flush=True)

    async def handle(self, reader, writer):
        try:
            request = await reader.readuntil(b"\r\n\r\n")
            lines = request.decode("latin-1").split("\r\n")
            method, path, _ = lines[0].split(" ", 2)
            headers = {}
            for line in lines[1:]:
                if ":" in line:
                    name, value = line.split(":", 1)
                    headers[name.strip().lower()] = value.strip()
            if method == "GET" and path == "/ws" and "websocket" in headers.get("upgrade", "").lower():
                await self.websocket(reader, writer, headers)
            elif method == "GET" and path in ("/", "/index.html"):
                with open(PAGE, "rb") as f:
                    body = f.read()
                self.respond(writer, "200 OK", body, "text/html; charset=utf-8")
            else:
                self.respond(writer, "404 Not Found", b"Not found\n", "text/plain")
            await writer.drain()
        except (asyncio.IncompleteReadError, ConnectionError, ValueError, Closed):
            pass
        finally:
            self.pages.discard(writer)
            self.sockets.discard(writer)
            writer.close()

    def respond(self, writer, status, body, kind):
        writer.write((f"HTTP/1.1 {status}\r\nContent-Type: {kind}\r\n"
                      f"Content-Length: {len(body)}\r\nContent-Security-Policy: {CSP}\r\n"
                      "X-Content-Type-Options: nosniff\r\nCache-Control: no-store\r\n"
                      "Connection: close\r\n\r\n").encode() + body)

    async def websocket(self, reader, writer, headers):
        accept = base64.b64encode(hashlib.sha1(headers["sec-websocket-key"].encode()
                                               + WS_GUID).digest()).decode()
        writer.write(("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                      f"Connection: Upgrade\r\nSec-WebSocket-Accept: {accept}\r\n\r\n").encode())
        paired = False
        self.sockets.add(writer)
        while True:
            opcode, payload = await read_frame(reader)
            if opcode == 0x8:
                writer.write(frame(0x8, payload[:2]))
                return
            if opcode == 0x9:
                writer.write(frame(0xA, payload))
                continue
            if opcode != 0x1:
                continue
            try:
                message = json.loads(payload)
            except ValueError:
                message = {}
            self.log(received=message)
            if not paired:
                if message.get("type") != "hello" or message.get("key") != self.stage.key:
                    self.send(writer, {"type": "denied"})
                    writer.write(frame(0x8, struct.pack(">H", 1008)))
                    await writer.drain()
                    return
                paired = True
                self.pages.add(writer)
                self.send(writer, self.stage.message())
                continue
            self.command(writer, message)
            await writer.drain()

    def drop_all(self):
        for writer in list(self.sockets):
            writer.transport.abort()
        self.log(dropped=len(self.sockets))

    def send(self, writer, message):
        writer.write(frame(0x1, json.dumps(message).encode()))

    def command(self, writer, message):
        kind = message.get("type")
        if kind == "press":
            changed, refusal = self.stage.press(message.get("step"))
        elif kind == "level":
            changed, refusal = self.stage.choose_level(str(message.get("name")))
        elif kind == "perDraw" and isinstance(message.get("value"), int):
            changed, refusal = self.stage.choose_per_draw(message["value"])
        else:
            changed, refusal = False, None
        if refusal:
            self.send(writer, {"type": "refused", "message": refusal})
        if changed and kind == "press" and self.stage.state == "revealed":
            self.log(revealed=self.stage.revealed, level=self.stage.level)
        if changed:
            state = self.stage.message()
            for page in list(self.pages):
                self.send(page, state)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def level_arg(text):
    name, _, quota = text.rpartition("=")
    if not name:
        raise argparse.ArgumentTypeError("a level is NAME=QUOTA")
    return name, int(quota)


async def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=0, help="0: a free port")
    parser.add_argument("--mode", choices=["photo", "text"], default="photo")
    parser.add_argument("--level", type=level_arg, action="append", dest="levels",
                        help="NAME=QUOTA (0: no limit); repeatable")
    parser.add_argument("--pool", type=int, default=40)
    parser.add_argument("--key", default="0123456789abcdef0123456789abcdef")
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--preset", help="a name put into the pool that the first draw reveals")
    args = parser.parse_args()
    levels = args.levels or [("First Prize", 3), ("Second Prize", 5), ("Grand Prize", 0)]
    port = args.port or free_port()
    if port == 65136:
        parser.error("65136 is the program's own port")

    server = Server(Stage(args.mode, levels, args.pool, args.key, args.seed, args.preset))
    asyncio.get_running_loop().add_signal_handler(signal.SIGUSR1, server.drop_all)
    listener = await asyncio.start_server(server.handle, "127.0.0.1", port)
    print(f"http://127.0.0.1:{port}/#k={args.key}", flush=True)
    async with listener:
        await listener.serve_forever()


if __name__ == "__main__":
    try:
        asyncio.run(main())
    except KeyboardInterrupt:
        pass
