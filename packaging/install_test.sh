#!/usr/bin/env bash
# Installs the build into a temporary prefix as `make install` does and checks what a desktop
# finds there: the program folder with its launchers, the menu entry, the metainfo, the game file
# type and the icons, each judged by the validator of the desktop's own tools. A staged install
# (DESTDIR, as the package is built) must leave the desktop's caches to the target system.
# usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
program=$prefix/lib/zunta
share=$prefix/share
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install"; }

# The program folder: the programs and the sound module, every shipped game, the help page, the
# sounds, the icon, and nothing that a run in the build folder may have left there (settings,
# stores, copied games).
[[ -x $program/zunta && -x $program/zunta-tool && -x $program/zunta-teacher ]] ||
  fail "programs missing in $program"
games=$(find "$source/content/games" -maxdepth 1 -name '*.txt' | wc -l)
installed=$(find "$program/Data" -mindepth 2 -maxdepth 2 -name index.vlk | wc -l)
[[ $games -gt 0 && $installed -eq $games ]] || fail "$installed of $games games installed"
[[ -f $program/Data/index.htm ]] || fail "no help page"
sounds=$(find "$source/content/sounds" -maxdepth 1 -name '*.wav' | wc -l)
[[ $(find "$program/Sounds" -name '*.wav' | wc -l) -eq $sounds ]] || fail "sounds missing"
[[ -f $program/zunta.png ]] || fail "no program icon"
[[ -f $program/modules/zunta-sound.so ]] || fail "no sound module"
extra=$(find "$program" -mindepth 1 -maxdepth 1 ! -name zunta ! -name zunta-tool ! -name zunta-teacher \
  ! -name zunta.png ! -name Data ! -name Sounds ! -name modules ! -name locale)
[[ -z $extra ]] || fail "unexpected files in the program folder: $extra"
extra=$(find "$program/modules" -mindepth 1 ! -name zunta-sound.so)
[[ -z $extra ]] || fail "unexpected files in the modules folder: $extra"
extra=$(find "$program/Data" -mindepth 1 -maxdepth 1 ! -name index.htm ! -name '[0-9][0-9][0-9]-*')
[[ -z $extra ]] || fail "unexpected files in Data: $extra"

