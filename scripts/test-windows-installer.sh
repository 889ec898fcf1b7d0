#!/usr/bin/env bash
# Checks the Windows installer (dist/tavrin-kelbrin-<version>-setup.exe, scripts/package-windows.sh)
# under wine, in a wine prefix of its own: a silent install per user and one for all users
# (wine's user counts as an administrator) with the .ogf association, each followed by
#  - the installed files are the zip's files, byte for byte, besides the uninstaller,
#  - tavrin-cli.exe --help runs from the installed folder with nothing else on wine's PATH,
#  - the Start-menu entries, the "Apps & features" entry and the association are there,
# and a silent uninstall that leaves no file, no Start-menu entry and no registry entry of
# ours behind, and puts back the program .ogf files opened with before (another viewer's, set
# before the install). Every text file of the zip ends its lines with CR LF.
# Wine runs with a home of its own beside its prefix (both kept in the cache): what it makes
# for the Linux desktop from the Start-menu entries (menu entries, icons) stays there, and the
# user's home is checked to have got none of it.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
source scripts/windows-env.sh
real_home=$HOME
export WINEPREFIX="$windows_cache/installer-test/prefix"
export HOME="$windows_cache/installer-test/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_DESKTOP_DIR
mkdir -p "$HOME"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEPATH
windows_prefix_ready
setup="dist/tavrin-kelbrin-$(windows_version)-setup.exe"
zip="dist/$(windows_package_name).zip"
[ -f "$setup" ] && [ -f "$zip" ] || { echo "test-windows-installer: run scripts/package-windows.sh first" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unzip -q "$zip" -d "$scratch/zip"
zipped="$scratch/zip/$(windows_package_name)"
failures=0
check() {
  local what=$1
  shift
  if "$@"; then echo "  ok: $what"; else echo "  FAILED: $what"; failures=$((failures + 1)); fi
}
started="$scratch/started"
touch "$started"
# A line of a text file of the zip that does not end in CR LF.
lf_alone() { find "$zipped" -name '*.txt' -exec grep -l -v $'\r$' {} + | sed "s|^$zipped/||"; }
check "every text file in the zip ends its lines with CR LF" test -z "$(lf_alone)"
# Every file under the prefix's drive C, the system's own temporary folders aside.
files_of_prefix() {
  (cd "$WINEPREFIX/drive_c" && find . -path '*/Temp' -prune -o -path './windows' -prune -o -print | sort)
}
registry_has() { DISPLAY='' wine reg query "$1" > /dev/null 2>&1; }
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\TavrinKelbrin'

for scope in current all; do
  echo "test-windows-installer: installing for $scope user(s)"
  wineserver -w
  files_of_prefix > "$scratch/before"
  if [ "$scope" = current ]; then root=HKCU; else root=HKLM; fi
  # Another viewer had .ogf files before, with an entry of its own under the extension.
  DISPLAY='' wine reg add "$root\\Software\\Classes\\.ogf" /ve /d OtherViewer.ogf /f > /dev/null 2>&1
  DISPLAY='' wine reg add "$root\\Software\\Classes\\.ogf\\OpenWithProgids" /v OtherViewer.ogf /d '' /f > /dev/null 2>&1
  switches=(/S /AssociateOgf)
  [ "$scope" = current ] && switches+=(/CurrentUser)
  DISPLAY='' wine "$setup" "${switches[@]}"
  wineserver -w
  if [ "$scope" = current ]; then
    folder=$(find "$WINEPREFIX/drive_c/users" -maxdepth 5 -type d -path '*/AppData/Local/Programs/Tavrin and Kelbrin' | head -n 1)
  else
    folder="$WINEPREFIX/drive_c/Program Files/Tavrin and Kelbrin"
  fi
  check "installed into ${folder#"$WINEPREFIX"/}" test -f "$folder/tavrin.exe"
  check "the installed files are the zip's files" \
    bash -c "diff -r -x uninstall.exe -x uninstall.ini '$zipped' '$folder'"
  check "tavrin-cli.exe --help runs from the installed folder" \
    bash -c "cd '$folder' && DISPLAY='' wine ./tavrin-cli.exe --help | grep -q '^Usage: tavrin-cli'"
  check "Start-menu entries for both windows" \
    bash -c "[ \$(find '$WINEPREFIX/drive_c' -name Tavrin.lnk -o -name Kelbrin.lnk | wc -l) -eq 2 ]"
  check "an entry in Apps & features" registry_has "$root\\$uninstall_key"
  check "the .ogf association" \
    bash -c "DISPLAY='' wine reg query '$root\\Software\\Classes\\.ogf' /ve 2> /dev/null | grep -q TavrinKelbrin.ogf"

  DISPLAY='' wine "$folder/uninstall.exe" /S
  wineserver -w  # the uninstaller runs on from a copy of itself
  files_of_prefix > "$scratch/after"
  check "the uninstall leaves no file behind" diff "$scratch/before" "$scratch/after"
  check "no Apps & features entry is left" bash -c "! DISPLAY='' wine reg query '$root\\$uninstall_key' > /dev/null 2>&1"
  check "no .ogf association is left" \
    bash -c "! DISPLAY='' wine reg query '$root\\Software\\Classes\\TavrinKelbrin.ogf' > /dev/null 2>&1"
  check "the other viewer has .ogf files again" \
    bash -c "DISPLAY='' wine reg query '$root\\Software\\Classes\\.ogf' /ve 2> /dev/null | grep -q OtherViewer.ogf"
  check "the other viewer's own entry under .ogf is kept" \
    bash -c "DISPLAY='' wine reg query '$root\\Software\\Classes\\.ogf\\OpenWithProgids' /v OtherViewer.ogf > /dev/null 2>&1"
  DISPLAY='' wine reg delete "$root\\Software\\Classes\\.ogf" /f > /dev/null 2>&1
done
wineserver -w
# What wine makes for the Linux desktop is named after the entries.
leftovers=$(find "$real_home/.local/share" "$real_home/.config/menus" -newer "$started" \
  \( -iname '*tavrin*' -o -iname '*kelbrin*' \) 2> /dev/null || true)
check "nothing of the installer's is left in the user's home" test -z "$leftovers"

[ "$failures" -eq 0 ] && echo "test-windows-installer: all checks passed" || echo "test-windows-installer: $failures checks failed"
[ "$failures" -eq 0 ]
