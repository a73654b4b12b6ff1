"""One lint over the source tree's Python, shell or JavaScript:

    lint_check.py pyflakes|shellcheck|eslint|picture-bytes|temp-names --root SOURCE_DIR

pyflakes3 for every *.py; shellcheck for every *.sh and every file whose
first line runs sh or bash; Debian's eslint for every *.js and *.mjs, with
the tree's .eslintrc.json; and picture-bytes, an assertion of the Python
that would print a picture's bytes (an Image's .data) when it fails; and
temp-names, a file name made up under the shared temporary folder (/tmp,
$TMPDIR, gettempdir(), or a process id in a name), which another user can
have planted as a link before we open it: tempfile's mkstemp or mkdtemp
(mktemp in shell) name it instead. Build
folders (build*/ at the top), .git and node_modules are left out. Each finding names its file (from the top of the
tree) and line. Exit status: 0 clean, 1 findings, 77 (a skip for ctest)
where the tool is not installed.
"""

import argparse
import ast
import os
import re
import shutil
import subprocess
import sys

TOOLS = {"pyflakes": "pyflakes3", "shellcheck": "shellcheck", "eslint": "eslint", "picture-bytes": None,
         "temp-names": None}
# unittest's assertions that print both sides when they fail.
PRINTING_ASSERTIONS = {"assertEqual", "assertNotEqual", "assertIn", "assertNotIn", "assertListEqual",
                       "assertSequenceEqual", "assertCountEqual", "assertMultiLineEqual", "assertTupleEqual"}
# Where Debian keeps its node modules: eslint's own, which a node not from
# Debian does not look in by itself.
DEBIAN_NODE_MODULES = "/usr/share/nodejs"
SHELL_LINE = re.compile(rb"^#!\s*(/usr/bin/env\s+)?(/bin/|/usr/bin/)?(ba)?sh\b")


def sources(root):
    """Every file of the tree, from its top, but for build folders, .git and node_modules."""
    for top, folders, files in os.walk(root):
        if top == root:
            folders[:] = [name for name in folders if not name.startswith("build")]
        folders[:] = sorted(name for name in folders if name not in (".git", "node_modules"))
        for name in sorted(files):
            yield os.path.relpath(os.path.join(top, name), root)


def is_shell(root, path):
    if path.endswith(".sh"):
        return True
    if "." in os.path.basename(path):
        return False
    with open(os.path.join(root, path), "rb") as stream:
        return bool(SHELL_LINE.match(stream.readline()))


def picture_bytes(root, paths):
    """Assertions that would print a picture's bytes when they fail: an
    Image's .data given to an assertion that prints what it compares."""
    found = []
    for path in paths:
        with open(os.path.join(root, path), encoding="utf-8") as stream:
            tree = ast.parse(stream.read(), path)
        for node in ast.walk(tree):
            if (isinstance(node, ast.Call) and isinstance(node.func, ast.Attribute)
                    and node.func.attr in PRINTING_ASSERTIONS
                    and any(isinstance(arg, ast.Attribute) and arg.attr == "data" for arg in node.args[:2])):
                found.append(f"{path}:{node.lineno}:{node.col_offset + 1}: {node.func.attr} of .data prints the "
                             "pictures' bytes when it fails: use assertSamePicture or assertPictureChanged "
                             "(tests/e2e/checking.py)")
    return found


# X's own sockets and locks (/tmp/.X11-unix/X0, /tmp/.X0-lock), which the harness only looks at.
X_FILES = "/tmp/.X"
# In shell: a path under /tmp or $TMPDIR, or a name with the shell's process id.
SHELL_TEMP_NAME = re.compile(r"""(?<![\w.])/tmp/(?!\.X)|\$\{?TMPDIR\b[^}]*\}?/|\$\$""")


def temp_root(node):
    """Whether an expression is the shared temporary folder itself: /tmp,
    $TMPDIR (from os.environ or os.getenv) or tempfile.gettempdir()."""
    if isinstance(node, ast.Constant) and isinstance(node.value, str):
        return node.value.rstrip("/") == "/tmp" or (node.value.startswith("/tmp/")
                                                   and not node.value.startswith(X_FILES))
    if isinstance(node, ast.Call) and isinstance(node.func, ast.Attribute):
        if node.func.attr in ("gettempdir", "getpid"):
            return True
        if node.func.attr in ("get", "getenv") and node.args and isinstance(node.args[0], ast.Constant):
            return node.args[0].value == "TMPDIR"
    if isinstance(node, ast.Subscript) and isinstance(node.slice, ast.Constant):
        return node.slice.value == "TMPDIR"
    return False


