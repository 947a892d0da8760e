#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop needs:
# both .desktop entries valid, every icon size in the hicolor theme, and each
# installed program starting (batch mode, --help) through its link in bin/,
# and the programs and their window module carrying none of the tests'
# instruments (no crash injection, no UI-script interpreter, no headless
# test host).
# Then builds the Debian package and checks its dependencies.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# What the tests' instruments leave in a binary: the crash injection's names,
# the UI scripts' variable and command names, the timing report's variable,
# the test host's classes.
instruments=(EDITORS_CRASH_AT platFaultCrashAt EDITORS_UI_SCRIPT ui-script expect-cell dblclick-row click-header
             expect-menu-keys EDITORS_TIMING_REPORT DialogDriver TestHost)
# True when the strings of FILE hold WORD.
holds() { grep -qF -- "$2" <<<"$(strings -a "$1")"; }
# The first instrument word found in a file's strings, or nothing.
instrument_in() {
  local text
  text=$(strings -a "$1")
  for word in "${instruments[@]}"; do
    if grep -qF -- "$word" <<<"$text"; then echo "$word"; return; fi
  done
}
# The words are the instruments' own (else the check below would prove
# nothing): the test variants hold the crash injection and, in their window
# module, the interpreter; the test host's library its classes.
holds "$build/programs/testing/Stowmaster" EDITORS_CRASH_AT || fail "the test variant holds no EDITORS_CRASH_AT"
for word in "${instruments[@]:2:7}"; do
  holds "$build/programs/testing/editors_windows.so" "$word" || fail "the test variant's module holds no \"$word\""
done
for word in DialogDriver TestHost; do
  holds "$build/platform/testing/dialog/libplatform_dialog_testing.a" "$word" || fail "the test host holds no \"$word\""
done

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
done
for file in Stowmaster Bolttrace editors_windows.so; do
  found=$(instrument_in "$tmp/prefix/lib/weapon-gun-editors/$file")
  [ -z "$found" ] || fail "the installed $file holds a test instrument: \"$found\""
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
