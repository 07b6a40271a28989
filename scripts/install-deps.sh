#!/usr/bin/env bash
# scripts/install-deps.sh run|test: installs, on Debian 12, whatever is missing of
#   run   what building and running the program needs (./run);
#   test  that and everything the tests, benchmarks, sanitizer and fuzz builds need (./test).
set -euo pipefail

# The compiler and build tools, the libraries the program links, its fonts, and the services it
# talks to at run time: speech-dispatcher with a voice (and a sound server, below), and
# GStreamer's plugins, through which Qt reaches a camera.
run_packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-multimedia-dev libxtst-dev libpulse-dev libspeechd-dev
    libavformat-dev libavcodec-dev libswscale-dev libavutil-dev libsqlite3-dev
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    fonts-liberation2 speech-dispatcher speech-dispatcher-espeak-ng
)
# The tests start private X, sound and speech servers, drive the program from outside, record
# and analyse its sound, check the package, and build with clang for the fuzz targets.
test_packages=(
    ccache clang clang-format libclang-rt-14-dev
    libgtest-dev libgmock-dev libbenchmark-dev libcw-dev
    xvfb xauth x11-utils x11-xserver-utils xdotool imagemagick ffmpeg
    at-spi2-core dbus-x11 python3-pyatspi netcat-openbsd
    pulseaudio pulseaudio-utils sox
    desktop-file-utils appstream dpkg-dev file netbase
)

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

case ${1:-} in
    run)
        packages=("${run_packages[@]}")
        # The click needs a sound server; a desktop that has one (PipeWire's or PulseAudio)
        # keeps it.
        if ! installed pipewire-pulse && ! installed pulseaudio; then
            packages+=(pulseaudio)
        fi
        ;;
    test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
    *)
        echo "usage: $0 run|test" >&2
        exit 2
        ;;
esac

missing=()
for package in "${packages[@]}"; do
    installed "$package" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
