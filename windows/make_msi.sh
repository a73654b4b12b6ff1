#!/bin/sh
# make_msi.sh WIXL OUT.msi WXS VERSION, run in the folder of the installer's
# files: orbitka-VERSION-win64.msi. With SOURCE_DATE_EPOCH set (as
# scripts/release sets it), its bytes are the same from any clone: wixl stamps
# the clock's time and a random package code, and the cabinet takes the files'
# times, so here every time is SOURCE_DATE_EPOCH's and the package code follows
# the files' contents.
set -eu
wixl=$1 msi=$2 wxs=$3 version=$4
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    exec "$wixl" -a x64 -o "$msi" "$wxs"
fi
for tool in faketime msibuild; do
    command -v "$tool" >/dev/null || { echo "make_msi.sh: $tool is missing (SOURCE_DATE_EPOCH is set)" >&2; exit 1; }
done
code=$(cat -- * "$wxs" | sha256sum |
    python3 -c 'import sys, uuid; print(str(uuid.uuid5(uuid.NAMESPACE_OID, sys.stdin.read())).upper())')
clock=$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')
touch -d "@$SOURCE_DATE_EPOCH" -- *
faketime "$clock" "$wixl" -a x64 -o "$msi" "$wxs"
faketime "$clock" msibuild "$msi" -s "Orbitka $version" "The Orbitka developers" "x64;1033" "{$code}"
