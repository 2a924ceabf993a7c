#!/usr/bin/env bash
# Builds the Debian package from the build into a temporary folder and checks it as dpkg sees it:
# the files of the install, no desktop caches, and dependencies on runtime packages only.
# usage: deb_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/zunta_*_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "no single zunta_VERSION_ARCH.deb"
deb=${debs[0]}

[[ $(dpkg-deb --field "$deb" Package) == zunta ]] || fail "package name"
depends=$(dpkg-deb --field "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libicu libstdc++6 libc6 fonts-wine; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
[[ $depends != *-dev* ]] || fail "Depends names a development package: $depends"

dpkg-deb --contents "$deb" | awk '{print $6 ($7 ? " " $7 " " $8 : "")}' >"$work/contents"
for path in ./usr/lib/zunta/zunta ./usr/lib/zunta/zunta-tool ./usr/lib/zunta/zunta.png \
  ./usr/lib/zunta/Data/index.htm ./usr/share/applications/ru.quarn.zunta.desktop \
  ./usr/share/metainfo/ru.quarn.zunta.metainfo.xml ./usr/share/mime/packages/x-zunta-game.xml \
  ./usr/share/icons/hicolor/scalable/apps/ru.quarn.zunta.svg \
  ./usr/share/icons/hicolor/256x256/apps/ru.quarn.zunta.png \
  "./usr/bin/zunta -> ../lib/zunta/zunta" "./usr/bin/zunta-tool -> ../lib/zunta/zunta-tool"; do
  grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done
games=$(find "$source/content/games" -maxdepth 1 -name '*.txt' | wc -l)
packed=$(grep -c '^\./usr/lib/zunta/Data/[0-9][0-9][0-9]-[^/]*/index\.vlk$' "$work/contents")
[[ $packed -eq $games ]] || fail "$packed of $games games in the package"
! grep -E '(mime\.cache|globs2|mimeinfo\.cache|icon-theme\.cache)$' "$work/contents" ||
  fail "the package ships a desktop cache"
echo "package: $(basename "$deb"), $packed games, Depends: $depends"
