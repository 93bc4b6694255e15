# Shared by the scripts beside it: installs what is missing, and builds.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

player_packages=(g++ cmake ninja-build libsdl1.2-dev libsdl-mixer1.2-dev libfmt-dev timgm6mb-soundfont)
test_packages=("${player_packages[@]}" ccache libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool)
fuzz_packages=("${test_packages[@]}" clang libclang-rt-dev)

install_missing() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is no Debian system; assuming that it has the equivalents of: $*" >&2
        return
    fi
    local package missing=() as_root=()
    for package; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing missing packages: ${missing[*]}" >&2
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# configure PRESET [CMAKE OPTION...]
configure() {
    cmake -S "$root" --preset "$1" --log-level=WARNING "${@:2}" >/dev/null
}

# build PRESET [TARGET...]
build() {
    ninja -C "$root/build/$1" "${@:2}"
}
