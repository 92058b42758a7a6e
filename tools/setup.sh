#!/usr/bin/env bash
# Installs every Debian package the project needs. Safe to run again: apt-get
# only installs what is missing, and the update is skipped when nothing is.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-utils
  at-spi2-core dbus-x11 python3-pyatspi
  clang libclang-rt-14-dev
  fonts-dejavu-core fonts-dejavu-extra fonts-open-sans fontconfig
  clang-format desktop-file-utils appstream dpkg-dev file lintian
  qt6-tools-dev qt6-tools-dev-tools libqt6opengl6-dev designer-qt6 extra-cmake-modules
  qt6-wayland weston
  qt6-declarative-dev qml-qt6 qml6-module-qtquick-templates qml6-module-qtquick-controls
  qml6-module-qtqml qml6-module-qtquick qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qttest qml6-module-qtqml-workerscript
  sip-tools python3-sipbuild python3-pyqtbuild pyqt6-dev python3-pyqt6 python3-dev
  python3-pytest python3-pytestqt pyqt6-dev-tools python3-mypy
  strace doxygen doxyqml qt6-documentation-tools qhelpgenerator-qt5 assistant-qt6
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fc-cache -f >/dev/null 2>&1 || true
else
  echo "setup: all packages present"
fi