def temp_names(root, python, shell):
    """Names made up under the shared temporary folder: the folder (or a
    process id) joined with more, in an f-string, a + or os.path.join."""
    found = []
    for path in python:
        with open(os.path.join(root, path), encoding="utf-8") as stream:
            tree = ast.parse(stream.read(), path)
        for node in ast.walk(tree):
            if isinstance(node, ast.JoinedStr):
                parts = [value.value if isinstance(value, ast.FormattedValue) else value for value in node.values]
            elif isinstance(node, ast.BinOp) and isinstance(node.op, ast.Add):
                parts = [node.left, node.right]
            elif (isinstance(node, ast.Call) and isinstance(node.func, ast.Attribute) and node.func.attr == "join"
                  and isinstance(node.func.value, ast.Attribute) and node.func.value.attr == "path"):
                parts = node.args
            else:
                continue
            if len(parts) > 1 and any(temp_root(part) for part in parts):
                found.append(f"{path}:{node.lineno}:{node.col_offset + 1}: a name made up under the shared "
                             "temporary folder: take one from tempfile.mkstemp or a tempfile.mkdtemp folder")
    for path in shell:
        with open(os.path.join(root, path), encoding="utf-8") as stream:
            for number, line in enumerate(stream, 1):
                code = line.split("#", 1)[0] if not line.lstrip().startswith("#!") else ""
                if SHELL_TEMP_NAME.search(code):
                    found.append(f"{path}:{number}: a name made up under the shared temporary folder: "
                                 "take one from mktemp or a mktemp -d folder")
    return found


def command_for(tool, root):
    """The files tool checks, and the command that checks them."""
    files = list(sources(root))
    if tool == "pyflakes":
        return [path for path in files if path.endswith(".py")], ["pyflakes3"]
    if tool == "shellcheck":
        # Each script's own folder for what it sources by a fixed path.
        return [path for path in files if is_shell(root, path)], ["shellcheck", "-x", "-P", "SCRIPTDIR", "-f", "gcc"]
    return ([path for path in files if path.endswith((".js", ".mjs"))],
            ["eslint", "--no-eslintrc", "-c", ".eslintrc.json", "-f", "unix"])


def main():
    parser = argparse.ArgumentParser(description="Lint over the source tree")
    parser.add_argument("tool", choices=sorted(TOOLS))
    parser.add_argument("--root", required=True)
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    if args.tool == "picture-bytes":
        paths = [path for path in sources(root) if path.endswith(".py")]
        found = picture_bytes(root, paths)
        print("\n".join(found) if found else f"picture-bytes: no assertion prints a picture in {len(paths)} files")
        return 1 if found else 0
    if args.tool == "temp-names":
        files = list(sources(root))
        python = [path for path in files if path.endswith(".py")]
        shell = [path for path in files if is_shell(root, path)]
        found = temp_names(root, python, shell)
        print("\n".join(found) if found else
              f"temp-names: no name made up under the temporary folder in {len(python) + len(shell)} files")
        return 1 if found else 0
    if shutil.which(TOOLS[args.tool]) is None:
        print(f"skipped: {TOOLS[args.tool]} is not installed")
        return 77
    files, command = command_for(args.tool, root)
    if not files:
        print(f"{args.tool}: no files to check under {root}")
        return 1
    env = dict(os.environ)
    if args.tool == "eslint" and os.path.isdir(DEBIAN_NODE_MODULES):
        env["NODE_PATH"] = os.pathsep.join(filter(None, [DEBIAN_NODE_MODULES, env.get("NODE_PATH")]))
    result = subprocess.run([*command, *files], cwd=root, env=env, capture_output=True, text=True,
                            stdin=subprocess.DEVNULL, timeout=300)
    found = (result.stdout + result.stderr).replace(root + os.sep, "").strip()
    if result.returncode != 0 or found:
        print(f"{args.tool} found this in {len(files)} files (each line: file:line:column: what):\n{found}")
        print(f"status {result.returncode}; mend the code, or where a finding is wrong, say why beside the line")
        return 1
    print(f"{args.tool}: {len(files)} files clean: {' '.join(files)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
