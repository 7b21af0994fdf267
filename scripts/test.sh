#!/usr/bin/env bash
# Builds everything and runs every test; exits non-zero on any failure.
source "$(dirname "$0")/comun.sh"
asegurar_paquetes
construir ON
cd "$BUILD"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 300
