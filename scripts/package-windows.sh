#!/usr/bin/env bash
# Makes dist/tavrin-kelbrin-<version>-windows-x64.zip: both windows, both command-line tools,
# Kelbrin's help file, the Qt DLLs and plugins the programs load (only those), the compiler's
# runtime DLLs, the licences (the project's, and in licenses/ those of what it ships) and a
# short README; the programs run from the unzipped folder, nothing is installed. Then
# dist/tavrin-kelbrin-<version>-setup.exe, the installer, from the same folder
# (packaging/windows/installer.nsi). Qt for Windows comes through scripts/build-qt-windows.sh (the cache, an archive or a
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
# The licences: the project's, and the notices of everything shipped beside it.
licenses="$stage/licenses"
mkdir -p "$licenses/Qt" "$licenses/MinGW-w64-runtime"
cp LICENSE "$stage/LICENSE.txt"
cat >> "$stage/LICENSE.txt" <<TEXT

The Qt libraries and the compiler's runtime libraries shipped beside the programs, and the
libraries built into them (SDL2, libsquish, libogg and libvorbis), come under their own
licences; see the folder "licenses".
TEXT
cp /usr/share/common-licenses/LGPL-3 "$licenses/Qt/LGPL-3.txt"
cp /usr/share/common-licenses/GPL-3 "$licenses/Qt/GPL-3.txt"
# Debian's copyright file of qt6-base: Qt itself and the libraries bundled inside it (zlib,
# PCRE2, HarfBuzz, libpng, FreeType, double-conversion, md4c ...), each with its licence.
cp /usr/share/doc/libqt6core6/copyright "$licenses/Qt/copyright-qt6-base.txt"
cat > "$licenses/Qt/SOURCE.txt" <<TEXT
The Qt DLLs and plugins in this folder (Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll, the files in
"platforms" and "styles") are Qt $qt_version, used under the GNU Lesser General Public License
version 3 (LGPL-3.txt, which adds to GPL-3.txt). You may replace them with your own build of
the same Qt version; the programs load them from this folder.

Their complete corresponding source is Debian's source package qt6-base, version
$windows_qt_version, available from Debian's archive and from
https://snapshot.debian.org/package/qt6-base/$windows_qt_version/
(with Debian's tools: apt-get source qt6-base=$windows_qt_version). It was built with Debian's
MinGW-w64 cross compiler by the script scripts/build-qt-windows.sh of Tavrin and Kelbrin's
source, which holds the configuration used and the two one-line changes made to the Windows
platform plugin's source (configuration checks for a build without OpenGL and Direct2D).
On request, the Tavrin and Kelbrin authors provide that source, with the script, for at least
three years after this release.
TEXT
# The libraries linked into the programs, from Debian's source packages (build-deps-windows.sh).
mkdir -p "$licenses/SDL2" "$licenses/libsquish" "$licenses/Ogg-Vorbis"
cp /usr/share/doc/libsdl2-dev/copyright "$licenses/SDL2/copyright.txt"
cp /usr/share/doc/libsquish-dev/copyright "$licenses/libsquish/copyright.txt"
cp /usr/share/doc/libogg-dev/copyright "$licenses/Ogg-Vorbis/copyright-libogg.txt"
cp /usr/share/doc/libvorbis-dev/copyright "$licenses/Ogg-Vorbis/copyright-libvorbis.txt"
cp /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright "$licenses/MinGW-w64-runtime/copyright-gcc-runtime.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$licenses/MinGW-w64-runtime/copyright-mingw-w64.txt"
cat > "$licenses/MinGW-w64-runtime/README.txt" <<TEXT
libstdc++-6.dll and libgcc_s_seh-1.dll are GCC's runtime libraries (GPL version 3 with the
GCC Runtime Library Exception; copyright-gcc-runtime.txt). libwinpthread-1.dll, also linked
into kelbrin-cli.exe, and the C runtime start-up code linked into every program come from
the MinGW-w64 project (copyright-mingw-w64.txt). All are built by Debian.
TEXT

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

Tavrin and Kelbrin are free software under the MIT licence (LICENSE.txt). The Qt DLLs and
plugins are Qt $qt_version (GNU LGPL version 3), built from Debian's qt6-base source package;
the folder "licenses" holds their licences, where to get their source, and the notices of
the compiler's runtime libraries.

kelbrin-cli.exe needs no other file and may be copied anywhere alone. tavrin-cli.exe needs
Qt6Core.dll, libstdc++-6.dll, libgcc_s_seh-1.dll and libwinpthread-1.dll beside it; the
windows need the Qt DLLs and the folders as well.
TEXT
# Windows line ends for the text files read on Windows.
find "$stage" -name '*.txt' -exec sed -i 's/\r\?$/\r/' {} +

mkdir -p dist
rm -f "dist/$name.zip"
(cd "$stage/.." && zip -qr9 "$top/dist/$name.zip" "$name")
echo "package-windows: dist/$name.zip ($(du -h "dist/$name.zip" | cut -f1)), $(find "$stage" -type f | wc -l) files"

# The installer, from the same folder: one File line per file, and one Delete line per file
# (then each folder, deepest first) for the uninstaller.
setup="tavrin-kelbrin-$version-setup.exe"
lists="$top/build/package-windows/nsis"
mkdir -p "$lists"
windows_name() { printf '%s' "$1" | tr / '\\'; }
{
  (cd "$stage" && find . -type d ! -name . | sort) | while read -r folder; do
    echo "CreateDirectory \"\$INSTDIR\\$(windows_name "${folder#./}")\""
  done
  (cd "$stage" && find . -type f | sort) | while read -r file; do
    echo "File \"/oname=$(windows_name "${file#./}")\" \"$stage/${file#./}\""
  done
} > "$lists/files.nsh"
{
  (cd "$stage" && find . -type f | sort) | while read -r file; do
    echo "Delete \"\$INSTDIR\\$(windows_name "${file#./}")\""
  done
  (cd "$stage" && find . -type d ! -name . | sort -r) | while read -r folder; do
    echo "RMDir \"\$INSTDIR\\$(windows_name "${folder#./}")\""
  done
} > "$lists/removals.nsh"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$top/dist/$setup" \
  -DICON="$top/packaging/icons/tavrin.ico" -DFILES="$lists/files.nsh" -DREMOVALS="$lists/removals.nsh" \
  packaging/windows/installer.nsi
echo "package-windows: dist/$setup ($(du -h "dist/$setup" | cut -f1))"
