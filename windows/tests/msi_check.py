"""Checks the installer: its tables against Windows Installer's own rules
(the ICE validators' that apply), read with msiinfo (Tables); and under
Wine, in a copy of the run's prefix, on a private display (Installer):
installed quietly, orbitka.exe and orbitka.com are in Program
Files\\Orbitka, the Start menu has its shortcut, Apps & features its entry;
the installed program runs and Escape ends it with 0; a newer version
replaces the old one, and removing it leaves nothing behind.

    msi_check.py --msi orbitka-VERSION-win64.msi --wxs orbitka.wxs --files MSI-FILES --wixl WIXL \
                 --windres WINDRES --objdump OBJDUMP --version VERSION --prefix WINEPREFIX [Tables | Installer]

Exit status 77 (a skip for ctest) where msitools is missing, or for the
Installer Wine, Xvfb, xdotool or ImageMagick.
"""

import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "..", "scripts", "lib"), os.path.join(HERE, "..", "..", "tests", "e2e"), HERE]

import children  # noqa: E402
import resources  # noqa: E402
from checking import EnteringCase, run_checks  # noqa: E402
import wine  # noqa: E402
from wine_program import WineOrbitka  # noqa: E402
from xdisplay import VirtualDisplay, missing_tools  # noqa: E402

OPTIONS = argparse.Namespace()
UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
# The folders of a user's profile, as ICE38 lists them: what a component puts
# there is that user's.
PROFILE_FOLDERS = {"AppDataFolder", "DesktopFolder", "FavoritesFolder", "LocalAppDataFolder", "MyPicturesFolder",
                   "NetHoodFolder", "PersonalFolder", "PrintHoodFolder", "ProgramMenuFolder", "RecentFolder",
                   "SendToFolder", "StartMenuFolder", "StartupFolder", "TemplateFolder"}
ROOTS = {"-1": "HKCU or HKLM by ALLUSERS", "0": "HKCR", "1": "HKCU", "2": "HKLM", "3": "HKU"}


def table(msi, name):
    """One table of the .msi, as msiinfo exports it: a dict a row, by column."""
    text = children.run(["msiinfo", "export", msi, name], capture_output=True, text=True, timeout=30,
                        check=True).stdout
    lines = text.replace("\r\n", "\n").split("\n")
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]


def rule_faults(tables):
    """What ICE38, ICE43 and ICE57 would report of these tables."""
    parents = {row["Directory"]: row["Directory_Parent"] for row in tables["Directory"]}
    registry = {row["Registry"]: row for row in tables["Registry"]}
    features = {row["Feature"] for row in tables["Feature"]}

    def profile_folder(directory):
        while directory:
            if directory in PROFILE_FOLDERS:
                return directory
            directory = parents.get(directory)
        return None

    faults = []
    for component in tables["Component"]:
        name, key = component["Component"], component["KeyPath"]
        on_hkcu = key in registry and registry[key]["Root"] == "1" and int(component["Attributes"]) & 4
        key_path = f"registry root {registry[key]['Root']} ({ROOTS.get(registry[key]['Root'])})" if key in registry \
            else f"{key or 'its folder'}"
        folder = profile_folder(component["Directory_"])
        # A shortcut whose target is a feature is advertised; any other is not.
        shortcuts = [row["Shortcut"] for row in tables["Shortcut"]
                     if row["Component_"] == name and row["Target"] not in features]
        roots = {row["Root"] for row in tables["Registry"] if row["Component_"] == name}
        files = [row["File"] for row in tables["File"] if row["Component_"] == name]
        if folder and not on_hkcu:
            faults.append(f"ICE38: {name} installs into the user's {folder}, but its key path is {key_path}")
        if shortcuts and not on_hkcu:
            faults.append(f"ICE43: {name} holds the shortcut {shortcuts[0]}, but its key path is {key_path}")
        per_user = bool(folder) or "1" in roots
        per_machine = sorted(ROOTS[root] for root in roots & {"0", "2", "3"}) + ([] if folder else files)
        if per_user and per_machine:
            faults.append(f"ICE57: {name} holds the user's data and the machine's ({', '.join(per_machine)})")
    return faults


