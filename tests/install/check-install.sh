#!/bin/sh
# Installs the build into a temporary prefix and checks what a player or a
# software centre would find there, then starts the installed game headless.
# usage: check-install.sh BUILD_DIR APP_ID
set -u
build=$1
app=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
    cat "$tmp/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi

[ -x "$prefix/bin/vorlan" ] || fail "bin/vorlan is missing or not executable"
for f in share/vorlan/assets/project.json \
         "share/applications/$app.desktop" \
         "share/metainfo/$app.metainfo.xml" \
         "share/icons/hicolor/scalable/apps/$app.svg" \
         "share/icons/hicolor/256x256/apps/$app.png" \
         share/vorlan/icon.png \
         share/man/man6/vorlan.6 \
         share/doc/vorlan/LICENSE \
         share/doc/vorlan/CONTENT-LICENSE.md \
         share/doc/vorlan/runtime-dependencies.txt; do
    [ -s "$prefix/$f" ] || fail "$f is missing"
done

grep -q "GNU GENERAL PUBLIC LICENSE" "$prefix/share/doc/vorlan/LICENSE" 2>/dev/null ||
    fail "the installed LICENSE is not the GPL text"
grep -q "CC-BY-SA-4.0" "$prefix/share/doc/vorlan/CONTENT-LICENSE.md" 2>/dev/null ||
    fail "the content licence note does not name CC-BY-SA-4.0"
grep -q "<project_license>GPL-3.0-or-later AND CC-BY-SA-4.0</project_license>" \
    "$prefix/share/metainfo/$app.metainfo.xml" || fail "the metainfo has no project licence"
grep -qx "libfontconfig1" "$prefix/share/doc/vorlan/runtime-dependencies.txt" 2>/dev/null ||
    fail "the run-time dependencies do not name fontconfig"

# The PNG header holds width and height as big-endian words at bytes 16..23.
png="$prefix/share/icons/hicolor/256x256/apps/$app.png"
size=$(od -An -tx1 -j16 -N8 "$png" 2>/dev/null | tr -d ' \n')
[ "$size" = "0000010000000100" ] || fail "the PNG icon is not 256x256 (header $size)"

desktop="$prefix/share/applications/$app.desktop"
grep -qx "Icon=$app" "$desktop" || fail "the desktop entry does not name the icon $app"
grep -qx "Categories=Game;ActionGame;" "$desktop" || fail "the desktop entry has the wrong categories"
if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
else
    echo "desktop-file-validate not installed: entry not validated"
fi
if command -v appstreamcli >/dev/null 2>&1; then
    appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" ||
        fail "appstreamcli validate"
else
    echo "appstreamcli not installed: metainfo not validated"
fi

# The man page documents every option --help lists.
man=$(sed 's/\\-/-/g' "$prefix/share/man/man6/vorlan.6")
for opt in $("$prefix/bin/vorlan" --help | grep -o -- '^  --[a-z-]*'); do
    printf '%s\n' "$man" | grep -q -- "$opt" || fail "the man page does not describe $opt"
done

# Start the installed game from an empty directory with a private home, so it
# must find its data through the prefix and keep the log out of the cwd.
mkdir -p "$tmp/cwd" "$tmp/home"
(
    cd "$tmp/cwd" &&
    env HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" XDG_STATE_HOME="$tmp/state" \
        XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache" \
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
        "$prefix/bin/vorlan" --headless --frames 30 --report "$tmp/r.json"
) >"$tmp/run.out" 2>"$tmp/run.err"
status=$?
[ "$status" -eq 0 ] || { cat "$tmp/run.err"; fail "the installed game exited with $status"; }
grep -q '"frames": 30' "$tmp/r.json" 2>/dev/null || fail "the report does not show 30 frames"
grep -q '"scene": "[^"]' "$tmp/r.json" 2>/dev/null || fail "the report names no scene"
grep -q "data from $prefix/share/vorlan/assets" "$tmp/run.err" ||
    fail "the game did not read its data from the prefix"
log="$tmp/state/vorlan/vorlan.log"
grep -q "data from" "$log" 2>/dev/null || fail "no log in \$XDG_STATE_HOME/vorlan/vorlan.log"
[ -z "$(ls -A "$tmp/cwd")" ] || fail "the game wrote into the current directory: $(ls -A "$tmp/cwd")"

# A copy of the binary with no data beside it says so and stops, rather than
# reading some other folder; given --assets, it runs.
mkdir -p "$tmp/elsewhere"
cp "$prefix/bin/vorlan" "$tmp/elsewhere/vorlan"
(
    cd "$tmp/cwd" &&
    env HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" XDG_STATE_HOME="$tmp/state" \
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
        "$tmp/elsewhere/vorlan" --headless --frames 5
) >"$tmp/lost.out" 2>"$tmp/lost.err"
status=$?
[ "$status" -eq 1 ] || fail "a binary with no data beside it exited with $status, not 1"
grep -q "no game data beside $tmp/elsewhere/vorlan" "$tmp/lost.err" ||
    fail "a binary with no data beside it did not say so: $(cat "$tmp/lost.err")"
(
    cd "$tmp/cwd" &&
    env HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" XDG_STATE_HOME="$tmp/state" \
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
        "$tmp/elsewhere/vorlan" --headless --frames 5 --assets "$prefix/share/vorlan/assets"
) >/dev/null 2>"$tmp/given.err" || fail "the copied binary did not run with --assets: $(cat "$tmp/given.err")"

[ "$failures" -eq 0 ] || exit 1
echo "install layout ok"
