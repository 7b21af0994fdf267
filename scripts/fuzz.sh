#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, ASan and UBSan, and runs each for the given
# seconds (default 60), one after the other. Inputs that fail are copied to fuzz/fallos/<target>/,
# which the ordinary test run replays; new interesting inputs stay in build-fuzz/corpus/<target>/.
#   bash scripts/fuzz.sh [seconds] [target...]
set -uo pipefail

RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD_FUZZ:-$RAIZ/build-fuzz}"
SEGUNDOS="${1:-60}"
shift || true
OBJETIVOS=("$@")
[ ${#OBJETIVOS[@]} -eq 0 ] && OBJETIVOS=(dialecto oracle ini archivos_consulta valor_numerico)

PAQUETES=(clang libclang-rt-14-dev)
faltan=()
for p in "${PAQUETES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Install them with:  sudo apt-get install -y ${faltan[*]}" >&2
        exit 1
    fi
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${faltan[@]}"
fi

set -e
CC=clang CXX=clang++ cmake -S "$RAIZ" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCONSTRUIR_FUZZ=ON -DCONSTRUIR_PRUEBAS=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target $(printf 'fuzz_%s ' "${OBJETIVOS[@]}")
set +e

resultado=0
for o in "${OBJETIVOS[@]}"; do
    corpus="$BUILD/corpus/$o"
    fallos="$RAIZ/fuzz/fallos/$o"
    rm -rf "$BUILD/artefactos/$o"
    mkdir -p "$corpus" "$fallos" "$BUILD/artefactos/$o"
    echo "== $o: $SEGUNDOS s"
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$BUILD/fuzz/fuzz_$o" -max_total_time="$SEGUNDOS" -timeout=10 -rss_limit_mb=1536 -max_len=4096 \
        -print_final_stats=1 -artifact_prefix="$BUILD/artefactos/$o/" \
        "$corpus" "$RAIZ/fuzz/corpus/$o" 2>&1 | tee "$BUILD/artefactos/$o.log" | grep -E "^(#[0-9]+ +DONE|==|SUMMARY|stat::number_of_executed_units|Done)" 
    for a in "$BUILD/artefactos/$o"/*; do
        [ -f "$a" ] || continue
        resultado=1
        cp "$a" "$fallos/"
        echo "   failing input kept: fuzz/fallos/$o/$(basename "$a")"
    done
done
exit $resultado
