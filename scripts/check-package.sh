#!/usr/bin/env bash
# Checks a built package: lists it, validates its menu entries and metainfo, renders its
# manual pages with warnings on, runs lintian, and runs both command-line tools from a
# scratch root that the package is unpacked into (never the machine's own system).
#   scripts/check-package.sh [file.deb]   (default: the one in build/package)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup-package.sh" > /dev/null
deb="${1:-$(ls "$root"/build/package/*.deb)}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

echo "== contents of $(basename "$deb")"
dpkg-deb -c "$deb"
dpkg-deb -x "$deb" "$scratch"
usr="$scratch/usr"

echo "== what the package must hold"
for path in bin/tavrin bin/kelbrin bin/tavrin-cli bin/kelbrin-cli \
  share/tavrin-kelbrin/Kelbrin_Help.txt \
  share/applications/tavrin.desktop share/applications/kelbrin.desktop \
  share/icons/hicolor/scalable/apps/tavrin.svg share/icons/hicolor/scalable/apps/kelbrin.svg \
  share/man/man1/tavrin.1.gz share/man/man1/kelbrin.1.gz \
  share/man/man1/tavrin-cli.1.gz share/man/man1/kelbrin-cli.1.gz; do
  [ -e "$usr/$path" ] || { echo "missing: /usr/$path" >&2; exit 1; }
done
metainfo=("$usr"/share/metainfo/*.metainfo.xml)
[ ${#metainfo[@]} -eq 2 ] || { echo "expected two metainfo files" >&2; exit 1; }

echo "== desktop entries and metainfo"
desktop-file-validate "$usr"/share/applications/*.desktop
appstreamcli validate --no-net "${metainfo[@]}"

echo "== manual pages"
for page in "$usr"/share/man/man1/*.1.gz; do
  warnings="$(MANWIDTH=80 man --warnings -l "$page" 2>&1 > /dev/null)"
  [ -z "$warnings" ] || { echo "$page: $warnings" >&2; exit 1; }
  echo "$(basename "$page"): renders without warnings"
done

echo "== lintian"
lintian --fail-on error --tag-display-limit 0 "$deb"

echo "== the command-line tools from the scratch root"
"$usr/bin/tavrin-cli" --help > /dev/null
"$usr/bin/kelbrin-cli" --help > /dev/null
echo "tavrin-cli --help and kelbrin-cli --help: exit 0"
