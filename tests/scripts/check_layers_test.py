import subprocess
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts/check-layers"

CASES = [
    ({"game/ui/binding/A.h": "game/base/B.h", "game/features/home/A.h": "game/features/chat/B.h"}, ""),
    ({"platform/engine/core/A.h": "platform/engine/io/B.h"}, "points upward inside platform/engine"),
    ({"game/ui/scenes/A.h": "game/ui/menu/B.h"}, "points upward inside game/ui"),
    ({"game/ui/Routes.h": "game/ui/binding/B.h", "game/ui/binding/B.h": "game/ui/ToolkitViews.h"}, "points upward"),
    ({"platform/engine/scene/A.h": "platform/engine/actions/B.h", "platform/engine/actions/B.h":
      "platform/engine/scene/A.h", "game/ui/icons/A.h": "game/ui/buttons/B.h"}, ""),
    ({"game/ui/icons/A.h": "game/ui/buttons/B.h", "game/ui/buttons/B.h": "game/ui/icons/A.h"}, "cycle"),
    ({"game/ui/nowhere/A.h": "game/base/B.h"}, "game/ui/nowhere/A.h: lies in no known folder"),
    ({"game/base/A.h": "game/ui/B.h"}, "game/base/A.h:1: \"game/ui/B.h\" points upward"),
    ({"server/api/A.h": "game/model/B.h"}, "not available to server"),
    ({"game/features/battle/logic/A.h": "game/features/battle/hud/B.h"}, "depend on a view"),
    ({"game/features/a/A.h": "game/features/b/B.h", "game/features/b/B.h": "game/features/a/A.h"}, "cycle"),
    ({"game/ui/binding/A.h": "../app/B.h"}, "not a path from the root"),
]


class CheckLayers(unittest.TestCase):
    def test_reports_each_kind_of_fault(self):
        for files, expected in CASES:
            with self.subTest(files), tempfile.TemporaryDirectory() as root:
                for name, include in files.items():
                    Path(root, name).parent.mkdir(parents=True, exist_ok=True)
                    Path(root, name).write_text(f'#include "{include}"\n')
                result = subprocess.run([SCRIPT, root], capture_output=True, text=True)
                self.assertEqual(result.returncode, 1 if expected else 0)
                self.assertIn(expected, result.stderr)


unittest.main()
