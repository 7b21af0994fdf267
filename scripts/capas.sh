#!/usr/bin/env bash
# Checks that every include of the program's folders runs down the layer order written
# in the README ("## Layers"): a folder includes its own headers and those of the lines
# above it, never a folder of a later line nor a sibling on its own line.
# Exits non-zero, listing each offending include, when one runs up or sideways.
set -euo pipefail
RAIZ="$(cd "$(dirname "$0")/.." && pwd)"
cd "$RAIZ"

# The layer block: indented lines after the heading, up to the next heading.
capas=$(awk '/^## Layers/{dentro=1; next} /^## /{dentro=0} dentro && /^    [a-z]/{sub(/^ +/, ""); print}' README.md)
[ -n "$capas" ] || { echo "capas.sh: no layer list under '## Layers' in README.md" >&2; exit 2; }

fallas=0
while IFS= read -r linea; do
    for carpeta in $linea; do
        [ -d "$carpeta" ] || { echo "capas.sh: layer folder $carpeta does not exist" >&2; fallas=1; }
    done
done <<<"$capas"

archivos=$(while IFS= read -r linea; do for c in $linea; do [ -d "$c" ] && find "$c" -name '*.h' -o -name '*.cpp' | sed "s|^|$c |"; done; done <<<"$capas")

salida=$(awk -v capas="$capas" '
    BEGIN {
        n = split(capas, lineas, "\n")
        for (i = 1; i <= n; i++) {
            m = split(lineas[i], cs, " ")
            for (j = 1; j <= m; j++) { rango[cs[j]] = i; carpetas[++k] = cs[j] }
        }
    }
    # The layer folder a path belongs to: the longest listed folder it starts with.
    function capa(ruta,    i, mejor) {
        mejor = ""
        for (i = 1; i <= k; i++)
            if (index(ruta, carpetas[i] "/") == 1 && length(carpetas[i]) > length(mejor)) mejor = carpetas[i]
        return mejor
    }
    {
        propia = $1; archivo = $2
        while ((getline texto < archivo) > 0) {
            if (texto !~ /^[ \t]*#[ \t]*include[ \t]*"/) continue
            destino = texto; sub(/^[^"]*"/, "", destino); sub(/".*$/, "", destino)
            otra = capa(destino)
            if (otra == "" || otra == propia) continue
            if (rango[otra] > rango[propia]) print archivo ": includes " destino " (" otra " is a later layer than " propia ")"
            else if (rango[otra] == rango[propia]) print archivo ": includes " destino " (" otra " is a sibling of " propia ")"
        }
        close(archivo)
    }' <<<"$archivos")

if [ -n "$salida" ]; then
    echo "$salida" >&2
    fallas=1
fi
[ $fallas -eq 0 ] && echo "capas.sh: every include runs down the layer order"
exit $fallas
