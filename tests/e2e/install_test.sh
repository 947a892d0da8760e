#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop needs:
# both .desktop entries valid, every icon size in the hicolor theme, and each
# installed program starting (batch mode, --help) through its link in bin/,
# and carrying none of the tests' instruments (no crash injection).
# Then builds the Debian package and checks its dependencies.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
for prog in Stowmaster Bolttrace; do
  lower=$(echo "$prog" | tr '[:upper:]' '[:lower:]')
  entry="$tmp/prefix/share/applications/$lower.desktop"
  [ -f "$entry" ] || fail "no $entry"
  desktop-file-validate "$entry" || fail "$entry is not valid"
  grep -qx "Exec=$prog %f" "$entry" || fail "$entry does not start $prog"
  grep -qx "Icon=$lower" "$entry" || fail "$entry does not name the icon $lower"
  for size in 16 24 32 48 64 128 256; do
    icon="$tmp/prefix/share/icons/hicolor/${size}x${size}/apps/$lower.png"
    [ -f "$icon" ] || fail "no $icon"
    # A PNG's width and height: big-endian 32-bit numbers at bytes 16 and 20.
    read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$icon")
    file_size="$(( (w1 << 24) | (w2 << 16) | (w3 << 8) | w4 )) $(( (h1 << 24) | (h2 << 16) | (h3 << 8) | h4 ))"
    [ "$file_size" = "$size $size" ] || fail "$icon is $file_size, not $size x $size"
  done
  [ -x "$tmp/prefix/lib/weapon-gun-editors/editors_windows.so" ] || [ -f "$tmp/prefix/lib/weapon-gun-editors/editors_windows.so" ] ||
    fail "no window module beside the programs"
  out=$(cd "$tmp" && env -u DISPLAY -u WAYLAND_DISPLAY "$tmp/prefix/bin/$prog" --help) || fail "$prog --help failed"
  grep -q "^Usage: $prog" <<<"$out" || fail "$prog --help printed: $out"
  for word in EDITORS_CRASH_AT platFaultCrashAt; do
    ! grep -q "$word" "$tmp/prefix/lib/weapon-gun-editors/$prog" || fail "the installed $prog holds $word"
  done
done

(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/package" >"$tmp/cpack.log" 2>&1) ||
  { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$tmp"/package/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
  grep -q "$dep" <<<"$depends" || fail "the package does not depend on $dep: $depends"
done
contents=$(dpkg-deb -c "$deb")
grep -q "usr/share/applications/stowmaster.desktop" <<<"$contents" || fail "the package has no .desktop entry"
grep -q "usr/bin/Bolttrace -> " <<<"$contents" || fail "the package has no link in usr/bin"
echo "installed, validated and packaged"
