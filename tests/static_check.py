#!/usr/bin/env python3
"""Static analysis of the C++ files one build compiles, with that build's compile commands.

    static_check.py clang-tidy|cppcheck --build DIR --root ROOT --folders FOLDER... [--skip FILE...]

Analyses every file of DIR/compile_commands.json that lies in one of the
folders (relative to ROOT), with the flags that build compiles it with, and
the cross compiler's own headers: mingw-w64's C++ library, Emscripten's
sysroot. A .cpp file in those folders that the build does not compile would go
unanalysed, so it fails the check, unless --skip names it (another build
analyses it) or its head says it is generated. Exits 1 on any finding,
77 where the tool is missing.
"""

import argparse
import concurrent.futures
import json
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "lib"))
import children  # noqa: E402

SKIPPED = 77
GENERATED = "Generated: do not edit"


def command_of(entry):
    return entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])


def compile_database(build):
    path = os.path.join(build, "compile_commands.json")
    try:
        with open(path, encoding="utf-8") as stream:
            return json.load(stream)
    except OSError as error:
        sys.exit(f"static_check: {error.strerror}: {path} (configure the build first)")


def generated(path):
    with open(path, encoding="utf-8", errors="replace") as stream:
        return GENERATED in stream.readline() + stream.readline()


def inside(path, root, folders):
    relative = os.path.relpath(path, root)
    return any(relative == folder or relative.startswith(folder.rstrip("/") + "/") for folder in folders)


def tree_sources(root, folders):
    """The .cpp files in the folders, build folders aside."""
    found = set()
    for folder in folders:
        for directory, subdirectories, files in os.walk(os.path.join(root, folder)):
            subdirectories[:] = [name for name in subdirectories if not name.startswith(("build", "."))]
            found.update(os.path.realpath(os.path.join(directory, name)) for name in files if name.endswith(".cpp"))
    return found


def cross_flags(compiler):
    """What clang needs to parse as the cross compiler does; nothing for the host's."""
    name = os.path.basename(compiler)
    if name.startswith(("em++", "emcc")):
        flags = shlex.split(subprocess.run([compiler, "--cflags"], capture_output=True, text=True, check=True).stdout)
        kept = []
        skip_next = False
        for flag in flags:
            if skip_next:
                skip_next = False
            elif flag == "-mllvm":  # the code generator's options: nothing to the front end
                skip_next = True
            elif not flag.startswith("-Werror"):
                kept.append(flag)
        return kept + ["-D__EMSCRIPTEN__"]
    target = subprocess.run([compiler, "-dumpmachine"], capture_output=True, text=True, check=True).stdout.strip()
    host = subprocess.run(["c++", "-dumpmachine"], capture_output=True, text=True, check=False).stdout.strip()
    if not target or target == host:
        return []
    # clang finds a mingw-w64 target's C headers, not the C++ library of gcc's
    # own variant (12-posix): take gcc's list.
    listing = subprocess.run([compiler, "-E", "-x", "c++", "-v", os.devnull], capture_output=True, text=True, check=True).stderr
    dirs = []
    within = False
    for line in listing.splitlines():
        if line.startswith("#include <...>"):
            within = True
        elif line.startswith("End of search list"):
            within = False
        elif within and "/c++" in line:
            dirs.append(line.strip())
    return [f"--target={target}"] + [flag for directory in dirs for flag in ("-isystem", directory)]


def run_clang_tidy(tool, build, files, flags, jobs):
    extra = [f"--extra-arg={flag}" for flag in flags]

    def one(path):
        done = subprocess.run([tool, "-p", build, "--quiet", *extra, path], capture_output=True, text=True, check=False)
        return path, done.returncode, done.stdout

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for path, code, output in pool.map(one, files):
            if code != 0:
                failed += 1
                print(output.rstrip() or f"{path}: clang-tidy exited {code}")
    return failed


def run_cppcheck(tool, root, entries, flags, jobs):
    defines = [flag for flag in flags if flag.startswith("-D")]
    windows = any(flag.startswith("--target=") and "mingw" in flag for flag in flags)
    with tempfile.TemporaryDirectory(prefix="static-check-") as scratch:
        project = os.path.join(scratch, "compile_commands.json")
        with open(project, "w", encoding="utf-8") as stream:
            json.dump(entries, stream)
        command = [tool, f"--project={project}", "--enable=warning,style,performance,portability", "--std=c++17",
                   "--inline-suppr", "--error-exitcode=1", "--quiet", f"-j{jobs}", f"--cppcheck-build-dir={scratch}",
                   "-I", root, *defines]
        if windows:
            command.append("--platform=win64")
        return 0 if subprocess.run(command, check=False).returncode == 0 else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("tool", choices=["clang-tidy", "cppcheck"])
    parser.add_argument("--build", required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("--folders", nargs="+", required=True)
    parser.add_argument("--skip", nargs="*", default=[], help="files in the folders that another build analyses")
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)), help="by default, a job a processor")
    args = parser.parse_args()
    children.in_background()

    tool = shutil.which(args.tool) or shutil.which(f"{args.tool}-14")
    if tool is None:
        print(f"static_check: {args.tool} is not installed")
        return SKIPPED

    root = os.path.realpath(args.root)
    skipped = {os.path.realpath(os.path.join(root, path)) for path in args.skip}
    entries = {}
    for entry in compile_database(args.build):
        path = os.path.realpath(os.path.join(entry.get("directory", ""), entry["file"]))
        if inside(path, root, args.folders) and path not in skipped and not generated(path):
            entries.setdefault(path, entry)

    unanalysed = sorted(path for path in tree_sources(root, args.folders) - skipped - entries.keys() if not generated(path))
    for path in unanalysed:
        print(f"static_check: {os.path.relpath(path, root)} is not compiled by {args.build}, so nothing analyses it"
              " (a native test build analyses everything with -DORBITKA_BENCHMARKS=ON -DORBITKA_TOOLS=ON, as scripts/test"
              " configures it)")
    if not entries:
        print(f"static_check: {args.build} compiles nothing in {' '.join(args.folders)}")
        return 1

    flags = cross_flags(command_of(next(iter(entries.values())))[0])
    files = sorted(entries)
    if args.tool == "clang-tidy":
        failed = run_clang_tidy(tool, args.build, files, flags, args.jobs)
    else:
        failed = run_cppcheck(tool, root, list(entries.values()), flags, args.jobs)
    print(f"static_check: {args.tool}: {len(files)} files of {' '.join(args.folders)}, "
          f"{'findings' if failed else 'clean'}")
    return 1 if failed or unanalysed else 0


if __name__ == "__main__":
    sys.exit(main())
