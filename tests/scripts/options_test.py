"""A wrong option or an unreadable file gets one clear line and a non-zero exit, before anything is built or started;
and ./play builds what the README has a player run.

Usage: options_test.py FOLDER-OF-THE-PROGRAMS"""
import fcntl
import os
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

PLAY = Path(__file__).resolve().parents[2] / "play"
PROGRAMS = Path(sys.argv.pop(1))


class Options(unittest.TestCase):
    def test_each_refusal_is_one_line_and_a_failure(self):
        with tempfile.TemporaryDirectory() as folder:
            garbage = Path(folder, "garbage.json")
            garbage.write_text("not json")
            missing = str(Path(folder, "missing.json"))
            # A stranger's file for a server that may have been joined before, to be reached in plain text.
            plain = Path(folder, "plain.json")
            plain.write_text('{"api_protocol": "http://", "api_host": "localhost:8443"}')
            plain_portal = Path(folder, "plain-portal.json")
            plain_portal.write_text('{"community_protocol": "http://"}')
            game, server, drive = (str(PROGRAMS / name) for name in ("vezu", "vezu-server", "vezu-drive"))
            cases = [
                ([PLAY, "--bogus"], "unknown option"),
                ([PLAY, "--data"], "--data needs a folder"),
                ([PLAY, "--data", ""], "--data needs a folder"),
                ([PLAY, "--join"], "cannot read"),
                ([PLAY, "--join", missing], "cannot read"),
                ([PLAY, "--join", folder], "cannot read"),
                ([game, "--bogus"], "cannot use '--bogus'"),
                ([game, "--data"], "cannot use '--data'"),
                ([game, "--data", ""], "--data needs a value"),
                ([game, "--join", ""], "--join needs a value"),
                ([game, "--join", missing], "cannot be read"),
                ([game, "--join", str(garbage)], "not a JSON object"),
                ([game, "--join", str(plain)], 'api_protocol is "http://", and a server is joined over https:// only'),
                ([game, "--join", str(plain_portal)], 'community_protocol is "http://"'),
                ([game, "--data", folder, "--join", str(plain)], 'api_protocol is "http://"'),
                ([server], "usage"),
                ([server, "--data", folder, "--port", "99999"], "not a port"),
                ([drive, "--bogus", "-"], "cannot use '--bogus'"),
                ([drive, "--data", "", "-"], "cannot use '--data'"),
                ([drive, "--join", missing, "-"], "cannot be read"),
                ([drive, "--join", str(plain), "-"], 'api_protocol is "http://"'),
            ]
            # Without a display, a game that wrongly went on would stop at once, with a second line.
            environment = {key: value for key, value in os.environ.items() if key not in ("DISPLAY", "SDL_VIDEODRIVER")}
            environment.update(XDG_DATA_HOME=folder, SDL_AUDIODRIVER="dummy")
            for command, expected in cases:
                with self.subTest(command[0].name if isinstance(command[0], Path) else Path(command[0]).name,
                                  arguments=command[1:]):
                    result = subprocess.run(command, capture_output=True, text=True, env=environment, timeout=60,
                                            stdin=subprocess.DEVNULL)
                    self.assertNotEqual(result.returncode, 0)
                    lines = result.stderr.splitlines()
                    self.assertEqual(len(lines), 1, result.stderr)
                    self.assertIn(expected, lines[0])


class HeldSaveFolder(unittest.TestCase):
    def test_a_second_game_on_a_folder_stops_at_once_with_one_line(self):
        with tempfile.TemporaryDirectory() as folder, open(Path(folder, "game.lock"), "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            environment = {key: value for key, value in os.environ.items() if key not in ("DISPLAY", "SDL_VIDEODRIVER")}
            environment.update(SDL_AUDIODRIVER="dummy")
            for program, *script in (("vezu",), ("vezu-drive", "-")):
                with self.subTest(program):
                    result = subprocess.run([str(PROGRAMS / program), "--data", folder, *script], capture_output=True,
                                            text=True, env=environment, timeout=60, stdin=subprocess.DEVNULL)
                    self.assertNotEqual(result.returncode, 0)
                    self.assertEqual(result.stderr.splitlines(), [f"{program}: {folder}/: another game is using it"])


class Play(unittest.TestCase):
    def test_builds_every_program_that_the_readme_has_a_player_run(self):
        readme = (PLAY.parent / "README.md").read_text()
        built = next(line for line in PLAY.read_text().splitlines() if line.strip().startswith("ninja")).split()
        for program in re.findall(r"build/bin/([\w-]+)", readme):
            self.assertIn(program, built)


unittest.main()
