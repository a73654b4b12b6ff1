"""Child processes that end when the harness ends, however it ends.

Every process that the scripts and the checks start goes through here:
- each child asks the kernel to signal it when its parent dies
  (PR_SET_PDEATHSIG), so even a harness killed outright takes its children
  along;
- each long-lived child (popen) runs in a process group of its own, which
  stop() and the signal cleanup end as a whole;
- guard_signals() turns SIGINT, SIGTERM and SIGHUP into that cleanup and a
  quiet exit with status 128 + the signal (130 for Ctrl-C), with no traceback;
  it also makes this process the reaper of its descendants' orphans
  (PR_SET_CHILD_SUBREAPER), so a process that leaves its parent (a daemon
  that forks, a browser whose driver died) stays below it, and the cleanup
  ends whatever is still below it, in any group or session.

Paths handed to a preloading loader must not contain spaces (ld.so splits
LD_PRELOAD at them): preload_path() gives a space-free name for a file.

A process read from /proc may end between being listed and being read:
proc_stat(), command_line() and cpu_seconds() give None for one that has
gone, and descendants() leaves it out.
"""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36
GUARDED_SIGNALS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP)
_libc = ctypes.CDLL(None, use_errno=True)

_live = {}        # pid -> (Popen, the signal that ends it gracefully)
_leftovers = []   # files and folders to remove at exit, also on a signal
_before = {}      # path -> what to do before removing it


def _die_with_parent(death_signal, parent):
    def prepare():
        _libc.prctl(PR_SET_PDEATHSIG, int(death_signal), 0, 0, 0)
        if os.getppid() != parent:  # the parent went before the request took hold
            os.kill(os.getpid(), death_signal)
    return prepare


def dying_with_us(death_signal=signal.SIGKILL):
    """A preexec_fn that makes the child die with this process; for a child
    that a library starts too (a WebDriver service)."""
    return _die_with_parent(death_signal, os.getpid())


def adopt(process, death_signal=signal.SIGKILL):
    """Takes a child in a session of its own into the cleanup: stop() and a
    signal end its whole process group."""
    _live[process.pid] = (process, death_signal)
    return process


def popen(command, *, death_signal=signal.SIGKILL, **options):
    """subprocess.Popen in a new session, ending with this process.
    death_signal is what the child gets if we die first, and what stop()
    sends first (Xvfb wants SIGTERM, to remove its lock and socket)."""
    process = subprocess.Popen(command, start_new_session=True, preexec_fn=dying_with_us(death_signal), **options)
    return adopt(process, death_signal)


def run(command, **options):
    """subprocess.run for a short-lived child that dies with this process."""
    return subprocess.run(command, preexec_fn=dying_with_us(), **options)


def stop(process, grace=5.0):
    """Ends a child from popen and everything in its process group."""
    _, death_signal = _live.pop(process.pid, (process, signal.SIGKILL))
    if process.poll() is None:
        _signal_group(process.pid, death_signal)
        try:
            process.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            pass
    _signal_group(process.pid, signal.SIGKILL)  # whatever it left in its group
    if process.poll() is None:
        process.wait(timeout=10)


def _signal_group(pgid, sig):
    try:
        os.killpg(pgid, sig)
    except (ProcessLookupError, PermissionError):
        pass


def leave_nothing(path):
    """Removes a file or folder when the harness ends, even on a signal."""
    _leftovers.append(path)
    return path


def before_removing(path, action):
    """Runs action (stopping a server that uses the folder, say) before path goes."""
    _before[path] = action


def remove(path):
    if path in _leftovers:
        _leftovers.remove(path)
    for inside, action in list(_before.items()):
        if inside == path or inside.startswith(path.rstrip(os.sep) + os.sep):
            del _before[inside]
            try:
                action()
            except Exception:  # noqa: BLE001 -- removing goes on regardless
                pass
    if os.path.isdir(path) and not os.path.islink(path):
        shutil.rmtree(path, ignore_errors=True)
    else:
        try:
            os.unlink(path)
        except FileNotFoundError:
            pass


def read_proc(pid, name, mode="r"):
    """/proc/PID/name, or None once the process has gone (its pid may even
    have been reused: callers compare the start time where that matters)."""
    try:
        with open(f"/proc/{pid}/{name}", mode) as entry:
            return entry.read()
    except (FileNotFoundError, ProcessLookupError):
        return None


def proc_stat(pid):
    """(parent pid, start time, state, user ticks, system ticks) of a process,
    or None once it is gone."""
    text = read_proc(pid, "stat")
    if not text or ")" not in text:
        return None
    fields = text[text.rindex(")") + 2:].split()
    return int(fields[1]), int(fields[19]), fields[0], int(fields[11]), int(fields[12])


