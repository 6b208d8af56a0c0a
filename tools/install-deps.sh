#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
set -euo pipefail
# With "web" also what the browser build needs (emscripten, and dpkg-dev with tcl to unpack and
# prepare Debian's library sources); with "web-test" the browser and the test's node modules.
set_name=${1:-desktop}
packages=(cmake g++ make pkg-config
  libsdl2-dev libepoxy-dev libbullet-dev nlohmann-json3-dev libsqlite3-dev libglm-dev
  libstb-dev libcli11-dev fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri sqlite3 clang clang-format libclang-rt-14-dev valgrind python3)
case "$set_name" in
  desktop) ;;
  web) packages+=(emscripten dpkg-dev tcl) ;;
  web-test) packages=(chromium) ;;
  *) echo "install-deps: unknown set '$set_name' (desktop, web, web-test)" >&2; exit 2 ;;
esac
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
# The browser tests' node modules, exactly as package-lock.json has them.
install_node_modules() {
  [ "$set_name" = web-test ] || return 0
  local dir
  dir="$(dirname "$0")/../tests/web"
  if [ ! -d "$dir/node_modules/playwright-core" ] ||
     [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
    (cd "$dir" && npm ci --no-audit --no-fund)
  fi
}
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  install_node_modules
  exit 0
fi
echo "installing: ${missing[*]}"
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
$sudo_cmd apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
install_node_modules
