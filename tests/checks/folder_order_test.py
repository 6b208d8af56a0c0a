#!/usr/bin/env python3
"""The folder-order check itself: it passes the project, and it fails, naming the file, the line
and the include, on a copy of the project with one include that goes up, and on small trees
that show each rule.

usage: folder_order_test.py PROJECT_ROOT
"""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import folder_order  # noqa: E402

PROJECT = None

ORDER = """# Architecture

## Folder order

| layer | folders, lowest first |
| ----- | --------------------- |
| engine | core, physics, render, render/gl |
| game | state, blocks, ui |

## The next section
| game | ui, blocks |
"""


class Tree:
    """A small project: ARCHITECTURE.md with ORDER and the given files."""

    def __init__(self, files, architecture=ORDER):
        self.root = tempfile.mkdtemp(prefix="folder_order_")
        self.write("ARCHITECTURE.md", architecture)
        for path, text in files.items():
            self.write(path, text)

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)

    def faults(self):
        return folder_order.check(self.root)

    def close(self):
        shutil.rmtree(self.root)


class ProjectTest(unittest.TestCase):
    def test_the_project_follows_its_order(self):
        self.assertEqual(folder_order.check(PROJECT), [])

    def test_one_upward_include_in_a_copy_of_the_project_is_named(self):
        copy = tempfile.mkdtemp(prefix="folder_order_project_")
        try:
            shutil.copy(os.path.join(PROJECT, "ARCHITECTURE.md"), copy)
            for layer in ("engine", "game"):
                shutil.copytree(os.path.join(PROJECT, layer), os.path.join(copy, layer))
            target = os.path.join(copy, "game", "blocks", "GridCompletion.cpp")
            with open(target, encoding="utf-8") as text:
                lines = text.read().split("\n")
            at = next(i for i, line in enumerate(lines) if line.startswith("#include"))
            lines.insert(at, '#include "game/ui/UIManager.h"')
            with open(target, "w", encoding="utf-8") as out:
                out.write("\n".join(lines))
            faults = folder_order.check(copy)
            self.assertEqual(len(faults), 1, faults)
            self.assertIn(f'game/blocks/GridCompletion.cpp:{at + 1}: #include "game/ui/UIManager.h"',
                          faults[0])
            self.assertIn("game/blocks may not include game/ui", faults[0])
        finally:
            shutil.rmtree(copy)


class RulesTest(unittest.TestCase):
    def faults_of(self, files, architecture=ORDER):
        tree = Tree(files, architecture)
        try:
            return tree.faults()
        finally:
            tree.close()

    def test_includes_of_the_same_and_lower_folders_pass(self):
        self.assertEqual(self.faults_of({
            "engine/core/A.h": "#pragma once\n",
            "engine/physics/B.cpp": '#include "engine/core/A.h"\n#include "engine/physics/B.h"\n',
            "engine/physics/B.h": "",
            "engine/render/gl/C.cpp": '#include "engine/render/D.h"\n#include <vector>\n',
            "engine/render/D.h": "",
            "game/ui/E.cpp": ('#include "game/blocks/F.h"\n#include "game/state/G.h"\n'
                              '#include "engine/render/gl/C.h"\n'),
            "game/blocks/F.h": "",
            "game/state/G.h": "",
        }), [])

    def test_each_fault_is_named_with_file_line_and_include(self):
        # (file, text, what the fault must say)
        cases = [
            ("game/blocks/Up.cpp", '// a grid piece\n  #  include "game/ui/Panel.h"\n',
             'game/blocks/Up.cpp:2: #include "game/ui/Panel.h": game/blocks may not include game/ui'),
            ("engine/render/Up.cpp", '#include <engine/render/gl/Gl.h>\n',
             "engine/render/Up.cpp:1: #include \"engine/render/gl/Gl.h\": engine/render may not "
             "include engine/render/gl"),
            ("engine/core/Up.h", '#include "game/state/Save.h"\n',
             'engine/core/Up.h:1: #include "game/state/Save.h": engine/ may not include game/'),
            ("game/state/Where.cpp", '#include "game/audio/Sound.h"\n',
             'game/state/Where.cpp:1: #include "game/audio/Sound.h": its folder is not in the'),
            ("game/audio/Sound.cpp", "",
             "game/audio/Sound.cpp: its folder is not in the folder order"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                faults = self.faults_of({path: text})
                self.assertEqual(len(faults), 1, faults)
                self.assertTrue(faults[0].startswith(expected), faults[0])

    def test_a_detail_folder_is_part_of_its_parent(self):
        files = {
            "engine/physics/detail/State.cpp": '#include "engine/physics/World.h"\n',
            "engine/physics/World.h": '#include "engine/physics/detail/State.h"\n',
            "engine/physics/detail/State.h": "",
        }
        self.assertEqual(self.faults_of(files), [])
        files["engine/core/Uses.cpp"] = '#include "engine/physics/detail/State.h"\n'
        faults = self.faults_of(files)
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("engine/core may not include engine/physics", faults[0])

    def test_two_folders_that_include_each_other_fail_whatever_the_order(self):
        files = {
            "game/state/A.cpp": '#include "game/ui/B.h"\n',
            "game/ui/B.h": '#include "game/state/A.h"\n',
        }
        swapped = ORDER.replace("| game | state, blocks, ui |", "| game | ui, blocks, state |")
        for architecture in (ORDER, swapped):
            with self.subTest(order=architecture.count("state, blocks")):
                self.assertEqual(len(self.faults_of(files, architecture)), 1)

    def test_a_missing_order_fails(self):
        faults = self.faults_of({"game/ui/A.cpp": ""}, "# Architecture\n")
        self.assertEqual(faults[0], "ARCHITECTURE.md: no folder-order row for engine/")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print(__doc__.strip().splitlines()[-1])
        sys.exit(2)
    PROJECT = sys.argv.pop(1)
    unittest.main()