def command_line(pid):
    """A process's command line as one string, or None once it is gone."""
    raw = read_proc(pid, "cmdline", "rb")
    return None if raw is None else raw.replace(b"\0", b" ").decode(errors="replace").strip()


def cpu_seconds(pid):
    """The user and system time a process has used, or None once it is gone."""
    stat = proc_stat(pid)
    return None if stat is None else (stat[3] + stat[4]) / os.sysconf("SC_CLK_TCK")


def descendants(root):
    """{pid: start time} of every process below root that lives (or is a
    zombie not yet reaped), as /proc shows them at one moment."""
    parents = {}
    for name in os.listdir("/proc"):
        if name.isdigit():
            stat = proc_stat(int(name))
            if stat is not None:
                parents[int(name)] = stat
    found, frontier = {}, [root]
    while frontier:
        parent = frontier.pop()
        for pid, (ppid, start, *_) in parents.items():
            if ppid == parent and pid not in found:
                found[pid] = start
                frontier.append(pid)
    return found


def preload_path(library):
    """A name for library that LD_PRELOAD takes whole: the path itself when
    it has no space or colon, else a symlink in a new space-free folder."""
    library = os.path.abspath(library)
    if not any(c in library for c in " :\t\n"):
        return library
    base = tempfile.gettempdir()
    if " " in base:
        base = "/tmp"
    folder = leave_nothing(tempfile.mkdtemp(prefix="orbitka-preload-", dir=base))
    link = os.path.join(folder, os.path.basename(library).replace(" ", "_"))
    os.symlink(library, link)
    return link


def end_descendants(grace=3.0):
    """Ends every process still below this one (SIGTERM, then SIGKILL after
    grace seconds), and reaps those that came to it as orphans."""
    for sig, wait in ((signal.SIGTERM, grace), (signal.SIGKILL, 5.0)):
        deadline = time.monotonic() + wait
        below = descendants(os.getpid())
        for pid, start in below.items():
            stat = proc_stat(pid)
            if stat is None or stat[1] != start:
                continue  # gone since it was listed, its pid perhaps another's now
            try:
                os.kill(pid, sig)
            except (ProcessLookupError, PermissionError):
                pass
        while below and time.monotonic() < deadline:
            _reap_orphans()
            stat = [proc_stat(pid) for pid in below]
            if all(s is None or s[2] == "Z" for s in stat):
                break
            time.sleep(0.02)
    _reap_orphans()


def _reap_orphans():
    """Waits for this process's ended children that no Popen of ours still
    waits for: above all, the orphans that came to it as their reaper."""
    for pid in descendants(os.getpid()):
        stat = proc_stat(pid)
        if stat is not None and stat[0] == os.getpid() and stat[2] == "Z" and pid not in _live:
            try:
                os.waitpid(pid, os.WNOHANG)
            except ChildProcessError:
                pass


def cleanup():
    """Ends every live child, the graceful ones first, then anything else
    still below this process, and removes leftovers."""
    for pid, (process, death_signal) in list(_live.items()):
        if process.poll() is None:
            _signal_group(pid, death_signal)
    deadline = time.monotonic() + 3
    while time.monotonic() < deadline and any(p.poll() is None for p, _ in _live.values()):
        time.sleep(0.02)
    for pid, (process, _) in list(_live.items()):
        _signal_group(pid, signal.SIGKILL)
        if process.poll() is None:
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                pass
    _live.clear()
    for path, action in list(_before.items()):  # the graceful stops first (a wineserver's)
        del _before[path]
        try:
            action()
        except Exception:  # noqa: BLE001 -- the cleanup goes on regardless
            pass
    end_descendants()
    for path in list(_leftovers):
        remove(path)


def _on_signal(signum, _frame):
    for sig in GUARDED_SIGNALS:  # a second Ctrl-C must not cut the cleanup short
        signal.signal(sig, signal.SIG_IGN)
    cleanup()
    sys.stdout.flush()
    os._exit(128 + signum)


def in_background():
    """For a check that only computes (a build, an analysis): the lowest
    priority from now on, its children's too. The checks beside it that keep
    time, a window's or a browser's frames, get the processor first, and
    this one takes what they leave; a check that waits on frames lives, and
    draws, for as long as it is kept from the processor."""
    os.nice(19)


def guard_signals():
    """From now on SIGINT, SIGTERM and SIGHUP end this process quietly, after
    ending its children. Also ends them on a normal exit."""
    for sig in GUARDED_SIGNALS:
        signal.signal(sig, _on_signal)
    _libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    import atexit
    atexit.register(cleanup)
