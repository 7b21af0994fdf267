# Shared by run.sh and test.sh: install what the build needs, then configure and build.
set -euo pipefail

RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD:-$RAIZ/build}"

PAQUETES=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libsqlite3-dev sqlite3
          libgtest-dev libgmock-dev
          unixodbc unixodbc-dev tdsodbc odbc-postgresql libsqliteodbc postgresql)

asegurar_paquetes() {
    local faltan=()
    for p in "${PAQUETES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltan+=("$p")
    done
    [ ${#faltan[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Install them with:" >&2
        echo "  sudo apt-get install -y ${faltan[*]}" >&2
        exit 1
    fi
    echo "Installing: ${faltan[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${faltan[@]}"
}

construir() {
    local pruebas="$1"; shift
    if [ ! -f "$BUILD/build.ninja" ]; then
        cmake -S "$RAIZ" -B "$BUILD" -G Ninja -DCONSTRUIR_PRUEBAS="$pruebas" "$@"
    else
        cmake -S "$RAIZ" -B "$BUILD" -DCONSTRUIR_PRUEBAS="$pruebas" "$@" >/dev/null
    fi
    cmake --build "$BUILD" -j "$(nproc)"
}
