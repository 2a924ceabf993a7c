#!/usr/bin/env bash
# Builds the Debian package from the build and has Debian's own checker judge it: no error and no
# warning (lintian's informational notes are shown, not counted). Also holds the changelog to
# the version being packaged, which lintian does not compare for a package built without dpkg.
# usage: lintian_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

command -v lintian >/dev/null || fail "lintian is not installed (scripts/bootstrap installs it)"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/zunta_*_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "no single zunta_VERSION_ARCH.deb"
deb=${debs[0]}

mkdir "$work/root"
dpkg-deb --extract "$deb" "$work/root"
top=$(zcat "$work/root/usr/share/doc/zunta/changelog.gz" | head -n 1)
[[ $top == "zunta ($version) "* ]] || fail "the changelog's latest entry is not $version: $top"

# lintian refuses nothing as root, but says it would rather not run as root: that line is no
# finding of the package.
status=0
lintian --display-info --fail-on error,warning "$deb" >"$work/lintian.out" 2>&1 || status=$?
grep -v '^running with root privileges is not recommended!$' "$work/lintian.out" || true
[[ $status -eq 0 ]] || fail "lintian found errors or warnings (exit $status)"
! grep -E '^[EW]: ' "$work/lintian.out" || fail "lintian printed errors or warnings"
echo "lintian: $(basename "$deb") has no error and no warning"
