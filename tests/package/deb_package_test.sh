#!/usr/bin/env bash
# deb_package_test.sh BUILD_DIR VERSION: the Debian package as a user gets it. Packs the
# already built tree (nothing is compiled), checks the package's name, contents, declared
# dependencies and desktop metadata, installs it with apt, starts the installed program on the
# test X server, and removes the package again.
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
# apt reads the local package as its unprivileged download user.
chmod 755 "$work"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
artifacts=$build/test-artifacts/package_deb
arch=$(dpkg --print-architecture)

as_root=()
installed=false
program_pid=

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Prints a log file to stderr, each line marked with its source.
show_log() {
    [ -f "$2" ] && sed -e "s/^/$1: /" "$2" >&2
    return 0
}

cleanup() {
    if [ -n "$program_pid" ]; then
        kill -TERM "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    if $installed; then
        "${as_root[@]}" apt-get remove -y -qq -o DPkg::Lock::Timeout=120 blinkora \
            >"$work/remove.log" 2>&1 || show_log remove "$work/remove.log"
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

for program in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli apt-get \
    xdotool flock readelf; do
    command -v "$program" >/dev/null ||
        fail "'$program' is missing; scripts/install-deps.sh installs it"
done

build_package() {
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
        { show_log cpack "$work/cpack.log"; fail "cpack could not build the package"; }
    deb=$work/out/blinkora_${version}_${arch}.deb
    [ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$work/out")"
}

check_contents() {
    local expected actual listing
    listing=$(dpkg-deb -c "$deb")
    expected=$(printf '%s\n' ./usr/bin/blinkora ./usr/bin/blinkora-read \
        ./usr/share/applications/io.github.blinkora.Blinkora.desktop \
        ./usr/share/doc/blinkora/copyright \
        ./usr/share/icons/hicolor/32x32/apps/blinkora.png \
        ./usr/share/icons/hicolor/scalable/apps/blinkora.svg \
        ./usr/share/metainfo/io.github.blinkora.Blinkora.metainfo.xml)
    # Regular files only: exactly these, nothing the build made for itself or its tests.
    actual=$(awk '$1 ~ /^-/ {print $6}' <<<"$listing" | sort)
    [ "$actual" = "$expected" ] || fail "package files differ:
$(diff <(echo "$expected") <(echo "$actual") || true)"
    grep -q '^-rwxr-xr-x .* \./usr/bin/blinkora$' <<<"$listing" ||
        fail "usr/bin/blinkora is not an executable file"
    grep -q '^-rwxr-xr-x .* \./usr/bin/blinkora-read$' <<<"$listing" ||
        fail "usr/bin/blinkora-read is not an executable file"

    dpkg-deb -x "$deb" "$work/root"
    # A run path into the build tree would let the program find libraries that the package
    # does not depend on.
    for program in blinkora blinkora-read; do
        if readelf -d "$work/root/usr/bin/$program" | grep -E 'R(UN)?PATH'; then
            fail "the packaged $program carries a run path"
        fi
    done
}

check_control() {
    local field depends names recommends
    for field in Package:blinkora Version:"$version" Architecture:"$arch"; do
        [ "$(dpkg-deb -f "$deb" "${field%%:*}")" = "${field#*:}" ] ||
            fail "${field%%:*} is '$(dpkg-deb -f "$deb" "${field%%:*}")', not '${field#*:}'"
    done
    depends=$(dpkg-deb -f "$deb" Depends)
    # The package names alone, one a line, without versions.
    names=$(tr ',|' '\n' <<<"$depends" | awk '{print $1}')
    for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 \
        libpulse0 libspeechd2 libx11-6 libxtst6; do
        grep -Fxq "$library" <<<"$names" || fail "Depends lacks $library: $depends"
    done
    recommends=$(dpkg-deb -f "$deb" Recommends)
    [ "$recommends" = "speech-dispatcher, pulseaudio | pipewire-pulse, fonts-liberation2" ] ||
        fail "Recommends is '$recommends'"
}

check_metadata() {
    desktop-file-validate "$work/root/usr/share/applications/io.github.blinkora.Blinkora.desktop" ||
        fail "desktop-file-validate rejects the desktop entry"
    # The whole tree: the metadata itself, and that its launchable, desktop entry and icon are
    # all in the package.
    appstreamcli validate --no-net \
        "$work/root/usr/share/metainfo/io.github.blinkora.Blinkora.metainfo.xml" ||
        fail "appstreamcli rejects the metadata"
    appstreamcli validate-tree --no-net "$work/root" || fail "appstreamcli rejects the tree"
}

# True while dpkg has the package installed.
package_installed() {
    local status
    status=$(dpkg-query -W -f='${Status}' blinkora 2>/dev/null || true)
    [[ $status == *" ok installed" ]]
}

# Installing needs root: CI runs as root; elsewhere password-less sudo is used. Without either
# the test fails, as an install that was never tried must not pass.
find_root() {
    if [ "$(id -u)" -ne 0 ]; then
        sudo -n true 2>/dev/null ||
            fail "installing the package needs root or password-less sudo; run the tests as root"
        as_root=(sudo -n)
    fi
}

install_package() {
    ! package_installed ||
        fail "blinkora is installed already; remove it first (apt-get remove blinkora)"
    installed=true
    # The recommended services are left out so that removing the package leaves the machine
    # as it was.
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
        --no-install-recommends -o DPkg::Lock::Timeout=120 "$deb" >"$work/install.log" 2>&1 ||
        { show_log apt "$work/install.log"; fail "apt-get could not install the package"; }
    [ "$(command -v blinkora)" = /usr/bin/blinkora ] || fail "blinkora is not on the PATH"
    # The reader runs with the libraries the package depends on: it gets as far as the file.
    local reason
    reason=$(/usr/bin/blinkora-read "$work/no-such-clip.mp4" 2>&1 >/dev/null) && fail \
        "blinkora-read succeeded on a missing file"
    [ "$reason" = "blinkora-read: cannot read $work/no-such-clip.mp4: No such file or directory" ] ||
        fail "the installed blinkora-read said: $reason"
}

start_installed_program() {
    local window=
    /usr/bin/blinkora >"$work/program.log" 2>&1 &
    program_pid=$!
    for _ in $(seq 100); do
        window=$(xdotool search --pid "$program_pid" --onlyvisible --name '^Blinkora 3\.03$' \
            2>/dev/null | head -n 1) && [ -n "$window" ] && break
        kill -0 "$program_pid" 2>/dev/null ||
            { show_log program "$work/program.log"; fail "the installed program ended at start"; }
        sleep 0.2
    done
    if [ -z "$window" ]; then
        mkdir -p "$artifacts"
        import -window root "$artifacts/screen.png" 2>/dev/null || true
        show_log program "$work/program.log"
        fail "the installed program shows no window 'Blinkora 3.03'" \
            "(screen: $artifacts/screen.png)"
    fi
    echo "installed program $program_pid shows window $window"
    kill -TERM "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=
}

remove_package() {
    "${as_root[@]}" apt-get remove -y -q -o DPkg::Lock::Timeout=120 blinkora \
        >"$work/remove.log" 2>&1 ||
        { show_log apt "$work/remove.log"; fail "apt-get remove failed"; }
    installed=false
    [ ! -e /usr/bin/blinkora ] || fail "/usr/bin/blinkora is still there after the removal"
    ! package_installed || fail "blinkora is still installed after the removal"
}

build_package
check_contents
check_control
check_metadata
find_root
# Test runs of other build trees on this machine install the same package: one at a time.
exec 9>/tmp/blinkora-package-test.lock
flock -w 300 9 || fail "another package test holds /tmp/blinkora-package-test.lock"
install_package
start_installed_program
remove_package
echo "$(basename "$deb"): built, checked, installed, started and removed"
