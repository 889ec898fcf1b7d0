#!/usr/bin/env bash
# Makes dist/tavrin-kelbrin-<version>-windows-x64.zip: both windows, both command-line tools,
# Kelbrin's help file, the Qt DLLs and plugins the programs load (only those), the compiler's
# runtime DLLs and a short README; the programs run from the unzipped folder, nothing is
# installed. Qt for Windows comes through scripts/build-qt-windows.sh (the cache, an archive or a
# build).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
scripts/setup-windows.sh
source scripts/windows-env.sh
# Qt for Windows from the cache, else from MODTOOLS_QT_WINDOWS_ARCHIVE, else built (an hour).
if ! scripts/build-qt-windows.sh >&2; then
  echo "package-windows: no Qt for Windows ($windows_qt); see scripts/build-qt-windows.sh" >&2
  exit 1
fi

build=build/windows-qt
configure_windows "$build" with_qt
cmake --build "$build" -j "$windows_jobs" --target tavrin kelbrin tavrin-cli kelbrin-cli kelbrin_help

version=$(windows_version)
name=$(windows_package_name)
stage="$top/build/package-windows/$name"
rm -rf "$stage" && mkdir -p "$stage/platforms" "$stage/styles"
for program in tavrin kelbrin tavrin-cli kelbrin-cli; do cp "$build/bin/$program.exe" "$stage/"; done
cp sound_tweaker/app/Kelbrin_Help.txt "$stage/"
# The Windows platform plugin, and the native widget style where it was built.
cp "$windows_qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
style="$windows_qt/plugins/styles/qwindowsvistastyle.dll"
if [ -f "$style" ]; then cp "$style" "$stage/styles/"; else rmdir "$stage/styles"; fi
# The toolkit's Russian texts (its dialogs' buttons) for Tavrin, found beside the program.
mkdir -p "$stage/translations"
cp /usr/share/qt6/translations/qtbase_ru.qm "$stage/translations/"

# Every DLL the programs and plugins import, and the DLLs those import, from Qt's and the
# compiler's folders; the system's own DLLs are left to Windows.
gcc_runtime=$(dirname "$(x86_64-w64-mingw32-gcc-posix -print-libgcc-file-name)")
search=("$windows_qt/bin" "$gcc_runtime" /usr/x86_64-w64-mingw32/lib)
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
pending=("$stage"/*.exe "$stage"/*/*.dll)
while [ ${#pending[@]} -gt 0 ]; do
  file=${pending[0]}
  pending=("${pending[@]:1}")
  for dll in $(imports "$file"); do
    [ -f "$stage/$dll" ] && continue
    for folder in "${search[@]}"; do
      if [ -f "$folder/$dll" ]; then
        cp "$folder/$dll" "$stage/"
        pending+=("$stage/$dll")
        break
      fi
    done
  done
done
find "$stage" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

# Every import must now be in the folder or be one of the system's own DLLs (those wine's
# prefix holds, and the API sets the loader maps): a DLL missing from the zip stops a program
# before its window shows.
windows_prefix_ready
system_dlls="$WINEPREFIX/drive_c/windows/system32"
missing=()
for file in "$stage"/*.exe "$stage"/*/*.dll "$stage"/*.dll; do
  for dll in $(imports "$file"); do
    [ -f "$stage/$dll" ] || [[ ${dll,,} == api-ms-win-* ]] && continue
    [ -n "$(find "$system_dlls" -maxdepth 1 -iname "$dll" -print -quit)" ] && continue
    missing+=("$dll (imported by ${file#"$stage"/})")
  done
done
if [ ${#missing[@]} -gt 0 ]; then
  printf 'package-windows: not found for the zip: %s\n' "${missing[@]}" >&2
  exit 1
fi

qt_version=${windows_qt_version%%+*}
cat > "$stage/README.txt" <<TEXT
Tavrin and Kelbrin $version for 64-bit Windows

  tavrin.exe        Tavrin: edit the strings of .ogf models, write the texture list
  kelbrin.exe       Kelbrin: the sound attributes of .ogg files
  tavrin-cli.exe    Tavrin's file operations from a command prompt ("tavrin-cli --help")
  kelbrin-cli.exe   Kelbrin's file operations from a command prompt ("kelbrin-cli --help")
  Kelbrin_Help.txt  Kelbrin's help (also opened from the window)

Unzip the folder anywhere (64-bit Windows 10 or later) and start the programs from it;
nothing needs installing. Keep the DLL files and the folders ("platforms", ...) beside the
programs. File names with any letters work; the command-line tools print UTF-8.

The Qt DLLs and plugins are Qt $qt_version (GNU LGPL version 3), built from Debian's qt6-base
source package.
TEXT
# Windows line ends for the text files read on Windows.
sed -i 's/\r\?$/\r/' "$stage/README.txt"

mkdir -p dist
rm -f "dist/$name.zip"
(cd "$stage/.." && zip -qr9 "$top/dist/$name.zip" "$name")
echo "package-windows: dist/$name.zip ($(du -h "dist/$name.zip" | cut -f1)), $(find "$stage" -type f | wc -l) files"
