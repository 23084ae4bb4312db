"""The request's form that docs/server.md gives is the one the server takes: its worked examples' tokens are what the
recipe makes of them, and the same recipe, with the host, time and tokens of a server of the test's own, is answered.
The digests are Python's own, so that the page is checked against the server and not the server against itself.

Usage: request_form_test.py FOLDER-OF-THE-PROGRAMS"""
import hashlib
import json
import re
import socket
import ssl
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

PAGE = Path(__file__).resolve().parents[2] / "docs" / "server.md"
PROGRAMS = Path(sys.argv.pop(1))


def md5(text):
    return hashlib.md5(text.encode()).hexdigest()


def worked_example():
    """The page's request, its head's fields by name, its body and the values that its text names."""
    page = PAGE.read_text()
    block = re.search(r"```http\n(.*?)\n```", page, re.S).group(1)
    head, body = block.split("\n\n", 1)
    lines = head.split("\n")
    fields = dict(line.split(": ", 1) for line in lines[1:])
    prose = " ".join(page.split())
    return {
        "request line": lines[0],
        "fields": fields,
        "body": body,
        "constant": re.search(r"With `token_constant` `([^`]+)`", prose).group(1),
        "signed text": re.search(r"the signed text is `([^`]+)`", prose).group(1),
        "asset": re.search(r"for `([^`]+)` at that time and with that constant, `([0-9a-f]{32})`", prose).groups(),
    }


def api_token(host, target, body, constant, now):
    return md5(f"https://{host}{target}:{body}:{constant}:{now}")


class Page(unittest.TestCase):
    def test_the_worked_examples_tokens_are_what_the_recipe_makes(self):
        example = worked_example()
        fields = example["fields"]
        method, target, version = example["request line"].split(" ")
        self.assertEqual((method, version), ("POST", "HTTP/1.1"))
        signed = f"https://{fields['Host']}{target}:{example['body']}:{example['constant']}:{fields['X-Request-Time']}"
        self.assertEqual(example["signed text"], signed)
        self.assertEqual(fields["X-Request-Token"], md5(signed))
        self.assertEqual(int(fields["Content-Length"]), len(example["body"].encode()))
        asset_target, signature = example["asset"]
        self.assertEqual(signature, md5(f"{asset_target}:{fields['X-Request-Time']}:{example['constant']}"))


class Server(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.server = subprocess.Popen([str(PROGRAMS / "vezu-server"), "--data", cls.folder.name],
                                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                      text=True)
        line = cls.server.stdout.readline()
        if not line.startswith("Serving "):
            cls.server.kill()
            raise RuntimeError("the server did not start: " + line + cls.server.stdout.read())
        cls.deployment = json.loads(Path(cls.folder.name, "deployment.json").read_text())
        cls.tls = ssl.create_default_context(cafile=str(Path(cls.folder.name, "certificate.pem")))
        cls.tls.check_hostname = False

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait(timeout=30)
        cls.server.stdout.close()
        cls.folder.cleanup()

    def exchange(self, request, secure=True):
        """The status, head and body of the answer to the request's bytes, sent on a new connection."""
        host, port = self.deployment["api_host"].rsplit(":", 1)
        with socket.create_connection((host, int(port)), timeout=30) as plain:
            connection = self.tls.wrap_socket(plain) if secure else plain
            connection.sendall(request.encode())
            answer = b""
            while b"\r\n\r\n" not in answer or len(answer.split(b"\r\n\r\n", 1)[1]) < self.length(answer):
                more = connection.recv(65536)
                if not more:
                    break
                answer += more
        head, _, body = answer.partition(b"\r\n\r\n")
        return int(head.split(b" ")[1]), head.decode(), body

    @staticmethod
    def length(answer):
        found = re.search(rb"\r\nContent-Length: (\d+)\r\n", answer.split(b"\r\n\r\n", 1)[0] + b"\r\n")
        return int(found.group(1)) if found else 0

    def api(self, target, body="", cookie=None, now=None, token=None, secure=True):
        """The page's example request, with this server's host, this time and tokens, another target and body."""
        example = worked_example()
        fields = dict(example["fields"])
        now = str(int(time.time())) if now is None else now
        host = self.deployment["api_host"]
        fields.update({"Host": host, "X-Request-Time": now, "Content-Length": str(len(body.encode())),
                       "X-Request-Token": token or api_token(host, target, body, self.deployment["token_constant"],
                                                             now)})
        if cookie:
            fields["Cookie"] = cookie
        head = "".join(f"{name}: {value}\r\n" for name, value in fields.items())
        return self.exchange(f"POST {target} HTTP/1.1\r\n{head}\r\n{body}", secure)

    def test_a_request_in_the_pages_form_is_answered_and_its_login_sets_the_session(self):
        status, _, body = self.api("/user/register", json.dumps({"udid": "a device"}))
        self.assertEqual(status, 200, body)
        user_token = json.loads(body)["user_token"]
        login = worked_example()["body"].replace("Lq8vTz3RkW5nXc2Hb7Yd", user_token)
        status, head, body = self.api("/user/login", login)
        self.assertEqual(status, 200, body)
        cookie = re.search(r"\r\nSet-Cookie: ([^;\r]+); Path=/; Secure; HttpOnly\r\n", head + "\r\n")
        self.assertIsNotNone(cookie, head)
        name, _, session = cookie.group(1).partition("=")
        self.assertEqual(name, self.deployment["session_cookie_name"])
        self.assertTrue(session)

        self.assertEqual(self.api("/user/settings/get", cookie=cookie.group(1))[0], 200)
        refusals = [
            ({}, 401, 40100001),
            ({"token": "0" * 32}, 401, 40100002),
            ({"now": "yesterday"}, 401, 40100004),
            ({"now": str(int(time.time()) - 2 * 24 * 60 * 60)}, 401, 40100004),
        ]
        for change, status, code in refusals:
            with self.subTest(**change):
                got, _, body = self.api("/user/settings/get", cookie=None if not change else cookie.group(1),
                                        **change)
                self.assertEqual((got, json.loads(body)), (status, {"code": code}))

    def test_an_asset_is_served_for_the_pages_signature(self):
        asset_target = worked_example()["asset"][0]
        file = PROGRAMS.parent / "content" / "assets" / asset_target.split("?")[0].lstrip("/")
        host = self.deployment["asset_host"]

        def fetch(signature, now):
            return self.exchange(f"GET {asset_target} HTTP/1.1\r\nHost: {host}\r\nX-QVK-TIME: {now}\r\n"
                                 f"X-QVK-SIG: {signature}\r\n\r\n")

        now = str(int(time.time()))
        status, _, body = fetch(md5(f"{asset_target}:{now}:{self.deployment['token_constant']}"), now)
        self.assertEqual((status, body), (200, file.read_bytes()))
        self.assertEqual(fetch("0" * 32, now)[::2], (403, b""))


if __name__ == "__main__":
    unittest.main()
