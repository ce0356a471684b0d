#!/usr/bin/env bash
# Installs what is missing, builds the program (Release) in build-package and
# makes the Debian package build-package/tockly2011_<version>_amd64.deb with
# CPack. The installed tree is checked first: the desktop entry with
# desktop-file-validate, the AppStream metadata with appstreamcli.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
tockly_install_packages

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DTOCKLY_TESTS=OFF "${launcher[@]}"
cmake --build build-package -j "$(nproc)"

tree=$(mktemp -d)
trap 'chmod -R u+w "$tree"; rm -rf "$tree"' EXIT
DESTDIR="$tree" cmake --install build-package --prefix /usr >/dev/null
desktop-file-validate "$tree"/usr/share/applications/tockly2011.desktop
appstreamcli validate --no-net "$tree"/usr/share/metainfo/*.metainfo.xml

rm -f build-package/tockly2011_*.deb
(cd build-package && cpack -G DEB)
ls build-package/tockly2011_*.deb
