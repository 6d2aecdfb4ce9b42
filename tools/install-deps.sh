#!/bin/sh
# Installs the Debian 12 packages one command of the project needs, when any is missing. As root it
# runs apt-get itself; otherwise it prints the one command to run (and fails).
#
# Usage: install-deps.sh [set]     (default: test)
#   demo        compiler, CMake, cairo, FreeType, fontconfig, the DejaVu fonts, libjpeg, libpng
#   test        demo + GoogleTest
#   test-clang  test + clang and its sanitizer/fuzzer runtime
#   fuzz        demo + clang and its runtime
#   bench       demo + Google Benchmark and the peer libraries and scripts timed beside zel
#   fixtures    what the fixture generators in tools/ need (run by hand, never by the build)
#   all         every set
#   --list SET  print the packages of SET and exit
set -eu

DEMO="cmake make g++ pkg-config libcairo2-dev libfreetype-dev libfontconfig-dev
fonts-dejavu-core fonts-dejavu-extra libjpeg-dev libpng-dev"
TEST="$DEMO libgtest-dev"
CLANG="clang libclang-rt-14-dev"
# Peers of the benchmarks: zlib (CRC-32), OpenSSL (SHA-1, Base64), fmt, PROJ and GeographicLib
# (geodesy), and NumPy for the peers timed by tools/bench_*.py.
BENCH="$DEMO libbenchmark-dev libfmt-dev zlib1g-dev libssl-dev libproj-dev libgeographiclib-dev
python3 python3-numpy"
# The generators of committed fixtures and tables (tools/gen_*.py): Debian's Python with NumPy,
# SciPy, mpmath, SymPy, fontTools and roman; ImageMagick (images), PROJ's tools (ellipsoid list),
# GeographicLib's tools, iso-codes and the glibc locales (name tables).
FIXTURES="python3 python3-numpy python3-scipy python3-mpmath python3-sympy python3-fonttools
python3-roman imagemagick proj-bin geographiclib-tools iso-codes locales-all"

packages_of() {
  case "$1" in
    demo) echo "$DEMO" ;;
    test) echo "$TEST" ;;
    test-clang) echo "$TEST $CLANG" ;;
    fuzz) echo "$DEMO $CLANG" ;;
    bench) echo "$BENCH" ;;
    fixtures) echo "$FIXTURES" ;;
    all) echo "$TEST $CLANG $BENCH $FIXTURES" ;;
    *) echo "install-deps.sh: unknown set '$1' (demo, test, test-clang, fuzz, bench, fixtures, all)" >&2
       exit 2 ;;
  esac
}

if [ "${1:-}" = "--list" ]; then
  packages_of "${2:-test}" | tr -s ' \n' '\n' | sort -u | tr '\n' ' '
  echo
  exit 0
fi

set_name=${1:-test}
wanted=$(packages_of "$set_name" | tr -s ' \n' '\n' | sort -u)

missing=""
for p in $wanted; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" = "0" ]; then
  echo "installing missing packages ($set_name):$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  # shellcheck disable=SC2086
  apt-get install -y --no-install-recommends $missing
else
  echo "missing packages ($set_name):$missing"
  echo "run:  sudo apt-get update && sudo apt-get install -y$missing"
  exit 1
fi
