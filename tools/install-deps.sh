#!/bin/sh
# Installs the Debian 12 packages the build, the tests, the fuzzers and the benchmarks need, when
# any is missing. As root it runs apt-get itself; otherwise it prints the one command to run.
set -eu

PACKAGES="cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libcairo2-dev
libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-dejavu-extra libjpeg-dev libpng-dev
imagemagick clang libclang-rt-14-dev libfmt-dev python3 zlib1g-dev libssl-dev
libproj-dev libgeographiclib-dev"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" = "0" ]; then
  echo "installing missing packages:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  # shellcheck disable=SC2086
  apt-get install -y --no-install-recommends $missing
else
  echo "missing packages:$missing"
  echo "run:  sudo apt-get update && sudo apt-get install -y$missing"
  exit 1
fi
