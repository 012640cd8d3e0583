# Debian packages the build, the tests and the game need.
TINY_OVEN_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libstb-dev libpugixml-dev nlohmann-json3-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless xvfb xauth xdotool python3
  python3-cairo
)
# The fuzz targets' compiler and libFuzzer (scripts/fuzz.sh).
TINY_OVEN_PACKAGES+=(clang-14 libclang-rt-14-dev)
# The browser build's tools (web.sh).
TINY_OVEN_WEB_PACKAGES=(emscripten node-acorn binaryen cmake dpkg-dev libstb-dev nlohmann-json3-dev python3)

# install_missing_packages [PACKAGE...]: by default the packages above.
install_missing_packages() {
  local missing=() wanted=("$@")
  ((${#wanted[@]})) || wanted=("${TINY_OVEN_PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    if [[ $(id -u) -ne 0 ]]; then
      echo "error: missing packages (${missing[*]}); run as root or install them with apt-get" >&2
      return 1
    fi
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

# The browser tests' tools: Debian's Chromium, and npm for playwright-core (which downloads no
# browser). npm comes with Debian's nodejs package only when node is not there already.
install_web_test_tools() {
  local wanted=(chromium)
  command -v npm >/dev/null || wanted+=(nodejs npm)
  install_missing_packages "${wanted[@]}"
}
