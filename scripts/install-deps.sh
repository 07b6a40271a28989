#!/usr/bin/env bash
# Installs, on Debian 12, whatever the build, the program and its tests need and is missing.
set -euo pipefail

packages=(
    cmake g++ make pkg-config clang clang-format libclang-rt-14-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev libxtst-dev libpulse-dev libspeechd-dev
    libavformat-dev libavcodec-dev libswscale-dev libavutil-dev ffmpeg
    qt6-multimedia-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    xvfb xauth x11-utils x11-xserver-utils xdotool imagemagick netcat-openbsd
    pulseaudio pulseaudio-utils sox speech-dispatcher speech-dispatcher-espeak-ng
    fonts-liberation2 desktop-file-utils appstream dpkg-dev file netbase
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
