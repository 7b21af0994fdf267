#!/usr/bin/env bash
# Builds the program and opens it on the embedded demo database.
# Extra arguments go to the program (after the command-line text of the session).
source "$(dirname "$0")/comun.sh"
asegurar_paquetes
construir OFF
captura=0
for a in "$@"; do [ "$a" = --captura ] && captura=1; done
if [ $captura -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
    echo "No display: run it under a desktop session, or with a virtual one:" >&2
    echo "  apt-get install -y xvfb && xvfb-run -a bash scripts/run.sh" >&2
    echo "or render the screen to a picture: bash scripts/run.sh --captura pantalla.png" >&2
    exit 2
fi
# The demo company database lives beside the program; created on first use only.
"$BUILD/app/creardemo" "$BUILD/app/EMPRESA_DEMO.db"
# The account lookup opens on the columns an accountant looks for.
bash "$RAIZ/scripts/instalar_mascaras.sh" "$BUILD/tools/orx/orx" "$BUILD/app"
exec "$BUILD/app/ParametrosIVA" "@Server=sqlite;@DbName=EMPRESA_DEMO;@Usuario=ADMIN;@Password=;" "$@"
