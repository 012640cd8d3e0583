# Debian packages the build, the tests and the game need.
TINY_OVEN_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libstb-dev libpugixml-dev nlohmann-json3-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless xvfb xauth python3
)

install_missing_packages() {
  local missing=()
  for p in "${TINY_OVEN_PACKAGES[@]}"; do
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
  local TINY_OVEN_PACKAGES=(chromium)
  command -v npm >/dev/null || TINY_OVEN_PACKAGES+=(nodejs npm)
  install_missing_packages
}