class Tables(EnteringCase):
    """The .msi's tables, as Windows Installer's validation reads them."""

    @classmethod
    def setUpClass(cls):
        cls.tables = {name: table(OPTIONS.msi, name)
                      for name in ("Component", "Directory", "Feature", "File", "Registry", "Shortcut")}
        # The files as the .msi holds them, by name.
        scratch = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-msi-files-"))
        listed = children.run(["msiextract", "-C", scratch, OPTIONS.msi], capture_output=True, text=True, timeout=60,
                              check=True).stdout.split("\n")
        cls.files = {os.path.basename(path): os.path.join(scratch, path) for path in listed if path}

    def test_the_readme_says_which_windows_runs_it_and_that_it_is_unsigned(self):
        headers = children.run([OPTIONS.objdump, "-p", self.files["orbitka.exe"]], capture_output=True, text=True,
                               timeout=60, check=True).stdout
        summary = children.run(["msiinfo", "suminfo", OPTIONS.msi], capture_output=True, text=True, timeout=30,
                               check=True).stdout
        streams = children.run(["msiinfo", "streams", OPTIONS.msi], capture_output=True, text=True, timeout=30,
                               check=True).stdout.split()
        # An Authenticode signature is the exe's Security Directory, the
        # .msi's DigitalSignature stream.
        security = re.search(r"^Entry 4 ([0-9a-f]+) ([0-9a-f]+) Security Directory", headers, re.M)
        built = (re.search(r"file format (\S+)", headers).group(1), re.search(r"^Template: (\S+)", summary, re.M).group(1),
                 int(security.group(2), 16) > 0, any("DigitalSignature" in name for name in streams))
        self.assertEqual(built, ("pei-x86-64", "x64;1033", False, False),
                         "the exe's format, the .msi's platform, whether each is signed: the README says otherwise")
        with open(self.files["README.txt"], encoding="utf-8-sig") as readme:
            text = " ".join(readme.read().split())
        missing = [words for words in ("64-bit (x64) program for Windows 7 or later", "Windows 11 on ARM runs it emulated",
                                       "32-bit Windows and Windows 10 on ARM cannot run it",
                                       "not supported by this processor type", "The files are not signed",
                                       "unknown publisher") if words not in text]
        self.assertEqual(missing, [], "not in README.txt as the .msi holds it")

    def test_the_rules_for_per_user_key_paths_hold(self):
        self.assertEqual(rule_faults(self.tables), [])

    def test_the_install_location_is_set_once_the_folders_are_resolved(self):
        # Apps & features' InstallLocation is ARPINSTALLLOCATION at
        # RegisterProduct: set by an immediate action (type 51, no 0x400
        # in-script bit), after CostFinalize has resolved INSTALLDIR and before
        # InstallValidate.
        actions = {row["Action"]: row for row in table(OPTIONS.msi, "CustomAction")}
        sequence = {row["Action"]: int(row["Sequence"]) for row in table(OPTIONS.msi, "InstallExecuteSequence")}
        setting = [row for row in actions.values() if row["Source"] == "ARPINSTALLLOCATION"]
        self.assertEqual([(int(row["Type"]), row["Target"]) for row in setting], [(51, "[INSTALLDIR]")])
        at = sequence.get(setting[0]["Action"])
        self.assertTrue(at is not None and sequence["CostFinalize"] < at < sequence["InstallValidate"],
                        f"{setting[0]['Action']} at {at}: CostFinalize is at {sequence['CostFinalize']},"
                        f" InstallValidate at {sequence['InstallValidate']}")

    def test_the_programs_carry_the_versions_of_their_own_version_information(self):
        # Read from the files the .msi holds: a versioned file has its
        # FILEVERSION and language, and no hash (only unversioned files have
        # one); a document has neither.
        hashed = {row["File_"] for row in table(OPTIONS.msi, "MsiFileHash")}
        versioned = []
        for row in self.tables["File"]:
            name = row["FileName"].split("|")[-1]
            found = resources.read(OPTIONS.windres, self.files[name])
            if found and found.file_version:
                versioned.append(name)
                expected = (".".join(map(str, found.file_version)), str(found.translations[0][0]), False)
            else:
                expected = ("", "", True)
            self.assertEqual((row["Version"], row["Language"], row["File"] in hashed), expected,
                             f"{name}: File.Version, File.Language, a row in MsiFileHash")
        self.assertEqual(sorted(versioned), ["orbitka.com", "orbitka.exe"])

    def test_the_rules_catch_a_start_menu_shortcut_keyed_on_hklm(self):
        tables = dict(self.tables, Registry=[dict(row, Root="2") for row in self.tables["Registry"]])
        found = " ".join(rule_faults(tables))
        for rule in ("ICE38: StartMenuShortcut", "ICE43: StartMenuShortcut", "ICE57: StartMenuShortcut"):
            self.assertIn(rule, found)


