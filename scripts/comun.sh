# Shared by run.sh and test.sh: install what the build needs, then configure and build.
set -euo pipefail

RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD:-$RAIZ/build}"

PAQUETES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-translations-l10n libgl-dev libsqlite3-dev sqlite3
          libgtest-dev libgmock-dev
          unixodbc unixodbc-dev tdsodbc odbc-postgresql libsqliteodbc postgresql libpq-dev)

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

# construir ON|OFF: the tests' build (build-pruebas/) or the program's (build/), each in
# its own folder so neither rebuilds the other's. ADVERTENCIAS_COMO_ERRORES=ON in the
# environment turns warnings into errors (CI does).
construir() {
    local pruebas="$1"; shift
    [ "$pruebas" = ON ] && BUILD="${BUILD_PRUEBAS:-$RAIZ/build-pruebas}"
    local opciones=(-DCONSTRUIR_PRUEBAS="$pruebas" -DADVERTENCIAS_COMO_ERRORES="${ADVERTENCIAS_COMO_ERRORES:-OFF}")
    if command -v ccache >/dev/null; then
        opciones+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    if [ ! -f "$BUILD/build.ninja" ]; then
        cmake -S "$RAIZ" -B "$BUILD" -G Ninja "${opciones[@]}" "$@"
    else
        cmake -S "$RAIZ" -B "$BUILD" "${opciones[@]}" "$@" >/dev/null
    fi
    cmake --build "$BUILD" -j "$(nproc)"
}
