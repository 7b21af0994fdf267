#!/usr/bin/env bash
# Builds the program and opens it on the embedded demo database.
# Extra arguments go to the program.
source "$(dirname "$0")/comun.sh"
asegurar_paquetes
construir OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
    echo "No display: run it under a desktop session, or with a virtual one:" >&2
    echo "  apt-get install -y xvfb && xvfb-run -a bash scripts/run.sh" >&2
    exit 2
fi
exec "$BUILD/app/ParametrosIVA" "$@"
