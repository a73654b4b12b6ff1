#!/bin/sh
# make_msi.sh WIXL OUT.msi WXS VERSION WINDRES, run in the folder of the
# installer's files: orbitka-VERSION-win64.msi.
#
# wixl leaves File.Version empty (it ignores DefaultVersion), and Windows
# Installer then takes orbitka.exe and orbitka.com for unversioned data files,
# which repair and upgrade decide by hash and dates. So each program gets its
# version and language from its own version information, read back with
# windres, and loses its hash row (only unversioned files have one).
#
# With SOURCE_DATE_EPOCH set (as scripts/release sets it), its bytes are the
# same from any clone: wixl stamps the clock's time and a random package code,
# and the cabinet takes the files' times, so here every time is
# SOURCE_DATE_EPOCH's and the package code follows the files' contents.
set -eu
wixl=$1 msi=$2 wxs=$3 version=$4 windres=$5
command -v msibuild >/dev/null || { echo "make_msi.sh: msibuild is missing" >&2; exit 1; }

# The SQL that gives each program (File Id = its name) its version, as
# msibuild's arguments.
set --
for program in *.exe *.com; do
    [ -f "$program" ] || continue
    info=$("$windres" -J coff -i "$program" -O rc)
    number=$(printf '%s\n' "$info" | sed -n 's/^ *FILEVERSION \([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\) *$/\1.\2.\3.\4/p')
    language=$(printf '%s\n' "$info" | sed -n 's/^ *VALUE "Translation", *\(0x[0-9a-fA-F]*\),.*/\1/p' | head -n 1)
    if [ -z "$number" ] || [ -z "$language" ]; then
        echo "make_msi.sh: $program has no FILEVERSION or no translation in its version information" >&2
        exit 1
    fi
    set -- "$@" -q "UPDATE File SET Version = '$number', Language = '$(printf %d "$language")' WHERE File = '$program'" \
        -q "DELETE FROM MsiFileHash WHERE File_ = '$program'"
done

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    "$wixl" -a x64 -o "$msi" "$wxs"
    msibuild "$msi" "$@"
    exit 0
fi
command -v faketime >/dev/null || { echo "make_msi.sh: faketime is missing (SOURCE_DATE_EPOCH is set)" >&2; exit 1; }
code=$(cat -- * "$wxs" | sha256sum |
    python3 -c 'import sys, uuid; print(str(uuid.uuid5(uuid.NAMESPACE_OID, sys.stdin.read())).upper())')
clock=$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')
touch -d "@$SOURCE_DATE_EPOCH" -- *
# The clock stopped there (-f, an absolute time): left running from it, a run
# slower than a second stamped the next second into the summary.
faketime -f "$clock" "$wixl" -a x64 -o "$msi" "$wxs"
faketime -f "$clock" msibuild "$msi" "$@" -s "Orbitka $version" "The Orbitka developers" "x64;1033" "{$code}"
