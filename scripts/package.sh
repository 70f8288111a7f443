#!/usr/bin/env bash
# Builds Zelmora's Debian package from the release configuration: installs what is needed, builds
# the release preset and lets CPack make build/release/zelmora_<version>_amd64.deb, the version
# being the one of the project() line in CMakeLists.txt. Arguments go to the configure step, e.g.
# scripts/package.sh -DZELMORA_WARNINGS_AS_ERRORS=ON (as CI does).
# Then: sudo apt install ./build/release/zelmora_<version>_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
# Every file and folder the package holds is 0644 or 0755, whatever the caller's umask.
umask 022
scripts/bootstrap.sh
cmake --preset release "$@" >/dev/null
cmake --build --preset release --parallel 2 # the machine has two cores
(cd build/release && cpack -G DEB >cpack.log) || {
  cat build/release/cpack.log >&2
  echo "package.sh: cpack failed" >&2
  exit 1
}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/release/CMakeCache.txt)
deb=build/release/zelmora_${version}_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
  echo "package.sh: cpack made no $deb" >&2
  exit 1
fi
echo "Package: $deb"