class Installer(EnteringCase):
    def setUp(self):
        self.display = self.enter(VirtualDisplay())
        self.prefix = wine.private_prefix(OPTIONS.prefix)
        # A home of its own, which must stay empty: an installer under Wine is
        # what would write menus and icons into ~/.local and ~/.config.
        self.home = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-home-"))
        self.wine_env = wine.env(self.prefix, HOME=self.home, XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                                 XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                                 XDG_CACHE_HOME=os.path.join(self.home, ".cache"))
        self.env = self.display.env(**self.wine_env)
        self.addCleanup(self.assert_the_home_is_untouched)
        self.folder = os.path.join(self.prefix, "drive_c", "Program Files", "Orbitka")
        # Windows puts a per-machine shortcut in ProgramData's Start menu; Wine
        # in the user's.
        self.shortcuts = os.path.join(self.prefix, "drive_c", "**", "Start Menu", "Programs", "Orbitka.lnk")

    def assert_the_home_is_untouched(self):
        # Once every program of the prefix has ended, Wine's helpers too.
        children.run([wine.wineserver(), "-w"], env=self.env, capture_output=True, timeout=60)
        written = sorted(os.path.relpath(os.path.join(folder, name), self.home)
                         for folder, _, files in os.walk(self.home) for name in files)
        if written or os.listdir(self.home):
            self.fail(f"{len(written)} files written into the home folder, the first: {written[:8]}"
                      f" (and folders: {os.listdir(self.home)})")

    def wine(self, *command, check=True):
        result = children.run([wine.launcher(), *command], env=self.env, capture_output=True, text=True,
                              timeout=120, stdin=subprocess.DEVNULL)
        if check:
            self.assertEqual(result.returncode, 0, f"{' '.join(command)}: {result.stdout}{result.stderr}")
        return result

    def entries(self, value="DisplayVersion"):
        """What Apps & features lists for Orbitka: a value of each entry."""
        listing = self.wine("reg", "query", UNINSTALL, "/s", check=False).stdout
        values = []
        for key in listing.split("\n\n"):
            if re.search(r"DisplayName\s+REG_SZ\s+Orbitka\s*$", key, re.M):
                found = re.search(rf"^\s*{value}\s+REG_SZ\s+(.*?)\s*$", key, re.M)
                values.append(found.group(1) if found else None)
        return values

    def newer_msi(self):
        """The same installer as the next version, made as the build makes it."""
        major, minor, patch = OPTIONS.version.split(".")
        newer = f"{major}.{minor}.{int(patch) + 1}"
        with open(OPTIONS.wxs, encoding="utf-8") as wxs:
            text = wxs.read()
        text = re.sub(r'(<Product Id=")[^"]+(")', rf"\g<1>{str(uuid.uuid4()).upper()}\g<2>", text)
        text = text.replace(f'Version="{OPTIONS.version}"', f'Version="{newer}"')
        scratch = tempfile.mkdtemp(prefix="orbitka-msi-")
        children.leave_nothing(scratch)
        wxs, msi = os.path.join(scratch, "orbitka.wxs"), os.path.join(scratch, f"orbitka-{newer}-win64.msi")
        with open(wxs, "w", encoding="utf-8") as out:
            out.write(text)
        environment = dict(os.environ)
        environment.pop("SOURCE_DATE_EPOCH", None)
        children.run(["sh", os.path.join(HERE, "..", "make_msi.sh"), OPTIONS.wixl, msi, wxs, newer, OPTIONS.windres],
                     cwd=OPTIONS.files, env=environment, check=True, capture_output=True, timeout=120)
        return newer, msi

    def test_install_run_upgrade_and_remove(self):
        self.wine("msiexec", "/i", OPTIONS.msi, "/qn")
        for name in ("orbitka.exe", "orbitka.com", "README.txt", "LICENSE.txt", "THIRD-PARTY-NOTICES.txt"):
            self.assertTrue(os.path.isfile(os.path.join(self.folder, name)), f"{name} is not installed")
        shortcuts = glob.glob(self.shortcuts, recursive=True)
        self.assertEqual(len(shortcuts), 1, "no Start-menu shortcut, or more than one")
        self.assertIn("orbitka.ico".encode("utf-16-le"), open(shortcuts[0], "rb").read(), "the shortcut has no icon")
        self.assertEqual(self.entries(), [OPTIONS.version])
        self.assertEqual(self.entries("InstallLocation"), ["C:\\Program Files\\Orbitka\\"])
        # The shortcut's key path: the installing user's, not the machine's.
        self.assertEqual(self.wine("reg", "query", r"HKCU\Software\Orbitka", "/v", "StartMenuShortcut",
                                   check=False).returncode, 0, "no HKCU\\Software\\Orbitka StartMenuShortcut")
        self.assertNotEqual(self.wine("reg", "query", r"HKLM\Software\Orbitka", check=False).returncode, 0,
                            "HKLM\\Software\\Orbitka is written")

        installed = os.path.join(self.folder, "orbitka.exe")
        with WineOrbitka(self.display, installed, None, wrapper=[wine.launcher()], env=self.wine_env) as program:
            program.wait_for_window()
            program.pointer_to(320, 240)
            program.keys("Escape")
            self.assertEqual(program.wait_for_exit(), 0)

        newer, msi = self.newer_msi()
        self.wine("msiexec", "/i", msi, "/qn")
        self.assertEqual(self.entries(), [newer], "the newer version did not replace the old")

        self.wine("msiexec", "/x", msi, "/qn")
        if os.path.exists(self.folder):
            self.fail(f"left behind in Program Files\\Orbitka: {os.listdir(self.folder)}")
        self.assertEqual(glob.glob(self.shortcuts, recursive=True), [], "the shortcut is left behind")
        self.assertEqual(self.entries(), [])
        self.assertNotEqual(self.wine("reg", "query", r"HKCU\Software\Orbitka", check=False).returncode, 0,
                            "HKCU\\Software\\Orbitka is left behind")


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description="The .msi under Wine")
    for name in ("--msi", "--wxs", "--files", "--wixl", "--windres", "--objdump", "--version", "--prefix"):
        parser.add_argument(name, required=True)
    args, rest = parser.parse_known_args()
    vars(OPTIONS).update(vars(args))
    children.guard_signals()
    missing = [tool for tool in ("msiinfo", "msiextract") if not shutil.which(tool)]
    if not all(name.startswith("Tables") for name in rest):
        missing += missing_tools() + ([] if wine.launcher() else ["wine64"])
    run_checks(rest, missing)