# The launchers are relative links into the program folder, so the tree can move whole.
for name in zunta zunta-tool zunta-teacher; do
  [[ -L $prefix/bin/$name ]] || fail "bin/$name is not a link"
  [[ $(readlink "$prefix/bin/$name") != /* ]] || fail "bin/$name is an absolute link"
  [[ $(readlink -f "$prefix/bin/$name") == "$(readlink -f "$program/$name")" ]] ||
    fail "bin/$name leads elsewhere"
done
"$prefix/bin/zunta-tool" game check "$program/Data" >"$work/check.out" 2>&1 ||
  { cat "$work/check.out"; fail "game check of the installed games"; }
grep -qx "$program/Data: $games games listed" "$work/check.out" ||
  { cat "$work/check.out"; fail "the installed library does not list every game"; }

# The tool's Russian texts beside it, found from the launcher as from the program folder.
[[ -f $program/locale/ru/LC_MESSAGES/zunta-tool.mo ]] || fail "the tool's Russian texts missing"
if locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  LC_ALL=ru_RU.UTF-8 "$prefix/bin/zunta-tool" --help | grep -q '^использование:' ||
    fail "the installed tool does not speak Russian in a Russian locale"
fi

# The menu entry: valid (hints such as two main categories are allowed), started with the file.
desktop=$share/applications/ru.quarn.zunta.desktop
desktop-file-validate "$desktop" >"$work/desktop.out" 2>&1 ||
  { cat "$work/desktop.out"; fail "desktop-file-validate"; }
! grep -E ': (error|warning):' "$work/desktop.out" || fail "desktop-file-validate complains"
grep -qx 'Exec=zunta %f' "$desktop" || fail "Exec does not pass the file"
grep -qx 'Categories=Education;Game;' "$desktop" || fail "categories"
# Cyrillic letters are the UTF-8 sequences that begin with byte D0 or D1.
LC_ALL=C grep -q $'^Name=.*[\xd0\xd1]' "$desktop" &&
  LC_ALL=C grep -q $'^Comment=.*[\xd0\xd1]' "$desktop" ||
  fail "no Russian name or comment"
mime_type=$(sed -n 's/^MimeType=\(.*\);$/\1/p' "$desktop")
[[ $mime_type == application/x-zunta-game ]] || fail "MimeType is '$mime_type'"
icon=$(sed -n 's/^Icon=//p' "$desktop")

# The teacher's entry: valid, named as the menu shows it, starting the teacher's window.
teacher=$share/applications/ru.quarn.zunta.teacher.desktop
desktop-file-validate "$teacher" >"$work/teacher.out" 2>&1 ||
  { cat "$work/teacher.out"; fail "desktop-file-validate of the teacher's entry"; }
! grep -E ': (error|warning):' "$work/teacher.out" || fail "desktop-file-validate complains"
grep -qx 'Name=ZUNTA — учитель' "$teacher" || fail "the teacher's entry has another name"
grep -qx 'Exec=zunta-teacher' "$teacher" || fail "the teacher's entry starts another program"

# A manual page in English and Russian for each program, each one that man reads without a
# warning; the licences and the changelog beside them.
for name in zunta zunta-tool zunta-teacher; do
  for page in "$share/man/man1/$name.1.gz" "$share/man/ru/man1/$name.1.gz"; do
    [[ -f $page ]] || fail "no $page"
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" >/dev/null \
      2>"$work/man.err" || fail "man cannot read $page"
    [[ ! -s $work/man.err ]] || { cat "$work/man.err"; fail "man warns about $page"; }
  done
done
zcat "$share/man/ru/man1/zunta-teacher.1.gz" | LC_ALL=C grep -q $'^\.SH [\xd0\xd1]' ||
  fail "the Russian page has no Russian headings"
[[ -f $share/doc/zunta/copyright && -f $share/doc/zunta/changelog.gz ]] ||
  fail "no copyright or changelog in $share/doc/zunta"

# The metainfo: valid, and naming the same entry, type and binaries.
metainfo=$share/metainfo/ru.quarn.zunta.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/appstream.out" 2>&1 ||
  { cat "$work/appstream.out"; fail "appstreamcli validate"; }
grep -q '<launchable type="desktop-id">ru.quarn.zunta.desktop</launchable>' "$metainfo" ||
  fail "metainfo launches another entry"
grep -q "<mediatype>$mime_type</mediatype>" "$metainfo" || fail "metainfo names another type"

# The file type: a well-formed package for the type of the entry, which the database (built by
# the install into this live prefix) maps *.vlk to, and the entry opens.
package=$share/mime/packages/x-zunta-game.xml
xmllint --noout "$package" || fail "mime package is not well-formed"
grep -q "<mime-type type=\"$mime_type\">" "$package" || fail "mime package declares another type"
grep -qx "50:$mime_type:\*.vlk" "$share/mime/globs2" || fail "the mime database does not know *.vlk"
if command -v update-desktop-database >/dev/null; then
  grep -q "^$mime_type=ru.quarn.zunta.desktop;" "$share/applications/mimeinfo.cache" ||
    fail "the entry is not listed for the type"
fi

# The icons: the entry's and the type's, scalable and at each size, PNGs of exactly that size.
png_side() {  # width and height from the IHDR chunk
  od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'
}
for name in "apps/$icon" "mimetypes/application-x-zunta-game"; do
  folder=$(dirname "$name") base=$(basename "$name")
  svg=$share/icons/hicolor/scalable/$folder/$base.svg
  xmllint --noout "$svg" || fail "$svg"
  for size in 48 64 128 256; do
    png=$share/icons/hicolor/${size}x$size/$folder/$base.png
    [[ -f $png ]] || fail "no $png"
    [[ $(png_side "$png") == "${size}x$size" ]] || fail "$png is $(png_side "$png")"
  done
done

# A staged install leaves no cache of the desktop's in the stage: the target system builds its own.
DESTDIR=$work/stage cmake --install "$build" --prefix /usr >"$work/stage.log" 2>&1 ||
  { cat "$work/stage.log"; fail "staged install"; }
[[ -f $work/stage/usr/share/mime/packages/x-zunta-game.xml ]] || fail "staged install incomplete"
caches=$(find "$work/stage" -name mime.cache -o -name globs2 -o -name mimeinfo.cache \
  -o -name icon-theme.cache)
[[ -z $caches ]] || fail "staged install wrote caches: $caches"
echo "install: $installed games, launchers, entry, metainfo, file type and icons checked"
