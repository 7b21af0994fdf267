#!/usr/bin/env bash
# Builds everything and runs every test; exits non-zero on any failure.
source "$(dirname "$0")/comun.sh"
asegurar_paquetes
construir ON
cd "$BUILD"
# The server engine's tests get a PostgreSQL server of their own for the run.
QT_QPA_PLATFORM=offscreen bash "$RAIZ/scripts/con_postgres.sh" ctest --output-on-failure -j "$(nproc)" --timeout 300
