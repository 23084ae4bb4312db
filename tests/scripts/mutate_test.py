import importlib.machinery
import importlib.util
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
loader = importlib.machinery.SourceFileLoader("mutate", str(ROOT / "tools/mutate/run"))
mutate = importlib.util.module_from_spec(importlib.util.spec_from_loader("mutate", loader))
loader.exec_module(mutate)

SOURCE = """void pay(int price)
{
    require(price > 0);
    take(price);
}

void refund(int price)
{

    require(price > 0);
    give(price);
}
"""


def fault(pattern, replacement):
    return mutate.Fault("list", 1, "file", pattern, replacement)


class Planting(unittest.TestCase):
    def test_plants_where_the_text_names_one_line_or_refuses(self):
        cases = [
            ("take(price);", "", "void pay(int price)\n{\n    require(price > 0);\n}\n"),
            ("take(price);", "take(0);", "    take(0);\n"),
            # The lines before it pick one of two alike lines; a blank line between does not break the run.
            ("void refund( ⏎ { ⏎ require(price > 0);", "require(price >= 0);", "{\n\n    require(price >= 0);\n"),
            ("require(price > 0);", "", "names 2 lines"),
            ("void nothing( ⏎ require(price > 0);", "", "names 0 lines"),
            ("take(price);", "take(price);", "its replacement is its text"),
            ("price", "price", "names"),
        ]
        for pattern, replacement, expected in cases:
            with self.subTest(pattern=pattern, replacement=replacement):
                try:
                    result = mutate.planted(SOURCE, fault(pattern, replacement))
                except ValueError as why:
                    result = str(why)
                self.assertIn(expected, result)

    def test_a_list_refuses_an_empty_text_and_a_heading_that_names_programs(self):
        cases = [
            ("[tools/mutate/run]\n => x\n", "names nothing"),
            ("[tools/mutate/run]\nSHARDS = 3 ⏎  => x\n", "names nothing"),
            ("[tools/mutate/run] test_server_api\nSHARDS = 3 => SHARDS = 1\n", "its programs come from the build"),
            ("[no/such/file.cpp]\nx => y\n", "is no file of the checkout"),
            ("x => y\n", "expected [FILE]"),
        ]
        for text, expected in cases:
            with self.subTest(text=text), tempfile.NamedTemporaryFile("w", suffix=".list") as listed:
                listed.write(text)
                listed.flush()
                with self.assertRaises(SystemExit) as stop:
                    mutate.read_list(Path(listed.name))
                self.assertIn(expected, str(stop.exception))

    def test_names_the_test_that_failed_or_was_running_when_the_program_died(self):
        failed = "[ RUN      ] A.B\n[       OK ] A.B\n[ RUN      ] A.C\nx.cpp:3: Failure\n[  FAILED  ] A.C (1 ms)\n"
        crashed = "[ RUN      ] A.B\n[       OK ] A.B\n[ RUN      ] A.D\nSegmentation fault\n"
        self.assertEqual(mutate.failing_test(failed), "A.C")
        self.assertEqual(mutate.failing_test(crashed), "A.D")
        self.assertIsNone(mutate.failing_test("[ RUN      ] A.B\n[       OK ] A.B\n"))
        case = "[ RUN      ] T/A.B/1\n[  FAILED  ] T/A.B/1, where GetParam() = 4-byte object <01-00 00-00> (2 ms)\n"
        self.assertEqual(mutate.failing_test(case), "T/A.B/1")

    def test_a_program_that_dies_mid_letter_is_still_told_by_its_test(self):
        with tempfile.TemporaryDirectory() as build:
            program = Path(build) / "bin" / "test_dies"
            program.parent.mkdir()
            program.write_bytes(b"#!/bin/sh\nprintf '[ RUN      ] A.B\\n\\343\\201'\nexit 1\n")
            program.chmod(0o755)
            self.assertEqual(mutate.run_shards(Path(build), "test_dies", [0]), (0, "A.B"))

    def test_every_fault_of_the_project_names_one_line(self):
        faults = mutate.read_list(ROOT / "tools/mutate/server.list")
        stale = []
        for each in faults:
            try:
                mutate.planted((ROOT / each.source).read_text(), each)
            except ValueError as why:
                stale.append(f"{each.where}: {each.describe()}: {why}")
        self.assertEqual(stale, [])


if __name__ == "__main__":
    unittest.main()
